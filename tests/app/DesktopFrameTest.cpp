// The desktop's frame around each of the program's windows: a title bar to move and close it
// by, no resizing, and the client area that everything inside is placed for.
#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/WxTestMain.h"
#include "window/GraFrame.h"

#include <string>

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

unsigned long CardinalProperty(Display* display, Window window, const char* name) {
    Atom type;
    int format;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data && items == 1 && format == 32)
        value = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return value;
}

// Without a window manager every top-level window is a child of the root: the one of this
// process that is shown with the given title.
SizeLimits LimitsOf(const wxTopLevelWindow* frame) {
    SizeLimits limits;
    Display* display = wxGetX11Display();
    XSync(display, False);
    Window root;
    Window parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return limits;
    const std::string title = frame->GetTitle().utf8_string();
    for (unsigned int i = 0; i < count && !limits.found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        if (CardinalProperty(display, children[i], "_NET_WM_PID") !=
            static_cast<unsigned long>(getpid()))
            continue;
        char* name = nullptr;
        const bool named = XFetchName(display, children[i], &name) && name && title == name;
        if (name) XFree(name);
        if (!named) continue;
        XSizeHints hints;
        long supplied = 0;
        if (!XGetWMNormalHints(display, children[i], &hints, &supplied)) continue;
        limits.found = true;
        if (hints.flags & PMinSize) limits.min = wxSize(hints.min_width, hints.min_height);
        if (hints.flags & PMaxSize) limits.max = wxSize(hints.max_width, hints.max_height);
        const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
        Atom type;
        int format;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], motif, 0, 5, False, motif, &type, &format,
                               &items, &after, &data) == Success &&
            data && format == 32 && items >= 3) {
            const unsigned long* fields = reinterpret_cast<unsigned long*>(data);
            limits.motifFlags = fields[0];
            limits.functions = fields[1];
            limits.decorations = fields[2];
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return limits;
}

void ExpectDesktopFrame(wxTopLevelWindow* frame, const wxPoint& position) {
    SCOPED_TRACE(frame->GetTitle().utf8_string());
    PumpEvents();
    ASSERT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetClientSize(), wxSize(240, 270));
    // Without a window manager the frame stands where the program puts it.
    EXPECT_EQ(frame->GetPosition(), position);
    const long style = frame->GetWindowStyleFlag();
    for (long flag : {wxCAPTION, wxSYSTEM_MENU, wxCLOSE_BOX})
        EXPECT_EQ(style & flag, flag) << std::hex << flag;
    EXPECT_EQ(style & (wxRESIZE_BORDER | wxMAXIMIZE_BOX), 0);
    // The window system is told that the window keeps its one size.
    const SizeLimits limits = LimitsOf(frame);
    ASSERT_TRUE(limits.found);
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
