// Escape closes the help window, with or without a window manager: nothing inside the window
// closes it, and without a window manager it has no close box.
#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/RealProgram.h"
#include "tests/support/WxTestMain.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <wx/app.h>

namespace {

class HelpKeys : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        WritePlainHelpPage();
    }
    void TearDown() override {
        if (pomocFrame) pomocFrame->Destroy();
        PumpEvents();
        AppTest::TearDown();
    }
};

} // namespace

// A key pressed in the page reaches the help window as the toolkit hands keys on.
TEST_F(HelpKeys, EscapeAndNoOtherKeyClosesTheHelpWindow) {
    const struct {
        const char* what;
        int key;
        int modifiers;
        bool closes;
    } keys[] = {
        {"Escape", WXK_ESCAPE, wxMOD_NONE, true},
        {"Return", WXK_RETURN, wxMOD_NONE, false},
        {"a letter", 'Q', wxMOD_NONE, false},
        {"Escape with Ctrl", WXK_ESCAPE, wxMOD_CONTROL, false},
    };
    StMenu* menu = Open();
    menu->Show();
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        wxCommandEvent help(wxEVT_BUTTON, ID_POMOC);
        menu->ProcessWindowEvent(help);
        ASSERT_NE(pomocFrame, nullptr);
        wxWindow* view = wxWindow::FindWindowByName(L"htmlWindow", pomocFrame);
        ASSERT_NE(view, nullptr);
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = k.key;
        key.m_controlDown = (k.modifiers & wxMOD_CONTROL) != 0;
        key.SetEventObject(view);
        view->ProcessWindowEvent(key);
        PumpEvents();
        EXPECT_EQ(pomocFrame == nullptr, k.closes);
        bool helpLeft = false;
        for (wxWindow* window : wxTopLevelWindows)
            helpLeft = helpLeft || (dynamic_cast<PomocFrame*>(window) &&
                                    !wxTheApp->IsScheduledForDestruction(window));
        EXPECT_EQ(helpLeft, !k.closes);
        EXPECT_TRUE(menu->IsShown());
        if (pomocFrame) pomocFrame->Destroy();
        PumpEvents();
    }
}

// The real program without a window manager: OPCJE, POMOC and the key Escape as a person gives
// them. The keyboard goes to the help window when it opens, and Escape closes it.
TEST(HelpWindowOnABareServer, EscapeClosesTheHelpWindow) {
    ASSERT_TRUE(std::filesystem::exists(Program())) << "build the program first: " << Program();
    OwnDisplay screen;
    ASSERT_NE(screen.display(), nullptr) << "no X server of the test's own";
    RuntimeFolder runtime;
    Copy* copy = new Copy;
    const long pid = screen.Start(runtime, copy);
    ASSERT_GT(pid, 0);
    screen.WaitForStartWindow(copy);
    EXPECT_EQ(screen.StartWindows().size(), 1u) << "the program did not come up";
    auto helpWindows = [&] { return TopLevelsTitled(screen.display(), "Pomoc do programu"); };
    if (screen.StartWindows().size() == 1) {
        // The start window's client area begins at (0, 26); OPCJE lies at (130, 205) in it,
        // 90 x 40, and POMOC on the options panel at (117, 89), 110 x 40.
        ASSERT_TRUE(screen.Click(175, 26 + 225)) << "the server takes no input of the test's";
        Wait(500);
        ASSERT_TRUE(screen.Click(172, 26 + 109));
        for (int t = 0; t < 100 && helpWindows().empty(); ++t)
            Wait(100);
        EXPECT_EQ(helpWindows().size(), 1u) << "POMOC opened no help window";
        Wait(300);
        ASSERT_TRUE(screen.PressKey("Escape"));
        for (int t = 0; t < 100 && !helpWindows().empty(); ++t)
            Wait(100);
        EXPECT_TRUE(helpWindows().empty()) << "Escape left the help window open";
        EXPECT_EQ(screen.StartWindows().size(), 1u);
        EXPECT_FALSE(copy->ended);
    }
    EndCopy(copy, pid);
}
