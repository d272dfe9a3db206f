// What the display itself shows, read back from the X server: the picture buttons and any text
// drawn straight onto a window live only there, not in the program's off-screen bitmaps.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

// Lets the toolkit finish every drawing it has queued (its redraws run from the event loop).
void SettleScreen();
// The client area of the window as the display shows it now, read at the place where the X
// server has the window now (a window manager's frame moves it).
wxImage GrabClientArea(wxWindow* window);
// A rectangle of the whole screen as the display shows it now.
wxImage GrabScreen(const wxRect& area);

// The first pixel (row by row) at which two pictures of one size differ, and how many do;
// an empty answer when they are equal.
struct PixelDifference {
    int count = 0;
    wxPoint first{-1, -1};
    std::string Describe(const wxImage& a, const char* aName, const wxImage& b,
                         const char* bName) const;
};
PixelDifference Compare(const wxImage& a, const wxImage& b);

// Whether the display shows the window exactly as a full redraw of its present state does:
// the display is read, the whole window with its buttons is painted again and read once more.
// A failure names the action and the first pixel that differs. The full redraw leaves the
// display right for the next action, so one fault is reported once.
::testing::AssertionResult ShowsAFullRedraw(wxWindow* window, const std::string& action);
