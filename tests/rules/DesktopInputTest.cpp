// What a desktop adds to the game window's input: keys that press a button while the stylus
// holds a letter, and a game that ends while a computer is in the middle of its turn.
#include "tests/rules/TurnFlowSupport.h"

#include "tests/support/TestSupport.h"

#include <wx/bmpbuttn.h>

using namespace turnflow;

namespace {

class DesktopInput : public ::testing::Test {
  protected:
    void TearDown() override {
        CloseGameWindow();
        potwierdzanieRuchuKomputera = 0;
    }

    static void Mouse(GraFrame* frame, wxEventType type, wxPoint p, bool leftHeld) {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetLeftDown(leftHeld);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    // Lifts the letter of rack slot 2 and carries it to `to`, the stylus still held.
    static void DragFromRack(GraFrame* frame, wxPoint to) {
        const wxPoint slot(126 + 16 * 2 + 6, 252);
        Mouse(frame, wxEVT_LEFT_DOWN, slot, true);
        Mouse(frame, wxEVT_MOTION, slot, true);
        Mouse(frame, wxEVT_MOTION, to, true);
    }

    // What the keyboard does to a focused button: the button's own click.
    static void KeyPress(wxWindow* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    FixtureDictionary dictionary_{{"kot", "koty", "ul", "ule"}};
    MessageBoxAnswer boxes_;
};

// Over the board (board view) and over an empty exchange slot (panel view), every button
// pressed mid-drag finds the letter back on the rack, and nothing holds the mouse afterwards.
TEST_F(DesktopInput, ButtonPressedDuringADragKeepsEveryTileAndReleasesTheMouse) {
    const int ids[] = {ID_PAS, ID_WYMIEN, ID_POLOZ, ID_INNE, ID_TAK, ID_NIE, ID_GO, ID_ZAMKNIJ};
    for (bool panel : {false, true}) {
        for (int id : ids) {
            SCOPED_TRACE(testing::Message() << "button " << id << (panel ? " panel" : " board"));
            GraFrame* frame = StartGame({kPerson, 3}, 0, 11);
            if (panel) Click(frame, ID_INNE);
            wxWindow* button = frame->FindWindow(id);
            ASSERT_NE(button, nullptr);
            // Neither a click nor a program can give a picture button the keyboard.
            EXPECT_FALSE(button->AcceptsFocus());
            EXPECT_FALSE(button->AcceptsFocusFromKeyboard());

            DragFromRack(frame, panel ? wxPoint(123 + 8, 226) : wxPoint(8 * 16 - 8, 8 * 16 - 8));
            ASSERT_EQ(frame->m_dragState, 0);
            // The tile is in the air: the window holds the mouse.
            ASSERT_EQ(wxWindow::GetCapture(), frame);
            KeyPress(button);
            if (id == ID_ZAMKNIJ) {
                // The window goes; the game with it.
                graFrame = nullptr;
                PumpEvents();
                EXPECT_EQ(wxWindow::GetCapture(), nullptr);
                continue;
            }
            EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
            EXPECT_FALSE(frame->DragTileFloats());
            EXPECT_EQ(frame->m_dragState, 2);
            EXPECT_EQ(wxWindow::GetCapture(), nullptr);
            CloseGameWindow();
        }
    }
}

// Three seats, two of them people: the computer accepts the person's move, which puts up the
// hand-over screen for the next person, and then goes out with its own move.
TEST_F(DesktopInput, GameEndingInsideAComputersTurnLeavesNoHandOverScreen) {
    GraFrame* frame = StartGame({kPerson, kPerson, 3}, 1, 5);
    Click(frame, ID_GO);
    const std::string kot = Cp("kot");
    ArrangeRack(gra, gra->gracze[1], kot);
    ArrangeRack(gra, gra->gracze[2], Cp("y"));
    for (int i = 1; i < kRackSize; ++i)
        gra->gracze[2]->stojak[i] = 0;
    gra->wWorku = 0;
    LayTiles(frame, {{kot[0], 8, 8}, {kot[1], 9, 8}, {kot[2], 10, 8}});
    frame->UpdateMoveStatus();
    Click(frame, ID_POLOZ);

    ASSERT_TRUE(frame->m_gameOver);
    EXPECT_EQ(plansza[11][8].litera, 'y'); // "koty"
    EXPECT_FALSE(frame->m_btnGo->IsShown());
    EXPECT_TRUE(frame->m_btnInne->IsShown());
    EXPECT_TRUE(frame->m_btnInne->IsEnabled());
    // Nothing can bring a hand-over screen back once the game is over.
    frame->ShowHandOver();
    EXPECT_FALSE(frame->m_btnGo->IsShown());
}

} // namespace
