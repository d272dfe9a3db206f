// The player rows of the panel as the display shows them, with the longest names and scores
// of four digits: each row reaches the display as the panel composes it, with nothing of the
// window over it.
#include "app/ProgramData.h"
#include "game/Gra.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/support/WxTestMain.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <string>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>

namespace {

TEST(PanelRows, LongNamesAndFourDigitScoresReachTheDisplayWhole) {
    const std::string wide = "WWWWWWWWWWWW", polish = Cp("ŻÓŁĆŚĘĄŃŹWWW");
    DealGame({{wide.c_str(), false},
              {polish.c_str(), true},
              {polish.c_str(), false},
              {wide.c_str(), true}},
             0);
    const int scores[] = {9999, -35, 1234, 103};
    for (int i = 0; i < 4; ++i)
        gra->gracze[i]->punkty = scores[i];
    GraFrame* frame = OpenGameWindow();
    wxCommandEvent none;
    frame->OnInne(none);
    ASSERT_TRUE(frame->m_btnZamknij->IsShown());
    SettleScreen();
    const wxImage shown = GrabClientArea(frame);
    ASSERT_TRUE(shown.IsOk());
    SaveShot(wxBitmap(shown), "screen-panel-long-names.png");
    const wxImage composed = frame->m_backBuffer->ConvertToImage();
    int differing = 0;
    for (int y = 0; y < 24 * 4; ++y)
        for (int x = 0; x < 191; ++x)
            if (!Near(PixelAt(shown, x, y), PixelAt(composed, x, y), 24)) ++differing;
    EXPECT_EQ(differing, 0);
    // Nothing of a row runs under the close button, where the display would hide it.
    const wxRect button = frame->m_btnZamknij->GetRect();
    EXPECT_EQ(CountNear(composed, button, *kolorTekstu, 60), 0);
    EXPECT_EQ(CountNear(composed, button, *kolorAktywnego, 60), 0);
    CloseGameWindow(frame);
}

} // namespace
