#include "computer/CrossChecks.h"

#include "computer/SearchGraph.h"
#include "dictionary/Dawg.h"
#include "game/Board.h"

namespace {

constexpr int kFirstSquare = 1;
constexpr int kLastSquare = 15;

bool IsBorder(int x, int y) {
    return x == 0 || y == 0 || x == kBoardSize - 1 || y == kBoardSize - 1;
}

// The letter a tile spells in a word: a blank stands for the letter chosen for it.
char WordLetter(const Pole& square) {
    return square.litera == kBlank ? square.literaBlanka : square.litera;
}

// Follows the letter indexes from list; the node of the last one, or 0 when they are not a path.
uint32_t Follow(const int* letters, int count, uint32_t list) {
    uint32_t node = 0;
    for (int k = 0; k < count; ++k) {
        node = FindInList(letters[k], list);
        if (node == 0) return 0;
        list = ChildOf(searchGraph[node]);
    }
    return node;
}

// The crossing line runs through (x, y) in steps of (dx, dy); pos is the square's place on it.
// With withBefore the letters just before the square open the word; the letters just after it
// always close it. The target gets every letter that, put on the square, makes a word.
void CrossCheck(int x, int y, int dx, int dy, bool withBefore, LetterSet* target) {
    LetterSet set;
    LetterSetEmpty(&set);
    const int pos = dx != 0 ? x : y;
    int before[kBoardSize];
    int after[kBoardSize];
    int beforeCount = 0, afterCount = 0;
    bool cut = false; // a letter byte 0 ends the letters there
    if (withBefore) {
        int back = 0;
        while (pos - back - 1 >= kFirstSquare &&
               plansza[x - (back + 1) * dx][y - (back + 1) * dy].litera != 0)
            ++back;
        for (int k = back; k >= 1; --k) {
            const char letter = WordLetter(plansza[x - k * dx][y - k * dy]);
            if (letter == 0) cut = true;
            before[beforeCount++] = LetterToIndex(letter);
        }
    }
    for (int k = 1; pos + k <= kLastSquare && plansza[x + k * dx][y + k * dy].litera != 0; ++k) {
        const char letter = WordLetter(plansza[x + k * dx][y + k * dy]);
        if (letter == 0) break;
        after[afterCount++] = LetterToIndex(letter);
    }
    // Without a graph, or with letters before the square that begin no word, no letter fits.
    if (dawgCount < 2 || cut) {
        *target = set;
        return;
    }
    EnsureSearchGraph();
    uint32_t list = kDawgRoot;
    if (beforeCount > 0) {
        const uint32_t last = Follow(before, beforeCount, kDawgRoot);
        list = last == 0 ? 0 : ChildOf(searchGraph[last]);
    }
    for (uint32_t n = list; n != 0; ++n) {
        const uint32_t node = searchGraph[n];
        uint32_t end = n;
        if (afterCount > 0) end = Follow(after, afterCount, ChildOf(node));
        if (end != 0 && (searchGraph[end] & kEndOfWordBit))
            LetterSetAdd(&set, static_cast<int>(node & kIndexBits));
        if (node & kLastSiblingBit) break;
    }
    *target = set;
}

} // namespace

void CrossCheckAcrossAbove(int32_t x, int32_t y) {
    CrossCheck(x, y, 0, 1, true, plansza[x][y].dozwolonePoziomo);
}

void CrossCheckAcrossBelow(int32_t x, int32_t y) {
    CrossCheck(x, y, 0, 1, false, plansza[x][y].dozwolonePoziomo);
}

void CrossCheckDownLeft(int32_t x, int32_t y) {
    CrossCheck(x, y, 1, 0, true, plansza[x][y].dozwolonePionowo);
}

void CrossCheckDownRight(int32_t x, int32_t y) {
    CrossCheck(x, y, 1, 0, false, plansza[x][y].dozwolonePionowo);
}

// A border square ends with the empty set whatever its neighbours say, so it is not looked up.
void ComputeAcrossChecks() {
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            Pole& square = plansza[x][y];
            if (IsBorder(x, y))
                LetterSetEmpty(square.dozwolonePoziomo);
            else if (square.litera == 0 && y >= 2 && plansza[x][y - 1].litera != 0)
                CrossCheckAcrossAbove(x, y);
            else if (square.litera == 0 && y < kLastSquare && plansza[x][y + 1].litera != 0)
                CrossCheckAcrossBelow(x, y);
            else
                LetterSetFill(square.dozwolonePoziomo);
        }
    }
}

void ComputeDownChecks() {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            Pole& square = plansza[x][y];
            if (IsBorder(x, y))
                LetterSetEmpty(square.dozwolonePionowo);
            else if (square.litera == 0 && x >= 2 && plansza[x - 1][y].litera != 0)
                CrossCheckDownLeft(x, y);
            else if (square.litera == 0 && x < kLastSquare && plansza[x + 1][y].litera != 0)
                CrossCheckDownRight(x, y);
            else
                LetterSetFill(square.dozwolonePionowo);
        }
    }
}

void FindAnchors(unsigned char firstMove) {
    for (int x = kFirstSquare; x <= kLastSquare; ++x) {
        for (int y = kFirstSquare; y <= kLastSquare; ++y) {
            unsigned char anchor = 0;
            if (!firstMove && plansza[x][y].litera == 0)
                anchor = (x >= 2 && plansza[x - 1][y].litera != 0) ||
                         (x <= 14 && plansza[x + 1][y].litera != 0) ||
                         (y >= 2 && plansza[x][y - 1].litera != 0) ||
                         (y <= 14 && plansza[x][y + 1].litera != 0);
            plansza[x][y].kotwica = anchor;
        }
    }
    if (firstMove) plansza[kCentre][kCentre].kotwica = 1;
}
