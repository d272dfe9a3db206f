#include "computer/Search.h"

#include "SearchFixture.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string BestWord() {
    return reinterpret_cast<const char*>(bestLetters);
}

class SearchTest : public SearchFixture {};

} // namespace

TEST_F(SearchTest, StrengthsOnTheFirstMove) {
    // From the centre the search meets "fa" (6 points) before "zaf" (7 points).
    FixtureDictionary dictionary({"fa", "zaf"});
    struct Case {
        int strength;
        const char* word;
        int raw;
    } cases[] = {{1, "fa", 6}, {2, "zaf", 7}, {3, "zaf", 7}, {4, "zaf", 7}};
    for (const Case& c : cases) {
        Tiles(EmptyRows());
        Rack("faz", c.strength);
        FindBestMove();
        EXPECT_EQ(BestWord(), c.word) << c.strength;
        EXPECT_EQ(bestRaw, c.raw) << c.strength;
        // Of the equal placements the first found stays: along row 8 from the centre.
        EXPECT_EQ(bestPos[0], wxPoint(8, 8)) << c.strength;
        EXPECT_EQ(bestPos[1], wxPoint(9, 8)) << c.strength;
    }
}

TEST_F(SearchTest, FirstMoveMayStartBeforeTheCentre) {
    FixtureDictionary dictionary({"kotlety"});
    std::vector<std::string> layout = EmptyRows();
    layout[7][1] = '@'; // triple word at (2, 8)
    Layout(layout);
    Tiles(EmptyRows());
    Rack("ytelotk");
    FindBestMove();
    ASSERT_EQ(bestCount, 7);
    EXPECT_EQ(BestWord(), "kotlety");
    EXPECT_EQ(bestPos[0], wxPoint(2, 8));
    EXPECT_EQ(bestPos[6], wxPoint(8, 8));
    EXPECT_EQ(bestRaw, 3 * (2 + 1 + 2 + 2 + 1 + 2 + 2) + 50);
    EXPECT_EQ(bestAdjusted, bestRaw);
}

TEST_F(SearchTest, BlankOnlyWhenTheLettersOwnTileIsGone) {
    FixtureDictionary dictionary({"bee", "eeb"});
    // After the anchor: the first e takes the real tile, the second the blank.
    Tiles(EmptyRows());
    Rack("eXb");
    FindBestMove();
    EXPECT_EQ(BestWord(), "bee");
    EXPECT_EQ(bestBlanks, 1);
    EXPECT_EQ(bestBlankIdx[0], 2);
    EXPECT_EQ(bestRaw, 3 + 1 + 1);
    for (int i = 0; i < kAlphabetSize; ++i)
        EXPECT_EQ(bestRackLeft[i], 0) << i;

    // Before the anchor alike: e e laid in front of a b on the board.
    Word("b", 8, 8, true);
    Rack("Xe");
    FindBestMove();
    EXPECT_EQ(BestWord(), "ee");
    EXPECT_EQ(bestPos[0], wxPoint(6, 8));
    EXPECT_EQ(bestBlanks, 1);
    EXPECT_EQ(bestBlankIdx[0], 1);
    EXPECT_EQ(bestRaw, 1 + 1 + 3);
    // The search leaves the best move on the board as plain letters.
    EXPECT_EQ(plansza[6][8].litera, 'e');
    EXPECT_EQ(plansza[7][8].litera, 'e');
    EXPECT_EQ(plansza[7][8].literaBlanka, 0);
}

TEST_F(SearchTest, BoardLettersBeforeTheAnchorMustBeginAWord) {
    FixtureDictionary dictionary({"kot", "tok", "ok"});
    // "ko" on the board: only t may follow it at (10, 8).
    Word("ko", 8, 8, true);
    Rack("ta");
    FindBestMove();
    EXPECT_EQ(BestWord(), "t");
    EXPECT_EQ(bestPos[0], wxPoint(10, 8));
    // "zo" begins no word: nothing is built after it, and the rack has nothing else to lay.
    Word("zo", 8, 8, true);
    Rack("ta");
    EXPECT_EQ(gra->gracze[0]->FindMove(), 1);
    EXPECT_EQ(bestCount, 0);
}

TEST_F(SearchTest, NoMoveLeavesTheBoardAndReturnsOne) {
    FixtureDictionary dictionary({"kot"});
    Word("kot", 7, 8, true);
    Rack("abc");
    EXPECT_EQ(gra->gracze[0]->FindMove(), 1);
    EXPECT_EQ(bestCount, 0);
    int tiles = 0;
    for (int x = 0; x <= 16; ++x)
        for (int y = 0; y <= 16; ++y)
            tiles += plansza[x][y].litera != 0;
    EXPECT_EQ(tiles, 3);

    Rack("s");
    FixtureDictionary more({"kot", "koty", "skot"});
    EXPECT_EQ(gra->gracze[0]->FindMove(), 0);
    EXPECT_EQ(bestCount, 1);
}
