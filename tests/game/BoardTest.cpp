/*
 * Tests of InitBoard, which reads a layout file of fifteen 15-character rows into the global
 * plansza, giving each square a letter premium (premia), a word multiplier (mnoznik) and a start
 * flag. The fixture writes each layout into a temporary folder and loads it from there. Each
 * InitBoard must be followed by FreeBoardSets before the next load; TearDown does the last one.
 * The layout file that ships is checked separately, for symmetry and for holding every kind of
 * square.
 */
#include "game/Board.h"

#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

// Builds a whole layout: the given first row, then 14 plain rows of '.', each row followed by eol;
// with "\r\n" every row takes 17 bytes.
std::string Rows(const std::string& firstRow, const std::string& eol) {
    std::string out = firstRow + eol;
    for (int i = 1; i < 15; ++i)
        out += std::string(15, '.') + eol;
    return out;
}

class BoardTest : public ::testing::Test {
  protected:
    // Writes to the same file name each time, so a second Load in one test replaces the first
    // layout.
    void Load(const std::string& bytes) {
        WriteFile(dir_.File("layout.pln"), bytes);
        InitBoard(dir_.File("layout.pln").c_str());
    }
    // Frees the board after every test, so each test must end with a board loaded.
    void TearDown() override { FreeBoardSets(); }
    TempDir dir_;
};

} // namespace

TEST_F(BoardTest, CodesOfTheFirstRow) {
    // Traced from the table: '1', '2', '3' and '5' set premia 1, 2, 3 and 5; '!' sets mnoznik 2
    // and '@' sets mnoznik 3; 'x' makes the start square with premia 5. 'X', '0', '4', space and
    // '.' leave the square plain; columns 13 to 15 are not checked.
    Load(Rows("1235!@xX04 .abc", "\r\n"));
    struct {
        int x, premia, mnoznik, start;
    } expected[] = {{1, 1, 1, 0}, {2, 2, 1, 0},  {3, 3, 1, 0},  {4, 5, 1, 0},
                    {5, 0, 2, 0}, {6, 0, 3, 0},  {7, 5, 1, 1},  {8, 0, 1, 0},
                    {9, 0, 1, 0}, {10, 0, 1, 0}, {11, 0, 1, 0}, {12, 0, 1, 0}};
    for (auto e : expected) {
        const Pole& p = plansza[e.x][1];
        EXPECT_EQ(p.premia, e.premia) << e.x;
        EXPECT_EQ(p.mnoznik, e.mnoznik) << e.x;
        EXPECT_EQ(p.start, e.start) << e.x;
    }
}

TEST_F(BoardTest, SingleByteLineEndsShiftEveryLaterRow) {
    // Row 2 holds "1" in column 1, but with one-byte line ends the reader takes it one column
    // further left each row, so the code lands somewhere else.
    std::string bytes = std::string(15, '.') + "\n" + "1" + std::string(14, '.') + "\n";
    for (int i = 2; i < 15; ++i)
        bytes += std::string(15, '.') + "\n";
    Load(bytes);
    EXPECT_EQ(plansza[1][2].premia, 0);
    EXPECT_EQ(plansza[15][1].premia, 0);
    // Row 1 is read as bytes 0..14, row 2 as 17..31: the "1" at byte 16 is dropped as a line end.
    int premiums = 0;
    // The sum over all 225 squares is zero only if the '1' was dropped, not just moved to some
    // other square.
    for (int x = 1; x <= 15; ++x)
        for (int y = 1; y <= 15; ++y)
            premiums += plansza[x][y].premia;
    EXPECT_EQ(premiums, 0);
}

TEST_F(BoardTest, ShortOrMissingFileLeavesThePlainRest) {
    // The file holds only two squares of row 1: they get mnoznik 3, and the rest of that row and
    // every later row stay plain.
    Load("@@\r\n");
    EXPECT_EQ(plansza[1][1].mnoznik, 3);
    EXPECT_EQ(plansza[2][1].mnoznik, 3);
    EXPECT_EQ(plansza[3][1].mnoznik, 1);
    EXPECT_EQ(plansza[1][2].mnoznik, 1);
    // Frees the two-square board before the next InitBoard, since each load must be matched by a
    // free.
    FreeBoardSets();

    // A FIFO is read no more than a missing file (its open used to wait for a writer).
    ASSERT_EQ(mkfifo(dir_.File("fifo.pln").c_str(), 0600), 0);
    for (const char* name : {"missing.pln", "fifo.pln"}) {
        SCOPED_TRACE(name);
        InitBoard(dir_.File(name).c_str());
        // Covers the border too (indexes 0 and 16), not just the 15 by 15 playing squares.
        for (int x = 0; x < 17; ++x)
            for (int y = 0; y < 17; ++y) {
                EXPECT_EQ(plansza[x][y].premia, 0);
                EXPECT_EQ(plansza[x][y].mnoznik, 1);
            }
        FreeBoardSets();
    }
    // The loop's last FreeBoardSets leaves nothing loaded, so a board is loaded once more for
    // TearDown to free.
    InitBoard(dir_.File("missing.pln").c_str()); // for TearDown
}

TEST_F(BoardTest, NewBoardClearsTilesAndGivesBorderEmptySets) {
    Load(Rows(std::string(15, '@'), "\r\n"));
    // Tiles put on the first board must not survive FreeBoardSets and a fresh load.
    plansza[8][8].litera = 'a';
    plansza[8][8].literaBlanka = 'b';
    FreeBoardSets();
    Load(Rows(std::string(15, '@'), "\r\n"));
    EXPECT_EQ(plansza[8][8].litera, 0);
    EXPECT_EQ(plansza[8][8].literaBlanka, 0);
    for (int i = 0; i < 17; ++i) {
        // Indexes 1 and 37 are the first and last letter index, so an empty set on a border square
        // is checked at both ends of the alphabet.
        for (const Pole* p : {&plansza[0][i], &plansza[16][i], &plansza[i][0], &plansza[i][16]}) {
            EXPECT_EQ(p->premia, 0);
            EXPECT_EQ(p->mnoznik, 1);
            EXPECT_FALSE(LetterSetHas(p->dozwolonePoziomo, 1));
            EXPECT_FALSE(LetterSetHas(p->dozwolonePionowo, 37));
        }
    }
    // Inner squares, unlike the border, start with every letter allowed in both directions.
    EXPECT_TRUE(LetterSetHas(plansza[1][1].dozwolonePoziomo, 1));
    EXPECT_TRUE(LetterSetHas(plansza[15][15].dozwolonePionowo, 37));
}

TEST(ShippedLayout, SymmetricWithEveryKindOfSquare) {
    InitBoard(kLayoutFile);
    int kinds[8] = {};
    for (int x = 1; x <= 15; ++x) {
        for (int y = 1; y <= 15; ++y) {
            const Pole& p = plansza[x][y];
            // Each square must match its mirror images across the middle column, across the middle
            // row and across the diagonal.
            for (const Pole* q : {&plansza[16 - x][y], &plansza[x][16 - y], &plansza[y][x]}) {
                EXPECT_EQ(p.premia, q->premia) << x << "," << y;
                EXPECT_EQ(p.mnoznik, q->mnoznik) << x << "," << y;
                EXPECT_EQ(p.start, q->start) << x << "," << y;
            }
            // Each square counts once, by the first rule that fits: start, then word multiplier 3
            // and 2, then letter premium 5, 3, 2 and 1. Plain squares fall through, so kinds[0]
            // stays 0 and is never checked.
            if (p.start)
                ++kinds[7];
            else if (p.mnoznik == 3)
                ++kinds[6];
            else if (p.mnoznik == 2)
                ++kinds[5];
            else if (p.premia == 5)
                ++kinds[4];
            else if (p.premia == 3)
                ++kinds[3];
            else if (p.premia == 2)
                ++kinds[2];
            else if (p.premia == 1)
                ++kinds[1];
        }
    }
    for (int k = 1; k < 8; ++k)
        EXPECT_GT(kinds[k], 0) << k;
    // Exactly one start square, at the centre (8, 8), which also carries letter premium 5.
    EXPECT_EQ(kinds[7], 1);
    EXPECT_EQ(plansza[8][8].start, 1);
    EXPECT_EQ(plansza[8][8].premia, 5);
    FreeBoardSets();
}
