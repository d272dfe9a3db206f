// After every kind of action the game window must show on the display exactly what a full
// redraw of the same state shows: no drag left behind, no button or text half drawn, nothing
// stale where a partial redraw missed a piece. Scripted games go through every kind of action
// and compare the display with a full redraw after each.
#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "tests/rules/TurnFlowSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>

namespace {

// Client points that the stylus aims at.
wxPoint Square(int x, int y) {
    return wxPoint(16 * x - 8, 16 * y - 8);
}
wxPoint RackSlot(int i) {
    return wxPoint(126 + 16 * i + 6, 252);
}
wxPoint ExchangeSlot(int i) {
    return wxPoint(123 + 16 * i + 8, 226);
}
wxPoint ChooserCell(int k) {
    return wxPoint(15 + 14 * (k % 8) + 7, 147 + 14 * (k / 8) + 7);
}
wxPoint Middle(const wxWindow* button) {
    const wxRect r = button->GetRect();
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

class FullRedraw : public ::testing::Test {
  protected:
    void SetUp() override {
        // The board's square pictures, which the game windows of the other screen tests do
        // without.
        hadSquareNames_ = nazwyPol[0] != nullptr;
        if (!hadSquareNames_) BuildSquareFileNames();
        savedConfirm_ = potwierdzanieRuchuKomputera;
        potwierdzanieRuchuKomputera = 1;
    }
    void TearDown() override {
        turnflow::CloseGameWindow();
        potwierdzanieRuchuKomputera = savedConfirm_;
        if (!hadSquareNames_) FreeSquareFileNames();
    }

    // A game of the given seats (seat 0 to move), the racks set as given, in its window.
    void Open(const std::vector<Seat>& seats, const std::vector<std::string>& racks) {
        DealGame(seats, 0);
        for (size_t s = 0; s < racks.size(); ++s)
            turnflow::ArrangeRack(gra, gra->gracze[s], racks[s]);
        frame_ = turnflow::OpenGameWindow();
        Settled();
    }

    // After the test itself changed the game: the window shows the new state in full.
    void Settled() {
        frame_->Redraw(true);
        frame_->Refresh();
        SettleScreen();
    }

    void Mouse(wxEventType type, wxPoint p, bool left, bool right = false) {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetLeftDown(left);
        event.SetRightDown(right);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    }
    // A press and a release at one point.
    void Tap(wxPoint p) {
        Mouse(wxEVT_LEFT_DOWN, p, true);
        Mouse(wxEVT_LEFT_UP, p, false);
    }
    void RightPress(wxPoint p) {
        Mouse(wxEVT_RIGHT_DOWN, p, false, true);
        Mouse(wxEVT_RIGHT_UP, p, false);
    }
    // A drag from one point over the given points, released at the last; the drawing of each
    // motion reaches the display before the next, as a hand is slower than the toolkit.
    void Drag(wxPoint from, const std::vector<wxPoint>& path) {
        Mouse(wxEVT_LEFT_DOWN, from, true);
        Mouse(wxEVT_MOTION, from, true);
        for (wxPoint p : path) {
            Mouse(wxEVT_MOTION, p, true);
            SettleScreen();
        }
        Mouse(wxEVT_LEFT_UP, path.back(), false);
    }
    void Press(wxWindow* button) { turnflow::Click(frame_, button->GetId()); }
    // The first slot of the shown rack that holds the letter.
    static int SlotOf(char letter) {
        const char* rack = gra->gracze[gra->widocznyGracz]->stojak;
        for (int i = 0; i < kRackSize; ++i)
            if (rack[i] == letter) return i;
        ADD_FAILURE() << "no " << letter << " on the rack";
        return 0;
    }

    void Expect(const std::string& action) { EXPECT_TRUE(ShowsAFullRedraw(frame_, action)); }

    // Lays two letters that make no word, from the shown rack, where they may be placed:
    // on two free squares side by side with a tile below one of them and nothing above or
    // beside them. Far from the other tiles the move would not be placeable.
    void LayNoWord(char left, char right) {
        int column = 0;
        int row = 0;
        for (int y = 1; y <= 14 && !row; ++y)
            for (int x = 1; x <= 14 && !row; ++x)
                if (plansza[x][y].litera == 0 && plansza[x + 1][y].litera == 0 &&
                    (plansza[x][y + 1].litera != 0 || plansza[x + 1][y + 1].litera != 0) &&
                    plansza[x][y - 1].litera == 0 && plansza[x + 1][y - 1].litera == 0 &&
                    plansza[x - 1][y].litera == 0 && plansza[x + 2][y].litera == 0)
                    column = x, row = y;
        ASSERT_NE(row, 0);
        Drag(RackSlot(SlotOf(left)), {Square(column, row)});
        Drag(RackSlot(SlotOf(right)), {Square(column + 1, row)});
        ASSERT_TRUE(frame_->m_btnPoloz->IsEnabled());
    }

    // From the board view, in the panel view where PAS is.
    void PassTurn() {
        Press(frame_->m_btnInne);
        Press(frame_->m_btnPas);
    }

    // After a turn action: the seat to move, whether a move waits for its verdict, and the window
    // as a full redraw shows it.
    void ExpectTurn(int toMove, bool waiting, const std::string& action) {
        EXPECT_EQ(gra->aktualny, toMove) << action;
        EXPECT_EQ(frame_->m_movePending != 0, waiting) << action;
        Expect(action);
    }
    // The bag is empty and the computer in the seat holds one letter: it goes out with its next
    // move.
    void LastLetterFor(int seat) {
        turnflow::SetRack(gra->gracze[seat], "a");
        gra->wWorku = 0;
        Settled();
    }
    // TAK on the computer's last move ends the game: no accept or challenge button is left over
    // the rack, and the panel shows the result.
    void AcceptTheLastMove() {
        Press(frame_->m_btnTak);
        ASSERT_TRUE(frame_->m_gameOver);
        Expect("TAK at the end of the game");
        ExpectRackUncovered("TAK at the end of the game");
        Press(frame_->m_btnInne);
        Expect("INNE after the end");
    }
    // The rack from which a player plays next (every tile stays in the game).
    void NextRack(int seat, const std::string& letters) {
        turnflow::ArrangeRack(gra, gra->gracze[seat], letters);
        Settled();
    }

    // Nothing covers the rack strip: the display shows it as the window's own drawing composes
    // it (a disabled button over it would show the rack through a half-drawn picture).
    void ExpectRackUncovered(const std::string& action) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(frame_->m_btnTak->IsShown());
        EXPECT_FALSE(frame_->m_btnNie->IsShown());
        frame_->Redraw(true);
        SettleScreen();
        const wxRect strip(120, 244, 120, 26);
        const wxImage shown = GrabClientArea(frame_).GetSubImage(strip);
        const wxImage composed = frame_->m_backBuffer->ConvertToImage().GetSubImage(strip);
        const PixelDifference difference = Compare(shown, composed);
        EXPECT_EQ(difference.count, 0) << "in the rack strip from (120, 244): "
                                       << difference.Describe(shown, "shown", composed, "composed");
    }

    GraFrame* frame_ = nullptr;
    turnflow::MessageBoxAnswer boxes_;
    bool hadSquareNames_ = false;
    unsigned char savedConfirm_ = 0;
    // Words for both players; "tk" is not one.
    FixtureDictionary dictionary_{{"kot", "koty", "ok",  "to",  "tok", "kto",  "ala", "tak",
                                   "kat", "ta",   "ka",  "la",  "lot", "kol",  "oka", "lato",
                                   "kos", "sok",  "las", "tam", "mak", "kram", "rak"}};
};

// One person against a computer whose moves wait for the person's verdict: every drop target
// of both views, each take-back, the blank chooser, exchange, pass, place, accept, both
// verdicts of a challenge and the end of the game.
TEST_F(FullRedraw, OnePersonAgainstAComputer) {
    Open({{"Ala", false}, {"Komputer III", true}}, {"kotaXla", "aaltoks"});
    ASSERT_TRUE(frame_->m_boardView);
    char* rack = gra->gracze[0]->stojak;
    Expect("the game window opened");

    // Board view.
    Tap(RackSlot(0));
    Expect("a tap on a rack letter");
    Drag(RackSlot(0), {Square(6, 6), Square(7, 8), Square(8, 8)});
    ASSERT_EQ(plansza[8][8].litera, 'k');
    Expect("a drop on a free square");
    Drag(RackSlot(1), {Square(9, 9), Square(8, 8)});
    ASSERT_EQ(rack[1], 'o');
    Expect("a drop on a laid tile");
    Drag(RackSlot(2), {Square(3, 3), RackSlot(5)});
    ASSERT_EQ(rack[5], 't');
    Expect("a drop on the rack");
    Drag(RackSlot(1), {Square(9, 12), wxPoint(60, 262)});
    ASSERT_EQ(frame_->m_placedCount, 1);
    Expect("a drop below the board on no target");
    Drag(RackSlot(1), {Square(9, 12), Middle(frame_->m_btnPoloz)});
    Expect("a drop over POŁÓŻ");
    Drag(RackSlot(1), {Square(9, 12), Middle(frame_->m_btnInne)});
    Expect("a drop over INNE");
    Drag(RackSlot(1), {Square(9, 12), wxPoint(300, 120)});
    Expect("a drop outside the window");
    ASSERT_EQ(frame_->m_placedCount, 1);

    Tap(Square(8, 8));
    ASSERT_EQ(frame_->m_placedCount, 0);
    Expect("a tap on a laid tile");
    Drag(RackSlot(0), {Square(8, 8)});
    Drag(Square(8, 8), {Square(8, 9), Square(8, 10)});
    ASSERT_EQ(plansza[8][10].litera, 'k');
    Expect("a laid tile dragged to another square");
    RightPress(Square(8, 10));
    ASSERT_EQ(frame_->m_placedCount, 0);
    Expect("a right press on a laid tile");

    // "kot" across the centre; the computer accepts it and plays, its move waits.
    Drag(RackSlot(0), {Square(8, 8)});
    Drag(RackSlot(1), {Square(9, 8)});
    Drag(RackSlot(5), {Square(10, 8)});
    ASSERT_EQ(frame_->m_placedCount, 3);
    Expect("three tiles laid");
    Press(frame_->m_btnPoloz);
    ASSERT_TRUE(frame_->m_movePending);
    Expect("POŁÓŻ, the computer's move waiting");
    Press(frame_->m_btnTak);
    ASSERT_FALSE(frame_->m_movePending);
    Expect("TAK");

    // Blanks: the board view turns to the panel, where the letter is chosen.
    turnflow::SetRack(gra->gracze[0], "XXtakol");
    Settled();
    const int free = 3;
    Drag(RackSlot(0), {Square(free, 3)});
    ASSERT_FALSE(frame_->m_boardView);
    Expect("a blank dropped on the board");
    Tap(ChooserCell(0));
    ASSERT_EQ(frame_->m_blanksChosen, 1);
    Expect("a letter chosen for the blank");
    Press(frame_->m_btnInne);
    Expect("INNE to the board view");
    Drag(RackSlot(1), {Square(free, 5)});
    ASSERT_FALSE(frame_->m_boardView);
    Expect("a second blank dropped on the board");
    Press(frame_->m_btnInne);
    Expect("INNE with a blank waiting");
    RightPress(Square(free, 5));
    ASSERT_EQ(frame_->m_blanksPlaced, 1);
    Expect("a right press on a waiting blank");
    Drag(RackSlot(SlotOf(kBlank)), {Square(free, 5)});
    ASSERT_EQ(frame_->m_blanksPlaced, 2);
    Press(frame_->m_btnInne);
    Tap(Square(free, 5));
    ASSERT_EQ(frame_->m_blanksPlaced, 1);
    Expect("a tap on a waiting blank");
    RightPress(Square(free, 3));
    ASSERT_EQ(frame_->m_placedCount, 0);
    Expect("a right press on a blank with its letter");

    // Panel view.
    Press(frame_->m_btnInne);
    ASSERT_FALSE(frame_->m_boardView);
    Expect("INNE to the panel view");
    Drag(RackSlot(2), {ExchangeSlot(6), ExchangeSlot(1)});
    ASSERT_EQ(frame_->m_exchangeCount, 1);
    Expect("a drop on an exchange slot");
    Drag(RackSlot(3), {ExchangeSlot(2), ExchangeSlot(1)});
    ASSERT_EQ(frame_->m_exchangeCount, 1);
    Expect("a drop on a taken exchange slot");
    Drag(RackSlot(3), {wxPoint(60, 60)});
    Expect("a drop on the empty panel");
    Drag(RackSlot(3), {wxPoint(60, 60), Middle(frame_->m_btnPas)});
    Expect("a drop over PAS");
    Drag(RackSlot(3), {wxPoint(60, 60), Middle(frame_->m_btnWymien)});
    Expect("a drop over WYMIEŃ");
    Drag(RackSlot(3), {wxPoint(60, 60), Middle(frame_->m_btnPoloz)});
    Expect("a drop over POŁÓŻ in the panel");
    Drag(RackSlot(3), {ExchangeSlot(4), wxPoint(60, 60), RackSlot(6)});
    Expect("a drop on the rack in the panel");
    ASSERT_EQ(frame_->m_exchangeCount, 1);
    RightPress(ExchangeSlot(1));
    ASSERT_EQ(frame_->m_exchangeCount, 0);
    Expect("a right press on an exchange letter");
    Drag(RackSlot(3), {ExchangeSlot(0)});
    Tap(ExchangeSlot(0));
    ASSERT_EQ(frame_->m_exchangeCount, 0);
    Expect("a tap on an exchange letter");
    Drag(RackSlot(3), {ExchangeSlot(0)});
    Drag(ExchangeSlot(0), {ExchangeSlot(3)});
    ASSERT_NE(frame_->m_exchangeRow[3], 0);
    Expect("an exchange letter dragged to another exchange slot");
    Drag(RackSlot(4), {ExchangeSlot(5)});

    Press(frame_->m_btnWymien);
    ASSERT_TRUE(frame_->m_movePending);
    Expect("WYMIEŃ, the computer's move waiting");

    // The computer's words are all in the dictionary: the challenge upholds the move, and the
    // computer plays again.
    Press(frame_->m_btnNie);
    ASSERT_EQ(turnflow::SeenBoxes().size(), 1u);
    Expect("NIE upheld");
    if (frame_->m_movePending) {
        Press(frame_->m_btnTak);
        Expect("TAK after an upheld challenge");
    }

    // "tk" is no word: the computer challenges it, the tiles come back, the computer plays.
    turnflow::SetRack(gra->gracze[0], "tkaaole");
    Settled();
    LayNoWord('t', 'k');
    Expect("two tiles laid");
    Press(frame_->m_btnPoloz);
    ASSERT_EQ(turnflow::SeenBoxes().size(), 2u);
    Expect("POŁÓŻ withdrawn by the computer");
    if (frame_->m_movePending) {
        Press(frame_->m_btnTak);
        Expect("TAK after a withdrawn move");
    }

    LastLetterFor(1);
    Press(frame_->m_btnInne);
    Press(frame_->m_btnPas);
    ASSERT_TRUE(frame_->m_movePending);
    Expect("PAS, the computer's last move waiting");
    AcceptTheLastMove();
    Press(frame_->m_btnInne);
    Expect("INNE back after the end");
}

// Two people and a computer whose moves wait for a person's verdict, every name as long as the
// start window takes it: the hand-over screen after each change of turn, GRAJ, a person's TAK
// and NIE (upheld and withdrawn) on the other person's move, TAK and NIE on the computer's, and
// the end of the game on the computer's last move. Each is checked right after it happens, as
// nothing else draws the window again in between.
TEST_F(FullRedraw, TwoPeopleAndAComputer) {
    const std::string first = Cp("ŻÓŁĆŚĘĄŃŹWWW");
    const std::string second = Cp("ĄĘŁŃÓŚŹŻĆWWW");
    Open({{first.c_str(), false}, {second.c_str(), false}, {"Komputer III", true}},
         {"kotaXla", "aaltoso", "aaloksm"});
    ASSERT_TRUE(frame_->m_btnGo->IsShown());
    Expect("the game window opened on the hand-over screen");
    Press(frame_->m_btnGo);
    Expect("GRAJ");

    // "kot" across the centre; the second person challenges it in vain and loses the turn to the
    // computer, whose move waits for the first person.
    Drag(RackSlot(0), {Square(8, 8)});
    Drag(RackSlot(1), {Square(9, 8)});
    Drag(RackSlot(2), {Square(10, 8)});
    Press(frame_->m_btnPoloz);
    ExpectTurn(1, true, "POŁÓŻ by a person, the hand-over screen");
    Press(frame_->m_btnGo);
    Expect("GRAJ with a person's move waiting");
    Press(frame_->m_btnNie);
    ASSERT_EQ(turnflow::SeenBoxes().size(), 1u);
    ExpectTurn(0, true, "NIE on a person's move upheld, the computer's move waiting");
    Press(frame_->m_btnGo);
    Expect("GRAJ with the computer's move waiting");
    Press(frame_->m_btnTak);
    ExpectTurn(0, false, "TAK on the computer's move");

    // "ei" is no word: the second person withdraws it and plays.
    NextRack(0, "eiwyzcn");
    LayNoWord('e', 'i');
    Press(frame_->m_btnPoloz);
    Press(frame_->m_btnGo);
    Press(frame_->m_btnNie);
    ASSERT_EQ(turnflow::SeenBoxes().size(), 2u);
    ExpectTurn(1, false, "NIE on a person's move withdrawn, the hand-over screen");
    Press(frame_->m_btnGo);
    Expect("GRAJ after a withdrawn move");

    // The second person passes; the first challenges the computer's move in vain and loses the
    // turn to the second.
    NextRack(2, "alosmre");
    PassTurn();
    ExpectTurn(0, true, "PAS, the computer's move waiting");
    Press(frame_->m_btnGo);
    Press(frame_->m_btnNie);
    ASSERT_EQ(turnflow::SeenBoxes().size(), 3u);
    ExpectTurn(1, false, "NIE on the computer's move upheld, the hand-over screen");

    // Round again to the first person, whose move the second accepts.
    Press(frame_->m_btnGo);
    NextRack(2, "alosmre");
    PassTurn();
    ASSERT_TRUE(frame_->m_movePending);
    Press(frame_->m_btnGo);
    Press(frame_->m_btnTak);
    NextRack(0, "eiwyzcn");
    LayNoWord('e', 'i');
    Press(frame_->m_btnPoloz);
    Press(frame_->m_btnGo);
    Press(frame_->m_btnTak);
    ExpectTurn(1, false, "TAK on a person's move, the turn bar");

    LastLetterFor(2);
    PassTurn();
    ExpectTurn(0, true, "PAS, the computer's last move waiting");
    Press(frame_->m_btnGo);
    AcceptTheLastMove();
}

} // namespace
