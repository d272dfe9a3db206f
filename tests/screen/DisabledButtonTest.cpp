// A disabled button shows whole: nothing that the window holds beneath it shows through, and it
// is its picture greyed as the toolkit greys a disabled picture.
#include "platform/Paths.h"
#include "tests/rules/TurnFlowSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/window/WindowTestSupport.h"
#include "window/WindowDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/bmpbuttn.h>

namespace {

// What the display showed of the disabled POŁÓŻ while the verdict's box was open: as the window
// left it (the prompt beneath it), and with the window's drawing beneath it painted over in
// each colour in turn.
struct Looks {
    bool disabled = false;
    std::vector<wxImage> shown;
};
Looks& SeenAtTheBox() {
    static Looks looks;
    return looks;
}

int LookUnderTheBox(wxDialog&) {
    GraFrame* frame = graFrame;
    wxBitmapButton* button = frame->m_btnPoloz;
    Looks& looks = SeenAtTheBox();
    looks.disabled = button->IsShown() && !button->IsEnabled();
    const wxRect area = button->GetRect();
    auto grab = [&] {
        SettleScreen();
        const wxImage window = GrabClientArea(frame);
        looks.shown.push_back(window.IsOk() ? window.GetSubImage(area) : wxImage());
    };
    grab();
    for (const wxColour& colour : {*wxBLACK, *wxWHITE, wxColour(200, 0, 0)}) {
        {
            BackBufferDC dc(*frame);
            dc.SetPen(colour);
            dc.SetBrush(colour);
            dc.DrawRectangle(area);
        }
        frame->RefreshRect(area, false);
        grab();
    }
    return wxID_OK;
}

} // namespace

// Two people; Ala lays "kot" and Ola challenges it. While the verdict's box is open the bottom
// strip shows INNE, POŁÓŻ, TAK and NIE, POŁÓŻ disabled over the end of the prompt "Czy
// akceptujesz ruch?": it looks the same over the prompt as over black, white or red, and that
// look is its picture greyed, not the picture itself showing through the toolkit's greying.
TEST(DisabledButton, ShowsTheSameWhateverLiesBeneathIt) {
    FixtureDictionary dictionary({"kot"});
    const ModalHook previous = SetModalHook(LookUnderTheBox);
    SeenAtTheBox() = Looks();
    turnflow::NewGameOf({turnflow::MakePlayer(turnflow::kPerson, "Ala"),
                         turnflow::MakePlayer(turnflow::kPerson, "Ola")});
    turnflow::Redeal(gra, 11);
    gra->aktualny = 0;
    gra->widocznyGracz = 0;
    GraFrame* frame = turnflow::OpenGameWindow();
    turnflow::Click(frame, ID_GO);
    turnflow::ArrangeRack(gra, gra->gracze[0], "kotaeei");
    turnflow::LayTiles(frame, {{'k', 8, 8}, {'o', 9, 8}, {'t', 10, 8}});
    frame->UpdateMoveStatus();
    turnflow::Click(frame, ID_POLOZ);
    turnflow::Click(frame, ID_GO);
    // The prompt reaches under POŁÓŻ: the part of the window beneath the button is not plain.
    ASSERT_EQ(FromCp1250(frame->m_prompt).utf8_string(), "Czy akceptujesz ruch?");
    turnflow::Click(frame, ID_NIE);
    SetModalHook(previous);

    const Looks& looks = SeenAtTheBox();
    ASSERT_TRUE(looks.disabled) << "POŁÓŻ was not shown disabled at the box";
    ASSERT_EQ(looks.shown.size(), 4u);
    const char* const beneath[] = {"the prompt", "black", "white", "red"};
    for (size_t i = 0; i < looks.shown.size(); ++i)
        ASSERT_TRUE(looks.shown[i].IsOk()) << "the display could not be read: " << beneath[i];
    for (size_t i = 1; i < looks.shown.size(); ++i) {
        const PixelDifference difference = Compare(looks.shown[0], looks.shown[i]);
        EXPECT_EQ(difference.count, 0)
            << difference.Describe(looks.shown[0], beneath[0], looks.shown[i], beneath[i]);
    }
    turnflow::CloseGameWindow();

    // What a disabled POŁÓŻ must look like, from its picture file as the window library reads
    // it: the picture greyed as the library greys a picture, and over it the picture at half
    // its opacity, as the toolkit draws a disabled button's picture over what lies beneath.
    wxImage picture;
    ASSERT_TRUE(
        picture.LoadFile(wxString::FromUTF8(DataRoot() + "/graf/btn3pol.JPG"), wxBITMAP_TYPE_JPEG));
    const wxImage greyed = picture.ConvertToDisabled();
    wxImage expected(picture.GetSize());
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            expected.SetRGB(x, y, (picture.GetRed(x, y) + greyed.GetRed(x, y) + 1) / 2,
                            (picture.GetGreen(x, y) + greyed.GetGreen(x, y) + 1) / 2,
                            (picture.GetBlue(x, y) + greyed.GetBlue(x, y) + 1) / 2);
    ASSERT_EQ(expected.GetSize(), looks.shown[0].GetSize());
    int unlike = 0;
    wxPoint first(-1, -1);
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (int x = 0; x < expected.GetWidth(); ++x)
            // Within the few levels by which two ways of blending round.
            if (!Near(PixelAt(looks.shown[0], x, y), PixelAt(expected, x, y)) && unlike++ == 0)
                first = wxPoint(x, y);
    EXPECT_EQ(unlike, 0) << PixelDifference{unlike, first}.Describe(expected, "greyed",
                                                                    looks.shown[0], "shown");
}
