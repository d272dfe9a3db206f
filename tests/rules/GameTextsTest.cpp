// Every text of the game window, typed here as the player must read it, against the
// Windows-1250 bytes the program puts into its buffers, captions and message boxes.
#include "rules/GameTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <wx/strconv.h>
#include <wx/string.h>

namespace {

struct TextCase {
    GameText id;
    const char* utf8;
};

const TextCase kTexts[] = {
    {GameText::kGameOver, "Zakończono"},
    {GameText::kExchange1, "Kliknij WYMIEŃ aby"},
    {GameText::kExchange2, "zmienić wybrane litery"},
    {GameText::kNoMoreExchanges1, "Zmieniałeś litery 3 razy"},
    {GameText::kNoMoreExchanges2, "Nie możesz już wymienić"},
    {GameText::kPlayerCaption, "Gracz: %s"},
    {GameText::kChooseBlank1, "Wybierz literę dla"},
    {GameText::kChooseBlank2, "swojego blanka"},
    {GameText::kNotInLine1, "Nowo dodane płytki muszą"},
    {GameText::kNotInLine2, "tworzyć spójną linię"},
    {GameText::kNotInLineCaption, "Płytki nie są w linii"},
    {GameText::kNotTouching1, "Dodane litery muszą gdzieś"},
    {GameText::kNotTouching2, "dotykać już istniejących"},
    {GameText::kNotTouchingCaption, "Litery muszą dotykać"},
    {GameText::kOffCentre1, "Pierwszy wyraz musi przejść"},
    {GameText::kOffCentre2, "przez pole z gwiazdką"},
    {GameText::kOffCentreCaption, "Poza środkiem planszy"},
    {GameText::kTwoLetters1, "Pierwszy wyraz musi"},
    {GameText::kTwoLetters2, "mieć minimum 2 litery"},
    {GameText::kPlaceable1, "Kliknij POŁÓŻ aby położyć"},
    {GameText::kPlaceable2, "Punkty: "},
    {GameText::kScoreCaption, "Punkty: %d"},
    {GameText::kAcceptPrompt, "Czy akceptujesz ruch?"},
    {GameText::kUpheldCaption, "Słowo jest w słowniku!"},
    {GameText::kUpheldMessage, "Utrata ruchu."},
    {GameText::kWithdrawnCaption, "Słowa nie ma w słowniku!"},
    {GameText::kWithdrawnMessage, "Nie można uznać ruchu."},
    {GameText::kWinnerLine, "Zwycięzcą został"},
    {GameText::kDrawLine, "REMIS!"},
};

// Converted here with the library's own Windows-1250 table, not with the program's helper.
std::string Windows1250(const char* utf8) {
    wxCSConv cp1250(wxFONTENCODING_CP1250);
    const wxString wide = wxString::FromUTF8(utf8);
    const wxScopedCharBuffer bytes = wide.mb_str(cp1250);
    return std::string(bytes.data(), bytes.length());
}

TEST(GameTexts, EveryTextIsTheQuotedOneByteForByte) {
    ASSERT_EQ(sizeof kTexts / sizeof kTexts[0], static_cast<size_t>(GameText::kCount));
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.utf8);
        const std::string expected = Windows1250(c.utf8);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(std::string(Cp1250Text(c.id)), expected);
        // The buffers of the window hold at most 99 bytes.
        EXPECT_LT(std::strlen(Cp1250Text(c.id)), 100u);
    }
}

} // namespace
