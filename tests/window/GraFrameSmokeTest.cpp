/*
 * Builds the game window straight from a hand-dealt game, without the shared helpers, and checks
 * its size, its board view and its hidden buttons. Destroying the window and pumping events must
 * then free the game.
 */
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Gra.h"
#include "tests/support/WxTestMain.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>

TEST(GraFrameSmoke, BuildsForADealtGameAndClosesCleanly) {
    gra = new Gra();
    gra->gracze[0] = new Gracz("Ala", 0, 0);
    gra->gracze[1] = new Komputer("Komputer III", 3);
    NewGame(gra, 2, 1);
    GraFrame* frame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(0, 26), wxSize(240, 270));
    frame->Show();
    PumpEvents();
    EXPECT_EQ(frame->GetClientSize(), wxSize(240, 270));
    EXPECT_EQ(frame->m_boardView, 1);
    EXPECT_FALSE(frame->m_btnGo->IsShown());
    EXPECT_FALSE(frame->m_btnPas->IsShown());
    frame->Destroy();
    PumpEvents();
    EXPECT_EQ(gra, nullptr);
}
