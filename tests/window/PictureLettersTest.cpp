// The pictures the build draws tell their letters apart: each Polish letter's tile from its
// base letter's, and each button from the other buttons of its size, by the lettering alone.
#include "app/ProgramData.h"
#include "game/Letters.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WxTestMain.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/image.h>

namespace {

// A failed decode records a non-fatal failure naming the path and returns an invalid image.
// DifferingPixels then turns that into -1, so the caller's threshold fails as well.
wxImage Load(const std::string& devicePath) {
    wxImage image;
    EXPECT_TRUE(image.LoadFile(DevicePathToWx(devicePath.c_str()), wxBITMAP_TYPE_JPEG))
        << devicePath;
    return image;
}

// Pixels that differ more than a JPEG's own error does; a tile's points (its top-right
// corner) are left out, so that only the letters are compared.
int DifferingPixels(const wxImage& a, const wxImage& b, bool withoutPoints) {
    // Returns -1 when either image is unreadable or the sizes differ, which is below every
    // threshold the tests use.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return -1;
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            // On a 14 x 14 tile this skips columns 9 to 13 of rows 0 to 7. A letter and its base
            // may carry different points, and those must not count as a difference.
            if (withoutPoints && x >= 9 && y <= 7) continue;
            // d is the largest channel difference. For example, (100,100,100) against (170,120,90)
            // gives 70, which is over 60 and so is counted.
            const int d = std::max({std::abs(a.GetRed(x, y) - b.GetRed(x, y)),
                                    std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)),
                                    std::abs(a.GetBlue(x, y) - b.GetBlue(x, y))});
            if (d > 60) ++count;
        }
    return count;
}

// The white lettering of a button, inside its border and its highlight.
std::vector<bool> Lettering(const wxImage& image) {
    // The mask covers the whole image, so equal-sized buttons can be compared index by index. Rows
    // 0 to 2, the last two rows and the outer two columns on each side stay false.
    std::vector<bool> ink(static_cast<size_t>(image.GetWidth() * image.GetHeight()), false);
    for (int y = 3; y < image.GetHeight() - 2; ++y)
        for (int x = 2; x < image.GetWidth() - 2; ++x)
            ink[static_cast<size_t>(y * image.GetWidth() + x)] =
                std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) >= 200;
    return ink;
}

class BoardLookRestorer {
  public:
    // A null folder is saved as an empty string.
    BoardLookRestorer() : look_(katalogPlanszy ? katalogPlanszy : "") {}
    // The destructor runs even when an expectation fails partway through, so later tests still
    // find the original look and no leftover tile names.
    ~BoardLookRestorer() {
        FreeTileFileNames();
        ReplacePath(&katalogPlanszy, look_.c_str());
    }

  private:
    std::string look_;
};

} // namespace

TEST(PictureLetters, EachPolishLetterTileDiffersFromItsBaseLettersTile) {
    BoardLookRestorer restore;
    const struct {
        const char* letter;
        const char* base;
    } pairs[] = {{"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"},
                 {"ó", "o"}, {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"ź", "ż"}};
    for (const char* look : {"graf/plansza/rozm", "graf/plansza/klasyk"}) {
        ReplacePath(&katalogPlanszy, (std::string(kInstallPrefix) + look).c_str());
        // Tile names depend on the folder, so they are built after each change of folder and freed
        // before the next one.
        BuildTileFileNames();
        for (const auto& p : pairs) {
            const int letter = LetterToIndex(Cp(p.letter)[0]);
            const int base = LetterToIndex(Cp(p.base)[0]);
            SCOPED_TRACE(std::string(look) + ": " + p.letter + " and " + p.base);
            EXPECT_GE(DifferingPixels(Load(nazwyPlytek[letter]), Load(nazwyPlytek[base]), true), 2)
                << "tiles";
            // Blank tiles are compared in full, corner included.
            EXPECT_GE(DifferingPixels(Load(nazwyBlankow[letter]), Load(nazwyBlankow[base]), false),
                      2)
                << "blank tiles";
        }
        FreeTileFileNames();
    }
}

TEST(PictureLetters, ButtonsOfOneSizeDifferInTheirLettering) {
    const std::vector<std::vector<const char*>> sizes = {
        {"btn3tak", "btn3nie", "btn3pol", "btn3inne", "btn3wym", "btn3pas"},
        {"btn5strt", "btn5opc"},
        {"btn5ok", "btn5tlo", "btn5slow", "btn5tmt", "btn5klfn", "btn5klag", "btn5pom"},
    };
    for (const auto& buttons : sizes) {
        std::vector<std::vector<bool>> letterings;
        for (const char* name : buttons) {
            letterings.push_back(
                Lettering(Load(std::string(kInstallPrefix) + "graf/" + name + ".JPG")));
            // At least 20 white pixels; a button without lettering would make every pair differ
            // trivially or not at all.
            EXPECT_GE(std::count(letterings.back().begin(), letterings.back().end(), true), 20)
                << name << " has no lettering";
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const std::vector<bool>& a = letterings[i];
                const std::vector<bool>& b = letterings[j];
                if (a.size() != b.size()) {
                    ADD_FAILURE() << buttons[i] << " and " << buttons[j] << " differ in size";
                    continue;
                }
                // either counts pixels inked on at least one button, and onlyOne counts those
                // inked on exactly one. With either = 100, onlyOne must be at least 26, while
                // identical lettering gives 0 and fails.
                int either = 0;
                int onlyOne = 0;
                for (size_t k = 0; k < a.size(); ++k) {
                    either += a[k] || b[k];
                    onlyOne += a[k] != b[k];
                }
                // Different words share some strokes; the same word lettered twice shares all.
                EXPECT_GT(onlyOne * 4, either) << buttons[i] << " and " << buttons[j];
            }
    }
}
