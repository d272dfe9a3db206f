// The options panel, its choosers and the help button.
#include "app/StMenu.h"

void StMenu::OnOpcje(wxCommandEvent&) {}

void StMenu::OnOk(wxCommandEvent&) {}

void StMenu::OnTlo(wxCommandEvent&) {}

void StMenu::OnSlownik(wxCommandEvent&) {}

void StMenu::OnKolorTekstu(wxCommandEvent&) {}

void StMenu::OnKolorAktywnego(wxCommandEvent&) {}

void StMenu::OnPotwierdzanie(wxCommandEvent&) {}

void StMenu::OnPomoc(wxCommandEvent&) {}
