// The start window's name fields as the display shows them: a name of as many letters as a
// field takes shows whole, however wide its letters, whether it is typed or read in.
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "tests/app/AppTestSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/support/WxTestMain.h"
#include "tests/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include <wx/bitmap.h>

namespace {

// The columns of the field's middle rows that show anything but the field's black: the
// letters, or the selection behind them.
struct InkSpan {
    int left = -1, right = -1;
};

InkSpan InkInField(const wxImage& shown, const wxRect& field) {
    InkSpan span;
    const int top = field.y + field.height / 4, bottom = field.GetBottom() - field.height / 4;
    for (int x = field.x + 3; x <= field.GetRight() - 3; ++x)
        for (int y = top; y <= bottom; ++y) {
            if (shown.GetRed(x, y) + shown.GetGreen(x, y) + shown.GetBlue(x, y) < 90) continue;
            if (span.left < 0) span.left = x;
            span.right = x;
        }
    return span;
}

class StartWindowNames : public AppTest {};

TEST_F(StartWindowNames, TwelveLetterNamesShowWholeInTheirFields) {
    StMenu* menu = Open();
    menu->Show();
    SettleScreen();
    const std::string names[] = {"WWWWWWWWWWWW", "ŻÓŁĆŚĘĄŃŹWWW", "MMMMMMMMMMMM", "Bezimienny",
                                 "Komputer III"};
    int shot = 0;
    for (bool typed : {false, true}) {
        for (const std::string& utf8 : names) {
            SCOPED_TRACE(utf8 + (typed ? ", typed" : ", read in"));
            const wxString name = wxString::FromUTF8(utf8.c_str());
            for (TextWithKeyboard* field : menu->m_nameField) {
                field->Clear();
                if (typed) {
                    // One letter at a time, the cursor after the last, as the keyboard types.
                    for (wxUniChar letter : name) {
                        field->WriteText(wxString(letter));
                        DispatchPending();
                    }
                } else {
                    field->AppendText(name);
                }
                ASSERT_EQ(field->GetValue(), name);
            }
            SettleScreen();
            const wxImage shown = GrabClientArea(menu);
            ASSERT_TRUE(shown.IsOk());
            SaveShot(wxBitmap(shown),
                     ("screen-start-names-" + std::to_string(shot++) + ".png").c_str());
            for (TextWithKeyboard* field : menu->m_nameField) {
                SCOPED_TRACE(field->GetId());
                const wxRect area = field->GetRect();
                const InkSpan ink = InkInField(shown, area);
                ASSERT_GE(ink.left, 0) << "nothing shown";
                // The whole name's width shows; a name scrolled in its field shows less.
                const int width = field->GetTextExtent(name).x;
                EXPECT_GE(ink.right - ink.left + 1, width - 4);
                EXPECT_LT(ink.right, area.GetRight() - 3);
                EXPECT_GE(field->GetFont().GetPointSize(), 6);
            }
        }
    }
}

} // namespace
