#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "tests/support/WxTestMain.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>

namespace {

// Client pixel inside rack slot i, exchange slot i and board square (column, row).
wxPoint RackSlot(int i) {
    return wxPoint(126 + 16 * i + 6, 252);
}
wxPoint ExchangeSlot(int i) {
    return wxPoint(123 + 16 * i + 8, 226);
}
wxPoint Square(int column, int row) {
    return wxPoint(16 * (column - 1) + 8, 16 * (row - 1) + 8);
}
// Below the board, off the rack and the exchange row: no target at all.
const wxPoint kNowhere(60, 262);

class Stylus : public ::testing::Test {
  protected:
    void SetUp() override {
        DealGame({{"Ala", false}, {"Komputer III", true}}, 0);
        frame_ = OpenGameWindow();
        SetRack("abcdefg");
    }
    void TearDown() override { CloseGameWindow(frame_); }

    // Seven letters, "." for an empty slot.
    void SetRack(const char* seven) {
        for (int i = 0; i < 7; ++i)
            Rack()[i] = seven[i] == '.' ? 0 : seven[i];
    }
    char* Rack() { return gra->gracze[0]->stojak; }
    std::string RackText() {
        std::string s(Rack(), 7);
        for (char& c : s)
            if (c == 0) c = '.';
        return s;
    }
    void Send(wxEventType type, wxPoint p, bool leftHeld) {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetLeftDown(leftHeld);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    }
    void Press(wxPoint p) { Send(wxEVT_LEFT_DOWN, p, true); }
    void Drag(wxPoint p) { Send(wxEVT_MOTION, p, true); }
    void Release(wxPoint p) { Send(wxEVT_LEFT_UP, p, false); }
    // A press and the first motion, which only lifts the tile.
    void Lift(wxPoint p) {
        Press(p);
        Drag(p);
    }
    void RightPress(wxPoint p) {
        wxMouseEvent event(wxEVT_RIGHT_DOWN);
        event.SetPosition(p);
        event.SetRightDown(true);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    }
    void ToPanel() {
        wxCommandEvent none;
        if (frame_->m_boardView) frame_->OnInne(none);
    }
    void ExpectIdle() {
        EXPECT_EQ(frame_->m_dragState, 2);
        EXPECT_FALSE(frame_->DragTileFloats());
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
        EXPECT_EQ(*frame_->m_hoverSquare, wxPoint(-1, -1));
    }

    StandInPictures pictures_;
    GraFrame* frame_ = nullptr;
};

TEST_F(Stylus, ATapOnTheRackChangesNothing) {
    Press(RackSlot(2));
    EXPECT_EQ(frame_->m_dragState, 1);
    EXPECT_EQ(frame_->m_dragLetter, 'c');
    EXPECT_EQ(RackText(), "abcdefg"); // the letter stays until a drag starts
    Release(RackSlot(2));
    ExpectIdle();
    EXPECT_EQ(RackText(), "abcdefg");
}

TEST_F(Stylus, OneMotionAtThePressPointStartsTheDragAndNowhereGivesItBack) {
    Press(RackSlot(2));
    Drag(RackSlot(2));
    EXPECT_EQ(frame_->m_dragState, 0);
    // The tile floats under the stylus, and the window holds the mouse until the release.
    EXPECT_TRUE(frame_->DragTileFloats());
    EXPECT_EQ(wxWindow::GetCapture(), frame_);
    EXPECT_EQ(RackText(), "ab.defg");
    Drag(kNowhere);
    Release(kNowhere);
    ExpectIdle();
    EXPECT_EQ(RackText(), "abcdefg");
}

TEST_F(Stylus, DraggingAlongTheRackReordersIt) {
    struct Case {
        int from;
        std::vector<int> path;
        const char* after;
    };
    const Case cases[] = {
        {2, {3, 4, 5}, "abdefcg"}, // slot by slot
        {2, {5}, "abdefcg"},       // one jump
        {5, {1}, "afbcdeg"},       // leftwards
        {0, {6}, "bcdefga"},       // end to end
        {3, {3}, "abcdefg"},       // over its own empty place: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        SetRack("abcdefg");
        Press(RackSlot(c.from));
        Drag(RackSlot(c.from));
        for (int slot : c.path)
            Drag(RackSlot(slot));
        Drag(kNowhere);
        Release(kNowhere);
        ExpectIdle();
        EXPECT_EQ(RackText(), c.after);
    }
}

TEST_F(Stylus, ADropOnAFreeSquareLaysTheLetterAndOnATileGivesItBack) {
    plansza[9][8].litera = 'z';
    Lift(RackSlot(0));
    Drag(Square(8, 8));
    EXPECT_EQ(*frame_->m_hoverSquare, wxPoint(8, 8));
    Release(Square(8, 8));
    ExpectIdle();
    EXPECT_EQ(plansza[8][8].litera, 'a');
    EXPECT_EQ(frame_->m_placedCount, 1);
    EXPECT_EQ(RackText(), ".bcdefg");

    // The release point does not count: the last square the tile was shown over does.
    Lift(RackSlot(1));
    Drag(Square(9, 8));
    Release(Square(10, 8));
    ExpectIdle();
    EXPECT_EQ(plansza[9][8].litera, 'z');
    EXPECT_EQ(plansza[10][8].litera, 0);
    EXPECT_EQ(RackText(), ".bcdefg");
}

TEST_F(Stylus, ATileOfThisTurnCanBeLiftedAgainOrTakenBackWithTheRightButton) {
    Lift(RackSlot(0));
    Drag(Square(8, 8));
    Release(Square(8, 8));
    ASSERT_EQ(plansza[8][8].litera, 'a');

    // Pressing the laid tile lifts it straight into a new drag.
    Press(Square(8, 8));
    EXPECT_EQ(frame_->m_dragState, 1);
    EXPECT_EQ(plansza[8][8].litera, 0);
    Drag(Square(8, 8));
    Drag(Square(9, 8));
    Release(Square(9, 8));
    EXPECT_EQ(plansza[9][8].litera, 'a');
    EXPECT_EQ(frame_->m_placedCount, 1);

    // A right press elsewhere does nothing; on the tile it takes it back.
    RightPress(Square(3, 3));
    RightPress(RackSlot(3));
    EXPECT_EQ(plansza[9][8].litera, 'a');
    RightPress(Square(9, 8));
    EXPECT_EQ(plansza[9][8].litera, 0);
    EXPECT_EQ(frame_->m_placedCount, 0);
    EXPECT_EQ(RackText(), "abcdefg");
    ExpectIdle();
}

TEST_F(Stylus, ExchangeRowTakesLettersAndGivesThemBack) {
    ToPanel();
    Lift(RackSlot(1));
    Drag(ExchangeSlot(3));
    EXPECT_EQ(frame_->m_exchangeTarget, 3);
    Drag(kNowhere);
    EXPECT_EQ(frame_->m_exchangeTarget, -1);
    Drag(ExchangeSlot(3));
    Release(ExchangeSlot(3));
    ExpectIdle();
    EXPECT_EQ(frame_->m_exchangeRow[3], 'b');
    EXPECT_EQ(frame_->m_exchangeCount, 1);
    EXPECT_EQ(frame_->m_exchangeTarget, -1);
    EXPECT_TRUE(frame_->m_btnWymien->IsEnabled());
    EXPECT_EQ(RackText(), "a.cdefg");

    // A slot that holds a letter is no target: the next letter goes back to the rack.
    Lift(RackSlot(2));
    Drag(ExchangeSlot(3));
    EXPECT_EQ(frame_->m_exchangeTarget, -1);
    Release(ExchangeSlot(3));
    EXPECT_EQ(RackText(), "a.cdefg");

    // A right press returns it and lowers the count once.
    RightPress(ExchangeSlot(3));
    EXPECT_EQ(frame_->m_exchangeRow[3], 0);
    EXPECT_EQ(frame_->m_exchangeCount, 0);
    EXPECT_FALSE(frame_->m_btnWymien->IsEnabled());
    EXPECT_EQ(RackText(), "abcdefg");
    ExpectIdle();
}

TEST_F(Stylus, ALeftPressOnAnExchangeLetterLeavesItPressedOnItsRackSlot) {
    ToPanel();
    SetRack("ab.defg");
    frame_->m_exchangeRow[5] = 'c';
    frame_->m_exchangeCount = 1;
    Press(ExchangeSlot(5));
    EXPECT_EQ(frame_->m_dragState, 1);
    EXPECT_EQ(frame_->m_rackSlot, 2);
    EXPECT_EQ(frame_->m_exchangeCount, 0);
    EXPECT_EQ(RackText(), "abcdefg");
    // The same stroke drags it on.
    Drag(ExchangeSlot(5));
    Drag(RackSlot(6));
    Release(kNowhere);
    EXPECT_EQ(RackText(), "abdefgc");

    // With no empty rack slot the letter stays where it is.
    SetRack("abcdefg");
    frame_->m_exchangeRow[5] = 'z';
    frame_->m_exchangeCount = 1;
    Press(ExchangeSlot(5));
    ExpectIdle();
    EXPECT_EQ(frame_->m_exchangeRow[5], 'z');
    frame_->m_exchangeRow[5] = 0;
    frame_->m_exchangeCount = 0;
}

TEST_F(Stylus, BlankChooserGivesTheWaitingBlankItsLetter) {
    struct Case {
        wxPoint at;
        char letter; // 0: nothing chosen
    };
    const Case cases[] = {
        {{16, 148}, 'a'}, {{120, 200}, '\x9f'}, // cell 31: ź
        {{30, 162}, 'g'},                       // cell 9
        {{16, 204}, 0},                         // cell 32 shows nothing
        {{120, 225}, 0},                        // lowest row of the zone
        {{15, 148}, 0},                         // on the zone's edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x * 1000 + c.at.y);
        ToPanel();
        plansza[8][8].litera = kBlank;
        plansza[8][8].literaBlanka = 0;
        frame_->m_blanksPlaced = 1;
        frame_->m_blanksChosen = 0;
        frame_->m_blankPos[0] = wxPoint(8, 8);
        Press(c.at);
        ExpectIdle();
        EXPECT_EQ(plansza[8][8].literaBlanka, c.letter);
        EXPECT_EQ(frame_->m_blanksChosen, c.letter ? 1 : 0);
    }
    plansza[8][8].litera = 0;
    plansza[8][8].literaBlanka = 0;
    frame_->m_blanksPlaced = 0;
    frame_->m_blanksChosen = 0;
    frame_->m_blankPos[0] = wxPoint(-1, -1);
}

TEST_F(Stylus, ABlankDroppedOnTheBoardOpensTheChooserInThePanel) {
    SetRack("aXcdefg");
    Lift(RackSlot(1));
    Drag(Square(8, 8));
    Release(Square(8, 8));
    ExpectIdle();
    EXPECT_EQ(plansza[8][8].litera, kBlank);
    EXPECT_EQ(frame_->m_boardView, 0);
    EXPECT_EQ(frame_->m_blanksPlaced, 1);
    Press(wxPoint(16 + 14 * 5, 148)); // cell 5: d
    EXPECT_EQ(plansza[8][8].literaBlanka, 'd');
    EXPECT_EQ(frame_->m_blanksChosen, 1);
    // Back in the board view the blank shows its letter.
    wxCommandEvent none;
    frame_->OnInne(none);
    frame_->Redraw(true);
    const wxPoint tile = Square(8, 8) + wxPoint(1, 1);
    EXPECT_TRUE(
        Near(PixelAt(Snapshot(*frame_->m_backBuffer), tile.x, tile.y), shade::BlankTile(6)));
}

TEST_F(Stylus, TwoBlanksGetTheirLettersInTheOrderTheyWereLaid) {
    ToPanel();
    plansza[8][8].litera = kBlank;
    plansza[9][8].litera = kBlank;
    frame_->m_blanksPlaced = 2;
    frame_->m_blankPos[0] = wxPoint(9, 8);
    frame_->m_blankPos[1] = wxPoint(8, 8);
    Press(wxPoint(16, 148)); // a
    Press(wxPoint(30, 148)); // ą
    EXPECT_EQ(plansza[9][8].literaBlanka, 'a');
    EXPECT_EQ(plansza[8][8].literaBlanka, '\xb9');
    EXPECT_EQ(frame_->m_blanksChosen, 2);
    Press(wxPoint(44, 148)); // no blank waits any more
    EXPECT_EQ(plansza[9][8].literaBlanka, 'a');
    for (int x : {8, 9}) {
        plansza[x][8].litera = 0;
        plansza[x][8].literaBlanka = 0;
    }
    frame_->m_blanksPlaced = 0;
    frame_->m_blanksChosen = 0;
}

TEST_F(Stylus, NothingHappensWhileTheGateIsShut) {
    struct Case {
        unsigned char inputEnabled, movePending, gameOver;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        frame_->m_inputEnabled = c.inputEnabled;
        frame_->m_movePending = c.movePending;
        frame_->m_gameOver = c.gameOver;
        Lift(RackSlot(0));
        Drag(Square(8, 8));
        Release(Square(8, 8));
        ExpectIdle();
        EXPECT_EQ(RackText(), "abcdefg");
        EXPECT_EQ(plansza[8][8].litera, 0);
    }
    frame_->m_inputEnabled = 1;
    frame_->m_movePending = 0;
    frame_->m_gameOver = 0;
}

TEST_F(Stylus, HoverDrawsTheTileOnAFreeSquareAndRestoresTheSquareItLeft) {
    plansza[11][8].litera = 'z';
    frame_->m_dragLetter = 'a';
    wxMemoryDC dc(buforEkranu);
    frame_->DrawBoard(dc);
    auto pixel = [&](wxPoint p) {
        dc.SelectObject(wxNullBitmap);
        wxColour c = PixelAt(Snapshot(buforEkranu), p.x, p.y);
        dc.SelectObject(buforEkranu);
        return c;
    };
    *frame_->m_hoverSquare = wxPoint(10, 8);
    frame_->DrawDragHover(dc, -1, -1);
    EXPECT_TRUE(Near(pixel(Square(10, 8)), shade::Tile(1)));
    // Onto a lettered square: the free one gets its picture back, the tile stays.
    *frame_->m_hoverSquare = wxPoint(11, 8);
    frame_->DrawDragHover(dc, 10, 8);
    EXPECT_TRUE(Near(pixel(Square(10, 8)), shade::Square(0)));
    EXPECT_TRUE(Near(pixel(Square(11, 8)), shade::Tile(32)));
    // Leaving the board: the square keeps its own tile.
    *frame_->m_hoverSquare = wxPoint(-1, -1);
    frame_->DrawDragHover(dc, 11, 8);
    EXPECT_TRUE(Near(pixel(Square(11, 8)), shade::Tile(32)));
    dc.SelectObject(wxNullBitmap);
}

// The window can be closed while a tile is in the air; the drag ends with it.
TEST(StylusClosing, AWindowClosedMidDragLetsGoOfTheDrag) {
    StandInPictures pictures;
    DealGame({{"Ala", false}, {"Komputer III", true}}, 0);
    GraFrame* frame = OpenGameWindow();
    std::memcpy(gra->gracze[0]->stojak, "abcdefg", 7);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_MOTION}) {
        wxMouseEvent event(type);
        event.SetPosition(RackSlot(0));
        event.SetLeftDown(true);
        frame->ProcessWindowEvent(event);
    }
    ASSERT_EQ(wxWindow::GetCapture(), frame);
    CloseGameWindow(frame);
    EXPECT_EQ(gra, nullptr);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

} // namespace
