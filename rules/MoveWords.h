// The words a move forms, shared by the dictionary check and the score of a move.
#pragma once

#include <cstdint>

class GraFrame;

// One word: the run through (x, y) across (alongX) or down.
struct MoveWord {
    int32_t x;
    int32_t y;
    bool alongX;
};

// A move of seven tiles forms its main word and at most one cross word per tile.
constexpr int kMaxMoveWords = 8;

// Fills words with the words of the frame's laid tiles in the order they are looked up and
// scored: the main word first, then the cross words from left to right or top to bottom.
// Returns how many there are.
int CollectMoveWords(const GraFrame& frame, MoveWord words[kMaxMoveWords]);

// Called with every string the move's words are looked up as, when set (for tracing lookups).
extern void (*wordLookupObserver)(const char* word);
