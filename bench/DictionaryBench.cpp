// The dictionary: loading the default dictionary, looking words up, cross-check letter sets.
#include "dictionary/Dawg.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include <wx/init.h>

namespace {

// Common words, their forms, and strings that are not words, in Windows-1250 (a letter
// escape is closed by splitting the literal where a hex digit follows it).
// clang-format off
const char* const kWords[] = {
    "kot", "dom", "zamek", "samoch\xf3" "d", "\xbf\xf3\xb3w", "pi\xea\x9c\xe6", "komputer",
    "przyjaciel", "niebieski", "zielonego", "kr\xf3lowa", "\x9cwiat", "jab\xb3ko",
    "ksi\xb9\xbfka", "r\xf3\xbf" "a", "wiewi\xf3rka", "telefon", "szko\xb3" "a",
    "przeczyta\xb3" "em", "pi\xea" "kny",
    "kotx", "qqq", "zzzzz", "domek\xb9", "samochodz", "abcdefgh", "\xbf\xbf\xbf",
    "komputery\xb3", "xyzzy", "przyjacielx", "niebieskiq", "kr\xf3lowax",
};

// Patterns for CrossCheckLetters, each with exactly one '?' at its start, middle or end; two carry
// Windows-1250 letters. There are 16 of them.
const char* const kPatterns[] = {
    "?", "ko?", "?ot", "k?t", "do?u", "?amek", "samoch?d", "przyjaci?l", "zam?k",
    "ks?\xb9\xbfka", "?\xf3\xb3w", "pi?kny", "?a", "a?", "rz?", "?rz",
};
// clang-format on

bool LoadDefault() {
    // Function-local statics: the window library is set up and FillBitMasks runs only on the first
    // call, so every benchmark can call LoadDefault without repeating that work.
    static wxInitializer initializer;
    static bool bitsFilled = (FillBitMasks(), true);
    (void)bitsFilled;
    // The default dictionary path is set only when no path is set yet.
    if (!plikSlownika) plikSlownika = strdup(kDefaultDictionaryFile);
    // A load that fails, or that leaves at most one node, counts as not built.
    return LoadDictionary() == 0 && dawgCount > 1;
}

void BM_LoadDefaultDictionary(benchmark::State& state) {
    if (!LoadDefault()) {
        state.SkipWithError("the default dictionary is not built");
        return;
    }
    // Each iteration reloads the whole dictionary; the load inside LoadDefault falls outside the
    // timing.
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadDictionary());
    }
    state.counters["nodes"] = dawgCount;
    // Bytes per run are iterations × nodes × kDawgRecordSize, so 10 iterations of 1000 nodes count
    // 10000 records' bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * dawgCount *
                            static_cast<int64_t>(kDawgRecordSize));
}
BENCHMARK(BM_LoadDefaultDictionary)->Unit(benchmark::kMillisecond);

void BM_LookupWord(benchmark::State& state) {
    if (!LoadDefault()) {
        state.SkipWithError("the default dictionary is not built");
        return;
    }
    int found = 0;
    // Counted once, outside the timed loop: the "words" counter is how many of the 32 entries the
    // dictionary accepts.
    for (const char* w : kWords)
        found += IsDictionaryWord(w);
    for (auto _ : state) {
        for (const char* w : kWords) {
            uint32_t matched;
            benchmark::DoNotOptimize(LookupWord(w, &matched));
            // Both the result and the out value are kept, so neither part of the lookup can be
            // dropped.
            benchmark::DoNotOptimize(matched);
        }
    }
    state.counters["words"] = found;
    state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()) *
                                                         (sizeof kWords / sizeof kWords[0]),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LookupWord);

void BM_CrossCheckLetters(benchmark::State& state) {
    if (!LoadDefault()) {
        state.SkipWithError("the default dictionary is not built");
        return;
    }
    // One set is reused; each call writes it again for the next pattern.
    LetterSet set;
    for (auto _ : state) {
        for (const char* p : kPatterns) {
            CrossCheckLetters(p, &set);
            benchmark::DoNotOptimize(set);
        }
    }
    // A rate of 16 patterns per iteration over the elapsed time.
    state.counters["patterns/s"] = benchmark::Counter(static_cast<double>(state.iterations()) *
                                                          (sizeof kPatterns / sizeof kPatterns[0]),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CrossCheckLetters);

} // namespace
