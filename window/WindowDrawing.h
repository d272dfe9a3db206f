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
// Draws the whole window on dc in the order a full composition uses, a tile that a drag holds
// over a free square included.
void ComposeWindow(GraFrame& frame, wxDC& dc, bool withBackground);

// The drawing context of everything the game draws outside a paint: the window's back buffer.
// The context itself marks nothing for painting. Each drawing function of the window (DrawBoard,
// DrawRack, FillWithBackground and the others) marks the part of the window it covers, whatever
// context it is given; anything drawn on this context by other means must mark its part with
// RefreshRect, or it stays off the display until something else marks it. The paint copies the
// marked parts to the window. On a desktop where a window shows only what its paint draws
// (Wayland), this is the only way a drawing reaches the screen.
class BackBufferDC : public wxMemoryDC {
  public:
    explicit BackBufferDC(GraFrame& frame);
    ~BackBufferDC() override;
    BackBufferDC(const BackBufferDC&) = delete;
    BackBufferDC& operator=(const BackBufferDC&) = delete;
};
