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

// Shows an HTML file (device path) in view. The page is read and decoded in the encoding it
// declares (Windows-1250 when it declares none) rather than by the file's name, which the
// desktop may map to a type the view would show as plain text. False when it cannot be read;
// the view is then empty.
bool ShowHtmlFile(wxHtmlWindow* view, const char* devicePath);
