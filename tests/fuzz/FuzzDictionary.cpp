// libFuzzer harness of the dictionary loader: any bytes as a dictionary file must load or be
// refused without reading or writing outside the graph, and the lookups must stay inside it.
// Inputs past one read of the loader (1,024,000 bytes) reach a refusal in a later read: run with
// -max_len=1100000 from the seed in corpus/fuzz_dictionary, a sound graph of 214,985 nodes (a
// tree of the words of up to four of 22 letters) that only a second read loads whole.
#include "FuzzLoad.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <wx/init.h>

namespace {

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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = LoadDictionaryBytes(data, size);
    if (result == 0 && dawgCount != size / kDawgRecordSize) std::abort();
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
