// Getting the game's drawing onto the display from inside a handler that has not returned: the
// turns of computer players are played inside the handler that handed them the turn, and the
// window shows only what its paint draws.
#include "window/GraFrame.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

// How long a game waits for a frame of its window: the toolkit draws one within a few
// milliseconds (a window manager maps a new window within a few more), and a window that the
// display does not paint must not hold up play for long.
constexpr long kPaintWaitMs = 1000;

// While a turn is played, a request to close a window of the program would end the game or its
// start window under the code that plays it. A box's own event loop runs whatever is queued, so
// the request is not made again until no level of the turn is left.
class CloseRequestsHeld : public wxEventFilter {
  public:
    CloseRequestsHeld() { wxEvtHandler::AddFilter(this); }
    ~CloseRequestsHeld() override {
        wxEvtHandler::RemoveFilter(this);
        // From the event loop, after the outermost handler of the turn has returned. Should
        // another turn be in play by then, the request is held again.
        for (const wxWeakRef<wxWindow>& window : held_)
            wxTheApp->CallAfter([window] {
                if (window) window->Close();
            });
    }
    CloseRequestsHeld(const CloseRequestsHeld&) = delete;
    CloseRequestsHeld& operator=(const CloseRequestsHeld&) = delete;
    bool Empty() const { return held_.empty(); }

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_CLOSE_WINDOW) return Event_Skip;
        // The challenge's own box closes as a box does.
        if (dynamic_cast<wxDialog*>(event.GetEventObject())) return Event_Skip;
        auto& close = static_cast<wxCloseEvent&>(event);
        if (close.CanVeto()) close.Veto();
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        const bool known =
            std::any_of(held_.begin(), held_.end(),
                        [window](const wxWeakRef<wxWindow>& w) { return w == window; });
        if (window && !known) held_.emplace_back(window);
        return Event_Processed;
    }

  private:
    std::vector<wxWeakRef<wxWindow>> held_;
};

int turnLevels = 0;
CloseRequestsHeld* closeRequests = nullptr;

// While the game yields to the window system, the toolkit hands out what it counts as the
// window's own business: paints, the showing and placing of windows, and also the pointer's
// motion, entering and leaving and the focus. Every input event (pointer, keys, commands) is
// kept from every handler meanwhile: the game takes no input until the turn's chain returns.
// Motion and crossings met here are dropped, which loses nothing: the next motion tells where
// the pointer is. Clicks and keys are not handed out by the yield at all; they wait for the
// event loop, and so do the program's own queued calls and idle work.
class InputHeldBack : public wxEventFilter {
  public:
    InputHeldBack() { wxEvtHandler::AddFilter(this); }
    ~InputHeldBack() override { wxEvtHandler::RemoveFilter(this); }
    InputHeldBack(const InputHeldBack&) = delete;
    InputHeldBack& operator=(const InputHeldBack&) = delete;

    int FilterEvent(wxEvent& event) override {
        return event.GetEventCategory() == wxEVT_CATEGORY_USER_INPUT ? Event_Ignore : Event_Skip;
    }
};

// Hands out what the window system has queued for drawing, and nothing of the game runs in
// between.
void YieldToPaints() {
    InputHeldBack input;
    // No event loop runs yet when a test drives the window itself.
    wxGUIEventLoop own;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) loop = &own;
    wxEventLoopActivator active(loop);
    loop->YieldFor(wxEVT_CATEGORY_UI);
}

} // namespace

TurnInPlay::TurnInPlay() {
    if (turnLevels++ == 0) closeRequests = new CloseRequestsHeld;
}

TurnInPlay::~TurnInPlay() {
    if (--turnLevels > 0) return;
    delete closeRequests;
    closeRequests = nullptr;
}

bool TurnInPlay::HoldsACloseRequest() {
    return closeRequests && !closeRequests->Empty();
}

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
