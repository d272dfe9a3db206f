// The start button: the seats become players, the game is dealt, the game window opens, a
// computer to move plays at once, and the start window steps aside.
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "platform/Paths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/rules/TurnFlowSupport.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <wx/bmpbuttn.h>
#include <wx/image.h>

using namespace turnflow;

namespace {

// The pixels of the board's drawing that are black or nearly: a board drawn without its
// pictures is black.
int BlackBoardPixels() {
    const wxImage board = buforPlanszy.ConvertToImage();
    int black = 0;
    for (int y = 0; y < board.GetHeight(); ++y)
        for (int x = 0; x < board.GetWidth(); ++x)
            black += board.GetRed(x, y) + board.GetGreen(x, y) + board.GetBlue(x, y) < 30;
    return black;
}

class StartGame : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The game window reads the premium layout of the install folder.
        CopyFromInstallFolder("dane/normalna.pln");
    }
    void TearDown() override {
        CloseGameWindow();
        AppTest::TearDown();
    }

    // Taps each seat's picture until the seat holds the kind wanted.
    StMenu* OpenWithSeats(const std::vector<int>& kinds) {
        StMenu* menu = Open();
        for (int s = 0; s < kSeats; ++s)
            for (int tap = 0; tap < kSeatKinds && menu->m_playerType[s] != kinds[s]; ++tap)
                Press(menu, ID_GRACZ1 + s);
        menu->Show(true);
        return menu;
    }

    static void Press(StMenu* menu, int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        menu->ProcessWindowEvent(event);
    }

    // Short everyday words, so that computer games are played to their end quickly.
    FixtureDictionary dictionary_{
        {"kot",  "koty", "ala",  "ma",   "pies", "dom",  "las",  "lasy", "oko",  "ul",
         "ule",  "rak",  "raki", "nos",  "sok",  "mak",  "tak",  "nie",  "to",   "co",
         "je",   "ten",  "ta",   "te",   "noc",  "dno",  "kto",  "pan",  "pani", "mama",
         "tata", "lato", "zima", "woda", "rok",  "bok",  "lek",  "ser",  "sen",  "mur",
         "tor",  "dar",  "pas",  "sad",  "rada", "kura", "kora", "pora", "nora", "mina",
         "lina", "ryba", "okno", "nuta", "kasa", "los",  "koc",  "koza", "foka", "ruch",
         "ale",  "lub",  "ono",  "ona",  "oni",  "my",   "wy",   "ty",   "on",   "za",
         "na",   "do",   "od",   "po",   "ja",   "że",   "już",  "się",  "źle",  "żal"}};
};

TEST_F(StartGame, FourComputerSeatsPlayAWholeGameInsideTheButton) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        StMenu* menu = OpenWithSeats({1, 2, 3, 4});
        ASSERT_EQ(menu->m_playerCount, 4);
        ASSERT_EQ(menu->m_humanCount, 0);
        Press(menu, ID_START);

        ASSERT_NE(gra, nullptr);
        ASSERT_NE(graFrame, nullptr);
        EXPECT_EQ(gra->liczbaGraczy, 4);
        EXPECT_EQ(gra->liczbaLudzi, 0);
        for (int s = 0; s < 4; ++s) {
            EXPECT_TRUE(gra->gracze[s]->komputer);
            EXPECT_EQ(gra->gracze[s]->poziom, s + 1);
        }
        EXPECT_STREQ(gra->gracze[0]->imie, "Komputer I");
        EXPECT_STREQ(gra->gracze[3]->imie, "Komputer IV");
        // The whole game was played before the handler hid the start window.
        EXPECT_TRUE(graFrame->m_gameOver);
        EXPECT_FALSE(menu->IsShown());
        EXPECT_EQ(TilesInPlay(gra, graFrame), FullBag());
        EXPECT_TRUE(gra->ruchyBezPunktow == 8 ||
                    (gra->wWorku == 0 && (RackLetterCount(gra->gracze[0]->stojak) == 0 ||
                                          RackLetterCount(gra->gracze[1]->stojak) == 0 ||
                                          RackLetterCount(gra->gracze[2]->stojak) == 0 ||
                                          RackLetterCount(gra->gracze[3]->stojak) == 0)));
        for (wxWindow* b : {static_cast<wxWindow*>(graFrame->m_btnPas),
                            static_cast<wxWindow*>(graFrame->m_btnNie),
                            static_cast<wxWindow*>(graFrame->m_btnTak),
                            static_cast<wxWindow*>(graFrame->m_btnWymien),
                            static_cast<wxWindow*>(graFrame->m_btnPoloz)})
            EXPECT_FALSE(b->IsEnabled());
        EXPECT_TRUE(graFrame->m_btnInne->IsEnabled());
        EXPECT_FALSE(graFrame->m_btnGo->IsShown());
        // Computers lay dictionary words only: nobody challenges.
        EXPECT_EQ(Answers().messages, 0);
        // The settings were written on the way.
        EXPECT_EQ(std::filesystem::file_size(SettingsPath()), 713u);
        CloseGameWindow();
        EXPECT_EQ(gra, nullptr);
    }
}

// Fixes the clock NewGame seeds from at a second whose draw gives the first turn of a game of
// two to seat `first`, so that each order is played every run.
class FirstTurnTo {
  public:
    explicit FirstTurnTo(int first) : previous_(dealClock) {
        // The draw: seeded with the second, seeded again with the first number that gives, and
        // the next number modulo the players.
        for (second_ = 1;; ++second_) {
            std::srand(static_cast<unsigned>(second_));
            std::srand(static_cast<unsigned>(std::rand()));
            if (std::rand() % 2 == first) break;
        }
        dealClock = [] { return second_; };
    }
    ~FirstTurnTo() { dealClock = previous_; }
    FirstTurnTo(const FirstTurnTo&) = delete;
    FirstTurnTo& operator=(const FirstTurnTo&) = delete;

  private:
    static std::time_t second_;
    std::time_t (*previous_)();
};
std::time_t FirstTurnTo::second_ = 0;

class SeatOrder : public StartGame, public ::testing::WithParamInterface<int> {};

TEST_P(SeatOrder, SeatsBecomePlayersInSeatOrderAndAComputerToMovePlaysFirst) {
    const bool computerFirst = GetParam() == 1;
    FirstTurnTo drawn(GetParam());
    StMenu* menu = OpenWithSeats({0, 5, 3, 5});
    menu->m_nameField[0]->SetValue(wxString::FromUTF8("Żaneta"));
    Press(menu, ID_START);
    ASSERT_NE(gra, nullptr);
    EXPECT_EQ(gra->liczbaGraczy, 2);
    EXPECT_EQ(gra->liczbaLudzi, 1);
    EXPECT_FALSE(gra->gracze[0]->komputer);
    EXPECT_EQ(std::string(gra->gracze[0]->imie), Cp("Żaneta"));
    EXPECT_TRUE(gra->gracze[1]->komputer);
    EXPECT_EQ(gra->gracze[1]->poziom, 3);
    EXPECT_STREQ(gra->gracze[1]->imie, "Komputer III");
    EXPECT_EQ(gra->gracze[2], nullptr);
    // Whoever was drawn first, the person is to move when the start window steps aside.
    EXPECT_EQ(gra->aktualny, 0);
    EXPECT_EQ(gra->widocznyGracz, 0);
    EXPECT_EQ(graFrame->m_inputEnabled, 1);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_TRUE(graFrame->IsShown());
    EXPECT_EQ(TilesInPlay(gra, graFrame), FullBag());

    // A computer drawn first has laid a word across the centre, accepted at once (the option to
    // confirm its moves is off) and scored; its rack is full again.
    int onBoard = 0;
    for (int x = 1; x <= 15; ++x)
        for (int y = 1; y <= 15; ++y)
            onBoard += plansza[x][y].litera != 0;
    if (computerFirst) {
        EXPECT_GE(onBoard, 2);
        EXPECT_NE(plansza[8][8].litera, 0);
        EXPECT_EQ(gra->pierwszyRuch, 0);
        EXPECT_GT(gra->gracze[1]->punkty, 0);
        EXPECT_EQ(graFrame->m_movePending, 0);
    } else {
        EXPECT_EQ(onBoard, 0);
        EXPECT_EQ(gra->pierwszyRuch, 1);
        EXPECT_EQ(gra->gracze[1]->punkty, 0);
    }
    EXPECT_EQ(gra->gracze[0]->punkty, 0);
    EXPECT_EQ(RackLetterCount(gra->gracze[1]->stojak), 7);
    EXPECT_EQ(gra->wWorku, 100 - 14 - onBoard);
}

INSTANTIATE_TEST_SUITE_P(PersonOrComputerDrawnFirst, SeatOrder, ::testing::Values(0, 1));

// The closed game window is destroyed only at the next idle moment; a start pressed before
// that must keep the game it makes, and the old window takes only its own game with it.
TEST_F(StartGame, StartBetweenCloseAndDestructionKeepsTheNewGame) {
    StMenu* menu = OpenWithSeats({0, 3, 5, 5});
    stMenu = menu; // the game window shows it again when it closes
    Press(menu, ID_START);
    GraFrame* old = graFrame;
    ASSERT_NE(old, nullptr);
    wxCommandEvent close(wxEVT_BUTTON, ID_ZAMKNIJ);
    close.SetEventObject(old->m_btnZamknij);
    old->m_btnZamknij->ProcessWindowEvent(close);
    ASSERT_TRUE(menu->IsShown());

    Press(menu, ID_START);
    GraFrame* fresh = graFrame;
    Gra* game = gra;
    ASSERT_NE(fresh, old);
    PumpEvents(); // the old window is destroyed here

    EXPECT_EQ(gra, game);
    EXPECT_EQ(graFrame, fresh);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(TilesInPlay(gra, fresh), FullBag());
    // The new window still has its board and pictures: a full drawing and a turn go through.
    fresh->Redraw(true);
    wxCommandEvent pass(wxEVT_BUTTON, ID_PAS);
    pass.SetEventObject(fresh->m_btnPas);
    fresh->ProcessWindowEvent(pass);
    EXPECT_EQ(TilesInPlay(gra, fresh), FullBag());
}

// A damaged settings file can leave counts that disagree with the seat kinds.
TEST_F(StartGame, CountsThatDisagreeWithTheSeatsAreRecountedFromTheKinds) {
    StMenu* menu = OpenWithSeats({3, 5, 0, 5});
    menu->m_playerCount = 4;
    menu->m_humanCount = 0;
    Press(menu, ID_START);
    ASSERT_NE(gra, nullptr);
    EXPECT_EQ(gra->liczbaGraczy, 2);
    EXPECT_EQ(gra->liczbaLudzi, 1);
    EXPECT_EQ(menu->m_playerCount, 2);
    EXPECT_EQ(menu->m_humanCount, 1);
    EXPECT_TRUE(gra->gracze[0]->komputer);
    EXPECT_FALSE(gra->gracze[1]->komputer);
    EXPECT_EQ(gra->gracze[2], nullptr);
    EXPECT_EQ(TilesInPlay(gra, graFrame), FullBag());
}

// The settings are written at the start; a write that fails is reported, naming the file, and
// the game starts all the same.
TEST_F(StartGame, FailedSettingsWriteIsReportedAndTheGameStarts) {
    StMenu* menu = OpenWithSeats({0, 3, 5, 5});
    ASSERT_EQ(menu->SaveConfig(), 0);
    const std::string old = ReadFile(SettingsPath());
    menu->m_nameField[0]->ChangeValue(L"Nowy");
    // A folder where the new contents would be written: the write cannot even begin.
    std::filesystem::create_directory(SettingsPath() + ".tmp");
    RecordingLog log;
    Press(menu, ID_START);
    ASSERT_NE(gra, nullptr);
    EXPECT_STREQ(gra->gracze[0]->imie, "Nowy");
    EXPECT_TRUE(graFrame->IsShown());
    EXPECT_FALSE(menu->IsShown());
    const wxString message = wxString::FromUTF8(
        ("Nie można zapisać pliku ustawień '" + SettingsPath() + "'. Plik istnieje.").c_str());
    EXPECT_EQ(std::count(log.errors.begin(), log.errors.end(), message), 1);
    EXPECT_EQ(ReadFile(SettingsPath()), old);
}

// A stored name with a byte that has no character in the code page: the game gets the bytes the
// field was shown from, not the stand-in character, and no more of a long name than it shows.
TEST_F(StartGame, UneditedStoredNamesReachTheGameAsStored) {
    Konfiguracja k = MakeSettings("graf/tlo/tlo2.JPG", "slowniki/a.slo", "graf/plansza/rozm");
    PutNameField(k.imie[0], "Ala\x81");
    PutNameField(k.imie[1], Cp("Bartłomiejowicz").c_str());
    WriteFile(SettingsPath(), Bytes(k));
    StMenu* menu = OpenWithSeats({0, 0, 5, 5});
    Press(menu, ID_START);
    ASSERT_NE(gra, nullptr);
    EXPECT_EQ(std::string(gra->gracze[0]->imie), "Ala\x81");
    EXPECT_EQ(std::string(gra->gracze[1]->imie), Cp("Bartłomiejow"));
}

// A settings file naming a board look that is no longer there, or is there without its
// pictures: the game draws the squares and tiles of the default look instead of empty pictures.
TEST_F(StartGame, BoardLookNotThereWholeInTheSettingsFallsBackToTheDefault) {
    const std::string look = "graf/plansza/rozm";
    CopyFromInstallFolder(look);
    std::filesystem::create_directories(data_.File("graf/plansza/pusta"));
    CopyBoardLook("graf/plansza/zepsuta");
    WriteFile(data_.File("graf/plansza/zepsuta/p3pkt.JPG"), "to nie jest obraz");
    for (const char* named : {"graf/plansza/brak", "graf/plansza/pusta", "graf/plansza/zepsuta"}) {
        SCOPED_TRACE(named);
        CloseGameWindow();
        Close();
        WriteFile(SettingsPath(),
                  Bytes(MakeSettings("graf/tlo/tlo2.JPG", "slowniki/a.slo", named)));
        // As at the program's start: the paths, the square names, then the start window.
        ReadConfig();
        FreeSquareFileNames();
        BuildSquareFileNames();
        RecordingLog log;
        StMenu* menu = OpenWithSeats({1, 2, 5, 5});
        EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
        Press(menu, ID_START);
        ASSERT_NE(graFrame, nullptr);
        for (int k = 0; k < 8; ++k)
            EXPECT_TRUE(graFrame->m_bmpSquares[k]->IsOk()) << k;
        for (int i = 0; i < kAlphabetSize; ++i) {
            if (!graFrame->m_bmpTiles[i]) continue;
            EXPECT_TRUE(graFrame->m_bmpTiles[i]->IsOk()) << i;
            EXPECT_TRUE(graFrame->m_bmpBlankTiles[i]->IsOk()) << i;
        }
        for (const wxString& error : log.errors)
            EXPECT_FALSE(error.Contains(L"plansza")) << error;
        // What the board shows: every square its picture, every tile its own.
        graFrame->Redraw(true);
        EXPECT_LT(BlackBoardPixels(), 240 * 240 / 10);
    }
}

// The board look's pictures may go while the program runs, after the folder was checked. The
// start said so in a box 3,889 pixels tall naming every missing file, then drew the board
// black; now one short box says it and the game shows the default look, which the settings
// file then keeps, as at a start with a settings file naming such a folder.
TEST_F(StartGame, BoardLookGoneSinceItWasCheckedFallsBackWithOneBox) {
    CopyFromInstallFolder("graf/plansza/rozm");
    const std::string look = "graf/plansza/inna";
    const char* const ways[] = {"emptied", "removed", "a tile's picture cut short"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        CloseGameWindow();
        Close();
        std::filesystem::remove_all(data_.File(look));
        CopyBoardLook(look);
        WriteFile(SettingsPath(),
                  Bytes(MakeSettings("graf/tlo/tlo2.JPG", "slowniki/a.slo", look.c_str())));
        ReadConfig();
        FreeSquareFileNames();
        BuildSquareFileNames();
        StMenu* menu = OpenWithSeats({0, 0, 5, 5});
        ASSERT_EQ(std::string(katalogPlanszy), DevicePath(look));

        if (way == ways[0]) {
            for (const auto& entry : std::filesystem::directory_iterator(data_.File(look)))
                std::filesystem::remove(entry.path());
        } else if (way == ways[1]) {
            std::filesystem::remove_all(data_.File(look));
        } else {
            const std::string tile = data_.File(look + "/plK.JPG");
            const std::string whole = ReadFile(tile);
            WriteFile(tile, whole.substr(0, whole.size() - 30));
        }
        Answers() = DialogAnswers();
        RecordingLog log;
        Press(menu, ID_START);
        EXPECT_EQ(Answers().messages, 1);
        EXPECT_EQ(Answers().lastMessage, "Brakuje obrazów planszy albo są one uszkodzone. Gra "
                                         "użyje domyślnego wyglądu planszy.");
        for (const wxString& error : log.errors)
            EXPECT_FALSE(error.Contains(L"plansza")) << error;
        EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
        const std::string stored = ReadFile(SettingsPath()).substr(200, 100);
        EXPECT_EQ(stored.substr(0, stored.find('\0')), kDefaultBoardLook);
        ASSERT_NE(graFrame, nullptr);
        for (int k = 0; k < 8; ++k)
            EXPECT_TRUE(graFrame->m_bmpSquares[k]->IsOk()) << k;
        // What the board shows: the default look's squares, where it was black.
        graFrame->Redraw(true);
        EXPECT_LT(BlackBoardPixels(), 240 * 240 / 10);
    }
}

TEST_F(StartGame, NoOccupiedSeatStartsNothing) {
    StMenu* menu = OpenWithSeats({5, 5, 5, 5});
    menu->m_playerCount = 3;
    menu->m_startButton->Enable(true);
    Press(menu, ID_START);
    EXPECT_EQ(gra, nullptr);
    EXPECT_EQ(graFrame, nullptr);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(menu->m_startButton->IsEnabled());
    EXPECT_EQ(menu->m_playerCount, 0);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

} // namespace
