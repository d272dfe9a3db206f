// Drawing of the board view and of the window as a whole, and the paint that puts it on the
// window. Every operation draws on the device context it is given (the window's back buffer, or
// any bitmap) and marks the part of the window it covers for the next paint.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "window/WindowDrawing.h"

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace {

enum SquarePictureIndex {
    kPlain = 0,
    kWordTimes2 = 5,
    kWordTimes3 = 6,
    kStart = 7,
};

int SquarePictureOf(const Pole& square) {
    if (square.start == 1) return kStart;
    if (square.mnoznik == 3) return kWordTimes3;
    if (square.mnoznik == 2) return kWordTimes2;
    switch (square.premia) {
    case 5:
        return 4;
    case 3:
        return 3;
    case 2:
        return 2;
    case 1:
        return 1;
    default:
        return kPlain;
    }
}

// Top-left pixel of the 16 x 16 picture of square (x, y), and of the tile laid on it.
int SquareLeft(int x) {
    return 16 * (x - 1);
}
int TileLeft(int x) {
    return 16 * x - 15;
}

// The parts of the window that each drawing covers.
const wxRect kBoardArea(0, 0, 240, 240);
const wxRect kRackArea(120, 244, 120, 26);
const wxRect kExchangeRowArea(123, 218, 7 * 16, 16);

wxRect SquareArea(int x, int y) {
    return wxRect(SquareLeft(x), SquareLeft(y), 16, 16);
}

} // namespace

void DrawPicture(wxDC& dc, const wxBitmap* bitmap, int x, int y) {
    // A picture that never loaded, or loaded without pixels, leaves what is under it.
    if (bitmap && bitmap->IsOk() && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0)
        dc.DrawBitmap(*bitmap, x, y, false);
}

const wxBitmap* TilePicture(const GraFrame& frame, char letter) {
    const int index = LetterToIndex(letter);
    return index > 0 ? frame.m_bmpTiles[index] : nullptr;
}

const wxBitmap* SquareTilePicture(const GraFrame& frame, int x, int y) {
    const Pole& square = plansza[x][y];
    if (square.litera == 0) return nullptr;
    if (square.literaBlanka != 0) {
        const int index = LetterToIndex(square.literaBlanka);
        return index > 0 ? frame.m_bmpBlankTiles[index] : nullptr;
    }
    return TilePicture(frame, square.litera);
}

const wxBitmap* SquarePicture(const GraFrame& frame, int x, int y) {
    return frame.m_bmpSquares[SquarePictureOf(plansza[x][y])];
}

void FillWithBackground(GraFrame& frame, wxDC& dc, int x, int y, int w, int h) {
    dc.SetClippingRegion(x, y, w, h);
    frame.DrawBackground(dc);
}

void GraFrame::DrawBackground(wxDC& dc) {
    int w = 0;
    int h = 0;
    GetClientSize(&w, &h);
    // Intersected with whatever the caller clipped to, so only the caller's rectangle changes.
    dc.SetClippingRegion(0, 0, kClientWidth, kClientHeight);
    const wxBitmap* tile = m_bmpBackground;
    // A background without pixels is not tiled: stepping by a width of 0 would never end.
    if (tile && tile->IsOk() && tile->GetWidth() > 0 && tile->GetHeight() > 0) {
        for (int x = 0; x < w; x += tile->GetWidth())
            for (int y = 0; y < h; y += tile->GetHeight())
                dc.DrawBitmap(*tile, x, y, false);
        wxCoord left = 0, top = 0, width = 0, height = 0;
        dc.GetClippingBox(&left, &top, &width, &height);
        RefreshRect(wxRect(left, top, width, height), false);
    }
    dc.DestroyClippingRegion();
}

void GraFrame::DrawBoard(wxDC& dc) {
    if (!m_boardView) return;
    if (!buforPlanszy.IsOk()) return;
    wxMemoryDC board(buforPlanszy);
    for (int y = 1; y <= 15; ++y) {
        for (int x = 1; x <= 15; ++x) {
            DrawPicture(board, SquarePicture(*this, x, y), SquareLeft(x), SquareLeft(y));
            DrawPicture(board, SquareTilePicture(*this, x, y), TileLeft(x), TileLeft(y));
        }
    }
    if (m_markPlaced) {
        // The memory context's own black pen and white brush draw the marks.
        for (int i = 0; i < m_placedCount; ++i) {
            const wxPoint& p = m_placedPos[i];
            board.DrawRoundedRectangle(16 * p.x - 13, 16 * p.y - 13, 3, 3, 1.0);
        }
    }
    dc.Blit(0, 0, 240, 240, &board, 0, 0, wxCOPY, false);
    board.SelectObject(wxNullBitmap);
    RefreshRect(kBoardArea, false);
}

void GraFrame::DrawExchangeRow(wxDC& dc) {
    if (m_boardView) return;
    for (int i = 0; i < 7; ++i) {
        DrawPicture(dc, m_bmpExchangeSlot, 123 + 16 * i, 218);
        char letter = m_exchangeRow[i];
        if (letter == 0 && m_exchangeTarget == i) letter = m_dragLetter;
        if (letter != 0) DrawPicture(dc, TilePicture(*this, letter), 124 + 16 * i, 219);
    }
    RefreshRect(kExchangeRowArea, false);
}

void GraFrame::DrawRack(wxDC& dc) {
    if (m_movePending) {
        // The placed move waits for the next player's answer: no rack is shown meanwhile.
        FillWithBackground(*this, dc, 120, 244, 120, 60);
        return;
    }
    const Gracz* mover = gra->gracze[gra->aktualny];
    if (!mover || mover->komputer) return;
    const Gracz* shown = gra->gracze[gra->widocznyGracz];
    RefreshRect(kRackArea, false);
    wxDCClipper clip(dc, 120, 244, 120, 60);
    DrawPicture(dc, m_bmpRack, 120, 244);
    if (!shown) return;
    for (int i = 0; i < kRackSize; ++i) {
        const char letter = shown->stojak[i];
        if (letter != 0) DrawPicture(dc, TilePicture(*this, letter), 125 + 16 * i, 245);
    }
}

void GraFrame::RefreshChooserArea(wxDC& dc) {
    if (m_boardView) return;
    if (m_blanksPlaced > m_blanksChosen)
        DrawBlankChooser(dc);
    else
        FillWithBackground(*this, dc, 15, 147, 128, 64);
}

void GraFrame::DrawDragHover(wxDC& dc, int x, int y) {
    if (!m_boardView) return;
    const int hx = m_hoverSquare->x;
    const int hy = m_hoverSquare->y;
    // The stylus stays on its square: the square shows what it showed. Whether the tile floats
    // over it follows from the drag's state (DragTileFloats).
    if (x == hx && y == hy) return;
    if (x > 0) {
        DrawPicture(dc, SquarePicture(*this, x, y), SquareLeft(x), SquareLeft(y));
        DrawPicture(dc, SquareTilePicture(*this, x, y), TileLeft(x), TileLeft(y));
        RefreshRect(SquareArea(x, y), false);
    }
    if (hx > 0) {
        // Over a free square the tile stands in place; over a tile it floats above it.
        const wxBitmap* tile =
            CanDropAt(hx, hy) ? TilePicture(*this, m_dragLetter) : SquareTilePicture(*this, hx, hy);
        DrawPicture(dc, tile, TileLeft(hx), TileLeft(hy));
        RefreshRect(SquareArea(hx, hy), false);
    }
}

BackBufferDC::BackBufferDC(GraFrame& frame) : wxMemoryDC(*frame.m_backBuffer) {}

BackBufferDC::~BackBufferDC() {
    SelectObject(wxNullBitmap);
}

void ComposeWindow(GraFrame& frame, wxDC& dc, bool withBackground) {
    if (withBackground) frame.DrawBackground(dc);
    frame.RefreshChooserArea(dc);
    frame.DrawBoard(dc);
    // A tile held over a free square stands in it.
    frame.DrawDragHover(dc, -1, -1);
    frame.DrawRack(dc);
    frame.DrawExchangeRow(dc);
    frame.DrawInfoPanel(dc);
}

void GraFrame::OnPaint(wxPaintEvent&) {
    ++m_paintCount;
    wxPaintDC paint(this);
    // The toolkit clips the paint to the parts marked since the last one.
    if (m_backBuffer && m_backBuffer->IsOk()) paint.DrawBitmap(*m_backBuffer, 0, 0, false);
    // The floating tile lies over what the buffer holds and is never part of it, so that
    // nothing needs putting back where it passed.
    if (DragTileFloats())
        DrawPicture(paint, TilePicture(*this, m_dragLetter), m_dragPos.x, m_dragPos.y);
    // The toolkit draws a disabled button's picture half see-through, over what the paint put
    // beneath it: a prompt or a floating tile would show through. Beneath each one the paint
    // lays the button's own picture, greyed, so that the button shows whole and the same
    // whatever the window holds under it.
    for (wxWindow* child : GetChildren()) {
        auto* button = dynamic_cast<wxBitmapButton*>(child);
        if (!button || !button->IsShown() || button->IsEnabled()) continue;
        const wxBitmap picture = button->GetBitmapLabel();
        if (!picture.IsOk() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0) continue;
        const wxBitmap greyed(picture.ConvertToImage().ConvertToDisabled());
        paint.DrawBitmap(greyed, button->GetPosition(), false);
    }
}

void GraFrame::Refresh(bool eraseBackground, const wxRect* rect) {
    if (m_markWatcher) m_markWatcher(rect ? *rect : wxRect(GetClientSize()));
    wxFrame::Refresh(eraseBackground, rect);
}

void GraFrame::Redraw(bool withBackground) {
    BackBufferDC buffer(*this);
    ComposeWindow(*this, buffer, withBackground);
    Refresh(false);
}
