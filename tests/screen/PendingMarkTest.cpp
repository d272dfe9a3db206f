// The mark of a pending move on every tile face the board can show, as the display shows it
// with the program's own pictures of each board look: the mark stands out from the tile, and
// no letter ink lies under it or beside it, where it would read as a Polish accent.
#include "app/ProgramData.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "game/Letters.h"
#include "platform/Paths.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/support/WxTestMain.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/bitmap.h>

namespace {

struct Face {
    char letter;
    char blankLetter;
};

// Every letter's tile, every letter on a blank, and the blank whose letter is not chosen yet
// (last).
std::vector<Face> AllFaces() {
    std::vector<Face> faces;
    for (int i = 0; i < kAlphabetSize; ++i) {
        const char letter = IndexToLetter(i);
        if (LetterTileCount(letter) <= 0 || letter == kBlank) continue;
        faces.push_back({letter, 0});
        faces.push_back({kBlank, letter});
    }
    faces.push_back({kBlank, 0});
    return faces;
}

// Face k stands on the board in rows of fifteen from the top-left square.
wxPoint SquareOf(size_t k) {
    return wxPoint(1 + int(k % 15), 1 + int(k / 15));
}
wxPoint TileCorner(wxPoint square) {
    return wxPoint(16 * square.x - 15, 16 * square.y - 15);
}

int Luminance(const wxImage& image, wxPoint p) {
    return (299 * image.GetRed(p.x, p.y) + 587 * image.GetGreen(p.x, p.y) +
            114 * image.GetBlue(p.x, p.y)) /
           1000;
}

// Puts the board look's tile pictures into the next game window and takes them out again.
class BoardLook {
  public:
    explicit BoardLook(const std::string& folder) : old_(katalogPlanszy) {
        ReplacePath(&katalogPlanszy, folder.c_str());
    }
    ~BoardLook() { ReplacePath(&katalogPlanszy, old_.c_str()); }

  private:
    std::string old_;
};

void ExpectMarksOnEveryFace(const std::string& look, const char* shotName) {
    SCOPED_TRACE(look);
    BoardLook chosen(look);
    DealGame({{"Ala", false}, {"Komputer III", true}}, 0);
    GraFrame* frame = OpenGameWindow();
    const std::vector<Face> faces = AllFaces();
    for (size_t k = 0; k < faces.size(); ++k) {
        const wxPoint s = SquareOf(k);
        plansza[s.x][s.y].litera = faces[k].letter;
        plansza[s.x][s.y].literaBlanka = faces[k].blankLetter;
    }
    frame->Redraw(true);
    SettleScreen();
    const wxImage unmarked = GrabClientArea(frame);
    ASSERT_TRUE(unmarked.IsOk());
    const wxPoint plain = TileCorner(SquareOf(faces.size() - 1));
    wxImage allMarked = unmarked.Copy();

    for (size_t first = 0; first < faces.size(); first += 7) {
        const size_t count = std::min<size_t>(7, faces.size() - first);
        for (size_t i = 0; i < count; ++i)
            frame->m_placedPos[i] = SquareOf(first + i);
        frame->m_placedCount = int(count);
        frame->m_markPlaced = 1;
        frame->Redraw(false);
        SettleScreen();
        const wxImage marked = GrabClientArea(frame);
        ASSERT_TRUE(marked.IsOk());
        for (size_t k = first; k < first + count; ++k) {
            SCOPED_TRACE(std::string("face ") + faces[k].letter +
                         (faces[k].blankLetter ? std::string(" showing ") + faces[k].blankLetter
                                               : std::string()));
            const wxPoint t = TileCorner(SquareOf(k));
            int inked = 0, changedOutside = 0, faint = 0;
            for (int dy = 0; dy < 14; ++dy)
                for (int dx = 0; dx < 14; ++dx) {
                    const wxPoint p = t + wxPoint(dx, dy);
                    allMarked.SetRGB(p.x, p.y, marked.GetRed(p.x, p.y), marked.GetGreen(p.x, p.y),
                                     marked.GetBlue(p.x, p.y));
                    const bool inMark = dx >= 2 && dx <= 4 && dy >= 2 && dy <= 4;
                    const bool besideMark = dx >= 1 && dx <= 5 && dy >= 1 && dy <= 5;
                    // Under the mark and one pixel around it the tile looks as the plain
                    // blank does: no letter ink there.
                    if (besideMark && !Near(PixelAt(unmarked, p.x, p.y),
                                            PixelAt(unmarked, plain.x + dx, plain.y + dy), 24))
                        ++inked;
                    // The mark covers its 3 x 3 square and nothing else...
                    if (!inMark && !Near(PixelAt(marked, p.x, p.y), PixelAt(unmarked, p.x, p.y), 8))
                        ++changedOutside;
                }
            // ...and its edge stands out from the tile around it.
            for (wxPoint edge : {wxPoint(3, 2), wxPoint(2, 3), wxPoint(4, 3), wxPoint(3, 4)})
                if (Luminance(unmarked, t + edge) - Luminance(marked, t + edge) < 80) ++faint;
            EXPECT_EQ(inked, 0);
            EXPECT_EQ(changedOutside, 0);
            EXPECT_EQ(faint, 0);
        }
    }
    SaveShot(wxBitmap(allMarked), shotName);

    frame->m_markPlaced = 0;
    frame->m_placedCount = 0;
    for (size_t k = 0; k < faces.size(); ++k) {
        const wxPoint s = SquareOf(k);
        plansza[s.x][s.y].litera = 0;
        plansza[s.x][s.y].literaBlanka = 0;
    }
    CloseGameWindow(frame);
}

TEST(PendingMark, StandsOutAndTouchesNoLetterOnEveryFaceOfEveryLook) {
    ExpectMarksOnEveryFace(kDefaultBoardLook, "screen-marks-rozm.png");
    ExpectMarksOnEveryFace(std::string(kInstallPrefix) + "graf/plansza/klasyk",
                           "screen-marks-klasyk.png");
}

} // namespace
