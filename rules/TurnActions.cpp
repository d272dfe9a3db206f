#include "window/GraFrame.h"

#include "app/ProgramData.h"

#include <wx/bmpbuttn.h>

void GraFrame::Pass() {}
void GraFrame::Exchange() {}
void GraFrame::Place() {}
void GraFrame::AcceptMove() {}
void GraFrame::ChallengeMove() {}
void GraFrame::EndGame(int32_t) {}
void GraFrame::HandOnToNextPlayer() {}

void GraFrame::PrepareTurn(bool noHandOver) {
    m_inputEnabled = (gra->aktualny == gra->widocznyGracz) ? 1 : 0;
    if (m_movePending)
        ShowAcceptPrompt();
    else if (!m_gameOver)
        ShowTurnBar();
    if (!m_boardView) {
        wxCommandEvent none;
        OnInne(none);
    }
    if (m_gameOver) {
        m_btnPoloz->Disable();
        m_btnPas->Disable();
        m_btnWymien->Disable();
        m_btnTak->Disable();
        m_btnNie->Disable();
        return;
    }
    const bool severalPeople = gra->liczbaLudzi >= 2;
    if (m_inputEnabled && !m_movePending) {
        m_btnPas->Enable();
        UpdateMoveStatus();
        if (severalPeople && !noHandOver) ShowHandOver();
        return;
    }
    m_btnPoloz->Disable();
    m_btnPas->Disable();
    m_btnWymien->Disable();
    if (severalPeople) ShowHandOver();
}
