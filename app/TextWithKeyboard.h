// The name field of a seat: shows the on-screen keyboard while it has the focus, and shows the
// whole name however wide its letters are.
#pragma once

#include <wx/font.h>
#include <wx/textctrl.h>

class TextWithKeyboard : public wxTextCtrl {
  public:
    TextWithKeyboard(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                     const wxSize& size, long style, const wxValidator& validator,
                     const wxString& name)
        : wxTextCtrl(parent, id, value, pos, size, style, validator, name) {}

    // The font of a name that fits the field; a wider name is shown in a smaller size of it.
    bool SetFont(const wxFont& font) override;

    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnText(wxCommandEvent& event);

  private:
    void FitName();

    wxFont m_fullFont;
    int m_frameWidth = 0;
    wxDECLARE_EVENT_TABLE();
};
