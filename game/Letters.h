// The game's alphabet: letter bytes (Windows-1250), their order, points, tile counts and faces.
#pragma once

#include <cstdint>

// Number of entries of the per-letter tables, entry 0 belonging to no letter.
constexpr int kAlphabetSize = 38;
constexpr int kBlankIndex = 35;
constexpr char kBlank = 'X';

int LetterToIndex(char letter);
char IndexToLetter(int index);
int LetterPoints(char letter);
char LetterToUpper(char letter);
int LetterTileCount(char letter);

// A set of alphabet indexes 0..39: index i is bit (i mod 8) of byte (i / 8).
// Owners hold it as a 5-byte malloc'd block.
struct LetterSet {
    unsigned char bits[5];
};
static_assert(sizeof(LetterSet) == 5, "a letter set is five bytes");

// The eight single-bit masks 1, 2, 4 ... 128; filled at start-up.
extern unsigned char bitMask[8];
void FillBitMasks();

LetterSet* NewLetterSet();
void LetterSetEmpty(LetterSet* set);
void LetterSetFill(LetterSet* set);
inline void LetterSetAdd(LetterSet* set, int i) {
    set->bits[i / 8] |= bitMask[i % 8];
}
inline bool LetterSetHas(const LetterSet* set, int i) {
    return (set->bits[i / 8] & bitMask[i % 8]) != 0;
}
