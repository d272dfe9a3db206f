// libFuzzer harness of the dictionary loader: any bytes as a dictionary file must load or be
// refused without reading or writing outside the graph, and the lookups must stay inside it.
#include "dictionary/Dawg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include <wx/init.h>
#include <wx/log.h>

namespace {

std::string tempFile;

void WriteInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(tempFile.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Visits up to a bounded number of nodes depth first from the root, the way the computer
// player walks the graph with FindChild.
void WalkGraph(uint32_t list, int depth, int* budget) {
    if (depth > 15 || list == 0) return;
    for (int index = 1; index<kAlphabetSize&& * budget> 0; ++index) {
        --*budget;
        uint32_t node = 0;
        const uint32_t child = FindChild(IndexToLetter(index), list, &node);
        if (node != 0 && (node >= dawgCount || dawg[node].child != child)) std::abort();
        if (child != 0) WalkGraph(child, depth + 1, budget);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer initializer;
    FillBitMasks();
    char pattern[] = "/tmp/pelmora-fuzz-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    tempFile = pattern;
    std::free(plikSlownika);
    plikSlownika = strdup(tempFile.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(data, size);
    {
        wxLogNull quiet; // a refused file is reported; the report is not what is tested here
        const int result = LoadDictionary();
        if (result != 0 && dawgCount != 0) std::abort();
        if (dawgCount > kDawgCapacity) std::abort();
    }
    static const char* const kWords[] = {"a", "ab", "kot", "\xb9\xe6\xea", "zzzzzzzzzzzzzzz", ""};
    for (const char* w : kWords) {
        uint32_t matched = 0;
        const uint32_t node = LookupWord(w, &matched);
        if (node >= (dawgCount > 0 ? dawgCount : 1) || matched > std::strlen(w)) std::abort();
        IsDictionaryWord(w);
    }
    static const char* const kPatterns[] = {"?", "a?", "?a", "k?t", "ab?cd", "??", "abc"};
    LetterSet set;
    for (const char* p : kPatterns)
        CrossCheckLetters(p, &set);
    int budget = 2000;
    WalkGraph(kDawgRoot, 0, &budget);
    return 0;
}
