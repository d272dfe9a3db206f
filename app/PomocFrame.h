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

// What a help page may cost. The window library's HTML view has no bounds of its own: tags nested
// thousands deep overflow its stack, a few dozen nested lists or preformatted blocks take it
// minutes, table spans and pictures take it gigabytes. The rule the view is held to:
//
// A help page is shown only when it is at most 64 KB long, has at most 2,000 tags (every "<"
// counts) and 2,000 lines, nests its lists (ul, ol, dl) at most 8 deep and its pre blocks not at
// all (an unclosed one counting as open), holds no number over 1,000 in an attribute (over 2 in
// colspan or rowspan) and loads nothing (no img, frame, object, embed or background); any other
// page is refused as damaged.
//
// Our page is under 5 KB, with under 200 tags, about 100 lines and four lists, none nested.
constexpr long kMaxHelpPageBytes = 64 * 1024;
constexpr long kMaxHelpTags = 2000;
constexpr long kMaxHelpLines = 2000;
constexpr int kMaxHelpListNesting = 8;
constexpr int kMaxHelpPreNesting = 1;
constexpr long kMaxHelpNumber = 1000;
constexpr long kMaxHelpSpan = 2;

// True when the page text keeps the rule above (its length is checked on the file).
bool HelpPageAcceptable(const wxString& page);

// Shows an HTML file (device path) in view. The page is read and decoded in the encoding it
// declares (Windows-1250 when it declares none) rather than by the file's name, which the
// desktop may map to a type the view would show as plain text. False when it cannot be read or
// breaks the rule above; the view is then empty, and a page that breaks the rule is reported as
// damaged, in the log where the window library reports a page it cannot open.
bool ShowHtmlFile(wxHtmlWindow* view, const char* devicePath);
