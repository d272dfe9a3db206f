// The move search as a plain walk of the loaded word graph itself, node by node with FindChild,
// without the computer's compact copy, its letter masks or its pruning: the reference that the
// fast search must choose the same moves as, on every graph the loader accepts.
#pragma once

// Searches for the player to move like FindBestMove: the best move is left in the search state
// and its letters on the board.
void PlainFindBestMove();
