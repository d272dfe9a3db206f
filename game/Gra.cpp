/*
 * Creates and tears down players and the game record, and deals a new game. NewGame seeds the
 * generator, draws the player to move, fills the bag in alphabet order, shuffles it and tops up
 * each seat's rack from the end of the bag. Seats gracze[0..players-1] must already hold players,
 * because FirstRackShown and the deal both read them.
 */
#include "game/Gra.h"

#include "game/Letters.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

Gra* gra = nullptr;

// The rack is eight zeroed bytes: seven empty slots and the closing 0. A null name is kept as an
// empty string.
Gracz::Gracz(const char* name, unsigned char isComputer, int strength)
    : stojak(static_cast<char*>(std::calloc(kRackSize + 1, 1))), punkty(0),
      imie(strdup(name ? name : "")), komputer(isComputer), wymiany(0), poziom(strength) {}

Gracz::~Gracz() {
    std::free(stojak);
    std::free(imie);
}

int32_t Gracz::FindMove() {
    return 0;
}

int RackLetterCount(const char* rack) {
    int count = 0;
    for (int i = 0; i < kRackSize; ++i)
        if (rack[i] != 0) ++count;
    return count;
}

int FirstEmptySlot(const char* rack) {
    for (int i = 0; i < kRackSize; ++i)
        if (rack[i] == 0) return i;
    return -1;
}

// Index 0 is no letter, and letters with a tile count of 0 add nothing. The counts, including the
// two blanks ('X'), add up to 100.
void FillFullBag(char* bag) {
    int slot = 0;
    for (int index = 1; index < kAlphabetSize; ++index) {
        const char letter = IndexToLetter(index);
        for (int n = LetterTileCount(letter); n > 0; --n)
            bag[slot++] = letter;
    }
}

void ShuffleBag(Gra* game) {
    const int count = game->wWorku;
    if (count <= 0) return;
    // Ten random swaps per tile, so 1000 for a full bag; i and j may be the same slot. An empty
    // bag returns early, which keeps rand() % count from dividing by zero.
    for (int n = 0; n < 10 * count; ++n) {
        int i = std::rand() % count;
        int j = std::rand() % count;
        char t = game->worek[i];
        game->worek[i] = game->worek[j];
        game->worek[j] = t;
    }
}

int FirstRackShown(const Gra* game) {
    for (int s = game->aktualny; s < game->liczbaGraczy; ++s)
        if (!game->gracze[s]->komputer) return s;
    for (int s = 0; s < game->aktualny; ++s)
        if (!game->gracze[s]->komputer) return s;
    return 0;
}

namespace {
std::time_t Now() {
    return std::time(nullptr);
}
} // namespace

std::time_t (*dealClock)() = Now;

void NewGame(Gra* game, int players, int people) {
    // Both seeds come from the clock, so one clock value gives the same first player, bag order
    // and racks.
    std::srand(static_cast<unsigned>(dealClock()));
    std::srand(static_cast<unsigned>(std::rand()));

    game->pierwszyRuch = 1;
    game->ruchyBezPunktow = 0;
    game->liczbaGraczy = players;
    game->liczbaLudzi = people;
    // players must be at least 1.
    game->aktualny = std::rand() % players;

    game->widocznyGracz = FirstRackShown(game);

    game->wWorku = kBagSize;
    game->worek = static_cast<char*>(std::calloc(kBagSize + 1, 1));
    FillFullBag(game->worek);

    ShuffleBag(game);

    for (int s = 0; s < players; ++s) {
        char* rack = game->gracze[s]->stojak;
        int length = static_cast<int>(std::strlen(rack));
        // Tiles come off the end of the bag, and each emptied slot is zeroed, so slots from wWorku
        // up hold 0. Dealing starts at the rack's current length and keeps the letters already on
        // it; four empty racks take 28 tiles and leave 72.
        while (length < kRackSize && game->wWorku > 0) {
            --game->wWorku;
            rack[length++] = game->worek[game->wWorku];
            game->worek[game->wWorku] = 0;
        }
        rack[length] = 0;
    }
}

void DeleteGame(Gra* game) {
    if (!game) return;
    // Delete goes through the virtual destructor, so each player's rack and name are freed; a null
    // game is ignored.
    for (int s = 0; s < game->liczbaGraczy && s < kMaxPlayers; ++s)
        delete game->gracze[s];
    std::free(game->worek);
    delete game;
}
