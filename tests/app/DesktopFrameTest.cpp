// The desktop's frame around each of the program's windows: a title bar to move and close it
// by, no resizing, and the client area that everything inside is placed for.
#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/XStacking.h"
#include "tests/support/WxTestMain.h"
#include "window/GraFrame.h"

#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The size limits the window system was given for a shown top-level window of this program.
struct SizeLimits {
    bool found = false;
    wxSize min;
    wxSize max;
    // The Motif hints: which of the window manager's functions and decorations the window
    // offers (flags 1: functions given, 2: decorations given).
    unsigned long motifFlags = 0;
    unsigned long functions = 0;
    unsigned long decorations = 0;
};

// This process's top-level window of the frame's title, as the window system shows it: a child
// of the root without a window manager. The walk over the root's children is the one that
// leaves out other programs' windows going meanwhile (other tests share the display).
SizeLimits LimitsOf(const wxTopLevelWindow* frame) {
    SizeLimits limits;
    Display* display = wxGetX11Display();
    const std::vector<XWindowId> shown = TopLevelsTitled(
        ToolkitXDisplay(), frame->GetTitle().utf8_string(), static_cast<long>(getpid()));
    if (shown.size() != 1) return limits;
    const Window window = shown[0];
    XSizeHints hints;
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied)) return limits;
    limits.found = true;
    if (hints.flags & PMinSize) limits.min = wxSize(hints.min_width, hints.min_height);
    if (hints.flags & PMaxSize) limits.max = wxSize(hints.max_width, hints.max_height);
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type;
    int format;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, motif, 0, 5, False, motif, &type, &format, &items,
                           &after, &data) == Success &&
        data && format == 32 && items >= 3) {
        const unsigned long* fields = reinterpret_cast<unsigned long*>(data);
        limits.motifFlags = fields[0];
        limits.functions = fields[1];
        limits.decorations = fields[2];
    }
    if (data) XFree(data);
    return limits;
}

void ExpectDesktopFrame(wxTopLevelWindow* frame, const wxPoint& position) {
    SCOPED_TRACE(frame->GetTitle().utf8_string());
    ASSERT_TRUE(frame->IsShown());
    // The toolkit maps the window when its events run; the server then shows it.
    SizeLimits limits;
    ASSERT_TRUE(WaitUntil([&] { return (limits = LimitsOf(frame)).found; }))
        << "the window system never showed the window";
    EXPECT_EQ(frame->GetClientSize(), wxSize(240, 270));
    // Without a window manager the frame stands where the program puts it.
    EXPECT_EQ(frame->GetPosition(), position);
    const long style = frame->GetWindowStyleFlag();
    for (long flag : {wxCAPTION, wxSYSTEM_MENU, wxCLOSE_BOX})
        EXPECT_EQ(style & flag, flag) << std::hex << flag;
    EXPECT_EQ(style & (wxRESIZE_BORDER | wxMAXIMIZE_BOX), 0);
    // The window system is told that the window keeps its one size.
    EXPECT_EQ(limits.min, frame->GetSize());
    EXPECT_EQ(limits.max, frame->GetSize());
    // ...and offers to be moved and closed, with a title bar, but neither to be resized nor
    // maximised (Motif functions: 1 all, 2 resize, 4 move, 16 maximise, 32 close; decorations:
    // 1 all, 4 resize handles, 8 title, 64 maximise button).
    ASSERT_EQ(limits.motifFlags & 3, 3ul);
    EXPECT_EQ(limits.functions & (1 | 2 | 4 | 16 | 32), 4ul | 32ul);
    EXPECT_EQ(limits.decorations & (1 | 4 | 8 | 64), 8ul);
}

// No tool bar: nothing but the client area and, in the game window, the caption's menu bar.
void ExpectNoToolBar(wxFrame* frame) {
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    for (wxWindow* child : frame->GetChildren())
        EXPECT_EQ(dynamic_cast<wxToolBar*>(child), nullptr) << child->GetName();
}

class DesktopFrame : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The game window reads the premium layout of the install folder.
        CopyFromInstallFolder("dane/normalna.pln");
    }
    void TearDown() override {
        if (pomocFrame) pomocFrame->Destroy();
        if (graFrame) graFrame->Destroy();
        PumpEvents();
        stMenu = nullptr;
        AppTest::TearDown();
    }
    void Press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        menu_->ProcessWindowEvent(event);
    }
};

TEST_F(DesktopFrame, EveryWindowHasATitleBarAndKeepsItsClientArea) {
    stMenu = Open();
    stMenu->Show(true);
    ExpectDesktopFrame(stMenu, wxPoint(0, 26));
    ExpectNoToolBar(stMenu);
    // Every control of the seat page still lies inside the client area, the lowest included.
    EXPECT_LE(stMenu->m_startButton->GetRect().GetBottom(), 269);
    EXPECT_EQ(stMenu->ClientToScreen(wxPoint(0, 0)), wxPoint(0, 26));

    // A person and a computer, so that the game window opens on the person's turn or after
    // the computer's first move.
    for (int seat : {ID_GRACZ2, ID_GRACZ3, ID_GRACZ4})
        while (stMenu->m_playerType[seat - ID_GRACZ1] != (seat == ID_GRACZ2 ? 1 : kEmptySeat))
            Press(seat);
    ASSERT_EQ(stMenu->m_playerCount, 2);
    Press(ID_START);
    ASSERT_NE(graFrame, nullptr);
    PumpEvents();
    ASSERT_FALSE(stMenu->IsShown());
    ExpectDesktopFrame(graFrame, wxPoint(0, 26));
    ExpectNoToolBar(graFrame);
    // The caption's menu bar lies above the client area, which is whole below it.
    EXPECT_EQ(graFrame->GetMenuBar(), graFrame->m_menuBar);
    EXPECT_EQ(graFrame->ClientToScreen(wxPoint(0, 0)).x, 0);
    EXPECT_GT(graFrame->ClientToScreen(wxPoint(0, 0)).y, 26);

    graFrame->Close(false);
    PumpEvents();
    ASSERT_EQ(graFrame, nullptr);
    ASSERT_TRUE(stMenu->IsShown());
    Press(ID_POMOC);
    ASSERT_NE(pomocFrame, nullptr);
    ExpectDesktopFrame(pomocFrame, wxPoint(0, 0));
}

} // namespace
