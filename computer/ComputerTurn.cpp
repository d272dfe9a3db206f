#include "computer/ComputerTurn.h"

void ComputerTurn(Gra*) {}
