// Names of the pictures that the game window loads.
#pragma once

#include "game/Letters.h"

constexpr int kSquarePictures = 8;
constexpr int kPathBuffer = 100;
// The longest name appended to a board-look folder ("/pblank.JPG") leaves this much room.
constexpr int kMaxBoardLookLength = 88;

extern char* nazwyPol[kSquarePictures];
extern char* nazwyPlytek[kAlphabetSize];
extern char* nazwyBlankow[kAlphabetSize];

void BuildSquareFileNames();
void FreeSquareFileNames();
void BuildTileFileNames();
void FreeTileFileNames();
