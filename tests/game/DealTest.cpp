/*
 * Tests of dealing a game. NewGame fills the bag, seeds the C generator from the clock, shuffles
 * the bag, picks the player to move and deals racks from the top of the bag. The tests replay that
 * use of the generator for the clock second of the deal, so they can check the exact order of the
 * bag and the racks. FirstRackShown and ShuffleBag are tested apart on games set up by hand.
 */
#include "game/Gra.h"

#include "game/Letters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <map>
#include <string>
#include <vector>

namespace {

// Kinds: 'p' a person, 'c' a computer.
Gra* MakeGame(const std::string& kinds) {
    // Builds one seat for each character of kinds, in order; liczbaGraczy is left for NewGame, or
    // for the test, to set.
    Gra* game = new Gra();
    for (size_t s = 0; s < kinds.size(); ++s)
        game->gracze[s] = kinds[s] == 'c' ? static_cast<Gracz*>(new Komputer("cpu", 3))
                                          : new Gracz("person", 0, 0);
    return game;
}

// Counts the tiles in the bag's first wWorku slots and in the non-empty rack slots of all
// liczbaGraczy seats; a lost or doubled tile shows as a wrong count.
std::map<char, int> Tiles(const Gra* game) {
    std::map<char, int> count;
    for (int i = 0; i < game->wWorku; ++i)
        ++count[game->worek[i]];
    for (int s = 0; s < game->liczbaGraczy; ++s)
        for (int i = 0; i < kRackSize; ++i)
            if (game->gracze[s]->stojak[i]) ++count[game->gracze[s]->stojak[i]];
    return count;
}

} // namespace

TEST(Deal, FourPlayersLeave72TilesAndEmptiedSlots) {
    Gra* game = MakeGame("pcpc");
    NewGame(game, 4, 2);
    // 100 tiles minus 4 racks of 7 leaves 72, and the slots the deal took must be cleared to 0.
    EXPECT_EQ(game->wWorku, 72);
    for (int i = 72; i < 100; ++i)
        EXPECT_EQ(game->worek[i], 0) << i;
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(std::strlen(game->gracze[s]->stojak), 7u);
    std::map<char, int> tiles = Tiles(game);
    for (int i = 1; i <= 37; ++i) {
        char c = IndexToLetter(i);
        EXPECT_EQ(tiles[c], LetterTileCount(c)) << i;
    }
    EXPECT_EQ(game->pierwszyRuch, 1);
    EXPECT_EQ(game->ruchyBezPunktow, 0);
    // Two of the four seats in "pcpc" are people.
    EXPECT_EQ(game->liczbaLudzi, 2);
    DeleteGame(game);
}

TEST(Deal, GamesSeededAlikeAreEqual) {
    // NewGame seeds from the clock in seconds: two deals in a row nearly always share the second;
    // retry once if the clock ticked between them.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Gra* a = MakeGame("ppc");
        Gra* b = MakeGame("ppc");
        NewGame(a, 3, 2);
        NewGame(b, 3, 2);
        bool same = a->aktualny == b->aktualny && std::memcmp(a->worek, b->worek, 101) == 0;
        for (int s = 0; s < 3 && same; ++s)
            same = std::strcmp(a->gracze[s]->stojak, b->gracze[s]->stojak) == 0;
        DeleteGame(a);
        DeleteGame(b);
        // A single equal pair is enough; the test fails only if both attempts differ.
        if (same) return;
    }
    ADD_FAILURE() << "two deals of the same second differ";
}

// Replays NewGame's use of the generator for a given clock second.
std::vector<char> ExpectedShuffledBag(unsigned second, int* first, int players) {
    // NewGame seeds twice: first with the clock second, then with the generator's first value. The
    // next value picks the first player, and 1000 swaps of random slot pairs among the 100 shuffle
    // the bag, which starts in letter index order.
    std::srand(second);
    std::srand(static_cast<unsigned>(std::rand()));
    *first = std::rand() % players;
    std::vector<char> bag;
    for (int i = 1; i <= 37; ++i)
        for (int n = 0; n < LetterTileCount(IndexToLetter(i)); ++n)
            bag.push_back(IndexToLetter(i));
    for (int n = 0; n < 1000; ++n) {
        int i = std::rand() % 100;
        int j = std::rand() % 100;
        std::swap(bag[i], bag[j]);
    }
    return bag;
}

TEST(Deal, SeatZeroGetsTheLastTilesOfTheShuffledBagLastFirst) {
    unsigned before = static_cast<unsigned>(std::time(nullptr));
    Gra* game = MakeGame("pp");
    NewGame(game, 2, 2);
    unsigned after = static_cast<unsigned>(std::time(nullptr));
    bool matched = false;
    // before and after bound the second NewGame read from the clock; each second in that range is
    // tried until one replays the deal.
    for (unsigned second = before; second <= after && !matched; ++second) {
        int first = -1;
        std::vector<char> bag = ExpectedShuffledBag(second, &first, 2);
        // The bag's first 86 slots (100 minus 2 racks of 7) must match the replayed bag; if they
        // don't, try the next second.
        if (std::vector<char>(game->worek, game->worek + 86) !=
            std::vector<char>(bag.begin(), bag.begin() + 86))
            continue;
        matched = true;
        EXPECT_EQ(game->aktualny, first);
        for (int i = 0; i < 7; ++i) {
            // Seat 0 takes bag[99] down to bag[93] and seat 1 takes bag[92] down to bag[86], so
            // each rack is read off the bag's top, last tile first.
            EXPECT_EQ(game->gracze[0]->stojak[i], bag[99 - i]) << i;
            EXPECT_EQ(game->gracze[1]->stojak[i], bag[92 - i]) << i;
        }
    }
    EXPECT_TRUE(matched);
    DeleteGame(game);
}

struct ShownCase {
    std::string kinds;
    int aktualny;
    int shown;
};

TEST(Deal, FirstRackShownFollowsTheFirstPersonFromThePlayerToMove) {
    // Traced: for "cpc" with seat 2 to move, seat 2 and then seat 0 are computers, so seat 1 is
    // shown; for "pcpc" with seat 3 to move, the search wraps round to seat 0. With no person at
    // all ("ccc"), seat 0 is expected.
    const ShownCase cases[] = {
        {"pcc", 1, 0}, {"pcc", 0, 0},  {"cpc", 2, 1},  {"ccp", 0, 2},
        {"ccc", 1, 0}, {"pcpc", 3, 0}, {"pcpc", 1, 2}, {"p", 0, 0},
    };
    for (const ShownCase& c : cases) {
        Gra* game = MakeGame(c.kinds);
        // MakeGame leaves liczbaGraczy unset, and FirstRackShown needs it to know where to wrap.
        game->liczbaGraczy = static_cast<int>(c.kinds.size());
        game->aktualny = c.aktualny;
        EXPECT_EQ(FirstRackShown(game), c.shown) << c.kinds << " " << c.aktualny;
        DeleteGame(game);
    }
}

TEST(Deal, ShuffleKeepsTheBagAndLeavesOneTileAlone) {
    Gra game{};
    char bag[101] = "e";
    game.worek = bag;
    game.wWorku = 1;
    // With one tile the shuffle has nothing to swap it with, so 'e' must stay in slot 0; with
    // wWorku 0 the array must be left as it is.
    ShuffleBag(&game);
    EXPECT_EQ(bag[0], 'e');
    game.wWorku = 0;
    ShuffleBag(&game); // an empty bag: nothing to do
    EXPECT_EQ(bag[0], 'e');
}
