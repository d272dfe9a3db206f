// Small drawing helpers shared by the game window's drawing, prompts and stylus feedback.
#pragma once

#include <wx/dcclient.h>

class GraFrame;
class wxBitmap;
class wxDC;

// Draws a picture at its own size, unmasked; a picture that never loaded draws nothing.
void DrawPicture(wxDC& dc, const wxBitmap* bitmap, int x, int y);
// The tile picture of a letter (the blank "X" has its own), or null.
const wxBitmap* TilePicture(const GraFrame& frame, char letter);
// The picture of the tile on board square (x, y): a blank with a chosen letter shows that
// letter on a blank tile; null while the square is empty.
const wxBitmap* SquareTilePicture(const GraFrame& frame, int x, int y);
// The picture of board square (x, y) itself (plain, premium, word multiplier or start).
const wxBitmap* SquarePicture(const GraFrame& frame, int x, int y);
// Fills a rectangle with the background. Every clipping region of dc is gone afterwards.
void FillWithBackground(GraFrame& frame, wxDC& dc, int x, int y, int w, int h);
// Draws the whole window on dc in the order a full composition uses.
void ComposeWindow(GraFrame& frame, wxDC& dc, bool withBackground);

// A device context on the game window itself, for the drawing that does not wait for a paint.
// The toolkit's buttons draw into the window's own surface: whatever is drawn here under a
// shown button erases it, and the toolkit knows nothing of it. When the context closes, the
// shown buttons are asked to draw themselves again.
// Before the window's first paint the context draws nowhere: the window is on its way to the
// display, which may put the drawing on the desktop, and the first paint draws it all.
class WindowDC : public wxClientDC {
  public:
    explicit WindowDC(GraFrame* frame);
    ~WindowDC() override;
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

  private:
    wxWindow* window_;
};
