// The computer's turn: judge the pending move, then place, exchange or pass.
#pragma once

struct Gra;

// Plays the turn of the computer player to move, and with it every computer turn that follows,
// until a person is to move or the game is over.
void ComputerTurn(Gra* game);
