#include "computer/Search.h"

#include "computer/CrossChecks.h"
#include "computer/Scoring.h"
#include "computer/SearchGraph.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"
#include "game/Board.h"
#include "game/Gra.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

LineSquare lineBuf[kLineLength];

namespace {

constexpr int kFirstSquare = 1;
constexpr int kLastSquare = 15;
// Past the last square: the border entry of the line, empty and allowing nothing.
constexpr int kPastLine = 16;
constexpr int kWordBuffer = 16;
constexpr int kAllTilesBonus = 50;

// Read once per search in the innermost loops: the letter of every byte, the points and byte
// of every alphabet index, the raw score above which the player to move stops improving
// (strengths I and II), and which of the best move's scores a candidate must beat.
unsigned char letterIndex[256];
unsigned char indexByte[kAlphabetSize];
int32_t indexPoints[kAlphabetSize];
bool tablesFilled = false;
int32_t stopAbove = INT32_MAX;
bool weighted = false;

void PrepareSearch() {
    if (!tablesFilled) {
        for (int b = 0; b < 256; ++b)
            letterIndex[b] = static_cast<unsigned char>(LetterToIndex(static_cast<char>(b)));
        for (int i = 0; i < kAlphabetSize; ++i) {
            indexByte[i] = static_cast<unsigned char>(IndexToLetter(i));
            indexPoints[i] = LetterPoints(IndexToLetter(i));
        }
        tablesFilled = true;
    }
    const int p = gra->gracze[gra->aktualny]->poziom;
    stopAbove = p == 2 ? 14 : p == 1 ? 5 : INT32_MAX;
    weighted = p == 4;
}

// The letters of the rack still free, by alphabet index (35 = a blank is free), kept along
// with rackCounts by TakeTile and GiveTileBack.
uint64_t rackFree = 0;
// The tiles still on the rack.
int32_t tilesFree = 0;

// The letters a tile can be laid for: any while a blank is free, else the free letters.
uint64_t Layable() {
    return rackCounts[kBlankIndex] >= 1 ? ~uint64_t{0} : rackFree;
}

// Takes the letter's own tile when one is free, else a blank standing at word position pos.
// Returns whether a blank was taken.
bool TakeTile(int index, int32_t pos) {
    --tilesFree;
    if (rackCounts[index] >= 1) {
        if (--rackCounts[index] == 0) rackFree &= ~Bit(index);
        return false;
    }
    if (--rackCounts[kBlankIndex] == 0) rackFree &= ~Bit(kBlankIndex);
    blankWordPos[candBlanks] = pos;
    ++candBlanks;
    return true;
}

void GiveTileBack(int index, bool blank) {
    ++tilesFree;
    if (blank) {
        --candBlanks;
        blankWordPos[candBlanks] = -1;
        ++rackCounts[kBlankIndex];
        rackFree |= Bit(kBlankIndex);
    } else {
        ++rackCounts[index];
        rackFree |= Bit(index);
    }
}

// What the search needs of one square of the line: its letter, what it allows, and what a
// tile laid on it scores.
struct SquareInfo {
    uint64_t allowed;     // alphabet indexes of the square's cross-check set
    unsigned char letter; // the letter on the square (a blank's chosen letter); 0 = empty
    unsigned char index;  // that letter's alphabet index
    unsigned char points; // the tile's points (a blank on the board counts 0)
    unsigned char premia;
    unsigned char mnoznik;
    unsigned char crossed; // an empty square with letters across the line beside it
    int32_t crossPoints;   // the points of those letters
};

// The raw score of the word being built, carried along the search: the main word's points and
// word multiplier, the crossing words of the tiles laid, and the number of tiles laid.
struct WordScore {
    int32_t sum;
    int32_t mult;
    int32_t cross;
    int32_t tiles;
};

// What the tiles still to be laid can add, for the pruning of candidates that cannot beat the
// best move so far. The tiles of a word lie on consecutive empty squares of the line; window
// (k, r) is the r empty squares from the k-th on and the board letters up to the next one.
constexpr int kMaxEmpty = 15;
constexpr int kLines = 2 * (kLastSquare - kFirstSquare + 1);

// One row or column as the search sees it.
struct Line {
    bool across;
    int fixed; // its y (a row) or x (a column)
    SquareInfo sq[kLineLength];
    int emptyCount;
    int emptyAt[kLineLength + 1]; // the k-th empty square of the line
    int emptyIndex[kLineLength];  // which empty square a square is, or the next one's
    // Per window: the board letters' points, the word multipliers' product, the most the
    // letter premiums can add, and the most the crossing words can score.
    int32_t board[kMaxEmpty][kMaxMoveTiles + 1];
    int32_t mult[kMaxEmpty][kMaxMoveTiles + 1];
    int32_t premium[kMaxEmpty][kMaxMoveTiles + 1];
    int32_t cross[kMaxEmpty][kMaxMoveTiles + 1];
    int32_t tiles[kMaxEmpty][kMaxMoveTiles + 1]; // the most the tiles can be worth
};

Line lines[kLines];
// The line being searched.
const Line* cur = &lines[0];

// Of the rack the search started with: the points of its r best tiles (a blank as the best
// letter), the best tile's points, and which letter premiums one of its tiles can earn.
int32_t bestTiles[kMaxMoveTiles + 1];
int32_t bestTilePoints = 0;
bool premiumEarned[256];
// The letters the rack can lay (any with a blank), by their points.
uint64_t layableOfPoints[6];

// The most a tile of the rack can be worth on the empty square, by the letters it allows.
int32_t TileMaxOn(const SquareInfo& at) {
    int32_t most = 0;
    for (int pts = 1; pts <= 5; ++pts)
        if (at.allowed & layableOfPoints[pts])
            most = std::max(most, pts == at.premia ? 3 * pts : pts);
    return most;
}

void FillWindows(Line& l) {
    int& emptyCount = l.emptyCount;
    const SquareInfo* line = l.sq;
    int* emptyAt = l.emptyAt;
    int* emptyIndex = l.emptyIndex;
    emptyCount = 0;
    for (int q = kFirstSquare; q <= kLastSquare; ++q)
        if (line[q].letter == 0) emptyAt[emptyCount++] = q;
    emptyAt[emptyCount] = kPastLine;
    for (int q = kLastSquare, k = emptyCount; q >= kFirstSquare; --q) {
        if (line[q].letter == 0) --k;
        emptyIndex[q] = k;
    }
    for (int k = 0; k < emptyCount; ++k) {
        int32_t board = 0, mult = 1, premium = 0, cross = 0, tiles = 0;
        l.tiles[k][0] = 0;
        l.board[k][0] = 0;
        l.mult[k][0] = 1;
        l.premium[k][0] = 0;
        l.cross[k][0] = 0;
        for (int r = 1; r <= kMaxMoveTiles; ++r) {
            if (k + r <= emptyCount) {
                const SquareInfo& at = line[emptyAt[k + r - 1]];
                const bool earned = premiumEarned[at.premia];
                mult *= at.mnoznik;
                if (earned) premium += 2 * at.premia;
                const int32_t tile = TileMaxOn(at);
                tiles += tile;
                if (at.crossed) cross += at.mnoznik * (at.crossPoints + tile);
                for (int q = emptyAt[k + r - 1] + 1; q < emptyAt[k + r]; ++q)
                    board += line[q].points;
            }
            l.board[k][r] = board;
            l.mult[k][r] = mult;
            l.premium[k][r] = premium;
            l.cross[k][r] = cross;
            l.tiles[k][r] = tiles;
        }
    }
}

// The most a word can score that has the given score so far and goes on from empty square k
// with at most r more tiles.
int32_t Ceiling(const Line& l, const WordScore& score, int k, int r) {
    int32_t most =
        (score.sum + l.board[k][r] + std::min(bestTiles[r] + l.premium[k][r], l.tiles[k][r])) *
            score.mult * l.mult[k][r] +
        score.cross + l.cross[k][r];
    if (score.tiles + r == kMaxMoveTiles) most += kAllTilesBonus;
    return most;
}

bool StopEarly() {
    return bestRaw > stopAbove;
}

// Whether the search passes over what cannot beat the best move so far. It pays where the rack
// holds a blank, whose many words cost far more than the reckoning does.
bool pruning = false;

// The score a candidate must beat to be kept, by the strength's measure.
int32_t ToBeat() {
    return weighted ? bestAdjusted : bestRaw;
}

// A tile of the letter index laid on the square.
WordScore WithTile(WordScore score, const SquareInfo& at, int index) {
    const int32_t pts = indexPoints[index];
    const int32_t value = pts == at.premia ? 3 * pts : pts;
    score.sum += value;
    score.mult *= at.mnoznik;
    if (at.crossed) score.cross += at.mnoznik * (at.crossPoints + value);
    ++score.tiles;
    return score;
}

// The word is complete. Only a candidate whose raw score beats ToBeat can matter (the weighted
// score is never above the raw one), so only such a candidate is scored in full. A lone tile
// in the line scores only the word crossing it.
void Complete(unsigned char* word, int32_t length, const WordScore& score) {
    int32_t raw = score.cross;
    if (length > 1) {
        raw += score.sum * score.mult;
        if (score.tiles == kMaxMoveTiles) raw += kAllTilesBonus;
    }
    if (raw > ToBeat()) RecordCandidate(word, length);
}

void FillLine(Line& l, bool across, int fixed) {
    l.across = across;
    l.fixed = fixed;
    for (int i = 0; i < kLineLength; ++i) {
        const Pole& square = across ? plansza[i][fixed] : plansza[fixed][i];
        const LetterSet& allowed = across ? *square.dozwolonePoziomo : *square.dozwolonePionowo;
        SquareInfo& info = l.sq[i];
        info.allowed = 0;
        for (int k = 0; k < 5; ++k)
            info.allowed |= uint64_t{allowed.bits[k]} << (8 * k);
        info.letter = static_cast<unsigned char>(square.litera == kBlank ? square.literaBlanka
                                                                         : square.litera);
        info.index = letterIndex[info.letter];
        info.points = static_cast<unsigned char>(LetterPoints(square.litera));
        info.premia = square.premia;
        info.mnoznik = square.mnoznik;
        info.crossed = 0;
        info.crossPoints = 0;
        if (square.litera != 0 || i < kFirstSquare || i > kLastSquare) continue;
        // The word across the line through this square: the letters before and after it.
        for (int k = fixed - 1; k >= kFirstSquare; --k) {
            const char c = across ? plansza[i][k].litera : plansza[k][i].litera;
            if (c == 0) break;
            info.crossed = 1;
            info.crossPoints += LetterPoints(c);
        }
        for (int k = fixed + 1; k <= kLastSquare; ++k) {
            const char c = across ? plansza[i][k].litera : plansza[k][i].litera;
            if (c == 0) break;
            info.crossed = 1;
            info.crossPoints += LetterPoints(c);
        }
    }
}

bool IsAnchor(bool across, int fixed, int pos) {
    return across ? plansza[pos][fixed].kotwica != 0 : plansza[fixed][pos].kotwica != 0;
}

void MoveWordStart(int by) {
    if (searchAcross)
        wordStartX += by;
    else
        wordStartY += by;
}

// The walks come in two forms: kRepeats for a graph some list of which repeats a letter, so
// that the usual graph pays nothing for the rare one.
template <bool kRepeats>
void ExtendRight(int32_t square, unsigned char* word, int32_t length, uint32_t siblings,
                 uint32_t lastNode, bool mayRecord, WordScore score);

// Whether a tile can be laid on the empty square for a node of the list.
bool CanLay(int32_t square, uint32_t list) {
    return square != kPastLine && list != 0 && tilesFree != 0 &&
           (searchListLetters[list] & cur->sq[square].allowed & Layable()) != 0;
}

// Lays each usable rack tile of the list on the empty square and goes on after it. A square
// that follows empty is handled here, so that no call is made where nothing can be laid.
template <bool kRepeats>
void LayTiles(int32_t square, unsigned char* word, int32_t length, uint32_t siblings,
              const WordScore& score) {
    if (pruning && Ceiling(*cur, score, cur->emptyIndex[square], tilesFree) <= ToBeat()) return;
    const SquareInfo& at = cur->sq[square];
    uint64_t wanted = searchListLetters[siblings] & at.allowed & Layable();
    if (wanted == 0 || StopEarly()) return;
    const int32_t next = square + 1;
    const bool nextEmpty = cur->sq[next].letter == 0;
    // The board letter on the next square, when there is one, must follow the tile.
    const uint64_t nextLetter =
        nextEmpty || cur->sq[next].index == 0 ? 0 : Bit(cur->sq[next].index);
    const bool jump = searchListsAscending && rackCounts[kBlankIndex] == 0;
    for (uint32_t n = siblings; wanted != 0; ++n) {
        n = NextWanted(siblings, n, wanted, jump);
        const uint32_t node = searchGraph[n];
        const int i = static_cast<int>(node & kIndexBits);
        wanted = WantedAfter<kRepeats>(wanted, n, i);
        const bool blank = TakeTile(i, length);
        word[length] = indexByte[i];
        const WordScore laid = WithTile(score, at, i);
        const uint32_t child = ChildOf(node);
        if (!nextEmpty) {
            if (child != 0 && (searchListLetters[child] & nextLetter))
                ExtendRight<kRepeats>(next, word, length + 1, child, n, true, laid);
        } else {
            if (node & kEndOfWordBit) Complete(word, length + 1, laid);
            if (CanLay(next, child)) LayTiles<kRepeats>(next, word, length + 1, child, laid);
        }
        GiveTileBack(i, blank);
        if (StopEarly()) return;
    }
}

// Extends the word from square on: board letters are followed through the graph, and on the
// first empty square the word is recorded when complete and every usable rack tile is tried.
template <bool kRepeats>
void ExtendRight(int32_t square, unsigned char* word, int32_t length, uint32_t siblings,
                 uint32_t lastNode, bool mayRecord, WordScore score) {
    for (;; ++square) {
        if (square > kPastLine) return;
        const SquareInfo& at = cur->sq[square];
        if (at.letter == 0) break;
        const uint32_t node = FindInList(at.index, siblings);
        if (node == 0) return;
        word[length++] = at.letter;
        score.sum += at.points;
        lastNode = node;
        siblings = ChildOf(searchGraph[node]);
        mayRecord = true;
    }
    if (lastNode > 0 && (searchGraph[lastNode] & kEndOfWordBit) && mayRecord)
        Complete(word, length, score);
    // Past the line, or after a letter that no word continues, nothing more is laid.
    if (CanLay(square, siblings)) LayTiles<kRepeats>(square, word, length, siblings, score);
}

// Builds the letters before the anchor from the rack, each start extended from the anchor
// before longer ones are built. The squares before the anchor have no crossing words.
template <bool kRepeats>
void LeftPart(int32_t anchor, unsigned char* word, int32_t length, uint32_t siblings,
              int32_t limit) {
    // The anchor is empty: tiles are laid on it when one of the list fits.
    if (CanLay(anchor, siblings)) {
        WordScore score{0, 1, 0, length};
        for (int j = 0; j < length; ++j) {
            const SquareInfo& at = cur->sq[anchor - length + j];
            const int32_t pts = indexPoints[letterIndex[word[j]]];
            score.sum += pts == at.premia ? 3 * pts : pts;
            score.mult *= at.mnoznik;
        }
        LayTiles<kRepeats>(anchor, word, length, siblings, score);
    }
    if (limit < 1) return;
    uint64_t wanted = searchListLetters[siblings] & Layable();
    const bool jump = searchListsAscending && rackCounts[kBlankIndex] == 0;
    for (uint32_t n = siblings; wanted != 0; ++n) {
        n = NextWanted(siblings, n, wanted, jump);
        const uint32_t node = searchGraph[n];
        const int i = static_cast<int>(node & kIndexBits);
        wanted = WantedAfter<kRepeats>(wanted, n, i);
        if (ChildOf(node) != 0) {
            const bool blank = TakeTile(i, length);
            word[length] = indexByte[i];
            MoveWordStart(-1);
            LeftPart<kRepeats>(anchor, word, length + 1, ChildOf(node), limit - 1);
            MoveWordStart(1);
            GiveTileBack(i, blank);
        }
    }
}

// An anchor of a line: the letters that may go before it (the board's, from start on, or up
// to limit of the rack's), and the most a word laid through it can score.
struct Anchor {
    int line;
    int a;
    int limit;
    int start;
    int32_t ceiling;
};

Anchor anchors[kLines * (kLastSquare - kFirstSquare + 1)];
int anchorCount = 0;

// Every anchor of the line on which a tile can be laid, in search order.
void PlanAnchors(int lineNo) {
    const Line& l = lines[lineNo];
    for (int a = kFirstSquare; a <= kLastSquare; ++a) {
        if (!IsAnchor(l.across, l.fixed, a)) continue;
        // Every word found at an anchor lays a tile on it.
        if ((l.sq[a].allowed & Layable()) == 0) continue;
        int prev = 0;
        for (int q = a - 1; q >= kFirstSquare; --q) {
            if (IsAnchor(l.across, l.fixed, q)) {
                prev = q;
                break;
            }
        }
        Anchor& plan = anchors[anchorCount++];
        plan.line = lineNo;
        plan.a = a;
        plan.limit = a - 1 - prev;
        plan.start = a;
        while (plan.start - 1 > prev && l.sq[plan.start - 1].letter != 0)
            --plan.start;
        plan.ceiling = 0;
        if (!pruning) continue;
        // The anchor's tiles lie on the empty squares of one window holding the anchor.
        int32_t prefixPoints = 0;
        for (int q = plan.start; q < a; ++q)
            prefixPoints += l.sq[q].points;
        const int anchorWindow = l.emptyIndex[a];
        int firstWindow = plan.start == a ? l.emptyIndex[a - plan.limit] : anchorWindow;
        firstWindow = std::max(firstWindow, anchorWindow - tilesFree + 1);
        for (int w = firstWindow; w <= anchorWindow; ++w)
            plan.ceiling =
                std::max(plan.ceiling, Ceiling(l, WordScore{prefixPoints, 1, 0, 0}, w, tilesFree));
    }
}

// The search at one anchor: the board's letters before it, or the rack's letters, make the part
// of the word before it; then the word is extended from the anchor.
template <bool kRepeats> void AnchorStep(const Anchor& plan) {
    cur = &lines[plan.line];
    searchAcross = cur->across ? 1 : 0;
    const int a = plan.a;
    const int s = plan.start;
    if (cur->across) {
        wordStartX = s;
        wordStartY = cur->fixed;
    } else {
        wordStartX = cur->fixed;
        wordStartY = s;
    }
    unsigned char word[kWordBuffer];
    if (s == a) {
        LeftPart<kRepeats>(a, word, 0, kDawgRoot, plan.limit);
        return;
    }

    uint32_t list = kDawgRoot;
    uint32_t lastNode = 0;
    int32_t length = 0;
    WordScore score{0, 1, 0, 0};
    for (int q = s; q < a; ++q) {
        const uint32_t node = FindInList(cur->sq[q].index, list);
        if (node == 0) return; // not the beginning of any word
        word[length++] = cur->sq[q].letter;
        score.sum += cur->sq[q].points;
        lastNode = node;
        list = ChildOf(searchGraph[node]);
    }
    if (list == 0) return; // nothing may follow the board's letters
    ExtendRight<kRepeats>(a, word, length, list, lastNode, false, score);
}

void Search() {
    anchorCount = 0;
    for (int n = 0; n < kLines; ++n) {
        const bool across = n < kLines / 2;
        const int fixed = kFirstSquare + n % (kLines / 2);
        // A line without an anchor has nothing to search.
        bool anchored = false;
        for (int a = kFirstSquare; a <= kLastSquare && !anchored; ++a)
            anchored = IsAnchor(across, fixed, a);
        if (!anchored) continue;
        FillLine(lines[n], across, fixed);
        if (pruning) FillWindows(lines[n]);
        PlanAnchors(n);
    }

    for (int i = 0; i < anchorCount; ++i) {
        const Anchor& plan = anchors[i];
        // Strengths I and II go on to the next row once they have what they want.
        if (lines[plan.line].across && StopEarly()) continue;
        if (pruning && plan.ceiling <= ToBeat()) continue;
        if (searchListsRepeat)
            AnchorStep<true>(plan);
        else
            AnchorStep<false>(plan);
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
    rackFree = 0;
    tilesFree = 0;
    const char* rack = gra->gracze[gra->aktualny]->stojak;
    for (int slot = 0; slot < kRackSize; ++slot) {
        const int index = LetterToIndex(rack[slot]);
        if (index == 0) continue;
        ++rackCounts[index];
        rackFree |= Bit(index);
        ++tilesFree;
    }
    // What the rack's tiles can be worth, for the pruning: a blank may stand for any letter.
    int32_t points[kRackSize];
    int tiles = 0;
    bestTilePoints = 0;
    for (bool& earned : premiumEarned)
        earned = false;
    for (uint64_t& letters : layableOfPoints)
        letters = 0;
    for (int i = 1; i < kAlphabetSize; ++i) {
        const bool free =
            i == kBlankIndex ? false : rackCounts[i] >= 1 || rackCounts[kBlankIndex] >= 1;
        if (!free) continue;
        bestTilePoints = std::max(bestTilePoints, indexPoints[i]);
        if (indexPoints[i] >= 1 && indexPoints[i] <= 5) layableOfPoints[indexPoints[i]] |= Bit(i);
        if (indexPoints[i] > 0 && indexPoints[i] < 256) premiumEarned[indexPoints[i]] = true;
    }
    for (int i = 1; i < kAlphabetSize; ++i)
        for (int n = 0; n < rackCounts[i] && tiles < kRackSize; ++n)
            points[tiles++] = i == kBlankIndex ? bestTilePoints : indexPoints[i];
    for (int i = 1; i < tiles; ++i)
        for (int j = i; j > 0 && points[j - 1] < points[j]; --j)
            std::swap(points[j - 1], points[j]);
    bestTiles[0] = 0;
    for (int r = 1; r <= kMaxMoveTiles; ++r)
        bestTiles[r] = bestTiles[r - 1] + (r <= tiles ? points[r - 1] : 0);

    // Without a graph (none loaded, or the last load refused) there is no word to find, and the
    // sibling walks below would run past the end of the array.
    if (dawgCount < 2) return;
    EnsureSearchGraph();
    pruning = rackCounts[kBlankIndex] >= 1;
    Search();

    for (int i = 0; i < bestCount; ++i)
        plansza[bestPos[i].x][bestPos[i].y].litera = static_cast<char>(bestLetters[i]);
}

Komputer::Komputer(const char* name, int strength) : Gracz(name, 1, strength) {}

int32_t Komputer::FindMove() {
    FindBestMove();
    return bestCount < 1 ? 1 : 0;
}
