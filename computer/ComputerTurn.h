// The computer's turn: judge the pending move, then place, exchange or pass.
#pragma once

struct Gra;

void ComputerTurn(Gra* game);
