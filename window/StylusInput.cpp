// The stylus: taps and drags that move letters between the rack, the board, the exchange row
// and the blank chooser. A small state machine in m_dragState: idle, pressed on a tile, dragging.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "window/WindowDrawing.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/event.h>

namespace {

enum DragState { kDragging = 0, kPressed = 1, kIdle = 2 };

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

// After a drag has ended, wherever the letter went. The toolkit's drag image does not put back
// what lay under it, neither where it was last shown nor everywhere it passed between the
// squares, the rack and the exchange row; only the whole window drawn again from the game's
// state leaves nothing of the drag on the display.
void ClearDragTraces(GraFrame& frame) {
    frame.Redraw(true);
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
            WindowDC dc(this);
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
                WindowDC dc(this);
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
                WindowDC dc(this);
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
                    WindowDC dc(this);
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
        WindowDC dc(this);
        DrawRack(dc);
        m_dragState = kIdle;
        m_dragImage = nullptr;
        return;
    }

    if (type == wxEVT_LEFT_UP && m_dragState == kDragging) {
        // The drop goes where the last motion left the targets, not where the stylus rose.
        m_dragImage->EndDrag();
        delete m_dragImage;
        m_dragImage = nullptr;
        const wxPoint hover = *m_hoverSquare;
        *m_hoverSquare = wxPoint(-1, -1);
        if (hover.x > 0 && CanDropAt(hover.x, hover.y)) {
            PutLetterOnBoard(hover.x, hover.y);
        } else if (m_exchangeTarget >= 0) {
            m_exchangeRow[m_exchangeTarget] = m_dragLetter;
            m_exchangeTarget = -1;
            ++m_exchangeCount;
            UpdateExchangeButton();
            UpdateMoveStatus();
        } else {
            rack[m_rackSlot] = m_dragLetter;
        }
        m_dragState = kIdle;
        m_rackSlot = -1;
        ClearDragTraces(*this);
        return;
    }

    if (type != wxEVT_MOTION || !event.ButtonIsDown(wxMOUSE_BTN_ANY)) return;

    if (m_dragState == kPressed) {
        // The first motion with the stylus held starts the drag, however short.
        m_dragState = kDragging;
        rack[m_rackSlot] = 0;
        const wxBitmap* picture = TilePicture(*this, m_dragLetter);
        if (picture && picture->IsOk()) m_dragImage = new wxDragImage(*picture, wxNullCursor);
        if (!m_dragImage || !m_dragImage->BeginDrag(wxPoint(0, 0), this, false, nullptr)) {
            delete m_dragImage;
            m_dragImage = nullptr;
            rack[m_rackSlot] = m_dragLetter;
            m_dragState = kIdle;
            return;
        }
        m_dragImage->Move(wxPoint(x, y));
        WindowDC dc(this);
        DrawRack(dc);
        ShowDragImage(*this, dc);
        return;
    }

    if (m_dragState != kDragging) return;
    m_dragImage->Hide();
    WindowDC dc(this);
    if (m_boardView && InBoardZone(x, y)) {
        const wxPoint previous = *m_hoverSquare;
        *m_hoverSquare = SquareUnder(x, y);
        DrawDragHover(dc, previous.x, previous.y);
        dc.CopyToWindow();
        m_dragImage->Move(wxPoint(x, y));
        return;
    }

    bool keepHidden = false;
    const int over = InRackZone(x, y) ? (x - 126) / 16 : -1;
    const int exchangeSlot = ExchangeSlotAt(x, y);
    if (over >= 0 && rack[over] != 0) {
        if (over != m_rackSlot) {
            // The empty place moves to the slot under the stylus; the letters between shift.
            for (int s = m_rackSlot; s < over; ++s)
                rack[s] = rack[s + 1];
            for (int s = m_rackSlot; s > over; --s)
                rack[s] = rack[s - 1];
            rack[over] = 0;
            m_rackSlot = over;
            m_dragImage->Hide();
            DrawRack(dc);
            ShowDragImage(*this, dc);
        }
    } else if (exchangeSlot >= 0) {
        if (m_exchangeRow[exchangeSlot] == 0) {
            m_exchangeTarget = exchangeSlot;
            m_dragImage->Hide();
            DrawExchangeRow(dc);
            keepHidden = true;
        } else {
            m_exchangeTarget = -1;
            DrawExchangeRow(dc);
        }
    } else if (m_exchangeTarget >= 0) {
        m_exchangeTarget = -1;
        DrawExchangeRow(dc);
    }

    const wxPoint previous = *m_hoverSquare;
    *m_hoverSquare = wxPoint(-1, -1);
    if (previous.x > 0) DrawDragHover(dc, previous.x, previous.y);
    if (!keepHidden) ShowDragImage(*this, dc);
    dc.CopyToWindow();
    m_dragImage->Move(wxPoint(x, y));
}

void GraFrame::AbandonDrag() {
    if (m_dragState == kPressed) {
        // Pressed but not moved: the letter never left its slot.
        m_dragState = kIdle;
        m_rackSlot = -1;
        return;
    }
    // During a drop the image is already gone and the drop itself places the letter.
    if (m_dragState != kDragging || !m_dragImage) return;
    m_dragImage->EndDrag();
    delete m_dragImage;
    m_dragImage = nullptr;
    gra->gracze[gra->widocznyGracz]->stojak[m_rackSlot] = m_dragLetter;
    *m_hoverSquare = wxPoint(-1, -1);
    m_exchangeTarget = -1;
    m_dragState = kIdle;
    m_rackSlot = -1;
    ClearDragTraces(*this);
}
