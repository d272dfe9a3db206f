// The stylus: taps and drags that move letters between the rack, the board, the exchange row
// and the blank chooser. A small state machine in m_dragState: idle, pressed on a tile, dragging.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "window/WindowDrawing.h"

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/utils.h>

namespace {

// Hit zones in client pixels; every bound is strict.
bool InBoardZone(int x, int y) {
    return x > 0 && x < 240 && y > 0 && y < 240;
}

// The rack zone's vertical bounds fall between pixels (246.8 and 258.8).
bool InRackZone(int x, int y) {
    return x > 125 && x < 234 && y >= 247 && y <= 258;
}

int ExchangeSlotAt(int x, int y) {
    if (x > 123 && x < 235 && y > 218 && y < 234) return (x - 123) / 16;
    return -1;
}

int ChooserCellAt(int x, int y) {
    if (x > 15 && x < 127 && y > 147 && y < 230) return (x - 15) / 14 + 8 * ((y - 147) / 14);
    return -1;
}

// The letter of chooser cell k: the k-th letter that has tiles, the blank left out.
char ChooserLetter(int k) {
    for (int i = 0; i < kAlphabetSize; ++i) {
        const char letter = IndexToLetter(i);
        if (LetterTileCount(letter) <= 0 || letter == kBlank) continue;
        if (k-- == 0) return letter;
    }
    return 0;
}

constexpr int kChooserCells = 32;

wxPoint SquareUnder(int x, int y) {
    return wxPoint(x / 16 + 1, y / 16 + 1);
}

} // namespace

void GraFrame::OnMouse(wxMouseEvent& event) {
    if (!m_inputEnabled || m_movePending || m_gameOver) return;
    char* rack = gra->gracze[gra->widocznyGracz]->stojak;
    const wxEventType type = event.GetEventType();
    const int x = event.GetX();
    const int y = event.GetY();

    if (type == wxEVT_RIGHT_DOWN && m_dragState == kIdle) {
        if (MoveTileToEnd(x / 16 + 1, y / 16 + 1)) {
            TakeBackLastTile();
            UpdateMoveStatus();
            BackBufferDC dc(*this);
            DrawRack(dc);
            DrawBoard(dc);
            RefreshChooserArea(dc);
        }
        if (!m_boardView) {
            const int slot = ExchangeSlotAt(x, y);
            if (slot >= 0 && m_exchangeRow[slot] != 0) {
                UnselectExchangeTile(slot);
                UpdateExchangeButton();
                UpdateMoveStatus();
                BackBufferDC dc(*this);
                DrawRack(dc);
                DrawExchangeRow(dc);
                DrawInfoPanel(dc);
            }
        }
        return;
    }

    if (type == wxEVT_LEFT_DOWN && m_dragState == kIdle) {
        m_rackSlot = HitRackOrTakeBack(x, y);
        if (m_rackSlot < 0) {
            const int slot = ExchangeSlotAt(x, y);
            if (slot >= 0) {
                // A letter of the exchange row goes back to the rack and can be dragged on.
                if (m_exchangeRow[slot] == 0) return;
                const int free = FirstEmptySlot(rack);
                if (free < 0) return;
                rack[free] = m_exchangeRow[slot];
                m_exchangeRow[slot] = 0;
                --m_exchangeCount;
                m_rackSlot = free;
                UpdateExchangeButton();
                UpdateMoveStatus();
                BackBufferDC dc(*this);
                DrawInfoPanel(dc);
            } else {
                const int cell = ChooserCellAt(x, y);
                if (cell >= 0 && m_blanksPlaced > m_blanksChosen && m_blanksChosen < 2) {
                    if (cell >= kChooserCells) return;
                    // Blanks receive their letters in the order they were laid.
                    const wxPoint& square = m_blankPos[m_blanksChosen];
                    plansza[square.x][square.y].literaBlanka = ChooserLetter(cell);
                    ++m_blanksChosen;
                    UpdateMoveStatus();
                    BackBufferDC dc(*this);
                    RefreshChooserArea(dc);
                    DrawBoard(dc);
                }
                return;
            }
        }
        m_dragState = kPressed;
        m_dragLetter = rack[m_rackSlot];
        m_pressPos = wxPoint(x, y);
        UpdateMoveStatus();
        return;
    }

    if (type == wxEVT_LEFT_UP && m_dragState == kPressed) {
        // A tap: the letter never left the rack.
        BackBufferDC dc(*this);
        DrawRack(dc);
        m_dragState = kIdle;
        return;
    }

    if (type == wxEVT_LEFT_UP && m_dragState == kDragging) {
        // The drop goes where the last motion left the targets, not where the stylus rose.
        const wxRect floating = FloatingTileArea();
        if (HasCapture()) ReleaseMouse();
        const wxPoint hover = *m_hoverSquare;
        *m_hoverSquare = wxPoint(-1, -1);
        m_dragState = kIdle;
        RefreshRect(floating, false);
        if (hover.x > 0 && CanDropAt(hover.x, hover.y)) {
            PutLetterOnBoard(hover.x, hover.y);
            BackBufferDC dc(*this);
            DrawDragHover(dc, hover.x, hover.y);
        } else if (m_exchangeTarget >= 0) {
            m_exchangeRow[m_exchangeTarget] = m_dragLetter;
            m_exchangeTarget = -1;
            ++m_exchangeCount;
            UpdateExchangeButton();
            UpdateMoveStatus();
            BackBufferDC dc(*this);
            DrawInfoPanel(dc);
        } else {
            rack[m_rackSlot] = m_dragLetter;
            BackBufferDC dc(*this);
            DrawRack(dc);
        }
        m_rackSlot = -1;
        return;
    }

    if (type != wxEVT_MOTION || !event.ButtonIsDown(wxMOUSE_BTN_ANY)) return;

    if (m_dragState == kPressed) {
        // The first motion with the stylus held starts the drag, however short. A letter
        // without a picture has nothing to carry and stays in the rack.
        const wxBitmap* picture = TilePicture(*this, m_dragLetter);
        if (!picture || !picture->IsOk()) {
            m_dragState = kIdle;
            return;
        }
        m_dragState = kDragging;
        rack[m_rackSlot] = 0;
        // Motions and the release outside the window still come here. A Wayland compositor
        // keeps the pointer with the window its button went down on by itself, and there the
        // toolkit's own grab fails outright on a desktop without a pointer device.
        if (wxGetDisplayInfo().type != wxDisplayWayland && !HasCapture()) CaptureMouse();
        m_dragPos = wxPoint(x, y);
        BackBufferDC dc(*this);
        DrawRack(dc);
        RefreshRect(FloatingTileArea(), false);
        return;
    }

    if (m_dragState != kDragging) return;
    const wxRect floatedBefore = FloatingTileArea();
    BackBufferDC dc(*this);
    if (m_boardView && InBoardZone(x, y)) {
        const wxPoint previous = *m_hoverSquare;
        *m_hoverSquare = SquareUnder(x, y);
        DrawDragHover(dc, previous.x, previous.y);
    } else {
        const int over = InRackZone(x, y) ? (x - 126) / 16 : -1;
        const int exchangeSlot = ExchangeSlotAt(x, y);
        if (over >= 0 && rack[over] != 0) {
            if (over != m_rackSlot) {
                // The empty place moves to the slot under the stylus; the letters between
                // shift.
                for (int s = m_rackSlot; s < over; ++s)
                    rack[s] = rack[s + 1];
                for (int s = m_rackSlot; s > over; --s)
                    rack[s] = rack[s - 1];
                rack[over] = 0;
                m_rackSlot = over;
                DrawRack(dc);
            }
        } else if (exchangeSlot >= 0) {
            // An empty slot under the stylus shows the letter; one that holds a letter is no
            // target.
            m_exchangeTarget = m_exchangeRow[exchangeSlot] == 0 ? exchangeSlot : -1;
            DrawExchangeRow(dc);
        } else if (m_exchangeTarget >= 0) {
            m_exchangeTarget = -1;
            DrawExchangeRow(dc);
        }
        const wxPoint previous = *m_hoverSquare;
        *m_hoverSquare = wxPoint(-1, -1);
        if (previous.x > 0) DrawDragHover(dc, previous.x, previous.y);
    }
    m_dragPos = wxPoint(x, y);
    RefreshRect(floatedBefore, false);
    RefreshRect(FloatingTileArea(), false);
}

bool GraFrame::DragTileFloats() const {
    if (m_dragState != kDragging) return false;
    // An empty exchange slot that would take the tile shows it.
    if (m_exchangeTarget >= 0) return false;
    // So does a board square under the stylus that would take it.
    const wxPoint& square = *m_hoverSquare;
    return !(m_boardView && square.x > 0 && CanDropAt(square.x, square.y));
}

wxRect GraFrame::FloatingTileArea() const {
    if (!DragTileFloats()) return wxRect();
    const wxBitmap* picture = TilePicture(*this, m_dragLetter);
    if (!picture || !picture->IsOk()) return wxRect();
    return wxRect(m_dragPos, picture->GetSize());
}

void GraFrame::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    // Another program took the pointer in the middle of a drag: the letter goes home.
    AbandonDrag();
}

void GraFrame::AbandonDrag() {
    if (m_dragState == kPressed) {
        // Pressed but not moved: the letter never left its slot.
        m_dragState = kIdle;
        m_rackSlot = -1;
        return;
    }
    // During a drop the drag is already over and the drop itself places the letter.
    if (m_dragState != kDragging) return;
    RefreshRect(FloatingTileArea(), false);
    if (HasCapture()) ReleaseMouse();
    gra->gracze[gra->widocznyGracz]->stojak[m_rackSlot] = m_dragLetter;
    const wxPoint hover = *m_hoverSquare;
    *m_hoverSquare = wxPoint(-1, -1);
    m_exchangeTarget = -1;
    m_dragState = kIdle;
    m_rackSlot = -1;
    BackBufferDC dc(*this);
    if (hover.x > 0) DrawDragHover(dc, hover.x, hover.y);
    DrawExchangeRow(dc);
    DrawRack(dc);
}
