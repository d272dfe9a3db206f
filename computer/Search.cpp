#include "computer/Search.h"

#include "computer/CrossChecks.h"
#include "computer/Scoring.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"
#include "game/Board.h"
#include "game/Gra.h"

#include <cstdint>
#include <cstdlib>

LineSquare lineBuf[kLineLength];

namespace {

constexpr int kFirstSquare = 1;
constexpr int kLastSquare = 15;
// Past the last square: the border entry of the line, empty and allowing nothing.
constexpr int kPastLine = 16;
constexpr int kWordBuffer = 16;

// Read once per search in the innermost loops: the letter of every byte, and the raw score
// above which the player to move stops improving (strengths I and II).
unsigned char letterIndex[256];
bool letterIndexFilled = false;
int32_t stopAbove = INT32_MAX;

void PrepareSearch() {
    if (!letterIndexFilled) {
        for (int b = 0; b < 256; ++b)
            letterIndex[b] = static_cast<unsigned char>(LetterToIndex(static_cast<char>(b)));
        letterIndexFilled = true;
    }
    const int p = gra->gracze[gra->aktualny]->poziom;
    stopAbove = p == 2 ? 14 : p == 1 ? 5 : INT32_MAX;
}

int IndexOf(char letter) {
    return letterIndex[static_cast<unsigned char>(letter)];
}

bool StopEarly() {
    return bestRaw > stopAbove;
}

// The node of a letter in one sibling list, 0 when the list does not hold it (the loader has
// checked that every list ends); its followers are dawg[node].child.
uint32_t FindInList(char letter, uint32_t list) {
    if (list == 0) return 0;
    for (uint32_t n = list;; ++n) {
        if (dawg[n].letter == letter) return n;
        if (dawg[n].lastSibling) return 0;
    }
}

// Takes the letter's own tile when one is free, else a blank standing at word position pos.
// Returns whether a blank was taken.
bool TakeTile(int index, int32_t pos) {
    if (rackCounts[index] >= 1) {
        --rackCounts[index];
        return false;
    }
    --rackCounts[kBlankIndex];
    blankWordPos[candBlanks] = pos;
    ++candBlanks;
    return true;
}

void GiveTileBack(int index, bool blank) {
    if (blank) {
        --candBlanks;
        blankWordPos[candBlanks] = -1;
        ++rackCounts[kBlankIndex];
    } else {
        ++rackCounts[index];
    }
}

void FillLine(bool across, int line) {
    for (int i = 0; i < kLineLength; ++i) {
        const Pole& square = across ? plansza[i][line] : plansza[line][i];
        lineBuf[i].litera = static_cast<unsigned char>(square.litera == kBlank ? square.literaBlanka
                                                                               : square.litera);
        *lineBuf[i].dozwolone = across ? *square.dozwolonePoziomo : *square.dozwolonePionowo;
    }
}

bool IsAnchor(bool across, int line, int pos) {
    return across ? plansza[pos][line].kotwica != 0 : plansza[line][pos].kotwica != 0;
}

void MoveWordStart(int by) {
    if (searchAcross)
        wordStartX += by;
    else
        wordStartY += by;
}

// One anchor of the line: the letters on the board just before it, or the rack's letters, make
// the part of the word before it; then the word is extended from the anchor.
void AnchorStep(bool across, int line, int a, unsigned char* word) {
    int prev = 0;
    for (int q = a - 1; q >= kFirstSquare; --q) {
        if (IsAnchor(across, line, q)) {
            prev = q;
            break;
        }
    }
    const int32_t limit = a - 1 - prev;

    int s = a;
    while (s - 1 > prev && lineBuf[s - 1].litera != 0)
        --s;
    if (across)
        wordStartX = s;
    else
        wordStartY = s;

    if (s == a) {
        LeftPart(a, word, 0, kDawgRoot, 0, limit);
        return;
    }

    uint32_t list = kDawgRoot;
    uint32_t lastNode = 0;
    int32_t length = 0;
    for (int q = s; q < a; ++q) {
        uint32_t node = 0;
        const uint32_t child = FindChild(static_cast<char>(lineBuf[q].litera), list, &node);
        if (node == 0) return; // not the beginning of any word
        word[length++] = lineBuf[q].litera;
        lastNode = node;
        list = child;
    }
    if (list == 0) return; // nothing may follow the board's letters
    LeftPart(a, word, length, static_cast<int32_t>(list), static_cast<int32_t>(lastNode), 0);
}

void SearchLines(bool across) {
    searchAcross = across ? 1 : 0;
    for (int line = kFirstSquare; line <= kLastSquare; ++line) {
        if (across)
            wordStartY = line;
        else
            wordStartX = line;
        FillLine(across, line);
        for (int a = kFirstSquare; a <= kLastSquare; ++a) {
            if (!IsAnchor(across, line, a)) continue;
            if (across && StopEarly()) break;
            unsigned char word[kWordBuffer];
            AnchorStep(across, line, a, word);
        }
    }
}

} // namespace

void AllocateLineBuffer() {
    for (LineSquare& square : lineBuf)
        square.dozwolone = NewLetterSet();
}

void FreeLineBuffer() {
    for (LineSquare& square : lineBuf) {
        std::free(square.dozwolone);
        square.dozwolone = nullptr;
    }
}

void LeftPart(int32_t anchor, unsigned char* word, int32_t length, int32_t siblings,
              int32_t lastNode, int32_t limit) {
    ExtendRight(anchor, word, length, siblings, lastNode, 0);
    if (limit < 1) return;
    for (uint32_t n = static_cast<uint32_t>(siblings);; ++n) {
        const DawgNode& node = dawg[n];
        const int i = IndexOf(node.letter);
        if (rackCounts[i] >= 1 || rackCounts[kBlankIndex] >= 1) {
            const bool blank = TakeTile(i, length);
            word[length] = static_cast<unsigned char>(node.letter);
            if (node.child != 0) {
                MoveWordStart(-1);
                LeftPart(anchor, word, length + 1, static_cast<int32_t>(node.child),
                         static_cast<int32_t>(n), limit - 1);
                MoveWordStart(1);
            }
            GiveTileBack(i, blank);
        }
        if (node.lastSibling) break;
    }
}

void ExtendRight(int32_t square, unsigned char* word, int32_t length, int32_t siblings,
                 int32_t lastNode, unsigned char mayRecord) {
    if (square > kPastLine) return;
    const LineSquare& at = lineBuf[square];
    if (at.litera != 0) {
        const uint32_t node =
            FindInList(static_cast<char>(at.litera), static_cast<uint32_t>(siblings));
        if (node == 0) return;
        const uint32_t child = dawg[node].child;
        // A letter without followers still ends a word when the square after it is empty.
        word[length] = at.litera;
        ExtendRight(square + 1, word, length + 1, static_cast<int32_t>(child),
                    static_cast<int32_t>(node), 1);
        return;
    }
    if (lastNode > 0 && dawg[lastNode].endOfWord && mayRecord) RecordCandidate(word, length);
    // Past the line, or after a letter that no word continues, nothing more is laid.
    if (square == kPastLine || siblings == 0) return;

    for (uint32_t n = static_cast<uint32_t>(siblings);; ++n) {
        const DawgNode& node = dawg[n];
        if (StopEarly()) return;
        const int i = IndexOf(node.letter);
        if ((rackCounts[i] >= 1 || rackCounts[kBlankIndex] >= 1) && LetterSetHas(at.dozwolone, i)) {
            const bool blank = TakeTile(i, length);
            word[length] = static_cast<unsigned char>(node.letter);
            ExtendRight(square + 1, word, length + 1, static_cast<int32_t>(node.child),
                        static_cast<int32_t>(n), 1);
            GiveTileBack(i, blank);
        }
        if (node.lastSibling) break;
    }
}

void FindBestMove() {
    PrepareSearch();
    FindAnchors(gra->pierwszyRuch);
    ComputeAcrossChecks();
    ComputeDownChecks();

    bestCount = 0;
    bestBlanks = 0;
    candCount = 0;
    bestRaw = 0;
    bestAdjusted = 0;
    blankWordPos[0] = -1;
    blankWordPos[1] = -1;
    candBlanks = 0;

    for (int32_t& count : rackCounts)
        count = 0;
    const char* rack = gra->gracze[gra->aktualny]->stojak;
    for (int slot = 0; slot < kRackSize; ++slot) {
        const int index = LetterToIndex(rack[slot]);
        if (index != 0) ++rackCounts[index];
    }

    // Without a graph (none loaded, or the last load refused) there is no word to find, and the
    // sibling walks below would run past the end of the array.
    if (dawgCount < 2) return;
    SearchLines(true);
    SearchLines(false);

    for (int i = 0; i < bestCount; ++i)
        plansza[bestPos[i].x][bestPos[i].y].litera = static_cast<char>(bestLetters[i]);
}

Komputer::Komputer(const char* name, int strength) : Gracz(name, 1, strength) {}

int32_t Komputer::FindMove() {
    FindBestMove();
    return bestCount < 1 ? 1 : 0;
}
