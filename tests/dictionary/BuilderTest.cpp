// The dictionary compiler: word-list filtering, the minimal word graph with shared list tails,
// and fitting a graph into the node capacity.
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> CpWords(const std::vector<std::string>& utf8) {
    std::vector<std::string> out;
    for (const std::string& w : utf8)
        out.push_back(Cp(w));
    return out;
}

uint32_t Nodes(const std::vector<std::string>& utf8) {
    return static_cast<uint32_t>(BuildDictionaryImage(CpWords(utf8)).size() / kDawgRecordSize);
}

// Loads an image as the dictionary (straight into the graph, as the loader would).
void Use(const std::vector<unsigned char>& image) {
    const uint32_t count = static_cast<uint32_t>(image.size() / kDawgRecordSize);
    ASSERT_TRUE(CheckDictionaryRecords(image.data(), count));
    dawgCount = 0;
    ParseDictionaryRecords(image.data(), count);
}

// Every word the loaded graph spells, found by walking it from the root list.
void Spell(uint32_t list, std::string& prefix, std::set<std::string>* words) {
    for (uint32_t n = list; list != 0 && n < dawgCount; ++n) {
        prefix.push_back(dawg[n].letter);
        if (dawg[n].endOfWord) words->insert(prefix);
        if (prefix.size() < 20) Spell(dawg[n].child, prefix, words);
        prefix.pop_back();
        if (dawg[n].lastSibling) break;
    }
}

std::set<std::string> SpelledWords() {
    std::set<std::string> words;
    std::string prefix;
    Spell(kDawgRoot, prefix, &words);
    return words;
}

// The lists of the loaded graph by where they start: the root list and every child.
std::map<uint32_t, std::vector<DawgNode>> Lists() {
    std::map<uint32_t, std::vector<DawgNode>> lists;
    std::vector<uint32_t> starts{kDawgRoot};
    for (uint32_t n = 1; n < dawgCount; ++n)
        if (dawg[n].child != 0) starts.push_back(dawg[n].child);
    for (uint32_t s : starts) {
        std::vector<DawgNode>& list = lists[s];
        if (!list.empty()) continue;
        for (uint32_t n = s; n < dawgCount; ++n) {
            list.push_back(dawg[n]);
            if (dawg[n].lastSibling) break;
        }
    }
    return lists;
}

bool SameNode(const DawgNode& a, const DawgNode& b) {
    return a.letter == b.letter && a.endOfWord == b.endOfWord && a.child == b.child;
}

} // namespace

TEST(Builder, HoldsExactlyTheGivenWords) {
    const std::vector<std::string> words = CpWords(
        {"kot", "kota", "koty", "kot", "żaba", "a", "aa", "ąę", "zzz", "kotek", "xq", "ala"});
    Use(BuildDictionaryImage(words));
    EXPECT_EQ(dawg[0].child, 0u);
    EXPECT_EQ(SpelledWords(), std::set<std::string>(words.begin(), words.end()));
    dawgCount = 0;
}

TEST(Builder, EqualListsAreStoredOnce) {
    // Root list "a" "c", each followed by the same list "b".
    EXPECT_EQ(Nodes({"ab", "cb"}), 1u + 2u + 1u);
    // The follower lists of "kot" and "lot" and of their endings are shared.
    EXPECT_EQ(Nodes({"kot", "kota", "koty", "lot", "lota", "loty"}),
              Nodes({"kot", "kota", "koty"}) + 1);
    // Lists that differ only in whether the word ends before them are shared as well.
    EXPECT_EQ(Nodes({"ab", "abc", "db", "dbc", "d"}), 1u + 2u + 1u + 1u);
}

TEST(Builder, ListThatEndsAnotherIsStoredInsideIt) {
    // After "x": "a" "b"; after "y": "b" alone, the tail of the first list.
    const std::vector<std::string> words = {"xa", "xb", "yb"};
    Use(BuildDictionaryImage(words));
    EXPECT_EQ(dawgCount, 1u + 2u + 2u);
    EXPECT_EQ(SpelledWords(), std::set<std::string>(words.begin(), words.end()));
    EXPECT_FALSE(IsDictionaryWord("ya"));
    dawgCount = 0;
}

// Random lists: the graph spells exactly the words, no list is stored twice, and a list that
// is the tail of another starts inside a longer run.
TEST(Builder, RandomListsGiveMinimalGraphs) {
    std::mt19937 random(20030923);
    const std::string letters = "abkot\xb9";
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> words;
        const int count = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < count; ++i) {
            std::string w(1 + random() % 7, 'a');
            for (char& c : w)
                c = letters[random() % letters.size()];
            words.push_back(w);
        }
        Use(BuildDictionaryImage(words));
        ASSERT_EQ(SpelledWords(), std::set<std::string>(words.begin(), words.end()));
        const auto lists = Lists();
        for (auto a = lists.begin(); a != lists.end(); ++a) {
            for (auto b = lists.begin(); b != lists.end(); ++b) {
                if (a == b || a->second.size() > b->second.size()) continue;
                const bool tail =
                    std::equal(a->second.rbegin(), a->second.rend(), b->second.rbegin(), SameNode);
                if (!tail) continue;
                ASSERT_LT(a->second.size(), b->second.size()) << "a list stored twice";
                // Stored inside a longer run: the node before it does not end a list.
                ASSERT_GT(a->first, 1u);
                ASSERT_FALSE(dawg[a->first - 1].lastSibling);
            }
        }
    }
    dawgCount = 0;
}

TEST(Builder, RefusesWhatIsNotAWord) {
    EXPECT_THROW(BuildDictionaryImage({"kot", ""}), std::invalid_argument);
    EXPECT_THROW(BuildDictionaryImage({"vat"}), std::invalid_argument);
    EXPECT_THROW(BuildDictionaryImage({"Kot"}), std::invalid_argument);
    const std::vector<unsigned char> empty = BuildDictionaryImage({});
    EXPECT_EQ(empty.size(), kDawgRecordSize);
}

TEST(WordList, KeepsLowerCaseGameWordsOfTwoToFifteenLetters) {
    struct Case {
        const char* line;
        const char* word; // UTF-8; nullptr when the line is dropped
    } cases[] = {
        {"kot", "kot"},
        {"żółw", "żółw"},
        {"ąćęłńóśżź", "ąćęłńóśżź"},
        {"qx", "qx"},
        {"dom\r", "dom"},
        {"abcdefghijklmno", "abcdefghijklmno"},
        {"abcdefghijklmnop", nullptr},
        {"a", nullptr},
        {"", nullptr},
        {"Kot", nullptr},
        {"KOT", nullptr},
        {"wat", "wat"},
        {"vat", nullptr},
        {"ko-t", nullptr},
        {"kot ", nullptr},
        {"café", nullptr},
        {"über", nullptr},
        {"Żaba", nullptr},
        {"\xc5", nullptr},
        {"k\xc5z", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string word;
        const bool kept = GameWordFromUtf8(c.line, &word);
        EXPECT_EQ(kept, c.word != nullptr);
        if (kept && c.word) {
            EXPECT_EQ(word, Cp(c.word));
        }
    }
}

TEST(Compiler, DropsTheLongestWordsUntilTheGraphFits) {
    const std::vector<std::string> utf8 = {"ab",   "ba",    "kot",   "kos",   "lis",  "kota",
                                           "lisy", "kotek", "lisek", "kotka", "zamek"};
    auto upTo = [&](size_t longest) {
        std::vector<std::string> out;
        for (const std::string& w : utf8)
            if (w.size() <= longest) out.push_back(w);
        return out;
    };
    const uint32_t all = Nodes(utf8);
    const uint32_t upToFour = Nodes(upTo(4));
    const uint32_t upToThree = Nodes(upTo(3));
    ASSERT_LT(upToThree, upToFour);
    ASSERT_LT(upToFour, all);

    const CompiledDictionary whole = CompileDictionary(CpWords(utf8), all);
    EXPECT_TRUE(whole.fits);
    EXPECT_EQ(whole.longestKept, 5u);
    EXPECT_EQ(whole.nodes, all);
    EXPECT_EQ(whole.dropped[5], 0u);

    // One node short of the words up to four letters: the four-letter ones go too.
    const CompiledDictionary cut = CompileDictionary(CpWords(utf8), upToFour - 1);
    EXPECT_TRUE(cut.fits);
    EXPECT_EQ(cut.longestKept, 3u);
    EXPECT_EQ(cut.image, BuildDictionaryImage(CpWords(upTo(3))));
    EXPECT_EQ(cut.kept[2], 2u);
    EXPECT_EQ(cut.kept[3], 3u);
    EXPECT_EQ(cut.kept[4], 0u);
    EXPECT_EQ(cut.dropped[4], 2u);
    EXPECT_EQ(cut.dropped[5], 4u);

    const CompiledDictionary none = CompileDictionary(CpWords(utf8), 2);
    EXPECT_FALSE(none.fits);
    EXPECT_TRUE(none.image.empty());
}
