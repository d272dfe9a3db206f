// What the display itself shows, read back from the X server: the picture buttons and any text
// drawn straight onto a window live only there, not in the program's off-screen bitmaps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/weakref.h>

class GraFrame;
class wxPaintEvent;
class wxTopLevelWindow;
class wxWindow;

// Lets the toolkit finish every drawing it has queued: runs the program's queued work and the
// toolkit's frame clocks until a whole cycle of them has nothing left to lay out or paint, and
// hands what was drawn to the display (on Wayland: sent to the compositor, so that a grab made
// after this sees it).
void SettleScreen();
// The client area of the window as the display shows it now, read at the place where the X
// server has the window now (a window manager's frame moves it).
wxImage GrabClientArea(wxWindow* window);
// A rectangle of the whole screen as the display shows it now.
wxImage GrabScreen(const wxRect& area);
// The game window's caption (its menu bar) as the display shows it now.
wxImage GrabCaption(GraFrame* frame);
// The client area as the display shows it right now, and again after each event that the
// toolkit hands out until it has nothing left to draw: every frame a person could see.
std::vector<wxImage> GrabEveryFrame(wxWindow* window);

// Sends a top-level window of the program the desktop's request to close it, as a window
// manager's close box does (X11 only).
void AskTheDesktopToClose(wxTopLevelWindow* topLevel);

// The first pixel (row by row) at which two pictures of one size differ, and how many do;
// an empty answer when they are equal.
struct PixelDifference {
    int count = 0;
    wxPoint first{-1, -1};
    std::string Describe(const wxImage& a, const char* aName, const wxImage& b,
                         const char* bName) const;
};
PixelDifference Compare(const wxImage& a, const wxImage& b);

// Whether the display shows the game window exactly as a full redraw of its present state
// does: the display is read, the whole window is composed afresh from the game's state and
// painted again with its buttons, and read once more; and whether the window's own drawing
// (its buffer) is what a full composition gives. A failure names the action and the first
// pixel that differs. The full redraw leaves the display right for the next action, so one
// fault is reported once.
::testing::AssertionResult ShowsAFullRedraw(GraFrame* frame, const std::string& action);

// Holds the game window to the rule that keeps it right on any desktop, whatever the toolkit
// paints: every pixel that an action changes in what the window is to show (its back buffer,
// with the floating tile over it) lies in a part of the window that the action marked for
// painting. A paint in the middle of an action (a computer's turn shown as it is played) puts
// what was marked until then on the display: what changes after it must be marked after it.
// The test runs each of its actions on the window through Action; its step check asks
// EveryChangeMarked.
class MarkWatch {
  public:
    MarkWatch() = default;
    MarkWatch(const MarkWatch&) = delete;
    MarkWatch& operator=(const MarkWatch&) = delete;
    ~MarkWatch();
    void Watch(GraFrame* frame);
    // One action of the test on the watched window: an event handed to it.
    void Action(const std::string& what, const std::function<void()>& action);
    // Whether every action since the last call marked all it changed; a failure names the first
    // that did not, the step it belongs to and the first pixel changed outside every mark.
    ::testing::AssertionResult EveryChangeMarked(const std::string& step);

  private:
    // Holds the changes since the last look against the marks made since, and looks again.
    void Look(const char* when);
    void OnPaint(wxPaintEvent& event);
    wxWeakRef<GraFrame> frame_;
    bool acting_ = false;
    std::string action_;
    wxImage before_;
    std::vector<wxRect> marks_;
    std::string fault_;
};
