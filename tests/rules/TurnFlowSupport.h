// Helpers for the tests that play turns: a game record with seats, a seeded deal, the game
// window around it, tile accounting and a computer player that reports each of its turns.
#pragma once

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "game/Letters.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WxTestMain.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>

namespace turnflow {

// Seat kinds as the start window numbers them: 0 a person, 1..4 a computer of that strength.
constexpr int kPerson = 0;

// A computer player that tells the test each time it is asked for a move.
class ObservedKomputer : public Komputer {
  public:
    ObservedKomputer(const char* name, int strength, std::function<void(ObservedKomputer*)> seen)
        : Komputer(name, strength), seen_(std::move(seen)) {}
    int32_t FindMove() override {
        if (seen_) seen_(this);
        return Komputer::FindMove();
    }

  private:
    std::function<void(ObservedKomputer*)> seen_;
};

inline Gracz* MakePlayer(int kind, const std::string& name,
                         std::function<void(ObservedKomputer*)> seen = nullptr) {
    if (kind == kPerson) return new Gracz(name.c_str(), 0, 0);
    if (seen) return new ObservedKomputer(name.c_str(), kind, std::move(seen));
    return new Komputer(name.c_str(), kind);
}

// Deals again from a full bag shuffled after srand(seed), and draws the first player from the
// same sequence, so that a seed fixes the whole game.
inline void Redeal(Gra* game, unsigned seed) {
    std::srand(seed);
    game->aktualny = std::rand() % game->liczbaGraczy;
    game->widocznyGracz = FirstRackShown(game);
    int slot = 0;
    for (int index = 1; index < kAlphabetSize; ++index) {
        char letter = IndexToLetter(index);
        for (int n = LetterTileCount(letter); n > 0; --n)
            game->worek[slot++] = letter;
    }
    game->wWorku = slot;
    ShuffleBag(game);
    for (int s = 0; s < game->liczbaGraczy; ++s) {
        char* rack = game->gracze[s]->stojak;
        std::memset(rack, 0, kRackSize + 1);
        for (int i = 0; i < kRackSize; ++i) {
            --game->wWorku;
            rack[i] = game->worek[game->wWorku];
            game->worek[game->wWorku] = 0;
        }
    }
}

// Creates the game record for the given players the way the start button does, as `gra`.
inline Gra* NewGameOf(const std::vector<Gracz*>& players) {
    Gra* game = new Gra();
    int people = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        game->gracze[i] = players[i];
        if (!players[i]->komputer) ++people;
    }
    gra = game;
    NewGame(game, static_cast<int>(players.size()), people);
    return game;
}

// Sets a rack from a string of Windows-1250 letters (at most seven; the rest empty).
inline void SetRack(Gracz* player, const std::string& letters) {
    std::memset(player->stojak, 0, kRackSize + 1);
    std::memcpy(player->stojak, letters.data(), std::min<size_t>(letters.size(), kRackSize));
}

// Gives a player the rack `letters` (Windows-1250, seven letters at most) by swapping tiles with
// the bag or the other racks, so that every tile stays in the game.
inline void ArrangeRack(Gra* game, Gracz* player, const std::string& letters) {
    for (size_t i = 0; i < letters.size() && i < size_t(kRackSize); ++i) {
        char& slot = player->stojak[i];
        const char want = letters[i];
        if (slot == want) continue;
        char* found = static_cast<char*>(std::memchr(game->worek, want, game->wWorku));
        for (int s = 0; !found && s < game->liczbaGraczy; ++s)
            if (game->gracze[s] != player)
                found = static_cast<char*>(std::memchr(game->gracze[s]->stojak, want, kRackSize));
        // A later slot of the player's own rack, unless the rack asked for keeps it there; a
        // slot past the letters asked for keeps nothing.
        if (!found)
            for (size_t j = i + 1; !found && j < size_t(kRackSize); ++j)
                if (player->stojak[j] == want && (j >= letters.size() || letters[j] != want))
                    found = &player->stojak[j];
        ASSERT_NE(found, nullptr) << "no free tile " << int(want);
        std::swap(*found, slot);
    }
}

inline std::string Rack(const Gracz* player) {
    return std::string(player->stojak, kRackSize);
}

// Every tile of the game by letter: board, racks, bag and the exchange row of the window.
inline std::map<char, int> TilesInPlay(const Gra* game, const GraFrame* frame) {
    std::map<char, int> tiles;
    for (int x = 1; x <= 15; ++x)
        for (int y = 1; y <= 15; ++y)
            if (plansza[x][y].litera != 0) ++tiles[plansza[x][y].litera];
    for (int s = 0; s < game->liczbaGraczy; ++s)
        for (int i = 0; i < kRackSize; ++i)
            if (game->gracze[s]->stojak[i] != 0) ++tiles[game->gracze[s]->stojak[i]];
    for (int i = 0; i < game->wWorku; ++i)
        ++tiles[game->worek[i]];
    if (frame)
        for (char c : frame->m_exchangeRow)
            if (c != 0) ++tiles[c];
    return tiles;
}

inline std::map<char, int> FullBag() {
    std::map<char, int> tiles;
    for (int index = 1; index < kAlphabetSize; ++index) {
        char letter = IndexToLetter(index);
        if (LetterTileCount(letter) > 0) tiles[letter] = LetterTileCount(letter);
    }
    return tiles;
}

inline int TileTotal(const std::map<char, int>& tiles) {
    int total = 0;
    for (const auto& entry : tiles)
        total += entry.second;
    return total;
}

inline int RackValue(const Gracz* player) {
    int value = 0;
    for (int i = 0; i < kRackSize; ++i)
        if (player->stojak[i] != 0) value += LetterPoints(player->stojak[i]);
    return value;
}

inline GraFrame* OpenGameWindow() {
    graFrame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(kFrameX, kFrameY),
                            wxSize(kClientWidth, kClientHeight));
    graFrame->Show(true);
    graFrame->Redraw(true);
    return graFrame;
}

// A game of the given seat kinds, dealt from seed, with seat `first` to move, in its window.
inline GraFrame* StartGame(const std::vector<int>& kinds, int first, unsigned seed) {
    std::vector<Gracz*> players;
    for (size_t i = 0; i < kinds.size(); ++i)
        players.push_back(MakePlayer(kinds[i], "Gracz " + std::to_string(i + 1)));
    NewGameOf(players);
    Redeal(gra, seed);
    gra->aktualny = first;
    gra->widocznyGracz = FirstRackShown(gra);
    return OpenGameWindow();
}

inline void CloseGameWindow() {
    if (!graFrame) return;
    graFrame->Destroy();
    graFrame = nullptr;
    PumpEvents();
}

// Presses a game window button as a person would: it must be shown and enabled.
inline void Click(GraFrame* frame, int id) {
    wxWindow* button = frame->FindWindow(id);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsShown()) << "button " << id << " is hidden";
    ASSERT_TRUE(button->IsEnabled()) << "button " << id << " is disabled";
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    frame->ProcessWindowEvent(event);
}

// Lays tiles by hand as a person's drags would: each (letter, column, row) leaves the rack of
// the player to move and lands on the board as a tile of this turn.
struct Tile {
    char letter;
    int x;
    int y;
};
inline void LayTiles(GraFrame* frame, const std::vector<Tile>& tiles) {
    char* rack = gra->gracze[gra->aktualny]->stojak;
    for (const Tile& t : tiles) {
        char* slot = static_cast<char*>(std::memchr(rack, t.letter, kRackSize));
        ASSERT_NE(slot, nullptr) << "letter not on the rack";
        *slot = 0;
        plansza[t.x][t.y].litera = t.letter;
        plansza[t.x][t.y].literaBlanka = 0;
        frame->m_placedLetters[frame->m_placedCount] = t.letter;
        frame->m_placedPos[frame->m_placedCount] = wxPoint(t.x, t.y);
        ++frame->m_placedCount;
        frame->m_moveScore += LetterPoints(t.letter);
    }
}

// Puts rack slots into the exchange row as drags into the row would.
inline void SelectForExchange(GraFrame* frame, const std::vector<int>& slots) {
    char* rack = gra->gracze[gra->aktualny]->stojak;
    for (int slot : slots) {
        frame->m_exchangeRow[frame->m_exchangeCount] = rack[slot];
        rack[slot] = 0;
        ++frame->m_exchangeCount;
    }
}

// The challenge's message boxes as the test saw them.
struct SeenBox {
    std::string caption; // Windows-1250
    std::string message;
    std::string extended; // the text under the message
    long style;
    wxWindow* parent; // the window the box belongs to
};
inline std::vector<SeenBox>& SeenBoxes() {
    static std::vector<SeenBox> boxes;
    return boxes;
}
inline int AnswerMessageBox(wxDialog& dialog) {
    auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
    if (box)
        SeenBoxes().push_back(SeenBox{ToCp1250(box->GetCaption()), ToCp1250(box->GetMessage()),
                                      ToCp1250(box->GetExtendedMessage()),
                                      box->GetMessageDialogStyle(), box->GetParent()});
    return wxID_OK;
}

// A challenge's box says its verdict where the player reads it with or without a title bar:
// as the caption and as the main text, the consequence under it. It belongs to the game
// window, so that the desktop keeps it above that window.
inline void ExpectChallengeBox(const SeenBox& box, const std::string& verdict,
                               const std::string& consequence) {
    EXPECT_EQ(box.parent, static_cast<wxWindow*>(graFrame));
    EXPECT_EQ(box.caption, verdict);
    EXPECT_EQ(box.message, verdict);
    EXPECT_EQ(box.extended, consequence);
}

// Installs the message box answer for the life of the object.
class MessageBoxAnswer {
  public:
    MessageBoxAnswer() : previous_(SetModalHook(AnswerMessageBox)) { SeenBoxes().clear(); }
    ~MessageBoxAnswer() { SetModalHook(previous_); }

  private:
    ModalHook previous_;
};

// Watches a game of computer players from inside: at every computer's search it checks that
// every tile is still in the game and notes the scores, so that the final sums can be checked.
struct GameWatch {
    int searches = 0;
    int tileFaults = 0;
    int stateFaults = 0;
    int lastSearcher = -1;
    std::vector<int> scores; // at the last search

    void Seen() {
        ++searches;
        if (TilesInPlay(gra, graFrame) != FullBag()) ++tileFaults;
        // The pending move has been judged and nothing of an earlier turn is left over.
        if (graFrame->m_placedCount != 0 || graFrame->m_movePending || graFrame->m_exchangeCount)
            ++stateFaults;
        lastSearcher = gra->aktualny;
        scores.clear();
        for (int s = 0; s < gra->liczbaGraczy; ++s)
            scores.push_back(gra->gracze[s]->punkty);
    }
};

// Four computer players, strengths I to IV in seat order, watched.
inline void NewComputerGame(GameWatch* watch, unsigned seed) {
    static const char* const names[] = {"Komputer I", "Komputer II", "Komputer III", "Komputer IV"};
    std::vector<Gracz*> players;
    for (int strength = 1; strength <= 4; ++strength)
        players.push_back(MakePlayer(strength, names[strength - 1],
                                     [watch](ObservedKomputer*) { watch->Seen(); }));
    NewGameOf(players);
    Redeal(gra, seed);
}

// After the end of a watched game: the tiles, the end sums applied exactly once, the result
// lines and the controls of a finished game.
inline void ExpectFinishedGame(const GameWatch& watch) {
    GraFrame* frame = graFrame;
    ASSERT_TRUE(frame->m_gameOver);
    EXPECT_EQ(watch.tileFaults, 0);
    EXPECT_EQ(watch.stateFaults, 0);
    EXPECT_EQ(TilesInPlay(gra, frame), FullBag());
    ASSERT_GE(watch.searches, 1);

    const int n = gra->liczbaGraczy;
    const bool wentOut = gra->ruchyBezPunktow != 2 * n;
    std::vector<int> expected = watch.scores;
    if (wentOut) {
        // The last searcher placed its last tiles; the next player accepted the move.
        EXPECT_EQ(gra->wWorku, 0);
        EXPECT_EQ(RackLetterCount(gra->gracze[watch.lastSearcher]->stojak), 0);
        expected[watch.lastSearcher] += frame->m_moveScore;
    }
    int total = 0;
    for (int s = 0; s < n; ++s) {
        expected[s] -= RackValue(gra->gracze[s]);
        total += RackValue(gra->gracze[s]);
    }
    if (wentOut) expected[watch.lastSearcher] += total;
    for (int s = 0; s < n; ++s)
        EXPECT_EQ(gra->gracze[s]->punkty, expected[s]) << "seat " << s;

    int best = gra->gracze[0]->punkty, winner = 0, atBest = 0;
    for (int s = 0; s < n; ++s)
        if (gra->gracze[s]->punkty > best) best = gra->gracze[s]->punkty, winner = s;
    for (int s = 0; s < n; ++s)
        if (gra->gracze[s]->punkty == best) ++atBest;
    if (atBest > 1) {
        EXPECT_STREQ(frame->m_msgLine1, "REMIS!");
        EXPECT_STREQ(frame->m_msgLine2, "");
    } else {
        EXPECT_STREQ(frame->m_msgLine1, Cp("Zwycięzcą został").c_str());
        EXPECT_STREQ(frame->m_msgLine2, gra->gracze[winner]->imie);
    }
    for (wxWindow* b :
         {static_cast<wxWindow*>(frame->m_btnPas), static_cast<wxWindow*>(frame->m_btnNie),
          static_cast<wxWindow*>(frame->m_btnTak), static_cast<wxWindow*>(frame->m_btnWymien),
          static_cast<wxWindow*>(frame->m_btnPoloz)})
        EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(frame->m_btnInne->IsShown());
    EXPECT_TRUE(frame->m_btnInne->IsEnabled());
}

} // namespace turnflow
