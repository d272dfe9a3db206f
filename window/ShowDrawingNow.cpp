// Getting the game's drawing onto the display from inside a handler that has not returned: the
// turns of computer players are played inside the handler that handed them the turn, and the
// window shows only what its paint draws.
#include "window/GraFrame.h"

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace {

// How long a game waits for a frame of its window: the toolkit draws one within a few
// milliseconds (a window manager maps a new window within a few more), and a window that the
// display does not paint must not hold up play for long.
constexpr long kPaintWaitMs = 1000;

// While the game yields to the window system, the toolkit hands out what it counts as the
// window's own business: paints, the showing and placing of windows, and also the pointer's
// motion, entering and leaving and the focus. Every input event (pointer, keys, commands) is
// kept from every handler meanwhile: the game takes no input until the turn's chain returns.
// Motion and crossings met here are dropped, which loses nothing: the next motion tells where
// the pointer is. Clicks and keys are not handed out by the yield at all; they wait for the
// event loop, and so do the program's own queued calls and idle work.
class UserInputDropped : public wxEventFilter {
  public:
    UserInputDropped() { wxEvtHandler::AddFilter(this); }
    ~UserInputDropped() override { wxEvtHandler::RemoveFilter(this); }
    UserInputDropped(const UserInputDropped&) = delete;
    UserInputDropped& operator=(const UserInputDropped&) = delete;

    int FilterEvent(wxEvent& event) override {
        return event.GetEventCategory() == wxEVT_CATEGORY_USER_INPUT ? Event_Ignore : Event_Skip;
    }
};

// Hands out what the window system has queued for drawing, and nothing of the game runs in
// between.
void YieldToPaints() {
    UserInputDropped input;
    // No event loop runs yet when a test drives the window itself.
    wxGUIEventLoop own;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) loop = &own;
    wxEventLoopActivator active(loop);
    loop->YieldFor(wxEVT_CATEGORY_UI);
}

} // namespace

void GraFrame::ShowDrawingNow() {
    if (!IsShown()) return;
    TurnInPlay turn;
    if (m_paintCount == m_paintsWhenWaitRanOut) {
        // The display has not painted the window since the game last waited for it in vain.
        YieldToPaints();
        return;
    }
    // The toolkit draws a frame of the window when its frame clock ticks: first it lays out
    // whatever changed size (the caption's new title, a button shown or hidden), then it paints
    // all that needs it, the window's drawing and its caption alike. A paint asked for and done
    // by itself (Update) would leave the caption unlaid and blank. One pixel is marked, so that
    // a frame comes even when the drawing did not change, and the game waits for that frame's
    // paint.
    const uint32_t before = m_paintCount;
    RefreshRect(wxRect(0, 0, 1, 1), false);
    wxStopWatch waited;
    for (;;) {
        YieldToPaints();
        if (m_paintCount != before) return;
        if (waited.Time() >= kPaintWaitMs) break;
        wxMilliSleep(1);
    }
    m_paintsWhenWaitRanOut = m_paintCount;
}
