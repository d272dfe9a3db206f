// The start button opens the game window: nothing of the game may appear on the desktop
// outside the program's windows, whether or not the window has reached the display when the
// game is first drawn.
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "platform/Paths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/support/WxTestMain.h"
#include "window/GraFrame.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

class StartScreen : public AppTest {
  protected:
    void SetUp() override {
        const std::string realRoot = DataRoot();
        AppTest::SetUp();
        std::filesystem::create_directories(data_.File("dane"));
        std::filesystem::copy_file(realRoot + "/dane/normalna.pln",
                                   data_.File("dane/normalna.pln"));
        // The board's own pictures, so that a stray drawing of the board shows on the desktop.
        std::filesystem::copy(realRoot + "/graf/plansza", data_.File("graf/plansza"),
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        if (graFrame) {
            graFrame->Destroy();
            graFrame = nullptr;
            PumpEvents();
        }
        AppTest::TearDown();
    }
};

// Pixels of the area that lie outside every rectangle given.
bool Outside(const wxPoint& p, const std::vector<wxRect>& windows) {
    for (const wxRect& r : windows)
        if (r.Contains(p)) return false;
    return true;
}

TEST_F(StartScreen, NothingIsDrawnOutsideTheWindowsAfterStart) {
    StMenu* menu = Open();
    menu->Show(true);
    SettleScreen();
    const wxRect area(0, 0, 400, 400);
    const wxImage before = GrabScreen(area);

    wxCommandEvent start(wxEVT_BUTTON, ID_START);
    menu->ProcessWindowEvent(start);
    ASSERT_NE(graFrame, nullptr);
    SettleScreen();
    const wxImage after = GrabScreen(area);

    // Each window with its frame, where a window manager gives it one.
    const std::vector<wxRect> windows = {menu->GetScreenRect(), graFrame->GetScreenRect()};
    int changed = 0;
    wxPoint first(-1, -1);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            if (Outside(wxPoint(x, y), windows) &&
                (before.GetRed(x, y) != after.GetRed(x, y) ||
                 before.GetGreen(x, y) != after.GetGreen(x, y) ||
                 before.GetBlue(x, y) != after.GetBlue(x, y)) &&
                changed++ == 0)
                first = wxPoint(x, y);
    EXPECT_EQ(changed, 0) << "the desktop changed outside the windows, first at (" << first.x
                          << ", " << first.y << ")";
}

} // namespace
