// While the computers play inside the start button, the game lets the display show its drawing
// but takes nothing from the person: clicks and the desktop's close requests wait for the game.
#include "tests/screen/ComputerGame.h"

#include "tests/screen/ScreenGrab.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

namespace {

// While the computers play, the game hands the display its drawing but takes nothing from the
// person: the pointer's moves over the window never reach it, a click on INNE waits until the
// game is over, and so does the desktop's request to close the window, which is then carried
// out.
TEST_F(ComputerGameScreen, NothingThePersonDoesReachesTheGameBeforeItIsOver) {
    int searches = 0;
    int viewChanges = 0;
    int closedUnderTheGame = 0;
    int pointerEventsDuringTheGame = 0;
    bool playing = true;
    unsigned char view = 0;
    Searching = [&] {
        GraFrame* frame = graFrame;
        if (searches == 2) {
            // After the click below, whose simulation hands out events of its own: from here on
            // only the game yields to the window system.
            auto seen = [&](wxMouseEvent& event) {
                if (playing) ++pointerEventsDuringTheGame;
                event.Skip();
            };
            frame->Bind(wxEVT_MOTION, seen);
            frame->Bind(wxEVT_ENTER_WINDOW, seen);
            frame->Bind(wxEVT_LEAVE_WINDOW, seen);
            // The person moves the pointer over the board: the server makes motion, entering
            // and leaving of it, and this handler hands none of them out.
            Display* display = wxGetX11Display();
            const wxPoint board = frame->ClientToScreen(wxPoint(0, 0));
            for (int step = 0; step < 6; ++step)
                XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0,
                             board.x + 20 + 30 * step, board.y + 30 + 25 * step);
            XSync(display, False);
        }
        if (++searches == 2) {
            view = frame->m_boardView;
            // A person clicks INNE, and asks the desktop to close the window.
            wxUIActionSimulator person;
            person.MouseMove(frame->m_btnInne->GetScreenRect().GetPosition() + wxPoint(20, 10));
            person.MouseClick();
            AskTheDesktopToClose(frame);
            return;
        }
        if (searches > 2) {
            if (frame->m_boardView != view) ++viewChanges;
            if (wxPendingDelete.Member(frame) || !frame->IsShown()) ++closedUnderTheGame;
        }
    };
    // The click reaches the game as INNE's press.
    struct Presses : wxEventFilter {
        int FilterEvent(wxEvent& event) override {
            if (event.GetEventType() == wxEVT_BUTTON && event.GetId() == ID_INNE) ++count;
            return Event_Skip;
        }
        int count = 0;
    } inne;
    wxEvtHandler::AddFilter(&inne);
    Start();
    playing = false;
    const int pressedDuringTheGame = inne.count;

    ASSERT_GE(searches, 4);
    ASSERT_TRUE(graFrame->m_gameOver);
    EXPECT_EQ(pressedDuringTheGame, 0);
    EXPECT_EQ(pointerEventsDuringTheGame, 0) << "the pointer's moves reached the game window";
    EXPECT_EQ(viewChanges, 0);
    EXPECT_EQ(closedUnderTheGame, 0);
    // Once the event loop runs again, the click and the close are carried out.
    for (int i = 0; i < 50 && graFrame; ++i) {
        DispatchPending();
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(10);
    }
    wxEvtHandler::RemoveFilter(&inne);
    EXPECT_EQ(inne.count, 1);
    EXPECT_EQ(graFrame, nullptr);
}

} // namespace
