// Getting the game's drawing onto the display from inside a handler that has not returned: the
// turns of computer players are played inside the handler that handed them the turn, and the
// window shows only what its paint draws.
#include "window/GraFrame.h"

#include <vector>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

// How long a game waits for its window to reach the display at all: a window manager maps a
// new window within a few milliseconds, and a window that never shows must not hold up play.
constexpr long kFirstPaintWaitMs = 1000;

// While the game yields to the window system, a request to close a window (the desktop's close
// box) would end the game or its start window under the turn being played. The request is held
// and made again once the event loop runs again.
class CloseRequestsHeld : public wxEventFilter {
  public:
    CloseRequestsHeld() { wxEvtHandler::AddFilter(this); }
    ~CloseRequestsHeld() override {
        wxEvtHandler::RemoveFilter(this);
        for (const wxWeakRef<wxWindow>& window : held_)
            wxTheApp->CallAfter([window] {
                if (window) window->Close();
            });
    }
    CloseRequestsHeld(const CloseRequestsHeld&) = delete;
    CloseRequestsHeld& operator=(const CloseRequestsHeld&) = delete;

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_CLOSE_WINDOW) return Event_Skip;
        auto& close = static_cast<wxCloseEvent&>(event);
        if (!close.CanVeto()) return Event_Skip;
        close.Veto();
        if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow))
            held_.emplace_back(window);
        return Event_Processed;
    }

  private:
    std::vector<wxWeakRef<wxWindow>> held_;
};

// Hands out what the window system has queued for drawing: paints, and the showing and placing
// of windows. A click or a key waits for the event loop, and so do the program's own queued
// calls and idle work, so nothing of the game runs in between.
void YieldToPaints() {
    CloseRequestsHeld held;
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
    // On X11 the parts marked for painting are painted here and now.
    Update();
    // A Wayland compositor takes a frame only from the event loop, and a new window reaches
    // any display only through it.
    YieldToPaints();
    if (m_painted || m_awaitedFirstPaint) return;
    m_awaitedFirstPaint = 1;
    wxStopWatch waited;
    while (!m_painted && waited.Time() < kFirstPaintWaitMs) {
        wxMilliSleep(2);
        YieldToPaints();
    }
}
