// A real game window over a dealt game, with helpers to set racks and earlier tiles by hand and
// to lay tiles the way the stylus does.
#pragma once

#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "platform/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WxTestMain.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/menu.h>

// One letter given in UTF-8, as its Windows-1250 byte; "X" is the blank.
inline char Letter(const char* utf8) {
    return Cp(utf8)[0];
}

// The centre of board square (x, y) in window pixels.
inline int SquarePixel(int square) {
    return (square - 1) * 16 + 8;
}

// A letter on a square: of an earlier move, or to be laid this turn.
struct Placed {
    const char* letter;
    int x;
    int y;
};

class RulesTest : public ::testing::Test {
  protected:
    // Builds the window for a dealt game of the given seats (name, computer flag).
    // The shown rack and the player to move may be set before the window is built.
    void Open(std::initializer_list<std::pair<const char*, bool>> seats = {{"Ala", false}},
              int aktualny = 0, int widoczny = 0) {
        Close();
        gra = new Gra();
        int players = 0;
        int people = 0;
        for (const auto& seat : seats) {
            gra->gracze[players++] =
                seat.second ? new Komputer(seat.first, 3) : new Gracz(Cp(seat.first).c_str(), 0, 0);
            if (!seat.second) ++people;
        }
        NewGame(gra, players, people);
        gra->aktualny = aktualny;
        gra->widocznyGracz = widoczny;
        frame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(0, 26), wxSize(240, 270));
        frame->Show();
        PumpEvents();
    }

    void Close() {
        if (!frame) return;
        frame->Destroy();
        PumpEvents();
        frame = nullptr;
    }

    void TearDown() override { Close(); }

    char* Rack() { return gra->gracze[gra->widocznyGracz]->stojak; }

    // Sets the shown rack to the given letters (UTF-8), the other slots empty.
    void SetRack(const std::string& utf8) {
        std::string bytes = Cp(utf8);
        std::memset(Rack(), 0, kRackSize + 1);
        std::memcpy(Rack(), bytes.data(), std::min<size_t>(bytes.size(), kRackSize));
    }

    // The seven slots in UTF-8, an empty slot as a 0 byte.
    std::string RackText() {
        std::string text;
        for (int i = 0; i < kRackSize; ++i) {
            const char one[2] = {Rack()[i], 0};
            if (one[0] == 0)
                text.push_back('\0');
            else
                text += FromCp1250(one).utf8_str().data();
        }
        return text;
    }

    // A letter of an earlier move.
    void Earlier(const char* letter, int x, int y) { plansza[x][y].litera = Letter(letter); }

    // Letters of earlier moves on the board, and a rack holding exactly the letters to lay.
    void Arrange(const std::vector<Placed>& earlier, const std::vector<Placed>& laid) {
        for (const Placed& p : earlier)
            Earlier(p.letter, p.x, p.y);
        std::string rack;
        for (const Placed& p : laid)
            rack += p.letter;
        SetRack(rack);
    }

    void LayAll(const std::vector<Placed>& laid) {
        for (const Placed& p : laid)
            Lay(p.letter, p.x, p.y);
    }

    // Picks the letter off the shown rack and drops it on (x, y), as a drag does.
    void Lay(const char* utf8, int x, int y) {
        const char letter = Letter(utf8);
        char* rack = Rack();
        char* slot = std::find(rack, rack + kRackSize, letter);
        ASSERT_NE(slot, rack + kRackSize) << utf8 << " is not on the rack";
        *slot = 0;
        frame->m_dragLetter = letter;
        ASSERT_TRUE(frame->CanDropAt(x, y));
        frame->PutLetterOnBoard(x, y);
    }

    // The person picks the letter of the earliest blank without one, as the chooser does.
    void ChooseBlank(const char* utf8) {
        const wxPoint square = frame->m_blankPos[frame->m_blanksChosen];
        plansza[square.x][square.y].literaBlanka = Letter(utf8);
        ++frame->m_blanksChosen;
        frame->UpdateMoveStatus();
    }

    std::string Line1() { return FromCp1250(frame->m_msgLine1).utf8_str().data(); }
    std::string Line2() { return FromCp1250(frame->m_msgLine2).utf8_str().data(); }
    std::string Caption() { return frame->m_menuBar->GetMenuLabelText(0).utf8_str().data(); }

    GraFrame* frame = nullptr;
};
