// Placement rules (one gap-free line, touching the tiles already laid), the dictionary check of
// a move's words and its score.
#include "window/GraFrame.h"

#include "dictionary/Dawg.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "rules/MoveWords.h"

#include <algorithm>
#include <cstring>

void (*wordLookupObserver)(const char* word) = nullptr;

namespace {

bool HoldsLetter(int x, int y) {
    return plansza[x][y].litera != 0;
}

bool IsMoveTile(const GraFrame& frame, int x, int y) {
    for (int i = 0; i < frame.m_placedCount; ++i)
        if (frame.m_placedPos[i].x == x && frame.m_placedPos[i].y == y) return true;
    return false;
}

bool HasHorizontalNeighbour(int x, int y) {
    return HoldsLetter(x - 1, y) || HoldsLetter(x + 1, y);
}

bool HasVerticalNeighbour(int x, int y) {
    return HoldsLetter(x, y - 1) || HoldsLetter(x, y + 1);
}

// The first square of the run through (x, y) and the step along it. The border squares never
// hold a letter, so the walk stops inside the board.
struct Run {
    int x;
    int y;
    int dx;
    int dy;
};

Run RunThrough(int x, int y, bool alongX) {
    Run run{x, y, alongX ? 1 : 0, alongX ? 0 : 1};
    while (HoldsLetter(run.x - run.dx, run.y - run.dy)) {
        run.x -= run.dx;
        run.y -= run.dy;
    }
    return run;
}

} // namespace

int CollectMoveWords(const GraFrame& frame, MoveWord words[kMaxMoveWords]) {
    const int count = frame.m_placedCount;
    if (count <= 0) return 0;
    int n = 0;
    if (count == 1) {
        const wxPoint tile = frame.m_placedPos[0];
        if (HasHorizontalNeighbour(tile.x, tile.y)) words[n++] = {tile.x, tile.y, true};
        if (HasVerticalNeighbour(tile.x, tile.y)) words[n++] = {tile.x, tile.y, false};
        return n;
    }

    // The line is fixed by the first two tiles; only tiles on it take part.
    const wxPoint first = frame.m_placedPos[0];
    const bool across = frame.m_placedPos[1].y == first.y;
    int low = across ? first.x : first.y;
    int high = low;
    for (int i = 1; i < count; ++i) {
        const wxPoint p = frame.m_placedPos[i];
        if (across ? p.y != first.y : p.x != first.x) continue;
        const int along = across ? p.x : p.y;
        low = std::min(low, along);
        high = std::max(high, along);
    }
    if (across) {
        words[n++] = {low, first.y, true};
        for (int x = low; x <= high && n < kMaxMoveWords; ++x)
            if (IsMoveTile(frame, x, first.y) && HasVerticalNeighbour(x, first.y))
                words[n++] = {x, first.y, false};
    } else {
        words[n++] = {first.x, low, false};
        for (int y = low; y <= high && n < kMaxMoveWords; ++y)
            if (IsMoveTile(frame, first.x, y) && HasHorizontalNeighbour(first.x, y))
                words[n++] = {first.x, y, true};
    }
    return n;
}

bool GraFrame::TouchesExisting() {
    for (int i = 0; i < m_placedCount; ++i) {
        const int x = m_placedPos[i].x;
        const int y = m_placedPos[i].y;
        const wxPoint neighbours[4] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
        for (const wxPoint& n : neighbours) {
            if (n.x < 1 || n.x > 15 || n.y < 1 || n.y > 15) continue;
            if (HoldsLetter(n.x, n.y) && !IsMoveTile(*this, n.x, n.y)) return true;
        }
    }
    return false;
}

bool GraFrame::TilesInLine() {
    if (m_placedCount <= 1) return true;
    const wxPoint first = m_placedPos[0];
    const wxPoint second = m_placedPos[1];
    bool down;
    if (second.x == first.x)
        down = true;
    else if (second.y == first.y)
        down = false;
    else
        return false;

    int low = down ? first.y : first.x;
    int high = low;
    for (int i = 1; i < m_placedCount; ++i) {
        const wxPoint p = m_placedPos[i];
        if (down ? p.x != first.x : p.y != first.y) return false;
        const int along = down ? p.y : p.x;
        low = std::min(low, along);
        high = std::max(high, along);
    }
    for (int a = low; a <= high; ++a)
        if (!(down ? HoldsLetter(first.x, a) : HoldsLetter(a, first.y))) return false;
    return true;
}

bool GraFrame::WordInDictionary(int32_t x, int32_t y, bool alongX) {
    // An empty square has no run, and so forms no word.
    if (!HoldsLetter(x, y)) return false;
    char word[100];
    size_t length = 0;
    for (Run run = RunThrough(x, y, alongX); HoldsLetter(run.x, run.y);
         run.x += run.dx, run.y += run.dy) {
        const Pole& square = plansza[run.x][run.y];
        const char letter = square.litera == kBlank ? square.literaBlanka : square.litera;
        // A blank whose letter is not chosen yet stands for no word at all.
        if (letter == 0) return false;
        word[length++] = letter;
    }
    word[length] = 0;
    if (wordLookupObserver) wordLookupObserver(word);
    uint32_t matched = 0;
    const uint32_t node = LookupWord(word, &matched);
    return matched == length && node != 0 && dawg[node].endOfWord;
}

bool GraFrame::AllWordsValid() {
    MoveWord words[kMaxMoveWords];
    const int count = CollectMoveWords(*this, words);
    for (int i = 0; i < count; ++i)
        if (!WordInDictionary(words[i].x, words[i].y, words[i].alongX)) return false;
    return true;
}

uint32_t GraFrame::WordScore(int32_t x, int32_t y, bool alongX) {
    if (!HoldsLetter(x, y)) return 0;
    uint32_t sum = 0;
    uint32_t factor = 1;
    for (Run run = RunThrough(x, y, alongX); HoldsLetter(run.x, run.y);
         run.x += run.dx, run.y += run.dy) {
        const Pole& square = plansza[run.x][run.y];
        // A blank holds the blank tile itself, worth nothing whatever it stands for.
        const uint32_t points = static_cast<uint32_t>(LetterPoints(square.litera));
        sum += points;
        if (IsMoveTile(*this, run.x, run.y)) {
            // A letter premium rewards only letters worth exactly its number.
            if (points == square.premia) sum += 2u * square.premia;
            factor *= square.mnoznik;
        }
    }
    return factor * sum;
}

uint32_t GraFrame::MoveScore() {
    MoveWord words[kMaxMoveWords];
    const int count = CollectMoveWords(*this, words);
    uint32_t score = 0;
    for (int i = 0; i < count; ++i)
        score += WordScore(words[i].x, words[i].y, words[i].alongX);
    if (m_placedCount == kRackSize) score += 50;
    return score;
}
