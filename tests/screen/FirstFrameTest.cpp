// A new game window is never a black rectangle: from the moment the display shows it, before
// its first paint, it shows the game's colours.
#include "app/ProgramData.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <X11/Xlib.h>

TEST(FirstFrame, ShowsTheGamesColoursBeforeItsFirstPaint) {
    DealGame({{"Ala", false}, {"Komputer III", true}}, 0);
    // As the start button opens it; nothing of the event loop runs before the look.
    GraFrame* frame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(kFrameX, kFrameY),
                                   wxSize(kClientWidth, kClientHeight));
    frame->Show(true);
    XSync(wxGetX11Display(), False);
    const wxImage first = GrabScreen(frame->GetScreenRect());
    const uint32_t paintsBefore = frame->m_paintCount;
    CloseGameWindow(frame);

    ASSERT_EQ(paintsBefore, 0u) << "the window was painted before the look";
    ASSERT_TRUE(first.IsOk());
    const int pixels = first.GetWidth() * first.GetHeight();
    ASSERT_GT(pixels, 0);
    int black = 0;
    for (int y = 0; y < first.GetHeight(); ++y)
        for (int x = 0; x < first.GetWidth(); ++x)
            if (first.GetRed(x, y) == 0 && first.GetGreen(x, y) == 0 && first.GetBlue(x, y) == 0)
                ++black;
    SaveShot(wxBitmap(first), "first-frame.png");
    EXPECT_LT(black, pixels / 100) << black << " of " << pixels << " pixels black";
}
