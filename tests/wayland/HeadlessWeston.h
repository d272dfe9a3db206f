// A Wayland desktop of the test program's own: a headless weston, started before the window
// library connects to a display and stopped after it has let go, so that the game window runs
// as it runs on Debian's default desktop. The program's windows then reach the screen only
// through their paint, and the screen is read back with weston-screenshooter.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <sys/types.h>

class HeadlessWeston : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;

  private:
    std::string runtimeDir_;
    pid_t weston_ = -1;
};
