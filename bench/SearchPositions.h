// The positions the search is measured on: mid-game positions of seeded self-play with the
// default dictionary (with no blank, one blank and two blanks on the rack) and first moves.
#pragma once

#include "game/Board.h"
#include "game/Gra.h"

#include <string>
#include <vector>

#include <wx/init.h>

struct SearchPosition {
    char litera[kBoardSize][kBoardSize];
    char literaBlanka[kBoardSize][kBoardSize];
    std::string rack;
    unsigned char firstMove;
};

class SearchPositions {
  public:
    // Loads the dictionary and plays the seeded games once, on first use.
    static SearchPositions& Get();

    // Puts the position on the board and the rack with the strength on the player to move.
    void Prepare(const SearchPosition& position, int strength);
    // Prepares the position and searches it.
    void Search(const SearchPosition& position, int strength);

    // The set of positions of a name: "plain", "blank", "twoblanks" or "first"; null for
    // another name.
    const std::vector<SearchPosition>* Set(const std::string& name) const;

    std::vector<SearchPosition> plain;     // mid-game positions, no blank on the rack
    std::vector<SearchPosition> blank;     // the same boards with a blank on the rack
    std::vector<SearchPosition> twoBlanks; // the same boards with two blanks on the rack
    std::vector<SearchPosition> opening;   // an empty board and a full rack
    std::string label;

  private:
    SearchPositions();
    void SelfPlay(unsigned seed, int turns);

    wxInitializer initializer_;
    Gra game_{};
    Komputer* player_ = nullptr;
};

// A running digest of the best move the search left (its tiles and raw score).
unsigned long long AddMoveToDigest(unsigned long long digest);
constexpr unsigned long long kDigestStart = 1469598103934665603ull;
