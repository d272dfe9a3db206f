// The seat cycle of the start window.
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "tests/app/AppTestSupport.h"

#include <cstring>
#include <random>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>

namespace {

// Sends a button event with the given id straight to the menu's own handlers, as a click on that
// seat's button would, without a click on the screen.
void Tap(StMenu* menu, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    menu->ProcessWindowEvent(event);
}

} // namespace

TEST_F(AppTest, SeatCycleGoesThroughEveryKindAndBack) {
    StMenu* menu = Open();
    menu->m_nameField[0]->ChangeValue(L"Ola"); // a typed name is lost to the cycle
    // Each row is the state after one more tap on seat 1, starting from a person. Kinds 1 to 4 put
    // a computer's name in the field and count one person fewer (3 of 4). Kind 5 also leaves the
    // seat out of the players (3 of 3). Kind 0 brings back the default name and the counts (4 of
    // 4), so six taps end where they began.
    const struct {
        int32_t type;
        const wchar_t* text;
        int32_t people;
        int32_t players;
    } steps[] = {
        {1, L"Komputer I", 3, 4},
        {2, L"Komputer II", 3, 4},
        {3, L"Komputer III", 3, 4},
        {4, L"Komputer IV", 3, 4},
        {5, L"", 3, 3},
        {0, L"Bezimienny", 4, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.type);
        Tap(menu, ID_GRACZ1);
        EXPECT_EQ(menu->m_playerType[0], step.type);
        EXPECT_EQ(menu->m_nameField[0]->GetValue(), step.text);
        // Only a person's name can be typed; for every other kind the field is disabled.
        EXPECT_EQ(menu->m_nameField[0]->IsEnabled(), step.type == 0);
        EXPECT_EQ(menu->m_humanCount, step.people);
        EXPECT_EQ(menu->m_playerCount, step.players);
        // The button's picture is judged by the one pixel at (20, 20) against the colour listed
        // for the kind.
        EXPECT_TRUE(Near(PixelOf(menu->m_typeButton[0]->GetBitmapLabel(), 20, 20),
                         kSeatColours[step.type]));
        // A tap changes only its own seat: the other three stay people throughout.
        for (int s = 1; s < kSeats; ++s)
            EXPECT_EQ(menu->m_playerType[s], 0);
    }
}

TEST_F(AppTest, StartIsOfferedOnlyWithSomebodySeated) {
    StMenu* menu = Open();
    // Five taps take a seat from a person to kind 5. After seats 1 to 3 one person is still
    // seated, so start stays on; after seat 4 no one is left.
    for (int id = ID_GRACZ1; id <= ID_GRACZ4; ++id) {
        for (int tap = 0; tap < 5; ++tap)
            Tap(menu, id);
        EXPECT_EQ(menu->m_startButton->IsEnabled(), id != ID_GRACZ4);
    }
    EXPECT_EQ(menu->m_playerCount, 0);
    // One more tap wraps seat 3 from kind 5 back to 0.
    Tap(menu, ID_GRACZ3); // a person again
    EXPECT_TRUE(menu->m_startButton->IsEnabled());
    EXPECT_EQ(menu->m_playerType[2], 0);
    // Only the four seat buttons step a seat.
    wxCommandEvent other(wxEVT_BUTTON, ID_START);
    // Neither an event with another button's id nor the numbers 0 and 5 given to ZmienTypGracza
    // change any seat: the count stays at seat 3's one person.
    menu->OnTypGracza(other);
    menu->ZmienTypGracza(0);
    menu->ZmienTypGracza(5);
    EXPECT_EQ(menu->m_playerType[2], 0);
    EXPECT_EQ(menu->m_playerCount, 1);
}

// From a settings file whose counts disagree, the counts follow the kinds at every step.
TEST_F(AppTest, SeatCountsAlwaysMatchTheKinds) {
    // These kinds give 2 players and 1 person, while the file claims 4 people and 0 players; the
    // loop checks that the menu never trusts the stored counts.
    Konfiguracja k = MakeSettings("graf/tlo/tlo2.JPG", "slowniki/a.slo", "graf/plansza/rozm");
    const signed char kinds[4] = {0, 5, 2, 5};
    std::memcpy(k.typGracza, kinds, 4);
    k.liczbaLudzi = 4;
    k.liczbaGraczy = 0;
    WriteFile(SettingsPath(), Bytes(k));
    StMenu* menu = Open();
    // A fixed seed replays the same 60 taps on every run, so a failing tap number can be
    // reproduced.
    std::mt19937 random(7);
    for (int tap = 0; tap < 60; ++tap) {
        Tap(menu, ID_GRACZ1 + static_cast<int>(random() % kSeats));
        int32_t players = 0;
        int32_t people = 0;
        // After every tap the counts are worked out again from the kinds, and the first mismatch
        // stops the test with the tap's number.
        CountSeats(menu->m_playerType, &players, &people);
        ASSERT_EQ(menu->m_playerCount, players) << tap;
        ASSERT_EQ(menu->m_humanCount, people) << tap;
        ASSERT_EQ(menu->m_startButton->IsEnabled(), players != 0) << tap;
    }
}

// A person's name field takes twelve characters, Polish letters counting one each; what is
// typed beyond them is dropped.
TEST_F(AppTest, TypingIntoANameFieldStopsAtTwelveCharacters) {
    StMenu* menu = Open();
    // Seventeen characters, several of them Polish letters of two UTF-8 bytes each; the first
    // twelve are "Żaneta Źdźbł".
    const wxString typed = wxString::FromUTF8("Żaneta Źdźbłowska");
    for (int s = 0; s < kSeats; ++s) {
        SCOPED_TRACE(s);
        TextWithKeyboard* field = menu->m_nameField[s];
        // Every seat holds a person by default, so every field takes typing.
        ASSERT_TRUE(field->IsEnabled());
        field->Clear();
        field->SetInsertionPointEnd();
        // One character per write, as keys insert them, so the limit is met at each insertion and
        // not only on a whole value.
        for (wxUniChar c : typed)
            field->WriteText(wxString(c));
        EXPECT_EQ(field->GetValue(), typed.Left(12));
    }
}
