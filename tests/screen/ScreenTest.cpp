// The game window as the display shows it: the picture buttons after the stylus redraws parts
// of the panel, and the texts within their areas.
#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "rules/GameTexts.h"
#include "tests/support/WxTestMain.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>

namespace {

wxPoint RackSlot(int i) {
    return wxPoint(126 + 16 * i + 6, 252);
}
wxPoint ExchangeSlot(int i) {
    return wxPoint(123 + 16 * i + 8, 226);
}

class Screen : public ::testing::Test {
  protected:
    void SetUp() override {
        DealGame({{"Ala", false}, {"Komputer III", true}}, 0);
        frame_ = OpenGameWindow();
        std::memcpy(gra->gracze[0]->stojak, "abcdefg", 7);
        wxCommandEvent none;
        frame_->OnInne(none); // the panel view, where the exchange row is
        SettleScreen();
    }
    void TearDown() override { CloseGameWindow(frame_); }

    void Mouse(wxEventType type, wxPoint p, bool leftHeld, bool rightHeld = false) {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetLeftDown(leftHeld);
        event.SetRightDown(rightHeld);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    }

    // The buttons as the display shows them before the stylus does anything.
    void KeepButtonLooks() {
        reference_ = GrabClientArea(frame_);
        ASSERT_TRUE(reference_.IsOk());
    }

    // Every button whose state the exchange row does not change still shows on the display as
    // it did at first: no pixel of its rectangle shows what was drawn over it.
    void ExpectButtonsDrawn(const char* after) {
        SCOPED_TRACE(after);
        SettleScreen();
        const wxImage shown = GrabClientArea(frame_);
        ASSERT_TRUE(shown.IsOk());
        SaveShot(wxBitmap(shown), (std::string("screen-") + after + ".png").c_str());
        for (wxBitmapButton* button :
             {frame_->m_btnInne, frame_->m_btnPoloz, frame_->m_btnPas, frame_->m_btnZamknij}) {
            SCOPED_TRACE(button->GetId());
            ASSERT_TRUE(button->IsShown());
            const wxRect r = button->GetRect();
            int changed = 0;
            for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
                for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
                    if (!Near(PixelAt(shown, x, y), PixelAt(reference_, x, y), 24)) ++changed;
            EXPECT_EQ(changed, 0);
        }
    }

    wxImage reference_;
    // The rightmost pixel of the text colour inside the band of rows, or -1.
    static int RightmostText(const wxImage& image, int top, int bottom) {
        int right = -1;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) > 150 && image.GetGreen(x, y) > 150 &&
                    image.GetBlue(x, y) < 110 && x > right)
                    right = x;
        return right;
    }

    GraFrame* frame_ = nullptr;
};

TEST_F(Screen, ButtonsStayDrawnAfterEveryActionOnTheExchangeRow) {
    ASSERT_EQ(frame_->m_boardView, 0);
    ASSERT_TRUE(frame_->m_btnInne->IsShown());
    ASSERT_TRUE(frame_->m_btnPoloz->IsShown());
    KeepButtonLooks();

    // A letter dropped on the exchange row.
    Mouse(wxEVT_LEFT_DOWN, RackSlot(0), true);
    Mouse(wxEVT_MOTION, RackSlot(0), true);
    Mouse(wxEVT_MOTION, ExchangeSlot(0), true);
    Mouse(wxEVT_LEFT_UP, ExchangeSlot(0), false);
    ASSERT_EQ(frame_->m_exchangeCount, 1);
    ExpectButtonsDrawn("drop");

    // A right press returns it.
    Mouse(wxEVT_RIGHT_DOWN, ExchangeSlot(0), false, true);
    Mouse(wxEVT_RIGHT_UP, ExchangeSlot(0), false);
    ASSERT_EQ(frame_->m_exchangeCount, 0);
    ExpectButtonsDrawn("right");

    // A left press on an exchange letter takes it back to the rack.
    Mouse(wxEVT_LEFT_DOWN, RackSlot(1), true);
    Mouse(wxEVT_MOTION, RackSlot(1), true);
    Mouse(wxEVT_MOTION, ExchangeSlot(2), true);
    Mouse(wxEVT_LEFT_UP, ExchangeSlot(2), false);
    SettleScreen();
    Mouse(wxEVT_LEFT_DOWN, ExchangeSlot(2), true);
    Mouse(wxEVT_LEFT_UP, ExchangeSlot(2), false);
    ASSERT_EQ(frame_->m_exchangeCount, 0);
    ExpectButtonsDrawn("left");
}

// The bottom strip changes from one frame to the next without a frame in which a button is
// missing: from the moment of the action until the toolkit has nothing left to draw, every
// frame shows INNE and POŁÓŻ each as it looked before the action or as it looks after it.
TEST_F(Screen, TheBottomButtonsShowOnEveryFrameOfAnAction) {
    const wxPoint square88(16 * 8 - 8, 16 * 8 - 8), square98(16 * 9 - 8, 16 * 8 - 8);
    auto drop = [this](int slot, wxPoint square) {
        Mouse(wxEVT_LEFT_DOWN, RackSlot(slot), true);
        Mouse(wxEVT_MOTION, RackSlot(slot), true);
        Mouse(wxEVT_MOTION, square, true);
        Mouse(wxEVT_LEFT_UP, square, false);
    };
    auto inne = [this] {
        wxCommandEvent press(wxEVT_BUTTON, ID_INNE);
        press.SetEventObject(frame_->m_btnInne);
        frame_->ProcessWindowEvent(press);
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        bool placeAfter; // POŁÓŻ enabled afterwards
    };
    const Step steps[] = {
        {"INNE to the board view", inne, false},
        {"a first tile dropped", [&] { drop(0, square88); }, false},
        {"a drop that enables POŁÓŻ", [&] { drop(1, square98); }, true},
        {"INNE to the panel view", inne, true},
        {"INNE back to the board view", inne, true},
        {"a right press that disables POŁÓŻ",
         [&] {
             Mouse(wxEVT_RIGHT_DOWN, square98, false, true);
             Mouse(wxEVT_RIGHT_UP, square98, false);
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SettleScreen();
        const wxImage before = GrabClientArea(frame_);
        step.act();
        ASSERT_EQ(frame_->m_btnPoloz->IsEnabled(), step.placeAfter);
        const std::vector<wxImage> frames = GrabEveryFrame(frame_);
        SettleScreen();
        const wxImage after = GrabClientArea(frame_);
        for (wxBitmapButton* button : {frame_->m_btnInne, frame_->m_btnPoloz}) {
            ASSERT_TRUE(button->IsShown());
            const wxRect r = button->GetRect();
            const wxImage looks[] = {before.GetSubImage(r), after.GetSubImage(r)};
            for (size_t f = 0; f < frames.size(); ++f) {
                const wxImage seen = frames[f].GetSubImage(r);
                if (Compare(seen, looks[0]).count == 0 || Compare(seen, looks[1]).count == 0)
                    continue;
                SaveShot(wxBitmap(frames[f]),
                         (std::string("screen-strip-") + std::to_string(button->GetId()) + ".png")
                             .c_str());
                ADD_FAILURE() << "button " << button->GetId() << " in frame " << f << " of "
                              << frames.size() << ": "
                              << Compare(seen, looks[1]).Describe(seen, "seen", looks[1], "after");
                break;
            }
        }
    }
}

// A placeable move's first line ("Kliknij POŁÓŻ aby położyć") is wider than the handheld's
// 120 pixels in a desktop face; the window must show it as the panel composes it.
TEST_F(Screen, MessageLinesReachTheDisplayWhole) {
    char* rack = gra->gracze[0]->stojak;
    const int squares[2][2] = {{8, 8}, {9, 8}};
    for (int i = 0; i < 2; ++i) {
        const int x = squares[i][0], y = squares[i][1];
        plansza[x][y].litera = rack[i];
        frame_->m_placedLetters[i] = rack[i];
        frame_->m_placedPos[i] = wxPoint(x, y);
        rack[i] = 0;
    }
    frame_->m_placedCount = 2;
    frame_->UpdateMoveStatus();
    ASSERT_STREQ(frame_->m_msgLine1, Cp1250Text(GameText::kPlaceable1));
    SettleScreen();
    const wxImage shown = GrabClientArea(frame_);
    SaveShot(wxBitmap(shown), "screen-lines.png");
    const wxImage composed = frame_->m_backBuffer->ConvertToImage();
    int differing = 0;
    for (int y = 108; y < 140; ++y)
        for (int x = 0; x < 238; ++x)
            if (!Near(PixelAt(shown, x, y), PixelAt(composed, x, y), 24)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(RightmostText(shown, 108, 122), 120);
}

// Every text of the panel's lines and of the prompt strip, shown on the display, stays inside
// its area: the lines within the window, the prompt left of the accept button.
TEST_F(Screen, EveryTextStaysInsideItsArea) {
    const GameText lines[] = {
        GameText::kExchange1,        GameText::kExchange2,    GameText::kNoMoreExchanges1,
        GameText::kNoMoreExchanges2, GameText::kChooseBlank1, GameText::kChooseBlank2,
        GameText::kNotInLine1,       GameText::kNotInLine2,   GameText::kNotTouching1,
        GameText::kNotTouching2,     GameText::kOffCentre1,   GameText::kOffCentre2,
        GameText::kTwoLetters1,      GameText::kTwoLetters2,  GameText::kPlaceable1,
        GameText::kWinnerLine,       GameText::kDrawLine};
    for (GameText line : lines) {
        SCOPED_TRACE(Cp1250Text(line));
        std::snprintf(frame_->m_msgLine1, 100, "%s", Cp1250Text(line));
        std::snprintf(frame_->m_msgLine2, 100, "%s", Cp1250Text(line));
        frame_->Redraw(true);
        SettleScreen();
        const wxImage shown = GrabClientArea(frame_);
        const int right = RightmostText(shown, 108, 140);
        EXPECT_GT(right, 10);
        EXPECT_LT(right, 238);
    }

    // The accept prompt, with the buttons beside it taken away so that nothing hides its end.
    frame_->m_movePending = 1; // no rack below the board while a move waits
    frame_->ShowAcceptPrompt();
    frame_->m_btnTak->Hide();
    frame_->m_btnNie->Hide();
    frame_->Redraw(true);
    SettleScreen();
    const wxImage shown = GrabClientArea(frame_);
    SaveShot(wxBitmap(shown), "screen-prompt.png");
    const int right = RightmostText(shown, 245, 262);
    EXPECT_GT(right, 60);
    EXPECT_LT(right, frame_->m_btnTak->GetPosition().x);
    EXPECT_LT(right, 122);
}

} // namespace
