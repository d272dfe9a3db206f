/*
 * Gives the application tests a data folder of their own and answers their dialogs. SetUp points
 * the data root at the test's folder, writes flat-colour JPEG pictures for the seats, the buttons
 * and the default background, resets the program-wide colours and paths, and installs AnswerDialog
 * as the modal hook. Tests then open the menu window through Open and read what the dialogs showed
 * from Answers(). TearDown closes the window, switches to a hook that cancels every dialog, and
 * restores the saved data root.
 */
#include "tests/app/AppTestSupport.h"

#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "tests/support/WxTestMain.h"
#include "window/Pictures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

// One colour per seat picture, in the order of the names in SetUp. The colours differ widely, so a
// single pixel tells which picture was drawn.
const wxColour kSeatColours[kSeatKinds] = {
    wxColour(220, 30, 30),  wxColour(30, 200, 30),  wxColour(30, 30, 220),
    wxColour(220, 220, 30), wxColour(30, 220, 220), wxColour(120, 120, 120),
};

wxColour PixelOf(const wxBitmap& bitmap, int x, int y) {
    // The whole bitmap is converted on every call, and (x, y) must lie inside it.
    wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A tolerance of 12 on each channel absorbs JPEG rounding: (220, 30, 30) read back as (214, 35,
// 28) still counts as near.
bool Near(const wxColour& a, const wxColour& b) {
    return std::abs(a.Red() - b.Red()) <= 12 && std::abs(a.Green() - b.Green()) <= 12 &&
           std::abs(a.Blue() - b.Blue()) <= 12;
}

void WritePicture(const std::string& path, int width, int height, const wxColour& colour) {
    // The parent folders are made first, because SaveFile cannot create them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    image.SetOption(wxIMAGE_OPTION_QUALITY, 100);
    // On failure, ASSERT_TRUE returns from this helper only, not from the calling test.
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_JPEG));
}

std::string DevicePath(const std::string& name) {
    return std::string(kInstallPrefix) + name;
}

Konfiguracja MakeSettings(const char* background, const char* dictionary, const char* boardLook) {
    Konfiguracja record;
    // Zeroing the whole record also zeroes its padding and unused text, which Bytes compares.
    std::memset(&record, 0, sizeof record);
    PutField(record.plikTla, DevicePath(background).c_str());
    PutField(record.plikSlownika, DevicePath(dictionary).c_str());
    PutField(record.katalogPlanszy, DevicePath(boardLook).c_str());
    for (int s = 0; s < kSeats; ++s)
        PutNameField(record.imie[s], "Bezimienny");
    record.liczbaLudzi = 4;
    record.liczbaGraczy = 4;
    // These are the same text and active colours that ResetProgramData sets.
    const unsigned char text[3] = {255, 255, 0};
    const unsigned char active[3] = {0, 224, 5};
    std::memcpy(record.kolorTekstu, text, 3);
    std::memcpy(record.kolorAktywnego, active, 3);
    return record;
}

std::string Bytes(const Konfiguracja& record) {
    // The raw bytes include padding, so two records compare equal only if both were zeroed first.
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

int LayOutDefaultSettings(const std::string& file) {
    return std::system(("'" PELMORA_DEFAULT_SETTINGS_TOOL "' '" + file + "'").c_str());
}

void ResetProgramData() {
    // The colour pointer is taken by reference and the old colour is deleted first, so repeated
    // resets replace it rather than pile up.
    auto reset = [](wxColour*& colour, int r, int g, int b) {
        delete colour;
        colour = new wxColour(r, g, b);
    };
    reset(kolorTekstu, 255, 255, 0);
    reset(kolorAktywnego, 0, 224, 5);
    reset(kolorPanelu, 80, 130, 80);
    potwierdzanieRuchuKomputera = 0;
    ReplacePath(&katalogPlanszy, kDefaultBoardLook);
    ReplacePath(&plikSlownika, kDefaultDictionaryFile);
    ReplacePath(&plikTla, kDefaultBackground);
    // Freeing the square file names before building them again makes them follow the board-look
    // path that was just reset.
    FreeSquareFileNames();
    BuildSquareFileNames();
}

void AppTest::SetUp() {
    // The install root is saved before the switch, because TearDown and the copy helpers still
    // need it.
    savedRoot_ = DataRoot();
    SetDataRoot(data_.path());
    const char* const seats[kSeatKinds] = {"czlo", "cpu1", "cpu2", "cpu3", "cpu4", "nikt"};
    for (int k = 0; k < kSeatKinds; ++k)
        WritePicture(data_.File(std::string("graf/") + seats[k] + ".JPG"), 40, 40, kSeatColours[k]);
    for (const char* button : {"btn5strt", "btn5opc", "btnzamk", "btn5ok", "btn5tlo", "btn5slow",
                               "btn5tmt", "btn5klfn", "btn5klag", "btn5pom"})
        WritePicture(data_.File(std::string("graf/") + button + ".JPG"), 20, 20, *wxWHITE);
    // The default background: a red quarter in a blue picture, so that its tiling shows.
    wxImage tile(kTileWidth, kTileHeight);
    tile.SetRGB(wxRect(0, 0, kTileWidth, kTileHeight), 0, 0, 255);
    // The top-left quarter is painted red over the blue.
    tile.SetRGB(wxRect(0, 0, kTileWidth / 2, kTileHeight / 2), 255, 0, 0);
    tile.SetOption(wxIMAGE_OPTION_QUALITY, 100);
    std::filesystem::create_directories(data_.File("graf/tlo"));
    // The default board look is a folder of the install folder, as the settings expect it.
    std::filesystem::create_directories(data_.File("graf/plansza/rozm"));
    ASSERT_TRUE(tile.SaveFile(wxString::FromUTF8(data_.File("graf/tlo/tlo2.JPG").c_str()),
                              wxBITMAP_TYPE_JPEG));
    ResetProgramData();
    // The answers are cleared before the hook goes in, so each test's counts start at zero.
    Answers() = DialogAnswers();
    SetModalHook(AnswerDialog);
}

void AppTest::TearDown() {
    Close();
    // From here on, any dialog is cancelled instead of being recorded.
    SetModalHook([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    ResetProgramData();
    SetDataRoot(savedRoot_);
}

void AppTest::CopyFromInstallFolder(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(data_.File(name)).parent_path());
    // The copy comes from the saved install root into the test's folder and overwrites anything
    // already there.
    std::filesystem::copy(savedRoot_ + "/" + name, data_.File(name),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

void AppTest::WritePlainHelpPage() {
    std::filesystem::create_directories(data_.File("html"));
    WriteFile(data_.File("html/pomoc.htm"), "<html><body><p>Pomoc</p></body></html>");
}

void AppTest::CopyBoardLook(const std::string& name) {
    std::filesystem::create_directories(data_.File(name));
    std::filesystem::copy(savedRoot_ + "/graf/plansza/rozm", data_.File(name),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

StMenu* AppTest::Open() {
    // Closing first keeps at most one menu window open.
    Close();
    menu_ = new StMenu(L"Tobrel's Pelmora PL", wxPoint(0, 26), wxSize(240, 270), wxSYSTEM_MENU);
    return menu_;
}

void AppTest::Close() {
    if (!menu_) return;
    menu_->Destroy();
    menu_ = nullptr;
    // Destroy on a top-level window is deferred, so events are pumped to finish it before the
    // program data is reset.
    PumpEvents();
    ResetProgramData();
}

DialogAnswers& Answers() {
    // This function-local object is shared by AnswerDialog and the tests that read it.
    static DialogAnswers answers;
    return answers;
}

int AnswerDialog(wxDialog& dialog) {
    if (auto* chooser = dynamic_cast<wxFileDialog*>(&dialog)) {
        ++Answers().fileDialogs;
        Answers().fileMessage = chooser->GetMessage().utf8_string();
        Answers().fileWildcard = chooser->GetWildcard().utf8_string();
        Answers().fileStyle = chooser->GetWindowStyle();
        Answers().fileName = chooser->GetName().utf8_string();
        // An empty chosen path makes the file dialog answer as cancelled.
        if (Answers().chosenPath.empty()) return wxID_CANCEL;
        SetChosenFile(wxString::FromUTF8(Answers().chosenPath.c_str()));
        return wxID_OK;
    }
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) {
        ++Answers().messages;
        Answers().lastMessage = box->GetMessage().utf8_string();
        return wxID_OK;
    }
    // Any other kind of dialog is cancelled.
    return wxID_CANCEL;
}
