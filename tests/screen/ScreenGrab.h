// What the display itself shows, read back from the X server: the picture buttons and any text
// drawn straight onto a window live only there, not in the program's off-screen bitmaps.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class GraFrame;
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
