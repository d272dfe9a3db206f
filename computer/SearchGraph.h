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
// Every sibling list holds its letters in rising alphabet order (as the program's dictionaries
// do): the place of a letter in a list is then the number of its letters before it.
extern bool searchListsAscending;
// Some sibling list holds a letter on more than one node (no dictionary of the program does, but
// the file format allows it): every node of a list must then be walked, not every letter.
extern bool searchListsRepeat;

// Makes the copy when the loaded graph has changed since it was last made. Call before walking
// it, and only while the loaded graph has at least two nodes.
void EnsureSearchGraph();

inline uint64_t Bit(int index) {
    return uint64_t{1} << index;
}

inline uint32_t ChildOf(uint32_t node) {
    return node >> kChildShift;
}

// The number of bits set, counted in place: the machines the program is built for need not have
// an instruction for it, and the library call costs more than this.
inline uint32_t CountBits(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<uint32_t>((x * 0x0101010101010101ull) >> 56);
}

// The letters of the nodes after n in its sibling list.
inline uint64_t LettersAfter(uint32_t n) {
    return (searchGraph[n] & kLastSiblingBit) ? 0 : searchListLetters[n + 1];
}

// What is still wanted of a list once node n, of letter index i, has been visited. Where some
// list repeats a letter (kRepeats, from searchListsRepeat) its later nodes stay wanted;
// otherwise the letter is done.
template <bool kRepeats> inline uint64_t WantedAfter(uint64_t wanted, uint32_t n, int i) {
    return kRepeats ? wanted & LettersAfter(n) : wanted & ~Bit(i);
}

// The place in the list of a letter it holds, counted from the list's first node.
inline uint32_t PlaceInList(uint32_t list, int index) {
    return CountBits(searchListLetters[list] & (Bit(index) - 1));
}

// The node of the letter index in the sibling list starting at list, 0 when the list does not
// hold it (or list is 0).
inline uint32_t FindInList(int index, uint32_t list) {
    if (list == 0 || index == 0 || !(searchListLetters[list] & Bit(index))) return 0;
    if (searchListsAscending) return list + PlaceInList(list, index);
    for (uint32_t n = list;; ++n)
        if ((searchGraph[n] & kIndexBits) == static_cast<uint32_t>(index)) return n;
}

// The first node from n on, in list order, whose letter is one of wanted; wanted must hold only
// letters of the list's nodes from n on, and at least one. With jump (only for lists in
// alphabet order) the node is found from its letter, else by walking the list, which costs less
// where most of the list is wanted.
inline uint32_t NextWanted(uint32_t list, uint32_t n, uint64_t wanted, bool jump) {
    if (jump) return list + PlaceInList(list, __builtin_ctzll(wanted));
    while (!(wanted & Bit(static_cast<int>(searchGraph[n] & kIndexBits))))
        ++n;
    return n;
}
