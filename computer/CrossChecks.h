// Preparing the board for a search: the letters each empty square allows in a word across and in
// a word down, and the anchor squares where a new word must touch the tiles already laid.
#pragma once

#include <cstdint>

// dozwolonePoziomo of (x, y) from the letters above it, the square and the letters below it.
void CrossCheckAcrossAbove(int32_t x, int32_t y);
// dozwolonePoziomo of (x, y) when the square above is empty: the square and the letters below.
void CrossCheckAcrossBelow(int32_t x, int32_t y);
// dozwolonePionowo of (x, y) from the letters left of it, the square and the letters right of it.
void CrossCheckDownLeft(int32_t x, int32_t y);
// dozwolonePionowo of (x, y) when the square to the left is empty: the square and the letters
// right of it.
void CrossCheckDownRight(int32_t x, int32_t y);

// Fill the across (resp. down) set of every square of the 17 x 17 board.
void ComputeAcrossChecks();
void ComputeDownChecks();

// Marks the anchors of squares 1..15: only the centre before the first move, otherwise every
// empty square with a tile beside, above or below it.
void FindAnchors(unsigned char firstMove);
