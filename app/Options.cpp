// The options panel, its choosers and the help button.
#include "app/Options.h"

#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "dictionary/Dawg.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "window/Pictures.h"

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/splash.h>
#include <wx/utils.h>

namespace {

const char kBackgroundFolder[] = "Program Files\\Tobrel's Pelmora Rideva PL\\/tlo";
const char kDictionaryFolder[] = "Program Files\\Tobrel's Pelmora Rideva PL\\/slowniki";
const char kLoadingPicture[] = "Program Files\\Tobrel's Pelmora Rideva PL\\graf/sswczyt.JPG";

const char kBackgroundMessage[] = "Wybierz plik tła";
const char kDictionaryMessage[] = "Wybierz plik słownika";
const char kDictionaryWildcard[] =
    "Wszystkie słowniki (*.slo)|*.slo|Skompresowany słownik (*.slo)|*.slo";

// Captions and texts of the choosers' refusals.
const char kBackgroundCaption[] = "Tło";
const char kDictionaryCaption[] = "Słownik";
const char kPathTooLong[] = "Ścieżka wybranego pliku jest za długa.";
const char kPathNotStorable[] =
    "Ścieżka wybranego pliku zawiera znak, którego nie można zapisać w ustawieniach.";

// The size of the plain window shown when the loading picture is missing.
constexpr int kPlainSplashWidth = 120;
constexpr int kPlainSplashHeight = 60;

// Shows a file chooser made for this one use and returns the chosen file in device form;
// false when nothing usable was chosen.
bool ChooseFile(wxWindow* parent, const char* message, const char* folder, const char* wildcard,
                const char* caption, std::string* devicePath) {
    wxFileDialog chooser(parent, wxString::FromUTF8(message), DevicePathToWx(folder), wxEmptyString,
                         wxString::FromUTF8(wildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                         wxDefaultPosition, wxDefaultSize, L"filedlg");
    wxString chosen;
    if (ShowFileDialog(chooser, &chosen) != wxID_OK) return false;
    return TakeChosenPath(parent, chosen, caption, devicePath);
}

// Shows a colour chooser made for this one use; on OK replaces *slot by the chosen colour.
void ChooseColour(wxWindow* parent, wxColour** slot) {
    // No colour data of ours: the chooser opens with the library's default colour.
    wxColourDialog chooser(parent);
    if (ShowModalDialog(chooser) != wxID_OK) return;
    const wxColour chosen = chooser.GetColourData().GetColour();
    delete *slot;
    // The settings file keeps red, green and blue only: the colour in memory is opaque too.
    *slot = new wxColour(chosen.Red(), chosen.Green(), chosen.Blue(), wxALPHA_OPAQUE);
}

} // namespace

bool TakeChosenPath(wxWindow* parent, const wxString& chosen, const char* caption,
                    std::string* devicePath) {
    std::string device;
    const char* refusal = nullptr;
    if (!HostPathToDevice(chosen, &device))
        refusal = kPathNotStorable;
    else if (device.size() > kMaxFieldText)
        refusal = kPathTooLong;
    if (refusal) {
        ShowMessage(parent, wxString::FromUTF8(refusal), wxString::FromUTF8(caption));
        return false;
    }
    *devicePath = device;
    return true;
}

wxSplashScreen* ShowLoadingPicture(wxWindow* parent) {
    std::unique_ptr<wxBitmap> picture(LoadPictureFile(kLoadingPicture));
    if (!picture->IsOk()) {
        // The splash window takes its size from its picture: without one it is a plain window.
        picture = std::make_unique<wxBitmap>(kPlainSplashWidth, kPlainSplashHeight, -1);
        wxMemoryDC dc(*picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    auto* splash = new wxSplashScreen(*picture, wxSPLASH_CENTRE_ON_PARENT, 0, parent, wxID_ANY,
                                      wxDefaultPosition, wxDefaultSize,
                                      wxSIMPLE_BORDER | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR);
    // The load that follows handles no events: let the window system draw the picture first,
    // with every other window disabled so that no click starts anything meanwhile.
    splash->Update();
    wxSafeYield(splash, true);
    return splash;
}

void StMenu::OnOpcje(wxCommandEvent&) {
    Freeze();
    for (wxBitmapButton* button : m_typeButton)
        button->Hide();
    m_startButton->Hide();
    m_optionsButton->Hide();
    m_closeButton->Hide();
    for (TextWithKeyboard* field : m_nameField)
        field->Hide();
    m_optionsPanel->Show();
    Thaw();
}

void StMenu::OnOk(wxCommandEvent&) {
    Freeze();
    for (wxBitmapButton* button : m_typeButton)
        button->Show();
    m_startButton->Show();
    m_optionsButton->Show();
    m_closeButton->Show();
    for (TextWithKeyboard* field : m_nameField)
        field->Show();
    m_optionsPanel->Hide();
    // The field that had the keyboard went with the seat page: the seats take it back.
    FocusFirstName();
    SaveConfig();
    Thaw();
}

void StMenu::OnTlo(wxCommandEvent&) {
    std::string chosen;
    if (!ChooseFile(this, kBackgroundMessage, kBackgroundFolder, "*.JPG", kBackgroundCaption,
                    &chosen))
        return;
    // A picture the program refuses (too large, damaged) is not taken: saved, it would bring its
    // box back at every start and every game. The refusal is reported where the picture is read.
    wxBitmap* picture = LoadPictureFile(chosen.c_str(), true);
    if (!picture->IsOk()) {
        delete picture;
        return;
    }
    m_noPaint = 1;
    ReplacePath(&plikTla, chosen.c_str());
    delete m_background;
    m_background = picture;
    m_noPaint = 0;
    Refresh(true);
}

void StMenu::OnSlownik(wxCommandEvent&) {
    std::string chosen;
    if (!ChooseFile(this, kDictionaryMessage, kDictionaryFolder, kDictionaryWildcard,
                    kDictionaryCaption, &chosen))
        return;
    ReplacePath(&plikSlownika, chosen.c_str());
    wxSplashScreen* splash = ShowLoadingPicture(this);
    // A file that is no dictionary leaves the graph empty and is reported by the loader; the
    // path stays, as the player chose it.
    LoadDictionary();
    // A click on the picture may already have closed it: Destroy copes with that, and hides
    // the window at once.
    splash->Destroy();
}

void StMenu::OnKolorTekstu(wxCommandEvent&) {
    ChooseColour(this, &kolorTekstu);
}

void StMenu::OnKolorAktywnego(wxCommandEvent&) {
    ChooseColour(this, &kolorAktywnego);
}

void StMenu::OnPotwierdzanie(wxCommandEvent&) {
    potwierdzanieRuchuKomputera = potwierdzanieRuchuKomputera ? 0 : 1;
}

void StMenu::OnPomoc(wxCommandEvent&) {
    // One help window at a time: the start window's close button closes the one it names, so
    // a second copy would outlive the start window and keep the program running.
    if (pomocFrame) {
        pomocFrame->Show(true);
        pomocFrame->Raise();
        return;
    }
    SetActiveWindow(this);
    // On the desktop the help window gets a frame like the others: nothing inside it closes
    // it, and without a title bar it could neither be closed nor moved off the start window.
    pomocFrame = new PomocFrame(L"Pomoc do programu", wxPoint(0, 0),
                                wxSize(kClientWidth, kClientHeight), kDesktopFrameStyle);
    KeepClientArea(pomocFrame);
    pomocFrame->Show(true);
    // Without a window manager a window that is only shown gets no keyboard, which stays with
    // the start window; raised, it takes it, so that Escape reaches it.
    pomocFrame->Raise();
}
