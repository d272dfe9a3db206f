// What the GUI test main sets up, for tests that need it again.
#pragma once

// The parts of the program's start-up that the windows rely on: CP1250 default encoding, the
// JPEG handler, the off-screen bitmaps, the default paths and the bit masks.
void InitProgramForTests();
// Lets the window library handle what is pending (paints, idle work).
void PumpEvents();
