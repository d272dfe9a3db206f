// Plays seeded games of four computer players (strengths I to IV) from the deal to the end, as
// the start button plays them, and checks every turn on the way.
//
//   SOAK_GAMES=1000 SOAK_FIRST_SEED=1 xvfb-run -a ./soak/pelmora_soak
//
// The dictionary is the program's own one in the data folder, or SOAK_DICTIONARY (a dictionary
// file), or SOAK_WORDS (a UTF-8 word list, one word a line, built into a dictionary here).
#include "tests/rules/TurnFlowSupport.h"

#include "computer/ComputerTurn.h"

#include "tests/support/TestSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

using namespace turnflow;

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

int pauses = 0;
int turns = 0;
int turnFaults = 0;

} // namespace

extern "C" void __real__Z12ComputerTurnP3Gra(Gra* game);

// The game pauses this long between the moves of computers in a game without people; it also
// sleeps while it waits for a frame of its window, and those sleeps are slept.
constexpr unsigned long kPauseBetweenComputerMovesMs = 50;

extern "C" void __real__Z12wxMilliSleepm(unsigned long milliseconds);

extern "C" void __wrap__Z12wxMilliSleepm(unsigned long milliseconds) {
    if (milliseconds == kPauseBetweenComputerMovesMs)
        ++pauses;
    else
        __real__Z12wxMilliSleepm(milliseconds);
}

// Every computer turn starts with all tiles in the game and nothing laid but a pending move.
extern "C" void __wrap__Z12ComputerTurnP3Gra(Gra* game) {
    ++turns;
    if (TilesInPlay(game, graFrame) != FullBag()) ++turnFaults;
    if (graFrame->m_exchangeCount != 0 ||
        (graFrame->m_placedCount > 0) != (graFrame->m_movePending != 0))
        ++turnFaults;
    __real__Z12ComputerTurnP3Gra(game);
}

TEST(Soak, SeededComputerGames) {
    const long games = EnvNumber("SOAK_GAMES", 1000);
    const long firstSeed = EnvNumber("SOAK_FIRST_SEED", 1);
    const char* dictionary = std::getenv("SOAK_DICTIONARY");
    const char* wordList = std::getenv("SOAK_WORDS");
    std::unique_ptr<FixtureDictionary> built;
    if (wordList && *wordList) {
        std::ifstream in(wordList);
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) words.push_back(line);
        built = std::make_unique<FixtureDictionary>(words);
        std::fprintf(stderr, "soak: %zu words from %s\n", words.size(), wordList);
    } else {
        if (dictionary && *dictionary) ReplacePath(&plikSlownika, dictionary);
        ASSERT_EQ(LoadDictionary(), 0) << plikSlownika;
    }
    MessageBoxAnswer boxes;

    long wentOut = 0, scoreless = 0, totalTurns = 0, totalSearches = 0, draws = 0;
    long maxTurns = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long g = 0; g < games; ++g) {
        const unsigned seed = static_cast<unsigned>(firstSeed + g);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        GameWatch watch;
        pauses = turns = 0;
        NewComputerGame(&watch, seed);
        GraFrame* frame = OpenGameWindow();
        if (gra->gracze[gra->aktualny]->komputer) ComputerTurn(gra);

        ExpectFinishedGame(watch);
        EXPECT_EQ(turnFaults, 0);
        // Every computer turn but the first follows a pause.
        EXPECT_EQ(pauses, turns - 1);
        // Computers lay only words of the dictionary, so nobody challenges.
        EXPECT_TRUE(SeenBoxes().empty());
        if (gra->ruchyBezPunktow == 2 * gra->liczbaGraczy)
            ++scoreless;
        else
            ++wentOut;
        if (std::strcmp(frame->m_msgLine1, "REMIS!") == 0) ++draws;
        totalTurns += turns;
        totalSearches += watch.searches;
        maxTurns = std::max<long>(maxTurns, turns);
        CloseGameWindow();
        if (HasFailure()) {
            std::fprintf(stderr, "first failing seed: %u\n", seed);
            break;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr,
                 "soak: %ld games from seed %ld in %.0f s; %ld went out, %ld ended on scoreless "
                 "turns, %ld drawn; %ld computer turns (at most %ld in a game), %ld searches\n",
                 wentOut + scoreless, firstSeed, seconds, wentOut, scoreless, draws, totalTurns,
                 maxTurns, totalSearches);
}
