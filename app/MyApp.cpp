#include "app/MyApp.h"

#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/SingleInstance.h"
#include "app/StMenu.h"
#include "platform/Language.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

const char kProgramCaption[] = "Tobrel's Pelmora PL";
// A copy holds the lock but never answered: it runs, stopped or hung.
const char kCopyNotAnswering[] = "Pelmora PL już działa, ale nie odpowiada.";

} // namespace

bool CheckDataFolder() {
    if (DataRootFound()) return true;
    // Without its data the program has no pictures, dictionary or settings: a start window
    // without buttons would only puzzle the user.
    ShowMessage(nullptr,
                wxString::Format(wxString::FromUTF8("Nie znaleziono katalogu danych programu "
                                                    "„pelmora-data”. Program szuka go w katalogu "
                                                    "%s i w trzech katalogach nad nim."),
                                 wxString::FromUTF8(ProgramFolder().c_str())),
                wxString::FromUTF8(kProgramCaption));
    return false;
}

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
}

// A second copy's request reaches this copy through the event loop (CallAfter), which runs only
// once the start-up has shown the start window: the window never comes up before the dictionary
// has loaded.
void RaiseProgramWindow() {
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

bool StartAsTheOnlyCopy(bool* handedOver) {
    if (handedOver) *handedOver = false;
    const std::string folder = InstanceFolder();
    // Without a private folder there is nothing to check against: this copy runs.
    if (folder.empty()) return true;
    switch (StartSingleInstance(folder, RaiseProgramWindow)) {
    case InstanceStart::kRun:
        return true;
    case InstanceStart::kRaised:
        if (handedOver) *handedOver = true;
        return false;
    case InstanceStart::kNotAnswering:
        ShowMessage(nullptr, wxString::FromUTF8(kCopyNotAnswering),
                    wxString::FromUTF8(kProgramCaption));
        return false;
    }
    return false;
}

void UsePolishAndItsBoxes() {
    UsePolish();
    wxTheApp->SetAppDisplayName(L"Pelmora PL");
    delete wxLog::SetActiveTarget(NewErrorBoxLog());
}

bool MyApp::OnInit() {
    UsePolishAndItsBoxes();
    if (!CheckDataFolder()) return false;
    // A second copy hands over to the running one and ends without a window. This copy listens
    // before its slow start-up, so that a copy started meanwhile is answered as well.
    if (!StartAsTheOnlyCopy(&m_handedOver)) {
        // The running copy came forward: the start did what was asked of it, and a launcher or
        // a script must read a success. A copy that did not answer is a failure (OnInit false).
        return m_handedOver;
    }
    StartProgram();
    return true;
}

int MyApp::OnRun() {
    // A copy that handed over has no window and nothing to wait for.
    if (m_handedOver) return 0;
    return wxApp::OnRun();
}

int MyApp::OnExit() {
    StopSingleInstance();
    return wxApp::OnExit();
}
