// What the program holds before anything is chosen, and the settings file that says so: the
// file an installation starts from.
#pragma once

#include "app/Konfiguracja.h"

extern const char kDefaultBoardLook[];
extern const char kDefaultBackground[];
// plikSlownika's default (kDefaultDictionaryFile) is declared with the dictionary.

// The two user colours at start, red, green, blue.
extern const unsigned char kDefaultTextColour[3];
extern const unsigned char kDefaultActiveColour[3];

// The name every seat of a new start window shows.
extern const char kDefaultSeatName[];

// The record the program would save before anything is chosen: the three default paths, four
// people named kDefaultSeatName, the start colours and computer moves taken without asking.
void DefaultSettings(Konfiguracja* record);
