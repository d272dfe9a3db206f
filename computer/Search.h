// The computer player's move search: every row and column is searched anchor by anchor over the
// word graph, and every word found is handed to RecordCandidate.
#pragma once

#include "game/Letters.h"

#include <cstdint>

// One square of the row or column being searched.
struct LineSquare {
    unsigned char litera; // the letter on the square (a blank's chosen letter); 0 = empty
    LetterSet* dozwolone; // private copy of the square's cross-check set for this direction
};

constexpr int kLineLength = 17;
extern LineSquare lineBuf[kLineLength];

// Allocated by each game window and freed by it.
void AllocateLineBuffer();
void FreeLineBuffer();

// Runs the whole search for the player to move: leaves the best move (bestCount 0 when there is
// none) in the search state and its letters, as plain letters, on the board.
void FindBestMove();
