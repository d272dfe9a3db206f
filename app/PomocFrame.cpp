#include "app/PomocFrame.h"

PomocFrame::PomocFrame(const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, style, L"frame") {}
