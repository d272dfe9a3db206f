#include "game/Letters.h"

#include <array>
#include <cstdlib>
#include <cstring>

unsigned char bitMask[8];

namespace {

struct LetterRow {
    unsigned char letter;
    unsigned char face;
    unsigned char points;
    unsigned char tiles;
};

// Indexed by alphabet index; row 0 is "no letter".
constexpr LetterRow kRows[kAlphabetSize] = {
    {0x00, 0x00, 0, 0}, // no letter
    {0x61, 0x41, 1, 9}, // a
    {0xB9, 0xA5, 5, 1}, // ą
    {0x62, 0x42, 3, 2}, // b
    {0x63, 0x43, 2, 3}, // c
    {0xE6, 0xC6, 5, 1}, // ć
    {0x64, 0x44, 2, 3}, // d
    {0x65, 0x45, 1, 7}, // e
    {0xEA, 0xCA, 5, 1}, // ę
    {0x66, 0x46, 5, 1}, // f
    {0x67, 0x47, 3, 2}, // g
    {0x68, 0x48, 3, 2}, // h
    {0x69, 0x49, 1, 8}, // i
    {0x6A, 0x4A, 3, 2}, // j
    {0x6B, 0x4B, 2, 3}, // k
    {0x6C, 0x4C, 2, 3}, // l
    {0xB3, 0xA3, 3, 2}, // ł
    {0x6D, 0x4D, 2, 3}, // m
    {0x6E, 0x4E, 1, 5}, // n
    {0xF1, 0xD1, 5, 1}, // ń
    {0x6F, 0x4F, 1, 6}, // o
    {0xF3, 0xD3, 5, 1}, // ó
    {0x70, 0x50, 2, 3}, // p
    {0x71, 0x51, 0, 0}, // q
    {0x72, 0x52, 1, 4}, // r
    {0x73, 0x53, 1, 4}, // s
    {0x9C, 0x8C, 5, 1}, // ś
    {0x74, 0x54, 2, 3}, // t
    {0x75, 0x55, 3, 2}, // u
    {0x77, 0x57, 1, 4}, // w
    {0x78, 0x58, 0, 0}, // x
    {0x79, 0x59, 2, 4}, // y
    {0x7A, 0x5A, 1, 5}, // z
    {0xBF, 0xAF, 5, 1}, // ż
    {0x9F, 0x8F, 5, 1}, // ź
    {0x58, 0x20, 0, 2}, // X: the blank
    {0x59, 0x79, 0, 0}, // Y
    {0x5A, 0x7A, 0, 0}, // Z
};

// Byte value -> alphabet index, built once at compile time.
constexpr std::array<unsigned char, 256> MakeIndexTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 1; i < kAlphabetSize; ++i)
        table[kRows[i].letter] = static_cast<unsigned char>(i);
    return table;
}
constexpr std::array<unsigned char, 256> kIndexOf = MakeIndexTable();

inline const LetterRow& RowOf(char letter) {
    return kRows[kIndexOf[static_cast<unsigned char>(letter)]];
}

} // namespace

int LetterToIndex(char letter) {
    return kIndexOf[static_cast<unsigned char>(letter)];
}

char IndexToLetter(int index) {
    if (index < 1 || index >= kAlphabetSize) return 0;
    return static_cast<char>(kRows[index].letter);
}

int LetterPoints(char letter) {
    return RowOf(letter).points;
}
char LetterToUpper(char letter) {
    return static_cast<char>(RowOf(letter).face);
}
int LetterTileCount(char letter) {
    return RowOf(letter).tiles;
}

void FillBitMasks() {
    for (int k = 0; k < 8; ++k)
        bitMask[k] = static_cast<unsigned char>(1u << k);
}

LetterSet* NewLetterSet() {
    return static_cast<LetterSet*>(std::malloc(sizeof(LetterSet)));
}

void LetterSetEmpty(LetterSet* set) {
    std::memset(set->bits, 0x00, sizeof set->bits);
}
void LetterSetFill(LetterSet* set) {
    std::memset(set->bits, 0xFF, sizeof set->bits);
}
