// Players, the game record and the deal.
#pragma once

#include <cstdint>
#include <ctime>

constexpr int kRackSize = 7;
constexpr int kMaxPlayers = 4;
constexpr int kBagSize = 100;
constexpr int kMaxExchanges = 3;

class Gracz {
  public:
    Gracz(const char* name, unsigned char isComputer, int strength);
    virtual ~Gracz();
    Gracz(const Gracz&) = delete;
    Gracz& operator=(const Gracz&) = delete;

    // A person's turn is played by hand; only computer players are asked for a move.
    virtual int32_t FindMove();

    char* stojak; // 7 letter slots and a closing 0; a slot holding 0 is empty
    int32_t punkty;
    char* imie;
    unsigned char komputer;
    int32_t wymiany;
    int32_t poziom; // strength 1..4 of a computer player
};

class Komputer : public Gracz {
  public:
    Komputer(const char* name, int strength);
    int32_t FindMove() override;
};

struct Gra {
    char* worek; // 101 bytes; slots 0..wWorku-1 hold the tiles still in the bag
    int32_t wWorku;
    int32_t liczbaGraczy;
    int32_t liczbaLudzi;
    int32_t aktualny;
    int32_t widocznyGracz;
    int32_t ruchyBezPunktow;
    Gracz* gracze[kMaxPlayers];
    unsigned char pierwszyRuch;
};

extern Gra* gra;

// Seeds the generator, draws the first player, fills and shuffles the bag and deals.
void NewGame(Gra* game, int players, int people);
// The clock NewGame seeds the generator from: the current time in seconds. A test may put a
// fixed clock in its place to replay a chosen deal.
extern std::time_t (*dealClock)();
// Writes the kBagSize tiles of a full bag into bag[0..kBagSize-1], in alphabet order.
void FillFullBag(char* bag);
void ShuffleBag(Gra* game);
// The seat whose rack is shown first: the first person at or after the player to move,
// wrapping to seat 0; 0 when only computers play.
int FirstRackShown(const Gra* game);

// Number of letters on a rack (slots holding a letter).
int RackLetterCount(const char* rack);
// Lowest empty slot of a rack, or -1 when all seven hold letters.
int FirstEmptySlot(const char* rack);
// Frees the bag and the players of a game record and deletes it.
void DeleteGame(Gra* game);
