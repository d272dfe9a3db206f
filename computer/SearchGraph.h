// The computer's own copy of the word graph, made for walking fast: four bytes a node (the
// letter's alphabet index, the two flags and the child list), and for every node the letters of
// it and of the nodes after it in its sibling list. It is made again whenever the loaded graph
// changes; the loaded graph and its file format stay as they are.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t kIndexBits = 0x3F;
constexpr uint32_t kEndOfWordBit = 0x40;
constexpr uint32_t kLastSiblingBit = 0x80;
constexpr int kChildShift = 8;

extern std::vector<uint32_t> searchGraph;
extern std::vector<uint64_t> searchListLetters;

// Makes the copy when the loaded graph has changed since it was last made. Call before walking
// it, and only while the loaded graph has at least two nodes.
void EnsureSearchGraph();

inline uint64_t Bit(int index) {
    return uint64_t{1} << index;
}

inline uint32_t ChildOf(uint32_t node) {
    return node >> kChildShift;
}

// The node of the letter index in the sibling list starting at list, 0 when the list does not
// hold it (or list is 0).
inline uint32_t FindInList(int index, uint32_t list) {
    if (list == 0 || index == 0 || !(searchListLetters[list] & Bit(index))) return 0;
    for (uint32_t n = list;; ++n)
        if ((searchGraph[n] & kIndexBits) == static_cast<uint32_t>(index)) return n;
}
