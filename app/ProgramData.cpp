#include "app/ProgramData.h"

#include <cstdlib>
#include <cstring>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/toplevel.h>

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

void KeepClientArea(wxTopLevelWindow* frame) {
    // The size is set even when the frame reports it already: until the desktop's frame is
    // known, the toolkit counts the whole size as client area and later takes the frame's room
    // out of it. Only a size that differs from the reported one counts with GTK, though (the
    // same one leaves the frame with no size at all), so it goes through another size first.
    const wxSize client(kClientWidth, kClientHeight);
    if (frame->GetClientSize() == client) frame->SetClientSize(client + wxSize(0, 1));
    frame->SetClientSize(client);
}
