#include "window/GraFrame.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>

void GraFrame::OnPoloz(wxCommandEvent&) {
    Place();
}
void GraFrame::OnPas(wxCommandEvent&) {
    Pass();
}
void GraFrame::OnWymien(wxCommandEvent&) {
    Exchange();
}

void GraFrame::OnTak(wxCommandEvent&) {
    m_btnPoloz->Show();
    m_btnInne->Show();
    AcceptMove();
}

void GraFrame::OnNie(wxCommandEvent&) {
    m_btnPoloz->Show();
    m_btnInne->Show();
    ChallengeMove();
}

void GraFrame::OnGo(wxCommandEvent&) {
    if (!m_inputEnabled) return;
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
    m_boardView = 1 - m_boardView;
    if (m_boardView) {
        m_btnPas->Hide();
        m_btnWymien->Hide();
        m_btnZamknij->Hide();
        wxClientDC dc(this);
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
