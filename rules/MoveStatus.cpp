// Judges the move being laid after every change and reports the verdict: the two message lines
// of the panel view, the status caption and the place and exchange buttons. The dictionary is
// not consulted here; only a challenge looks words up.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "platform/Text.h"
#include "rules/GameTexts.h"

#include "window/WindowDrawing.h"
#include <cstdio>
#include <cstring>

#include <wx/bmpbuttn.h>

namespace {

// The message buffers hold 100 bytes.
void SetLine(char* buffer, const char* text) {
    std::snprintf(buffer, 100, "%s", text);
}

} // namespace

void GraFrame::UpdateMoveStatus() {
    m_btnWymien->Disable();
    if (m_gameOver) {
        SetStatusCaption(FromCp1250(Cp1250Text(GameText::kGameOver)));
        return;
    }
    SetLine(m_msgLine1, "");
    SetLine(m_msgLine2, "");

    const Gracz* shown = gra->gracze[gra->widocznyGracz];
    bool placeable = false;
    auto refuse = [this](const char* line1, const char* line2) {
        SetLine(m_msgLine1, line1);
        SetLine(m_msgLine2, line2);
        m_btnPoloz->Disable();
    };
    auto refuseNotInLine = [&] {
        refuse(Cp1250Text(GameText::kNotInLine1), Cp1250Text(GameText::kNotInLine2));
        SetStatusCaption(FromCp1250(Cp1250Text(GameText::kNotInLineCaption)));
    };

    if (m_exchangeCount >= 1) {
        if (shown->wymiany >= kMaxExchanges) {
            SetLine(m_msgLine1, Cp1250Text(GameText::kNoMoreExchanges1));
            SetLine(m_msgLine2, Cp1250Text(GameText::kNoMoreExchanges2));
        } else {
            SetLine(m_msgLine1, Cp1250Text(GameText::kExchange1));
            SetLine(m_msgLine2, Cp1250Text(GameText::kExchange2));
            m_btnWymien->Enable();
        }
        // Letters set aside for an exchange are no move: placing now would submit tiles that
        // were never judged, with a score that may be stale.
        m_btnPoloz->Disable();
    } else if (m_placedCount <= 0) {
        m_btnPoloz->Disable();
        SetStatusCaption(PlayerCaption(shown->imie));
    } else if (m_blanksPlaced > m_blanksChosen) {
        refuse(Cp1250Text(GameText::kChooseBlank1), Cp1250Text(GameText::kChooseBlank2));
        BackBufferDC dc(*this);
        DrawBlankChooser(dc);
    } else if (!gra->pierwszyRuch) {
        if (!TilesInLine()) {
            refuseNotInLine();
        } else if (!TouchesExisting()) {
            refuse(Cp1250Text(GameText::kNotTouching1), Cp1250Text(GameText::kNotTouching2));
            SetStatusCaption(FromCp1250(Cp1250Text(GameText::kNotTouchingCaption)));
        } else {
            placeable = true;
        }
    } else {
        if (plansza[kCentre][kCentre].litera == 0) {
            refuse(Cp1250Text(GameText::kOffCentre1), Cp1250Text(GameText::kOffCentre2));
            SetStatusCaption(FromCp1250(Cp1250Text(GameText::kOffCentreCaption)));
        } else if (m_placedCount == 1) {
            refuse(Cp1250Text(GameText::kTwoLetters1), Cp1250Text(GameText::kTwoLetters2));
        } else if (!TilesInLine()) {
            refuseNotInLine();
        } else {
            placeable = true;
        }
    }

    if (placeable) {
        m_moveScore = static_cast<int32_t>(MoveScore());
        SetLine(m_msgLine1, Cp1250Text(GameText::kPlaceable1));
        std::snprintf(m_msgLine2, 100, "%s%d", Cp1250Text(GameText::kPlaceable2), m_moveScore);
        m_btnPoloz->Enable();
        SetStatusCaption(
            wxString::Format(FromCp1250(Cp1250Text(GameText::kScoreCaption)), m_moveScore));
    }

    if (!m_boardView) {
        // The panel clears its whole text strip first: a message line in a desktop face runs
        // past x 120.
        BackBufferDC buffer(*this);
        DrawInfoPanel(buffer);
    }
}
