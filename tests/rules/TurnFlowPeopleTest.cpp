// People at the game window, driven through its buttons: the hand-over screen between two
// people, and a person against a computer that judges the person's moves and has its own judged.
#include "tests/rules/TurnFlowSupport.h"

#include "computer/ComputerTurn.h"
#include "tests/support/TestSupport.h"

#include <algorithm>

#include <wx/bmpbuttn.h>

using namespace turnflow;

namespace {

const char kAcceptPrompt[] = "Czy akceptujesz ruch?";

class PeopleAtTheWindow : public ::testing::Test {
  protected:
    void TearDown() override {
        CloseGameWindow();
        potwierdzanieRuchuKomputera = 0;
    }

    GraFrame* Start(const std::vector<int>& kinds, int first, unsigned seed = 5) {
        return StartGame(kinds, first, seed);
    }

    // The player to move lays letters across row 8 from column 8, as the stylus would, and
    // the move status judges them.
    void Lay(const std::string& utf8) {
        const std::string letters = Cp(utf8);
        ArrangeRack(gra, gra->gracze[gra->aktualny], letters);
        std::vector<Tile> tiles;
        for (size_t i = 0; i < letters.size(); ++i)
            tiles.push_back({letters[i], 8 + static_cast<int>(i), 8});
        LayTiles(graFrame, tiles);
        graFrame->UpdateMoveStatus();
    }

    static bool HandOverShown(const GraFrame* f) {
        return f->m_btnGo->IsShown() && !f->m_btnTak->IsShown() && !f->m_btnNie->IsShown() &&
               !f->m_btnPoloz->IsShown() && !f->m_btnInne->IsShown() && !f->m_btnInne->IsEnabled();
    }

    FixtureDictionary dictionary_{{"kot", "koty", "ul", "ule"}};
    MessageBoxAnswer boxes_;
};

TEST_F(PeopleAtTheWindow, TwoPeopleGetTheHandOverScreenAtEveryChangeOfTurnButNotAfterTheEnd) {
    GraFrame* frame = Start({kPerson, kPerson}, 0);
    EXPECT_TRUE(HandOverShown(frame));
    // The go button answers only the person to move.
    Click(frame, ID_GO);
    EXPECT_FALSE(frame->m_btnGo->IsShown());
    EXPECT_TRUE(frame->m_btnPoloz->IsShown());
    EXPECT_TRUE(frame->m_btnInne->IsShown());

    // A placed move: the next person first gets the hand-over screen, then the accept prompt.
    Lay("kot");
    const int score = frame->m_moveScore;
    Click(frame, ID_POLOZ);
    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_TRUE(HandOverShown(frame));
    Click(frame, ID_GO);
    EXPECT_TRUE(frame->m_btnTak->IsShown());
    EXPECT_TRUE(frame->m_btnNie->IsShown());
    EXPECT_FALSE(frame->m_btnPoloz->IsShown());
    EXPECT_STREQ(frame->m_prompt, kAcceptPrompt);

    // Accepting keeps the turn with the same person: no hand-over screen.
    Click(frame, ID_TAK);
    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_FALSE(frame->m_btnGo->IsShown());
    EXPECT_TRUE(frame->m_btnPoloz->IsShown());
    EXPECT_FALSE(frame->m_btnTak->IsShown());
    EXPECT_EQ(gra->gracze[0]->punkty, score);

    // Four passes in a row: a hand-over screen after each but the last, which ends the game.
    for (int pass = 1; pass <= 4; ++pass) {
        SCOPED_TRACE(pass);
        Click(frame, ID_INNE);
        ASSERT_EQ(frame->m_boardView, 0);
        Click(frame, ID_PAS);
        if (pass < 4) {
            // Every new turn starts in the board view.
            EXPECT_EQ(frame->m_boardView, 1);
            EXPECT_TRUE(HandOverShown(frame));
            Click(frame, ID_GO);
        }
    }
    EXPECT_TRUE(frame->m_gameOver);
    // The result stays in the panel view, with no hand-over screen over it.
    EXPECT_EQ(frame->m_boardView, 0);
    EXPECT_FALSE(frame->m_btnGo->IsShown());
    EXPECT_TRUE(frame->m_btnInne->IsEnabled());
    EXPECT_TRUE(SeenBoxes().empty());
}

TEST_F(PeopleAtTheWindow, GoAnswersOnlyThePersonToMoveAndTheViewSwitchToggles) {
    GraFrame* frame = Start({kPerson, kPerson}, 1);
    ASSERT_TRUE(HandOverShown(frame));
    frame->m_inputEnabled = 0;
    Click(frame, ID_GO);
    EXPECT_TRUE(HandOverShown(frame));
    frame->m_inputEnabled = 1;
    Click(frame, ID_GO);
    EXPECT_FALSE(frame->m_btnGo->IsShown());

    for (unsigned char view : {0, 1}) {
        Click(frame, ID_INNE);
        EXPECT_EQ(frame->m_boardView, view);
        for (wxWindow* b :
             {static_cast<wxWindow*>(frame->m_btnPas), static_cast<wxWindow*>(frame->m_btnWymien),
              static_cast<wxWindow*>(frame->m_btnZamknij)})
            EXPECT_EQ(b->IsShown(), view == 0);
        EXPECT_TRUE(frame->m_btnPoloz->IsShown());
        EXPECT_TRUE(frame->m_btnInne->IsShown());
    }
}

TEST_F(PeopleAtTheWindow, ChallengeBetweenPeopleUpholdsAValidMoveAndTheChallengerLosesTheTurn) {
    GraFrame* frame = Start({kPerson, kPerson, kPerson}, 0);
    Click(frame, ID_GO);
    Lay("kot");
    const int score = frame->m_moveScore;
    EXPECT_GT(score, 0);
    Click(frame, ID_POLOZ);
    Click(frame, ID_GO);
    Click(frame, ID_NIE);
    ASSERT_EQ(SeenBoxes().size(), 1u);
    ExpectChallengeBox(SeenBoxes()[0], "S\xb3owo jest w s\xb3owniku!", "Utrata ruchu.");
    EXPECT_EQ(gra->gracze[0]->punkty, score);
    EXPECT_EQ(RackLetterCount(gra->gracze[0]->stojak), 7);
    EXPECT_EQ(gra->pierwszyRuch, 0);
    // Seat 1 challenged and lost its turn: seat 2 plays, behind the hand-over screen.
    EXPECT_EQ(gra->aktualny, 2);
    EXPECT_EQ(gra->widocznyGracz, 2);
    EXPECT_TRUE(HandOverShown(frame));
    EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
}

TEST_F(PeopleAtTheWindow, WithdrawnBlankComesBackWithItsLetterForgotten) {
    GraFrame* frame = Start({kPerson, kPerson}, 0);
    Click(frame, ID_GO);
    ArrangeRack(gra, gra->gracze[0], Cp("kXkaaaa"));
    LayTiles(frame, {{'k', 8, 8}, {kBlank, 9, 8}, {'k', 10, 8}});
    // The letter chosen for the blank, as the chooser records it.
    plansza[9][8].literaBlanka = 'o';
    frame->m_blankPos[0] = wxPoint(9, 8);
    frame->m_blanksPlaced = 1;
    frame->m_blanksChosen = 1;
    frame->UpdateMoveStatus();
    Click(frame, ID_POLOZ);
    Click(frame, ID_GO);
    Click(frame, ID_NIE);
    ASSERT_EQ(SeenBoxes().size(), 1u);
    EXPECT_EQ(SeenBoxes()[0].caption, "S\xb3owa nie ma w s\xb3owniku!");
    EXPECT_EQ(std::count(gra->gracze[0]->stojak, gra->gracze[0]->stojak + 7, kBlank), 1);
    EXPECT_EQ(plansza[9][8].litera, 0);
    EXPECT_EQ(plansza[9][8].literaBlanka, 0);
    EXPECT_EQ(frame->m_blanksPlaced, 0);
    EXPECT_EQ(frame->m_blanksChosen, 0);
    EXPECT_EQ(frame->m_blankPos[0], wxPoint(-1, -1));
    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_TRUE(HandOverShown(frame));
    EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
}

TEST_F(PeopleAtTheWindow, OnePersonNeverSeesTheHandOverScreen) {
    GraFrame* frame = Start({kPerson, 3}, 0);
    EXPECT_FALSE(frame->m_btnGo->IsShown());
    ArrangeRack(gra, gra->gracze[1], Cp("ąćęńóśź"));
    gra->gracze[1]->wymiany = 3;
    for (int turn = 0; turn < 4 && !frame->m_gameOver; ++turn) {
        Click(frame, ID_INNE);
        Click(frame, ID_PAS);
        EXPECT_FALSE(frame->m_btnGo->IsShown());
    }
    EXPECT_TRUE(frame->m_gameOver);
}

TEST_F(PeopleAtTheWindow, ComputerAcceptsAValidMoveThenPasses) {
    GraFrame* frame = Start({kPerson, 3}, 0);
    // The computer can lay nothing and may exchange no more.
    ArrangeRack(gra, gra->gracze[1], Cp("ąćęńóśź"));
    gra->gracze[1]->wymiany = 3;
    Lay("kot");
    const int score = frame->m_moveScore;
    Click(frame, ID_POLOZ);
    EXPECT_TRUE(SeenBoxes().empty());
    EXPECT_EQ(gra->gracze[0]->punkty, score);
    EXPECT_EQ(gra->pierwszyRuch, 0);
    EXPECT_EQ(gra->ruchyBezPunktow, 1);
    EXPECT_EQ(gra->aktualny, 0);
    EXPECT_EQ(frame->m_inputEnabled, 1);
    EXPECT_EQ(RackLetterCount(gra->gracze[0]->stojak), 7);
    EXPECT_TRUE(frame->m_btnPoloz->IsShown());
    EXPECT_FALSE(frame->m_btnGo->IsShown());
    EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
}

// The whole of a person's turn with the stylus: tiles dragged from the rack to the board, a
// blank given its letter in the chooser, the place button, and the computer's verdict.
TEST_F(PeopleAtTheWindow, PersonLaysAWordWithTheStylusAndTheComputerAcceptsIt) {
    GraFrame* frame = Start({kPerson, 3}, 0);
    ArrangeRack(gra, gra->gracze[0], Cp("kXtaaaa"));
    ArrangeRack(gra, gra->gracze[1], Cp("ąćęńóśź"));
    gra->gracze[1]->wymiany = 3;
    auto mouse = [frame](wxEventType type, wxPoint p, bool held) {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetLeftDown(held);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };
    auto drag = [&](int slot, int column, int row) {
        const wxPoint from(126 + 16 * slot + 6, 252), to(16 * (column - 1) + 8, 16 * (row - 1) + 8);
        mouse(wxEVT_LEFT_DOWN, from, true);
        mouse(wxEVT_MOTION, from, true);
        mouse(wxEVT_MOTION, to, true);
        mouse(wxEVT_LEFT_UP, to, false);
    };
    drag(0, 8, 8);
    drag(1, 9, 8);
    // The blank opened the chooser in the panel view: "o" is cell 19 (row 2, column 3).
    ASSERT_EQ(frame->m_boardView, 0);
    mouse(wxEVT_LEFT_DOWN, wxPoint(15 + 14 * 3 + 2, 147 + 14 * 2 + 2), true);
    mouse(wxEVT_LEFT_UP, wxPoint(15 + 14 * 3 + 2, 147 + 14 * 2 + 2), false);
    EXPECT_EQ(plansza[9][8].literaBlanka, 'o');
    Click(frame, ID_INNE);
    drag(2, 10, 8);
    ASSERT_EQ(frame->m_placedCount, 3);
    ASSERT_TRUE(frame->m_btnPoloz->IsEnabled());
    const int score = frame->m_moveScore;
    EXPECT_GT(score, 0);

    Click(frame, ID_POLOZ);
    EXPECT_TRUE(SeenBoxes().empty());
    EXPECT_EQ(gra->gracze[0]->punkty, score);
    EXPECT_EQ(plansza[9][8].litera, kBlank);
    EXPECT_EQ(plansza[9][8].literaBlanka, 'o');
    EXPECT_EQ(frame->m_blanksPlaced, 1);
    EXPECT_EQ(frame->m_blanksChosen, 1);
    EXPECT_EQ(gra->ruchyBezPunktow, 1);
    EXPECT_EQ(gra->aktualny, 0);
    EXPECT_EQ(frame->m_inputEnabled, 1);
    EXPECT_EQ(RackLetterCount(gra->gracze[0]->stojak), 7);
    EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
}

TEST_F(PeopleAtTheWindow, ComputerChallengesAMoveThatIsNoWord) {
    GraFrame* frame = Start({kPerson, 3}, 0);
    ArrangeRack(gra, gra->gracze[1], Cp("ąćęńóśź"));
    gra->gracze[1]->wymiany = 3;
    Lay("tok");
    Click(frame, ID_POLOZ);
    ASSERT_EQ(SeenBoxes().size(), 1u);
    ExpectChallengeBox(SeenBoxes()[0], "S\xb3owa nie ma w s\xb3owniku!",
                       "Nie mo\xbfna uzna\xe6 ruchu.");
    // The letters are back on the person's rack and the centre is empty again.
    EXPECT_EQ(RackLetterCount(gra->gracze[0]->stojak), 7);
    EXPECT_EQ(plansza[8][8].litera, 0);
    EXPECT_EQ(gra->gracze[0]->punkty, 0);
    EXPECT_EQ(gra->pierwszyRuch, 1);
    // Withdrawn move and the computer's pass.
    EXPECT_EQ(gra->ruchyBezPunktow, 2);
    EXPECT_EQ(gra->aktualny, 0);
    EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
}

// The computer lays "kot" with a blank for the t (no other word fits its rack); the person, asked
// because confirmation is on, accepts it or challenges it (and the challenge upholds it).
TEST_F(PeopleAtTheWindow, PersonJudgesTheComputersMoveWithABlank) {
    for (int challenge : {0, 1}) {
        SCOPED_TRACE(challenge);
        potwierdzanieRuchuKomputera = 1;
        GraFrame* frame = Start({3, kPerson}, 1);
        gra->aktualny = 0;
        ArrangeRack(gra, gra->gracze[0], Cp("koXaeiw"));
        ComputerTurn(gra);

        ASSERT_EQ(gra->aktualny, 1);
        ASSERT_EQ(frame->m_movePending, 1);
        ASSERT_EQ(frame->m_placedCount, 3);
        int blanks = 0;
        std::string word;
        for (int i = 0; i < 3; ++i) {
            const Pole& square = plansza[frame->m_placedPos[i].x][frame->m_placedPos[i].y];
            EXPECT_EQ(square.litera, frame->m_placedLetters[i]);
            if (square.litera == kBlank) {
                ++blanks;
                EXPECT_EQ(square.literaBlanka, 't');
                EXPECT_EQ(frame->m_blankPos[0], frame->m_placedPos[i]);
            }
        }
        EXPECT_EQ(blanks, 1);
        EXPECT_EQ(frame->m_blanksPlaced, 1);
        EXPECT_EQ(frame->m_blanksChosen, 1);
        // What is left stays in alphabet order from slot 0.
        EXPECT_EQ(Rack(gra->gracze[0]), std::string("aeiw\0\0\0", 7));
        EXPECT_STREQ(frame->m_prompt, kAcceptPrompt);
        EXPECT_TRUE(frame->m_btnTak->IsShown());
        EXPECT_FALSE(frame->m_btnPoloz->IsShown());
        const int score = frame->m_moveScore;
        EXPECT_GT(score, 0);

        Click(frame, challenge ? ID_NIE : ID_TAK);
        EXPECT_EQ(gra->gracze[0]->punkty, score);
        EXPECT_EQ(SeenBoxes().size(), challenge ? 1u : 0u);
        // The blank stays on the board with its letter.
        EXPECT_EQ(frame->m_blanksPlaced, 1);
        if (!challenge) {
            EXPECT_EQ(frame->m_movePending, 0);
            EXPECT_EQ(RackLetterCount(gra->gracze[0]->stojak), 7);
        }
        // After a lost challenge the computer has played again; either way the person is to move.
        EXPECT_EQ(gra->aktualny, 1);
        EXPECT_EQ(frame->m_inputEnabled, 1);
        EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
        CloseGameWindow();
        SeenBoxes().clear();
    }
}

} // namespace
