/*
 * Tests how candidate moves are scored. RecordCandidate is fed words at chosen squares through the
 * same globals the search sets: word start, direction, blank positions and rack counts. The
 * resulting best-move state is then checked for raw score, laid tiles, blanks and rack left.
 * Positions are drawn on a hand-made premium layout with the fixture's Layout and Tiles.
 * DefensiveScore is checked on its own against word multipliers near the word's first square.
 */
#include "computer/Scoring.h"

#include "SearchFixture.h"
#include "computer/SearchState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One square of a drawn position; the same struct serves for layout marks and for tiles.
struct Mark {
    char code; // a layout code, or a tile letter (upper case: a blank for that letter)
    int x, y;
};

// Coordinates are 1-based like the board's, so {'3', 3, 3} sets rows[2][2]; a later mark on the
// same square overwrites an earlier one.
std::vector<std::string> Rows(const std::vector<Mark>& marks) {
    std::vector<std::string> rows = EmptyRows();
    for (const Mark& m : marks)
        rows[m.y - 1][m.x - 1] = m.code;
    return rows;
}

class ScoringTest : public SearchFixture {
  protected:
    void SetUp() override {
        SearchFixture::SetUp();
        ClearBest();
    }
    // RecordCandidate replaces the best move only on a strictly higher score, so without this
    // reset a higher score from an earlier case would keep its move.
    void ClearBest() {
        bestCount = bestBlanks = bestRaw = bestAdjusted = candCount = 0;
        candBlanks = 0;
        blankWordPos[0] = blankWordPos[1] = -1;
        for (int32_t& c : rackCounts)
            c = 0;
    }
    // Hands a word to RecordCandidate as the search would, with a blank at blankAt (-1: none).
    void Record(const std::string& word, int x, int y, bool across, int blankAt = -1) {
        wordStartX = x;
        wordStartY = y;
        searchAcross = across ? 1 : 0;
        candBlanks = 0;
        blankWordPos[0] = blankWordPos[1] = -1;
        if (blankAt >= 0) {
            blankWordPos[0] = blankAt;
            candBlanks = 1;
        }
        // The word is copied byte by byte into a zeroed buffer; a word of more than 16 letters
        // would run past it.
        unsigned char buffer[16] = {};
        for (size_t i = 0; i < word.size(); ++i)
            buffer[i] = static_cast<unsigned char>(word[i]);
        RecordCandidate(buffer, static_cast<int32_t>(word.size()));
        // The blank is taken off again so a later direct call of RecordCandidate or DefensiveScore
        // does not see this word's blank.
        candBlanks = 0;
        blankWordPos[0] = -1;
    }
};

} // namespace

TEST_F(ScoringTest, RawScores) {
    // Row 3: letter premium 3 on column 3, double word on 4, triple word on 5.
    Layout(Rows({{'3', 3, 3}, {'!', 4, 3}, {'@', 5, 3}}));
    struct Case {
        const char* name;
        std::vector<Mark> tiles;
        const char* word;
        int x, y;
        bool across;
        int blankAt;
        int raw;
    } cases[] = {
        {"premium only for a letter of its points", {}, "ab", 3, 3, true, -1, (1 + 3) * 2},
        {"letter counted three times", {}, "bb", 2, 3, true, -1, 3 + 3 * 3},
        {"board letter keeps no premium", {{'b', 3, 3}}, "bb", 2, 3, true, -1, 3 + 3},
        {"board letter keeps no multiplier", {{'b', 5, 3}}, "bb", 4, 3, true, -1, (3 + 3) * 2},
        {"blank on the board counts nothing", {{'B', 7, 7}}, "bb", 7, 7, true, -1, 3},
        {"laid blank counts its letter and premium", {}, "ab", 2, 3, true, 1, 1 + 3 * 3},
        {"seven tiles", {}, "abcdefg", 2, 10, true, -1, 1 + 3 + 2 + 2 + 1 + 5 + 3 + 50},
        {"one tile, two words", {{'b', 9, 8}, {'a', 8, 9}}, "ab", 8, 8, true, -1, 4 + 2},
        {"down word with a crossing", {{'b', 11, 5}}, "aa", 10, 5, false, -1, 2 + 4},
        {"down word through a board letter", {{'k', 12, 6}}, "akt", 12, 5, false, -1, 1 + 2 + 2},
    };
    // Tiles redraws the whole board, so no tile of an earlier case stays. For example, "bb" across
    // from (2, 3) scores 3 for the plain b plus 3 * 3 for the b on the letter premium at column 3,
    // giving 12.
    for (const Case& c : cases) {
        Tiles(Rows(c.tiles));
        ClearBest();
        Record(c.word, c.x, c.y, c.across, c.blankAt);
        EXPECT_EQ(bestRaw, c.raw) << c.name;
        // The candidate is taken off again: only the tiles of the position remain.
        for (int x = 1; x <= 15; ++x)
            for (int y = 1; y <= 15; ++y) {
                bool tile = false;
                for (const Mark& m : c.tiles)
                    tile = tile || (m.x == x && m.y == y);
                EXPECT_EQ(plansza[x][y].litera != 0, tile) << c.name << " " << x << "," << y;
            }
    }
}

// blankAt counts positions in the word, where the b is position 1. bestBlankIdx counts laid tiles,
// where the b comes first, because the a at (3, 3) is already on the board and is not among
// bestLetters.
TEST_F(ScoringTest, BestMoveRecordsTheBlankTileAndTheRackLeft) {
    Tiles(Rows({{'a', 3, 3}}));
    rackCounts[LetterToIndex('c')] = 1;
    rackCounts[kBlankIndex] = 0; // the blank standing for b is in use
    Record("abc", 3, 3, true, 1);
    ASSERT_EQ(bestCount, 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(bestLetters), "bc");
    EXPECT_EQ(bestPos[0], wxPoint(4, 3));
    EXPECT_EQ(bestPos[1], wxPoint(5, 3));
    EXPECT_EQ(bestBlanks, 1);
    EXPECT_EQ(bestBlankIdx[0], 0);
    EXPECT_EQ(bestRackLeft[LetterToIndex('c')], 1);
    EXPECT_EQ(bestRaw, 1 + 3 + 2);
}

// Here strength III compares raw scores, so the second 4 does not replace the first and only the 6
// does.
TEST_F(ScoringTest, TiesKeepTheFirstCandidate) {
    Layout(Rows({{'@', 5, 4}})); // triple word just above (5, 5)
    Rack("", 3);
    Record("ab", 3, 3, true); // 4
    Record("ba", 5, 5, true); // 4 again
    EXPECT_EQ(bestPos[0], wxPoint(3, 3));
    Record("bb", 5, 5, true); // 6
    EXPECT_EQ(bestPos[0], wxPoint(5, 5));
    EXPECT_EQ(bestRaw, 6);

    // Strength IV measures the weighted score: 6 / 1.33 is 4, no better than the first 4.
    ClearBest();
    Rack("", 4);
    Record("ab", 3, 3, true);
    Record("bb", 5, 5, true);
    EXPECT_EQ(bestPos[0], wxPoint(3, 3));
    EXPECT_EQ(bestRaw, 4);
    EXPECT_EQ(bestAdjusted, 4);

    // A raw score of 1 weighted below 1 never becomes the best move.
    ClearBest();
    Record("qa", 5, 5, true);
    EXPECT_EQ(bestCount, 0);
}

// The weighting looks from the word's first square to both sides across the word's direction for
// word multipliers. A triple next to the start turns 20 into 15, while a triple four squares away
// leaves 100 unchanged.
TEST_F(ScoringTest, DefensiveWeighting) {
    struct Case {
        const char* name;
        std::vector<Mark> marks; // layout codes
        std::vector<Mark> tiles;
        bool across; // the word runs along x from (8, 8)
        int raw;
        int expected;
    } cases[] = {
        {"no multiplier near", {}, {}, true, 20, 20},
        {"double two squares above", {{'!', 8, 5}}, {}, true, 28, 24},
        {"triple next to the first square", {{'@', 8, 7}}, {}, true, 20, 15},
        {"tile passed over counts for the distance", {{'@', 8, 6}}, {{'k', 8, 7}}, true, 100, 78},
        {"triple four squares below", {{'@', 8, 12}}, {}, true, 100, 100},
        {"the largest factor of both sides", {{'!', 8, 9}, {'@', 8, 5}}, {}, true, 100, 84},
        {"down word looks along the row", {{'@', 9, 8}, {'@', 8, 7}}, {}, false, 100, 75},
        {"letter premiums play no part", {{'5', 8, 7}, {'3', 8, 9}}, {}, true, 100, 100},
    };
    for (const Case& c : cases) {
        Layout(Rows(c.marks));
        Tiles(Rows(c.tiles));
        wordStartX = 8;
        wordStartY = 8;
        searchAcross = c.across ? 1 : 0;
        // DefensiveScore weights only when a candidate exists; the check further down shows that
        // it returns the score unchanged when candCount is 0.
        candCount = 1;
        EXPECT_EQ(DefensiveScore(c.raw), c.expected) << c.name;
    }
    // Without a candidate nothing is weighted; the edge of the board ends the walk.
    Layout(Rows({{'@', 8, 1}}));
    Tiles(EmptyRows());
    candCount = 0;
    EXPECT_EQ(DefensiveScore(100), 100);
    candCount = 1;
    // With the start in row 2 the triple in row 1 lies next to it, so 100 becomes 75. From row 1
    // there is no square above, so nothing is weighted even though the start square is itself the
    // triple.
    wordStartY = 2;
    searchAcross = 1;
    EXPECT_EQ(DefensiveScore(100), 75);
    wordStartY = 1;
    EXPECT_EQ(DefensiveScore(100), 100);
}
