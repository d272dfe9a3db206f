// What the window reports while a person lays a move: the message lines, the caption and the
// place and exchange buttons.
#include "tests/rules/RulesFixture.h"

#include <vector>

namespace {

// The five outcomes the window can report for a laid move; each one picks its own pair of message
// lines and caption in the test below.
enum class Verdict { Placeable, NotInLine, NotTouching, OffCentre, TwoLetters };

// Letters in `earlier` are written straight onto the board before the window judges anything,
// while `laid` ones are dropped one at a time as the stylus does; `firstMove` sets
// `gra->pierwszyRuch`.
struct PlacementCase {
    const char* name;
    bool firstMove;
    std::vector<Placed> earlier;
    std::vector<Placed> laid;
    Verdict verdict;
};

// The cases also fix which rule wins when several are broken. "neither in line nor touching"
// reports NotInLine, so the line rule comes before the touching rule. On a first move, "off centre
// and not in line" reports OffCentre, so the centre rule comes first there. In "gap filled by an
// earlier letter", k at (3,5) and t at (5,5) are joined by the earlier o at (4,5), so the row is
// continuous.
const PlacementCase kPlacements[] = {
    {"gap left empty", false, {{"o", 3, 4}}, {{"a", 3, 5}, {"e", 5, 5}}, Verdict::NotInLine},
    {"gap filled by an earlier letter",
     false,
     {{"o", 4, 5}},
     {{"k", 3, 5}, {"t", 5, 5}},
     Verdict::Placeable},
    {"third tile leaves the column",
     false,
     {{"o", 5, 6}},
     {{"k", 5, 5}, {"t", 5, 7}, {"a", 6, 7}},
     Verdict::NotInLine},
    {"touching only its own tiles",
     false,
     {{"o", 12, 12}},
     {{"k", 3, 5}, {"t", 4, 5}},
     Verdict::NotTouching},
    {"neither in line nor touching",
     false,
     {{"o", 12, 12}},
     {{"k", 3, 5}, {"t", 5, 6}},
     Verdict::NotInLine},
    {"later single tile touching", false, {{"o", 8, 8}}, {{"k", 9, 8}}, Verdict::Placeable},
    {"later single tile alone", false, {{"o", 8, 8}}, {{"k", 3, 3}}, Verdict::NotTouching},
    {"later move may miss the centre",
     false,
     {{"o", 2, 2}},
     {{"k", 2, 3}, {"t", 2, 4}},
     Verdict::Placeable},
    {"first move off centre", true, {}, {{"k", 3, 3}, {"t", 4, 3}}, Verdict::OffCentre},
    {"first move off centre and not in line",
     true,
     {},
     {{"k", 3, 3}, {"t", 5, 4}},
     Verdict::OffCentre},
    {"first move of a single tile on the centre", true, {}, {{"k", 8, 8}}, Verdict::TwoLetters},
    {"first move through the centre, not in line",
     true,
     {},
     {{"k", 8, 8}, {"t", 9, 9}},
     Verdict::NotInLine},
    {"first move through the centre with a gap",
     true,
     {},
     {{"k", 8, 8}, {"t", 10, 8}},
     Verdict::NotInLine},
    {"first move down through the centre",
     true,
     {},
     {{"k", 8, 7}, {"o", 8, 8}, {"t", 8, 9}},
     Verdict::Placeable},
};

} // namespace

// Each case opens a new window, since `Open` closes the window of the case before it.
TEST_F(RulesTest, EachPlacementGetsItsVerdict) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        Open();
        gra->pierwszyRuch = c.firstMove ? 1 : 0;
        Arrange(c.earlier, c.laid);
        // The caption is read before any tile is laid, so it still names the player to move.
        frame->UpdateMoveStatus();
        EXPECT_EQ(Caption(), "Gracz: Ala");
        LayAll(c.laid);

        // The exchange button stays off for every verdict because no letter has been put in the
        // exchange row.
        EXPECT_FALSE(frame->m_btnWymien->IsEnabled());
        EXPECT_EQ(frame->m_btnPoloz->IsEnabled(), c.verdict == Verdict::Placeable);
        switch (c.verdict) {
        case Verdict::Placeable: {
            // `MoveScore` is cast to `int` before it is compared with the stored `m_moveScore`,
            // the value shown in the message line and the caption.
            const int score = static_cast<int>(frame->MoveScore());
            EXPECT_EQ(frame->m_moveScore, score);
            EXPECT_EQ(Line1(), "Kliknij POŁÓŻ aby położyć");
            EXPECT_EQ(Line2(), "Punkty: " + std::to_string(score));
            EXPECT_EQ(Caption(), "Punkty: " + std::to_string(score));
            break;
        }
        case Verdict::NotInLine:
            EXPECT_EQ(Line1(), "Nowo dodane płytki muszą");
            EXPECT_EQ(Line2(), "tworzyć spójną linię");
            EXPECT_EQ(Caption(), "Płytki nie są w linii");
            break;
        case Verdict::NotTouching:
            EXPECT_EQ(Line1(), "Dodane litery muszą gdzieś");
            EXPECT_EQ(Line2(), "dotykać już istniejących");
            EXPECT_EQ(Caption(), "Litery muszą dotykać");
            break;
        case Verdict::OffCentre:
            EXPECT_EQ(Line1(), "Pierwszy wyraz musi przejść");
            EXPECT_EQ(Line2(), "przez pole z gwiazdką");
            EXPECT_EQ(Caption(), "Poza środkiem planszy");
            break;
        case Verdict::TwoLetters:
            EXPECT_EQ(Line1(), "Pierwszy wyraz musi");
            EXPECT_EQ(Line2(), "mieć minimum 2 litery");
            EXPECT_EQ(Caption(), "Gracz: Ala"); // left as it was
            break;
        }
    }
}

// The person's rack stays on screen even though the computer is the one to move, so the caption
// must name the shown person.
TEST_F(RulesTest, NothingLaidNamesTheShownPlayer) {
    // A computer is to move while the person's rack stays shown.
    Open({{"Łucja", false}, {"Komputer II", true}}, 1, 0);
    // Stale text goes into both buffers first, so the test proves that the update empties them.
    std::strcpy(frame->m_msgLine1, "stale");
    std::strcpy(frame->m_msgLine2, "stale");
    // Both buttons are enabled first, so the test sees them being switched off.
    frame->m_btnPoloz->Enable();
    frame->m_btnWymien->Enable();
    frame->UpdateMoveStatus();
    EXPECT_EQ(Line1(), "");
    EXPECT_EQ(Line2(), "");
    EXPECT_EQ(Caption(), "Gracz: Łucja");
    EXPECT_FALSE(frame->m_btnPoloz->IsEnabled());
    EXPECT_FALSE(frame->m_btnWymien->IsEnabled());
}

// The rack is "kotabcd": after k, o and t are laid, slots 0 to 2 are empty and slot 3 still holds
// "a".
TEST_F(RulesTest, ExchangeMessagesWinOverPlacementAndKeepThePlaceButtonOff) {
    Open();
    SetRack("kotabcd");
    Lay("k", 8, 8);
    Lay("o", 9, 8);
    ASSERT_TRUE(frame->m_btnPoloz->IsEnabled());
    const std::string placeableCaption = Caption();
    Lay("t", 3, 3); // breaks the line
    EXPECT_EQ(Caption(), "Płytki nie są w linii");

    // "a" goes from the rack into the exchange row.
    Rack()[3] = 0;
    // Slot 3 is emptied and its "a" goes into exchange slot 2, so the exchange count becomes 1.
    frame->m_exchangeRow[2] = Letter("a");
    frame->m_exchangeCount = 1;
    frame->UpdateMoveStatus();
    EXPECT_EQ(Line1(), "Kliknij WYMIEŃ aby");
    EXPECT_EQ(Line2(), "zmienić wybrane litery");
    EXPECT_EQ(Caption(), "Płytki nie są w linii");
    EXPECT_TRUE(frame->m_btnWymien->IsEnabled());
    EXPECT_FALSE(frame->m_btnPoloz->IsEnabled());

    // Taking back the stray tile leaves a sound move, still not placeable while letters wait
    // for an exchange.
    ASSERT_TRUE(frame->MoveTileToEnd(3, 3));
    frame->TakeBackLastTile();
    EXPECT_EQ(Line1(), "Kliknij WYMIEŃ aby");
    EXPECT_FALSE(frame->m_btnPoloz->IsEnabled());

    // Three exchanges already used is the limit, so the exchange message changes and the exchange
    // button goes off.
    gra->gracze[0]->wymiany = 3;
    frame->UpdateMoveStatus();
    EXPECT_EQ(Line1(), "Zmieniałeś litery 3 razy");
    EXPECT_EQ(Line2(), "Nie możesz już wymienić");
    EXPECT_FALSE(frame->m_btnWymien->IsEnabled());
    EXPECT_FALSE(frame->m_btnPoloz->IsEnabled());

    // Back on the rack, the move is judged and scored again.
    frame->UnselectExchangeTile(2);
    frame->UpdateMoveStatus();
    EXPECT_TRUE(frame->m_btnPoloz->IsEnabled());
    // The caption matches the one read before the stray tile was laid, so the k and o move gets
    // the same score as before.
    EXPECT_EQ(Caption(), placeableCaption);
    EXPECT_EQ(Line2(), "Punkty: " + std::to_string(frame->m_moveScore));
}

// An unchosen blank hides the other message lines while the caption still shows the first rule
// broken.
TEST_F(RulesTest, BlankWithoutLetterHidesEveryRule) {
    Open();
    SetRack("kX");
    Lay("k", 3, 3);
    EXPECT_EQ(Caption(), "Poza środkiem planszy");
    Lay("X", 5, 4);                   // off the centre and out of line as well
    EXPECT_EQ(frame->m_boardView, 0); // the chooser is offered in the panel view
    EXPECT_EQ(Line1(), "Wybierz literę dla");
    EXPECT_EQ(Line2(), "swojego blanka");
    EXPECT_EQ(Caption(), "Poza środkiem planszy");
    EXPECT_FALSE(frame->m_btnPoloz->IsEnabled());
    EXPECT_FALSE(frame->m_btnWymien->IsEnabled());

    // Once the blank has its letter, the first broken rule, the off-centre one, appears in the
    // message lines again.
    ChooseBlank("a");
    EXPECT_EQ(Line1(), "Pierwszy wyraz musi przejść");
}

// Blanks carry no points, so a move of two blanks scores 0 and can still be placed.
TEST_F(RulesTest, BlanksOnlyMoveScoresZeroAndMayBePlaced) {
    Open();
    SetRack("XX");
    Lay("X", 8, 8);
    ChooseBlank("k");
    Lay("X", 9, 8);
    ChooseBlank("o");
    EXPECT_EQ(Line1(), "Kliknij POŁÓŻ aby położyć");
    EXPECT_EQ(Line2(), "Punkty: 0");
    EXPECT_EQ(Caption(), "Punkty: 0");
    EXPECT_TRUE(frame->m_btnPoloz->IsEnabled());
    EXPECT_EQ(frame->m_moveScore, 0);
}

TEST_F(RulesTest, ScoreIsKeptWhileTheMoveBreaksARule) {
    Open();
    SetRack("kot");
    Lay("k", 8, 8); // 2 points, one tile: refused
    EXPECT_EQ(frame->m_moveScore, 2);
    Lay("o", 9, 8); // full score: k on the 5 square stays 2, o on a 1 square counts 3
    EXPECT_EQ(frame->m_moveScore, 5);
    Lay("t", 3, 3); // refused again: only the tile's points are added
    EXPECT_EQ(frame->m_moveScore, 7);
    EXPECT_EQ(Line2(), "tworzyć spójną linię");
}

// Game over overrides only the caption and the exchange button; the message lines and the place
// button keep what the move and the test set.
TEST_F(RulesTest, GameOverChangesOnlyTheCaptionAndTheExchangeButton) {
    Open();
    SetRack("ko");
    Lay("k", 8, 8);
    Lay("o", 9, 8);
    frame->m_gameOver = 1;
    // The buffers hold Windows-1250 bytes, so the UTF-8 text is converted before it is copied in.
    std::strcpy(frame->m_msgLine1, Cp("Zwycięzcą został").c_str());
    std::strcpy(frame->m_msgLine2, "Ala");
    frame->m_btnWymien->Enable();
    frame->UpdateMoveStatus();
    EXPECT_EQ(Caption(), "Zakończono");
    EXPECT_EQ(Line1(), "Zwycięzcą został");
    EXPECT_EQ(Line2(), "Ala");
    EXPECT_TRUE(frame->m_btnPoloz->IsEnabled());
    EXPECT_FALSE(frame->m_btnWymien->IsEnabled());
}
