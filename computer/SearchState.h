// The state the move search, its scoring and the computer's turn share.
#pragma once

#include "game/Letters.h"

#include <cstdint>

#include <wx/gdicmn.h>

constexpr int kMaxMoveTiles = 7;
constexpr int kMaxMoveBlanks = 2;

// The mover's tiles not in use in the word being built, by alphabet index (35 = blanks).
extern int32_t rackCounts[kAlphabetSize];
// First square of the word being built.
extern int32_t wordStartX;
extern int32_t wordStartY;
// 1 while the rows are searched (words along x), 0 during the columns.
extern unsigned char searchAcross;
// Blanks in use in the word being built and their positions in the word (-1 = free entry).
extern int32_t candBlanks;
extern int32_t blankWordPos[kMaxMoveBlanks];

// The candidate laid last: its new tiles in word order.
extern unsigned char candLetters[kMaxMoveTiles];
extern wxPoint candPos[kMaxMoveTiles];
extern int32_t candCount;

// The best move so far. A blank's tile holds the letter it stands for; bestBlankIdx names those
// tiles. bestRackLeft is the mover's rack after the move, by alphabet index.
extern unsigned char bestLetters[kMaxMoveTiles + 1];
extern wxPoint bestPos[kMaxMoveTiles];
extern int32_t bestCount;
extern int32_t bestRaw;
extern int32_t bestAdjusted;
extern int32_t bestBlanks;
extern int32_t bestBlankIdx[kMaxMoveBlanks];
extern int32_t bestRackLeft[kAlphabetSize];
