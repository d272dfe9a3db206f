#include "app/StMenu.h"

#include "app/ProgramData.h"

StMenu::StMenu(const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, style, L"frame") {
    SetClientSize(kClientWidth, kClientHeight);
}

StMenu::~StMenu() = default;

void ShowStartWindow() {
    if (stMenu) stMenu->Show(true);
}
