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

// True when the board-look folder (device path) holds every picture a game window loads from
// it, each one loading; without them the board and its tiles would be drawn black.
bool BoardLookComplete(const char* folder);

void BuildSquareFileNames();
void FreeSquareFileNames();
void BuildTileFileNames();
void FreeTileFileNames();
