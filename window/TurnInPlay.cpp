#include "window/TurnInPlay.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace {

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

} // namespace

TurnInPlay::TurnInPlay() {
    if (turnLevels++ == 0) closeRequests = new CloseRequestsHeld;
}

TurnInPlay::~TurnInPlay() {
    if (--turnLevels > 0) return;
    delete closeRequests;
    closeRequests = nullptr;
}
