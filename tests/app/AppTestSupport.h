// What the start-window tests share: a data folder of their own with small pictures, and the
// program-wide data put back to its start values around each test.
#pragma once

#include "app/Konfiguracja.h"
#include "tests/support/TestSupport.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/colour.h>

class StMenu;
class wxBitmap;
class wxDialog;

// The seat pictures of the test data folder, one plain colour each, by seat kind.
extern const wxColour kSeatColours[kSeatKinds];
// The test background: 100 x 70, red in its top-left 50 x 35 quarter, blue elsewhere.
constexpr int kTileWidth = 100;
constexpr int kTileHeight = 70;

// Colour of a bitmap's pixel.
wxColour PixelOf(const wxBitmap& bitmap, int x, int y);
// True when two colours differ by at most a JPEG's rounding in each channel.
bool Near(const wxColour& a, const wxColour& b);

// Writes a plain JPEG picture (host path).
void WritePicture(const std::string& path, int width, int height, const wxColour& colour);

// A device path of the test data folder ("Program Files\...\" + name).
std::string DevicePath(const std::string& name);

// The test data folder in place of the install folder, with the program-wide data at its start
// values; the start window made with Open() is destroyed at the end.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    StMenu* Open();
    void Close();
    // The window was destroyed by the test itself.
    void Forget() { menu_ = nullptr; }
    std::string SettingsPath() const { return data_.File("Tpelmo.kfg"); }
    // Copies a file or a folder of the build's data folder into the test's own (name relative
    // to both).
    void CopyFromInstallFolder(const std::string& name);
    // A help page of a few words in the test's data folder.
    void WritePlainHelpPage();
    // Copies the build's default board look, every picture of it, into the test folder under
    // another name.
    void CopyBoardLook(const std::string& name);

    TempDir data_;
    StMenu* menu_ = nullptr;

  private:
    std::string savedRoot_;
};

// A settings record with the given paths (device names in the test folder), four seats and
// the start colours; the bytes of a file holding it.
Konfiguracja MakeSettings(const char* background, const char* dictionary, const char* boardLook);
std::string Bytes(const Konfiguracja& record);

// Runs the build's tool that lays out the default settings file (where no file is): its exit
// status.
int LayOutDefaultSettings(const std::string& file);

// Resets the program-wide data as the program's start leaves it before the settings are read.
void ResetProgramData();

// The modal hook the tests use: a file chooser gets chosenPath and OK (or cancel when it is
// empty); a message box is recorded and answered with OK.
struct DialogAnswers {
    std::string chosenPath;
    int fileDialogs = 0;
    std::string fileMessage; // UTF-8, with the chooser's wildcard, style and name
    std::string fileWildcard;
    long fileStyle = 0;
    std::string fileName;
    std::string lastMessage; // UTF-8
    int messages = 0;
};
DialogAnswers& Answers();
int AnswerDialog(wxDialog& dialog);
