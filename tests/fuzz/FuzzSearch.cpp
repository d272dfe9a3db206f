// libFuzzer harness of the computer's move search over a fuzzed dictionary: whatever graph the
// loader accepts, the search on a small fixed position must stay inside it, end, and choose the
// move that a plain walk of the graph node by node chooses. Inputs past one read of the loader
// need -max_len=1100000. Seeds: tests/fuzz/corpus/search.
#include "FuzzLoad.h"
#include "computer/Search.h"
#include "computer/SearchState.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "tests/computer/PlainSearch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include <wx/init.h>

namespace {

Gra game{};
// The position's tiles: the search leaves its best move's letters on the board.
char tiles[kBoardSize][kBoardSize];
char blanks[kBoardSize][kBoardSize];

// A board with premiums and a few words on it, so that the search meets anchors, cross-checks
// and letters of the board in both directions.
void SetUpPosition() {
    char pattern[] = "/tmp/pelmora-fuzz-layout-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    std::string layout;
    for (int y = 0; y < 15; ++y) {
        std::string row(15, '.');
        row[y] = y == 7 ? '!' : '2';
        row[14 - y] = '@';
        layout += row + "\r\n";
    }
    if (write(fd, layout.data(), layout.size()) != static_cast<ssize_t>(layout.size()))
        std::abort();
    close(fd);
    InitBoard(pattern);
    unlink(pattern);
    const char* across = "kotek";
    for (int i = 0; across[i]; ++i)
        plansza[6 + i][8].litera = across[i];
    const char* down = "ala";
    for (int i = 0; down[i]; ++i)
        plansza[8][9 + i].litera = down[i];
    plansza[3][3].litera = kBlank;
    plansza[3][3].literaBlanka = 'z';
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            tiles[x][y] = plansza[x][y].litera;
            blanks[x][y] = plansza[x][y].literaBlanka;
        }
    game.gracze[0] = new Komputer("K", 3);
    game.liczbaGraczy = 1;
    game.aktualny = 0;
    game.pierwszyRuch = 0;
    gra = &game;
    AllocateLineBuffer();
}

void RestorePosition() {
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            plansza[x][y].litera = tiles[x][y];
            plansza[x][y].literaBlanka = blanks[x][y];
        }
}

struct Chosen {
    int32_t count, raw, adjusted, blanks;
    unsigned char letters[kMaxMoveTiles + 1];
    wxPoint pos[kMaxMoveTiles];
    bool operator==(const Chosen& o) const {
        if (count != o.count || raw != o.raw || adjusted != o.adjusted || blanks != o.blanks)
            return false;
        for (int i = 0; i < count; ++i)
            if (letters[i] != o.letters[i] || pos[i] != o.pos[i]) return false;
        return true;
    }
};

Chosen TakeChosen() {
    Chosen c{bestCount, bestRaw, bestAdjusted, bestBlanks, {}, {}};
    for (int i = 0; i < bestCount && i < kMaxMoveTiles; ++i) {
        c.letters[i] = bestLetters[i];
        c.pos[i] = bestPos[i];
    }
    return c;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer initializer;
    FillBitMasks();
    SetUpPosition();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (LoadDictionaryBytes(data, size) != 0 || dawgCount < 2) return 0;
    static const char* const kRacks[] = {"akot\xb3\x9cX", "XXeyzaw", "\xbf\xb9\xe6\xea\xf3\xb3n"};
    static const int kStrengths[] = {3, 4, 2};
    for (int r = 0; r < 3; ++r) {
        const char* rack = kRacks[r];
        game.gracze[0]->poziom = kStrengths[r];
        RestorePosition();
        std::memcpy(game.gracze[0]->stojak, rack, kRackSize);
        FindBestMove();
        if (bestCount < 0 || bestCount > kMaxMoveTiles) std::abort();
        for (int i = 0; i < bestCount; ++i)
            if (bestPos[i].x < 1 || bestPos[i].x > 15 || bestPos[i].y < 1 || bestPos[i].y > 15)
                std::abort();
        const Chosen fast = TakeChosen();
        RestorePosition();
        PlainFindBestMove();
        if (!(TakeChosen() == fast)) std::abort();
    }
    return 0;
}
