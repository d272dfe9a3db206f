/*
 * Searches every line of the board for the best move with the word graph, for the tests to compare
 * against. PlainFindBestMove computes anchors and cross-check sets, resets the shared search state
 * and fills rackCounts from the current player's rack; SearchLines then runs over the rows and
 * then the columns, copying each line into lineBuf. For each anchor AnchorStep fixes the word's
 * left part, from board letters just before it or from rack letters grown by LeftPart, and
 * ExtendRight follows the word graph rightwards. Tiles are taken through TakeTile and handed back
 * in reverse order, so rackCounts, candBlanks and blankWordPos are as they started after each
 * branch.
 */
#include "PlainSearch.h"

#include "computer/CrossChecks.h"
#include "computer/Scoring.h"
#include "computer/Search.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"
#include "game/Board.h"
#include "game/Gra.h"

#include <cstdint>

namespace {

// Squares 1 to 15 are playable; 16 is the border square just past the last.
constexpr int kFirst = 1;
constexpr int kLast = 15;
constexpr int kPast = 16;

// Set by PlainFindBestMove from the player's level; StopEarly ends the search once a recorded raw
// score exceeds it.
int32_t stopAbove = 0;

bool StopEarly() {
    return bestRaw > stopAbove;
}

// A real tile is taken first; a blank is taken only when none is left, and its word position fills
// the next blankWordPos slot. The return value tells GiveTileBack which one to undo.
bool TakeTile(int index, int32_t pos) {
    if (rackCounts[index] >= 1) {
        --rackCounts[index];
        return false;
    }
    --rackCounts[kBlankIndex];
    blankWordPos[candBlanks++] = pos;
    return true;
}

// The blank slots form a stack, so calls must come in the reverse order of TakeTile.
void GiveTileBack(int index, bool blank) {
    if (blank) {
        blankWordPos[--candBlanks] = -1;
        ++rackCounts[kBlankIndex];
    } else {
        ++rackCounts[index];
    }
}

bool Usable(int index) {
    return rackCounts[index] >= 1 || rackCounts[kBlankIndex] >= 1;
}

// Each letter added to the left part moves the word's start one square left.
void MoveWordStart(int by) {
    (searchAcross ? wordStartX : wordStartY) += by;
}

// A word ending on the last square is recorded from the border square after it, and a word
// whose last node has no followers from the empty square after it, as the computer does.
void ExtendRight(int square, unsigned char* word, int32_t length, uint32_t siblings,
                 uint32_t lastNode, bool mayRecord) {
    if (square > kPast) return;
    const LineSquare& at = lineBuf[square];
    // A board letter must be a child in the current sibling list; node 0 means it is not, and the
    // branch ends.
    if (at.litera != 0) {
        uint32_t node = 0;
        const uint32_t child = FindChild(static_cast<char>(at.litera), siblings, &node);
        if (node == 0) return;
        word[length] = at.litera;
        ExtendRight(square + 1, word, length + 1, child, node, true);
        return;
    }
    // mayRecord is false only for the call at the anchor from LeftPart, so a word that lays no
    // tile on the anchor is not recorded.
    if (lastNode > 0 && dawg[lastNode].endOfWord && mayRecord) RecordCandidate(word, length);
    if (square == kPast || siblings == 0) return;
    // The sibling list is scanned until its last sibling; a letter needs a usable tile and a place
    // in the square's cross-check set.
    for (uint32_t n = siblings; n < dawgCount; ++n) {
        if (StopEarly()) return;
        const int i = LetterToIndex(dawg[n].letter);
        if (Usable(i) && LetterSetHas(at.dozwolone, i)) {
            const bool blank = TakeTile(i, length);
            word[length] = static_cast<unsigned char>(dawg[n].letter);
            ExtendRight(square + 1, word, length + 1, dawg[n].child, n, true);
            GiveTileBack(i, blank);
        }
        if (dawg[n].lastSibling) break;
    }
}

void LeftPart(int anchor, unsigned char* word, int32_t length, uint32_t siblings, uint32_t lastNode,
              int limit) {
    ExtendRight(anchor, word, length, siblings, lastNode, false);
    // limit is how many more squares the left part may take.
    if (limit < 1) return;
    for (uint32_t n = siblings; n < dawgCount; ++n) {
        const int i = LetterToIndex(dawg[n].letter);
        if (Usable(i)) {
            const bool blank = TakeTile(i, length);
            word[length] = static_cast<unsigned char>(dawg[n].letter);
            // Only letters with children are prepended, because the word must still go on through
            // the anchor.
            if (dawg[n].child != 0) {
                MoveWordStart(-1);
                LeftPart(anchor, word, length + 1, dawg[n].child, n, limit - 1);
                MoveWordStart(1);
            }
            GiveTileBack(i, blank);
        }
        if (dawg[n].lastSibling) break;
    }
}

bool IsAnchor(bool across, int line, int pos) {
    return (across ? plansza[pos][line] : plansza[line][pos]).kotwica != 0;
}

void AnchorStep(bool across, int line, int a) {
    int prev = 0;
    // prev is the nearest anchor to the left, 0 when there is none.
    for (int q = a - 1; q >= kFirst && prev == 0; --q)
        if (IsAnchor(across, line, q)) prev = q;
    int s = a;
    // Board letters directly before the anchor become the fixed left part.
    while (s - 1 > prev && lineBuf[s - 1].litera != 0)
        --s;
    (across ? wordStartX : wordStartY) = s;
    unsigned char word[16];
    uint32_t list = kDawgRoot;
    uint32_t lastNode = 0;
    int32_t length = 0;
    for (int q = s; q < a; ++q) {
        uint32_t node = 0;
        list = FindChild(static_cast<char>(lineBuf[q].litera), list, &node);
        // A board prefix missing from the graph allows no word through this anchor.
        if (node == 0) return;
        word[length++] = lineBuf[q].litera;
        lastNode = node;
    }
    if (s < a && list == 0) return;
    // A free left part may fill the squares between the previous anchor and this one: an anchor at
    // 8 with the previous one at 5 gives a limit of 2; board letters before the anchor give 0.
    LeftPart(a, word, length, list, lastNode, s == a ? a - 1 - prev : 0);
}

void SearchLines(bool across) {
    searchAcross = across ? 1 : 0;
    for (int line = kFirst; line <= kLast; ++line) {
        (across ? wordStartY : wordStartX) = line;
        for (int i = 0; i < kLineLength; ++i) {
            const Pole& p = across ? plansza[i][line] : plansza[line][i];
            lineBuf[i].litera =
                static_cast<unsigned char>(p.litera == kBlank ? p.literaBlanka : p.litera);
            *lineBuf[i].dozwolone = across ? *p.dozwolonePoziomo : *p.dozwolonePionowo;
        }
        for (int a = kFirst; a <= kLast; ++a) {
            if (!IsAnchor(across, line, a)) continue;
            if (across && StopEarly()) break;
            AnchorStep(across, line, a);
        }
    }
}

} // namespace

void PlainFindBestMove() {
    const int p = gra->gracze[gra->aktualny]->poziom;
    // Level 1 stops above 5 and level 2 above 14; other levels never stop early.
    stopAbove = p == 2 ? 14 : p == 1 ? 5 : INT32_MAX;
    FindAnchors(gra->pierwszyRuch);
    ComputeAcrossChecks();
    ComputeDownChecks();
    bestCount = bestBlanks = candCount = bestRaw = bestAdjusted = 0;
    blankWordPos[0] = blankWordPos[1] = -1;
    candBlanks = 0;
    for (int32_t& count : rackCounts)
        count = 0;
    const char* rack = gra->gracze[gra->aktualny]->stojak;
    // Slots whose letter index is 0 add nothing to the counts.
    for (int slot = 0; slot < kRackSize; ++slot)
        if (LetterToIndex(rack[slot]) != 0) ++rackCounts[LetterToIndex(rack[slot])];
    // Leaves the search out; the reset above already reports no move.
    if (dawgCount < 2) return;
    SearchLines(true);
    SearchLines(false);
    // The best move's letters are written as plain letters, blanks included, which the oracle test
    // checks.
    for (int i = 0; i < bestCount; ++i)
        plansza[bestPos[i].x][bestPos[i].y].litera = static_cast<char>(bestLetters[i]);
}
