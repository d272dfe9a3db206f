#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "tests/support/WxTestMain.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/WindowDrawing.h"

#include <gtest/gtest.h>

#include <cstring>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>
#include <wx/utils.h>

namespace {

const wxColour kMagenta(255, 0, 255);

// The centre pixel of board square (x, y), and of a tile laid on it.
wxPoint SquareCentre(int x, int y) {
    return wxPoint(16 * (x - 1) + 8, 16 * (y - 1) + 8);
}
wxPoint TileCentre(int x, int y) {
    return wxPoint(16 * x - 8, 16 * y - 8);
}

void Paint(wxBitmap& bitmap, const wxColour& colour) {
    wxMemoryDC dc(bitmap);
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour));
    dc.DrawRectangle(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
}

class BoardView : public ::testing::Test {
  protected:
    void Open(int toMove = 0) {
        DealGame({{"Ala", false}, {"Komputer III", true}}, toMove);
        frame_ = OpenGameWindow();
    }
    void TearDown() override {
        if (frame_) CloseGameWindow(frame_);
    }
    StandInPictures pictures_;
    GraFrame* frame_ = nullptr;
};

TEST_F(BoardView, EachKindOfSquareShowsItsPicture) {
    Open();
    frame_->Redraw(true);
    const wxImage shot = Snapshot(*frame_->m_backBuffer);
    struct Case {
        int x, y, kind;
    };
    // Squares of the layout file, one of each kind; the start square also carries premium 5.
    const Case cases[] = {{2, 3, 0}, {5, 1, 1}, {6, 2, 2}, {3, 1, 3},
                          {5, 3, 4}, {2, 2, 5}, {1, 1, 6}, {8, 8, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "square " << c.x << "," << c.y);
        const wxPoint p = SquareCentre(c.x, c.y);
        EXPECT_TRUE(Near(PixelAt(shot, p.x, p.y), shade::Square(c.kind)));
    }
    // Through buforPlanszy the same board lands at (0, 0) of the window.
    const wxImage board = Snapshot(buforPlanszy);
    EXPECT_TRUE(Near(PixelAt(board, 120, 120), shade::Square(7)));
}

TEST_F(BoardView, TilesBlanksAndTheMarksOfAPendingMove) {
    Open();
    plansza[2][1].litera = 'a';
    plansza[4][4].litera = kBlank;
    plansza[4][4].literaBlanka = '\xbf'; // ż chosen for the blank
    plansza[6][4].litera = kBlank;       // no letter chosen yet
    // Two of them laid this turn but not yet placed: no marks while m_markPlaced is 0.
    frame_->m_placedCount = 2;
    frame_->m_placedPos[0] = wxPoint(2, 1);
    frame_->m_placedPos[1] = wxPoint(4, 4);
    frame_->Redraw(true);
    wxImage shot = Snapshot(*frame_->m_backBuffer);
    EXPECT_TRUE(Near(PixelAt(shot, TileCentre(2, 1).x, TileCentre(2, 1).y), shade::Tile(1)));
    // The square's own picture stays visible around the smaller tile.
    EXPECT_TRUE(Near(PixelAt(shot, 16, 0), shade::Square(0)));
    EXPECT_TRUE(Near(PixelAt(shot, TileCentre(4, 4).x, TileCentre(4, 4).y), shade::BlankTile(33)));
    EXPECT_TRUE(
        Near(PixelAt(shot, TileCentre(6, 4).x, TileCentre(6, 4).y), shade::Tile(kBlankIndex)));
    const wxRect mark(16 * 2 - 13, 16 * 1 - 13, 3, 3);
    EXPECT_EQ(CountNear(shot, mark, *wxBLACK, 60), 0);
    EXPECT_EQ(CountNear(shot, wxRect(16 * 4 - 13, 16 * 4 - 13, 3, 3), *wxBLACK, 60), 0);

    // The same tiles placed and waiting for the next player: one mark on each, no rack.
    frame_->m_movePending = 1;
    frame_->m_markPlaced = 1;
    frame_->Redraw(true);
    shot = Snapshot(*frame_->m_backBuffer);
    EXPECT_GT(CountNear(shot, mark, *wxBLACK, 60), 0);
    EXPECT_GT(CountNear(shot, wxRect(16 * 4 - 13, 16 * 4 - 13, 3, 3), *wxBLACK, 60), 0);
    EXPECT_EQ(CountNear(shot, wxRect(16 * 6 - 13, 16 * 4 - 13, 3, 3), *wxBLACK, 60), 0);
    EXPECT_TRUE(Near(PixelAt(shot, 132, 252), shade::kBackground));
    EXPECT_EQ(CountNear(shot, wxRect(120, 244, 120, 26), shade::kRack), 0);
    SaveShot(*frame_->m_backBuffer, "board-view-pending-move.png");
    frame_->m_movePending = 0;
    frame_->m_markPlaced = 0;
    frame_->m_placedCount = 0;
}

TEST_F(BoardView, RackShowsTheShownPersonsLettersAndEmptySlots) {
    Open();
    char* rack = gra->gracze[0]->stojak;
    std::memcpy(rack,
                "a\0\xb3"
                "eeez",
                7);
    frame_->Redraw(true);
    const wxImage shot = Snapshot(*frame_->m_backBuffer);
    SaveShot(*frame_->m_backBuffer, "board-view.png");
    EXPECT_TRUE(Near(PixelAt(shot, 132, 252), shade::Tile(1)));  // slot 0: a
    EXPECT_TRUE(Near(PixelAt(shot, 148, 252), shade::kRack));    // slot 1: empty
    EXPECT_TRUE(Near(PixelAt(shot, 164, 252), shade::Tile(16))); // slot 2: ł
    EXPECT_TRUE(Near(PixelAt(shot, 228, 252), shade::Tile(32))); // slot 6: z
    EXPECT_TRUE(Near(PixelAt(shot, 140, 266), shade::kRack));
    // The prompt strip's fill ends where the rack begins, so the rack's first columns look the
    // same after a full drawing as after the rack alone is drawn again.
    EXPECT_TRUE(Near(PixelAt(shot, 120, 266), shade::kRack));
    EXPECT_TRUE(Near(PixelAt(shot, 119, 266), shade::kBackground));
    // The prompt strip beside the rack shows the background.
    EXPECT_TRUE(Near(PixelAt(shot, 60, 262), shade::kBackground));
}

TEST_F(BoardView, RackIsLeftAsItWasWhileAComputerIsToMove) {
    Open(1);
    Paint(buforEkranu, kMagenta);
    {
        wxMemoryDC dc(buforEkranu);
        frame_->DrawRack(dc);
    }
    EXPECT_TRUE(Near(PixelAt(Snapshot(buforEkranu), 150, 255), kMagenta));
}

TEST_F(BoardView, BackgroundFillTouchesOnlyTheRectangleAndEndsClipping) {
    Open();
    Paint(buforEkranu, kMagenta);
    {
        wxMemoryDC dc(buforEkranu);
        FillWithBackground(*frame_, dc, 10, 10, 5, 5);
        // Drawn after the fill: no clipping may be left behind.
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(100, 100, 4, 4);
        // A whole tiled background reaches the far corner of the window.
        dc.SetClippingRegion(200, 250, 40, 20);
        frame_->DrawBackground(dc);
    }
    const wxImage shot = Snapshot(buforEkranu);
    EXPECT_TRUE(Near(PixelAt(shot, 12, 12), shade::kBackground));
    EXPECT_TRUE(Near(PixelAt(shot, 9, 9), kMagenta));
    EXPECT_TRUE(Near(PixelAt(shot, 15, 15), kMagenta));
    EXPECT_TRUE(Near(PixelAt(shot, 101, 101), *wxBLACK));
    EXPECT_TRUE(Near(PixelAt(shot, 239, 269), shade::kBackground));
    EXPECT_TRUE(Near(PixelAt(shot, 199, 269), kMagenta));
}

TEST_F(BoardView, ANewWindowHoldsTheWholeGameForItsFirstPaint) {
    // Whenever the display first asks the window for a paint, before or after the game is
    // drawn, the paint shows the game: the window's buffer is composed with the window.
    DealGame({{"Ala", false}, {"Komputer III", true}}, 0);
    std::memcpy(gra->gracze[0]->stojak, "abcdefg", 7);
    GraFrame* frame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(0, 26), wxSize(240, 270));
    graFrame = frame;
    ASSERT_EQ(frame->m_boardView, 1);
    const wxImage shot = Snapshot(*frame->m_backBuffer);
    const wxPoint wordTimes2 = SquareCentre(2, 2);
    EXPECT_TRUE(Near(PixelAt(shot, wordTimes2.x, wordTimes2.y), shade::Square(5)));
    EXPECT_TRUE(Near(PixelAt(shot, 132, 252), shade::Tile(1))); // rack slot 0: a
    EXPECT_TRUE(Near(PixelAt(shot, 60, 262), shade::kBackground));
    // Left of the bottom strip, where no part of the turn's arrangement draws.
    EXPECT_TRUE(Near(PixelAt(shot, 1, 241), shade::kBackground));
    CloseGameWindow(frame);
}

TEST_F(BoardView, PanelViewLeavesTheBoardOut) {
    Open();
    wxCommandEvent none;
    frame_->OnInne(none);
    ASSERT_EQ(frame_->m_boardView, 0);
    const wxImage shot = Snapshot(*frame_->m_backBuffer);
    EXPECT_TRUE(Near(PixelAt(shot, 120, 200), shade::kBackground));
    EXPECT_EQ(CountNear(shot, wxRect(0, 0, 240, 240), shade::Square(7)), 0);
}

TEST(BoardViewWithoutBackground, AMissingBackgroundIsNotTiledAndDrawingGoesOn) {
    StandInPictures pictures(false);
    DealGame({{"Ala", false}, {"Ola", false}}, 0);
    GraFrame* frame = OpenGameWindow();
    Paint(*frame->m_backBuffer, kMagenta);
    frame->Redraw(true);
    const wxImage shot = Snapshot(*frame->m_backBuffer);
    EXPECT_TRUE(Near(PixelAt(shot, 120, 120), shade::Square(7)));
    // Where only the background would go, the buffer keeps its old pixels.
    EXPECT_TRUE(Near(PixelAt(shot, 60, 262), kMagenta));
    CloseGameWindow(frame);
}

} // namespace
