/*
 * Checks the game window as the shared test helpers open it. It covers the window's size, its
 * starting view, which bottom-strip buttons show for each mix of people and computers, the first
 * message lines, where each button sits and which picture it carries. A parameterised case drives
 * the three ways of closing the window. After events are pumped, it checks that the game, the
 * window pointer and the tile-name tables are released and the start window is shown again. Each
 * test deals its game with DealGame before OpenGameWindow opens the window.
 */
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "tests/support/WxTestMain.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

namespace {

TEST(GameWindow, OpensInTheBoardView) {
    struct Case {
        std::vector<Seat> seats;
        bool goShown;
    };
    // In these cases the Go button shows only with two or more people seated; with one person or
    // none it stays hidden, whatever the number of seats.
    const Case cases[] = {
        {{{"Komputer I", true}, {"Komputer IV", true}}, false},
        {{{"Ala", false}, {"Komputer III", true}}, false},
        {{{"Ala", false}, {"Ola", false}}, true},
        {{{"Ala", false}, {"Ola", false}, {"Komputer II", true}, {"Ewa", false}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats.size());
        DealGame(c.seats, 0);
        GraFrame* frame = OpenGameWindow();
        EXPECT_EQ(frame->GetClientSize(), wxSize(240, 270));
        EXPECT_EQ(frame->m_boardView, 1);
        EXPECT_FALSE(frame->m_btnPas->IsShown());
        EXPECT_FALSE(frame->m_btnWymien->IsShown());
        EXPECT_FALSE(frame->m_btnZamknij->IsShown());
        EXPECT_EQ(frame->m_btnGo->IsShown(), c.goShown);
        EXPECT_STREQ(frame->m_prompt, "");
        EXPECT_EQ(frame->m_dragState, 2);
        EXPECT_EQ(*frame->m_hoverSquare, wxPoint(-1, -1));
        // A fresh window has exactly one menu in its bar.
        EXPECT_EQ(frame->m_menuBar->GetMenuCount(), 1u);
        CloseGameWindow(frame);
    }
}

// While a computer is to move nothing judges a move yet, so the lines the window starts with
// are what the panel shows.
TEST(GameWindow, FirstMessageLinesStandUntilAMoveIsJudged) {
    DealGame({{"Ala", false}, {"Komputer III", true}}, 1);
    GraFrame* frame = OpenGameWindow();
    // The expected lines are CP1250 bytes, the program's default encoding, compared byte for byte
    // with the frame's buffers.
    EXPECT_STREQ(frame->m_msgLine1, "Pierwszy wyraz musi przej\x9c\xe6");
    EXPECT_STREQ(frame->m_msgLine2, "przez pole z gwiazdk\xb9");
    EXPECT_EQ(frame->m_inputEnabled, 0);
    CloseGameWindow(frame);
}

TEST(GameWindow, ButtonsStandWhereTheLayoutPutsThem) {
    DealGame({{"Ala", false}, {"Ola", false}}, 0);
    GraFrame* frame = OpenGameWindow();
    struct Case {
        wxBitmapButton* button;
        int id;
        wxRect where;
    };
    // Go spans the whole 240 by 30 bottom strip, over the places of Inne, Poloz, Tak and Nie,
    // while Zamknij sits in the top-right 20 by 20 corner.
    const Case cases[] = {
        {frame->m_btnInne, ID_INNE, wxRect(5, 245, 50, 20)},
        {frame->m_btnPoloz, ID_POLOZ, wxRect(65, 245, 50, 20)},
        {frame->m_btnPas, ID_PAS, wxRect(5, 215, 50, 20)},
        {frame->m_btnWymien, ID_WYMIEN, wxRect(65, 215, 50, 20)},
        {frame->m_btnTak, ID_TAK, wxRect(129, 245, 50, 20)},
        {frame->m_btnNie, ID_NIE, wxRect(187, 245, 50, 20)},
        {frame->m_btnGo, ID_GO, wxRect(0, 240, 240, 30)},
        {frame->m_btnZamknij, ID_ZAMKNIJ, wxRect(220, 0, 20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.button->GetId(), c.id);
        EXPECT_EQ(c.button->GetRect(), c.where);
    }
    CloseGameWindow(frame);
}

TEST(GameWindow, EachButtonShowsItsOwnPicture) {
    // StandInPictures gives each button picture its own shade, so the centre pixel tells which
    // picture a button carries.
    StandInPictures pictures;
    DealGame({{"Ala", false}, {"Ola", false}}, 0);
    GraFrame* frame = OpenGameWindow();
    struct Case {
        wxBitmapButton* button;
        int picture; // as shade::Button numbers them
    };
    const Case cases[] = {
        {frame->m_btnTak, 0},  {frame->m_btnNie, 1},     {frame->m_btnPoloz, 2},
        {frame->m_btnInne, 3}, {frame->m_btnWymien, 4},  {frame->m_btnPas, 5},
        {frame->m_btnGo, 6},   {frame->m_btnZamknij, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const wxImage shown = Snapshot(c.button->GetBitmapLabel());
        ASSERT_TRUE(shown.IsOk());
        // The label bitmap must be exactly the button's size, so the picture fills the button.
        EXPECT_EQ(shown.GetSize(), c.button->GetSize());
        EXPECT_TRUE(Near(PixelAt(shown, shown.GetWidth() / 2, shown.GetHeight() / 2),
                         shade::Button(c.picture)));
    }
    CloseGameWindow(frame);
}

// The parameter is the event type, held as an int so that one suite can cover button, menu and
// close events.
class ClosingTheWindow : public ::testing::TestWithParam<int> {};

// The close button, the shell's command 1 and the desktop's close request (its title bar, or
// Alt+F4: the close that may be refused) all end the game the same way.
TEST_P(ClosingTheWindow, FreesTheGameAndShowsTheStartWindowAgain) {
    // A hidden start window, registered in stMenu, lets the test see the close show it again.
    StMenu* start = new StMenu(L"Tobrel's Pelmora PL", wxPoint(0, 26), wxSize(240, 270), 0);
    stMenu = start;
    start->Hide();
    DealGame({{"Ala", false}, {"Komputer III", true}}, 0);
    GraFrame* frame = OpenGameWindow();

    if (GetParam() == wxEVT_BUTTON) {
        wxCommandEvent press(wxEVT_BUTTON, ID_ZAMKNIJ);
        press.SetEventObject(frame->m_btnZamknij);
        frame->m_btnZamknij->ProcessWindowEvent(press);
    } else if (GetParam() == wxEVT_MENU) {
        wxCommandEvent command(wxEVT_MENU, kShellOkCommand);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    } else {
        wxCloseEvent request(wxEVT_CLOSE_WINDOW, frame->GetId());
        request.SetEventObject(frame);
        // Vetoable, as a close request from the title bar or Alt+F4 is; the game window must not
        // refuse it.
        request.SetCanVeto(true);
        frame->ProcessWindowEvent(request);
        EXPECT_FALSE(request.GetVeto());
    }
    // The start window is back at once, not only when the library destroys the game window.
    EXPECT_TRUE(start->IsShown());
    // The window is only scheduled for destruction here; PumpEvents lets the library destroy it,
    // and only after that do the game globals read as freed.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    PumpEvents();

    EXPECT_EQ(gra, nullptr);
    EXPECT_EQ(graFrame, nullptr);
    EXPECT_EQ(wxTopLevelWindows.Find(frame), nullptr);
    // Every tile and blank name must be released along with the game.
    for (int i = 0; i < kAlphabetSize; ++i) {
        EXPECT_EQ(nazwyPlytek[i], nullptr);
        EXPECT_EQ(nazwyBlankow[i], nullptr);
    }
    EXPECT_TRUE(start->IsShown());
    // Cleared before Destroy so that the global does not point at a window that is gone.
    stMenu = nullptr;
    start->Destroy();
    PumpEvents();
}

INSTANTIATE_TEST_SUITE_P(ByButtonCommandOrDesktop, ClosingTheWindow,
                         ::testing::Values(static_cast<int>(wxEVT_BUTTON),
                                           static_cast<int>(wxEVT_MENU),
                                           static_cast<int>(wxEVT_CLOSE_WINDOW)));

} // namespace
