// Test main for the engine tests: the window library's base is initialised (file access and
// text conversion), no window is ever opened.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include "game/Letters.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk()) return 2;
    wxLog::SetActiveTarget(new wxLogStderr);
    FillBitMasks();
    return RUN_ALL_TESTS();
}
