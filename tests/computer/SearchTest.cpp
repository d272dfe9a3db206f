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

// Strengths I and II keep the first candidate whose raw score is above 5 (I) or above 14 (II):
// a candidate worth exactly the threshold does not stop the search, and the stronger ones go on
// to the best word. On the first move without premiums the words starting at the centre come
// first, in the order of the word graph, a word before its longer continuations.
namespace {

struct ThresholdCase {
    std::vector<std::string> words; // UTF-8, the whole dictionary
    const char* rack;               // UTF-8
    int strength;
    const char* word; // UTF-8, the move kept
    int raw;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << "strength " << c.strength << " with " << c.rack;
}

class StrengthThresholds : public SearchFixture,
                           public ::testing::WithParamInterface<ThresholdCase> {};

} // namespace

TEST_P(StrengthThresholds, KeepTheFirstCandidateAboveTheThreshold) {
    const ThresholdCase& c = GetParam();
    FixtureDictionary dictionary(c.words);
    Tiles(EmptyRows());
    Rack(Cp(c.rack), c.strength);
    FindBestMove();
    EXPECT_EQ(BestWord(), Cp(c.word));
    EXPECT_EQ(bestRaw, c.raw);
    EXPECT_EQ(bestPos[0], wxPoint(8, 8));
    EXPECT_EQ(bestPos[1], wxPoint(9, 8));
}

// Found in this order: abe 5, abeh 8, abf 9; fęba 14, fębac 16, fęćb 18.
INSTANTIATE_TEST_SUITE_P(
    Table, StrengthThresholds,
    ::testing::Values(ThresholdCase{{"abe", "abeh", "abf"}, "abefh", 1, "abeh", 8},
                      ThresholdCase{{"abe", "abeh", "abf"}, "abefh", 2, "abf", 9},
                      ThresholdCase{{"abe", "abeh", "abf"}, "abefh", 3, "abf", 9},
                      ThresholdCase{{"fęba", "fębac", "fęćb"}, "fębacć", 1, "fęba", 14},
                      ThresholdCase{{"fęba", "fębac", "fęćb"}, "fębacć", 2, "fębac", 16},
                      ThresholdCase{{"fęba", "fębac", "fęćb"}, "fębacć", 3, "fęćb", 18},
                      ThresholdCase{{"fęba", "fębac", "fęćb"}, "fębacć", 4, "fęćb", 18}));

// The rows pass finds nothing above the threshold; the columns pass meets a double word first
// and a triple word later. Strengths I and II stop at the first; III goes on.
TEST_F(SearchTest, EarlyStopsHoldInTheColumnsPass) {
    std::vector<std::string> layout = EmptyRows();
    layout[9][7] = '!'; // double word at (8, 10)
    layout[5][7] = '@'; // triple word at (8, 6)
    struct Case {
        std::vector<std::string> words;
        const char* rack;
        int strength;
        int raw;
        wxPoint first; // first tile of the move kept; all moves run down column 8
    } cases[] = {
        {{"ab", "abe"}, "abe", 1, 10, wxPoint(8, 8)},
        {{"ab", "abe"}, "abe", 3, 15, wxPoint(8, 6)},
        {{"fęba"}, "fęba", 2, 28, wxPoint(8, 8)},
        {{"fęba"}, "fęba", 3, 42, wxPoint(8, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rack << " strength " << c.strength);
        Layout(layout);
        FixtureDictionary dictionary(c.words);
        Tiles(EmptyRows());
        Rack(Cp(c.rack), c.strength);
        FindBestMove();
        EXPECT_EQ(BestWord(), Cp(c.words.back()));
        EXPECT_EQ(bestRaw, c.raw);
        EXPECT_EQ(bestPos[0], c.first);
        EXPECT_EQ(bestPos[1], c.first + wxPoint(0, 1));
    }
}

// A triple word two squares above the centre: the word starting on the centre is weighted down
// (6 / 1.27 gives 4), the same word starting one square to the left is not. Strength III keeps
// the first placement found, strength IV the one its weighting prefers.
TEST_F(SearchTest, StrengthFourAvoidsAWordStartingNearAnOpenMultiplier) {
    std::vector<std::string> layout = EmptyRows();
    layout[5][7] = '@'; // (8, 6)
    Layout(layout);
    FixtureDictionary dictionary({"fa"});
    struct Case {
        int strength;
        wxPoint first;
        int adjusted;
    } cases[] = {{3, wxPoint(8, 8), 4}, {4, wxPoint(7, 8), 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        Tiles(EmptyRows());
        Rack("fa", c.strength);
        FindBestMove();
        EXPECT_EQ(BestWord(), "fa");
        EXPECT_EQ(bestRaw, 6);
        EXPECT_EQ(bestAdjusted, c.adjusted);
        EXPECT_EQ(bestPos[0], c.first);
        EXPECT_EQ(bestPos[1], c.first + wxPoint(1, 0));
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
