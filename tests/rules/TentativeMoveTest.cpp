// Laying tiles, taking them back and the records of the blanks.
#include "tests/rules/RulesFixture.h"

#include <vector>

namespace {

// Copies the first m_placedCount entries of the two parallel arrays into pairs, in their stored
// order, so tests can check the order of this turn's tiles as well as the tiles themselves.
std::vector<std::pair<char, wxPoint>> PlacedList(const GraFrame& f) {
    std::vector<std::pair<char, wxPoint>> list;
    for (int i = 0; i < f.m_placedCount; ++i)
        list.emplace_back(f.m_placedLetters[i], f.m_placedPos[i]);
    return list;
}

using Tiles = std::vector<std::pair<char, wxPoint>>;

} // namespace

// The table probes each edge of the rack zone: slots are 16 pixels wide from x 126 (142 opens slot
// 1, 222 opens slot 6), y 247 to 258 counts, and x 125 and 234 miss.
TEST_F(RulesTest, RackZoneHitsOnlyInsideItsBounds) {
    Open();
    SetRack("abcdefg");
    struct Case {
        int x;
        int y;
        int slot;
    } cases[] = {
        {125, 250, -1}, {234, 250, -1}, {126, 246, -1}, {126, 259, -1}, {126, 247, 0},
        {141, 258, 0},  {142, 250, 1},  {221, 250, 5},  {222, 250, 6},  {233, 250, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(frame->HitRackOrTakeBack(c.x, c.y), c.slot);
    }
    // Slot 2 covers x 158 to 173, so a tap at 160 lands on the emptied slot.
    Rack()[2] = 0;
    EXPECT_EQ(frame->HitRackOrTakeBack(160, 250), -1) << "an empty slot is no hit";
    wxCommandEvent none;
    // Switches to the panel view; the checks below show the rack still answers taps there.
    frame->OnInne(none);
    ASSERT_EQ(frame->m_boardView, 0);
    EXPECT_EQ(frame->HitRackOrTakeBack(160, 250), -1);
    EXPECT_EQ(frame->HitRackOrTakeBack(233, 250), 6);
    // Only slot 2 was emptied, so none of the hits above moved a tile.
    EXPECT_EQ(RackText(), std::string("ab\0defg", 7));
}

TEST_F(RulesTest, TapTakesBackATileAndTheLastTakesItsPlace) {
    Open();
    SetRack("kotabcd");
    Lay("k", 7, 8);
    Lay("o", 8, 8);
    Lay("t", 9, 8);
    // A tap on this turn's k at (7,8) sends it back to the first empty slot, 0.
    const int slot = frame->HitRackOrTakeBack(SquarePixel(7), SquarePixel(8));
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(Rack()[0], 'k');
    // The last laid tile, t, moved into k's old place at index 0, so the list is no longer in
    // laying order.
    EXPECT_EQ(PlacedList(*frame), (Tiles{{'t', wxPoint(9, 8)}, {'o', wxPoint(8, 8)}}));
    EXPECT_EQ(plansza[7][8].litera, 0);
    EXPECT_TRUE(frame->m_btnPoloz->IsEnabled()); // "ot" still goes through the centre

    // The other two come back into the first empty slots, not the ones they came from.
    Rack()[5] = 0;
    EXPECT_EQ(frame->HitRackOrTakeBack(SquarePixel(8), SquarePixel(8)), 1);
    EXPECT_EQ(frame->HitRackOrTakeBack(SquarePixel(9), SquarePixel(8)), 2);
    EXPECT_EQ(RackText(), std::string("kotab\0d", 7));
    EXPECT_EQ(frame->m_placedCount, 0);
    EXPECT_FALSE(frame->m_btnPoloz->IsEnabled());
}

TEST_F(RulesTest, OnlyTilesOfThisTurnComeBack) {
    Open();
    gra->pierwszyRuch = 0;
    Earlier("o", 8, 8);
    SetRack("k");
    Lay("k", 9, 8);
    // No drop onto an earlier tile or onto one of this turn's tiles; only the empty square (10,8)
    // accepts one.
    EXPECT_FALSE(frame->CanDropAt(8, 8));
    EXPECT_FALSE(frame->CanDropAt(9, 8));
    EXPECT_TRUE(frame->CanDropAt(10, 8));

    // An earlier tile is no tile of this move: the tap misses and the tile stays.
    EXPECT_EQ(frame->HitRackOrTakeBack(SquarePixel(8), SquarePixel(8)), -1);
    EXPECT_FALSE(frame->MoveTileToEnd(8, 8));
    EXPECT_EQ(plansza[8][8].litera, 'o');
    EXPECT_EQ(frame->m_placedCount, 1);

    // In the panel view a tap goes to the panel, not the board underneath.
    wxCommandEvent none;
    frame->OnInne(none);
    EXPECT_EQ(frame->HitRackOrTakeBack(SquarePixel(9), SquarePixel(8)), -1);
    EXPECT_FALSE(frame->MoveTileToEnd(9, 8));
    EXPECT_EQ(frame->m_placedCount, 1);
}

TEST_F(RulesTest, MoveTileToEndThenTakeBackRemovesTheChosenTile) {
    Open();
    SetRack("kotabcd");
    Lay("k", 7, 8);
    Lay("o", 8, 8);
    Lay("t", 9, 8);
    // (10,8) is empty, so there is nothing to move and the call fails.
    EXPECT_FALSE(frame->MoveTileToEnd(10, 8));
    ASSERT_TRUE(frame->MoveTileToEnd(7, 8));
    // Moving k to the end fills its index with the last tile, t, and then appends k.
    EXPECT_EQ(PlacedList(*frame),
              (Tiles{{'t', wxPoint(9, 8)}, {'o', wxPoint(8, 8)}, {'k', wxPoint(7, 8)}}));
    frame->TakeBackLastTile();
    EXPECT_EQ(Rack()[0], 'k');
    EXPECT_EQ(plansza[7][8].litera, 0);
    EXPECT_EQ(frame->m_placedCount, 2);
    // Taking back o and then t fills slots 1 and 2, so the rack ends exactly as it was dealt.
    while (frame->m_placedCount > 0)
        frame->TakeBackLastTile();
    EXPECT_EQ(RackText(), "kotabcd");
    EXPECT_FALSE(frame->m_btnPoloz->IsEnabled());
    EXPECT_EQ(Caption(), "Gracz: Ala");
}

// Whichever blank goes, the one that stays ends up in entry 0 of m_blankPos and entry 1 is reset
// to (-1,-1); the number of chosen blanks drops only when the removed blank had its letter chosen.
TEST_F(RulesTest, TakingBackABlankForgetsItsRecord) {
    struct Case {
        const char* name;
        int chosen;       // blanks given a letter before the take-back (0..2)
        bool takeEarlier; // tap the first blank, else take back the last tile
        int chosenAfter;
    } cases[] = {
        {"earlier, both chosen", 2, true, 1}, {"earlier, only it chosen", 1, true, 0},
        {"earlier, none chosen", 0, true, 0}, {"later, both chosen", 2, false, 1},
        {"later, unchosen", 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        SetRack("XXkotab");
        Lay("X", 8, 8);
        Lay("X", 9, 8);
        for (int i = 0; i < c.chosen; ++i)
            ChooseBlank(i == 0 ? "a" : "b");
        const wxPoint gone = c.takeEarlier ? wxPoint(8, 8) : wxPoint(9, 8);
        const wxPoint kept = c.takeEarlier ? wxPoint(9, 8) : wxPoint(8, 8);
        if (c.takeEarlier) {
            wxCommandEvent none;
            frame->OnInne(none); // laying a blank showed the panel; taps need the board
            ASSERT_EQ(frame->m_boardView, 1);
            EXPECT_EQ(frame->HitRackOrTakeBack(SquarePixel(8), SquarePixel(8)), 0);
        } else {
            frame->TakeBackLastTile();
        }
        EXPECT_EQ(Rack()[0], 'X');
        EXPECT_EQ(plansza[gone.x][gone.y].litera, 0);
        // The square forgets its chosen letter, so a blank laid there later starts with no letter.
        EXPECT_EQ(plansza[gone.x][gone.y].literaBlanka, 0);
        EXPECT_EQ(frame->m_blanksPlaced, 1);
        EXPECT_EQ(frame->m_blanksChosen, c.chosenAfter);
        EXPECT_EQ(frame->m_blankPos[0], kept);
        EXPECT_EQ(frame->m_blankPos[1], wxPoint(-1, -1));
    }
}

TEST_F(RulesTest, TappingAnOrdinaryTileLeavesTheBlankRecordAlone) {
    Open();
    SetRack("kX");
    Lay("k", 7, 8);
    Lay("X", 8, 8);
    ChooseBlank("o");
    wxCommandEvent none;
    frame->OnInne(none);
    EXPECT_EQ(frame->HitRackOrTakeBack(SquarePixel(7), SquarePixel(8)), 0);
    EXPECT_EQ(frame->m_blanksPlaced, 1);
    EXPECT_EQ(frame->m_blanksChosen, 1);
    EXPECT_EQ(frame->m_blankPos[0], wxPoint(8, 8));
    EXPECT_EQ(plansza[8][8].literaBlanka, 'o');
    // With k gone, the blank is the only tile of the move and its blank record is unchanged.
    EXPECT_EQ(PlacedList(*frame), (Tiles{{'X', wxPoint(8, 8)}}));
}

TEST_F(RulesTest, LayingABlankOpensTheChooserAndAddsNoPoints) {
    Open();
    SetRack("kX");
    Lay("k", 8, 8);
    ASSERT_EQ(frame->m_boardView, 1);
    Lay("X", 9, 8);
    // Laying a blank switches to the panel view, where its letter is chosen.
    EXPECT_EQ(frame->m_boardView, 0);
    // The score of 2 is k's value alone, because the blank adds nothing.
    EXPECT_EQ(frame->m_moveScore, 2);
    EXPECT_EQ(frame->m_blanksPlaced, 1);
    EXPECT_EQ(frame->m_blanksChosen, 0);
    EXPECT_EQ(frame->m_blankPos[0], wxPoint(9, 8));
    EXPECT_EQ(plansza[9][8].litera, 'X');
    EXPECT_EQ(plansza[9][8].literaBlanka, 0);
}

TEST_F(RulesTest, TurnResetKeepsAPendingMoveAndTheBlanks) {
    Open({{"Ala", false}, {"Ola", false}}, 0, 0);
    SetRack("kXa");
    Lay("k", 8, 8);
    Lay("X", 9, 8);
    ChooseBlank("o");
    // These fields are filled before the reset so that the checks below show which ones it clears.
    Rack()[2] = 0;
    frame->m_exchangeRow[4] = 'a';
    frame->m_exchangeCount = 1;
    frame->m_dragState = 0;
    frame->m_dragLetter = 'k';
    *frame->m_hoverSquare = wxPoint(3, 3);

    // The move was placed and the turn went on to the next player.
    std::memset(frame->m_exchangeRow, 0, sizeof frame->m_exchangeRow); // back on the rack
    frame->m_movePending = 1;
    gra->aktualny = 1;
    // A move that is still pending keeps its two tiles, while the exchange row, hover square, drag
    // fields and input are reset.
    frame->ResetTurnState();
    EXPECT_EQ(frame->m_placedCount, 2);
    EXPECT_EQ(frame->m_exchangeCount, 0);
    EXPECT_EQ(frame->m_inputEnabled, 0);
    EXPECT_EQ(frame->m_dragState, 2);
    EXPECT_EQ(*frame->m_hoverSquare, wxPoint(-1, -1));
    EXPECT_EQ(frame->m_dragLetter, 'A');

    frame->m_movePending = 0;
    gra->aktualny = 0;
    // With nothing pending the tiles of the move are dropped, but the blank record stays with the
    // tiles on the board.
    frame->ResetTurnState();
    EXPECT_EQ(frame->m_placedCount, 0);
    EXPECT_EQ(frame->m_inputEnabled, 1);
    EXPECT_EQ(frame->m_blanksPlaced, 1);
    EXPECT_EQ(frame->m_blanksChosen, 1);
    EXPECT_EQ(frame->m_blankPos[0], wxPoint(9, 8));
}

TEST_F(RulesTest, ExchangeRowGivesLettersBackOneByOne) {
    Open();
    SetRack("abcdefg");
    frame->UpdateExchangeButton();
    // An empty exchange row leaves the exchange button disabled.
    EXPECT_FALSE(frame->m_btnWymien->IsEnabled());

    // The stylus moved "b" and "e" into slots 0 and 5 of the exchange row.
    Rack()[1] = 0;
    Rack()[4] = 0;
    frame->m_exchangeRow[0] = 'b';
    frame->m_exchangeRow[5] = 'e';
    frame->m_exchangeCount = 2;
    frame->UpdateExchangeButton();
    EXPECT_TRUE(frame->m_btnWymien->IsEnabled());

    // The e goes back to the first empty rack slot, 1, and not to slot 4 where it came from.
    frame->UnselectExchangeTile(5);
    EXPECT_EQ(frame->m_exchangeCount, 1);
    EXPECT_EQ(frame->m_exchangeRow[5], 0);
    EXPECT_EQ(RackText(), std::string("aecd\0fg", 7));
    frame->UpdateExchangeButton();
    EXPECT_TRUE(frame->m_btnWymien->IsEnabled());

    // Slot 4 is now the only empty slot, so the b goes there.
    frame->UnselectExchangeTile(0);
    EXPECT_EQ(frame->m_exchangeCount, 0);
    EXPECT_EQ(RackText(), "aecdbfg");
    frame->UpdateExchangeButton();
    EXPECT_FALSE(frame->m_btnWymien->IsEnabled());
}
