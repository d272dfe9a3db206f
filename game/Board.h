// The board: 17 x 17 squares, indexed by column then row; 1..15 are played, 0 and 16 border.
#pragma once

#include "game/Letters.h"

struct Pole {
    unsigned char premia;  // letter premium 0, 1, 2, 3 or 5
    unsigned char mnoznik; // word multiplier 1, 2 or 3
    unsigned char start;   // the start square of the layout
    char litera;           // tile on the square: 0 empty, a letter, or kBlank
    char literaBlanka;     // the letter a blank stands for, 0 while none is chosen
    LetterSet* dozwolonePoziomo;
    LetterSet* dozwolonePionowo;
    unsigned char kotwica;
};

constexpr int kBoardSize = 17;
constexpr int kCentre = 8;

extern Pole plansza[kBoardSize][kBoardSize];

// The path of the layout file that every game window reads.
extern const char kLayoutFile[];

// Empties the board, gives every square fresh letter sets and reads the premium layout.
void InitBoard(const char* layoutPath);
// Frees the letter sets that InitBoard allocated.
void FreeBoardSets();
