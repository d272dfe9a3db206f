// Scores worked out by hand on the shipped premium layout, and the dictionary check of a move's
// words. Squares used (column, row): letter premiums 1 at (10,4), (9,8), (7,8); 2 at (7,5);
// 3 at (3,15); 5 at (11,3) and the start square (8,8); word x2 at (5,5); word x3 at (1,15).
#include "tests/rules/RulesFixture.h"

#include "rules/MoveWords.h"

#include <vector>

namespace {

struct ScoreCase {
    const char* name;
    std::vector<Placed> earlier;
    std::vector<Placed> laid;
    unsigned score;
};

const ScoreCase kScores[] = {
    // d (2) on a 2 square counts three times: 6 + a 1.
    {"letter premium of the letter's value", {}, {{"d", 7, 5}, {"a", 8, 5}}, 7},
    // b (3) on a 2 square is just 3: 3 + 1.
    {"letter premium of another value", {}, {{"b", 7, 5}, {"a", 8, 5}}, 4},
    // The blank adds 0 but doubles the word: (0 + 1) x 2.
    {"blank on a word multiplier", {}, {{"X", 5, 5}, {"o", 6, 5}}, 2},
    // ż on the start square 5 + 10, a on a 1 square 1 + 2.
    {"five-point letter on the start square", {}, {{"ż", 8, 8}, {"a", 9, 8}}, 18},
    // An earlier a on the x2 square doubles nothing: 1 + 3.
    {"premium under an earlier letter", {{"a", 5, 5}}, {{"b", 6, 5}}, 4},
    // Main "ak": a on a 1 square 3 + k 2 = 5. Down "ta": 2 + 3 = 5. Down "śk": the earlier ś
    // on a 5 square counts once, 5 + 2 = 7.
    {"cross words", {{"t", 10, 3}, {"ś", 11, 3}}, {{"a", 10, 4}, {"k", 11, 4}}, 17},
    // "od" across and "da" down, both through d on the x2 square: 6 + 6, no bonus.
    {"single tile forming two words", {{"o", 4, 5}, {"a", 5, 6}}, {{"d", 5, 5}}, 12},
    // a 1 + l 2 + b on the 3 square 9 + u 3 + e on the 1 square 3 + m 2 + y 2 = 22, the x3
    // square triples it to 66, and all seven tiles add 50.
    {"seven tiles",
     {},
     {{"a", 1, 15},
      {"l", 2, 15},
      {"b", 3, 15},
      {"u", 4, 15},
      {"e", 5, 15},
      {"m", 6, 15},
      {"y", 7, 15}},
     116},
    {"single tile without neighbours", {}, {{"k", 3, 3}}, 0},
};

} // namespace

TEST_F(RulesTest, MovesScoreAsWorkedOutByHand) {
    Open();
    ASSERT_EQ(plansza[7][5].premia, 2);
    ASSERT_EQ(plansza[5][5].mnoznik, 2);
    ASSERT_EQ(plansza[8][8].premia, 5);
    ASSERT_EQ(plansza[9][8].premia, 1);
    ASSERT_EQ(plansza[10][4].premia, 1);
    ASSERT_EQ(plansza[11][3].premia, 5);
    ASSERT_EQ(plansza[3][15].premia, 3);
    ASSERT_EQ(plansza[5][15].premia, 1);
    ASSERT_EQ(plansza[1][15].mnoznik, 3);
    for (const ScoreCase& c : kScores) {
        SCOPED_TRACE(c.name);
        Open();
        gra->pierwszyRuch = 0;
        Arrange(c.earlier, c.laid);
        LayAll(c.laid);
        if (frame->m_blanksPlaced > frame->m_blanksChosen) ChooseBlank("k");
        EXPECT_EQ(frame->MoveScore(), c.score);
        // A move that may be placed carries that score.
        if (frame->m_btnPoloz->IsEnabled()) {
            EXPECT_EQ(frame->m_moveScore, int(c.score));
        }
    }
}

TEST_F(RulesTest, SingleTileScoresEachOfItsWords) {
    Open();
    gra->pierwszyRuch = 0;
    Earlier("o", 4, 5);
    Earlier("a", 5, 6);
    SetRack("d");
    Lay("d", 5, 5);
    EXPECT_EQ(frame->WordScore(5, 5, true), 6u);
    EXPECT_EQ(frame->WordScore(4, 5, true), 6u); // the same run, from its other square
    EXPECT_EQ(frame->WordScore(5, 5, false), 6u);
    EXPECT_EQ(frame->m_moveScore, 12);
    EXPECT_EQ(Line2(), "Punkty: 12");
}

namespace {

std::vector<std::string> lookups;

void RecordLookup(const char* word) {
    lookups.push_back(FromCp1250(word).utf8_str().data());
}

struct WordCase {
    const char* name;
    std::vector<const char*> dictionary;
    bool valid;
    std::vector<std::string> lookedUp;
};

} // namespace

TEST_F(RulesTest, WordsAreLookedUpMainFirstUntilOneFails) {
    wordLookupObserver = RecordLookup;
    // Earlier "tś" across row 3; the move lays "ak" below it (k a blank standing for k),
    // forming "ak" across and "ta", "śk" down.
    const WordCase cases[] = {
        {"all words", {"ak", "ta", "śk"}, true, {"ak", "ta", "śk"}},
        {"main word missing", {"ta", "śk"}, false, {"ak"}},
        {"first cross word missing", {"ak", "śk"}, false, {"ak", "ta"}},
        {"last cross word missing", {"ak", "ta"}, false, {"ak", "ta", "śk"}},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words(c.dictionary.begin(), c.dictionary.end());
        FixtureDictionary dictionary(words);
        Open();
        gra->pierwszyRuch = 0;
        Earlier("t", 10, 3);
        Earlier("ś", 11, 3);
        SetRack("aX");
        Lay("a", 10, 4);
        Lay("X", 11, 4);
        ChooseBlank("k");
        lookups.clear();
        EXPECT_EQ(frame->AllWordsValid(), c.valid);
        EXPECT_EQ(lookups, c.lookedUp);
    }
    wordLookupObserver = nullptr;
}

TEST_F(RulesTest, WordOrderFollowsTheDirectionOfTheMove) {
    wordLookupObserver = RecordLookup;
    FixtureDictionary dictionary({"ok", "to", "od", "da", "kot"});
    struct OrderCase {
        const char* name;
        std::vector<Placed> earlier;
        std::vector<Placed> laid;
        std::vector<std::string> lookedUp;
    } cases[] = {
        // Down "kot" in column 8, laid bottom up; cross words from the top: "ok" at row 7 (the
        // earlier o left of k), "to" at row 9.
        {"down",
         {{"o", 7, 7}, {"o", 9, 9}},
         {{"t", 8, 9}, {"o", 8, 8}, {"k", 8, 7}},
         {"kot", "ok", "to"}},
        {"single tile, across before down",
         {{"o", 4, 5}, {"a", 5, 6}},
         {{"d", 5, 5}},
         {"od", "da"}},
        {"single tile without neighbours", {}, {{"k", 3, 3}}, {}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        gra->pierwszyRuch = 0;
        Arrange(c.earlier, c.laid);
        LayAll(c.laid);
        lookups.clear();
        EXPECT_TRUE(frame->AllWordsValid());
        EXPECT_EQ(lookups, c.lookedUp);
    }
    wordLookupObserver = nullptr;
}

TEST_F(RulesTest, WordsOutsideTheDictionaryFail) {
    FixtureDictionary dictionary({"kot", "koty"});
    Open();
    SetRack("kotyab");
    Lay("k", 7, 8);
    Lay("o", 8, 8);
    EXPECT_FALSE(frame->AllWordsValid()) << "the beginning of a word is no word";
    Lay("t", 9, 8);
    EXPECT_TRUE(frame->AllWordsValid());
    Lay("a", 10, 8);
    EXPECT_FALSE(frame->AllWordsValid()) << "a word with a letter too many";
}
