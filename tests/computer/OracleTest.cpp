// The search against a brute-force enumerator: every legal placement of the rack on the board,
// checked against the word list itself (not the word graph), scored by the rules the computer
// scores its own moves with (its blanks count as their letters).
#include "computer/Search.h"

#include "SearchFixture.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The fixture builds the search's dictionary from this same list, while the enumerator reads it as
// plain strings. "kotlety" gives a seven-tile move for the bonus case.
const std::vector<std::string> kWords = {
    "ale",  "as",   "at",    "bal",  "bat",     "bok",  "dom",  "domy", "dama", "kat",   "kot",
    "kota", "koty", "kotka", "kto",  "tok",     "oko",  "ok",   "ko",   "to",   "ta",    "tak",
    "tam",  "mata", "mat",   "ma",   "am",      "mak",  "maki", "kasa", "kas",  "las",   "lato",
    "los",  "sok",  "sos",   "oset", "setka",   "sam",  "masa", "rak",  "rok",  "ryk",   "tor",
    "ser",  "sen",  "nos",   "noc",  "on",      "ona",  "ono",  "nad",  "pan",  "pas",   "pot",
    "ile",  "lis",  "lot",   "skot", "kotlety", "atak", "akt",  "ten",  "teka", "eta",   "nie",
    "no",   "na",   "ani",   "oka",  "okno",    "sto",  "test", "mama", "tata", "kasata"};

// A layout with every kind of premium, close together around the centre.
const std::vector<std::string> kLayout = {
    "@..2...@...2..@", ".!...3...3...!.", "..!...2.2...!..", "2..!...2...!..2", "....!.....!....",
    ".3...3...3...3.", "..2...2.2...2..", "@..2...x...2..@", "..2...2.2...2..", ".3...3...3...3.",
    "....!.....!....", "2..!...2...!..2", "..!...2.2...!..", ".!...3...3...!.", "@..2...@...2..@"};

// raw is the rules score of one placement; adjusted is that score divided by the premium-nearness
// factor, kept at the highest value found for the same tiles.
struct Placement {
    int raw = 0;
    int adjusted = 0;
};

// Does all its work in the constructor. It copies the board, then tries every segment of two to
// fifteen squares on every line in both directions, filling the empty squares from the rack and
// keeping each placement whose main word and cross words are in the list. letter_ and points_ are
// changed while Fill runs and restored as it returns, so the copy matches the board again
// afterwards.
class Enumerator {
  public:
    Enumerator(const std::vector<std::string>& words, const char* rack, bool firstMove)
        : firstMove_(firstMove) {
        // The prefixes include the empty string and each whole word, so Fill can drop any partial
        // word that no listed word begins with.
        for (const std::string& w : words) {
            words_.insert(w);
            for (size_t n = 0; n <= w.size(); ++n)
                prefixes_.insert(w.substr(0, n));
        }
        // rack_ counts tiles by letter index, and tiles_ counts every tile, blanks included.
        for (const char* p = rack; *p; ++p) {
            ++rack_[LetterToIndex(*p)];
            ++tiles_;
        }
        for (int x = 0; x < 17; ++x)
            for (int y = 0; y < 17; ++y) {
                const Pole& p = plansza[x][y];
                letter_[x][y] = p.litera == kBlank ? p.literaBlanka : p.litera;
                points_[x][y] = LetterPoints(p.litera);
            }
        // across 0 is the vertical pass. e starts at s + 1, so a one-tile move appears through its
        // segment in the other direction.
        for (int across = 0; across < 2; ++across)
            for (int line = 1; line <= 15; ++line)
                for (int s = 1; s <= 15; ++s)
                    for (int e = s + 1; e <= 15; ++e)
                        Segment(across != 0, line, s, e);
    }

    // Every legal move by its tiles, with its raw score and its best weighted score.
    const std::map<std::string, Placement>& moves() const { return moves_; }
    int maxRaw() const { return maxRaw_; }
    int maxAdjusted() const { return maxAdjusted_; }

  private:
    // X and Y turn a position along a line into board coordinates for either direction.
    static int X(bool across, int line, int p) { return across ? p : line; }
    static int Y(bool across, int line, int p) { return across ? line : p; }

    void Segment(bool across, int line, int s, int e) {
        auto at = [&](int p) { return letter_[X(across, line, p)][Y(across, line, p)]; };
        // A segment must be a whole word. A letter just before s or just after e would lengthen
        // it, so such a segment is skipped; the longer segment covers that word.
        if (s > 1 && at(s - 1)) return;
        if (e < 15 && at(e + 1)) return;
        int empties = 0;
        bool touches = false;
        for (int p = s; p <= e; ++p) {
            const int x = X(across, line, p), y = Y(across, line, p);
            if (at(p)) {
                touches = true;
                continue;
            }
            ++empties;
            // An empty square with a letter on any side makes the placement connect to the board.
            if (letter_[x - 1][y] || letter_[x + 1][y] || letter_[x][y - 1] || letter_[x][y + 1])
                touches = true;
            if (x == 8 && y == 8) covers_ = true;
        }
        const bool coversCentre = covers_;
        // Reset here so the next segment starts without the centre flag.
        covers_ = false;
        // At least one tile must be laid and no more than the rack holds: a segment with five
        // empty squares is skipped for a four-tile rack.
        if (empties == 0 || empties > tiles_) return;
        // A first move only has to cover the centre, since the board is empty; a later move has to
        // touch a letter.
        if (firstMove_ ? !coversCentre : !touches) return;
        // The segment is stored for Fill, Run and Score, which read these fields.
        across_ = across;
        line_ = line;
        start_ = s;
        end_ = e;
        Fill(s, "");
    }

    // Letters for squares p..end_, the word so far in word.
    void Fill(int p, const std::string& word) {
        // Past the last square the whole segment is spelled; only listed words are scored.
        if (p > end_) {
            if (words_.count(word)) Score();
            return;
        }
        const int x = X(across_, line_, p), y = Y(across_, line_, p);
        // A board letter is taken as it is, uses no tile and must still extend a prefix.
        if (letter_[x][y]) {
            std::string next = word + letter_[x][y];
            if (prefixes_.count(next)) Fill(p + 1, next);
            return;
        }
        for (int i = 1; i <= 34; ++i) {
            const char l = IndexToLetter(i);
            std::string next = word + l;
            if (!prefixes_.count(next)) continue;
            // A real tile is used whenever the rack has one and a blank only when it has none, so
            // each letter is tried once per square.
            bool blank = rack_[i] == 0;
            if (blank && rack_[kBlankIndex] == 0) continue;
            --rack_[blank ? kBlankIndex : i];
            // The letter is put down for now so CrossWordOk and the runs of later squares see it;
            // each change is undone after the recursive call.
            letter_[x][y] = l;
            points_[x][y] = LetterPoints(l);
            laid_.push_back({x, y});
            // The cross word is checked at once, so a branch with a bad cross word goes no
            // further.
            if (CrossWordOk(x, y)) Fill(p + 1, next);
            laid_.pop_back();
            letter_[x][y] = 0;
            points_[x][y] = 0;
            ++rack_[blank ? kBlankIndex : i];
        }
    }

    bool IsLaid(int x, int y) const {
        for (auto [lx, ly] : laid_)
            if (lx == x && ly == y) return true;
        return false;
    }

    // The run through (x, y) along (dx, dy): its word, and its score when laid now.
    std::string Run(int x, int y, int dx, int dy, int* score) const {
        // Walks back to the first letter of the run, the border or an empty square stopping it,
        // then reads forward to the next empty square. Only tiles laid in this move apply the
        // square's mnoznik: two laid tiles on squares of mnoznik 2 and 3 multiply the run's sum by
        // 6, while board letters add plain points.
        while (letter_[x - dx][y - dy])
            x -= dx, y -= dy;
        std::string word;
        int sum = 0, mult = 1;
        for (; letter_[x][y]; x += dx, y += dy) {
            word += letter_[x][y];
            sum += points_[x][y];
            if (IsLaid(x, y)) {
                if (points_[x][y] == plansza[x][y].premia) sum += 2 * points_[x][y];
                mult *= plansza[x][y].mnoznik;
            }
        }
        *score = sum * mult;
        return word;
    }

    bool CrossWordOk(int x, int y) const {
        // The cross word runs across the main word's direction.
        const int dx = across_ ? 0 : 1, dy = across_ ? 1 : 0;
        int score;
        std::string word = Run(x, y, dx, dy, &score);
        // A run of one letter forms no cross word and passes.
        return word.size() < 2 || words_.count(word);
    }

    void Score() {
        const int dx = across_ ? 1 : 0, dy = across_ ? 0 : 1;
        int raw;
        // The main word is the run from the segment's first square, which is exactly the segment
        // because Segment already refused letters on either side.
        Run(X(across_, line_, start_), Y(across_, line_, start_), dx, dy, &raw);
        // Each laid tile adds the score of its cross word, the run along the swapped direction,
        // when that run has at least two letters.
        for (auto [x, y] : laid_) {
            int cross;
            if (Run(x, y, dy, dx, &cross).size() >= 2) raw += cross;
        }
        // Laying all seven tiles adds 50.
        if (laid_.size() == 7) raw += 50;

        // The weighting looks across the word from its first square, five squares each way.
        double f = 1.0;
        const int sx = X(across_, line_, start_), sy = Y(across_, line_, start_);
        static const double kTriple[] = {1.33, 1.27, 1.19, 1.0, 1.0};
        static const double kDouble[] = {1.18, 1.16, 1.12, 1.0, 1.0};
        // Steps stop at the board's edge; occupied squares and squares with mnoznik below 2 are
        // passed over. f becomes the largest factor found by distance, 1.0 at four or five
        // squares. For a raw score of 20 with an empty mnoznik 3 square two squares away, f is
        // 1.27 and adjusted is int(20 / 1.27) = 15.
        for (int side : {-1, 1})
            for (int d = 0; d < 5; ++d) {
                const int x = sx + side * (d + 1) * dy, y = sy + side * (d + 1) * dx;
                if (x < 1 || x > 15 || y < 1 || y > 15) break;
                if (letter_[x][y] || plansza[x][y].mnoznik < 2) continue;
                f = std::max(f, plansza[x][y].mnoznik == 3 ? kTriple[d] : kDouble[d]);
            }
        const int adjusted = static_cast<int>(raw / f);

        // The key is the sorted list of "x,yL " parts, so the same tiles found from another
        // segment or direction share one entry and match BestKey. A blank appears as the letter it
        // stands for.
        std::vector<std::string> tiles;
        for (auto [x, y] : laid_)
            tiles.push_back(std::to_string(x) + "," + std::to_string(y) + letter_[x][y]);
        std::sort(tiles.begin(), tiles.end());
        std::string key;
        for (const std::string& t : tiles)
            key += t + " ";
        Placement& move = moves_[key];
        // raw is simply overwritten, while adjusted keeps its maximum, because the weighting looks
        // from the start square, which differs between the two directions.
        move.raw = raw;
        move.adjusted = std::max(move.adjusted, adjusted);
        maxRaw_ = std::max(maxRaw_, raw);
        maxAdjusted_ = std::max(maxAdjusted_, adjusted);
    }

    std::set<std::string> words_, prefixes_;
    bool firstMove_;
    int rack_[kAlphabetSize] = {};
    int tiles_ = 0;
    // letter_ holds 0 for an empty square.
    char letter_[17][17];
    int points_[17][17];
    // laid_ lists the squares filled by the placement being built, in the order they were laid.
    std::vector<std::pair<int, int>> laid_;
    std::map<std::string, Placement> moves_;
    int maxRaw_ = 0, maxAdjusted_ = 0;
    bool across_ = true, covers_ = false;
    // The current segment, set by Segment before Fill runs.
    int line_ = 0, start_ = 0, end_ = 0;
};

// The best move's tiles in the enumerator's key form.
std::string BestKey() {
    // Built in the enumerator's key form from bestPos and bestLetters, so a move found by the
    // search can be looked up in moves().
    std::vector<std::string> tiles;
    for (int i = 0; i < bestCount; ++i)
        tiles.push_back(std::to_string(bestPos[i].x) + "," + std::to_string(bestPos[i].y) +
                        static_cast<char>(bestLetters[i]));
    std::sort(tiles.begin(), tiles.end());
    std::string key;
    for (const std::string& t : tiles)
        key += t + " ";
    return key;
}

// Keeps both tile fields of the whole board to prove the search puts everything back.
struct Snapshot {
    char litera[17][17];
    char literaBlanka[17][17];
    static Snapshot Take() {
        Snapshot s;
        for (int x = 0; x < 17; ++x)
            for (int y = 0; y < 17; ++y) {
                s.litera[x][y] = plansza[x][y].litera;
                s.literaBlanka[x][y] = plansza[x][y].literaBlanka;
            }
        return s;
    }
};

class OracleTest : public SearchFixture {
  protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // Every test runs on the premium layout above.
        Layout(kLayout);
    }

    // Searches at strengths III and IV and holds both against the enumerator.
    void Check(const std::string& name) {
        // The enumerator reads the board and rack before any search lays tiles; startCounts is the
        // rack by letter index, which rackCounts must come back to.
        const char* rack = gra->gracze[0]->stojak;
        Enumerator oracle(kWords, rack, game_.pierwszyRuch != 0);
        int32_t startCounts[kAlphabetSize] = {};
        for (const char* p = rack; *p; ++p)
            ++startCounts[LetterToIndex(*p)];

        for (int strength : {3, 4}) {
            // Taken before each search, because FindBestMove leaves the best move's letters on the
            // board.
            const Snapshot before = Snapshot::Take();
            gra->gracze[0]->poziom = strength;
            FindBestMove();
            // Strength III is judged by the raw score, strength IV by the adjusted one.
            if (strength == 3)
                EXPECT_EQ(bestRaw, oracle.maxRaw()) << name;
            else
                EXPECT_EQ(bestAdjusted, oracle.maxAdjusted()) << name;
            // With no move found there are no tiles to look up.
            if (bestCount > 0) {
                auto move = oracle.moves().find(BestKey());
                ASSERT_NE(move, oracle.moves().end()) << name << ": " << BestKey();
                EXPECT_EQ(move->second.raw, bestRaw) << name;
            }
            // Everything the search borrowed is back; only the best move's letters were laid.
            for (int i = 0; i < kAlphabetSize; ++i)
                EXPECT_EQ(rackCounts[i], startCounts[i]) << name << " " << i;
            EXPECT_EQ(candBlanks, 0) << name;
            EXPECT_EQ(blankWordPos[0], -1) << name;
            EXPECT_EQ(blankWordPos[1], -1) << name;
            // Each laid letter is checked and then removed, so the second strength searches the
            // same position.
            for (int i = 0; i < bestCount; ++i) {
                Pole& p = plansza[bestPos[i].x][bestPos[i].y];
                EXPECT_EQ(before.litera[bestPos[i].x][bestPos[i].y], 0) << name;
                EXPECT_EQ(p.litera, static_cast<char>(bestLetters[i])) << name;
                EXPECT_EQ(p.literaBlanka, 0) << name;
                p.litera = 0;
            }
            const Snapshot after = Snapshot::Take();
            // The board must now match the snapshot square by square.
            for (int x = 0; x < 17; ++x)
                for (int y = 0; y < 17; ++y) {
                    ASSERT_EQ(after.litera[x][y], before.litera[x][y]) << name << x << "," << y;
                    ASSERT_EQ(after.literaBlanka[x][y], before.literaBlanka[x][y]) << name;
                }
        }
    }

    // The search's dictionary comes from the same list the enumerator uses.
    FixtureDictionary dictionary_{kWords};
};

} // namespace

TEST_F(OracleTest, HandMadePositions) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* rack;
    } cases[] = {
        {"first move", EmptyRows(), "kotasma"},
        {"first move, seven tiles", EmptyRows(), "kotlety"},
        {"first move with two blanks", EmptyRows(), "kXtXs"},
        {"one word",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "......kot......",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         "asamkto"},
        // "kas" ends on square 14: "kasa" can only end on square 15.
        {"words ending on the last square",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "............kas",
          "............o..", "............t..", "...............", "...............",
          "...............", "..............k", "..............o"},
         "aynm"},
        {"words starting on the first square",
         {"k..............", "o..............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "...............", "...............",
          "...............", "...............", ".as............"},
         "tyksoma"},
        // "koty" and "skot" are words no longer word continues, ended by a rack tile and by a
        // board letter.
        {"words without longer words",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", ".....kot.......",
          "...............", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         "sy"},
        {"blank on the board",
         {"...............", "...............", "...............", "...............",
          "...............", "...............", "...............", ".....kOt.......",
          ".......A.......", "...............", "...............", "...............",
          "...............", "...............", "..............."},
         "aXkmso"},
        {"crowded board",
         {"...............", "...............", "...............", "......d........",
          "......o........", "....lato.......", "......mata.....", "......a..s....",
          ".......okno....", "..........kota.", "...............", "...............",
          "...............", "...............", "..............."},
         "tkasXeo"},
        {"nothing fits", EmptyRows(), "qqq"},
    };
    // Each case lays its board and rack and runs both strengths; for "nothing fits" both maxima
    // stay 0, so the search must also score 0.
    for (const Case& c : cases) {
        Tiles(c.rows);
        Rack(c.rack);
        Check(c.name);
    }
}

// Positions of seeded games in which the search plays against itself, the oracle judging
// every move.
TEST_F(OracleTest, SelfPlayPositions) {
    // Three seeds give three repeatable games.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        std::string bag;
        // The bag holds each letter index LetterTileCount times, shuffled by the seeded engine so
        // every run deals the same tiles.
        for (int i = 1; i < kAlphabetSize; ++i)
            bag += std::string(static_cast<size_t>(LetterTileCount(IndexToLetter(i))),
                               IndexToLetter(i));
        std::shuffle(bag.begin(), bag.end(), random);
        Tiles(EmptyRows());
        std::string rack;
        for (int turn = 0; turn < 12; ++turn) {
            // Tiles are drawn from the back of the bag until the rack has seven or the bag is
            // empty.
            while (rack.size() < 7 && !bag.empty()) {
                rack += bag.back();
                bag.pop_back();
            }
            Rack(rack);
            const std::string name =
                "seed " + std::to_string(seed) + " turn " + std::to_string(turn) + " rack " + rack;
            Check(name);
            // Stopping at the first failure keeps one wrong move from flooding the output with
            // reports on a game that has gone astray.
            if (HasFailure()) return;
            // Check removed the letters it found, so the move is searched again at strength III to
            // be laid for real.
            gra->gracze[0]->poziom = 3;
            FindBestMove();
            if (bestCount == 0) {
                // Swap the rack for fresh tiles, as a stuck player would.
                bag = rack + bag;
                rack.clear();
                continue;
            }
            // A tile listed in bestBlankIdx is stored as a blank: literaBlanka keeps its letter
            // and litera becomes kBlank, and the rack loses a blank instead of the letter.
            for (int i = 0; i < bestCount; ++i) {
                bool blank = false;
                for (int k = 0; k < bestBlanks; ++k)
                    blank = blank || bestBlankIdx[k] == i;
                Pole& p = plansza[bestPos[i].x][bestPos[i].y];
                if (blank) {
                    p.literaBlanka = p.litera;
                    p.litera = kBlank;
                }
                rack.erase(rack.find(blank ? kBlank : p.litera), 1);
            }
            // The first move ends only when a move is laid; a swap on the first turn keeps the
            // next turn a first move.
            game_.pierwszyRuch = 0;
        }
    }
}
