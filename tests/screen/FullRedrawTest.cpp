// After every kind of action the game window must show on the display exactly what a full
// redraw of the same state shows: no drag left behind, no button or text half drawn, nothing
// stale where a partial redraw missed a piece. Scripted games go through every kind of action
// and compare the display with a full redraw after each.
#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "game/Letters.h"
#include "tests/rules/TurnFlowSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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
        EXPECT_TRUE(marks_.EveryChangeMarked("the last actions"));
        turnflow::CloseGameWindow();
        potwierdzanieRuchuKomputera = savedConfirm_;
        if (!hadSquareNames_) FreeSquareFileNames();
    }

    // A game of the given seats (seat 0 to move), the racks set as given, in its window. The
    // bag is shuffled from a fixed seed, so the computer finds the same moves on every run.
    void Open(const std::vector<Seat>& seats, const std::vector<std::string>& racks) {
        DealGame(seats, 0);
        turnflow::Redeal(gra, 1);
        gra->aktualny = 0;
        gra->widocznyGracz = FirstRackShown(gra);
        for (size_t s = 0; s < racks.size(); ++s)
            turnflow::ArrangeRack(gra, gra->gracze[s], racks[s]);
        frame_ = turnflow::OpenGameWindow();
        marks_.Watch(frame_);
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
        marks_.Action(Described(type, p), [&] { frame_->ProcessWindowEvent(event); });
    }
    static std::string Described(wxEventType type, wxPoint p) {
        const char* what = type == wxEVT_LEFT_DOWN    ? "a press"
                           : type == wxEVT_LEFT_UP    ? "a release"
                           : type == wxEVT_RIGHT_DOWN ? "a right press"
                           : type == wxEVT_RIGHT_UP   ? "a right release"
                                                      : "a motion";
        return std::string(what) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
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
    // A drag in steps: the letter lifted, carried over points one at a time, let go.
    void Lift(wxPoint from) {
        Mouse(wxEVT_LEFT_DOWN, from, true);
        Mouse(wxEVT_MOTION, from, true);
        pointer_ = from;
    }
    void CarryTo(wxPoint p) {
        Mouse(wxEVT_MOTION, p, true);
        pointer_ = p;
    }
    void LetGo() { Mouse(wxEVT_LEFT_UP, pointer_, false); }
    // The desktop takes the pointer away in the middle of a drag.
    void PointerTakenAway() {
        wxMouseCaptureLostEvent lost(frame_->GetId());
        lost.SetEventObject(frame_);
        marks_.Action("the pointer taken away", [&] { frame_->ProcessWindowEvent(lost); });
    }
    // Where the dragged letter shows while the stylus holds it.
    enum class Held { Floating, InTheSquare, InTheExchangeSlot, OutOfSight };
    // The display shows the dragged letter's tile whole where it is held: its top-left corner
    // at the stylus while it floats, or standing in the free square or the empty exchange slot
    // under the stylus that would take it.
    void ExpectHeldTile(Held where, const std::string& action) {
        SCOPED_TRACE(action);
        if (where == Held::OutOfSight) return;
        SettleScreen();
        const wxBitmap* picture = frame_->m_bmpTiles[LetterToIndex(frame_->m_dragLetter)];
        ASSERT_TRUE(picture && picture->IsOk());
        wxPoint corner = pointer_;
        if (where == Held::InTheSquare)
            corner = wxPoint(16 * (pointer_.x / 16) + 1, 16 * (pointer_.y / 16) + 1);
        if (where == Held::InTheExchangeSlot)
            corner = wxPoint(124 + 16 * ((pointer_.x - 123) / 16), 219);
        // The part of the tile inside the window and not under a button, which covers it.
        const wxImage shown = GrabClientArea(frame_);
        const wxImage tile = picture->ConvertToImage();
        int differing = 0, compared = 0;
        for (int y = 0; y < tile.GetHeight(); ++y)
            for (int x = 0; x < tile.GetWidth(); ++x) {
                const wxPoint p = corner + wxPoint(x, y);
                if (!wxRect(0, 0, kClientWidth, kClientHeight).Contains(p) || UnderAButton(p))
                    continue;
                ++compared;
                if (PixelAt(shown, p.x, p.y) != PixelAt(tile, x, y)) ++differing;
            }
        EXPECT_GT(compared, 0);
        EXPECT_EQ(differing, 0) << "of the tile at (" << corner.x << ", " << corner.y << ")";
        // Standing in its place, the tile floats nowhere else: at the stylus the display shows
        // the window's own drawing.
        if (where == Held::Floating) return;
        const wxImage drawn = frame_->m_backBuffer->ConvertToImage();
        int floating = 0;
        for (int y = 0; y < tile.GetHeight(); ++y)
            for (int x = 0; x < tile.GetWidth(); ++x) {
                const wxPoint p = pointer_ + wxPoint(x, y);
                if (wxRect(0, 0, kClientWidth, kClientHeight).Contains(p) && !UnderAButton(p) &&
                    PixelAt(shown, p.x, p.y) != PixelAt(drawn, p.x, p.y))
                    ++floating;
            }
        EXPECT_EQ(floating, 0) << "pixels of a floating tile at the stylus";
    }
    bool UnderAButton(wxPoint p) const {
        for (wxWindow* child : frame_->GetChildren())
            if (child->IsShown() && child->GetRect().Contains(p)) return true;
        return false;
    }
    // After a motion of a drag: the display shows the whole window as a full redraw shows it,
    // the held tile included, and the tile where it is held.
    void ExpectDuringTheDrag(Held where, const std::string& action) {
        Expect(action);
        ExpectHeldTile(where, action);
    }
    // A letter lifted and carried step by step, the display checked at each.
    struct Step {
        wxPoint to;
        Held where;
        const char* action;
    };
    template <size_t n>
    void CarryAlong(wxPoint from, const Step (&steps)[n], const std::string& lifted) {
        Lift(from);
        ExpectDuringTheDrag(Held::Floating, lifted);
        for (const Step& step : steps) {
            CarryTo(step.to);
            ExpectDuringTheDrag(step.where, step.action);
        }
    }
    void Press(wxWindow* button) {
        const std::pair<wxWindow*, const char*> named[] = {
            {frame_->m_btnTak, "TAK"},     {frame_->m_btnNie, "NIE"},
            {frame_->m_btnPoloz, "POŁÓŻ"}, {frame_->m_btnWymien, "WYMIEŃ"},
            {frame_->m_btnPas, "PAS"},     {frame_->m_btnInne, "INNE"},
            {frame_->m_btnGo, "GRAJ"},     {frame_->m_btnZamknij, "the close button"}};
        std::string name = "a button";
        for (const auto& n : named)
            if (n.first == button) name = n.second;
        marks_.Action("a press of " + name, [&] { turnflow::Click(frame_, button->GetId()); });
    }
    // The first slot of the shown rack that holds the letter.
    static int SlotOf(char letter) {
        const char* rack = gra->gracze[gra->widocznyGracz]->stojak;
        for (int i = 0; i < kRackSize; ++i)
            if (rack[i] == letter) return i;
        ADD_FAILURE() << "no " << letter << " on the rack";
        return 0;
    }

    // After each step: the display shows what a full redraw shows, and every action of the step
    // marked for painting all it changed, so that no desktop is left showing stale pixels.
    void Expect(const std::string& action) {
        EXPECT_TRUE(ShowsAFullRedraw(frame_, action));
        EXPECT_TRUE(marks_.EveryChangeMarked(action));
    }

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
    MarkWatch marks_;
    wxPoint pointer_;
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

// While a letter is carried over every part of the window, and when the drag ends without a
// drop, the display shows what a full redraw of the moment shows, and the letter where it is.
TEST_F(FullRedraw, DuringADragAndWhenItIsAbandoned) {
    Open({{"Ala", false}, {"Komputer III", true}}, {"kotaXla", "aaltoks"});
    ASSERT_TRUE(frame_->m_boardView);
    Drag(RackSlot(1), {Square(8, 8)});
    ASSERT_EQ(plansza[8][8].litera, 'o');
    Expect("a tile laid in the centre");

    // Board view: free squares, the laid tile, straight from a free square onto a rack letter,
    // out of the window and back below the board.
    const Step boardSteps[] = {
        {Square(5, 5), Held::InTheSquare, "carried over a free square"},
        {Square(8, 8), Held::Floating, "carried over a laid tile"},
        {Square(9, 8), Held::InTheSquare, "carried from the tile to the free square beside it"},
        {RackSlot(5), Held::Floating, "carried from a free square onto a rack letter"},
        {wxPoint(300, 120), Held::OutOfSight, "carried out of the window"},
        {wxPoint(58, 250), Held::Floating, "carried back below the board"},
    };
    CarryAlong(RackSlot(0), boardSteps, "a letter lifted from the rack");
    LetGo();
    Expect("let go below the board after the whole way");

    // Panel view: an empty exchange slot, a taken one, the panel, the rack, out of the window.
    Press(frame_->m_btnInne);
    Drag(RackSlot(2), {ExchangeSlot(0)});
    ASSERT_EQ(frame_->m_exchangeCount, 1);
    const Step panelSteps[] = {
        {ExchangeSlot(2), Held::InTheExchangeSlot, "carried over an empty exchange slot"},
        {ExchangeSlot(0), Held::Floating, "carried over a taken exchange slot"},
        {ExchangeSlot(3), Held::InTheExchangeSlot, "carried to the next empty exchange slot"},
        {wxPoint(60, 60), Held::Floating, "carried over the panel's rows"},
        {wxPoint(60, 120), Held::Floating, "carried over the message lines"},
        {RackSlot(6), Held::Floating, "carried onto a rack letter in the panel"},
        {wxPoint(120, 400), Held::OutOfSight, "carried below the window"},
    };
    CarryAlong(RackSlot(3), panelSteps, "a letter lifted in the panel");
    LetGo();
    Expect("let go below the window");

    // Drags that end without a drop when the pointer is taken away: the letter goes home and
    // nothing of it stays where it was held.
    Lift(RackSlot(3));
    CarryTo(ExchangeSlot(5));
    PointerTakenAway();
    EXPECT_EQ(frame_->m_dragState, 2);
    EXPECT_EQ(frame_->m_exchangeRow[5], 0);
    Expect("a drag abandoned over an empty exchange slot");
    Lift(RackSlot(3));
    CarryTo(wxPoint(60, 60));
    PointerTakenAway();
    Expect("a drag abandoned over the panel");
    Press(frame_->m_btnInne);
    Lift(RackSlot(3));
    CarryTo(Square(3, 3));
    PointerTakenAway();
    EXPECT_EQ(plansza[3][3].litera, 0);
    Expect("a drag abandoned over a free square");
    Lift(RackSlot(3));
    CarryTo(Square(8, 8));
    PointerTakenAway();
    Expect("a drag abandoned over a laid tile");
}

// The panel's texts drawn again over what they showed before: a message line and a player row
// that become shorter leave nothing of their longer selves behind.
TEST_F(FullRedraw, ShorterTextsLeaveNothingBehind) {
    const std::string wide = "WWWWWWWWWWWW";
    Open({{"Ala", false}, {wide.c_str(), true}}, {"kotaXla", "aaltoks"});
    // A placeable move: the panel's first line asks for POŁÓŻ, its longest.
    Drag(RackSlot(0), {Square(8, 8)});
    Drag(RackSlot(1), {Square(9, 8)});
    ASSERT_TRUE(frame_->m_btnPoloz->IsEnabled());
    Press(frame_->m_btnInne);
    Expect("the panel with a placeable move");
    Drag(RackSlot(2), {ExchangeSlot(0)});
    ASSERT_STREQ(frame_->m_msgLine1, Cp("Kliknij WYMIEŃ aby").c_str());
    Expect("a message line that gets shorter");
    RightPress(ExchangeSlot(0));
    Expect("a message line that gets longer");

    // A score of four digits and a long name, shown; then both shorter in the game when the
    // panel is drawn again by a drop into the exchange row.
    gra->gracze[1]->punkty = 1234;
    Settled();
    gra->gracze[1]->punkty = 5;
    gra->gracze[1]->imie[1] = 0;
    Drag(RackSlot(SlotOf('a')), {ExchangeSlot(0)});
    ASSERT_EQ(frame_->m_exchangeCount, 1);
    Expect("a player row that gets shorter");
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
