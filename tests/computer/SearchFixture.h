// A hand-made position for the search tests: a board drawn as 15 rows of text, a premium layout
// of our own, one computer player with a rack, and the line buffer the search reads through.
#pragma once

#include "computer/Search.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Fifteen rows of dots: a board without premiums or tiles.
inline std::vector<std::string> EmptyRows() {
    return std::vector<std::string>(15, std::string(15, '.'));
}

class SearchFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        game_.gracze[0] = new Komputer("K", 3);
        game_.liczbaGraczy = 1;
        game_.aktualny = 0;
        game_.pierwszyRuch = 1;
        gra = &game_;
        Layout(EmptyRows());
        AllocateLineBuffer();
    }
    void TearDown() override {
        FreeLineBuffer();
        FreeBoardSets();
        delete game_.gracze[0];
        gra = nullptr;
    }

    // Premium codes per row as the layout file holds them ("!" double word, "@" triple word,
    // digits letter premiums); the board comes back empty.
    void Layout(const std::vector<std::string>& rows) {
        std::string bytes;
        for (const std::string& row : rows)
            bytes += row + "\r\n";
        WriteFile(dir_.File("layout.pln"), bytes);
        if (laidOut_) FreeBoardSets();
        InitBoard(dir_.File("layout.pln").c_str());
        laidOut_ = true;
    }

    // Tiles per row: "." empty, a lower-case letter is that tile, an upper-case one a blank
    // standing for its lower-case letter. The first move is over once a tile lies on the board.
    void Tiles(const std::vector<std::string>& rows) {
        game_.pierwszyRuch = 1;
        for (int y = 1; y <= 15; ++y) {
            for (int x = 1; x <= 15; ++x) {
                char c = rows[y - 1][x - 1];
                Pole& square = plansza[x][y];
                square.litera = 0;
                square.literaBlanka = 0;
                if (c >= 'a' && c <= 'z') {
                    square.litera = c;
                } else if (c >= 'A' && c <= 'Z') {
                    square.litera = kBlank;
                    square.literaBlanka = static_cast<char>(c - 'A' + 'a');
                }
                if (square.litera) game_.pierwszyRuch = 0;
            }
        }
    }

    // Puts a word on an otherwise empty board (same letter code as Tiles).
    void Word(const std::string& word, int x, int y, bool across) {
        std::vector<std::string> rows = EmptyRows();
        for (size_t i = 0; i < word.size(); ++i) {
            if (across)
                rows[y - 1][x - 1 + i] = word[i];
            else
                rows[y - 1 + i][x - 1] = word[i];
        }
        Tiles(rows);
    }

    void Rack(const std::string& letters, int strength = 3) {
        Gracz* player = game_.gracze[0];
        std::memset(player->stojak, 0, kRackSize + 1);
        std::memcpy(player->stojak, letters.data(), letters.size());
        player->poziom = strength;
    }

    Gra game_{};
    TempDir dir_;
    bool laidOut_ = false;
};
