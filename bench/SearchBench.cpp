// Speed of one whole search of the computer player (cross-checks and anchors included) on
// mid-game positions of seeded self-play with the default dictionary, with no blank, one blank
// and two blanks on the rack, and on the first move. Each set reports the median time of a
// search and a digest of the moves chosen, so that a faster search can be seen to choose the
// same moves.
//
// The default dictionary is read from the data folder. Where it has not been built, a stand-in
// is made at start-up from the system's Polish word list (every word of 2 to 7 letters, which
// fits the word graph as a plain letter tree); the figures then say so in their label.
#include "SearchPositions.h"

#include "computer/SearchState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kSets[] = {"plain", "blank", "twoblanks", "first"};

// Times every position once per iteration; the iteration's time is the mean of one search and
// the counters give the median and the slowest position's mean.
void RunPositions(benchmark::State& state, const std::vector<SearchPosition>& positions,
                  int strength) {
    SearchPositions& bench = SearchPositions::Get();
    std::vector<double> total(positions.size(), 0.0);
    unsigned long long digest = kDigestStart;
    bool firstPass = true;
    for (auto _ : state) {
        double iteration = 0;
        for (size_t p = 0; p < positions.size(); ++p) {
            auto start = std::chrono::steady_clock::now();
            bench.Search(positions[p], strength);
            auto end = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(end - start).count();
            total[p] += seconds;
            iteration += seconds;
            if (firstPass) digest = AddMoveToDigest(digest);
        }
        state.SetIterationTime(iteration / static_cast<double>(positions.size()));
        firstPass = false;
    }
    std::vector<double> means;
    for (double t : total)
        means.push_back(t / static_cast<double>(state.iterations()));
    std::sort(means.begin(), means.end());
    const double median = means.size() % 2
                              ? means[means.size() / 2]
                              : (means[means.size() / 2 - 1] + means[means.size() / 2]) / 2;
    state.counters["median_ms"] = median * 1e3;
    state.counters["max_ms"] = means.back() * 1e3;
    state.counters["positions"] = static_cast<double>(positions.size());
    char hex[32];
    std::snprintf(hex, sizeof hex, "%016llx", digest);
    state.SetLabel(bench.label + ", moves " + std::string(hex).substr(0, 8));
}

// range(0): the strength; range(1): the set, an index into kSets.
void BM_Search(benchmark::State& state) {
    SearchPositions& bench = SearchPositions::Get();
    RunPositions(state, *bench.Set(kSets[state.range(1)]), static_cast<int>(state.range(0)));
}

BENCHMARK(BM_Search)
    ->ArgNames({"strength", "set"})
    ->ArgsProduct({{3, 4}, {0, 1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
