// Scoring the search's candidates and keeping the best by the computer's strength.
#pragma once

#include <cstdint>

// Score of the word through (x, y) along x (across nonzero) or along y; premiums count only on
// the candidate's squares. 0 when (x, y) is empty.
int32_t ScoreWord(int32_t x, int32_t y, uint32_t across);
// Raw score of the candidate whose tiles are on the board.
int32_t ScoreMove();
// Strength IV's score: the raw score lowered when the word's first square lies near an open
// word-multiplier square across the word.
int32_t DefensiveScore(int32_t raw);
// Lays the word's new tiles, scores them, keeps the move when it beats the best so far and
// takes the tiles off again. word holds length letters in board order from the word's first
// square and has room for a closing 0.
void RecordCandidate(unsigned char* word, int32_t length);
