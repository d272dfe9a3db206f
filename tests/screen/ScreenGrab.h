// What the display itself shows, read back from the X server: the picture buttons and any text
// drawn straight onto a window live only there, not in the program's off-screen bitmaps.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

// Lets the toolkit finish every drawing it has queued (its redraws run from the event loop).
void SettleScreen();
// The client area of the window as the display shows it now.
wxImage GrabClientArea(wxWindow* window);
