#include "app/MyApp.h"

#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/SingleInstance.h"
#include "app/StMenu.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/image.h>

bool CheckDataFolder() {
    if (DataRootFound()) return true;
    // Without its data the program has no pictures, dictionary or settings: a start window
    // without buttons would only puzzle the user.
    ShowMessage(nullptr,
                wxString::Format(wxString::FromUTF8("Nie znaleziono katalogu danych programu "
                                                    "„pelmora-data”. Program szuka go w katalogu "
                                                    "%s i w trzech katalogach nad nim."),
                                 wxString::FromUTF8(ProgramFolder().c_str())),
                L"Tobrel's Pelmora PL");
    return false;
}

namespace {

// A raise asked for by a second copy before the start window is shown waits for it: the window
// must not come up before the dictionary has loaded.
bool startWindowShown = false;
bool raiseWaiting = false;

} // namespace

void StartProgram() {
    wxFont::SetDefaultEncoding(wxFONTENCODING_CP1250);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxICOHandler);
    buforEkranu.Create(kClientWidth, kClientHeight, -1);
    buforPlanszy.Create(240, 240, -1);
    if (ReadConfig() > 0) {
        ReplacePath(&katalogPlanszy, kDefaultBoardLook);
        ReplacePath(&plikSlownika, kDefaultDictionaryFile);
        ReplacePath(&plikTla, kDefaultBackground);
    }
    FreeSquareFileNames();
    BuildSquareFileNames();
    stMenu = new StMenu(L"Tobrel's Pelmora PL", wxPoint(kFrameX, kFrameY),
                        wxSize(kClientWidth, kClientHeight), wxSYSTEM_MENU);
    LoadDictionary();
    FillBitMasks();
    stMenu->Show(true);
    stMenu->Raise();
    startWindowShown = true;
    if (raiseWaiting) {
        raiseWaiting = false;
        RaiseProgramWindow();
    }
}

void RaiseProgramWindow() {
    if (!startWindowShown) {
        raiseWaiting = true;
        return;
    }
    // While a game runs the start window stays hidden: the game window comes forward instead.
    if (gra && graFrame) {
        graFrame->Show(true);
        graFrame->Raise();
        return;
    }
    if (stMenu) {
        stMenu->Show(true);
        stMenu->Raise();
    }
    if (pomocFrame) pomocFrame->Raise();
}

bool MyApp::OnInit() {
    if (!CheckDataFolder()) return false;
    // A second copy hands over to the running one and ends without a window. This copy listens
    // before its slow start-up, so that a copy started meanwhile is answered as well.
    const std::string folder = InstanceFolder();
    if (!folder.empty() && !StartSingleInstance(folder, RaiseProgramWindow)) return false;
    StartProgram();
    return true;
}

int MyApp::OnExit() {
    StopSingleInstance();
    return wxApp::OnExit();
}
