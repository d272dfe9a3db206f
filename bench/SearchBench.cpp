// Speed of one whole search of the computer player (cross-checks and anchors included) on
// mid-game positions of seeded self-play with the default dictionary, and on the first move.
//
// The default dictionary is read from the data folder. Where it has not been built, a stand-in
// is made at start-up from the system's Polish word list (every word of 2 to 7 letters, which
// fits the word graph as a plain letter tree); the figures then say so in their label.
#include "computer/Search.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <wx/init.h>

namespace {

constexpr int kPositions = 24;
constexpr char kWordList[] = "/usr/share/dict/polish";
constexpr size_t kStandInLongest = 7;

struct Position {
    char litera[kBoardSize][kBoardSize];
    char literaBlanka[kBoardSize][kBoardSize];
    std::string rack;
    unsigned char firstMove;
};

// One UTF-8 word of the list in Windows-1250; empty when it holds anything but the game's
// lower-case letters.
std::string GameWord(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (LetterToIndex(static_cast<char>(c)) == 0 || c == 'X' || c == 'Y' || c == 'Z')
                return std::string();
            out += static_cast<char>(c);
            continue;
        }
        if (i + 1 >= utf8.size()) return std::string();
        const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        static const struct {
            unsigned code;
            unsigned char cp1250;
        } kPolish[] = {{0x105, 0xB9}, {0x107, 0xE6}, {0x119, 0xEA}, {0x142, 0xB3}, {0x144, 0xF1},
                       {0xF3, 0xF3},  {0x15B, 0x9C}, {0x17A, 0x9F}, {0x17C, 0xBF}};
        bool found = false;
        for (const auto& p : kPolish)
            if (p.code == code) {
                out += static_cast<char>(p.cp1250);
                found = true;
            }
        if (!found) return std::string();
    }
    return out;
}

// Loads the default dictionary; returns false when a stand-in had to be built instead.
bool LoadBenchDictionary() {
    plikSlownika = strdup(kDefaultDictionaryFile);
    if (std::ifstream(MapPath(kDefaultDictionaryFile)).good() && LoadDictionary() == 0) return true;
    std::ifstream list(kWordList);
    std::vector<std::string> words;
    std::string line;
    while (std::getline(list, line)) {
        std::string word = GameWord(line);
        if (word.size() >= 2 && word.size() <= kStandInLongest) words.push_back(word);
    }
    std::vector<unsigned char> image = BuildDictionaryImage(words);
    dawgCount = 0;
    ParseDictionaryRecords(image.data(), static_cast<uint32_t>(image.size() / kDawgRecordSize));
    return false;
}

class Bench {
  public:
    static Bench& Get() {
        static Bench bench;
        return bench;
    }

    // Searches one position at the given strength; the board is restored first.
    void Search(const Position& position, int strength) {
        Restore(position);
        std::memset(player_->stojak, 0, kRackSize + 1);
        std::memcpy(player_->stojak, position.rack.data(), position.rack.size());
        player_->poziom = strength;
        FindBestMove();
    }

    std::vector<Position> plain;   // mid-game positions, no blank on the rack
    std::vector<Position> blank;   // the same boards with a blank on the rack
    std::vector<Position> opening; // an empty board and a full rack
    std::string label;

  private:
    Bench() {
        FillBitMasks();
        InitBoard(kLayoutFile);
        AllocateLineBuffer();
        label = LoadBenchDictionary() ? "default dictionary" : "stand-in dictionary";
        label += ", " + std::to_string(dawgCount) + " nodes";
        game_.gracze[0] = player_ = new Komputer("IV", 4);
        game_.liczbaGraczy = 1;
        game_.aktualny = 0;
        gra = &game_;
        for (unsigned seed = 1; seed <= kPositions; ++seed)
            SelfPlay(seed, 6 + static_cast<int>(seed % 10));
    }

    static std::string FullBag() {
        std::string bag;
        for (int i = 1; i < kAlphabetSize; ++i)
            bag += std::string(static_cast<size_t>(LetterTileCount(IndexToLetter(i))),
                               IndexToLetter(i));
        return bag;
    }

    static void Restore(const Position& position) {
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) {
                plansza[x][y].litera = position.litera[x][y];
                plansza[x][y].literaBlanka = position.literaBlanka[x][y];
            }
        gra->pierwszyRuch = position.firstMove;
    }

    static Position Take(const std::string& rack) {
        Position p;
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) {
                p.litera[x][y] = plansza[x][y].litera;
                p.literaBlanka[x][y] = plansza[x][y].literaBlanka;
            }
        p.rack = rack;
        p.firstMove = gra->pierwszyRuch;
        return p;
    }

    // Two strength IV players play turns moves of a seeded game straight onto the board; the
    // position before the next move is kept, with and without a blank on the rack.
    void SelfPlay(unsigned seed, int turns) {
        std::mt19937 random(seed);
        std::string bag = FullBag();
        std::shuffle(bag.begin(), bag.end(), random);
        std::string racks[2];
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y)
                plansza[x][y].litera = plansza[x][y].literaBlanka = 0;
        gra->pierwszyRuch = 1;
        for (int turn = 0; turn < turns; ++turn) {
            std::string& rack = racks[turn % 2];
            while (rack.size() < kRackSize && !bag.empty()) {
                rack += bag.back();
                bag.pop_back();
            }
            if (turn == 0) opening.push_back(Take(rack));
            Search(Take(rack), 4);
            if (bestCount == 0) {
                // Exchange the whole rack while the bag allows it, else pass.
                if (bag.size() >= kRackSize) {
                    bag = rack + bag;
                    rack.clear();
                    std::shuffle(bag.begin(), bag.end(), random);
                }
                continue;
            }
            rack.clear();
            for (int i = 0; i < kAlphabetSize; ++i)
                rack += std::string(static_cast<size_t>(bestRackLeft[i]), IndexToLetter(i));
            for (int k = 0; k < bestBlanks; ++k) {
                Pole& square = plansza[bestPos[bestBlankIdx[k]].x][bestPos[bestBlankIdx[k]].y];
                square.literaBlanka = square.litera;
                square.litera = kBlank;
            }
            gra->pierwszyRuch = 0;
        }
        std::string& rack = racks[turns % 2];
        while (rack.size() < kRackSize && !bag.empty()) {
            rack += bag.back();
            bag.pop_back();
        }
        // The plain rack trades its blanks for letters of the bag; the other gets one blank.
        Position without = Take(rack);
        for (char& c : without.rack)
            if (c == kBlank) c = 'e';
        plain.push_back(without);
        Position with = without;
        if (with.rack.empty())
            with.rack = std::string(1, kBlank);
        else
            with.rack[0] = kBlank;
        blank.push_back(with);
    }

    Gra game_{};
    Komputer* player_ = nullptr;
    wxInitializer initializer_;
};

// Times every position once per iteration; the iteration's time is the mean of one search and
// the counters give the median and the slowest position's mean.
void RunPositions(benchmark::State& state, const std::vector<Position>& positions, int strength) {
    Bench& bench = Bench::Get();
    std::vector<double> total(positions.size(), 0.0);
    unsigned long long digest = 1469598103934665603ull;
    bool firstPass = true;
    for (auto _ : state) {
        double iteration = 0;
        for (size_t p = 0; p < positions.size(); ++p) {
            auto start = std::chrono::steady_clock::now();
            bench.Search(positions[p], strength);
            auto end = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(end - start).count();
            total[p] += seconds;
            iteration += seconds;
            // The moves chosen, so that a faster search can be seen to choose the same.
            if (!firstPass) continue;
            for (int i = 0; i < bestCount; ++i)
                digest = (digest ^ static_cast<unsigned>(bestPos[i].x * 16 + bestPos[i].y) ^
                          (static_cast<unsigned long long>(bestLetters[i]) << 8)) *
                         1099511628211ull;
            digest = (digest ^ static_cast<unsigned long long>(bestRaw)) * 1099511628211ull;
        }
        state.SetIterationTime(iteration / static_cast<double>(positions.size()));
        firstPass = false;
    }
    std::vector<double> means;
    for (double t : total)
        means.push_back(t / static_cast<double>(state.iterations()));
    std::sort(means.begin(), means.end());
    const double median = means.size() % 2
                              ? means[means.size() / 2]
                              : (means[means.size() / 2 - 1] + means[means.size() / 2]) / 2;
    state.counters["median_ms"] = median * 1e3;
    state.counters["max_ms"] = means.back() * 1e3;
    state.counters["positions"] = static_cast<double>(positions.size());
    char hex[32];
    std::snprintf(hex, sizeof hex, "%016llx", digest);
    state.SetLabel(bench.label + ", moves " + std::string(hex).substr(0, 8));
}

void BM_MidGame(benchmark::State& state) {
    Bench& bench = Bench::Get();
    const int strength = static_cast<int>(state.range(0));
    const bool withBlank = state.range(1) != 0;
    RunPositions(state, withBlank ? bench.blank : bench.plain, strength);
}

void BM_FirstMove(benchmark::State& state) {
    RunPositions(state, Bench::Get().opening, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_MidGame)
    ->ArgNames({"strength", "blank"})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({3, 1})
    ->Args({4, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstMove)
    ->ArgName("strength")
    ->Arg(3)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
