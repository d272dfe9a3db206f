#include "game/Letters.h"

#include <gtest/gtest.h>

TEST(Letters, IndexAndLetterRoundTripOverTheWholeTable) {
    for (int i = 1; i <= 37; ++i)
        EXPECT_EQ(LetterToIndex(IndexToLetter(i)), i) << i;
    for (int bad : {0, 38, -1, -100, 1000})
        EXPECT_EQ(IndexToLetter(bad), 0) << bad;
}

TEST(Letters, FullBagHoldsHundredTilesWorth183Points) {
    int tiles = 0, points = 0;
    for (int i = 1; i <= 37; ++i) {
        char c = IndexToLetter(i);
        tiles += LetterTileCount(c);
        points += LetterTileCount(c) * LetterPoints(c);
    }
    EXPECT_EQ(tiles, 100);
    EXPECT_EQ(points, 183);
}

struct LetterRow {
    unsigned char byte;
    int index;
    int points;
    unsigned char face;
    int tiles;
};

TEST(Letters, TableRowsAndNonLetters) {
    const LetterRow rows[] = {
        {0x61, 1, 1, 0x41, 9},  // a
        {0xB9, 2, 5, 0xA5, 1},  // ą
        {0xB3, 16, 3, 0xA3, 2}, // ł
        {0x71, 23, 0, 0x51, 0}, // q: a letter without tiles
        {0x78, 30, 0, 0x58, 0}, // x
        {0xBF, 33, 5, 0xAF, 1}, // ż comes before ź
        {0x9F, 34, 5, 0x8F, 1}, // ź
        {0x58, 35, 0, 0x20, 2}, // the blank shows a space
        {0x59, 36, 0, 0x79, 0}, // Y
        {0x5A, 37, 0, 0x7A, 0}, // Z
        // Not letters: upper case other than X Y Z, v, digits, space, 0.
        {0x41, 0, 0, 0, 0},
        {0xA5, 0, 0, 0, 0},
        {0x76, 0, 0, 0, 0},
        {0x31, 0, 0, 0, 0},
        {0x20, 0, 0, 0, 0},
        {0x00, 0, 0, 0, 0},
    };
    for (const LetterRow& row : rows) {
        char c = static_cast<char>(row.byte);
        EXPECT_EQ(LetterToIndex(c), row.index) << int(row.byte);
        EXPECT_EQ(LetterPoints(c), row.points) << int(row.byte);
        EXPECT_EQ(static_cast<unsigned char>(LetterToUpper(c)), row.face) << int(row.byte);
        EXPECT_EQ(LetterTileCount(c), row.tiles) << int(row.byte);
    }
}

TEST(Letters, LetterSetBitLayout) {
    LetterSet set;
    LetterSetFill(&set);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(LetterSetHas(&set, i));
    LetterSetEmpty(&set);
    for (int i : {0, 7, 8, 39})
        LetterSetAdd(&set, i);
    const unsigned char expected[5] = {0x81, 0x01, 0x00, 0x00, 0x80};
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(set.bits[b], expected[b]) << b;
    EXPECT_TRUE(LetterSetHas(&set, 39));
    EXPECT_FALSE(LetterSetHas(&set, 38));
}
