/*
 * Scores candidate moves and keeps the best one found. RecordCandidate lays the word's new tiles
 * into plansza and calls ScoreMove, which totals the main word and every crossing word through
 * ScoreWord. For strength IV it also lowers that total with DefensiveScore, then takes the tiles
 * off again. These globals are shared with the search: it sets the word start, direction, rack and
 * blank positions before each call, and it resets the best-move fields before a search.
 */
#include "computer/Scoring.h"

#include "computer/SearchState.h"
#include "game/Board.h"
#include "game/Gra.h"

#include <cstring>

int32_t rackCounts[kAlphabetSize];
int32_t wordStartX;
int32_t wordStartY;
unsigned char searchAcross;
int32_t candBlanks;
// Word positions of the blanks taken for the candidate, -1 when unused; RecordCandidate maps them
// to indexes among the new tiles.
int32_t blankWordPos[kMaxMoveBlanks] = {-1, -1};
unsigned char candLetters[kMaxMoveTiles];
wxPoint candPos[kMaxMoveTiles];
int32_t candCount;
unsigned char bestLetters[kMaxMoveTiles + 1];
wxPoint bestPos[kMaxMoveTiles];
int32_t bestCount;
int32_t bestRaw;
int32_t bestAdjusted;
int32_t bestBlanks;
int32_t bestBlankIdx[kMaxMoveBlanks];
// Copy of rackCounts made when the best move was kept, so it holds the tiles that move leaves on
// the rack.
int32_t bestRackLeft[kAlphabetSize];

namespace {

constexpr int kFirstSquare = 1;
constexpr int kLastSquare = 15;
constexpr int kAllTilesBonus = 50;

// Linear scan of the new tiles; premiums and word multipliers count only on these squares.
bool IsCandidateSquare(int x, int y) {
    for (int i = 0; i < candCount; ++i)
        if (candPos[i].x == x && candPos[i].y == y) return true;
    return false;
}

bool HasLetter(int x, int y) {
    return plansza[x][y].litera != 0;
}

// How much an open word multiplier at distance d from the word's first square lowers the move.
double MultiplierFactor(int mnoznik, int d) {
    static const double kTriple[3] = {1.33, 1.27, 1.19};
    static const double kDouble[3] = {1.18, 1.16, 1.12};
    // Only the three nearest squares lower the score; farther ones leave it unchanged.
    if (d > 2) return 1.0;
    return mnoznik >= 3 ? kTriple[d] : kDouble[d];
}

int PlayerStrength() {
    return gra->gracze[gra->aktualny]->poziom;
}

} // namespace

int32_t ScoreWord(int32_t x, int32_t y, uint32_t across) {
    if (!HasLetter(x, y)) return 0;
    const int dx = across ? 1 : 0;
    const int dy = across ? 0 : 1;
    int fx = x, fy = y;
    // Steps back to the word's first letter, never past square 1.
    while ((across ? fx : fy) > kFirstSquare && HasLetter(fx - dx, fy - dy)) {
        fx -= dx;
        fy -= dy;
    }
    int32_t sum = 0;
    int32_t mult = 1;
    int cx = fx, cy = fy;
    while (true) {
        const Pole& square = plansza[cx][cy];
        const int pts = LetterPoints(square.litera);
        sum += pts;
        if (IsCandidateSquare(cx, cy)) {
            // The premium applies when it equals the tile's points, which then count three times:
            // a 3-point tile on premia 3 adds 3 + 6 = 9.
            if (pts == square.premia) sum += 2 * square.premia;
            mult *= square.mnoznik;
        }
        // Stops at square 15 or at the first empty square after the word.
        if ((across ? cx : cy) >= kLastSquare || !HasLetter(cx + dx, cy + dy)) break;
        cx += dx;
        cy += dy;
    }
    return mult * sum;
}

int32_t ScoreMove() {
    if (candCount == 0) return 0;
    int32_t score = 0;
    // A lone tile forms words only with its neighbours, so it scores each direction that has one,
    // and 0 when it has none.
    if (candCount == 1) {
        const int x = candPos[0].x, y = candPos[0].y;
        if (HasLetter(x - 1, y) || HasLetter(x + 1, y)) score += ScoreWord(x, y, 1);
        if (HasLetter(x, y - 1) || HasLetter(x, y + 1)) score += ScoreWord(x, y, 0);
        return score;
    }
    // Two tiles in different rows mean a word down; each new tile with a neighbour across adds the
    // word across it.
    if (candPos[0].y != candPos[1].y) {
        const int x = candPos[0].x;
        int ymin = candPos[0].y, ymax = candPos[0].y;
        for (int i = 1; i < candCount; ++i) {
            if (candPos[i].y < ymin) ymin = candPos[i].y;
            if (candPos[i].y > ymax) ymax = candPos[i].y;
        }
        score = ScoreWord(x, ymin, 0);
        for (int r = ymin; r <= ymax; ++r)
            if (IsCandidateSquare(x, r) && (HasLetter(x - 1, r) || HasLetter(x + 1, r)))
                score += ScoreWord(x, r, 1);
    } else {
        const int y = candPos[0].y;
        int xmin = candPos[0].x, xmax = candPos[0].x;
        for (int i = 1; i < candCount; ++i) {
            if (candPos[i].x < xmin) xmin = candPos[i].x;
            if (candPos[i].x > xmax) xmax = candPos[i].x;
        }
        score = ScoreWord(xmin, y, 1);
        for (int c = xmin; c <= xmax; ++c)
            if (IsCandidateSquare(c, y) && (HasLetter(c, y - 1) || HasLetter(c, y + 1)))
                score += ScoreWord(c, y, 0);
    }
    // The bonus is paid only when the move lays as many tiles as a move can hold.
    if (candCount == kMaxMoveTiles) score += kAllTilesBonus;
    return score;
}

int32_t DefensiveScore(int32_t raw) {
    double f = 1.0;
    if (candCount >= 1) {
        // The line across the word through its first square.
        const int dx = searchAcross ? 0 : 1;
        const int dy = searchAcross ? 1 : 0;
        const int pos = searchAcross ? wordStartY : wordStartX;
        for (int side = -1; side <= 1; side += 2) {
            // d = 0 is the neighbouring square, and MultiplierFactor ignores any d above 2.
            for (int d = 0; d < 5; ++d) {
                const int at = pos + side * (d + 1);
                // Stops at the board's edge on that side.
                if (at < kFirstSquare || at > kLastSquare) break;
                const Pole& square =
                    plansza[wordStartX + side * (d + 1) * dx][wordStartY + side * (d + 1) * dy];
                if (square.litera != 0 || square.mnoznik < 2) continue;
                const double factor = MultiplierFactor(square.mnoznik, d);
                // Keeps the largest factor. An open triple beside the start and a double two away
                // give 1.33, so a raw 40 becomes 30 after truncation.
                if (f < factor) f = factor;
            }
        }
    }
    return static_cast<int32_t>(static_cast<double>(raw) / f);
}

void RecordCandidate(unsigned char* word, int32_t length) {
    // word must have room for this closing 0.
    word[length] = 0;
    candCount = 0;
    int32_t blankTile[kMaxMoveBlanks] = {-1, -1};
    for (int i = 0; i < length; ++i) {
        const int x = searchAcross ? wordStartX + i : wordStartX;
        const int y = searchAcross ? wordStartY : wordStartY + i;
        Pole& square = plansza[x][y];
        // Board letters are skipped, so candCount counts only the new tiles.
        if (square.litera != 0) continue;
        square.litera = static_cast<char>(word[i]);
        candPos[candCount] = wxPoint(x, y);
        candLetters[candCount] = word[i];
        for (int k = 0; k < candBlanks; ++k)
            if (blankWordPos[k] == i) blankTile[k] = candCount;
        ++candCount;
    }

    const int32_t raw = ScoreMove();
    const int32_t adj = DefensiveScore(raw);
    const int p = PlayerStrength();
    // Strict: of equal scores the candidate found first stays.
    if ((raw > bestRaw && p < 4) || (adj > bestAdjusted && p == 4)) {
        bestRaw = raw;
        bestAdjusted = adj;
        for (int i = 0; i < candCount; ++i) {
            bestPos[i] = candPos[i];
            bestLetters[i] = candLetters[i];
        }
        bestLetters[candCount] = 0;
        bestCount = candCount;
        std::memcpy(bestRackLeft, rackCounts, sizeof bestRackLeft);
        bestBlanks = candBlanks;
        for (int k = 0; k < candBlanks; ++k)
            bestBlankIdx[k] = blankTile[k];
    }

    // Clears both fields so the board is left exactly as the search found it.
    for (int i = 0; i < candCount; ++i) {
        plansza[candPos[i].x][candPos[i].y].litera = 0;
        plansza[candPos[i].x][candPos[i].y].literaBlanka = 0;
    }
}
