// The search's choices on the positions of seeded games of four computer players (strengths I
// to IV) with the default dictionary and the real premium layout, held against a record kept
// in the repository. The record was written by this same program; any change to the search
// that changes a single chosen move, its score or the rack it leaves shows here.
//
// ctest replays a sample of the games; the whole record is replayed with
//   PELMORA_REPLAY=all ./tests/computer_tests --gtest_filter='SearchReplay.*'
// and written anew (only when the search is meant to choose differently) with
//   PELMORA_REPLAY_WRITE=<file> ./tests/computer_tests --gtest_filter='SearchReplay.*'
#include "computer/Search.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSeats = 4;
constexpr int kMaxTurns = 120;
// Two rounds without a move of any player end the game.
constexpr int kScorelessEnd = 2 * kSeats;
// The ctest sample: every kSampleStep-th game of the record.
constexpr unsigned kSampleStep = 6;

// The letters of the record in UTF-8, by alphabet index; the blank is "?".
const char* const kRecordLetters[kAlphabetSize] = {
    "",  "a", "ą", "b", "c", "ć", "d", "e", "ę", "f", "g", "h", "i", "j", "k", "l", "ł", "m", "n",
    "ń", "o", "ó", "p", "q", "r", "s", "ś", "t", "u", "w", "x", "y", "z", "ż", "ź", "?", "Y", "Z"};

std::string RecordLetter(char letter) {
    return kRecordLetters[LetterToIndex(letter)];
}

// The bag's order is drawn with the generator's raw numbers only, so the deal is the same with
// every standard library.
void Shuffle(std::string* bag, std::mt19937* random) {
    for (size_t i = bag->size(); i > 1; --i)
        std::swap((*bag)[i - 1], (*bag)[(*random)() % i]);
}

std::string FullBag() {
    std::string bag(kBagSize, '\0');
    FillFullBag(&bag[0]);
    return bag;
}

bool BestTileIsBlank(int tile) {
    for (int k = 0; k < bestBlanks; ++k)
        if (bestBlankIdx[k] == tile) return true;
    return false;
}

// The best move as one record line: turn, strength, the first tile's square (hex), the
// direction (">" across, "v" down, "." one tile), the tiles' letters (a blank's followed by
// "*"), the raw score and the rack left; "-" for no move, followed by the rack kept.
std::string DescribeTurn(int turn, int strength, const std::string& rack) {
    std::ostringstream out;
    out << turn << ' ' << strength << ' ';
    if (bestCount == 0) {
        out << "- 0 ";
        std::string kept;
        for (int i = 1; i < kAlphabetSize; ++i)
            for (char c : rack)
                if (LetterToIndex(c) == i) kept += RecordLetter(c);
        out << (kept.empty() ? "-" : kept);
        return out.str();
    }
    static const char kHex[] = "0123456789abcdef";
    out << kHex[bestPos[0].x] << kHex[bestPos[0].y];
    out << (bestCount == 1 ? '.' : bestPos[0].y == bestPos[1].y ? '>' : 'v');
    for (int i = 0; i < bestCount; ++i) {
        out << RecordLetter(static_cast<char>(bestLetters[i]));
        if (BestTileIsBlank(i)) out << '*';
    }
    out << ' ' << bestRaw << ' ';
    std::string left;
    for (int i = 1; i < kAlphabetSize; ++i)
        for (int n = 0; n < bestRackLeft[i]; ++n)
            left += kRecordLetters[i];
    out << (left.empty() ? "-" : left);
    return out.str();
}

// Plays one seeded game and hands each turn's line to check, which returns false to stop.
template <typename Check> void PlayGame(unsigned seed, Check check) {
    std::mt19937 random(seed);
    std::string bag = FullBag();
    Shuffle(&bag, &random);

    Gra game{};
    std::vector<Komputer*> seats;
    for (int k = 0; k < kSeats; ++k) {
        seats.push_back(new Komputer("K", static_cast<int>((seed + k) % kSeats) + 1));
        game.gracze[k] = seats.back();
    }
    game.liczbaGraczy = kSeats;
    game.pierwszyRuch = 1;
    gra = &game;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            plansza[x][y].litera = plansza[x][y].literaBlanka = 0;

    std::string racks[kSeats];
    auto draw = [&](std::string* rack) {
        while (rack->size() < static_cast<size_t>(kRackSize) && !bag.empty()) {
            *rack += bag.back();
            bag.pop_back();
        }
    };
    for (std::string& rack : racks)
        draw(&rack);

    int scoreless = 0;
    for (int turn = 0; turn < kMaxTurns && scoreless < kScorelessEnd; ++turn) {
        const int seat = turn % kSeats;
        std::string& rack = racks[seat];
        game.aktualny = seat;
        std::memset(seats[seat]->stojak, 0, kRackSize + 1);
        std::memcpy(seats[seat]->stojak, rack.data(), rack.size());
        FindBestMove();
        if (!check(DescribeTurn(turn, seats[seat]->poziom, rack))) break;

        if (bestCount == 0) {
            ++scoreless;
            // A stuck player changes his whole rack while the bag holds enough.
            if (bag.size() >= static_cast<size_t>(kRackSize)) {
                std::string old = rack;
                rack.clear();
                draw(&rack);
                bag += old;
                Shuffle(&bag, &random);
            }
            continue;
        }
        scoreless = 0;
        for (int i = 0; i < bestCount; ++i) {
            if (!BestTileIsBlank(i)) continue;
            Pole& square = plansza[bestPos[i].x][bestPos[i].y];
            square.literaBlanka = square.litera;
            square.litera = kBlank;
        }
        game.pierwszyRuch = 0;
        rack.clear();
        for (int i = 1; i < kAlphabetSize; ++i)
            rack += std::string(static_cast<size_t>(bestRackLeft[i]), IndexToLetter(i));
        draw(&rack);
        if (rack.empty()) break;
    }
    for (Komputer* seat : seats)
        delete seat;
    gra = nullptr;
}

struct RecordedGame {
    unsigned seed = 0;
    std::vector<std::string> turns;
};

constexpr char kNodesLine[] = "# dictionary nodes ";

// The games of the record, and the size of the dictionary it was made with.
std::vector<RecordedGame> ReadRecord(const char* path, uint32_t* nodes) {
    std::vector<RecordedGame> games;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, sizeof kNodesLine - 1, kNodesLine) == 0)
            *nodes = static_cast<uint32_t>(
                std::strtoul(line.c_str() + sizeof kNodesLine - 1, nullptr, 10));
        if (line.empty() || line[0] == '#') continue;
        if (line.compare(0, 2, "g ") == 0) {
            games.emplace_back();
            games.back().seed = static_cast<unsigned>(std::strtoul(line.c_str() + 2, nullptr, 10));
        } else if (!games.empty()) {
            games.back().turns.push_back(line);
        }
    }
    return games;
}

const char* EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

class SearchReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!LoadDefaultDictionary()) GTEST_SKIP() << kNoDefaultDictionary;
        ASSERT_GT(dawgCount, 1u);
        InitBoard(kLayoutFile);
        AllocateLineBuffer();
        ready_ = true;
    }
    void TearDown() override {
        if (!ready_) return;
        FreeLineBuffer();
        FreeBoardSets();
        dawgCount = 0;
        std::free(plikSlownika);
        plikSlownika = nullptr;
    }

    bool ready_ = false;
};

} // namespace

// The record's games are replayed turn by turn; a game stops at its first difference, which is
// reported with the game's seed and turn.
TEST_F(SearchReplay, ChoosesTheRecordedMoves) {
    if (const char* out = EnvText("PELMORA_REPLAY_WRITE")) {
        const unsigned games = 360;
        std::ofstream file(out);
        file << "# Seeded games of four computer players, seats of strengths (seed + k) % 4 + 1.\n"
                "# g <seed>, then per turn: turn strength move score rack-left (see "
                "ReplayTest.cpp).\n"
             << kNodesLine << dawgCount << '\n';
        size_t positions = 0;
        for (unsigned seed = 1; seed <= games; ++seed) {
            file << "g " << seed << '\n';
            PlayGame(seed, [&](const std::string& line) {
                file << line << '\n';
                ++positions;
                return true;
            });
        }
        std::printf("wrote %zu positions of %u games to %s\n", positions, games, out);
        return;
    }

    uint32_t nodes = 0;
    const std::vector<RecordedGame> games = ReadRecord(PELMORA_REPLAY_RECORD, &nodes);
    ASSERT_GE(games.size(), 360u) << PELMORA_REPLAY_RECORD;
    // Another word list chooses other moves without any fault of the search.
    if (nodes != dawgCount)
        GTEST_SKIP() << "the record was made with a default dictionary of " << nodes
                     << " nodes, this build's has " << dawgCount;
    const char* which = EnvText("PELMORA_REPLAY");
    const bool all = which && std::strcmp(which, "all") == 0;
    size_t positions = 0;
    for (size_t g = 0; g < games.size(); ++g) {
        if (!all && g % kSampleStep != 0) continue;
        const RecordedGame& game = games[g];
        size_t turn = 0;
        PlayGame(game.seed, [&](const std::string& line) {
            if (turn >= game.turns.size()) {
                ADD_FAILURE() << "seed " << game.seed << ": the game goes on past the record, "
                              << line;
                return false;
            }
            EXPECT_EQ(line, game.turns[turn]) << "seed " << game.seed << " turn " << turn;
            ++positions;
            return line == game.turns[turn++];
        });
        EXPECT_EQ(turn, game.turns.size()) << "seed " << game.seed << " ended early";
    }
    size_t recorded = 0;
    for (const RecordedGame& game : games)
        recorded += game.turns.size();
    if (all) {
        EXPECT_GE(recorded, 10000u);
    }
    std::printf("replayed %zu of %zu recorded positions\n", positions, recorded);
}
