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

// The two steps of the search, run by FindBestMove (which prepares the board, the rack counts
// and the line buffer for them).
// Builds the letters before the anchor from the rack (at most limit of them) and extends each
// such start from the anchor on. Positions are 1..15 along the line being searched.
void LeftPart(int32_t anchor, unsigned char* word, int32_t length, int32_t siblings,
              int32_t lastNode, int32_t limit);
// Extends the word from square on with board letters and rack tiles; a word is recorded on
// reaching the first empty square after it once a tile was laid from the anchor on (mayRecord).
// siblings 0 means no letter may follow lastNode.
void ExtendRight(int32_t square, unsigned char* word, int32_t length, int32_t siblings,
                 int32_t lastNode, unsigned char mayRecord);
