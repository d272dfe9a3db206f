// The search walks its own copy of the word graph: the copy must follow every change of the
// loaded graph, and the search must find the same best score whatever order a graph keeps its
// sibling lists in.
#include "computer/Search.h"

#include "PlainSearch.h"
#include "SearchFixture.h"
#include "computer/SearchState.h"
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string BestWord() {
    return reinterpret_cast<const char*>(bestLetters);
}

// A plain letter tree of the words (no shared lists) whose every sibling list holds its letters
// in falling alphabet order, as the records of a dictionary file.
class ReversedTree {
  public:
    explicit ReversedTree(const std::vector<std::string>& words) {
        for (const std::string& w : words) {
            Node* node = &root_;
            for (char c : Cp(w)) {
                std::unique_ptr<Node>& next = node->kids[LetterToIndex(c)];
                if (!next) next = std::make_unique<Node>();
                node = next.get();
            }
            node->end = true;
        }
    }

    std::vector<unsigned char> Image() const {
        // Lists are laid out one after another as they are met; node 0 is the dummy.
        std::vector<const Node*> lists{&root_};
        std::vector<uint32_t> start{1};
        uint32_t next = 1 + static_cast<uint32_t>(root_.kids.size());
        for (size_t l = 0; l < lists.size(); ++l)
            for (auto it = lists[l]->kids.rbegin(); it != lists[l]->kids.rend(); ++it)
                if (!it->second->kids.empty()) {
                    lists.push_back(it->second.get());
                    start.push_back(next);
                    next += static_cast<uint32_t>(it->second->kids.size());
                }
        std::vector<unsigned char> image(kDawgRecordSize * next, 0);
        size_t child = 1;
        for (size_t l = 0; l < lists.size(); ++l) {
            uint32_t at = start[l];
            for (auto it = lists[l]->kids.rbegin(); it != lists[l]->kids.rend(); ++it, ++at) {
                const Node& node = *it->second;
                const uint32_t childList = node.kids.empty() ? 0 : start[child++];
                EncodeDawgRecord(&image[kDawgRecordSize * at], childList, it->first,
                                 std::next(it) == lists[l]->kids.rend(), node.end);
            }
        }
        return image;
    }

  private:
    struct Node {
        std::map<int, std::unique_ptr<Node>> kids;
        bool end = false;
    };
    Node root_;
};

// A hand-made graph: lists of nodes, each with its letter, its end-of-word flag and its list of
// followers; laid out list after list as they are met, node 0 being the dummy.
struct HandNode {
    char letter;
    bool end;
    std::vector<HandNode> kids;
};

std::vector<unsigned char> HandImage(const std::vector<HandNode>& root) {
    std::vector<const std::vector<HandNode>*> lists{&root};
    std::vector<uint32_t> start{1};
    uint32_t next = 1 + static_cast<uint32_t>(root.size());
    for (size_t l = 0; l < lists.size(); ++l)
        for (const HandNode& node : *lists[l])
            if (!node.kids.empty()) {
                lists.push_back(&node.kids);
                start.push_back(next);
                next += static_cast<uint32_t>(node.kids.size());
            }
    std::vector<unsigned char> image(kDawgRecordSize * next, 0);
    size_t child = 1;
    for (size_t l = 0; l < lists.size(); ++l)
        for (size_t k = 0; k < lists[l]->size(); ++k) {
            const HandNode& node = (*lists[l])[k];
            EncodeDawgRecord(&image[kDawgRecordSize * (start[l] + k)],
                             node.kids.empty() ? 0 : start[child++], LetterToIndex(node.letter),
                             k + 1 == lists[l]->size(), node.end);
        }
    return image;
}

void UseImage(const std::vector<unsigned char>& image) {
    dawgCount = 0;
    ParseDictionaryRecords(image.data(), static_cast<uint32_t>(image.size() / kDawgRecordSize));
}

class SearchGraphTest : public SearchFixture {
  protected:
    void TearDown() override {
        dawgCount = 0;
        SearchFixture::TearDown();
    }
};

} // namespace

// Two dictionaries of the same shape (and so the same number of nodes): the search must use
// the one loaded last, and nothing at all once a load has been refused.
TEST_F(SearchGraphTest, FollowsEveryLoad) {
    {
        FixtureDictionary first({"kot"});
        Tiles(EmptyRows());
        Rack("kotdom");
        FindBestMove();
        EXPECT_EQ(BestWord(), "kot");
    }
    const uint32_t nodes = [] {
        FixtureDictionary probe({"kot"});
        return dawgCount;
    }();
    FixtureDictionary second({"dom"});
    ASSERT_EQ(dawgCount, nodes);
    Tiles(EmptyRows());
    Rack("kotdom");
    FindBestMove();
    EXPECT_EQ(BestWord(), "dom");

    // A file that is no dictionary (its second record names no letter): the graph is emptied
    // and the computer finds no move.
    WriteFile(dir_.File("bad.slo"), std::string(9, '\0') + std::string(1, '\xff'));
    std::free(plikSlownika);
    plikSlownika = strdup(dir_.File("bad.slo").c_str());
    EXPECT_EQ(LoadDictionary(), 1);
    Tiles(EmptyRows());
    Rack("kotdom");
    FindBestMove();
    EXPECT_EQ(bestCount, 0);
}

// The same words as the program's own dictionaries store them (lists in rising alphabet order)
// and in falling order: the best score is the same on every position and at every rack.
TEST_F(SearchGraphTest, ListsInAnyOrderGiveTheSameBestScore) {
    const std::vector<std::string> words = {
        "ale", "as",   "at",   "bal", "bat",  "kot",  "kota", "koty", "kotka", "kto",   "tok",
        "oko", "ok",   "ko",   "to",  "ta",   "tak",  "tam",  "mata", "mat",   "ma",    "am",
        "mak", "maki", "kasa", "kas", "las",  "lato", "los",  "sok",  "sos",   "setka", "sam",
        "żak", "źle",  "łoś",  "ćma", "ośka", "kęs",  "pąk",  "oset", "ser",   "sen",   "nos"};
    std::vector<std::string> cp;
    for (const std::string& w : words)
        cp.push_back(Cp(w));
    const std::vector<unsigned char> rising = BuildDictionaryImage(cp);
    const std::vector<unsigned char> falling = ReversedTree(words).Image();

    const std::vector<std::string> crowded = {
        "...............", "...............", "...............", "......k........",
        "......o........", "....lato.......", "......mata.....", "......a..s....",
        ".......oko.....", "..........kota.", "...............", "...............",
        "...............", "...............", "..............."};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string rack;
    } cases[] = {
        {"first move", EmptyRows(), "kotasma"},
        {"first move, blanks", EmptyRows(), "kXtX" + Cp("ż")},
        {"crowded board", crowded, "tkaseo" + Cp("ł")},
        {"crowded board, a blank", crowded, "tkXseo" + Cp("ś")},
        {"crowded board, two blanks", crowded, "XkXs" + Cp("ąę")},
    };
    for (const Case& c : cases) {
        for (int strength : {3, 4}) {
            int32_t best[2];
            for (int order = 0; order < 2; ++order) {
                UseImage(order == 0 ? rising : falling);
                Tiles(c.rows);
                Rack(c.rack, strength);
                FindBestMove();
                best[order] = strength == 4 ? bestAdjusted : bestRaw;
                ASSERT_GT(bestCount, 0) << c.name;
                // The board is left with the move's letters on it; clear them for the next run.
                for (int i = 0; i < bestCount; ++i)
                    plansza[bestPos[i].x][bestPos[i].y].litera = 0;
            }
            EXPECT_EQ(best[0], best[1]) << c.name << ", strength " << strength;
        }
    }
}

// A list may hold a letter on two nodes with different followers: the search must walk both,
// and choose what a plain walk of the graph node by node chooses, at every strength.
TEST_F(SearchGraphTest, RepeatedLetterInAListGivesThePlainWalksMove) {
    // Root list k -> {o}, k -> {a}: the words "ko" and "ka".
    const std::vector<HandNode> rootRepeats = {{'k', false, {{'o', true, {}}}},
                                               {'k', false, {{'a', true, {}}}}};
    // Under the root's k the list o -> {t}, o -> {s}: "kot" and "kos".
    const std::vector<HandNode> deeperRepeats = {
        {'k', false, {{'o', false, {{'t', true, {}}}}, {'o', false, {{'s', true, {}}}}}}};
    // "kot" and "kat" through a root list that repeats k.
    const std::vector<HandNode> beforeTheAnchor = {{'k', false, {{'o', false, {{'t', true, {}}}}}},
                                                   {'k', false, {{'a', false, {{'t', true, {}}}}}}};
    std::vector<std::string> lastT = EmptyRows();
    lastT[7][9] = 't'; // the k must go before the anchor left of the t
    struct Case {
        const char* name;
        const std::vector<HandNode>& graph;
        std::vector<std::string> rows;
        const char* rack;
        const char* word; // what the plain walk plays
    } cases[] = {
        {"second k of the root list", rootRepeats, EmptyRows(), "ka", "ka"},
        {"second k, a blank for it", rootRepeats, EmptyRows(), "Xa", "ka"},
        {"second o under the root's k", deeperRepeats, EmptyRows(), "kos", "kos"},
        {"second o, a blank for the k", deeperRepeats, EmptyRows(), "Xso", "kos"},
        {"second k before the anchor", beforeTheAnchor, lastT, "ka", "ka"},
    };
    for (const Case& c : cases) {
        UseImage(HandImage(c.graph));
        for (int strength = 1; strength <= 4; ++strength) {
            Tiles(c.rows);
            Rack(c.rack, strength);
            PlainFindBestMove();
            const std::string plainWord = BestWord();
            const int32_t plain[] = {bestCount,    bestRaw,      bestAdjusted, bestBlanks,
                                     bestPos[0].x, bestPos[0].y, bestPos[1].x, bestPos[1].y};
            EXPECT_EQ(plainWord, c.word) << c.name;
            Tiles(c.rows);
            Rack(c.rack, strength);
            FindBestMove();
            const int32_t fast[] = {bestCount,    bestRaw,      bestAdjusted, bestBlanks,
                                    bestPos[0].x, bestPos[0].y, bestPos[1].x, bestPos[1].y};
            EXPECT_EQ(BestWord(), plainWord) << c.name << ", strength " << strength;
            EXPECT_TRUE(std::equal(std::begin(fast), std::end(fast), std::begin(plain)))
                << c.name << ", strength " << strength;
        }
    }
}
