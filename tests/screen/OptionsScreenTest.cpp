// The options panel as the display shows it: the label of the confirmation option reads well
// on the panel's green.
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "tests/app/AppTestSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/support/WxTestMain.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <wx/checkbox.h>

namespace {

// The relative luminance of a colour, as contrast is measured for text.
double Luminance(unsigned char r, unsigned char g, unsigned char b) {
    auto linear = [](unsigned char c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class OptionsScreen : public AppTest {};

} // namespace

// The text's strongest pixels against the panel beside it: 4.5 to 1 or more is the contrast
// at which text this small reads well.
TEST_F(OptionsScreen, ConfirmationLabelStandsOutFromThePanel) {
    StMenu* menu = Open();
    menu->Show(true);
    wxCommandEvent options(wxEVT_BUTTON, ID_OPCJE);
    menu->ProcessWindowEvent(options);
    SettleScreen();
    const wxImage shown = GrabClientArea(menu);
    auto* box = dynamic_cast<wxCheckBox*>(menu->FindWindow(ID_POTWIERDZANIE));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), wxString::FromUTF8("Potwierdzanie ruchu komputera"));

    // The panel under the check box's row, left of it: nothing else is drawn there.
    const wxRect r = box->GetRect();
    const double panel =
        Luminance(shown.GetRed(3, r.y + 2), shown.GetGreen(3, r.y + 2), shown.GetBlue(3, r.y + 2));
    EXPECT_NEAR(panel, Luminance(80, 130, 80), 0.01) << "the panel is not where it was looked at";
    // The label is the right-hand part of the control, the box the left-hand part.
    const int textWidth = box->GetTextExtent(box->GetLabel()).x;
    double strongest = 1;
    int inked = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.GetRight() - textWidth + 1; x <= r.GetRight(); ++x) {
            const double c = Contrast(
                panel, Luminance(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)));
            strongest = std::max(strongest, c);
            if (c > 2) ++inked;
        }
    EXPECT_GT(inked, 50) << "no label drawn";
    EXPECT_GE(strongest, 4.5);
}
