#include "SearchPositions.h"

#include "computer/Search.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>

namespace {

// One self-play game per seed, and each game adds one position to each of the four sets, so every
// set ends with this many.
constexpr int kPositions = 24;
constexpr char kWordList[] = "/usr/share/dict/polish";
constexpr size_t kStandInLongest = 7;

// One UTF-8 word of the list in Windows-1250; empty when it holds anything but the game's
// lower-case letters.
std::string GameWord(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            // A byte that LetterToIndex maps to index 0 is no game letter, and the whole word is
            // rejected, as it is for these three letters.
            if (LetterToIndex(static_cast<char>(c)) == 0 || c == 'X' || c == 'Y' || c == 'Z')
                return std::string();
            out += static_cast<char>(c);
            continue;
        }
        // A lead byte at the end of the line has no continuation byte, so the word is rejected.
        if (i + 1 >= utf8.size()) return std::string();
        // The lead byte's low five bits above the next byte's low six bits give the code point;
        // the ++i moves past the continuation byte.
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
        // A code point missing from the table rejects the whole word.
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

std::string FullBag() {
    std::string bag(kBagSize, '\0');
    FillFullBag(&bag[0]);
    return bag;
}

// Only letters, blank letters and the first-move flag come back; cross-checks and anchors are not
// restored.
void Restore(const SearchPosition& position) {
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            plansza[x][y].litera = position.litera[x][y];
            plansza[x][y].literaBlanka = position.literaBlanka[x][y];
        }
    gra->pierwszyRuch = position.firstMove;
}

SearchPosition Take(const std::string& rack) {
    SearchPosition p;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            p.litera[x][y] = plansza[x][y].litera;
            p.literaBlanka[x][y] = plansza[x][y].literaBlanka;
        }
    p.rack = rack;
    p.firstMove = gra->pierwszyRuch;
    return p;
}

} // namespace

SearchPositions& SearchPositions::Get() {
    // Built on the first call, so the dictionary load and all self-play run before the first
    // search is timed.
    static SearchPositions positions;
    return positions;
}

SearchPositions::SearchPositions() {
    FillBitMasks();
    InitBoard(kLayoutFile);
    AllocateLineBuffer();
    label = LoadBenchDictionary() ? "default dictionary" : "stand-in dictionary";
    label += ", " + std::to_string(dawgCount) + " nodes";
    game_.gracze[0] = player_ = new Komputer("IV", 4);
    game_.liczbaGraczy = 1;
    game_.aktualny = 0;
    // Must be set before SelfPlay, which reads and writes the first-move flag through gra.
    gra = &game_;
    // Seed s plays 6 + s % 10 turns: seed 1 plays 7, seed 9 plays 15, seed 10 plays 6.
    for (unsigned seed = 1; seed <= kPositions; ++seed)
        SelfPlay(seed, 6 + static_cast<int>(seed % 10));
}

void SearchPositions::Prepare(const SearchPosition& position, int strength) {
    Restore(position);
    // Zeroing one byte past the slots leaves a shorter rack terminated; a four-tile rack leaves
    // slots 4 onward at 0.
    std::memset(player_->stojak, 0, kRackSize + 1);
    std::memcpy(player_->stojak, position.rack.data(), position.rack.size());
    player_->poziom = strength;
}

void SearchPositions::Search(const SearchPosition& position, int strength) {
    Prepare(position, strength);
    FindBestMove();
}

const std::vector<SearchPosition>* SearchPositions::Set(const std::string& name) const {
    if (name == "plain") return &plain;
    if (name == "blank") return &blank;
    if (name == "twoblanks") return &twoBlanks;
    if (name == "first") return &opening;
    return nullptr;
}

unsigned long long AddMoveToDigest(unsigned long long digest) {
    // Each tile mixes its square as x*16+y and its letter shifted up a byte, then the raw score,
    // in the manner of 64-bit FNV-1a; tile order changes the digest, so two searches match only
    // with the same tiles in the same order.
    for (int i = 0; i < bestCount; ++i)
        digest = (digest ^ static_cast<unsigned>(bestPos[i].x * 16 + bestPos[i].y) ^
                  (static_cast<unsigned long long>(bestLetters[i]) << 8)) *
                 1099511628211ull;
    return (digest ^ static_cast<unsigned long long>(bestRaw)) * 1099511628211ull;
}

// Two strength IV players play turns moves of a seeded game straight onto the board; the
// position before the next move is kept, with and without a blank on the rack.
void SearchPositions::SelfPlay(unsigned seed, int turns) {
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
        // Tiles are drawn from the back of the shuffled bag.
        while (rack.size() < kRackSize && !bag.empty()) {
            rack += bag.back();
            bag.pop_back();
        }
        if (turn == 0) opening.push_back(Take(rack));
        // The blank handling below reads each blank's chosen letter from its square, so it relies
        // on the search having left the move's letters on the board.
        Search(Take(rack), 4);
        if (bestCount == 0) {
            // Exchange the whole rack while the bag allows it, else pass.
            if (bag.size() >= kRackSize) {
                // The rack goes in front and the bag is reshuffled; with fewer than kRackSize
                // tiles left the rack is kept and the turn is a pass.
                bag = rack + bag;
                rack.clear();
                std::shuffle(bag.begin(), bag.end(), random);
            }
            continue;
        }
        rack.clear();
        // The rack is rebuilt in alphabet order from the counts the move leaves.
        for (int i = 0; i < kAlphabetSize; ++i)
            rack += std::string(static_cast<size_t>(bestRackLeft[i]), IndexToLetter(i));
        for (int k = 0; k < bestBlanks; ++k) {
            Pole& square = plansza[bestPos[bestBlankIdx[k]].x][bestPos[bestBlankIdx[k]].y];
            square.literaBlanka = square.litera;
            square.litera = kBlank;
        }
        // Stays set after exchanges and passes, so the next placed move is still treated as the
        // first.
        gra->pierwszyRuch = 0;
    }
    // With 7 turns the mover is racks[1], the second player.
    std::string& rack = racks[turns % 2];
    while (rack.size() < kRackSize && !bag.empty()) {
        rack += bag.back();
        bag.pop_back();
    }
    // The plain rack trades its blanks for letters of the bag; the others get one and two.
    SearchPosition without = Take(rack);
    for (char& c : without.rack)
        if (c == kBlank) c = 'e';
    plain.push_back(without);
    SearchPosition with = without;
    // A rack left empty by an exhausted bag gets a lone blank; otherwise slot 0 becomes the blank.
    if (with.rack.empty())
        with.rack = std::string(1, kBlank);
    else
        with.rack[0] = kBlank;
    blank.push_back(with);
    SearchPosition withTwo = with;
    // The second blank takes slot 1, or is appended to a one-tile rack.
    if (withTwo.rack.size() < 2)
        withTwo.rack += kBlank;
    else
        withTwo.rack[1] = kBlank;
    twoBlanks.push_back(withTwo);
}
