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
#include <wx/utils.h>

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

    // Lets the toolkit hand its requests to the X server and the server carry them out.
    static void Settle() {
        for (int i = 0; i < 20; ++i) {
            PumpEvents();
            wxMilliSleep(5);
        }
        SyncXDisplay(ToolkitXDisplay());
    }

    // This process's top-level window of the title.
    static XWindowId TopLevel(const char* title) {
        const std::vector<XWindowId> found =
            TopLevelsTitled(ToolkitXDisplay(), title, static_cast<long>(getpid()));
        return found.size() == 1 ? found[0] : 0;
    }

    static int Place(XWindowId w) { return StackingPlace(ToolkitXDisplay(), w); }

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
    cover_->Raise();
    Settle();
    const XWindowId start = TopLevel("Tobrel's Pelmora PL");
    const XWindowId helpWindow = TopLevel("Pomoc do programu");
    const XWindowId cover = TopLevel("cover");
    ASSERT_NE(start, 0u);
    ASSERT_NE(helpWindow, 0u);
    ASSERT_NE(cover, 0u);
    ASSERT_GT(Place(cover), Place(start));
    ASSERT_GT(Place(cover), Place(helpWindow));

    RaiseProgramWindow();
    Settle();
    EXPECT_GT(Place(start), Place(cover));
    EXPECT_GT(Place(helpWindow), Place(cover));
    EXPECT_GT(Place(helpWindow), Place(start));
}
