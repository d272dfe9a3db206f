// The start window: its controls, painting, closing, and the name fields' keyboard.
#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "platform/Platform.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/RealProgram.h"
#include "tests/app/XStacking.h"
#include "tests/support/WxTestMain.h"
#include "window/Pictures.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/app.h>
#include <wx/panel.h>

namespace {

// Paints the window for real and returns what it composed in the shared buffer.
void PaintNow(StMenu* menu) {
    {
        wxMemoryDC dc(buforEkranu);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    menu->Refresh();
    menu->Update();
    // The window system paints at its next frame: give it a few.
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
        PumpEvents();
    }
}

bool RedQuarter(int x, int y) {
    return x % kTileWidth < kTileWidth / 2 && y % kTileHeight < kTileHeight / 2;
}

} // namespace

TEST_F(AppTest, ControlsStandWhereTheWindowPutsThem) {
    StMenu* menu = Open();
    menu->Show();
    PumpEvents();
    EXPECT_EQ(menu->GetClientSize(), wxSize(240, 270));
    EXPECT_EQ(menu->ClientToScreen(wxPoint(0, 0)), wxPoint(0, 26));
    const struct {
        int id;
        wxWindow* parent;
        wxRect rect;
    } controls[] = {
        {ID_GRACZ1, menu, {10, 10, 40, 40}},
        {ID_GRACZ2, menu, {10, 60, 40, 40}},
        {ID_GRACZ3, menu, {10, 110, 40, 40}},
        {ID_GRACZ4, menu, {10, 160, 40, 40}},
        {ID_IMIE1, menu, {60, 10, 160, 40}},
        {ID_IMIE2, menu, {60, 60, 160, 40}},
        {ID_IMIE3, menu, {60, 110, 160, 40}},
        {ID_IMIE4, menu, {60, 160, 160, 40}},
        {ID_START, menu, {10, 205, 90, 40}},
        {ID_OPCJE, menu, {130, 205, 90, 40}},
        {ID_STMENU_ZAMKNIJ, menu, {220, 0, 20, 20}},
        {ID_OPCJE_OK, menu->m_optionsPanel, {60, 175, 110, 40}},
        {ID_TLO, menu->m_optionsPanel, {2, 3, 110, 40}},
        {ID_SLOWNIK, menu->m_optionsPanel, {117, 3, 110, 40}},
        {ID_STYL, menu->m_optionsPanel, {2, 46, 110, 40}},
        {ID_KOLOR_TEKSTU, menu->m_optionsPanel, {117, 46, 110, 40}},
        {ID_KOLOR_AKTYWNEGO, menu->m_optionsPanel, {2, 89, 110, 40}},
        {ID_POMOC, menu->m_optionsPanel, {117, 89, 110, 40}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        wxWindow* control = menu->FindWindow(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetParent(), c.parent);
        EXPECT_EQ(control->GetRect(), c.rect);
    }
    EXPECT_EQ(menu->m_optionsPanel->GetRect(), wxRect(0, 0, 240, 270));
    EXPECT_FALSE(menu->m_optionsPanel->IsShown());
    EXPECT_EQ(menu->m_optionsPanel->GetBackgroundColour(), wxColour(80, 130, 80));
    auto* confirm = dynamic_cast<wxCheckBox*>(menu->FindWindow(ID_POTWIERDZANIE));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetPosition(), wxPoint(15, 142));
    EXPECT_EQ(confirm->GetLabel(), L"Potwierdzanie ruchu komputera");
    EXPECT_FALSE(confirm->GetValue());

    // Without a settings file: four persons named "Bezimienny", start enabled.
    for (int s = 0; s < kSeats; ++s) {
        SCOPED_TRACE(s);
        TextWithKeyboard* field = menu->m_nameField[s];
        EXPECT_EQ(field->GetValue(), L"Bezimienny");
        EXPECT_TRUE(field->IsEnabled());
        EXPECT_EQ(field->GetForegroundColour(), wxColour(0, 255, 0));
        EXPECT_EQ(field->GetBackgroundColour(), wxColour(0, 0, 0));
        EXPECT_EQ(field->GetFont().GetPointSize(), 15);
        EXPECT_EQ(field->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(menu->m_playerType[s], 0);
        EXPECT_TRUE(
            Near(PixelOf(menu->m_typeButton[s]->GetBitmapLabel(), 20, 20), kSeatColours[0]));
    }
    EXPECT_EQ(menu->m_playerCount, 4);
    EXPECT_EQ(menu->m_humanCount, 4);
    EXPECT_TRUE(menu->m_startButton->IsEnabled());
    EXPECT_EQ(menu->m_noPaint, 0);
    EXPECT_EQ(std::string(nazwyTypow[3]), DevicePath("graf/cpu3.JPG"));
}

TEST_F(AppTest, PaintTilesTheBackgroundFromTheTopLeft) {
    StMenu* menu = Open();
    menu->Show();
    PumpEvents();
    PaintNow(menu);
    const wxPoint points[] = {{10, 10}, {60, 10},   {110, 10},  {10, 50},
                              {10, 80}, {160, 100}, {210, 220}, {239, 269}};
    for (const wxPoint& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_TRUE(Near(PixelOf(buforEkranu, p.x, p.y), RedQuarter(p.x, p.y) ? *wxRED : *wxBLUE));
    }

    // While painting is held off, a paint request draws nothing.
    menu->m_noPaint = 1;
    PaintNow(menu);
    EXPECT_EQ(PixelOf(buforEkranu, 10, 10), *wxBLACK);
    menu->m_noPaint = 0;
}

TEST_F(AppTest, BackgroundWithoutPictureIsPlainAndEnds) {
    ReplacePath(&plikTla, DevicePath("graf/tlo/brak.JPG").c_str());
    StMenu* menu = Open();
    menu->Show();
    PumpEvents();
    PaintNow(menu);
    EXPECT_EQ(PixelOf(buforEkranu, 120, 135), wxColour(80, 130, 80));
}

TEST_F(AppTest, ClosingTakesTheHelpWindowAlongOnlyFromTheCloseButton) {
    const struct {
        const char* what;
        int eventType;
        int id;
        bool helpClosed;
    } cases[] = {
        {"close button", static_cast<int>(wxEVT_BUTTON), ID_STMENU_ZAMKNIJ, true},
        {"menu command 1", static_cast<int>(wxEVT_MENU), kMenuClose, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stMenu = Open();
        PomocFrame* help =
            new PomocFrame(L"Pomoc do programu", wxPoint(0, 0), wxSize(240, 270), wxBORDER_NONE);
        pomocFrame = help;
        wxCommandEvent event(static_cast<wxEventType>(c.eventType), c.id);
        stMenu->ProcessWindowEvent(event);
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(stMenu));
        EXPECT_EQ(wxTheApp->IsScheduledForDestruction(help), c.helpClosed);
        EXPECT_EQ(pomocFrame == nullptr, c.helpClosed);
        if (!c.helpClosed) {
            help->Destroy();
            pomocFrame = nullptr;
        }
        Forget();
        PumpEvents();
        EXPECT_EQ(stMenu, nullptr);
        ResetProgramData();
    }
}

TEST_F(AppTest, DestructorReleasesTheProgramWideData) {
    Open()->Destroy();
    Forget();
    PumpEvents();
    for (char* path : {plikTla, plikSlownika, katalogPlanszy})
        EXPECT_EQ(path, nullptr);
    for (wxColour* colour : {kolorTekstu, kolorAktywnego, kolorPanelu})
        EXPECT_EQ(colour, nullptr);
    EXPECT_EQ(nazwyPol[0], nullptr);
    for (char* name : nazwyTypow)
        EXPECT_EQ(name, nullptr);
}

// The colours go with a start window; the next start window of the same run (a test program
// makes many) starts from the defaults again instead of reading what was freed.
TEST_F(AppTest, NextStartWindowOfTheRunHasTheDefaultColours) {
    Open()->Destroy();
    Forget();
    PumpEvents();
    ASSERT_EQ(kolorPanelu, nullptr);
    StMenu* next = Open();
    EXPECT_EQ(next->m_optionsPanel->GetBackgroundColour(), wxColour(80, 130, 80));
    ASSERT_NE(kolorTekstu, nullptr);
    ASSERT_NE(kolorAktywnego, nullptr);
    EXPECT_EQ(*kolorTekstu, wxColour(255, 255, 0));
    EXPECT_EQ(*kolorAktywnego, wxColour(0, 224, 5));
}

// The options panel's check box shows its whole label inside the window, and every name the
// seats are given by default fits its field, in whatever face the desktop gives them.
TEST_F(AppTest, LabelsAndNamesFitTheirPlaces) {
    StMenu* menu = Open();
    auto* confirm = dynamic_cast<wxCheckBox*>(menu->FindWindow(ID_POTWIERDZANIE));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetLabel(), L"Potwierdzanie ruchu komputera");
    EXPECT_LE(confirm->GetRect().GetRight(), 239);
    // The label's text and the box beside it fit the control's width.
    EXPECT_LE(confirm->GetTextExtent(confirm->GetLabel()).x + 13, confirm->GetSize().x);
    EXPECT_GE(confirm->GetFont().GetPointSize(), 6);

    for (const char* name :
         {"Bezimienny", "Komputer I", "Komputer II", "Komputer III", "Komputer IV"}) {
        SCOPED_TRACE(name);
        TextWithKeyboard* field = menu->m_nameField[0];
        EXPECT_LT(field->GetTextExtent(wxString::FromUTF8(name)).x, field->GetClientSize().x);
    }
}

// The on-screen keyboard follows the focus of an editable name field.
TEST_F(AppTest, KeyboardShowsWhileAnEditableNameFieldHasTheFocus) {
    StMenu* menu = Open();
    menu->Show();
    PumpEvents();
    TextWithKeyboard* field = menu->m_nameField[0];
    const struct {
        bool editable;
        bool shownBefore;
        wxEventType event;
        bool shownAfter;
    } cases[] = {
        {true, false, wxEVT_SET_FOCUS, true},
        {true, true, wxEVT_KILL_FOCUS, false},
        {false, false, wxEVT_SET_FOCUS, false},
        {false, true, wxEVT_KILL_FOCUS, false},
    };
    for (const auto& c : cases) {
        field->SetEditable(c.editable);
        SipShowIM(c.shownBefore ? SIPF_ON : SIPF_OFF);
        wxFocusEvent event(c.event, field->GetId());
        event.SetEventObject(field);
        field->ProcessWindowEvent(event);
        EXPECT_EQ(IsKeyboardShown(), c.shownAfter)
            << "editable " << c.editable << ", event " << (c.event == wxEVT_SET_FOCUS);
    }
    field->SetEditable(true);
    SipShowIM(SIPF_OFF);
}

// The real program as a person starts it, on a desktop with a window manager and on one without,
// given keys as the server's own keyboard gives them. A player pressing Return to begin, or
// Space by chance, as the start window opens must not lose the program; what is typed goes to
// the first person's name, and only the close box ends the program.
TEST(StartWindowKeys, ReturnAndSpaceAsTheWindowOpensGoToTheFirstName) {
    ASSERT_TRUE(std::filesystem::exists(Program())) << "build the program first: " << Program();
    // A change of the name field larger than its blinking text cursor.
    constexpr int kMoreThanTheCursor = 200;
    for (const bool windowManager : {false, true}) {
        SCOPED_TRACE(windowManager ? "openbox" : "no window manager");
        OwnDisplay screen;
        ASSERT_NE(screen.display(), nullptr) << "no X server of the test's own";
        if (windowManager) {
            ASSERT_TRUE(screen.StartWindowManager()) << "openbox did not start";
        }
        RuntimeFolder runtime;
        // Seats 1 and 2 people, as the defaults give them.
        OwnInstall install;
        Copy* copy = new Copy;
        const long pid = screen.Start(runtime, copy, install.program());
        ASSERT_GT(pid, 0);
        screen.WaitForStartWindow(copy);
        const std::vector<XWindowId> shown = screen.StartWindows();
        EXPECT_EQ(shown.size(), 1u) << "the program did not come up";
        int x = 0, y = 0;
        // The keys go where the server sends them: to the window once it has the focus.
        if (shown.size() == 1 &&
            WaitUntil([&] { return FocusedTopLevel(screen.display()) == shown[0]; }) &&
            ClientOrigin(screen.display(), "Tobrel's Pelmora PL", &x, &y)) {
            // Seat k's name field lies at (60, 10 + 50 (k - 1)) in the client area, 160 x 40.
            auto name = [&](int seat) {
                return ScreenPixels(screen.display(), x + 60, y + 10 + 50 * (seat - 1), 160, 40);
            };
            auto changed = [&](int seat, const std::vector<unsigned long>& before) {
                const std::vector<unsigned long> now = name(seat);
                int count = 0;
                for (size_t i = 0; i < now.size() && i < before.size(); ++i)
                    count += now[i] != before[i];
                return count > kMoreThanTheCursor;
            };
            const std::vector<unsigned long> first = name(1);
            ASSERT_FALSE(first.empty());
            ASSERT_TRUE(screen.PressKey("Return")) << "the server takes no input of the test's";
            ASSERT_TRUE(screen.PressKey("space"));
            ASSERT_TRUE(screen.PressKey("q"));
            // The keys are handled in order: the name changes only once Return has been handled,
            // and a key that closed the window ends the copy first.
            WaitUntil([&] { return copy->ended || changed(1, first); });
            EXPECT_FALSE(copy->ended) << "a key ended the program (status " << copy->status << ")";
            EXPECT_TRUE(copy->ended || changed(1, first)) << "seat 1's name did not take the keys";
            EXPECT_EQ(screen.StartWindows().size(), 1u);
            // Seat 1 given to a computer (its picture at (10, 10), 40 x 40): its name takes no
            // more typing, and the keys go to seat 2's.
            if (!copy->ended) {
                const std::vector<unsigned long> second = name(2);
                ASSERT_TRUE(screen.Click(x + 30, y + 30));
                ASSERT_TRUE(screen.PressKey("q"));
                EXPECT_TRUE(WaitUntil([&] { return changed(2, second); }))
                    << "seat 2's name did not take the keys";
            }
            // The close box at (220, 0), 20 x 20, still ends the program when it is clicked.
            if (!copy->ended) {
                ASSERT_TRUE(screen.Click(x + 230, y + 10));
                EXPECT_TRUE(WaitUntil([&] { return copy->ended; }));
                EXPECT_EQ(copy->status, 0);
            }
        } else {
            ADD_FAILURE() << "the start window never took the keyboard";
        }
        EndCopy(copy, pid);
    }
}
