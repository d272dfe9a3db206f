// What the GUI test main sets up, for tests that need it again.
#pragma once

#include <functional>

// The parts of the program's start-up that the windows rely on: CP1250 default encoding, the
// JPEG handler, the off-screen bitmaps, the default paths and the bit masks.
void InitProgramForTests();
// Lets the window library handle what is pending (paints, idle work).
void PumpEvents();
// Runs the window library's events until the state holds, and says whether it did; the bound
// is only a safety net for a state that never comes, far beyond a loaded machine's delays.
bool WaitUntil(const std::function<bool()>& state, long boundMilliseconds = 60000);
