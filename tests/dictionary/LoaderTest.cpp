// The dictionary file: record decoding, loading, and the files the loader refuses.
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include <wx/ffile.h>
#include <wx/log.h>

namespace {

// Encodes through the builder's own EncodeDawgRecord, so test files hold records exactly as the
// compiler writes them; in these tests index 1 reads back as 'a', 3 as 'b' and 37 as 'Z'.
std::string Record(uint32_t child, int index, bool last, bool end) {
    unsigned char r[5];
    EncodeDawgRecord(r, child, index, last, end);
    return std::string(reinterpret_cast<char*>(r), 5);
}

// Each int is narrowed to a char, so values up to 255 become raw bytes, including those with the
// top bit set.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// A small well-formed graph: node 0, root list "a" "b", "b" followed by "a" (words a, ba).
std::string SmallGraph() {
    // Node 0 lies outside the graph; node 1 'a' ends a word and continues the list, node 2 'b'
    // ends the root list with child 3, and node 3 'a' ends "ba".
    return Record(0, 1, true, false) + Record(0, 1, false, true) + Record(3, 3, true, false) +
           Record(0, 1, true, true);
}

class LoaderTest : public ::testing::Test {
  protected:
    // Resets the global graph and path after every test, so no loaded dictionary leaks into the
    // next one.
    ~LoaderTest() override {
        dawgCount = 0;
        std::free(plikSlownika);
        plikSlownika = nullptr;
    }
    // LoadDictionary takes its file name from the global plikSlownika, so the old path is freed
    // before the new one is duplicated into it; the result is 0 on success and 1 on refusal.
    int Load(const std::string& bytes) {
        const std::string file = dir_.File("test.slo");
        WriteFile(file, bytes);
        std::free(plikSlownika);
        plikSlownika = strdup(file.c_str());
        return LoadDictionary();
    }
    TempDir dir_;
};

void Decode(const std::string& record) {
    // ParseDictionaryRecords appends at dawgCount, so the count is reset first to make the decoded
    // record node 0.
    dawgCount = 0;
    ParseDictionaryRecords(reinterpret_cast<const unsigned char*>(record.data()), 1);
}

} // namespace

TEST(DictionaryRecords, ByteFourGivesFlagsAndLetter) {
    struct Case {
        int byte4;
        uint32_t endOfWord, lastSibling;
        char letter;
    } cases[] = {
        {76, 0, 1, 0},   {38, 0, 0, 0},  {151, 1, 1, 'Z'},   {40, 0, 1, '\xb9'}, {115, 1, 1, 'a'},
        {77, 1, 0, 'a'}, {1, 0, 0, 'a'}, {34, 0, 0, '\x9f'}, {113, 1, 0, 'Z'},   {39, 0, 1, 'a'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte4);
        // The first four bytes are zero, so only byte 4 varies and each value must yield both
        // flags and the letter at once.
        Decode(Bytes({0, 0, 0, 0, c.byte4}));
        ASSERT_EQ(dawgCount, 1u);
        EXPECT_EQ(dawg[0].endOfWord, c.endOfWord);
        EXPECT_EQ(dawg[0].lastSibling, c.lastSibling);
        EXPECT_EQ(dawg[0].letter, c.letter);
    }
    dawgCount = 0;
}

// Byte 1 counts 65536, byte 2 counts 256 and byte 3 counts 1, with bytes 2 and 3 read as signed:
// 0, 0, 1, 0xC8 gives 256 - 56 = 200, and 0, 1, 0x81, 0x80 gives 65536 - 32512 - 128 = 32896,
// which is 0x8080.
TEST(DictionaryRecords, IndexBytesAreSigned) {
    struct Case {
        std::string bytes;
        uint32_t child;
    } cases[] = {
        {Bytes({0, 0, 1, 0x80}), 128},
        {Bytes({0, 1, 0, 0}), 65536},
        {Bytes({0, 0, 0, 0xC8}), static_cast<uint32_t>(-56)},
        {Bytes({0, 0, 1, 0xC8}), 200},
        {Bytes({0, 1, 0x81, 0x80}), 0x8080},
    };
    for (const Case& c : cases) {
        // Byte 4 of 39 is one the table above accepts, so only the index bytes vary.
        Decode(c.bytes + Bytes({39}));
        EXPECT_EQ(dawg[0].child, c.child);
    }
    // What the builder writes reads back, whatever its bytes' top bits.
    unsigned char r[5];
    // The encoder makes up for the signed read, writing 200 as 1 and 0xC8 rather than 0 and 0xC8.
    EncodeDawgRecord(r, 200, 1, false, false);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(r), 4), Bytes({0, 0, 1, 0xC8}));
    // Round trips cross each byte boundary and values with high bits in several bytes, up to
    // 399999, the last node of a graph filled to its 400,000-record capacity.
    for (uint32_t child : {1u, 127u, 128u, 255u, 256u, 0x8080u, 0x7F7F7Fu, 399999u}) {
        EncodeDawgRecord(r, child, 37, true, true);
        Decode(std::string(reinterpret_cast<char*>(r), 5));
        EXPECT_EQ(dawg[0].child, child);
        EXPECT_EQ(dawg[0].letter, 'Z');
    }
    dawgCount = 0;
}

TEST(DictionaryRecords, ParsingAppendsAndCountZeroDoesNothing) {
    const std::string graph = SmallGraph();
    dawgCount = 0;
    // Records 0 and 1 first, then a zero count that adds nothing, then bytes 10 to 19 appended as
    // records 2 and 3: the same four nodes one call would give.
    ParseDictionaryRecords(reinterpret_cast<const unsigned char*>(graph.data()), 2);
    ParseDictionaryRecords(reinterpret_cast<const unsigned char*>(graph.data()) + 10, 0);
    ParseDictionaryRecords(reinterpret_cast<const unsigned char*>(graph.data()) + 10, 2);
    ASSERT_EQ(dawgCount, 4u);
    EXPECT_EQ(dawg[2].letter, 'b');
    EXPECT_EQ(dawg[2].child, 3u);
    dawgCount = 0;
}

TEST_F(LoaderTest, LoadsAWellFormedFile) {
    RecordingLog log;
    ASSERT_EQ(Load(SmallGraph()), 0);
    EXPECT_EQ(dawgCount, 4u);
    // "b" alone fails because node 2 has no end-of-word flag, though it lies on the path to "ba".
    EXPECT_TRUE(IsDictionaryWord("a"));
    EXPECT_TRUE(IsDictionaryWord("ba"));
    EXPECT_FALSE(IsDictionaryWord("b"));
    EXPECT_EQ(log.count(), 0);
}

TEST_F(LoaderTest, EmptyFileIsAnEmptyDictionary) {
    RecordingLog log;
    ASSERT_EQ(Load(SmallGraph()), 0);
    // An empty file loads with 0 and no message, yet it still replaces the graph loaded just
    // before.
    EXPECT_EQ(Load(""), 0);
    EXPECT_EQ(dawgCount, 0u);
    EXPECT_FALSE(IsDictionaryWord("a"));
    EXPECT_EQ(log.count(), 0);
}

TEST_F(LoaderTest, FileThatCannotBeOpenedLeavesNoDictionary) {
    ASSERT_EQ(Load(SmallGraph()), 0);
    RecordingLog log;
    std::free(plikSlownika);
    plikSlownika = strdup(dir_.File("missing.slo").c_str());
    // A file that cannot be opened returns 1 and also clears the graph loaded before, so a failed
    // load keeps no stale dictionary.
    EXPECT_EQ(LoadDictionary(), 1);
    EXPECT_EQ(dawgCount, 0u);
    EXPECT_GE(log.count(), 1);
}

TEST_F(LoaderTest, SecondLoadReplacesTheFirst) {
    {
        FixtureDictionary first({"kot", "kota", "koty", "dom", "domy", "las"});
        const uint32_t firstCount = dawgCount;
        FixtureDictionary second({"ul"});
        EXPECT_LT(dawgCount, firstCount);
        EXPECT_TRUE(IsDictionaryWord("ul"));
        EXPECT_FALSE(IsDictionaryWord("kot"));
        EXPECT_FALSE(IsDictionaryWord("dom"));
    }
}

TEST_F(LoaderTest, LargestGraphLoadsWhole) {
    // 400,000 records: a root list of one letter "a" (a word) and records no list reaches.
    std::string bytes = Record(0, 1, true, false);
    const std::string filler = Record(0, 1, true, true);
    bytes.reserve(kDawgCapacity * kDawgRecordSize);
    // Stops exactly at kDawgCapacity records, the most the loader accepts.
    while (bytes.size() < kDawgCapacity * kDawgRecordSize)
        bytes += filler;
    EXPECT_EQ(Load(bytes), 0);
    EXPECT_EQ(dawgCount, kDawgCapacity);
    EXPECT_TRUE(IsDictionaryWord("a"));
}

// Every refused file leaves the dictionary empty, even after a good load, and is reported.
TEST_F(LoaderTest, MalformedFilesAreRefused) {
    const std::string good = SmallGraph();
    std::string tooLarge = Record(0, 1, true, false);
    // The <= adds one record past kDawgCapacity, the smallest file that is too large.
    while (tooLarge.size() <= kDawgCapacity * kDawgRecordSize)
        tooLarge += Record(0, 1, true, true);
    auto withByte4 = [&](int value) {
        std::string bytes = good;
        bytes[5 * 1 + 4] = static_cast<char>(value);
        return bytes;
    };
    // The child of node 1, the root list's first node.
    auto withChild = [&](std::string indexBytes) {
        // Keeps record 0 and everything from byte 9 on, byte 4 of record 1, replacing only record
        // 1's four index bytes.
        return good.substr(0, 5) + indexBytes + good.substr(9);
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"more records than the graph holds", tooLarge},
        {"byte 4 of 0", withByte4(0)},
        {"byte 4 of 38", withByte4(38)},
        {"byte 4 of 76", withByte4(76)},
        {"byte 4 of 114", withByte4(114)},
        {"byte 4 of 152", withByte4(152)},
        {"byte 4 of 255", withByte4(255)},
        {"child past the last node", withChild(Record(4, 1, true, false).substr(0, 4))},
        {"child far past the end", withChild(Record(399999, 1, true, false).substr(0, 4))},
        {"child read as -56", withChild(Bytes({0, 0, 0, 0xC8}))},
        {"last record not ending its list", good.substr(0, 15) + Record(0, 1, false, true)},
        {"two records, the last not ending its list",
         Record(0, 1, true, false) + Record(0, 1, false, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a good load, so the refusal must also clear a graph already in
        // place.
        ASSERT_EQ(Load(good), 0);
        RecordingLog log;
        EXPECT_EQ(Load(c.bytes), 1);
        EXPECT_EQ(dawgCount, 0u);
        EXPECT_FALSE(IsDictionaryWord("a"));
        EXPECT_EQ(log.count(), 1);
        EXPECT_EQ(log.last(), wxString::FromUTF8("Plik słownika '") +
                                  wxString::FromUTF8(plikSlownika) +
                                  wxString::FromUTF8("' jest uszkodzony."));
    }
}

// Node 0 is no part of the graph, and the bytes after the last whole record are no record.
TEST_F(LoaderTest, TrailingBytesAndNodeZeroAreNotRefused) {
    // The record count is the byte count divided by five, rounded down, and node 0 is never
    // checked, so neither its index nor its flags can refuse a file.
    const std::string good = SmallGraph();
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t nodes;
    } cases[] = {
        {"7 bytes: one node and two bytes dropped", good.substr(0, 7), 1},
        {"one byte more", good + "x", 4},
        {"four bytes more", good + "wxyz", 4},
        {"node 0 with byte 4 of 0", Bytes({0, 0, 0, 0, 0}) + good.substr(5), 4},
        {"node 0 with a child far past the end", Bytes({0x7f, 0, 0, 0, 200}) + good.substr(5), 4},
        {"node 0 alone, not ending a list", Record(0, 1, false, false), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingLog log;
        EXPECT_EQ(Load(c.bytes), 0);
        EXPECT_EQ(dawgCount, c.nodes);
        EXPECT_EQ(IsDictionaryWord("ba"), c.nodes == 4);
        EXPECT_EQ(log.count(), 0);
    }
}

// A fault seen only in the second read leaves nothing of the first read in the graph.
TEST_F(LoaderTest, RefusalInTheSecondChunkClearsTheFirst) {
    ASSERT_EQ(Load(SmallGraph()), 0);
    std::string bytes = SmallGraph();
    // Padding past kDawgReadChunk puts the corrupt record in a later read than the good records at
    // the start.
    while (bytes.size() < kDawgReadChunk + 10 * kDawgRecordSize)
        bytes += Record(0, 1, true, true);
    // The size stays a multiple of five, so the final byte is byte 4 of the last record.
    bytes[bytes.size() - 1] = 0; // the last record's byte 4 names no letter
    RecordingLog log;
    EXPECT_EQ(Load(bytes), 1);
    EXPECT_EQ(dawgCount, 0u);
    EXPECT_EQ(log.count(), 1);
    // The sampled slots must all be zeroed, not merely hidden by setting dawgCount to 0.
    for (uint32_t n : {0u, 1u, 2u, 3u, 204799u})
        EXPECT_TRUE(dawg[n].letter == 0 && dawg[n].child == 0 && !dawg[n].lastSibling &&
                    !dawg[n].endOfWord)
            << "node " << n;
}

TEST_F(LoaderTest, FifoIsRefusedWithoutWaitingForAWriter) {
    ASSERT_EQ(Load(SmallGraph()), 0);
    const std::string fifo = dir_.File("fifo.slo");
    // With no writer ever opening the FIFO, an open that blocks would hang the test instead of
    // returning 1.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::free(plikSlownika);
    plikSlownika = strdup(fifo.c_str());
    RecordingLog log;
    EXPECT_EQ(LoadDictionary(), 1); // before the fix, this open never returned
    EXPECT_EQ(dawgCount, 0u);
    EXPECT_EQ(log.count(), 1);
    EXPECT_EQ(log.last(),
              wxString::FromUTF8(("Plik słownika '" + fifo + "' jest uszkodzony.").c_str()));

    std::free(plikSlownika);
    plikSlownika = strdup(dir_.path().c_str()); // a folder
    EXPECT_EQ(LoadDictionary(), 1);
    EXPECT_EQ(log.count(), 2);
}

namespace {

// A stream that claims a length but delivers fewer bytes, or fails to read at all.
struct FakeFile {
    std::string bytes;
    off64_t claimed;
    off64_t at = 0;
    bool failReads;
};

// Returns up to size bytes of what remains, 0 once at is past the delivered bytes, and -1 on every
// call when failReads is set.
ssize_t FakeRead(void* cookie, char* buffer, size_t size) {
    FakeFile* f = static_cast<FakeFile*>(cookie);
    if (f->failReads) return -1;
    size_t left = f->at < static_cast<off64_t>(f->bytes.size()) ? f->bytes.size() - f->at : 0;
    size_t n = size < left ? size : left;
    std::memcpy(buffer, f->bytes.data() + f->at, n);
    f->at += static_cast<off64_t>(n);
    return static_cast<ssize_t>(n);
}

int FakeSeek(void* cookie, off64_t* offset, int whence) {
    FakeFile* f = static_cast<FakeFile*>(cookie);
    // SEEK_END measures from claimed rather than from bytes.size(), so the stream reports a length
    // it cannot deliver.
    off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->at : f->claimed;
    f->at = base + *offset;
    *offset = f->at;
    return 0;
}

int ReadFake(FakeFile* fake) {
    // Only read and seek are given; the glibc cookie stream is wrapped in a wxFFile named
    // fake.slo, the name the log message later shows, and handed straight to ReadDictionary
    // without a path.
    cookie_io_functions_t io = {FakeRead, nullptr, FakeSeek, nullptr};
    FILE* fp = fopencookie(fake, "rb", io);
    wxFFile file;
    file.Attach(fp, L"fake.slo");
    return ReadDictionary(file);
}

} // namespace

TEST_F(LoaderTest, ShortReadOrReadErrorEndsTheLoad) {
    const std::string good = SmallGraph();
    FakeFile whole{good, static_cast<off64_t>(good.size()), 0, false};
    ASSERT_EQ(ReadFake(&whole), 0);
    EXPECT_EQ(dawgCount, 4u);

    // Claims 20 bytes but delivers 10: the short read must fail the load, clear the graph and log
    // the read error.
    FakeFile shrunk{good.substr(0, 10), static_cast<off64_t>(good.size()), 0, false};
    RecordingLog log;
    EXPECT_EQ(ReadFake(&shrunk), 1);
    EXPECT_EQ(dawgCount, 0u);

    EXPECT_EQ(log.last(), wxString::FromUTF8("Nie można odczytać pliku słownika 'fake.slo'."));

    // Reads that fail outright end the load the same way and log at least one more message.
    FakeFile failing{good, static_cast<off64_t>(good.size()), 0, true};
    EXPECT_EQ(ReadFake(&failing), 1);
    EXPECT_EQ(dawgCount, 0u);
    EXPECT_GE(log.count(), 2);
}

TEST(DictionaryRecords, CheckAcceptsOnlySafeGraphs) {
    const std::string good = SmallGraph();
    auto check = [](const std::string& b) {
        return CheckDictionaryRecords(reinterpret_cast<const unsigned char*>(b.data()),
                                      static_cast<uint32_t>(b.size() / 5));
    };
    EXPECT_TRUE(check(good));
    EXPECT_TRUE(check(""));
    EXPECT_FALSE(check(good.substr(0, 15) + Record(0, 1, false, true)));
    // Node 1's child of 4 points past records 0 to 3, so this graph is refused.
    EXPECT_FALSE(check(good.substr(0, 5) + Record(4, 1, true, false) + good.substr(10)));
    EXPECT_TRUE(check(Record(4, 1, true, false) + good.substr(5))); // node 0 is not walked
}
