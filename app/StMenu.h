// The start window: seats, names, options.
#pragma once

#include <wx/frame.h>

class StMenu : public wxFrame {
  public:
    StMenu(const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~StMenu() override;
};
