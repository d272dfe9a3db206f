// A picture button that is pressed with the pointer only.
#pragma once

#include <wx/bmpbuttn.h>

// The handheld's buttons never held the keyboard. On the desktop a button with the focus is
// pressed by Return or Space, and a borderless picture shows no focus mark: a stray key would
// press a button nobody sees chosen (close the start window, or play a turn in the middle of a
// drag). These buttons take no focus, neither from the keyboard nor from a click.
class PictureButton : public wxBitmapButton {
  public:
    PictureButton(wxWindow* parent, int id, const wxBitmap& picture, const wxPoint& pos,
                  const wxSize& size)
        : wxBitmapButton(parent, id, picture, pos, size, wxBU_AUTODRAW | wxBORDER_NONE,
                         wxDefaultValidator, L"button") {
        SetCanFocus(false);
    }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};
