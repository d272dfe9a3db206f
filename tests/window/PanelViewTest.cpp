#include "app/ProgramData.h"
#include "game/Gra.h"
#include "platform/Text.h"
#include "tests/support/WxTestMain.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

class PanelView : public ::testing::Test {
  protected:
    // Ala (a person) and a computer, the computer to move: Ala's rack is shown.
    void Open(int toMove) {
        DealGame({{"Ala", false}, {"Komputer III", true}}, toMove);
        frame_ = OpenGameWindow();
    }
    void ToPanel() {
        wxCommandEvent none;
        if (frame_->m_boardView) frame_->OnInne(none);
        ASSERT_EQ(frame_->m_boardView, 0);
    }
    void TearDown() override {
        if (frame_) CloseGameWindow(frame_);
    }
    StandInPictures pictures_;
    GraFrame* frame_ = nullptr;
};

// One text as the panel is to show it: bold in the given point size, its top-left corner at
// `at`, over a plain background.
struct PanelText {
    wxString text;
    wxPoint at;
    int pointSize;
    wxColour colour;
};

// The rectangle `area` as it looks with the texts drawn over the plain background colour.
wxImage Expected(const wxRect& area, const wxColour& background,
                 const std::vector<PanelText>& texts) {
    wxBitmap bitmap(area.width, area.height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        for (const PanelText& t : texts) {
            dc.SetFont(wxFont(t.pointSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                              wxFONTWEIGHT_BOLD, false, wxEmptyString, wxFONTENCODING_DEFAULT));
            dc.SetTextForeground(t.colour);
            dc.DrawText(t.text, t.at - area.GetTopLeft());
        }
    }
    return bitmap.ConvertToImage();
}

// Pixels of `area` in the shot that differ from the expected picture of it.
int Differences(const wxImage& shot, const wxRect& area, const wxImage& expected) {
    int n = 0;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            if (!Near(PixelAt(shot, area.x + x, area.y + y), PixelAt(expected, x, y), 40)) ++n;
    return n;
}

const wxRect kRow0(38, 0, 122, 20);
const wxRect kRow1(38, 24, 122, 20);

TEST_F(PanelView, PlayerToMoveIsInTheActiveColourEvenWhenAComputer) {
    Open(1);
    gra->gracze[0]->punkty = -12;
    ToPanel();
    const wxImage shot = Snapshot(*frame_->m_backBuffer);
    SaveShot(*frame_->m_backBuffer, "panel-view.png");
    EXPECT_GT(CountNear(shot, kRow1, *kolorAktywnego, 40), 5);
    EXPECT_EQ(CountNear(shot, kRow1, *kolorTekstu, 40), 0);
    EXPECT_GT(CountNear(shot, kRow0, *kolorTekstu, 40), 5);
    EXPECT_EQ(CountNear(shot, kRow0, *kolorAktywnego, 40), 0);
    // Scores stand left of the names; nothing beyond the two rows.
    EXPECT_GT(CountNear(shot, wxRect(8, 0, 28, 20), *kolorTekstu, 40), 0);
    EXPECT_EQ(CountNear(shot, wxRect(0, 48, 160, 50), *kolorTekstu, 40), 0);
}

// What the rows and the bag say: the score with its sign, the name with the number of letters
// on the rack, and the tiles left in the bag.
TEST_F(PanelView, PlayerRowsAndBagShowScoresTileCountsAndTilesLeft) {
    Open(1);
    gra->gracze[0]->punkty = -12;
    std::memcpy(gra->gracze[0]->stojak, "a\0b\0\0c\0", 7);
    gra->gracze[1]->punkty = 37;
    gra->wWorku = 0;
    ToPanel();
    const wxImage shot = Snapshot(*frame_->m_backBuffer);
    SaveShot(*frame_->m_backBuffer, "panel-view-texts.png");

    const wxRect rows(0, 0, 160, 44);
    const wxImage expectedRows =
        Expected(rows, PixelAt(shot, 155, 60),
                 {{L"-12", wxPoint(8, 0), 10, *kolorTekstu},
                  {L"Ala (3)", wxPoint(38, 0), 10, *kolorTekstu},
                  {L"37", wxPoint(8, 24), 10, *kolorAktywnego},
                  {L"Komputer III (7)", wxPoint(38, 24), 10, *kolorAktywnego}});
    EXPECT_EQ(Differences(shot, rows, expectedRows), 0);

    const wxRect bag(191, 26, 40, 40);
    const wxImage expectedBag =
        Expected(bag, PixelAt(shot, 193, 28), {{L"0", wxPoint(201, 36), 11, *wxWHITE}});
    EXPECT_EQ(Differences(shot, bag, expectedBag), 0);
}

// The longest names (12 characters, of the widest letters, Polish ones too) and scores of four
// digits, negative ones among them, in all four rows: each score stays between x 8 and the
// name, each name with its tile count between x 38 and the bag, with clear columns between.
TEST_F(PanelView, LongNamesAndFourDigitScoresStayInsideTheirAreasAndApart) {
    const std::string wide = "WWWWWWWWWWWW";
    const std::string polish = Cp("ŻÓŁĆŚĘĄŃŹWWW");
    struct Case {
        std::string names[4];
        int scores[4];
    };
    const Case cases[] = {
        {{wide, polish, wide, polish}, {9999, -999, 1234, -35}},
        {{polish, wide, polish, wide}, {-35, 8888, -999, 9999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scores[0]);
        DealGame({{c.names[0].c_str(), false},
                  {c.names[1].c_str(), true},
                  {c.names[2].c_str(), false},
                  {c.names[3].c_str(), true}},
                 0);
        for (int i = 0; i < 4; ++i)
            gra->gracze[i]->punkty = c.scores[i];
        frame_ = OpenGameWindow();
        ToPanel();
        const wxImage shot = Snapshot(*frame_->m_backBuffer);
        SaveShot(*frame_->m_backBuffer, "panel-view-long-names.png");
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            // Columns of the row's band that hold anything but the background.
            std::vector<bool> inked(kClientWidth, false);
            for (int y = 24 * row; y < 24 * row + 20; ++y)
                for (int x = 0; x < 191; ++x)
                    if (!Near(PixelAt(shot, x, y), shade::kBackground, 30)) inked[x] = true;
            auto anyIn = [&](int from, int to) {
                for (int x = from; x <= to; ++x)
                    if (inked[x]) return true;
                return false;
            };
            EXPECT_FALSE(anyIn(0, 7)) << "left of the score";
            EXPECT_TRUE(anyIn(8, 35)) << "no score";
            EXPECT_FALSE(anyIn(36, 37)) << "score and name touch";
            EXPECT_TRUE(anyIn(38, 60)) << "no name";
            EXPECT_TRUE(anyIn(140, 188)) << "the name cut short";
            EXPECT_FALSE(anyIn(189, 190)) << "under the bag";
        }
        CloseGameWindow(frame_);
        frame_ = nullptr;
    }
}

// A name too long for its row at full size is drawn smaller, on the baseline of the row's full-size
// texts: the bottom of its first capital lies where a full-size name's lies, one row (24 pixels)
// lower for each row down. Names of a few letters, and ones drawn a point, two points and as
// many as it takes smaller.
TEST_F(PanelView, AShrunkNameStandsOnItsRowsBaseline) {
    const std::string names[] = {"HIH", std::string(12, 'H'), std::string(13, 'H'),
                                 std::string(99, 'H')};
    DealGame({{names[0].c_str(), false},
              {names[1].c_str(), true},
              {names[2].c_str(), false},
              {names[3].c_str(), true}},
             0);
    frame_ = OpenGameWindow();
    ToPanel();
    const wxImage shot = Snapshot(*frame_->m_backBuffer);
    SaveShot(*frame_->m_backBuffer, "panel-view-shrunk-names.png");
    // The first letter of the name in each row: its columns run from the first column right of
    // x 38 that holds anything but the background to the next column that holds nothing.
    struct Glyph {
        int top = -1, bottom = -1;
    };
    auto firstLetter = [&](int row) {
        auto inked = [&](int x, int y) {
            return !Near(PixelAt(shot, x, y), shade::kBackground, 30);
        };
        const int from = 24 * row, to = 24 * row + 23;
        auto inkedColumn = [&](int x) {
            for (int y = from; y <= to; ++y)
                if (inked(x, y)) return true;
            return false;
        };
        Glyph glyph;
        int x = 38;
        while (x < 120 && !inkedColumn(x))
            ++x;
        for (; x < 120 && inkedColumn(x); ++x)
            for (int y = from; y <= to; ++y)
                if (inked(x, y)) {
                    if (glyph.top < 0 || y < glyph.top) glyph.top = y;
                    glyph.bottom = std::max(glyph.bottom, y);
                }
        return glyph;
    };
    const Glyph full = firstLetter(0);
    ASSERT_GE(full.top, 0) << "no name in the first row";
    for (int row = 1; row < 4; ++row) {
        SCOPED_TRACE(names[row].size());
        const Glyph shrunk = firstLetter(row);
        ASSERT_GE(shrunk.top, 0) << "no name in row " << row;
        // The name is drawn smaller than the full-size one, or this case tests nothing.
        EXPECT_LT(shrunk.bottom - shrunk.top, full.bottom - full.top);
        EXPECT_EQ(shrunk.bottom - 24 * row, full.bottom) << "the bottom of the name in row " << row;
    }
}

TEST_F(PanelView, BagCountAndMessageLines) {
    Open(1); // with the computer to move the first message lines still stand
    ToPanel();
    const wxImage shot = Snapshot(*frame_->m_backBuffer);
    EXPECT_TRUE(Near(PixelAt(shot, 195, 30), shade::kBag));
    EXPECT_GT(CountNear(shot, wxRect(201, 36, 30, 16), *wxWHITE, 40), 3);
    EXPECT_GT(CountNear(shot, wxRect(10, 110, 150, 12), *kolorTekstu, 40), 5);
    EXPECT_GT(CountNear(shot, wxRect(10, 124, 150, 12), *kolorTekstu, 40), 5);
}

TEST_F(PanelView, ExchangeRowShowsItsLettersAndTheDraggedLetterOverAnEmptySlot) {
    Open(0);
    frame_->m_exchangeRow[2] = 'b';
    frame_->m_exchangeCount = 1;
    frame_->m_exchangeTarget = 4;
    frame_->m_dragLetter = 'c';
    ToPanel();
    wxImage shot = Snapshot(*frame_->m_backBuffer);
    EXPECT_TRUE(Near(PixelAt(shot, 131, 226), shade::kExchangeSlot));
    EXPECT_TRUE(Near(PixelAt(shot, 163, 226), shade::Tile(3)));
    EXPECT_TRUE(Near(PixelAt(shot, 195, 226), shade::Tile(4)));
    frame_->m_exchangeTarget = -1;
    frame_->Redraw(false);
    shot = Snapshot(*frame_->m_backBuffer);
    EXPECT_TRUE(Near(PixelAt(shot, 195, 226), shade::kExchangeSlot));
    frame_->m_exchangeRow[2] = 0;
    frame_->m_exchangeCount = 0;
}

TEST_F(PanelView, BlankChooserOffersThirtyTwoLettersWhileABlankWaits) {
    Open(0);
    frame_->m_blanksPlaced = 1;
    ToPanel();
    wxImage shot = Snapshot(*frame_->m_backBuffer);
    SaveShot(*frame_->m_backBuffer, "panel-view-blank-chooser.png");
    struct Cell {
        int x, y, index;
    };
    const Cell cells[] = {
        {15, 147, 1},   // a
        {113, 147, 8},  // ę
        {15, 161, 9},   // f
        {113, 161, 16}, // ł
        {85, 175, 22},  // p
        {99, 175, 24},  // r: q has no tiles
        {85, 189, 32},  // z
        {99, 189, 33},  // ż
        {113, 189, 34}, // ź, the last cell
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(Near(PixelAt(shot, c.x + 7, c.y + 7), shade::BlankTile(c.index)));
    }
    // No fifth row: the blank itself is not offered.
    EXPECT_TRUE(Near(PixelAt(shot, 22, 210), shade::kBackground));

    frame_->m_blanksChosen = 1;
    frame_->Redraw(false);
    shot = Snapshot(*frame_->m_backBuffer);
    EXPECT_TRUE(Near(PixelAt(shot, 22, 154), shade::kBackground));
    EXPECT_TRUE(Near(PixelAt(shot, 120, 196), shade::kBackground));
    frame_->m_blanksPlaced = 0;
    frame_->m_blanksChosen = 0;
}

TEST_F(PanelView, BottomStripArrangements) {
    Open(0);
    enum Arrangement { kAccept, kTurnBar, kHandOver };
    struct Expect {
        Arrangement which;
        bool tak, nie, poloz, inne, go; // shown
        bool takEnabled, inneEnabled;   // enabled
        const char* prompt;             // nullptr: left as it was
        unsigned char boardViewAfter;   // starting from the panel view
    };
    const Expect cases[] = {
        {kAccept, true, true, false, false, false, true, true, "Czy akceptujesz ruch?", 1},
        {kTurnBar, false, false, true, true, false, true, true, "", 0},
        {kHandOver, false, false, false, false, true, false, false, nullptr, 0},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.which));
        ToPanel();
        frame_->m_btnGo->Hide();
        frame_->m_btnTak->Enable();
        frame_->m_btnNie->Enable();
        frame_->m_btnInne->Enable();
        std::strcpy(frame_->m_prompt, "x");
        switch (c.which) {
        case kAccept:
            frame_->ShowAcceptPrompt();
            break;
        case kTurnBar:
            frame_->ShowTurnBar();
            break;
        case kHandOver:
            frame_->ShowHandOver();
            break;
        }
        EXPECT_EQ(frame_->m_btnTak->IsShown(), c.tak);
        EXPECT_EQ(frame_->m_btnNie->IsShown(), c.nie);
        EXPECT_EQ(frame_->m_btnPoloz->IsShown(), c.poloz);
        EXPECT_EQ(frame_->m_btnInne->IsShown(), c.inne);
        EXPECT_EQ(frame_->m_btnGo->IsShown(), c.go);
        EXPECT_EQ(frame_->m_btnTak->IsEnabled(), c.takEnabled);
        EXPECT_EQ(frame_->m_btnNie->IsEnabled(), c.takEnabled);
        EXPECT_EQ(frame_->m_btnInne->IsEnabled(), c.inneEnabled);
        EXPECT_STREQ(frame_->m_prompt, c.prompt ? c.prompt : "x");
        EXPECT_EQ(frame_->m_boardView, c.boardViewAfter);
    }
}

TEST_F(PanelView, AcceptPromptTextStandsUnderTheBoard) {
    Open(0);
    const wxRect promptArea(3, 247, 117, 14);
    frame_->Redraw(true);
    EXPECT_EQ(CountNear(Snapshot(*frame_->m_backBuffer), promptArea, *kolorTekstu, 40), 0);
    frame_->ShowAcceptPrompt();
    frame_->Redraw(true);
    EXPECT_GT(CountNear(Snapshot(*frame_->m_backBuffer), promptArea, *kolorTekstu, 40), 5);
}

TEST_F(PanelView, TwoCaptionsLeaveOneMenuTitledWithTheSecond) {
    Open(0);
    frame_->SetStatusCaption(FromCp1250("Pierwszy"));
    frame_->SetStatusCaption(FromCp1250("Zako\xf1\x63zono"));
    ASSERT_EQ(frame_->m_menuBar->GetMenuCount(), 1u);
    EXPECT_EQ(frame_->m_menuBar->GetMenuLabelText(0), wxString::FromUTF8("Zakończono"));
    EXPECT_EQ(frame_->GetMenuBar(), frame_->m_menuBar);
    frame_->SetStatusCaption(FromCp1250("Gracz: Jacek & Placek"));
    EXPECT_EQ(frame_->m_menuBar->GetMenuLabelText(0), L"Gracz: Jacek & Placek");
}

TEST_F(PanelView, ALongCaptionIsCutAndTheWindowKeepsItsSize) {
    Open(0);
    const std::string name(99, 'W');
    frame_->SetStatusCaption(FromCp1250(("Gracz: " + name).c_str()));
    // Let the display lay the bar out again.
    for (int i = 0; i < 30; ++i) {
        DispatchPending();
        wxMilliSleep(10);
    }
    const wxString shown = frame_->m_menuBar->GetMenuLabelText(0);
    EXPECT_TRUE(shown.StartsWith(L"Gracz: WW"));
    EXPECT_TRUE(shown.EndsWith(L"\u2026"));
    EXPECT_EQ(frame_->GetClientSize(), wxSize(240, 270));
    EXPECT_EQ(frame_->GetSize().x, 240);
}

} // namespace
