/*
 * Checks anchor finding and the two cross-check passes on small fixture boards, reading the
 * results straight from plansza. Tiles lays out fifteen row strings, and row r, column c of those
 * strings lands on square (c+1, r+1) inside the 17-square board whose outer ring is border. Each
 * test calls FindAnchors or the two Compute passes after laying tiles and before reading kotwica
 * or the sets. A set is compared as its letters in alphabet order, or "*" when full, so each case
 * names its expected letters directly.
 */
#include "computer/CrossChecks.h"

#include "SearchFixture.h"
#include "dictionary/Dawg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Full means every bit of every byte is set; Letters depends on this to print "*" instead of a
// long letter list.
bool IsFull(const LetterSet* set) {
    for (unsigned char b : set->bits)
        if (b != 0xFF) return false;
    return true;
}

// Empty means no bit set at all, which is what the border squares are expected to hold.
bool IsEmpty(const LetterSet* set) {
    for (unsigned char b : set->bits)
        if (b != 0) return false;
    return true;
}

// The set's letters in alphabet order, "*" for the full set.
std::string Letters(const LetterSet* set) {
    // Checked first, so a full set prints as "*" and never as the letters of indices 1 to 39.
    if (IsFull(set)) return "*";
    std::string out;
    // Index 0 is never scanned, so it can never appear in the output.
    for (int i = 1; i < 40; ++i)
        if (LetterSetHas(set, i)) out += IndexToLetter(i);
    return out;
}

class CrossCheckTest : public SearchFixture {
  protected:
    // The list is chosen so each pattern has known answers: "kopt" and "kort" complete k o ? t,
    // "odom" completes ? d o m, "doma" and "domy" complete d o m ?, "mak" and "mal" complete m a
    // ?, "bas" completes ? a s and "dom" completes d o ?.
    FixtureDictionary dictionary_{{"kort", "kopt", "kot", "dom", "odom", "doma", "domy", "mak",
                                   "mal", "bas", "as", "do", "udo"}};
};

} // namespace

// On an empty first-move board there is exactly one anchor, the centre (8,8); every playable
// square has full sets and the border ring has empty ones, so no tile can be placed on the border.
TEST_F(CrossCheckTest, FirstMoveHasOnlyTheCentreAnchorAndFullSets) {
    Tiles(EmptyRows());
    FindAnchors(1);
    ComputeAcrossChecks();
    ComputeDownChecks();
    int anchors = 0;
    // Covers all 17 by 17 squares, the border ring included.
    for (int x = 0; x <= 16; ++x) {
        for (int y = 0; y <= 16; ++y) {
            const Pole& p = plansza[x][y];
            anchors += p.kotwica;
            bool border = x == 0 || y == 0 || x == 16 || y == 16;
            EXPECT_EQ(IsFull(p.dozwolonePoziomo), !border) << x << "," << y;
            EXPECT_EQ(IsFull(p.dozwolonePionowo), !border) << x << "," << y;
            // A border square must not merely be non-full but hold no letter at all.
            if (border) {
                EXPECT_TRUE(IsEmpty(p.dozwolonePoziomo));
                EXPECT_TRUE(IsEmpty(p.dozwolonePionowo));
            }
        }
    }
    EXPECT_EQ(anchors, 1);
    EXPECT_EQ(plansza[8][8].kotwica, 1);
}

// Each case lays a fresh board and reads both sets of one square. The across set
// (dozwolonePoziomo) is limited by the word formed up and down through the square, the down set by
// the word formed left and right. In the first case k at (5,3), o at (5,4) and t at (5,6) leave
// (5,5) needing k o ? t, which the list completes only as "kopt" and "kort", giving "pr"; nothing
// lies beside the square, so the down set stays full.
TEST_F(CrossCheckTest, PatternsAroundTheSquare) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int x, y;
        const char* across; // expected letters of dozwolonePoziomo
        const char* down;   // and of dozwolonePionowo
    } cases[] = {
        // k, o above and t below: k o ? t.
        {"between letters above and below",
         {"...............", "...............", "....k..........", "....o..........",
          "...............", "....t..........", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         5,
         5,
         "pr",
         "*"},
        {"between letters left and right",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", ".ko.t..........", "...............", "...............",
          "...............", "...............", "..............."},
         4,
         10,
         "*",
         "pr"},
        // Directly above a vertical d o m: ? d o m.
        {"above a word",
         {"...............", "...............", "...............", "...............",
          "....d..........", "....o..........", "....m..........", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         5,
         4,
         "o",
         "*"},
        {"below a word",
         {"...............", "...............", "...............", "...............",
          "....d..........", "....o..........", "....m..........", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         5,
         8,
         "ay",
         "*"},
        // The blank stands for a: m a ? gives k and l; its "X" would give nothing.
        {"blank on the board",
         {"...............", "...............", "...............", "...............",
          "..mA...........", "...............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         5,
         5,
         "*",
         "kl"},
        {"row 1 with a letter below",
         {"...............", ".a.............", ".s.............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         2,
         1,
         "b",
         "*"},
        {"row 15 with a letter above ending the pattern",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "........d......", "........o......", "..............."},
         9,
         15,
         "m",
         "*"},
        {"column 15 with letters left",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "............do.",
          "...............", "...............", "..............."},
         15,
         12,
         "*",
         "m"},
        {"column 1 with letters right",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "...............", ".as............",
          "...............", "...............", "..............."},
         1,
         12,
         "*",
         "b"},
        {"occupied square",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", ".......kot.....",
          ".......o.......", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         8,
         8,
         "*",
         "*"},
    };
    // Anchors are not recomputed here because the cases read only the cross-check sets.
    for (const Case& c : cases) {
        Tiles(c.rows);
        ComputeAcrossChecks();
        ComputeDownChecks();
        EXPECT_EQ(Letters(plansza[c.x][c.y].dozwolonePoziomo), c.across) << c.name;
        EXPECT_EQ(Letters(plansza[c.x][c.y].dozwolonePionowo), c.down) << c.name;
    }
}

// "dom" is laid across from (13,8) and ends on 15 against the border. The anchors are the empty
// squares sharing an edge with a tile: (12,8) on the left and the three squares above and below,
// but not (16,8), which is border.
TEST_F(CrossCheckTest, AnchorsTouchTilesAlongTheLines) {
    Word("dom", 13, 8, true);
    FindAnchors(0);
    std::vector<std::pair<int, int>> expected = {{12, 8}, {13, 7}, {14, 7}, {15, 7},
                                                 {13, 9}, {14, 9}, {15, 9}};
    int anchors = 0;
    for (int x = 0; x <= 16; ++x)
        for (int y = 0; y <= 16; ++y)
            anchors += plansza[x][y].kotwica;
    EXPECT_EQ(anchors, static_cast<int>(expected.size()));
    for (auto [x, y] : expected)
        EXPECT_EQ(plansza[x][y].kotwica, 1) << x << "," << y;
    // Diagonal neighbours and the occupied squares are no anchors, the centre included.
    EXPECT_EQ(plansza[12][7].kotwica, 0);
    EXPECT_EQ(plansza[13][8].kotwica, 0);
    EXPECT_EQ(plansza[8][8].kotwica, 0);

    // After the first move the centre is an anchor only when it is empty and touches a tile.
    Word("kot", 9, 8, true);
    // "kot" from (9,8) leaves the empty centre touching its k, so (8,8) becomes an anchor; "kot"
    // from (8,8) covers the centre, which then is none.
    FindAnchors(0);
    EXPECT_EQ(plansza[8][8].kotwica, 1);
    Word("kot", 8, 8, true);
    FindAnchors(0);
    EXPECT_EQ(plansza[8][8].kotwica, 0);
}
