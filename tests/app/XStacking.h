// The stacking order of the top-level windows as the X server keeps it, with or without a
// window manager (with one, a window's place is its frame's). Windows of other programs that go
// while they are looked at are left out, not reported as errors. Xlib's own header is kept out of
// the tests: its macros clash with the test library's names.
#pragma once

#include <string>
#include <vector>

struct _XDisplay;
using XDisplay = _XDisplay;
using XWindowId = unsigned long; // 0: no window

XDisplay* OpenXDisplay(const std::string& name);
void CloseXDisplay(XDisplay* display);
// The toolkit's own connection to the X server.
XDisplay* ToolkitXDisplay();
// Waits until the server has carried out every request of the connection.
void SyncXDisplay(XDisplay* display);
// Maps a plain window of the given size at the top-left corner, above every other window.
XWindowId MapCoverWindow(XDisplay* display, int width, int height);

// The viewable top-level windows (children of the root, frames under a window manager), the
// lowest first.
std::vector<XWindowId> ViewableTopLevels(XDisplay* display);
// The viewable top-level windows holding a window of the given title; with pid nonzero only
// those of that process (_NET_WM_PID). The lowest first.
std::vector<XWindowId> TopLevelsTitled(XDisplay* display, const std::string& title, long pid = 0);
// The places of top-level windows in the stacking order (0 the lowest, -1 not viewable), all
// from one look at it: other programs' windows coming and going shift every place between two.
std::vector<int> StackingPlaces(XDisplay* display, const std::vector<XWindowId>& topLevels);
// Whether a window (without a window manager: a top-level one) is a dialog by its window type.
bool IsDialogWindow(XDisplay* display, XWindowId w);
// The top-level window (a frame under a window manager) that holds the keyboard focus; 0 when
// none does.
XWindowId FocusedTopLevel(XDisplay* display);
// Whether a window manager has announced itself on the display.
bool WindowManagerRunning(XDisplay* display);
// Where the client area of this title's window begins on the screen, the window manager's
// frame left out; false when no shown window has the title.
bool ClientOrigin(XDisplay* display, const std::string& title, int* x, int* y);
// The colours (0xRRGGBB) of a rectangle of the screen, row by row, as the server shows it;
// empty when the rectangle cannot be read.
std::vector<unsigned long> ScreenPixels(XDisplay* display, int x, int y, int width, int height);
// Asks a window to close, as a window manager's close box does.
void AskToClose(XDisplay* display, XWindowId w);
