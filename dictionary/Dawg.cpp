#include "dictionary/Dawg.h"

#include "platform/Paths.h"

#include <cstring>
#include <vector>

#include <wx/ffile.h>
#include <wx/log.h>

DawgNode dawg[kDawgCapacity];
uint32_t dawgCount = 0;
char* plikSlownika = nullptr;

const char kDefaultDictionaryFile[] =
    "Program Files\\Tobrel's Pelmora Rideva PL\\slowniki/PL20030923.slo";

namespace {

constexpr unsigned kEndOfWordFlag = 76;
constexpr unsigned kLastSiblingFlag = 38;

bool ValidInfoByte(unsigned v) {
    return (v >= 1 && v <= 37) || (v >= 39 && v <= 75) || (v >= 77 && v <= 113) ||
           (v >= 115 && v <= 151);
}

// The four index bytes are signed, most significant first; the sum is taken in 32 bits.
uint32_t DecodeChild(const unsigned char* r) {
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k)
        value = value * 256u +
                static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(r[k])));
    return value;
}

// Walks letters from a list; returns the last node matched (0 = none) and counts the letters.
// Stops at the end of the loaded graph whatever the nodes say.
uint32_t Walk(const char* letters, uint32_t list, uint32_t* matched, bool* complete) {
    uint32_t last = 0;
    *matched = 0;
    *complete = false;
    const char* p = letters;
    while (true) {
        if (*p == 0) {
            *complete = true;
            return last;
        }
        uint32_t n = list;
        bool found = false;
        for (; n < dawgCount; ++n) {
            if (dawg[n].letter == *p) {
                found = true;
                break;
            }
            if (dawg[n].lastSibling) break;
        }
        if (!found) return last;
        last = n;
        ++*matched;
        ++p;
        list = dawg[n].child;
        if (list == 0) {
            *complete = (*p == 0);
            return last;
        }
    }
}

// Reported the way the window library reports a file it cannot open.
void Report(const wchar_t* format) {
    wxLogError(format, DevicePathToWx(plikSlownika));
}

} // namespace

bool CheckDictionaryRecords(const unsigned char* buffer, uint32_t count) {
    if (count > kDawgCapacity) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* r = buffer + kDawgRecordSize * i;
        if (!ValidInfoByte(r[4])) return false;
        uint32_t child = DecodeChild(r);
        if (child != 0 && (child >= count)) return false;
    }
    if (count > 0) {
        unsigned v = buffer[kDawgRecordSize * (count - 1) + 4];
        if (v > kEndOfWordFlag) v -= kEndOfWordFlag;
        if (v <= kLastSiblingFlag) return false;
    }
    return true;
}

void ParseDictionaryRecords(const unsigned char* buffer, uint32_t count) {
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
    }
}

int LoadDictionary() {
    dawgCount = 0;
    wxFFile file(DevicePathToWx(plikSlownika), L"rb");
    if (!file.IsOpened()) return 1;

    wxFileOffset length = file.Length();
    if (length < 0) {
        Report(L"Cannot read the dictionary file '%s'.");
        return 1;
    }
    if (length > static_cast<wxFileOffset>(kDawgCapacity * kDawgRecordSize) ||
        length % static_cast<wxFileOffset>(kDawgRecordSize) != 0) {
        Report(L"'%s' is not a dictionary file.");
        return 1;
    }
    std::vector<unsigned char> buffer(static_cast<size_t>(length));
    size_t got = buffer.empty() ? 0 : file.Read(buffer.data(), buffer.size());
    file.Close();
    if (got != buffer.size()) {
        Report(L"Cannot read the dictionary file '%s'.");
        return 1;
    }
    const uint32_t count = static_cast<uint32_t>(buffer.size() / kDawgRecordSize);
    if (!CheckDictionaryRecords(buffer.data(), count)) {
        Report(L"'%s' is not a dictionary file.");
        return 1;
    }
    ParseDictionaryRecords(buffer.data(), count);
    return 0;
}

uint32_t LookupWord(const char* word, uint32_t* matched) {
    *matched = 0;
    if (dawgCount < 2) return 0;
    bool complete;
    return Walk(word, kDawgRoot, matched, &complete);
}

bool IsDictionaryWord(const char* word) {
    uint32_t matched;
    uint32_t node = LookupWord(word, &matched);
    return matched == std::strlen(word) && node != 0 && dawg[node].endOfWord;
}

void CrossCheckLetters(const char* pattern, LetterSet* set) {
    LetterSetEmpty(set);
    if (dawgCount < 2) return;
    const char* gap = std::strchr(pattern, '?');
    if (!gap || std::strchr(gap + 1, '?')) return;

    // The prefix is walked without copying: a bounded buffer keeps the lookups allocation-free.
    char prefix[32];
    size_t prefixLength = static_cast<size_t>(gap - pattern);
    if (prefixLength >= sizeof prefix) return;
    std::memcpy(prefix, pattern, prefixLength);
    prefix[prefixLength] = 0;
    const char* suffix = gap + 1;

    uint32_t list = kDawgRoot;
    if (prefixLength > 0) {
        uint32_t matched;
        bool complete;
        uint32_t last = Walk(prefix, kDawgRoot, &matched, &complete);
        if (matched != prefixLength) return;
        list = dawg[last].child;
        if (list == 0) return;
    }
    for (uint32_t n = list; n < dawgCount; ++n) {
        const DawgNode& node = dawg[n];
        bool add = false;
        if (*suffix == 0) {
            add = node.endOfWord != 0;
        } else if (node.child != 0) {
            uint32_t matched;
            bool complete;
            uint32_t last = Walk(suffix, node.child, &matched, &complete);
            add = matched == std::strlen(suffix) && dawg[last].endOfWord;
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
