#include "app/PomocFrame.h"

#include "app/ProgramData.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <vector>

#include <wx/ffile.h>
#include <wx/html/htmlpars.h>
#include <wx/strconv.h>

const char kHelpPage[] = "Program Files\\Tobrel's Pelmora Rideva PL\\./html/pomoc.htm";

namespace {

// The page's text in the encoding its head declares.
wxString DecodePage(const std::vector<char>& bytes) {
    if (bytes.empty()) return wxString();
    // The declaration is ASCII: any byte-per-character reading of the head finds it.
    const wxString raw(bytes.data(), wxConvISO8859_1, bytes.size());
    const wxString charset = wxHtmlParser::ExtractCharsetInformation(raw);
    if (!charset.empty()) {
        wxCSConv declared(charset);
        if (declared.IsOk()) {
            const wxString text(bytes.data(), declared, bytes.size());
            if (!text.empty()) return text;
        }
    }
    return FromCp1250(bytes.data(), bytes.size());
}

} // namespace

bool ShowHtmlFile(wxHtmlWindow* view, const char* devicePath) {
    wxFFile file;
    if (!OpenFileForReading(DevicePathToWx(devicePath), &file)) {
        view->SetPage(wxEmptyString);
        return false;
    }
    const wxFileOffset length = file.Length();
    std::vector<char> bytes(length > 0 ? static_cast<size_t>(length) : 0);
    const bool read = bytes.empty() || file.Read(bytes.data(), bytes.size()) == bytes.size();
    file.Close();
    if (!read) {
        view->SetPage(wxEmptyString);
        return false;
    }
    return view->SetPage(DecodePage(bytes));
}

tpHtml::tpHtml(wxWindow* parent)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO,
                   L"htmlWindow") {}

tpHtml::~tpHtml() = default;

void tpHtml::OnLinkClicked(const wxHtmlLinkInfo&) {}

PomocFrame::PomocFrame(const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, style, L"frame") {
    tpHtml* view = new tpHtml(this);
    ShowHtmlFile(view, kHelpPage);
    view->SetBorders(2);
    // Where the system has no face of this name, the library's fallback face serves.
    view->SetFonts(L"Arial CE", wxEmptyString);
}

PomocFrame::~PomocFrame() {
    // The window may go without the start window's close button (the desktop can close any
    // top-level window): nothing may reach it through the program-wide pointer afterwards.
    if (pomocFrame == this) pomocFrame = nullptr;
}
