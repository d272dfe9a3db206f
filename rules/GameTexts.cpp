/*
 * Keeps the game's texts as UTF-8 literals and converts the whole table to Windows-1250 on the
 * first Cp1250Text call. Each later call hands out a pointer into that static table. PlayerCaption
 * turns the converted format text back into a wide string and fills in the name.
 */
#include "rules/GameTexts.h"

#include "platform/Text.h"

#include <array>
#include <string>

#include <wx/string.h>

namespace {

constexpr int kTextCount = static_cast<int>(GameText::kCount);

// In the order of the enumeration.
const char* const kUtf8Texts[kTextCount] = {
    "Zakończono",
    "Kliknij WYMIEŃ aby",
    "zmienić wybrane litery",
    "Zmieniałeś litery 3 razy",
    "Nie możesz już wymienić",
    "Gracz: %s",
    "Wybierz literę dla",
    "swojego blanka",
    "Nowo dodane płytki muszą",
    "tworzyć spójną linię",
    "Płytki nie są w linii",
    "Dodane litery muszą gdzieś",
    "dotykać już istniejących",
    "Litery muszą dotykać",
    "Pierwszy wyraz musi przejść",
    "przez pole z gwiazdką",
    "Poza środkiem planszy",
    "Pierwszy wyraz musi",
    "mieć minimum 2 litery",
    "Kliknij POŁÓŻ aby położyć",
    "Punkty: ",
    "Punkty: %d",
    "Czy akceptujesz ruch?",
    "Słowo jest w słowniku!",
    "Utrata ruchu.",
    "Słowa nie ma w słowniku!",
    "Nie można uznać ruchu.",
    "Zwycięzcą został",
    "REMIS!",
};

} // namespace

const char* Cp1250Text(GameText id) {
    // Converted once, on first use, when the window library's conversions are ready.
    static const std::array<std::string, kTextCount> converted = [] {
        std::array<std::string, kTextCount> texts;
        for (int i = 0; i < kTextCount; ++i)
            texts[i] = ToCp1250(wxString::FromUTF8(kUtf8Texts[i]));
        return texts;
    }();
    const int index = static_cast<int>(id);
    // An id outside 0 to kCount - 1, kCount itself included, gets the empty string instead of a
    // read past the table.
    if (index < 0 || index >= kTextCount) return "";
    // The array is static and never changed after it is built, so this pointer stays valid until
    // the program exits.
    return converted[index].c_str();
}

wxString PlayerCaption(const char* name) {
    // A null name gives an empty name. The name is passed as an argument, not as part of the
    // format, so a '%' in it is shown as it stands.
    return wxString::Format(FromCp1250(Cp1250Text(GameText::kPlayerCaption)), FromCp1250(name));
}
