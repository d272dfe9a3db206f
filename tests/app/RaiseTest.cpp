// A second copy's raise brings the program's windows to the front, as the X server stacks them.
#include "app/MyApp.h"
#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/XStacking.h"
#include "tests/support/WxTestMain.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/frame.h>

namespace {

class RaiseTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        WritePlainHelpPage();
    }
    void TearDown() override {
        if (cover_) cover_->Destroy();
        if (pomocFrame) pomocFrame->Destroy();
        pomocFrame = nullptr;
        if (stMenu) stMenu->Destroy();
        PumpEvents();
        AppTest::TearDown();
    }

    // This process's top-level window of the title.
    static XWindowId TopLevel(const char* title) {
        const std::vector<XWindowId> found =
            TopLevelsTitled(ToolkitXDisplay(), title, static_cast<long>(getpid()));
        return found.size() == 1 ? found[0] : 0;
    }

    wxFrame* cover_ = nullptr;
};

} // namespace

// Another window over the start window and the help window: the raise brings both above it,
// the help window above the start window.
TEST_F(RaiseTest, RaiseBringsTheStartWindowAndTheOpenHelpWindowForward) {
    StartProgram();
    ASSERT_NE(stMenu, nullptr);
    wxCommandEvent help(wxEVT_BUTTON, ID_POMOC);
    stMenu->ProcessWindowEvent(help);
    ASSERT_NE(pomocFrame, nullptr);
    cover_ = new wxFrame(nullptr, wxID_ANY, L"cover", wxPoint(0, 0), wxSize(400, 400));
    cover_->Show();
    // The toolkit shows the windows when its events run, the server after it; a window shown
    // later than the cover would stand above it, so the cover is raised once all are shown.
    XWindowId start = 0, helpWindow = 0, cover = 0;
    WaitUntil([&] {
        start = TopLevel("Tobrel's Pelmora PL");
        helpWindow = TopLevel("Pomoc do programu");
        cover = TopLevel("cover");
        return start && helpWindow && cover;
    });
    ASSERT_NE(start, 0u);
    ASSERT_NE(helpWindow, 0u);
    ASSERT_NE(cover, 0u);
    cover_->Raise();
    // Places from the lowest, of the start window, the help window and the cover.
    std::vector<int> seen;
    auto look = [&] {
        return seen = StackingPlaces(ToolkitXDisplay(), {start, helpWindow, cover});
    };
    ASSERT_TRUE(WaitUntil([&] {
        look();
        return seen[2] > seen[0] && seen[2] > seen[1];
    })) << "the cover never came above the program's windows";

    RaiseProgramWindow();
    // Raised in order, the help window last: the stacking the server ends with. A raise that
    // never comes leaves the wait at its bound.
    EXPECT_TRUE(WaitUntil([&] {
        look();
        return seen[2] >= 0 && seen[0] > seen[2] && seen[1] > seen[0];
    })) << "places from the lowest: start "
        << seen[0] << ", help " << seen[1] << ", cover " << seen[2];
}
