// Judges the move being laid after every change and reports the verdict: the two message lines
// of the panel view, the status caption and the place and exchange buttons. The dictionary is
// not consulted here; only a challenge looks words up.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace {

// The program's texts, Windows-1250.
const char kGameOver[] = "Zako\xf1"
                         "czono";
const char kExchange1[] = "Kliknij WYMIE\xd1 aby";
const char kExchange2[] = "zmieni\xe6 wybrane litery";
const char kNoMoreExchanges1[] = "Zmienia\xb3"
                                 "e\x9c litery 3 razy";
const char kNoMoreExchanges2[] = "Nie mo\xbf"
                                 "esz ju\xbf wymieni\xe6";
const char kChooseBlank1[] = "Wybierz liter\xea dla";
const char kChooseBlank2[] = "swojego blanka";
const char kNotInLine1[] = "Nowododane p\xb3ytki musz\xb9";
const char kNotInLine2[] = "tworzy\xe6 sp\xf3jn\xb9 lini\xea";
const char kNotInLineCaption[] = "P\xb3ytki nie s\xb9 w linii";
const char kNotTouching1[] = "Dodane litery musz\xb9 gdzie\x9c";
const char kNotTouching2[] = "dotyka\xe6 ju\xbf istniej\xb9"
                             "cych";
const char kNotTouchingCaption[] = "Litery musz\xb9 dotyka\xe6";
const char kOffCentre1[] = "Pierwszy wyraz musi przej\x9c\xe6";
const char kOffCentre2[] = "przez pole z gwiazdk\xb9";
const char kOffCentreCaption[] = "Poza \x9crodkiem planszy";
const char kTwoLetters1[] = "Pierwszy wyraz musi";
const char kTwoLetters2[] = "mie\xe6 minimum 2 litery";
const char kPlaceable1[] = "Kliknij PO\xa3\xd3\xaf aby po\xb3o\xbfy\xe6";
const char kPlaceable2[] = "Punkty :";

// The message buffers hold 100 bytes.
void SetLine(char* buffer, const char* text) {
    std::snprintf(buffer, 100, "%s", text);
}

} // namespace

void GraFrame::UpdateMoveStatus() {
    m_btnWymien->Disable();
    if (m_gameOver) {
        SetStatusCaption(FromCp1250(kGameOver));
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
        refuse(kNotInLine1, kNotInLine2);
        SetStatusCaption(FromCp1250(kNotInLineCaption));
    };

    if (m_exchangeCount >= 1) {
        if (shown->wymiany >= kMaxExchanges) {
            SetLine(m_msgLine1, kNoMoreExchanges1);
            SetLine(m_msgLine2, kNoMoreExchanges2);
        } else {
            SetLine(m_msgLine1, kExchange1);
            SetLine(m_msgLine2, kExchange2);
            m_btnWymien->Enable();
        }
        // Letters set aside for an exchange are no move: placing now would submit tiles that
        // were never judged, with a score that may be stale.
        m_btnPoloz->Disable();
    } else if (m_placedCount <= 0) {
        m_btnPoloz->Disable();
        SetStatusCaption(wxString::Format(L"Gracz: %s", FromCp1250(shown->imie)));
    } else if (m_blanksPlaced > m_blanksChosen) {
        refuse(kChooseBlank1, kChooseBlank2);
        wxClientDC dc(this);
        DrawBlankChooser(dc);
    } else if (!gra->pierwszyRuch) {
        if (!TilesInLine()) {
            refuseNotInLine();
        } else if (!TouchesExisting()) {
            refuse(kNotTouching1, kNotTouching2);
            SetStatusCaption(FromCp1250(kNotTouchingCaption));
        } else {
            placeable = true;
        }
    } else {
        if (plansza[kCentre][kCentre].litera == 0) {
            refuse(kOffCentre1, kOffCentre2);
            SetStatusCaption(FromCp1250(kOffCentreCaption));
        } else if (m_placedCount == 1) {
            refuse(kTwoLetters1, kTwoLetters2);
        } else if (!TilesInLine()) {
            refuseNotInLine();
        } else {
            placeable = true;
        }
    }

    if (placeable) {
        m_moveScore = static_cast<int32_t>(MoveScore());
        SetLine(m_msgLine1, kPlaceable1);
        std::snprintf(m_msgLine2, 100, "%s%d", kPlaceable2, m_moveScore);
        m_btnPoloz->Enable();
        SetStatusCaption(wxString::Format(L"Punkty: %d", m_moveScore));
    }

    if (!m_boardView) {
        wxMemoryDC memory(buforEkranu);
        DrawBackground(memory);
        DrawInfoPanel(memory);
        wxClientDC window(this);
        window.Blit(0, 0, 120, 147, &memory, 0, 0, wxCOPY);
    }
}
