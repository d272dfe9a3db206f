// The computer's turn when it finds no move: the exchange it chooses, or the pass.
#include "tests/rules/TurnFlowSupport.h"

#include "computer/ComputerTurn.h"
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/log.h>

using namespace turnflow;

namespace {

struct NoMoveCase {
    const char* rack; // UTF-8, slots 0..6
    int exchangesMade;
    int bagLeft;
    std::vector<int> keptSlots; // slots whose tiles stay; the others are exchanged
    bool exchanges;             // false: the computer passes
};

class ComputerWithoutMove : public ::testing::TestWithParam<NoMoveCase> {
  protected:
    void TearDown() override { CloseGameWindow(); }
    // No rack can lay a word of this dictionary: no tile is a "q", and there are two blanks.
    FixtureDictionary dictionary_{{"qqq"}};
};

TEST_P(ComputerWithoutMove, ExchangesItsDearLettersOrPasses) {
    const NoMoveCase& c = GetParam();
    NewGameOf({MakePlayer(3, "Komputer III"), MakePlayer(kPerson, "Ala")});
    Redeal(gra, 11);
    gra->aktualny = 0;
    gra->widocznyGracz = 1;
    GraFrame* frame = OpenGameWindow();
    Gracz* computer = gra->gracze[0];
    ArrangeRack(gra, computer, Cp(c.rack));
    computer->wymiany = c.exchangesMade;
    std::string before = Rack(computer);
    // The letters to be given up, by slot; none of them is left in the bag, so that afterwards
    // the bag shows exactly which tiles the computer gave up.
    std::map<char, int> givenUp;
    if (c.exchanges)
        for (int slot = 0; slot < kRackSize; ++slot)
            if (std::find(c.keptSlots.begin(), c.keptSlots.end(), slot) == c.keptSlots.end())
                ++givenUp[before[slot]];
    int x = 1, y = 1;
    auto toBoard = [&](int bagSlot) {
        plansza[x][y].litera = gra->worek[bagSlot];
        gra->worek[bagSlot] = gra->worek[--gra->wWorku];
        gra->worek[gra->wWorku] = 0;
        if (++x > 15) x = 1, ++y;
    };
    for (int i = gra->wWorku - 1; i >= 0; --i)
        if (givenUp.count(gra->worek[i])) toBoard(i);
    while (gra->wWorku > c.bagLeft)
        toBoard(gra->wWorku - 1);
    ASSERT_EQ(gra->wWorku, c.bagLeft);
    gra->ruchyBezPunktow = 2;
    const int bag = gra->wWorku;

    ComputerTurn(gra);

    EXPECT_EQ(gra->aktualny, 1);
    EXPECT_EQ(gra->widocznyGracz, 1);
    EXPECT_EQ(gra->wWorku, bag);
    EXPECT_EQ(frame->m_exchangeCount, 0);
    EXPECT_EQ(frame->m_placedCount, 0);
    EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
    const std::string after = Rack(computer);
    if (c.exchanges) {
        EXPECT_EQ(computer->wymiany, c.exchangesMade + 1);
        EXPECT_EQ(gra->ruchyBezPunktow, 0);
        EXPECT_EQ(RackLetterCount(computer->stojak), 7);
        for (int slot : c.keptSlots)
            EXPECT_EQ(after[slot], before[slot]) << "slot " << slot;
        // Every tile given up went into the bag, and the emptied slots were refilled from it.
        std::map<char, int> inBag;
        for (int i = 0; i < gra->wWorku; ++i)
            if (givenUp.count(gra->worek[i])) ++inBag[gra->worek[i]];
        EXPECT_EQ(inBag, givenUp);
    } else {
        EXPECT_EQ(computer->wymiany, c.exchangesMade);
        EXPECT_EQ(gra->ruchyBezPunktow, 3);
        EXPECT_EQ(after, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ComputerWithoutMove,
                         ::testing::Values(
                             // Two letters worth more than a point: only they go.
                             NoMoveCase{"akeżiXo", 0, 50, {0, 2, 4, 5, 6}, true},
                             // One dear letter: it goes, and so do the tiles of slots 0 to 3.
                             NoMoveCase{"aeioXnk", 0, 50, {4, 5}, true},
                             // No dear letter: slots 0 to 3 go, a blank there included.
                             NoMoveCase{"Xeionrs", 2, 50, {4, 5, 6}, true},
                             // Exactly seven tiles in the bag still allow it.
                             NoMoveCase{"akeżiXo", 0, 7, {0, 2, 4, 5, 6}, true},
                             // Three exchanges made, or six tiles in the bag: the computer passes.
                             NoMoveCase{"akeżiXo", 3, 86, {}, false},
                             NoMoveCase{"akeżiXo", 0, 6, {}, false}));

// The words the computer could lay from the rack below, while a good dictionary is loaded.
const std::vector<std::string> kRackWords = {"kot", "kota", "kos", "tak", "as", "wsi"};

std::string Image(const std::vector<std::string>& utf8Words) {
    std::vector<std::string> words;
    for (const std::string& w : utf8Words)
        words.push_back(Cp(w));
    const std::vector<unsigned char> image = BuildDictionaryImage(words);
    return std::string(image.begin(), image.end());
}

std::string NoBytes() {
    return std::string();
}

// The rack's words in the first read, their fault in the second: a record naming no letter.
std::string RefusedInSecondChunk() {
    std::string bytes = Image(kRackWords);
    unsigned char filler[5];
    EncodeDawgRecord(filler, 0, 1, true, true);
    while (bytes.size() < kDawgReadChunk + 20 * kDawgRecordSize)
        bytes.append(reinterpret_cast<const char*>(filler), sizeof filler);
    bytes[bytes.size() - 1] = 0;
    return bytes;
}

// The rack's words, the last record's child far past the end of the file.
std::string BadChildInLastRecord() {
    std::string bytes = Image(kRackWords);
    const size_t last = bytes.size() - kDawgRecordSize;
    bytes[last] = 0;
    bytes[last + 1] = 0x10;
    bytes[last + 2] = 0;
    bytes[last + 3] = 0;
    return bytes;
}

struct BadDictionaryCase {
    const char* what;
    std::string (*bytes)(); // null: no file at the path
};

class ComputerOnBadDictionary : public ::testing::TestWithParam<BadDictionaryCase> {
  protected:
    void TearDown() override {
        CloseGameWindow();
        dawgCount = 0;
    }
    TempDir dir_;
};

// The computer finds no move and plays on, exchanging or passing; the words of the dictionary
// loaded before are not laid, and the search reads nothing outside the graph.
TEST_P(ComputerOnBadDictionary, FindsNoMoveAndPlaysOn) {
    const BadDictionaryCase& c = GetParam();
    FixtureDictionary before(kRackWords);
    const std::string path = dir_.File("bad.slo");
    if (c.bytes) WriteFile(path, c.bytes());
    std::free(plikSlownika);
    plikSlownika = strdup(path.c_str());
    {
        wxLogNull quiet; // the refusal's report is the loader's tests' concern
        LoadDictionary();
    }
    ASSERT_LT(dawgCount, 2u);

    NewGameOf({MakePlayer(3, "Komputer III"), MakePlayer(kPerson, "Ala")});
    Redeal(gra, 5);
    gra->aktualny = 0;
    gra->widocznyGracz = 1;
    GraFrame* frame = OpenGameWindow();
    ArrangeRack(gra, gra->gracze[0], Cp("kotasiw"));

    ComputerTurn(gra);

    EXPECT_EQ(gra->aktualny, 1);
    for (int x = 1; x <= 15; ++x)
        for (int y = 1; y <= 15; ++y)
            EXPECT_EQ(plansza[x][y].litera, 0) << x << "," << y;
    EXPECT_EQ(gra->gracze[0]->punkty, 0);
    EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComputerOnBadDictionary,
    ::testing::Values(BadDictionaryCase{"no file", nullptr},
                      BadDictionaryCase{"empty file", NoBytes},
                      BadDictionaryCase{"refused in its second chunk", RefusedInSecondChunk},
                      BadDictionaryCase{"bad child in its last record", BadChildInLastRecord}),
    [](const ::testing::TestParamInfo<BadDictionaryCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

} // namespace

// A blank standing for n lies at (4, 2) with a double word two squares away in its row and in
// its column; the only word, "ne", scores 1 either way. Strength III lays it; strength IV weighs
// both placements down to 0, finds no move and exchanges.
TEST(ComputerTurnWeighing, StrengthFourWithEveryCandidateWeighingNothingExchanges) {
    MessageBoxAnswer boxes;
    FixtureDictionary dictionary({"ne"});
    for (int strength : {3, 4}) {
        SCOPED_TRACE(strength);
        NewGameOf({MakePlayer(strength, "Komputer"), MakePlayer(kPerson, "Ala")});
        Redeal(gra, 11);
        gra->aktualny = 0;
        gra->widocznyGracz = 1;
        GraFrame* frame = OpenGameWindow();
        Gracz* computer = gra->gracze[0];
        Gracz* person = gra->gracze[1];
        ArrangeRack(gra, computer, "eaiouyw");
        ArrangeRack(gra, person, "X");
        plansza[4][2].litera = kBlank;
        plansza[4][2].literaBlanka = 'n';
        person->stojak[0] = gra->worek[--gra->wWorku];
        gra->worek[gra->wWorku] = 0;
        gra->pierwszyRuch = 0;
        const int bag = gra->wWorku;

        ComputerTurn(gra);

        EXPECT_EQ(gra->aktualny, 1);
        EXPECT_EQ(gra->wWorku, strength == 3 ? bag - 1 : bag);
        EXPECT_EQ(plansza[5][2].litera, strength == 3 ? 'e' : 0);
        EXPECT_EQ(plansza[4][3].litera, 0);
        EXPECT_EQ(computer->punkty, strength == 3 ? 1 : 0);
        EXPECT_EQ(computer->wymiany, strength == 3 ? 0 : 1);
        EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
        CloseGameWindow();
    }
}

// The only word is "żo", and the computer holds o and a blank: it lays the blank as ż on the
// start square (a 5-point letter premium) and o beside it on a 1-point premium. The search
// values that as 5 x 3 + 1 x 3 = 18; the move is credited as a person's would be: the blank
// counts 0 and earns no premium, o counts 1 x 3 = 3. Accepted at once or by the person's TAK.
TEST(ComputerTurnCredit, BlankOnALetterPremiumIsCreditedAsAPersonsMoveWouldBe) {
    MessageBoxAnswer boxes;
    FixtureDictionary dictionary({"żo"});
    const unsigned char savedConfirm = potwierdzanieRuchuKomputera;
    for (unsigned char confirm : {0, 1}) {
        SCOPED_TRACE(confirm ? "the person accepts with TAK" : "accepted at once");
        potwierdzanieRuchuKomputera = confirm;
        NewGameOf({MakePlayer(3, "Komputer III"), MakePlayer(kPerson, "Ala")});
        Redeal(gra, 11);
        gra->aktualny = 0;
        gra->widocznyGracz = 1;
        GraFrame* frame = OpenGameWindow();
        Gracz* computer = gra->gracze[0];
        ArrangeRack(gra, computer, Cp("oXaeiuy"));

        ComputerTurn(gra);

        ASSERT_EQ(plansza[8][8].litera, kBlank);
        EXPECT_EQ(plansza[8][8].literaBlanka, Cp("ż")[0]);
        const bool across = plansza[9][8].litera == 'o';
        EXPECT_EQ(across ? plansza[9][8].litera : plansza[8][9].litera, 'o');
        if (confirm) {
            ASSERT_TRUE(frame->m_movePending);
            EXPECT_EQ(frame->MoveScore(), 3u);
            EXPECT_EQ(frame->m_moveScore, 3);
            EXPECT_EQ(computer->punkty, 0);
            Click(frame, ID_TAK);
        }
        EXPECT_FALSE(frame->m_movePending);
        EXPECT_EQ(computer->punkty, 3);
        EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
        CloseGameWindow();
    }
    potwierdzanieRuchuKomputera = savedConfirm;
}

// The challenge's box belongs to the game window even while another window of the desktop is
// the active one: a desktop keeps a box above the window it belongs to, and a box that chose its
// own parent would be kept above the other window, or above none.
TEST(ChallengeBox, BelongsToTheGameWindowWhileAnotherWindowIsActive) {
    MessageBoxAnswer boxes;
    FixtureDictionary dictionary({"kot"});
    const struct {
        const char* what;
        bool computerChallenges;
        std::vector<Tile> laid;
    } cases[] = {
        {"the computer withdraws a non-word", true, {{'k', 8, 8}, {'t', 9, 8}}},
        {"a person's challenge upholds a word", false, {{'k', 8, 8}, {'o', 9, 8}, {'t', 10, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeenBoxes().clear();
        NewGameOf({MakePlayer(kPerson, "Ala"),
                   MakePlayer(c.computerChallenges ? 3 : kPerson,
                              c.computerChallenges ? "Komputer III" : "Ola")});
        Redeal(gra, 11);
        gra->aktualny = 0;
        gra->widocznyGracz = 0;
        GraFrame* frame = OpenGameWindow();
        if (!c.computerChallenges) Click(frame, ID_GO);
        ArrangeRack(gra, gra->gracze[0], "kotaeei");
        LayTiles(frame, c.laid);
        frame->UpdateMoveStatus();
        // Another window of the desktop is active when the box comes.
        wxFrame* other =
            new wxFrame(nullptr, wxID_ANY, L"inne okno", wxPoint(300, 26), wxSize(200, 100));
        wxButton* focused = new wxButton(other, wxID_ANY, L"OK");
        other->Show();
        focused->SetFocus();
        Click(frame, ID_POLOZ);
        if (!c.computerChallenges) {
            Click(frame, ID_GO);
            Click(frame, ID_NIE);
        }
        ASSERT_EQ(SeenBoxes().size(), 1u);
        EXPECT_EQ(SeenBoxes()[0].parent, static_cast<wxWindow*>(frame));
        other->Destroy();
        CloseGameWindow();
    }
}
