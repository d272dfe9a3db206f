#include "app/TextWithKeyboard.h"

#include "platform/Platform.h"

#include <algorithm>

namespace {
// The smallest size at which a name still reads well.
constexpr int kSmallestPointSize = 6;
// Room the text cursor takes after the last letter.
constexpr int kCursorRoom = 2;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TextWithKeyboard, wxTextCtrl)
    EVT_SET_FOCUS(TextWithKeyboard::OnSetFocus)
    EVT_KILL_FOCUS(TextWithKeyboard::OnKillFocus)
    EVT_TEXT(wxID_ANY, TextWithKeyboard::OnText)
wxEND_EVENT_TABLE()
    // clang-format on

    bool TextWithKeyboard::SetFont(const wxFont& font) {
    m_fullFont = font;
    const bool changed = wxTextCtrl::SetFont(font);
    FitName();
    return changed;
}

void TextWithKeyboard::OnSetFocus(wxFocusEvent& event) {
    // A read-only field takes no typing, so it does not call up the keyboard.
    if (IsEditable()) SipShowIM(SIPF_ON);
    event.Skip();
}

void TextWithKeyboard::OnKillFocus(wxFocusEvent& event) {
    SipShowIM(SIPF_OFF);
    event.Skip();
}

void TextWithKeyboard::OnText(wxCommandEvent& event) {
    FitName();
    event.Skip();
}

// The handheld's narrow face showed twelve letters in the field; a desktop face at the same
// size does not, and the field would scroll part of the name out of view. A name too wide for
// the field is shown a point smaller at a time until it fits, and a shorter one grows back.
void TextWithKeyboard::FitName() {
    if (!m_fullFont.IsOk()) return;
    const wxString name = GetValue();
    // What the field's frame and padding take of its width. The toolkit counts a scrolled
    // text's offset in, which makes it less, so the most it ever said is the true figure.
    m_frameWidth = std::max(m_frameWidth, GetSizeFromTextSize(0).x);
    const int room = GetClientSize().x - m_frameWidth - kCursorRoom;
    wxFont font = m_fullFont;
    wxCoord width = 0, height = 0;
    GetTextExtent(name, &width, &height, nullptr, nullptr, &font);
    while (width > room && font.GetPointSize() > kSmallestPointSize) {
        font.SetPointSize(font.GetPointSize() - 1);
        GetTextExtent(name, &width, &height, nullptr, nullptr, &font);
    }
    if (font != GetFont()) wxTextCtrl::SetFont(font);
}
