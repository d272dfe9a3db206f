#pragma once

// Marks the code that plays a turn inside a handler: the buttons' actions, a computer's turn
// and a challenge, each level of a chain of computer turns included. The turn's code goes on
// with the game and its window after every box and every yield to the window system, so both
// must outlive it: while any level runs, a request to close a window of the program is held,
// and it is made again from the event loop once the outermost level has returned.
class TurnInPlay {
  public:
    TurnInPlay();
    ~TurnInPlay();
    TurnInPlay(const TurnInPlay&) = delete;
    TurnInPlay& operator=(const TurnInPlay&) = delete;
};
