// The caption above the game window reads as whose turn it is: while a person is asked to
// accept or challenge a move, it names that person.
#include "app/ProgramData.h"
#include "computer/ComputerTurn.h"
#include "game/Gra.h"
#include "rules/GameTexts.h"
#include "tests/rules/TurnFlowSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/menu.h>

namespace {

// Each game runs with confirmation of computer moves switched on, so a computer's move handed to a
// person stays pending for that person's verdict; TearDown closes the window and then restores the
// saved setting.
class Caption : public ::testing::Test {
  protected:
    void SetUp() override {
        savedConfirm_ = potwierdzanieRuchuKomputera;
        potwierdzanieRuchuKomputera = 1;
    }
    void TearDown() override {
        turnflow::CloseGameWindow();
        potwierdzanieRuchuKomputera = savedConfirm_;
    }

    // A game of the given seats (name, computer) with seat 0 to move and the racks given
    // (Windows-1250), in its window.
    GraFrame* Open(const std::vector<std::pair<const char*, bool>>& seats,
                   const std::vector<std::string>& racks) {
        // Seats flagged true are made with kind 3 and the rest as persons; the fixed seed 22 makes
        // each deal repeat.
        std::vector<Gracz*> players;
        for (const auto& seat : seats)
            players.push_back(
                turnflow::MakePlayer(seat.second ? 3 : turnflow::kPerson, Cp(seat.first)));
        turnflow::NewGameOf(players);
        turnflow::Redeal(gra, 22);
        gra->aktualny = 0;
        gra->widocznyGracz = FirstRackShown(gra);
        // Racks are arranged after the redeal, which would otherwise replace them; seats beyond
        // the given racks keep their dealt tiles.
        for (size_t s = 0; s < racks.size(); ++s)
            turnflow::ArrangeRack(gra, gra->gracze[s], racks[s]);
        return turnflow::OpenGameWindow();
    }

    // The label of the menu bar's first menu serves as the caption.
    static std::string CaptionText(GraFrame* frame) {
        return frame->m_menuBar->GetMenuLabelText(0).utf8_string();
    }

    // The caption's strip of the window as the display shows it.
    static wxImage CaptionOnScreen(GraFrame* frame) {
        SettleScreen();
        return GrabScreen(frame->m_menuBar->GetScreenRect());
    }

    unsigned char savedConfirm_ = 0;
    turnflow::MessageBoxAnswer boxes_;
    // The words let the computer find a move from "kotaaee", while "tk" is not among them.
    FixtureDictionary dictionary_{{"kot", "tok", "kto", "ok", "to", "tak", "kat", "ta", "ka"}};
};

void Press(GraFrame* frame, wxWindow* button) {
    turnflow::Click(frame, button->GetId());
}

} // namespace

TEST_F(Caption, NamesThePersonAskedToAcceptOrChallenge) {
    // Each game lists its seats, the racks to arrange, the actions that lead to a pending move and
    // the caption expected then.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, bool>> seats;
        std::vector<std::string> racks;
        std::function<void(GraFrame*)> play;
        const char* caption;
    } games[] = {
        {"the computer moves first, as START plays it",
         {{"Komputer III", true}, {"Łucja", false}},
         {"kotaaee"},
         [](GraFrame*) { ComputerTurn(gra); },
         "Gracz: Łucja"},
        {"a person passes, the computer moves",
         {{"Ala", false}, {"Komputer III", true}, {"Żaneta", false}},
         {"", "kotaaee"},
         [](GraFrame* frame) {
             // Ala passes, then the computer moves and its move waits for Żaneta.
             Press(frame, frame->m_btnGo);
             Press(frame, frame->m_btnInne);
             Press(frame, frame->m_btnPas);
         },
         "Gracz: Żaneta"},
        {"the computer withdraws a person's move and moves",
         {{"Ala", false}, {"Komputer III", true}, {"Żaneta", false}},
         {"tkeeiiu", "kotaaee"},
         [](GraFrame* frame) {
             Press(frame, frame->m_btnGo);
             // The computer challenges "tk" because it is not in the dictionary, the move is
             // withdrawn with one message box, and the computer then moves.
             turnflow::LayTiles(frame, {{'t', 8, 8}, {'k', 9, 8}});
             frame->UpdateMoveStatus();
             // While tiles lie unplaced, the caption shows the move's points rather than a name.
             ASSERT_EQ(CaptionText(frame).rfind("Punkty: ", 0), 0u);
             Press(frame, frame->m_btnPoloz);
             ASSERT_EQ(turnflow::SeenBoxes().size(), 1u);
         },
         "Gracz: Żaneta"},
        {"a person places, the next person is asked",
         {{"Ala", false}, {"Żaneta", false}},
         {"kotaaee"},
         [](GraFrame* frame) {
             Press(frame, frame->m_btnGo);
             // "kot" is a word, and Żaneta is asked about it.
             turnflow::LayTiles(frame, {{'k', 8, 8}, {'o', 9, 8}, {'t', 10, 8}});
             frame->UpdateMoveStatus();
             Press(frame, frame->m_btnPoloz);
         },
         "Gracz: Żaneta"},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(g.what);
        GraFrame* frame = Open(g.seats, g.racks);
        g.play(frame);
        // These asserts check that a person is being asked before the caption is compared.
        ASSERT_TRUE(frame->m_movePending) << "no move waits for a verdict";
        ASSERT_FALSE(gra->gracze[gra->aktualny]->komputer);
        EXPECT_EQ(CaptionText(frame), g.caption);
        // The display shows that caption, and shows another one otherwise.
        const wxImage shown = CaptionOnScreen(frame);
        // Setting the expected caption directly must leave the grabbed pixels unchanged if the
        // display already showed it.
        frame->SetStatusCaption(wxString::FromUTF8(g.caption));
        const wxImage named = CaptionOnScreen(frame);
        const PixelDifference difference = Compare(shown, named);
        EXPECT_EQ(difference.count, 0) << difference.Describe(shown, "shown", named, "named");
        // Seat 0 is never the person asked in these games, so its caption must change the pixels;
        // otherwise the grab would not be seeing the caption.
        frame->SetStatusCaption(PlayerCaption(gra->gracze[0]->imie));
        EXPECT_GT(Compare(CaptionOnScreen(frame), named).count, 0) << "the caption is not seen";
        turnflow::CloseGameWindow();
    }
}
