#include "computer/SearchGraph.h"

#include "dictionary/Dawg.h"
#include "game/Letters.h"

std::vector<uint32_t> searchGraph;
std::vector<uint64_t> searchListLetters;
bool searchListsAscending = false;
bool searchListsRepeat = false;

namespace {

static_assert(kDawgCapacity < (1u << (32 - kChildShift)), "a child index fits its bits");

uint32_t madeGeneration = 0;
uint32_t madeCount = 0;
bool made = false;

// Built from the loaded graph as it is; a child past the graph is taken as none and the last
// node ends its list, so no walk of the copy can leave it.
void MakeSearchGraph() {
    searchGraph.assign(dawgCount, 0);
    searchListLetters.assign(dawgCount, 0);
    for (uint32_t n = 0; n < dawgCount; ++n) {
        const DawgNode& node = dawg[n];
        const uint32_t child = node.child < dawgCount ? node.child : 0;
        uint32_t packed = static_cast<uint32_t>(LetterToIndex(node.letter)) & kIndexBits;
        if (node.endOfWord) packed |= kEndOfWordBit;
        if (node.lastSibling || n + 1 == dawgCount) packed |= kLastSiblingBit;
        searchGraph[n] = packed | child << kChildShift;
    }
    searchListsAscending = true;
    for (uint32_t n = 0; n + 1 < dawgCount; ++n)
        if (!(searchGraph[n] & kLastSiblingBit) &&
            (searchGraph[n] & kIndexBits) >= (searchGraph[n + 1] & kIndexBits))
            searchListsAscending = false;
    searchListsRepeat = false;
    for (uint32_t n = dawgCount; n-- > 0;) {
        const uint64_t own = Bit(static_cast<int>(searchGraph[n] & kIndexBits));
        const uint64_t after = LettersAfter(n);
        // Node 0 is no part of any list.
        if (n > 0 && (own & after)) searchListsRepeat = true;
        searchListLetters[n] = own | after;
    }
    madeGeneration = dawgGeneration;
    madeCount = dawgCount;
    made = true;
}

} // namespace

void EnsureSearchGraph() {
    if (!made || madeGeneration != dawgGeneration || madeCount != dawgCount) MakeSearchGraph();
}
