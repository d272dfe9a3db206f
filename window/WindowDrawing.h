// Small drawing helpers shared by the game window's drawing, prompts and stylus feedback.
#pragma once

#include <wx/dcmemory.h>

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

// Records that a rectangle of dc has been drawn over. Pictures and copies from another context
// leave no bounds of their own, and the window's drawing context copies only what was drawn.
void MarkDrawn(wxDC& dc, int x, int y, int w, int h);

// A device context for the drawing that does not wait for a paint. It draws into the window's
// picture, the off-screen bitmap that holds what the window shows beneath its buttons (every
// full paint composes it afresh), so that a text drawn here comes out pixel for pixel as a full
// composition draws it: drawn straight onto the window it would come out of another surface of
// the toolkit, shaded a little differently. When the context closes, the part it drew over goes
// to the window in one copy, and the shown buttons over that part draw themselves again: the
// toolkit's buttons draw into the window's own surface, and the copy covers them.
// Before the window's first paint nothing is copied: the window is on its way to the display,
// which may put the drawing on the desktop, and the first paint draws it all.
class WindowDC : public wxMemoryDC {
  public:
    explicit WindowDC(GraFrame* frame);
    ~WindowDC() override;
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    // Puts what has been drawn so far on the display at once. The drag image keeps a copy of
    // what lies under it when it is shown, so the display must hold the drawing by then.
    void CopyToWindow();

  private:
    GraFrame* frame_;
};

// Shows the drag image over what dc has drawn.
void ShowDragImage(GraFrame& frame, wxDC& dc);
