// Drawing of the board view and of the window as a whole. Every operation draws on the device
// context it is given, so one operation serves an off-screen buffer and the window alike.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "window/WindowDrawing.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dragimag.h>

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

} // namespace

void DrawPicture(wxDC& dc, const wxBitmap* bitmap, int x, int y) {
    // A picture that never loaded, or loaded without pixels, leaves what is under it.
    if (bitmap && bitmap->IsOk() && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0) {
        dc.DrawBitmap(*bitmap, x, y, false);
        MarkDrawn(dc, x, y, bitmap->GetWidth(), bitmap->GetHeight());
    }
}

void MarkDrawn(wxDC& dc, int x, int y, int w, int h) {
    dc.CalcBoundingBox(x, y);
    dc.CalcBoundingBox(x + w, y + h);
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
        MarkDrawn(dc, left, top, std::min<int>(width, w - left), std::min<int>(height, h - top));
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
    MarkDrawn(dc, 0, 0, 240, 240);
    board.SelectObject(wxNullBitmap);
}

void GraFrame::DrawExchangeRow(wxDC& dc) {
    if (m_boardView) return;
    for (int i = 0; i < 7; ++i) {
        DrawPicture(dc, m_bmpExchangeSlot, 123 + 16 * i, 218);
        char letter = m_exchangeRow[i];
        if (letter == 0 && m_exchangeTarget == i) letter = m_dragLetter;
        if (letter != 0) DrawPicture(dc, TilePicture(*this, letter), 124 + 16 * i, 219);
    }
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
    if (x == hx && y == hy) {
        if (hx > 0 && !CanDropAt(hx, hy)) ShowDragImage(*this, dc);
        return;
    }
    if (x > 0) {
        DrawPicture(dc, SquarePicture(*this, x, y), SquareLeft(x), SquareLeft(y));
        DrawPicture(dc, SquareTilePicture(*this, x, y), TileLeft(x), TileLeft(y));
    }
    if (hx > 0) {
        if (CanDropAt(hx, hy)) {
            DrawPicture(dc, TilePicture(*this, m_dragLetter), TileLeft(hx), TileLeft(hy));
            return;
        }
        DrawPicture(dc, SquareTilePicture(*this, hx, hy), TileLeft(hx), TileLeft(hy));
        ShowDragImage(*this, dc);
    }
}

namespace {

wxBitmap& WindowPicture(GraFrame& frame) {
    if (!frame.m_windowPicture)
        frame.m_windowPicture = new wxBitmap(kClientWidth, kClientHeight, -1);
    return *frame.m_windowPicture;
}

} // namespace

WindowDC::WindowDC(GraFrame* frame) : wxMemoryDC(WindowPicture(*frame)), frame_(frame) {}

WindowDC::~WindowDC() {
    CopyToWindow();
    SelectObject(wxNullBitmap);
}

void WindowDC::CopyToWindow() {
    // A pixel of margin: a text's shading may reach a pixel past the extent it reports.
    wxRect drawn(wxPoint(MinX() - 1, MinY() - 1), wxPoint(MaxX(), MaxY()));
    const bool anything = MaxX() > MinX() && MaxY() > MinY();
    ResetBoundingBox();
    drawn.Intersect(wxRect(0, 0, kClientWidth, kClientHeight));
    if (!anything || drawn.IsEmpty() || !frame_->m_painted) return;
    {
        wxClientDC window(frame_);
        window.Blit(drawn.x, drawn.y, drawn.width, drawn.height, this, drawn.x, drawn.y, wxCOPY,
                    false);
    }
    for (wxWindow* child : frame_->GetChildren())
        if (child->IsShown() && dynamic_cast<wxBitmapButton*>(child) &&
            child->GetRect().Intersects(drawn))
            child->Refresh();
}

void ShowDragImage(GraFrame& frame, wxDC& dc) {
    if (auto* window = dynamic_cast<WindowDC*>(&dc)) window->CopyToWindow();
    if (frame.m_dragImage) frame.m_dragImage->Show();
}

void ComposeWindow(GraFrame& frame, wxDC& dc, bool withBackground) {
    if (withBackground) frame.DrawBackground(dc);
    frame.RefreshChooserArea(dc);
    frame.DrawBoard(dc);
    frame.DrawRack(dc);
    frame.DrawExchangeRow(dc);
    frame.DrawInfoPanel(dc);
}

void GraFrame::OnPaint(wxPaintEvent&) {
    m_painted = 1;
    if (!buforEkranu.IsOk()) {
        wxPaintDC paint(this);
        return;
    }
    wxMemoryDC screen(buforEkranu);
    ComposeWindow(*this, screen, true);
    {
        // The window's picture follows the paint, so that the drawing between paints builds on
        // what the window shows.
        wxMemoryDC picture(WindowPicture(*this));
        picture.Blit(0, 0, kClientWidth, kClientHeight, &screen, 0, 0, wxCOPY, false);
    }
    wxPaintDC paint(this);
    paint.Blit(0, 0, kClientWidth, kClientHeight, &screen, 0, 0, wxCOPY, false);
}

void GraFrame::Redraw(bool withBackground) {
    if (!buforEkranu.IsOk()) return;
    wxMemoryDC screen(buforEkranu);
    ComposeWindow(*this, screen, withBackground);
    WindowDC window(this);
    window.Blit(0, 0, kClientWidth, kClientHeight, &screen, 0, 0, wxCOPY, false);
    MarkDrawn(window, 0, 0, kClientWidth, kClientHeight);
}
