// Data shared by the whole program for the whole run.
#pragma once

#include "app/DefaultSettings.h"
#include "dictionary/Dawg.h"
#include "game/Gra.h"

#include <wx/toplevel.h>

class wxBitmap;
class wxColour;
class GraFrame;
class StMenu;
class PomocFrame;

extern char* plikTla;        // background picture (device path)
extern char* katalogPlanszy; // board-look folder, without a trailing separator
// plikSlownika (the dictionary file) is declared with the dictionary.

extern wxBitmap buforEkranu;  // 240 x 270: a whole window is composed here
extern wxBitmap buforPlanszy; // 240 x 240: the board is composed here

extern wxColour* kolorTekstu;
extern wxColour* kolorAktywnego;
extern wxColour* kolorPanelu;
// Gives each of the three colours that a closed start window released its default again.
void RestoreMissingColours();

extern unsigned char potwierdzanieRuchuKomputera;

extern GraFrame* graFrame;
extern StMenu* stMenu;
extern PomocFrame* pomocFrame;

// Window geometry shared by every frame of the program.
constexpr int kClientWidth = 240;
constexpr int kClientHeight = 270;
constexpr int kFrameX = 0;
constexpr int kFrameY = 26;
// Every window gets the desktop's frame: a title bar to move it by, with the system menu and a
// close box, but no resizing, since everything in it is placed for a 240 x 270 client area.
constexpr long kDesktopFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
// Gives a frame the 240 x 270 client area its contents are placed for, whatever room its menu
// bar and the desktop's frame take besides.
void KeepClientArea(wxTopLevelWindow* frame);

// Shows the start window again (when there is one).
void ShowStartWindow();

// Stores a heap copy of text in *slot, freeing the old string first.
void ReplacePath(char** slot, const char* text);
