// The help window: opening, the page in Polish, links, one window at a time, closing.
#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "platform/Paths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/WxTestMain.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/html/winpars.h>

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// A help page in Windows-1250, as the data folder holds it, with a link to another page.
std::string HelpPage(const std::string& linkTarget) {
    return "<html><head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
           "<title>Pomoc</title></head><body>\n"
           "<p><b>Gracze</b></p><p>\x8f"
           "d\x9f"
           "b\xb3o \xbf\xf3\xb3tej \xb3\xb9ki.</p>\n"
           "<p><a href=\"" +
           linkTarget + "\">Dalej</a></p></body></html>\n";
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A page whose tags nest depth deep.
std::string Nested(int depth) {
    return "<html><body>" + Repeat("<font>", depth) + "x" + Repeat("</font>", depth) +
           "</body></html>";
}

int HelpWindows() {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<PomocFrame*>(window) && !wxTheApp->IsScheduledForDestruction(window))
            ++count;
    return count;
}

tpHtml* ViewOf(wxWindow* frame) {
    return dynamic_cast<tpHtml*>(wxWindow::FindWindowByName(L"htmlWindow", frame));
}

class HelpTest : public AppTest {
  protected:
    void SetUp() override {
        installed_ = DataRoot();
        AppTest::SetUp();
        other_ = data_.File("html/inna.htm");
        std::filesystem::create_directories(data_.File("html"));
        WriteFile(other_, "<html><body><p>Inna strona</p></body></html>");
        WriteFile(data_.File("html/pomoc.htm"), HelpPage(other_));
    }

    void TearDown() override {
        if (pomocFrame) pomocFrame->Destroy();
        PumpEvents();
        AppTest::TearDown();
    }

    void AskForHelp(StMenu* menu, wxEventType type = wxEVT_BUTTON, int id = ID_POMOC) {
        wxCommandEvent event(type, id);
        menu->ProcessWindowEvent(event);
    }

    std::string installed_; // the data folder the build laid out
    std::string other_;
};

} // namespace

// The help window's frame is checked with the other windows' (DesktopFrameTest).
TEST_F(HelpTest, HelpOpensAtTopLeftWithThePageInPolish) {
    StMenu* menu = Open();
    menu->Show();
    AskForHelp(menu);
    PumpEvents();
    ASSERT_NE(pomocFrame, nullptr);
    EXPECT_TRUE(pomocFrame->IsShown());
    EXPECT_EQ(pomocFrame->GetParent(), nullptr);
    EXPECT_EQ(pomocFrame->GetTitle(), L"Pomoc do programu");
    EXPECT_EQ(pomocFrame->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(pomocFrame->GetClientSize(), wxSize(240, 270));

    tpHtml* view = ViewOf(pomocFrame);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pomocFrame->GetChildren().size(), 1u);
    EXPECT_EQ(view->GetSize(), pomocFrame->GetClientSize());
    EXPECT_EQ(view->GetWindowStyleFlag() & wxHW_SCROLLBAR_AUTO, wxHW_SCROLLBAR_AUTO);
    const wxString text = view->ToText();
    EXPECT_TRUE(text.Contains(L"Gracze")) << text.utf8_string();
    EXPECT_TRUE(text.Contains(Utf8("Źdźbło żółtej łąki."))) << text.utf8_string();
    EXPECT_FALSE(text.Contains(L"<")) << text.utf8_string();
    EXPECT_EQ(view->GetOpenedPageTitle(), L"Pomoc");
    // The face asked for; where the system lacks it, the library's fallback draws the text.
    EXPECT_EQ(view->GetParser()->GetFontFace(), L"Arial CE");
}

// The page the build lays out shows as text in Polish, not as its markup.
TEST_F(HelpTest, InstalledHelpPageShowsInPolish) {
    const std::string page = installed_ + "/html/pomoc.htm";
    ASSERT_TRUE(std::filesystem::exists(page)) << page;
    WriteFile(data_.File("html/pomoc.htm"), ReadFile(page));
    AskForHelp(Open());
    tpHtml* view = ViewOf(pomocFrame);
    ASSERT_NE(view, nullptr);
    const wxString text = view->ToText();
    EXPECT_TRUE(text.Contains(L"Gracze")) << text.utf8_string();
    EXPECT_TRUE(text.Contains(Utf8("Układanie ruchu"))) << text.utf8_string();
    EXPECT_FALSE(text.Contains(L"charset")) << text.utf8_string();
    EXPECT_FALSE(text.Contains(L"<p>")) << text.utf8_string();
}

// A page is read in the encoding it declares; without a declaration, in Windows-1250.
TEST_F(HelpTest, PagesAreReadInTheirDeclaredEncoding) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"utf-8", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                  "charset=utf-8\"></head><body>Zażółć</body></html>"},
        {"undeclared", "<html><body>Za\xbf\xf3\xb3\xe6</body></html>"},
    };
    StMenu* menu = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(data_.File("html/strona.htm"), c.bytes);
        tpHtml view(menu);
        EXPECT_TRUE(ShowHtmlFile(&view, DevicePath("html/strona.htm").c_str()));
        EXPECT_EQ(view.ToText().Trim(), Utf8("Zażółć"));
    }
}

TEST_F(HelpTest, LinkIsNotFollowed) {
    AskForHelp(Open());
    tpHtml* view = ViewOf(pomocFrame);
    ASSERT_NE(view, nullptr);
    const wxString before = view->ToText();
    const wxString opened = view->GetOpenedPage();
    view->OnLinkClicked(wxHtmlLinkInfo(wxString::FromUTF8(other_.c_str())));
    PumpEvents();
    EXPECT_EQ(view->ToText(), before);
    EXPECT_EQ(view->GetOpenedPage(), opened);
    EXPECT_FALSE(view->ToText().Contains(L"Inna strona"));
}

TEST_F(HelpTest, MissingPageGivesAnEmptyWindow) {
    std::filesystem::remove(data_.File("html/pomoc.htm"));
    AskForHelp(Open());
    ASSERT_NE(pomocFrame, nullptr);
    tpHtml* view = ViewOf(pomocFrame);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ToText().Trim().empty());
}

// A second request, from the button or the menu command, raises the open window.
TEST_F(HelpTest, SecondRequestRaisesTheOpenWindow) {
    StMenu* menu = Open();
    AskForHelp(menu);
    PomocFrame* first = pomocFrame;
    ASSERT_NE(first, nullptr);
    first->Hide();
    AskForHelp(menu, wxEVT_MENU, kMenuHelp);
    AskForHelp(menu);
    EXPECT_EQ(pomocFrame, first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(HelpWindows(), 1);
}

TEST_F(HelpTest, ClosingTheStartWindowClosesTheHelpWindow) {
    stMenu = Open();
    AskForHelp(stMenu);
    ASSERT_NE(pomocFrame, nullptr);
    wxCommandEvent close(wxEVT_BUTTON, ID_STMENU_ZAMKNIJ);
    stMenu->ProcessWindowEvent(close);
    Forget();
    EXPECT_EQ(pomocFrame, nullptr);
    PumpEvents();
    EXPECT_EQ(HelpWindows(), 0);
    EXPECT_EQ(stMenu, nullptr);
}

// The desktop asks the start window to close (the request that may be refused): the program
// ends as with the close button, so the help window must go too.
TEST_F(HelpTest, DesktopCloseRequestOfTheStartWindowClosesTheHelpWindow) {
    stMenu = Open();
    AskForHelp(stMenu);
    ASSERT_NE(pomocFrame, nullptr);
    stMenu->Close(false);
    Forget();
    PumpEvents();
    EXPECT_EQ(pomocFrame, nullptr);
    EXPECT_EQ(HelpWindows(), 0);
    EXPECT_EQ(stMenu, nullptr);
}

// A help window that goes some other way (the desktop closes any window) is not reached
// through the program-wide pointer afterwards; the next request opens a new one.
TEST_F(HelpTest, HelpWindowClosedElsewhereIsForgotten) {
    StMenu* menu = Open();
    AskForHelp(menu);
    ASSERT_NE(pomocFrame, nullptr);
    pomocFrame->Close(true);
    PumpEvents();
    EXPECT_EQ(pomocFrame, nullptr);
    AskForHelp(menu);
    EXPECT_NE(pomocFrame, nullptr);
    EXPECT_EQ(HelpWindows(), 1);
}

// The parser recurses once for each level of nesting: the scan that measures a page before it
// reaches the parser must find every level the parser would, however the page hides them.
TEST(HelpPageNesting, ScanFindsEveryLevelTheParserWouldReach) {
    const struct {
        const char* what;
        std::string page;
        long depth; // the parser's
        bool exact; // the scan finds just that; otherwise it may find more
    } cases[] = {
        {"plain text", "no tags at all", 0, true},
        {"nested", Nested(40), 42, true},
        {"tags without ending tags do not nest", Repeat("<p>a<br>", 50) + Repeat("<li>", 50), 0,
         true},
        {"an ending tag closes the latest open tag of its name", "<b><i><b>x</b></i></b>", 3, true},
        {"crossed tags", "<b><i></b></i>", 2, true},
        {"a list level weighs 20", "<ul><li><b>x</b></li></ul>", 41, true},
        {"ending tags hidden in comments", Repeat("<b><!-- </b> -->", 30) + Repeat("</b>", 30), 30,
         true},
        {"tags hidden in a script", "<script>" + Repeat("<b>", 30) + "</scri pt>", 30, false},
        {"line ends of a preformatted block",
         "<pre>" + Repeat("line\n", 30) + Repeat("</br>", 30) + "</pre>", 31, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long found = HtmlNestingDepth(wxString::FromUTF8(c.page.c_str()));
        if (c.exact)
            EXPECT_EQ(found, c.depth);
        else
            EXPECT_GE(found, c.depth);
    }
    // Each ending tag searches back through every tag before it for its opening one: a page of
    // unmatched ending tags costs the library's scan quadratic time.
    EXPECT_EQ(HtmlNestingDepth(wxString::FromUTF8(Repeat("<a></b>", 20000).c_str())), kTooCostly);
}

TEST_F(HelpTest, InstalledHelpPageIsFarWithinTheBounds) {
    const std::string page = ReadFile(installed_ + "/html/pomoc.htm");
    EXPECT_LT(page.size() * 50, static_cast<size_t>(kMaxHelpPageBytes));
    EXPECT_LT(HtmlNestingDepth(wxString(page.data(), wxConvISO8859_1, page.size())) * 5,
              kMaxHelpNesting);
}

// A page nested thousands deep overflowed the stack inside the parser, and a page of hundreds
// of megabytes took gigabytes: both are reported as damaged, the window shows an empty view
// and the program goes on.
TEST_F(HelpTest, DeepOrHugePageIsReportedAsDamaged) {
    const std::string page = data_.File("html/pomoc.htm");
    const struct {
        const char* what;
        std::string bytes;
        off_t length; // the file is stretched to this length, sparse, when not 0
    } cases[] = {
        {"nested 20000 deep", Nested(20000), 0},
        {"lists nested 30 deep", Repeat("<ul><li>", 30) + "x" + Repeat("</li></ul>", 30), 0},
        {"256 MB", "<html><body>Pomoc</body></html>", off_t{256} * 1024 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(page, c.bytes);
        if (c.length) {
            ASSERT_EQ(truncate(page.c_str(), c.length), 0);
        }
        if (pomocFrame) pomocFrame->Destroy();
        PumpEvents();
        StMenu* menu = Open();
        RecordingLog log;
        AskForHelp(menu);
        ASSERT_NE(pomocFrame, nullptr);
        tpHtml* view = ViewOf(pomocFrame);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->ToText().Trim().empty());
        ASSERT_EQ(log.errors.size(), 1u);
        const wxString expected =
            Utf8("Plik pomocy '") + DevicePathToWx(kHelpPage) + Utf8("' jest uszkodzony.");
        EXPECT_EQ(log.errors[0].utf8_string(), expected.utf8_string());
        Close();
    }
}
