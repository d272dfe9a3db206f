// Passing, exchanging, placing, accepting, challenging and the end of the game, played on a
// real game window with hand-laid tiles.
#include "tests/rules/TurnFlowSupport.h"

#include "tests/support/TestSupport.h"

#include <wx/bmpbuttn.h>
#include <wx/menu.h>

using namespace turnflow;

namespace {

std::string Swapped01(std::string rack) {
    std::swap(rack[0], rack[1]);
    return rack;
}

// Moves tiles from the bag onto the top rows of the board until `keep` are left.
void MoveBagToBoard(int keep) {
    int x = 1, y = 1;
    while (gra->wWorku > keep) {
        plansza[x][y].litera = gra->worek[--gra->wWorku];
        gra->worek[gra->wWorku] = 0;
        if (++x > 15) {
            x = 1;
            ++y;
        }
    }
}

class TurnFlow : public ::testing::Test {
  protected:
    void TearDown() override {
        CloseGameWindow();
        potwierdzanieRuchuKomputera = 0;
    }

    // Two or more seats of the given kinds, dealt from seed, with seat `first` to move.
    GraFrame* Start(const std::vector<int>& kinds, int first, unsigned seed = 7) {
        return StartGame(kinds, first, seed);
    }

    void ExpectAllTiles() { EXPECT_EQ(TilesInPlay(gra, graFrame), FullBag()); }

    // Two people at 10 and 30 points with the bag empty: seat 0 has laid its last letters, a
    // and b, at the centre; seat 1 holds ą and ż.
    GraFrame* StartGoingOut() {
        GraFrame* frame = Start({kPerson, kPerson}, 0);
        SetRack(gra->gracze[0], Cp("ab"));
        SetRack(gra->gracze[1], Cp("ąż"));
        gra->wWorku = 0;
        gra->gracze[0]->punkty = 10;
        gra->gracze[1]->punkty = 30;
        LayTiles(frame, {{'a', 8, 8}, {'b', 9, 8}});
        return frame;
    }

    // The player to move lays the tiles of rack slots 0 and 1 at the centre, across.
    void LayTwoAtCentre() {
        const char* rack = gra->gracze[gra->aktualny]->stojak;
        LayTiles(graFrame, {{rack[0], 8, 8}, {rack[1], 9, 8}});
    }

    // Nothing two tiles can spell is a word of this dictionary.
    FixtureDictionary dictionary_{{"qqq"}};
    MessageBoxAnswer boxes_;
};

// A run of scoreless turns ends the game at twice the number of players; an exchange breaks
// the run. 'P' pass, 'E' exchange of two letters, 'W' a move placed and withdrawn on the
// next player's challenge.
struct ScorelessCase {
    const char* turns;
    int endsAfter; // turn (1-based) after which the game is over, 0 = not over
    int countAtEnd;
};

class ScorelessRun : public TurnFlow, public ::testing::WithParamInterface<ScorelessCase> {};

TEST_P(ScorelessRun, EndsAtTwiceThePlayers) {
    const ScorelessCase& c = GetParam();
    GraFrame* frame = Start({kPerson, kPerson}, 0);
    int turn = 0;
    for (const char* t = c.turns; *t; ++t) {
        ++turn;
        const int mover = gra->aktualny;
        switch (*t) {
        case 'P':
            frame->Pass();
            break;
        case 'E':
            SelectForExchange(frame, {0, 1});
            frame->Exchange();
            break;
        case 'W':
            LayTwoAtCentre();
            frame->Place();
            ASSERT_EQ(gra->aktualny, 1 - mover);
            frame->ChallengeMove();
            break;
        }
        ExpectAllTiles();
        const bool over = c.endsAfter != 0 && turn >= c.endsAfter;
        ASSERT_EQ(frame->m_gameOver != 0, over) << "after turn " << turn;
        if (over) {
            // The turn does not pass on after the last scoreless turn.
            EXPECT_EQ(gra->aktualny, mover);
            break;
        }
        // The next player, or after a withdrawn move the challenger, plays.
        EXPECT_EQ(gra->aktualny, 1 - mover);
    }
    EXPECT_EQ(gra->ruchyBezPunktow, c.countAtEnd);
}

INSTANTIATE_TEST_SUITE_P(TwoPlayers, ScorelessRun,
                         ::testing::Values(ScorelessCase{"PPEP", 0, 1}, ScorelessCase{"PPP", 0, 3},
                                           ScorelessCase{"PPPP", 4, 4}, ScorelessCase{"WPWP", 4, 4},
                                           ScorelessCase{"PPPW", 4, 4},
                                           ScorelessCase{"PEPPPW", 6, 4}));

TEST_F(TurnFlow, WithdrawnMoveGoesBackToItsMoverAndChallengerPlays) {
    GraFrame* frame = Start({kPerson, kPerson}, 0);
    const std::string before = Rack(gra->gracze[0]);
    const std::string challengerRack = Rack(gra->gracze[1]);
    LayTwoAtCentre();
    frame->Place();
    EXPECT_EQ(frame->m_movePending, 1);
    EXPECT_EQ(frame->m_markPlaced, 1);
    EXPECT_EQ(gra->widocznyGracz, 1);

    wxCommandEvent challenge(wxEVT_BUTTON, ID_NIE);
    frame->ProcessWindowEvent(challenge);

    ASSERT_EQ(SeenBoxes().size(), 1u);
    ExpectChallengeBox(SeenBoxes()[0], "S\xb3owa nie ma w s\xb3owniku!",
                       "Nie mo\xbfna uzna\xe6 ruchu.");
    EXPECT_EQ(SeenBoxes()[0].style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
    EXPECT_EQ(frame->m_movePending, 0);
    EXPECT_EQ(frame->m_markPlaced, 0);
    EXPECT_EQ(frame->m_placedCount, 0);
    EXPECT_EQ(frame->m_moveScore, 0);
    EXPECT_EQ(plansza[8][8].litera, 0);
    EXPECT_EQ(plansza[9][8].litera, 0);
    // The last laid comes back first, into the first empty slot.
    EXPECT_EQ(Rack(gra->gracze[0]), Swapped01(before));
    EXPECT_EQ(Rack(gra->gracze[1]), challengerRack);
    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_EQ(gra->widocznyGracz, 1);
    EXPECT_EQ(gra->ruchyBezPunktow, 1);
    EXPECT_EQ(gra->pierwszyRuch, 1);
    EXPECT_EQ(gra->gracze[0]->punkty, 0);
    ExpectAllTiles();
}

TEST_F(TurnFlow, AcceptedMoveScoresRefillsFromTheEndOfTheBagAndAccepterPlaysOn) {
    GraFrame* frame = Start({kPerson, kPerson}, 0);
    gra->ruchyBezPunktow = 2;
    LayTwoAtCentre();
    const int score = frame->m_moveScore;
    const std::string bagEnd(gra->worek + gra->wWorku - 2, 2);
    const int bagBefore = gra->wWorku;
    frame->Place();

    wxCommandEvent accept(wxEVT_BUTTON, ID_TAK);
    frame->ProcessWindowEvent(accept);

    EXPECT_TRUE(SeenBoxes().empty());
    EXPECT_EQ(gra->gracze[0]->punkty, score);
    EXPECT_EQ(frame->m_moveScore, 0);
    EXPECT_EQ(frame->m_placedCount, 0);
    EXPECT_EQ(frame->m_movePending, 0);
    EXPECT_EQ(gra->pierwszyRuch, 0);
    EXPECT_EQ(gra->ruchyBezPunktow, 0);
    // Slots 0 and 1 were emptied: slot 0 gets the last tile of the bag, slot 1 the one before.
    EXPECT_EQ(gra->wWorku, bagBefore - 2);
    EXPECT_EQ(gra->gracze[0]->stojak[0], bagEnd[1]);
    EXPECT_EQ(gra->gracze[0]->stojak[1], bagEnd[0]);
    EXPECT_EQ(gra->worek[gra->wWorku], 0);
    EXPECT_NE(plansza[8][8].litera, 0);
    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_EQ(frame->m_inputEnabled, 1);
    ExpectAllTiles();
}

TEST_F(TurnFlow, RefillStopsWhenTheBagRunsOut) {
    GraFrame* frame = Start({kPerson, kPerson}, 0);
    MoveBagToBoard(1);
    const char last = gra->worek[0];
    const char* rack = gra->gracze[0]->stojak;
    LayTiles(frame, {{rack[2], 8, 14}, {rack[4], 9, 14}});
    frame->Place();
    frame->AcceptMove();
    EXPECT_EQ(gra->wWorku, 0);
    EXPECT_EQ(gra->gracze[0]->stojak[2], last);
    EXPECT_EQ(gra->gracze[0]->stojak[4], 0);
    EXPECT_FALSE(frame->m_gameOver);
    ExpectAllTiles();
}

TEST_F(TurnFlow, MoveAcceptedWithEmptyRackAndBagEndsTheGameWithTheBonus) {
    GraFrame* frame = StartGoingOut();
    frame->m_moveScore = 12;
    frame->Place();
    frame->AcceptMove();

    ASSERT_TRUE(frame->m_gameOver);
    // 10 + 12 for the move, + 10 for the letters left on the other rack; 30 - 10.
    EXPECT_EQ(gra->gracze[0]->punkty, 32);
    EXPECT_EQ(gra->gracze[1]->punkty, 20);
    EXPECT_STREQ(frame->m_msgLine1, Cp("Zwycięzcą został").c_str());
    EXPECT_STREQ(frame->m_msgLine2, "Gracz 1");
}

TEST_F(TurnFlow, ComputerMoveHandedToAPersonIsAcceptedAtOnceUnlessConfirmationIsOn) {
    for (unsigned char confirm : {0, 1}) {
        SCOPED_TRACE(confirm);
        potwierdzanieRuchuKomputera = confirm;
        GraFrame* frame = Start({kPerson, 1}, 0);
        // The computer's move, laid as its turn lays it, handed on by the same action.
        gra->aktualny = 1;
        LayTwoAtCentre();
        const int score = frame->m_moveScore;
        frame->Place();
        EXPECT_EQ(gra->aktualny, 0);
        if (confirm) {
            EXPECT_EQ(frame->m_movePending, 1);
            EXPECT_EQ(frame->m_placedCount, 2);
            EXPECT_EQ(gra->gracze[1]->punkty, 0);
            EXPECT_EQ(frame->m_inputEnabled, 1);
        } else {
            EXPECT_EQ(frame->m_movePending, 0);
            EXPECT_EQ(frame->m_placedCount, 0);
            EXPECT_EQ(gra->gracze[1]->punkty, score);
            EXPECT_EQ(RackLetterCount(gra->gracze[1]->stojak), 7);
        }
        ExpectAllTiles();
        CloseGameWindow();
    }
}

TEST_F(TurnFlow, PersonWithdrawsAComputersMoveIntoTheComputersRack) {
    potwierdzanieRuchuKomputera = 1;
    GraFrame* frame = Start({1, kPerson}, 1);
    // The computer (seat 0) has laid its move; the person (seat 1) is asked.
    gra->aktualny = 0;
    const std::string computerRack = Rack(gra->gracze[0]);
    const std::string personRack = Rack(gra->gracze[1]);
    LayTwoAtCentre();
    frame->Place();
    ASSERT_EQ(gra->aktualny, 1);
    ASSERT_EQ(frame->m_movePending, 1);

    frame->ChallengeMove();
    ASSERT_EQ(SeenBoxes().size(), 1u);
    EXPECT_EQ(Rack(gra->gracze[0]), Swapped01(computerRack));
    EXPECT_EQ(Rack(gra->gracze[1]), personRack);
    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_EQ(gra->widocznyGracz, 1);
    EXPECT_EQ(gra->ruchyBezPunktow, 1);
    ExpectAllTiles();
}

TEST_F(TurnFlow, ExchangeSwapsWithTheBagWithinItsLimits) {
    GraFrame* frame = Start({kPerson, kPerson}, 0);
    const int bag = gra->wWorku;
    const std::string rack = Rack(gra->gracze[0]);
    gra->ruchyBezPunktow = 3;
    SelectForExchange(frame, {0, 1, 2, 3, 4, 5, 6});
    frame->Exchange();
    EXPECT_EQ(gra->wWorku, bag);
    EXPECT_EQ(RackLetterCount(gra->gracze[0]->stojak), 7);
    EXPECT_EQ(frame->m_exchangeCount, 0);
    EXPECT_EQ(gra->gracze[0]->wymiany, 1);
    EXPECT_EQ(gra->ruchyBezPunktow, 0);
    EXPECT_EQ(gra->aktualny, 1);
    ExpectAllTiles();

    // A player's fourth exchange does nothing at all; the other player may still exchange.
    gra->gracze[1]->wymiany = 3;
    const std::string blocked = Rack(gra->gracze[1]);
    SelectForExchange(frame, {2});
    frame->Exchange();
    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_EQ(frame->m_exchangeCount, 1);
    EXPECT_EQ(gra->gracze[1]->wymiany, 3);
    ExpectAllTiles();
    frame->Pass(); // the letter in the row goes back to the rack
    EXPECT_EQ(Rack(gra->gracze[1]), blocked);
    SelectForExchange(frame, {6});
    frame->Exchange();
    EXPECT_EQ(gra->gracze[0]->wymiany, 2);
    ExpectAllTiles();
}

TEST_F(TurnFlow, ExchangeNeedsSevenTilesInTheBag) {
    for (int left : {7, 6}) {
        SCOPED_TRACE(left);
        GraFrame* frame = Start({kPerson, kPerson}, 0);
        MoveBagToBoard(left);
        SelectForExchange(frame, {0, 1, 2, 3, 4, 5, 6});
        frame->Exchange();
        EXPECT_EQ(gra->wWorku, left);
        if (left == 7) {
            EXPECT_EQ(gra->aktualny, 1);
            EXPECT_EQ(RackLetterCount(gra->gracze[0]->stojak), 7);
        } else {
            EXPECT_EQ(gra->aktualny, 0);
            EXPECT_EQ(frame->m_exchangeCount, 7);
            EXPECT_EQ(gra->gracze[0]->wymiany, 0);
        }
        ExpectAllTiles();
        CloseGameWindow();
    }
}

// A pass or an exchange with tiles on the board and letters in the exchange row: the row's
// letters (or, on an exchange, the new ones drawn for them) go first into the first empty
// slots, then the laid tiles come back, the last laid first; the board is left empty.
TEST_F(TurnFlow, PassAndExchangeTakeBackTheLaidTilesAfterTheExchangeRow) {
    for (bool exchange : {false, true}) {
        SCOPED_TRACE(exchange ? "exchange" : "pass");
        GraFrame* frame = Start({kPerson, kPerson}, 0);
        const std::string r = Rack(gra->gracze[0]);
        const int bag = gra->wWorku;
        LayTwoAtCentre();
        SelectForExchange(frame, {2, 3});
        if (exchange)
            frame->Exchange();
        else
            frame->Pass();
        const std::string after = Rack(gra->gracze[0]);
        if (!exchange) {
            EXPECT_EQ(after.substr(0, 2), (std::string{r[2], r[3]}));
        }
        EXPECT_NE(after[0], 0);
        EXPECT_NE(after[1], 0);
        EXPECT_EQ(after.substr(2), (std::string{r[1], r[0], r[4], r[5], r[6]}));
        EXPECT_EQ(frame->m_exchangeCount, 0);
        EXPECT_EQ(frame->m_placedCount, 0);
        EXPECT_EQ(plansza[8][8].litera, 0);
        EXPECT_EQ(plansza[9][8].litera, 0);
        EXPECT_EQ(gra->wWorku, bag);
        EXPECT_EQ(gra->gracze[0]->wymiany, exchange ? 1 : 0);
        EXPECT_EQ(gra->ruchyBezPunktow, exchange ? 0 : 1);
        EXPECT_EQ(gra->aktualny, 1);
        ExpectAllTiles();
        CloseGameWindow();
    }
}

// A challenged move that is upheld while its mover's rack and the bag are empty ends the game:
// the mover scores it and takes the value of the other racks; the turn goes nowhere.
TEST_F(TurnFlow, UpheldChallengeThroughWhichTheMoverGoesOutEndsTheGame) {
    FixtureDictionary words({"ab"});
    GraFrame* frame = StartGoingOut();
    frame->Place();
    ASSERT_EQ(gra->aktualny, 1);
    Click(frame, ID_GO);
    Click(frame, ID_NIE);

    ASSERT_EQ(SeenBoxes().size(), 1u);
    ExpectChallengeBox(SeenBoxes()[0], Cp("Słowo jest w słowniku!"), Cp("Utrata ruchu."));
    ASSERT_TRUE(frame->m_gameOver);
    // 10 + 4 for a and b, + 10 for ą and ż; 30 - 10.
    EXPECT_EQ(gra->gracze[0]->punkty, 24);
    EXPECT_EQ(gra->gracze[1]->punkty, 20);
    EXPECT_STREQ(frame->m_msgLine2, "Gracz 1");
    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_FALSE(frame->m_btnGo->IsShown());
}

// A withdrawn first move leaves the first move to be made: the next move must again pass
// through the centre.
TEST_F(TurnFlow, AfterAWithdrawnFirstMoveTheNextIsRefusedOffTheCentre) {
    GraFrame* frame = Start({kPerson, kPerson}, 0);
    LayTwoAtCentre();
    frame->Place();
    frame->ChallengeMove();
    ASSERT_EQ(gra->aktualny, 1);
    ASSERT_EQ(plansza[8][8].litera, 0);
    Click(frame, ID_GO);
    const char* rack = gra->gracze[1]->stojak;
    LayTiles(frame, {{rack[0], 2, 2}, {rack[1], 3, 2}});
    frame->UpdateMoveStatus();
    EXPECT_FALSE(frame->m_btnPoloz->IsEnabled());
    EXPECT_EQ(frame->m_menuBar->GetMenuLabelText(0), wxString::FromUTF8("Poza środkiem planszy"));
    EXPECT_EQ(FromCp1250(frame->m_msgLine1).utf8_string(), "Pierwszy wyraz musi przejść");
    EXPECT_EQ(FromCp1250(frame->m_msgLine2).utf8_string(), "przez pole z gwiazdką");
}

// Final sums and the winner.
struct EndCase {
    std::vector<int> scores;
    std::vector<const char*> racks; // UTF-8
    int outIndex;
    std::vector<int> finalScores;
    int winner; // -1 = drawn
};

class EndOfGame : public TurnFlow, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfGame, RackPenaltiesBonusAndWinner) {
    const EndCase& c = GetParam();
    std::vector<int> kinds(c.scores.size(), kPerson);
    GraFrame* frame = Start(kinds, 0);
    for (size_t i = 0; i < c.scores.size(); ++i) {
        gra->gracze[i]->punkty = c.scores[i];
        SetRack(gra->gracze[i], Cp(c.racks[i]));
    }
    frame->EndGame(c.outIndex);
    for (size_t i = 0; i < c.scores.size(); ++i)
        EXPECT_EQ(gra->gracze[i]->punkty, c.finalScores[i]) << "seat " << i;
    if (c.winner < 0) {
        EXPECT_STREQ(frame->m_msgLine1, "REMIS!");
        EXPECT_STREQ(frame->m_msgLine2, "");
    } else {
        EXPECT_STREQ(frame->m_msgLine1, Cp("Zwycięzcą został").c_str());
        EXPECT_STREQ(frame->m_msgLine2, gra->gracze[c.winner]->imie);
    }
    EXPECT_STREQ(frame->m_prompt, "");
    EXPECT_TRUE(frame->m_gameOver);
    for (wxBitmapButton* b :
         {frame->m_btnPas, frame->m_btnNie, frame->m_btnTak, frame->m_btnWymien, frame->m_btnPoloz})
        EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(frame->m_btnInne->IsShown());
    EXPECT_TRUE(frame->m_btnInne->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndOfGame,
    ::testing::Values(
        // Going out: the others' rack values go to the one who went out.
        EndCase{{100, 90, 80}, {"", "ąb", "a"}, 0, {109, 82, 79}, 0},
        // Scoreless end: everybody only loses his rack; a blank counts nothing.
        EndCase{{50, 50}, {"aX", "b"}, -1, {49, 47}, 0},
        EndCase{{30, 30}, {"", ""}, -1, {30, 30}, -1},
        // A shared lower score does not hide the leader.
        EndCase{{20, 20, 40}, {"", "", ""}, -1, {20, 20, 40}, 2},
        // A later unique top score after an earlier tie wins outright.
        EndCase{{10, 10, 15}, {"", "", ""}, -1, {10, 10, 15}, 2},
        // Scores below zero still find their winner or draw.
        EndCase{{0, 0}, {"ą", "ć"}, -1, {-5, -5}, -1},
        EndCase{{0, 3, 0, 1}, {"źż", "ąęóś", "", "n"}, 2, {-10, -17, 31, 0}, 2}));

} // namespace

// The rack a test asks for is given whatever the deal: a letter of which the game has a single
// tile may lie in the bag, on another rack, or anywhere on the player's own rack.
TEST(ArrangedRack, IsGivenWhateverTheDealAndKeepsEveryTile) {
    const std::string racks[] = {Cp("ąaa"), Cp("źżćńó"), Cp("aąbcćde")};
    for (int seats : {1, 2, 4}) {
        for (unsigned seed = 0; seed < 150; ++seed) {
            std::vector<Gracz*> players;
            for (int s = 0; s < seats; ++s)
                players.push_back(MakePlayer(kPerson, "Gracz " + std::to_string(s + 1)));
            Gra* game = NewGameOf(players);
            for (const std::string& rack : racks) {
                SCOPED_TRACE(std::to_string(seats) + " seats, seed " + std::to_string(seed));
                Redeal(game, seed);
                Gracz* player = game->gracze[seats - 1];
                const std::map<char, int> dealt = TilesInPlay(game, nullptr);
                ArrangeRack(game, player, rack);
                EXPECT_EQ(Rack(player).substr(0, rack.size()), rack);
                EXPECT_EQ(TilesInPlay(game, nullptr), dealt);
            }
            DeleteGame(game);
            gra = nullptr;
        }
    }
}
