// The computer player's move search.
#pragma once

#include "game/Letters.h"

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

// Runs the whole search for the player to move and leaves the best move in the search state.
void FindBestMove();
