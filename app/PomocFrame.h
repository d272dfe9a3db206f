// The help window: a borderless frame that shows the help page.
#pragma once

#include <wx/frame.h>

class PomocFrame : public wxFrame {
  public:
    PomocFrame(const wxString& title, const wxPoint& pos, const wxSize& size, long style);
};
