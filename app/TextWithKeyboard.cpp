#include "app/TextWithKeyboard.h"

#include "platform/Platform.h"

// clang-format off
wxBEGIN_EVENT_TABLE(TextWithKeyboard, wxTextCtrl)
    EVT_SET_FOCUS(TextWithKeyboard::OnSetFocus)
    EVT_KILL_FOCUS(TextWithKeyboard::OnKillFocus)
wxEND_EVENT_TABLE()
    // clang-format on

    void TextWithKeyboard::OnSetFocus(wxFocusEvent& event) {
    // A read-only field takes no typing, so it does not call up the keyboard.
    if (IsEditable()) SipShowIM(SIPF_ON);
    event.Skip();
}

void TextWithKeyboard::OnKillFocus(wxFocusEvent& event) {
    SipShowIM(SIPF_OFF);
    event.Skip();
}
