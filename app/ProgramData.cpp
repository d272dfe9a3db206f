#include "app/ProgramData.h"

#include <cstdlib>
#include <cstring>

#include <wx/bitmap.h>
#include <wx/colour.h>

char* plikTla = nullptr;
char* katalogPlanszy = nullptr;

wxBitmap buforEkranu;
wxBitmap buforPlanszy;

wxColour* kolorTekstu = new wxColour(255, 255, 0);
wxColour* kolorAktywnego = new wxColour(0, 224, 5);
wxColour* kolorPanelu = new wxColour(80, 130, 80);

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
