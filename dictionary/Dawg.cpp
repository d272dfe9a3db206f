#include "dictionary/Dawg.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <cstdlib>
#include <cstring>

#include <wx/ffile.h>
#include <wx/log.h>

DawgNode dawg[kDawgCapacity];
uint32_t dawgCount = 0;
uint32_t dawgGeneration = 0;
unsigned char* dawgReadBuffer = nullptr;
char* plikSlownika = nullptr;

const char kDefaultDictionaryFile[] =
    "Program Files\\Tobrel's Pelmora Rideva PL\\slowniki/PL20030923.slo";

namespace {

constexpr unsigned kEndOfWordFlag = 76;
constexpr unsigned kLastSiblingFlag = 38;
// Nodes 0 .. nodesWritten - 1 may hold something of a graph loaded since the last clearing.
uint32_t nodesWritten = 0;
constexpr uint32_t kRecordsPerRead = static_cast<uint32_t>(kDawgReadChunk / kDawgRecordSize);
static_assert(kDawgReadChunk % kDawgRecordSize == 0, "a read never splits a record");

bool ValidInfoByte(unsigned v) {
    return (v >= 1 && v <= 37) || (v >= 39 && v <= 75) || (v >= 77 && v <= 113) ||
           (v >= 115 && v <= 151);
}

bool EndsList(unsigned v) {
    if (v > kEndOfWordFlag) v -= kEndOfWordFlag;
    return v > kLastSiblingFlag;
}

// The four index bytes are signed, most significant first; the sum is taken in 32 bits.
uint32_t DecodeChild(const unsigned char* r) {
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k)
        value = value * 256u +
                static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(r[k])));
    return value;
}

// Checks n records, the first of them node first, of a graph of total nodes: byte 4 valid,
// child 0 (no followers) or one of nodes 1 .. total - 1. Node 0 is no part of the graph: what
// it holds is never walked, so it is not checked.
bool CheckRecords(const unsigned char* buffer, uint32_t n, uint32_t first, uint32_t total) {
    for (uint32_t i = first == 0 ? 1 : 0; i < n; ++i) {
        const unsigned char* r = buffer + kDawgRecordSize * i;
        if (!ValidInfoByte(r[4])) return false;
        const uint32_t child = DecodeChild(r);
        if (child >= total) return false;
    }
    return true;
}

// Walks the letters [p, end) from a list: returns the last node matched (0 = none) and the
// number of letters matched. Never looks at a node past the loaded graph, whatever the
// nodes say, and takes one step per letter, so it ends even on a damaged graph.
uint32_t Walk(const char* p, const char* end, uint32_t list, uint32_t* matched) {
    uint32_t last = 0;
    *matched = 0;
    for (; p != end; ++p) {
        if (list == 0) return last;
        uint32_t n = list;
        for (;; ++n) {
            if (n >= dawgCount) return last;
            if (dawg[n].letter == *p) break;
            if (dawg[n].lastSibling) return last;
        }
        last = n;
        ++*matched;
        list = dawg[n].child;
    }
    return last;
}

enum class ReadResult { kLoaded, kUnreadable, kMalformed };

ReadResult ReadRecords(wxFFile& file) {
    const wxFileOffset length = file.Length();
    if (length < 0) return ReadResult::kUnreadable;
    // The 1 to 4 bytes after the last whole record are no record and are dropped.
    const wxFileOffset records = length / static_cast<wxFileOffset>(kDawgRecordSize);
    // A longer file would not fit the graph, and a cut graph points past its end.
    if (records > static_cast<wxFileOffset>(kDawgCapacity)) return ReadResult::kMalformed;
    const uint32_t total = static_cast<uint32_t>(records);
    // As large as one read needs: a small file does not cost a megabyte.
    const size_t bufferSize = total < kRecordsPerRead ? total * kDawgRecordSize : kDawgReadChunk;
    if (bufferSize > 0) {
        dawgReadBuffer = static_cast<unsigned char*>(std::malloc(bufferSize));
        if (!dawgReadBuffer) return ReadResult::kUnreadable;
    }
    uint32_t remaining = total;
    while (remaining > 0) {
        const uint32_t n = remaining < kRecordsPerRead ? remaining : kRecordsPerRead;
        const size_t want = n * kDawgRecordSize;
        // A short read (an error, or a file that shrank) ends the load.
        if (file.Read(dawgReadBuffer, want) != want) return ReadResult::kUnreadable;
        if (!CheckRecords(dawgReadBuffer, n, dawgCount, total)) return ReadResult::kMalformed;
        ParseDictionaryRecords(dawgReadBuffer, n);
        remaining -= n;
    }
    // Every list of the graph (nodes 1 on) must end inside it; only the last run can reach
    // its end.
    if (total > 1 && !dawg[total - 1].lastSibling) return ReadResult::kMalformed;
    return ReadResult::kLoaded;
}

void ReportRefusal(ReadResult result, const wxString& name) {
    // Shown in the window library's error box, as a file that cannot be opened is.
    if (result == ReadResult::kUnreadable)
        wxLogError(L"Nie można odczytać pliku słownika '%s'.", name);
    else
        wxLogError(L"Plik słownika '%s' jest uszkodzony.", name);
}

} // namespace

bool CheckDictionaryRecords(const unsigned char* buffer, uint32_t count) {
    if (count > kDawgCapacity) return false;
    if (!CheckRecords(buffer, count, 0, count)) return false;
    return count < 2 || EndsList(buffer[kDawgRecordSize * (count - 1) + 4]);
}

void ParseDictionaryRecords(const unsigned char* buffer, uint32_t count) {
    ++dawgGeneration;
    for (uint32_t i = 0; i < count && dawgCount < kDawgCapacity; ++i) {
        const unsigned char* r = buffer + kDawgRecordSize * i;
        unsigned info = r[4];
        DawgNode& node = dawg[dawgCount];
        node.endOfWord = 0;
        node.lastSibling = 0;
        if (info > kEndOfWordFlag) {
            node.endOfWord = 1;
            info -= kEndOfWordFlag;
        }
        if (info > kLastSiblingFlag) {
            node.lastSibling = 1;
            info -= kLastSiblingFlag;
        }
        node.letter = IndexToLetter(static_cast<int>(info));
        node.child = DecodeChild(r);
        ++dawgCount;
        if (dawgCount > nodesWritten) nodesWritten = dawgCount;
    }
}

int ReadDictionary(wxFFile& file) {
    ++dawgGeneration;
    dawgCount = 0;
    const ReadResult result = ReadRecords(file);
    std::free(dawgReadBuffer);
    dawgReadBuffer = nullptr;
    if (result == ReadResult::kLoaded) return 0;
    // Nothing of a refused file stays, not even the chunks read before the fault was seen;
    // the previous graph was dropped before the load began.
    dawgCount = 0;
    std::memset(dawg, 0, nodesWritten * sizeof dawg[0]);
    nodesWritten = 0;
    ReportRefusal(result, file.GetName());
    return 1;
}

int LoadDictionary() {
    ++dawgGeneration;
    dawgCount = 0;
    const wxString path = DevicePathToWx(plikSlownika);
    wxFFile file;
    switch (OpenRegularFile(path, &file)) {
    case OpenResult::kOpened:
        return ReadDictionary(file);
    case OpenResult::kNotAFile:
        // A FIFO or a device holds no dictionary, whatever it would deliver.
        ReportRefusal(ReadResult::kMalformed, path);
        return 1;
    case OpenResult::kCannotOpen:
        // Reported already, as the window library reports a file it cannot open.
        break;
    }
    return 1;
}

uint32_t LookupWord(const char* word, uint32_t* matched) {
    *matched = 0;
    if (dawgCount < 2) return 0;
    return Walk(word, word + std::strlen(word), kDawgRoot, matched);
}

bool IsDictionaryWord(const char* word) {
    uint32_t matched;
    const uint32_t node = LookupWord(word, &matched);
    return node != 0 && matched == std::strlen(word) && dawg[node].endOfWord;
}

void CrossCheckLetters(const char* pattern, LetterSet* set) {
    LetterSetEmpty(set);
    if (dawgCount < 2) return;
    const char* gap = std::strchr(pattern, '?');
    if (!gap || std::strchr(gap + 1, '?')) return;
    const char* suffix = gap + 1;
    const size_t suffixLength = std::strlen(suffix);

    uint32_t list = kDawgRoot;
    if (gap != pattern) {
        uint32_t matched;
        const uint32_t last = Walk(pattern, gap, kDawgRoot, &matched);
        if (matched != static_cast<size_t>(gap - pattern)) return;
        list = dawg[last].child;
    }
    for (uint32_t n = list; n != 0 && n < dawgCount; ++n) {
        const DawgNode& node = dawg[n];
        bool add;
        if (suffixLength == 0) {
            add = node.endOfWord != 0;
        } else {
            uint32_t matched;
            const uint32_t last = Walk(suffix, suffix + suffixLength, node.child, &matched);
            add = matched == suffixLength && dawg[last].endOfWord;
        }
        if (add) LetterSetAdd(set, LetterToIndex(node.letter));
        if (node.lastSibling) break;
    }
}

uint32_t FindChild(char letter, uint32_t list, uint32_t* node) {
    if (dawgCount < 2 || list == 0) return 0;
    for (uint32_t n = list; n < dawgCount; ++n) {
        if (dawg[n].letter == letter) {
            *node = n;
            return dawg[n].child;
        }
        if (dawg[n].lastSibling) break;
    }
    return 0;
}
