// Texts the player reads, spelt as Polish is spelt: each read where the player meets it.
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "platform/Text.h"
#include "tests/app/AppTestSupport.h"
#include "tests/rules/TurnFlowSupport.h"
#include "tests/support/WxTestMain.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

namespace {

class Spelling : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        CopyFromInstallFolder("dane/normalna.pln");
    }
    void TearDown() override {
        turnflow::CloseGameWindow();
        AppTest::TearDown();
    }

  public:
    // The first move of a person on the game window: the letters laid from the rack as given,
    // the panel's message lines then read back.
    std::string MessageLine(const std::vector<turnflow::Tile>& tiles, bool second) {
        turnflow::CloseGameWindow();
        turnflow::NewGameOf({turnflow::MakePlayer(turnflow::kPerson, "Ala")});
        // The same deal on every run.
        turnflow::Redeal(gra, 1);
        std::string rack;
        for (const turnflow::Tile& t : tiles)
            rack += t.letter;
        turnflow::ArrangeRack(gra, gra->gracze[0], rack);
        GraFrame* frame = turnflow::OpenGameWindow();
        turnflow::LayTiles(frame, tiles);
        frame->UpdateMoveStatus();
        return FromCp1250(second ? frame->m_msgLine2 : frame->m_msgLine1).utf8_string();
    }

    // What a chooser of the options panel shows: its title, or one of its filters' names.
    std::string Chooser(int button, int filter) {
        StMenu* menu = Open();
        Answers() = DialogAnswers();
        wxCommandEvent click(wxEVT_BUTTON, button);
        menu->ProcessWindowEvent(click);
        if (filter < 0) return Answers().fileMessage;
        // Name, pattern, name, pattern...
        wxStringTokenizer parts(wxString::FromUTF8(Answers().fileWildcard.c_str()), L"|",
                                wxTOKEN_RET_EMPTY_ALL);
        std::string name;
        for (int i = 0; i <= 2 * filter && parts.HasMoreTokens(); ++i)
            name = parts.GetNextToken().utf8_string();
        return name;
    }
};

} // namespace

TEST_F(Spelling, EveryTextIsSpeltRight) {
    const char a = Cp("a")[0];
    const char aOgonek = Cp("ą")[0];
    const struct {
        const char* where;
        const char* text;
        std::function<std::string(Spelling*)> shown;
    } texts[] = {
        {"panel line of tiles out of line", "Nowo dodane płytki muszą",
         [=](Spelling* t) {
             return t->MessageLine({{a, 8, 8}, {aOgonek, 10, 9}}, false);
         }},
        // ą on the start square counts three times, a on the letter premium 1 three times,
        // and one a plain: 15 + 3 + 1.
        {"panel line of a move worth 19", "Punkty: 19",
         [=](Spelling* t) {
             return t->MessageLine({{aOgonek, 8, 8}, {a, 9, 8}, {a, 10, 8}}, true);
         }},
        {"background chooser", "Wybierz plik tła",
         [](Spelling* t) { return t->Chooser(ID_TLO, -1); }},
        {"dictionary chooser, first filter", "Wszystkie słowniki (*.slo)",
         [](Spelling* t) { return t->Chooser(ID_SLOWNIK, 0); }},
        {"dictionary chooser, second filter", "Skompresowany słownik (*.slo)",
         [](Spelling* t) { return t->Chooser(ID_SLOWNIK, 1); }},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.where);
        EXPECT_EQ(t.shown(this), t.text);
    }
}
