// Laying the tiles of a move and taking them back, the records of the blanks on the board and
// the exchange row. Every change of the laid tiles ends by judging the move again.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"

#include "window/WindowDrawing.h"
#include <cstring>
#include <utility>

#include <wx/bmpbuttn.h>

namespace {

const wxPoint kNoSquare(-1, -1);

char* ShownRack() {
    return gra->gracze[gra->widocznyGracz]->stojak;
}

// Puts a letter that leaves the board or the exchange row back on the shown rack. The letter
// always came from that rack, so a slot is free; a full rack is never written past its end.
void ReturnToRack(char letter) {
    char* rack = ShownRack();
    const int slot = FirstEmptySlot(rack);
    if (slot >= 0) rack[slot] = letter;
}

// Index of the tile of this turn lying on (x, y), or -1.
int PlacedTileAt(const GraFrame& frame, int32_t x, int32_t y) {
    for (int i = 0; i < frame.m_placedCount; ++i)
        if (frame.m_placedPos[i].x == x && frame.m_placedPos[i].y == y) return i;
    return -1;
}

void SwapPlaced(GraFrame& frame, int a, int b) {
    std::swap(frame.m_placedLetters[a], frame.m_placedLetters[b]);
    std::swap(frame.m_placedPos[a], frame.m_placedPos[b]);
}

// The part of the screen where a press picks a tile from the rack. The bounds are fractional,
// so the comparison is made in doubles.
bool InRackZone(int32_t x, int32_t y) {
    const double px = x;
    const double py = y;
    return px > 125.0 && px < 234.0 && py > 246.8 && py < 258.8;
}

constexpr int kRackLeft = 126;
constexpr int kRackSlotWidth = 16;
constexpr int kSquarePixels = 16;

} // namespace

void GraFrame::ResetTurnState() {
    if (!m_movePending) m_placedCount = 0;
    std::memset(m_exchangeRow, 0, sizeof m_exchangeRow);
    m_exchangeCount = 0;
    m_inputEnabled = (gra->aktualny == gra->widocznyGracz) ? 1 : 0;
    m_dragState = 2;
    *m_hoverSquare = kNoSquare;
    m_dragLetter = 'A';
}

int32_t GraFrame::HitRackOrTakeBack(int32_t x, int32_t y) {
    if (InRackZone(x, y)) {
        const int slot = (x - kRackLeft) / kRackSlotWidth;
        if (ShownRack()[slot] != 0) return slot;
    }
    if (!m_boardView) return -1;

    const int column = x / kSquarePixels + 1;
    const int row = y / kSquarePixels + 1;
    const int found = PlacedTileAt(*this, column, row);
    if (found < 0) return -1;

    --m_placedCount;
    SwapPlaced(*this, found, m_placedCount);
    const char letter = m_placedLetters[m_placedCount];
    const wxPoint square = m_placedPos[m_placedCount];

    if (letter == kBlank) {
        ClearBlank(square.x, square.y);
        if (m_blanksPlaced > 0) --m_blanksPlaced;
    }
    char* rack = ShownRack();
    const int slot = FirstEmptySlot(rack);
    if (slot >= 0) rack[slot] = letter;
    m_btnPoloz->Enable(m_placedCount > 0);
    plansza[square.x][square.y].litera = 0;
    UpdateMoveStatus();
    {
        BackBufferDC dc(*this);
        DrawBoard(dc);
    }
    return slot;
}

bool GraFrame::CanDropAt(int32_t x, int32_t y) const {
    return plansza[x][y].litera == 0;
}

void GraFrame::PutLetterOnBoard(int32_t x, int32_t y) {
    // A rack holds seven tiles and the bag two blanks: more cannot come from a real rack.
    if (m_placedCount >= kRackSize) return;
    const char letter = m_dragLetter;
    if (letter == kBlank && m_blanksPlaced < 2) {
        m_blankPos[m_blanksPlaced] = wxPoint(x, y);
        ++m_blanksPlaced;
        if (m_boardView) {
            wxCommandEvent none;
            OnInne(none);
        }
        if (!m_boardView) {
            BackBufferDC dc(*this);
            DrawBlankChooser(dc);
        }
    }
    m_moveScore += LetterPoints(letter);
    plansza[x][y].litera = letter;
    plansza[x][y].literaBlanka = 0;
    m_placedLetters[m_placedCount] = letter;
    m_placedPos[m_placedCount] = wxPoint(x, y);
    ++m_placedCount;
    m_btnPoloz->Enable();
    UpdateMoveStatus();
}

bool GraFrame::MoveTileToEnd(int32_t x, int32_t y) {
    if (!m_boardView || m_placedCount <= 0) return false;
    const int found = PlacedTileAt(*this, x, y);
    if (found < 0) return false;
    SwapPlaced(*this, found, m_placedCount - 1);
    return true;
}

void GraFrame::ClearBlank(int32_t x, int32_t y) {
    if (m_blanksPlaced <= 0) return;
    Pole& square = plansza[x][y];
    const int last = m_blanksPlaced >= 2 ? 1 : 0;
    if (last == 1 && m_blankPos[0] == wxPoint(x, y)) m_blankPos[0] = m_blankPos[1];
    if (square.literaBlanka != 0) --m_blanksChosen;
    square.literaBlanka = 0;
    m_blankPos[last] = kNoSquare;
}

void GraFrame::TakeBackLastTile() {
    if (m_placedCount <= 0) return;
    char* rack = ShownRack();
    const int slot = FirstEmptySlot(rack);
    --m_placedCount;
    const char letter = m_placedLetters[m_placedCount];
    const wxPoint square = m_placedPos[m_placedCount];

    if (letter == kBlank) {
        ClearBlank(square.x, square.y);
        if (m_blanksPlaced > 0) --m_blanksPlaced;
        if (!m_boardView) {
            BackBufferDC dc(*this);
            if (m_blanksPlaced > m_blanksChosen) {
                DrawBlankChooser(dc);
            } else {
                dc.SetClippingRegion(15, 147, 128, 64);
                DrawBackground(dc);
                dc.DestroyClippingRegion();
            }
        }
    }
    if (slot >= 0) rack[slot] = letter;
    plansza[square.x][square.y].litera = 0;
    m_btnPoloz->Enable(m_placedCount > 0);
    UpdateMoveStatus();
}

void GraFrame::UnselectExchangeTile(int32_t i) {
    ReturnToRack(m_exchangeRow[i]);
    m_exchangeRow[i] = 0;
    --m_exchangeCount;
    BackBufferDC dc(*this);
    DrawExchangeRow(dc);
}

void GraFrame::UpdateExchangeButton() {
    m_btnWymien->Enable(m_exchangeCount >= 1);
    BackBufferDC dc(*this);
    DrawExchangeRow(dc);
}
