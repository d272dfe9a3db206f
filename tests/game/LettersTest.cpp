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

// The whole alphabet, row by row: a swapped tile count or a wrong face in any row shows here,
// where the totals alone would still add up.
TEST(Letters, EveryRowOfTheTable) {
    const LetterRow rows[] = {
        {0x61, 1, 1, 0x41, 9},  // a
        {0xB9, 2, 5, 0xA5, 1},  // ą
        {0x62, 3, 3, 0x42, 2},  // b
        {0x63, 4, 2, 0x43, 3},  // c
        {0xE6, 5, 5, 0xC6, 1},  // ć
        {0x64, 6, 2, 0x44, 3},  // d
        {0x65, 7, 1, 0x45, 7},  // e
        {0xEA, 8, 5, 0xCA, 1},  // ę
        {0x66, 9, 5, 0x46, 1},  // f
        {0x67, 10, 3, 0x47, 2}, // g
        {0x68, 11, 3, 0x48, 2}, // h
        {0x69, 12, 1, 0x49, 8}, // i
        {0x6A, 13, 3, 0x4A, 2}, // j
        {0x6B, 14, 2, 0x4B, 3}, // k
        {0x6C, 15, 2, 0x4C, 3}, // l
        {0xB3, 16, 3, 0xA3, 2}, // ł
        {0x6D, 17, 2, 0x4D, 3}, // m
        {0x6E, 18, 1, 0x4E, 5}, // n
        {0xF1, 19, 5, 0xD1, 1}, // ń
        {0x6F, 20, 1, 0x4F, 6}, // o
        {0xF3, 21, 5, 0xD3, 1}, // ó
        {0x70, 22, 2, 0x50, 3}, // p
        {0x71, 23, 0, 0x51, 0}, // q: a letter without tiles
        {0x72, 24, 1, 0x52, 4}, // r
        {0x73, 25, 1, 0x53, 4}, // s
        {0x9C, 26, 5, 0x8C, 1}, // ś
        {0x74, 27, 2, 0x54, 3}, // t
        {0x75, 28, 3, 0x55, 2}, // u
        {0x77, 29, 1, 0x57, 4}, // w
        {0x78, 30, 0, 0x58, 0}, // x
        {0x79, 31, 2, 0x59, 4}, // y
        {0x7A, 32, 1, 0x5A, 5}, // z
        {0xBF, 33, 5, 0xAF, 1}, // ż comes before ź
        {0x9F, 34, 5, 0x8F, 1}, // ź
        {0x58, 35, 0, 0x20, 2}, // the blank shows a space
        {0x59, 36, 0, 0x79, 0}, // Y
        {0x5A, 37, 0, 0x7A, 0}, // Z
    };
    ASSERT_EQ(sizeof rows / sizeof rows[0], 37u);
    for (const LetterRow& row : rows) {
        char c = static_cast<char>(row.byte);
        SCOPED_TRACE(row.index);
        EXPECT_EQ(static_cast<unsigned char>(IndexToLetter(row.index)), row.byte);
        EXPECT_EQ(LetterToIndex(c), row.index);
        EXPECT_EQ(LetterPoints(c), row.points);
        EXPECT_EQ(static_cast<unsigned char>(LetterToUpper(c)), row.face);
        EXPECT_EQ(LetterTileCount(c), row.tiles);
    }
}

TEST(Letters, BytesOutsideTheTableAreNoLetters) {
    // Upper case other than X Y Z, v, digits, space, 0.
    for (unsigned char byte : {0x41, 0xA5, 0x76, 0x31, 0x20, 0x00}) {
        char c = static_cast<char>(byte);
        EXPECT_EQ(LetterToIndex(c), 0) << int(byte);
        EXPECT_EQ(LetterPoints(c), 0) << int(byte);
        EXPECT_EQ(LetterToUpper(c), 0) << int(byte);
        EXPECT_EQ(LetterTileCount(c), 0) << int(byte);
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
