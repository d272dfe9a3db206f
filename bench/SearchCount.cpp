// Runs the search once on every position of one set of the search benchmark, counting only
// the search itself under callgrind (started with --collect-atstart=no), and prints the set's
// move digest:
//
//   valgrind --tool=callgrind --collect-atstart=no ./bench/pelmora_search_count twoblanks 4
//
// The instructions per search are the run's total divided by the positions printed.
#include "SearchPositions.h"

#include "computer/Search.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s plain|blank|twoblanks|first [strength]\n", argv[0]);
        return 2;
    }
    const int strength = argc > 2 ? std::atoi(argv[2]) : 4;
    SearchPositions& bench = SearchPositions::Get();
    const std::vector<SearchPosition>* set = bench.Set(argv[1]);
    if (!set) {
        std::fprintf(stderr, "no set named %s\n", argv[1]);
        return 2;
    }
    unsigned long long digest = kDigestStart;
    for (const SearchPosition& position : *set) {
        bench.Prepare(position, strength);
        CALLGRIND_TOGGLE_COLLECT;
        FindBestMove();
        CALLGRIND_TOGGLE_COLLECT;
        digest = AddMoveToDigest(digest);
    }
    std::printf("%s strength %d: %zu positions, %s, moves %016llx\n", argv[1], strength,
                set->size(), bench.label.c_str(), digest);
    return 0;
}
