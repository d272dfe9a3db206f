#include "window/GraFrame.h"

#include "window/WindowDrawing.h"
#include <wx/bmpbuttn.h>

// Every button first ends a drag in progress: a press that reaches a button while the stylus
// holds a letter (the keyboard, another input device) must not lose it. The buttons that end or
// judge a move play a turn, and with it every computer turn that follows.

void GraFrame::OnPoloz(wxCommandEvent&) {
    TurnInPlay turn;
    AbandonDrag();
    Place();
}
void GraFrame::OnPas(wxCommandEvent&) {
    TurnInPlay turn;
    AbandonDrag();
    Pass();
}
void GraFrame::OnWymien(wxCommandEvent&) {
    TurnInPlay turn;
    AbandonDrag();
    Exchange();
}

void GraFrame::OnTak(wxCommandEvent&) {
    TurnInPlay turn;
    AbandonDrag();
    m_btnPoloz->Show();
    m_btnInne->Show();
    AcceptMove();
}

void GraFrame::OnNie(wxCommandEvent&) {
    TurnInPlay turn;
    AbandonDrag();
    m_btnPoloz->Show();
    m_btnInne->Show();
    ChallengeMove();
}

void GraFrame::OnGo(wxCommandEvent&) {
    AbandonDrag();
    if (!m_inputEnabled || m_gameOver) return;
    m_btnGo->Hide();
    m_btnTak->Enable();
    m_btnNie->Enable();
    m_btnInne->Enable();
    if (m_placedCount > 0) {
        m_btnTak->Show();
        m_btnNie->Show();
    } else {
        m_btnPoloz->Show();
        m_btnInne->Show();
    }
}

void GraFrame::OnInne(wxCommandEvent&) {
    // Also called in the middle of a drop (a blank laid in the board view); the drop has ended
    // the drag by then, so nothing is abandoned there.
    AbandonDrag();
    m_boardView = 1 - m_boardView;
    if (m_boardView) {
        m_btnPas->Hide();
        m_btnWymien->Hide();
        m_btnZamknij->Hide();
        BackBufferDC dc(*this);
        dc.SetClippingRegion(0, 0, 240, 240);
        DrawBoard(dc);
        dc.DestroyClippingRegion();
        DrawRack(dc);
    } else {
        m_btnPas->Show();
        m_btnWymien->Show();
        m_btnZamknij->Show();
        Redraw(true);
    }
}
