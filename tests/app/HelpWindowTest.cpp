// The help window: opening, the page in Polish, links, one window at a time, closing.
#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "platform/Paths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/WxTestMain.h"

#include <algorithm>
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

// What the view would do with pages beyond the rule, as seen before it held: overflow its stack,
// lay out for minutes, take gigabytes. Each such page is refused with the damaged-file message
// and an empty view; our page and every page within the rule are shown.
TEST_F(HelpTest, PagesAreShownOnlyWithinTheRule) {
    std::filesystem::create_directories(data_.File("tlo"));
    // A picture of a few hundred bytes that claims 20000 x 20000 pixels.
    std::string huge = ReadFile(data_.File("graf/tlo/tlo2.JPG"));
    const size_t sof = huge.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    huge.replace(sof + 5, 4, "\x4e\x20\x4e\x20");
    WriteFile(data_.File("tlo/duzy.jpg"), huge);
    const std::string picture = data_.File("tlo/duzy.jpg");
    // 7.8 KB.
    const std::string lines600 = "<pre>\n" + Repeat("linia tekstu\n", 600) + "</pre>";
    const struct {
        const char* what;
        std::string page;
        bool shown;
    } cases[] = {
        {"our page", ReadFile(installed_ + "/html/pomoc.htm"), true},
        // The forms that hung, crashed or ate memory.
        {"30,000 unclosed <b>", Repeat("<b>", 30000), false},
        {"20,000 unclosed <blockquote>", Repeat("<blockquote>", 20000), false},
        {"8,000 unclosed <table><tr><td>", Repeat("<table><tr><td>", 8000), false},
        {"<ul><li>x 28 times", Repeat("<ul><li>x", 28), false},
        {"24 nested <ul>, each <li> unclosed", Repeat("<ul><li>x", 24) + Repeat("</ul>", 24),
         false},
        {"colspan and rowspan 100000",
         "<table><tr><td colspan=100000 rowspan=100000>x</td></tr></table>", false},
        {"a picture claiming 20000 x 20000", "<p><img src=\"" + picture + "\"></p>", false},
        {"250,000 <br>", Repeat("<br>", 250000), false},
        {"a pre block of 600 lines", lines600, true},
        // The rule's own bounds, each at its figure and one past it.
        {"64 KB", std::string(64 * 1024, 'a'), true},
        {"64 KB and a byte", std::string(64 * 1024 + 1, 'a'), false},
        {"2,000 tags", Repeat("<br>", 2000), true},
        {"2,001 tags", Repeat("<br>", 2001), false},
        {"2,000 lines", Repeat("x\n", 2000), true},
        {"2,001 lines", Repeat("x\r\n", 2000) + "x\r", false},
        {"lists 8 deep", Repeat("<ul><li>a<ol><li>b<dl><dt>c<dd>d", 2) + "<ul><li>e<ul><li>f",
         true},
        {"lists 9 deep", Repeat("<ul><li>a<ol><li>b<dl><dt>c<dd>d", 3), false},
        {"lists one after another", Repeat("<ul><li>x</ul><ol><li>y</OL >", 50), true},
        {"a pre block in a pre block", "<pre>a<pre>b</pre>c</pre>", false},
        {"two unclosed pre blocks", "<pre>a</pre><pre>b<pre>c", false},
        {"pre blocks one after another", Repeat("<pre>a\nb</pre>", 100), true},
        {"numbers up to 1,000",
         "<table border=1000 width='1000' cellspacing=\" +1000\"><tr>"
         "<td colspan=2 rowspan=\"2\">x</td></tr></table>",
         true},
        {"a number over 1,000", "<hr size=1001>", false},
        {"a number over 1,000 written with a character reference", "<hr width=\"&#49;001\">",
         false},
        {"a number past any integer", "<td rowspan=4294967298>", false},
        {"colspan over 2", "<table><tr><td colspan=3>x</table>", false},
        {"rowspan over 2 written in hex", "<table><tr><td rowspan='&#x33;'>x</table>", false},
        {"colours are no numbers", "<body bgcolor=\"#803000\" text=\"#000000\">x", true},
        {"a background", "<body background=\"" + picture + "\">x", false},
        {"a frame", "<frame src=\"x.htm\">", false},
        {"an object", "<OBJECT data=\"x\">", false},
        {"an embed", "<embed/src=x>", false},
        {"an img without a space", "<IMG/src=x>", false},
        // End tags the view may not take for any: the lists stay open.
        {"end tags in a comment", Repeat("<ul><li>x", 8) + "<!-- </ul> -->" + "<ol><li>y", false},
        {"end tags after a comment",
         Repeat("<ul><li>x", 8) + "<!-- x -->" + Repeat("</ul>", 8) + "<ol><li>y", false},
        {"end tags in a script",
         Repeat("<ul><li>x", 8) + "<script>" + Repeat("</ul>", 8) + "</script><ol><li>y", false},
        {"end tags inside another tag", Repeat("<ul><li>x", 8) + "<a </ul>" + "<ol><li>y", false},
        {"end tags the view does not match",
         Repeat("<ul><li>x", 4) + "</ ul></ul/>" + Repeat("<ul><li>x", 5), false},
        {"a start tag inside another tag", Repeat("<ul><li>x", 8) + "<a <ol>", false},
        // Characters past Unicode, which stopped the toolkit at every measure and paint.
        {"a reference past Unicode in the text", "<p>&#x110000;</p>", false},
        {"a reference past any integer in the text", "<p>&#99999999999999999;</p>", false},
        {"a reference past Unicode without its semicolon", "<p>&#1114112 x</p>", false},
        {"a reference past Unicode after 0x", "<p>&#X0x110000;</p>", false},
        {"a reference past Unicode in an attribute", "<p title=\"&#x110000;\">x</p>", false},
        {"the last Unicode character", "<p>&#1114111;&#x10ffff;&#x00000000041;</p>", true},
    };
    StMenu* menu = Open();
    const std::string page = DevicePath("html/strona.htm");
    const wxString damaged =
        Utf8("Plik pomocy '") + DevicePathToWx(page.c_str()) + Utf8("' jest uszkodzony.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(data_.File("html/strona.htm"), c.page);
        tpHtml view(menu);
        RecordingLog log;
        EXPECT_EQ(ShowHtmlFile(&view, page.c_str()), c.shown);
        if (c.shown) {
            EXPECT_TRUE(log.errors.empty());
        } else {
            EXPECT_TRUE(view.ToText().Trim().empty());
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.errors[0], damaged);
        }
    }
}

TEST_F(HelpTest, InstalledHelpPageIsFarWithinTheRule) {
    const std::string page = ReadFile(installed_ + "/html/pomoc.htm");
    // Room for the page to grow several times over.
    EXPECT_LT(page.size() * 5, 64u * 1024);
    EXPECT_LT(std::count(page.begin(), page.end(), '<') * 5, 2000);
    EXPECT_LT(std::count(page.begin(), page.end(), '\n') * 5, 2000);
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
