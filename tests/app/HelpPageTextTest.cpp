// The help page speaks of the desktop program: a mouse and a keyboard, the caption at the top
// of the game window; not of the handheld's stylus and its line under the board.
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WxTestMain.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/strconv.h>

TEST(HelpPageText, SpeaksOfTheMouseTheKeyboardAndTheCaptionAtTheTop) {
    const std::string page = ReadFile(DataRoot() + "/html/pomoc.htm");
    ASSERT_FALSE(page.empty());
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, L"Pomoc", wxPoint(0, 26), wxSize(240, 270));
    auto* view = new wxHtmlWindow(frame);
    ASSERT_TRUE(view->SetPage(wxString(page.data(), wxCSConv(L"windows-1250"), page.size())));
    const wxString text = view->ToText().Lower();
    frame->Destroy();
    PumpEvents();
    ASSERT_NE(text.Find(L"pelmora"), wxNOT_FOUND) << "not read as Windows-1250 HTML";
    for (const char* word : {"rysik", "dotkn", "urządzeni", "pod planszą"})
        EXPECT_EQ(text.Find(wxString::FromUTF8(word)), wxNOT_FOUND) << word;
    for (const char* words : {"przeciągaj myszą", "u góry okna gry", "klawisz esc"})
        EXPECT_NE(text.Find(wxString::FromUTF8(words)), wxNOT_FOUND) << words;
}
