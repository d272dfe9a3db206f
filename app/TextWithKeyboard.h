// The name field of a seat: shows the on-screen keyboard while it has the focus.
#pragma once

#include <wx/textctrl.h>

class TextWithKeyboard : public wxTextCtrl {
  public:
    TextWithKeyboard(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                     const wxSize& size, long style, const wxValidator& validator,
                     const wxString& name)
        : wxTextCtrl(parent, id, value, pos, size, style, validator, name) {}

    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

  private:
    wxDECLARE_EVENT_TABLE();
};
