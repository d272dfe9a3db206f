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
const unsigned char kDefaultPanel[3] = {80, 130, 80};

wxColour* NewColour(const unsigned char (&rgb)[3]) {
    return new wxColour(rgb[0], rgb[1], rgb[2]);
}
} // namespace

wxColour* kolorTekstu = NewColour(kDefaultTextColour);
wxColour* kolorAktywnego = NewColour(kDefaultActiveColour);
wxColour* kolorPanelu = NewColour(kDefaultPanel);

void RestoreMissingColours() {
    if (!kolorTekstu) kolorTekstu = NewColour(kDefaultTextColour);
    if (!kolorAktywnego) kolorAktywnego = NewColour(kDefaultActiveColour);
    if (!kolorPanelu) kolorPanelu = NewColour(kDefaultPanel);
}

unsigned char potwierdzanieRuchuKomputera = 0;

GraFrame* graFrame = nullptr;
StMenu* stMenu = nullptr;
PomocFrame* pomocFrame = nullptr;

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
