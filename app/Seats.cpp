// Seats and the start of a game.
#include "app/StMenu.h"

void StMenu::OnTypGracza(wxCommandEvent&) {}

void StMenu::ZmienTypGracza(int32_t) {}

void StMenu::OnStart(wxCommandEvent&) {}
