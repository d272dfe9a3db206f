// The help window: a frame of its own that shows the help page.
#pragma once

#include <wx/frame.h>
#include <wx/html/htmlwin.h>

// The help page's view: it shows the page and does not follow its links.
class tpHtml : public wxHtmlWindow {
  public:
    explicit tpHtml(wxWindow* parent);
    ~tpHtml() override;

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
};

class PomocFrame : public wxFrame {
  public:
    PomocFrame(const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~PomocFrame() override;
};

// The help page, in device form.
extern const char kHelpPage[];

// What a help page may cost. The window library's HTML parser recurses once for each level of
// nested tags and has no bound of its own: a page nested thousands deep overflows the stack,
// and lists nested a few dozen deep take minutes to lay out. Our page is 5 KB and nests 5
// deep, two of them a list.
constexpr long kMaxHelpPageBytes = 1024 * 1024;
constexpr long kMaxHelpNesting = 500;
constexpr long long kMaxHtmlScanSteps = 20 * 1000 * 1000;
constexpr long kTooCostly = 0x7fffffffL;

// How deep the window library's parser may nest for the page: a bound found by a linear scan,
// never below what the parser would reach, in which a level of a list counts as 20. kTooCostly when
// the library's own scan of the tags would take more than kMaxHtmlScanSteps steps.
long HtmlNestingDepth(const wxString& page);

// Shows an HTML file (device path) in view. The page is read and decoded in the encoding it
// declares (Windows-1250 when it declares none) rather than by the file's name, which the
// desktop may map to a type the view would show as plain text. False when it cannot be read,
// is longer than kMaxHelpPageBytes or nests deeper than kMaxHelpNesting; the view is then
// empty, and a page refused for its size or nesting is reported as damaged, in the log where
// the window library reports a page it cannot open.
bool ShowHtmlFile(wxHtmlWindow* view, const char* devicePath);
