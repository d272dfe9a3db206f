#include "app/ProgramData.h"

#include <cstdlib>
#include <cstring>

#include <wx/bitmap.h>
#include <wx/colour.h>

char* plikTla = nullptr;
char* katalogPlanszy = nullptr;

wxBitmap buforEkranu;
wxBitmap buforPlanszy;

namespace {
const unsigned char kDefaultText[3] = {255, 255, 0};
const unsigned char kDefaultActive[3] = {0, 224, 5};
const unsigned char kDefaultPanel[3] = {80, 130, 80};

wxColour* NewColour(const unsigned char (&rgb)[3]) {
    return new wxColour(rgb[0], rgb[1], rgb[2]);
}
} // namespace

wxColour* kolorTekstu = NewColour(kDefaultText);
wxColour* kolorAktywnego = NewColour(kDefaultActive);
wxColour* kolorPanelu = NewColour(kDefaultPanel);

void RestoreMissingColours() {
    if (!kolorTekstu) kolorTekstu = NewColour(kDefaultText);
    if (!kolorAktywnego) kolorAktywnego = NewColour(kDefaultActive);
    if (!kolorPanelu) kolorPanelu = NewColour(kDefaultPanel);
}

unsigned char potwierdzanieRuchuKomputera = 0;

GraFrame* graFrame = nullptr;
StMenu* stMenu = nullptr;
PomocFrame* pomocFrame = nullptr;

const char kDefaultBoardLook[] = "Program Files\\Tobrel's Pelmora Rideva PL\\graf/plansza/rozm";
const char kDefaultBackground[] = "Program Files\\Tobrel's Pelmora Rideva PL\\graf/tlo/tlo2.JPG";

void ReplacePath(char** slot, const char* text) {
    std::free(*slot);
    *slot = text ? strdup(text) : nullptr;
}
