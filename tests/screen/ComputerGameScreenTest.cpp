// A game of computer players is played inside the handler that starts it, and the window shows
// only what its paint draws: the game must still be watched move by move, from the empty board
// on, and not appear only when it is over.
#include "tests/screen/ComputerGame.h"

#include "tests/screen/ScreenGrab.h"

#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

namespace {

// Whether a pixel of the board lies where a pending move's mark may stand on a tile: the
// window shows the last move with its marks while the next computer already thinks.
bool NearAMark(int x, int y) {
    const int dx = (x + 16) % 16, dy = (y + 16) % 16;
    return dx >= 2 && dx <= 6 && dy >= 2 && dy <= 6;
}

// The board as it stands, composed as the window composes it, marks left out.
wxImage BoardNow(GraFrame* frame) {
    wxBitmap board(240, 240);
    const unsigned char marks = frame->m_markPlaced;
    frame->m_markPlaced = 0;
    {
        wxMemoryDC dc(board);
        frame->DrawBoard(dc);
    }
    frame->m_markPlaced = marks;
    return board.ConvertToImage();
}

int TilesOnTheBoard() {
    int tiles = 0;
    for (int x = 1; x <= 15; ++x)
        for (int y = 1; y <= 15; ++y)
            if (plansza[x][y].litera != 0) ++tiles;
    return tiles;
}

TEST_F(ComputerGameScreen, EveryMoveIsOnTheDisplayBeforeTheNextIsSearched) {
    struct Seen {
        int tiles;
        int differing;
        wxPoint first;
    };
    std::vector<Seen> seen;
    Searching = [&seen] {
        // The handler has not returned since the game began: what the display shows now is
        // what the game put there on its own.
        GraFrame* frame = graFrame;
        const wxImage shown = GrabClientArea(frame).GetSubImage(wxRect(0, 0, 240, 240));
        const wxImage board = BoardNow(frame);
        Seen s{TilesOnTheBoard(), 0, wxPoint(-1, -1)};
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x)
                if (!NearAMark(x, y) &&
                    (shown.GetRed(x, y) != board.GetRed(x, y) ||
                     shown.GetGreen(x, y) != board.GetGreen(x, y) ||
                     shown.GetBlue(x, y) != board.GetBlue(x, y)) &&
                    s.differing++ == 0)
                    s.first = wxPoint(x, y);
        if (s.differing) SaveShot(wxBitmap(shown), "computer-game-behind.png");
        seen.push_back(s);
    };
    Start();

    ASSERT_TRUE(graFrame->m_gameOver);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().tiles, 0);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].differing, 0)
            << "search " << i << " of " << seen.size() << ", " << seen[i].tiles
            << " tiles on the board: the display shows another board, first at (" << seen[i].first.x
            << ", " << seen[i].first.y << ")";
    // Once the handler returns, the end of the game is shown as a full redraw shows it.
    EXPECT_TRUE(ShowsAFullRedraw(graFrame, "the end of a game of computers"));
}

// The caption names the player whose rack is shown ("Gracz: %s") in every frame that the
// display shows while the computers play, from the first frame that shows the board on: it is
// laid out and drawn with the window's drawing, not only once the event loop runs again, and
// it is there before the first move, whoever is to make it.
TEST_F(ComputerGameScreen, TheCaptionShowsItsTextInEveryFrame) {
    struct Case {
        const char* game;
        std::vector<int> kinds;
        int first;
        const char* caption;
        size_t searches; // at least
    };
    const Case cases[] = {
        {"two computers, the first seat to move", {4, 4}, 0, "Gracz: Komputer IV", 4},
        {"two computers, the second seat to move", {4, 4}, 1, "Gracz: Komputer IV", 4},
        {"a person and a computer, the computer to move",
         {turnflow::kPerson, 4},
         1,
         "Gracz: Ala",
         1},
    };
    struct Seen {
        std::string caption;
        wxImage shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        turnflow::CloseGameWindow();
        Deal(c.kinds, c.first);
        std::vector<Seen> seen;
        Searching = [&seen] {
            GraFrame* frame = graFrame;
            seen.push_back(
                {frame->m_menuBar->GetMenuLabelText(0).utf8_string(), GrabCaption(frame)});
        };
        StartFromAPress();

        ASSERT_GE(seen.size(), c.searches);
        // The caption as the display shows it once the event loop has laid it out.
        graFrame->SetStatusCaption(wxString::FromUTF8(c.caption));
        SettleScreen();
        const wxImage laidOut = GrabCaption(graFrame);
        ASSERT_TRUE(laidOut.IsOk()) << "the display could not be read";
        int differing = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].caption, c.caption) << "search " << i;
            const PixelDifference difference = Compare(seen[i].shown, laidOut);
            if (difference.count == 0) continue;
            if (differing++ == 0) {
                SaveShot(wxBitmap(seen[i].shown), "caption-during-the-game.png");
                ADD_FAILURE() << "search " << i << " of " << seen.size()
                              << ": the caption differs from \"" << c.caption << "\" as laid out: "
                              << difference.Describe(seen[i].shown, "shown", laidOut, "laid out");
            }
        }
        EXPECT_EQ(differing, 0) << "of " << seen.size() << " frames";
    }
}

} // namespace
