// The program's start-up, with and without a settings file.
#include "app/MyApp.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/WxTestMain.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "window/Pictures.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>

namespace {

// Fixture that puts the program-wide data back to its state before start-up, so each test can
// check that StartProgram itself fills the data in.
class StartupTest : public AppTest {
  protected:
    // The base setup runs first. After it, the paths are nulled, the square names are freed,
    // bitMask is zeroed and dawgCount is zeroed.
    void SetUp() override {
        AppTest::SetUp();
        // As the program finds them before its start: no paths, no names, no masks.
        for (char** slot : {&plikTla, &plikSlownika, &katalogPlanszy})
            ReplacePath(slot, nullptr);
        FreeSquareFileNames();
        // bitMask is zeroed so the check that start-up sets entry i to 1 << i cannot pass on
        // values left over from an earlier test.
        std::memset(bitMask, 0, sizeof bitMask);
        dawgCount = 0;
    }
    // Destroy only schedules the window's deletion, so events are pumped to carry it out before
    // the base teardown runs. dawgCount is cleared so no later test sees this test's dictionary.
    void TearDown() override {
        if (stMenu) {
            stMenu->Destroy();
            PumpEvents();
        }
        dawgCount = 0;
        AppTest::TearDown();
    }
};

} // namespace

TEST_F(StartupTest, WithoutSettingsFileEverythingHasItsDefault) {
    StartProgram();
    ASSERT_NE(stMenu, nullptr);
    EXPECT_STREQ(plikTla, kDefaultBackground);
    EXPECT_STREQ(plikSlownika, kDefaultDictionaryFile);
    EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
    // The first square name is built from the board-look folder: the folder followed by
    // "/pblank.JPG".
    EXPECT_EQ(std::string(nazwyPol[0]), std::string(kDefaultBoardLook) + "/pblank.JPG");
    EXPECT_EQ(*kolorTekstu, wxColour(255, 255, 0));
    EXPECT_EQ(*kolorAktywnego, wxColour(0, 224, 5));
    EXPECT_EQ(potwierdzanieRuchuKomputera, 0);
    // There are 8 single-bit masks: 1, 2, 4, … up to 128.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bitMask[i], 1 << i);
    EXPECT_EQ(dawgCount, 0u); // the default dictionary is not in the test folder
    EXPECT_EQ(wxFont::GetDefaultEncoding(), wxFONTENCODING_CP1250);
    EXPECT_TRUE(buforEkranu.IsOk());
    // The screen buffer matches the client area (240 x 270), and the board buffer is the 240 x 240
    // square above the bottom strip.
    EXPECT_EQ(buforEkranu.GetSize(), wxSize(240, 270));
    EXPECT_EQ(buforPlanszy.GetSize(), wxSize(240, 240));
    // The window is shown through queued events, so IsShown is checked only after they have been
    // pumped.
    PumpEvents();
    EXPECT_TRUE(stMenu->IsShown());
    EXPECT_EQ(stMenu->GetTitle(), L"Tobrel's Pelmora PL");
    EXPECT_EQ(stMenu->ClientToScreen(wxPoint(0, 0)), wxPoint(0, 26));
    EXPECT_EQ(stMenu->GetClientSize(), wxSize(240, 270));
    for (int s = 0; s < kSeats; ++s)
        EXPECT_EQ(stMenu->m_nameField[s]->GetValue(), L"Bezimienny");
    EXPECT_TRUE(stMenu->m_startButton->IsEnabled());
}

// A new installation starts from the settings file the build lays out: no error about a
// missing file, and everything as the defaults give it.
TEST_F(StartupTest, FirstStartReadsTheLaidOutDefaultsWithoutAnError) {
    // The settings file is written at the path StartProgram reads, and 0 is expected as the
    // success result.
    ASSERT_EQ(LayOutDefaultSettings(SettingsPath()), 0);
    // The log gathers the errors reported while it lives. None of them may name the settings file.
    RecordingLog log;
    StartProgram();
    ASSERT_NE(stMenu, nullptr);
    PumpEvents();
    for (const wxString& error : log.errors)
        EXPECT_FALSE(error.Contains(L"Tpelmo.kfg")) << error.utf8_string();
    // The paths are kept exactly as the laid-out file has them: a backslashed install prefix
    // followed by a forward-slashed relative part, with no DevicePath resolution.
    EXPECT_STREQ(plikTla, "Program Files\\Tobrel's Pelmora Rideva PL\\graf/tlo/tlo2.JPG");
    EXPECT_STREQ(plikSlownika,
                 "Program Files\\Tobrel's Pelmora Rideva PL\\slowniki/PL20030923.slo");
    EXPECT_STREQ(katalogPlanszy, "Program Files\\Tobrel's Pelmora Rideva PL\\graf/plansza/rozm");
    EXPECT_EQ(*kolorTekstu, wxColour(255, 255, 0));
    EXPECT_EQ(*kolorAktywnego, wxColour(0, 224, 5));
    EXPECT_EQ(potwierdzanieRuchuKomputera, 0);
    for (int s = 0; s < kSeats; ++s) {
        EXPECT_EQ(stMenu->m_nameField[s]->GetValue(), L"Bezimienny");
        EXPECT_EQ(stMenu->m_playerType[s], 0);
    }
    EXPECT_EQ(stMenu->m_playerCount, 4);
    EXPECT_EQ(stMenu->m_humanCount, 4);
    EXPECT_TRUE(stMenu->m_startButton->IsEnabled());
}

// Builds a data folder holding a two-word dictionary and a second board look, then writes a
// settings record that points at them.
TEST_F(StartupTest, SettingsFileGivesPathsSeatsAndDictionary) {
    std::filesystem::create_directories(data_.File("slowniki"));
    CopyBoardLook("graf/plansza/inna");
    const std::vector<unsigned char> image = BuildDictionaryImage({"ala", "kot"});
    WriteFile(data_.File("slowniki/maly.slo"), std::string(image.begin(), image.end()));
    Konfiguracja k = MakeSettings("graf/tlo/tlo2.JPG", "slowniki/maly.slo", "graf/plansza/inna");
    PutNameField(k.imie[0], "Ola");
    // With kinds 0, 3, 5, 5 the test expects two players and one person. So kind 0 counts as a
    // person, kind 3 counts as a player who is not a person, and kind 5 counts as neither.
    const signed char kinds[4] = {0, 3, 5, 5};
    std::memcpy(k.typGracza, kinds, 4);
    k.potwierdzanie = 1;
    WriteFile(SettingsPath(), Bytes(k));

    StartProgram();
    ASSERT_NE(stMenu, nullptr);
    // The board-square names come from the folder of the file's first 300 bytes.
    EXPECT_EQ(std::string(nazwyPol[7]), DevicePath("graf/plansza/inna/pstrt.JPG"));
    EXPECT_EQ(std::string(plikSlownika), DevicePath("slowniki/maly.slo"));
    // The dictionary image was built from "ala" and "kot" only, so "kot" is found and "pies" is
    // not.
    EXPECT_GT(dawgCount, 0u);
    EXPECT_TRUE(IsDictionaryWord("kot"));
    EXPECT_FALSE(IsDictionaryWord("pies"));
    EXPECT_EQ(stMenu->m_nameField[0]->GetValue(), L"Ola");
    EXPECT_EQ(stMenu->m_playerType[1], 3);
    EXPECT_EQ(stMenu->m_playerCount, 2);
    EXPECT_EQ(stMenu->m_humanCount, 1);
    EXPECT_EQ(potwierdzanieRuchuKomputera, 1);
}

namespace {
// Texts of the message dialogs that passed through RecordMessage, in the order they were shown.
std::vector<wxString> shownMessages;
// Modal hook that shows nothing. It records the text only of message dialogs and answers wxID_OK
// as if OK were pressed, so the test never blocks.
int RecordMessage(wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        shownMessages.push_back(box->GetMessage());
    return wxID_OK;
}
} // namespace

// Without its data folder the program names the folder it looked for and where, and starts
// nothing, where it used to show a start window without buttons.
TEST_F(StartupTest, MissingDataFolderIsNamedAndNothingStarts) {
    const std::string saved = DataRoot();
    shownMessages.clear();
    // The earlier hook is kept and put back after both checks, so later tests see the earlier
    // behaviour.
    const ModalHook previous = SetModalHook(RecordMessage);
    // A root that does not exist makes CheckDataFolder fail and show its message. The restored
    // root then passes without showing any, which is why exactly one message is expected.
    SetDataRoot(saved + "/nowhere/pelmora-data");
    EXPECT_FALSE(CheckDataFolder());
    SetDataRoot(saved);
    EXPECT_TRUE(CheckDataFolder());
    SetModalHook(previous);
    ASSERT_EQ(shownMessages.size(), 1u);
    // The message names the folder of the running test executable, which is resolved through
    // /proc/self/exe.
    const std::string folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(shownMessages[0],
              wxString::FromUTF8(("Nie znaleziono katalogu danych programu „pelmora-data”. "
                                  "Program szuka go w katalogu " +
                                  folder + " i w trzech katalogach nad nim.")
                                     .c_str()));
    // A failed folder check creates no start window.
    EXPECT_EQ(stMenu, nullptr);
}
