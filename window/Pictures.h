// Names of the pictures that the game window loads.
#pragma once

#include "game/Letters.h"

class wxBitmap;

constexpr int kSquarePictures = 8;
constexpr int kPathBuffer = 100;
// The longest name appended to a board-look folder ("/pblank.JPG") leaves this much room.
constexpr int kMaxBoardLookLength = 88;

extern char* nazwyPol[kSquarePictures];
extern char* nazwyPlytek[kAlphabetSize];
extern char* nazwyBlankow[kAlphabetSize];

// Loads a JPEG picture named by an 8-bit device path (null for none); a picture that cannot be
// read gives an empty bitmap, which draws nothing. Every picture but a background is drawn
// whole inside a 240 x 270 window, so a larger one is refused: a board look's 73 pictures then
// take a few megabytes whatever their files hold. Of a background only what a window shows is
// kept.
wxBitmap* LoadPictureFile(const char* devicePath, bool background = false);

// True when the board-look folder (device path) holds every picture a game window loads from
// it, each one loading within the window's size; without them the board and its tiles would be
// drawn black.
bool BoardLookComplete(const char* folder);

void BuildSquareFileNames();
void FreeSquareFileNames();
void BuildTileFileNames();
void FreeTileFileNames();
