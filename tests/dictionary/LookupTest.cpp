// Looking words up, cross-check letter sets and the follower lists the computer player walks.
#include "dictionary/Dawg.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::vector<std::string> kWords = {"a",    "i",    "w",     "ala",  "kot", "kota",
                                         "koty", "kos",  "las",   "lasy", "ma",  "mak",
                                         "żuk",  "żaba", "kotek", "pies", "psy"};

// The letters of a set, in alphabet order, as Windows-1250 bytes.
std::string Letters(const LetterSet& set) {
    std::string s;
    for (int i = 1; i < kAlphabetSize; ++i)
        if (LetterSetHas(&set, i)) s.push_back(IndexToLetter(i));
    return s;
}

std::string CrossCheck(const std::string& utf8Pattern) {
    LetterSet set;
    std::memset(&set, 0xFF, sizeof set);
    CrossCheckLetters(Cp(utf8Pattern).c_str(), &set);
    return Letters(set);
}

} // namespace

TEST(Lookups, NothingIsFoundWithoutADictionary) {
    dawgCount = 0;
    for (int nodes : {0, 1}) {
        dawgCount = static_cast<uint32_t>(nodes);
        uint32_t matched = 99;
        EXPECT_EQ(LookupWord("kot", &matched), 0u);
        EXPECT_EQ(matched, 0u);
        EXPECT_FALSE(IsDictionaryWord("kot"));
        LetterSet set;
        std::memset(&set, 0xFF, sizeof set);
        CrossCheckLetters("?", &set);
        EXPECT_EQ(Letters(set), "");
        uint32_t node = 0;
        EXPECT_EQ(FindChild('k', kDawgRoot, &node), 0u);
        EXPECT_EQ(node, 0u);
    }
    dawgCount = 0;
}

TEST(Lookups, LookupWordFollowsTheGraph) {
    FixtureDictionary dictionary(kWords);
    struct Case {
        const char* utf8;
        uint32_t matched;
        bool word;
    } cases[] = {
        {"kot", 3, true},    {"kotek", 5, true},
        {"żuk", 3, true},    {"ko", 2, false}, // only the beginning of longer words
        {"kote", 4, false},                    // likewise, further down
        {"kotu", 3, false},                    // a word followed by a letter that never follows it
        {"lasyk", 4, false},                   // a word without followers, and one letter more
        {"bok", 0, false},                     // first letter not in the root list
        {"", 0, false},      {"xkot", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::string word = Cp(c.utf8);
        uint32_t matched = 99;
        const uint32_t node = LookupWord(word.c_str(), &matched);
        EXPECT_EQ(matched, c.matched);
        EXPECT_EQ(node == 0, c.matched == 0);
        if (node != 0) {
            EXPECT_EQ(dawg[node].letter, word[c.matched - 1]);
        }
        EXPECT_EQ(IsDictionaryWord(word.c_str()), c.word);
    }
    for (const std::string& w : kWords)
        EXPECT_TRUE(IsDictionaryWord(Cp(w).c_str())) << w;
}

TEST(Lookups, CrossCheckLettersFillsTheGap) {
    FixtureDictionary dictionary(kWords);
    struct Case {
        const char* pattern;
        const char* letters; // UTF-8, alphabet order
    } cases[] = {
        {"?", "aiw"},   // the one-letter words
        {"ko?", "st"},  // letters only before the gap
        {"kot?", "ay"}, //
        {"?ot", "k"},   // letters only after it
        {"?a", "m"},    //
        {"?uk", "ż"},   //
        {"k?t", "o"},   // both sides
        {"la?y", "s"},  //
        {"p?y", "s"},   //
        {"?ota", "k"},  //
        {"b?", ""},     // a prefix that begins no word
        {"kotk?", ""},  // likewise, although a shorter part of it is a word
        {"lasy?", ""},  // a prefix that is a word without followers
        {"?x", ""},     //
        {"kot", ""},    // not exactly one "?"
        {"??", ""},     //
        {"k?t?", ""},   //
        {"", ""},       //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(CrossCheck(c.pattern), Cp(c.letters));
    }
}

TEST(Lookups, FindChildGivesTheFollowers) {
    FixtureDictionary dictionary(kWords);
    uint32_t k = 0;
    const uint32_t afterK = FindChild('k', kDawgRoot, &k);
    ASSERT_NE(k, 0u);
    EXPECT_EQ(dawg[k].letter, 'k');
    EXPECT_EQ(afterK, dawg[k].child);
    uint32_t o = 0;
    const uint32_t afterKo = FindChild('o', afterK, &o);
    ASSERT_NE(afterKo, 0u);
    uint32_t t = 0;
    const uint32_t afterKot = FindChild('t', afterKo, &t);
    ASSERT_NE(afterKot, 0u);
    EXPECT_TRUE(dawg[t].endOfWord);

    // A letter that is not in the list: 0, and the caller's index is left alone.
    uint32_t untouched = 12345;
    EXPECT_EQ(FindChild('z', afterKo, &untouched), 0u);
    EXPECT_EQ(untouched, 12345u);
    // A letter whose node has no followers: 0, but the node's index is stored.
    uint32_t y = 0;
    EXPECT_EQ(FindChild('y', afterKot, &y), 0u);
    ASSERT_NE(y, 0u);
    EXPECT_EQ(dawg[y].letter, 'y');
    EXPECT_TRUE(dawg[y].endOfWord);
    // The empty list.
    uint32_t none = 7;
    EXPECT_EQ(FindChild('a', 0, &none), 0u);
    EXPECT_EQ(none, 7u);
}

// A graph that reaches past the loaded nodes (built by hand, as no loaded file can be): the
// lookups stop at the last loaded node and never use what lies beyond it.
TEST(Lookups, NeverWalkPastTheLoadedGraph) {
    dawgCount = 0;
    dawg[1] = DawgNode{'a', 1, 0, 5}; // followers past the end
    dawg[2] = DawgNode{'b', 1, 0, 0}; // the list runs on past the end
    dawg[3] = DawgNode{'c', 1, 1, 0}; // not loaded
    dawg[5] = DawgNode{'d', 1, 1, 0}; // not loaded
    dawgCount = 3;
    uint32_t matched = 0;
    EXPECT_EQ(LookupWord("c", &matched), 0u);
    EXPECT_EQ(LookupWord("ad", &matched), 1u);
    EXPECT_EQ(matched, 1u);
    EXPECT_TRUE(IsDictionaryWord("b"));
    EXPECT_FALSE(IsDictionaryWord("ad"));
    LetterSet set;
    CrossCheckLetters("?", &set);
    EXPECT_EQ(Letters(set), "ab");
    CrossCheckLetters("a?", &set);
    EXPECT_EQ(Letters(set), "");
    CrossCheckLetters("?d", &set);
    EXPECT_EQ(Letters(set), "");
    uint32_t node = 0;
    EXPECT_EQ(FindChild('c', kDawgRoot, &node), 0u);
    EXPECT_EQ(node, 0u);
    EXPECT_EQ(FindChild('d', 5, &node), 0u);
    EXPECT_EQ(node, 0u);
    dawgCount = 0;
}
