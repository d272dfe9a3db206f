#include "app/PomocFrame.h"

#include "app/ProgramData.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <cwchar>
#include <unordered_map>
#include <vector>

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/html/htmlpars.h>
#include <wx/strconv.h>

const char kHelpPage[] = "Program Files\\Tobrel's Pelmora Rideva PL\\./html/pomoc.htm";

namespace {

bool IsCdataElement(const wxString& name) {
    return name == L"SCRIPT" || name == L"STYLE";
}

// Whether the parser's handlers take a tag for the one named: they know a tag by its name up
// to a "/".
bool Names(const std::wstring& name, const wchar_t* handled) {
    const size_t n = std::wcslen(handled);
    return name.compare(0, n, handled) == 0 && (name.size() == n || name[n] == L'/');
}

// A preformatted block: the parser takes its content again as a page of its own, with a tag
// for each line end.
bool IsPreformatted(const std::wstring& name) {
    return Names(name, L"PRE");
}

// The library lays out each level of nested lists twice over for the one above it: a list
// level weighs as much as many levels of other tags.
constexpr long kListLevelWeight = 20;

long Weight(const std::wstring& name) {
    return Names(name, L"UL") || Names(name, L"OL") || Names(name, L"LI") ? kListLevelWeight : 1;
}

bool StartsTag(wxUniChar c) {
    return c == L'<' || c == L'\n' || c == L'\r';
}

} // namespace

long HtmlNestingDepth(const wxString& page) {
    // The scan follows the window library's own tag scan: a tag is "<" up to the first ">",
    // named by its first 255 characters up to a space; comments ("<!--" up to "-->") are no
    // tags; and an ending tag closes the latest open tag of its name that no ending tag has
    // closed yet, however many others lie between. Only a tag so closed holds its content, so
    // the parser nests no deeper than the most such spans that cover one point. Where the
    // parser may take text again in another way (the content of a preformatted block, a
    // script or style block), every tag start there counts as one level more.
    //
    // The library's scan itself takes quadratic time on some pages (each ending tag searches
    // back through every tag before it for its opening one, each unclosed script block searches
    // to the end of the page): its steps are counted too, and a page past their bound counts as
    // nested without end.
    const size_t end = page.length();
    long long steps = 0;
    std::vector<long> starts(end + 1, 0); // tag starts before each position
    for (size_t i = 0; i < end; ++i)
        starts[i + 1] = starts[i] + (StartsTag(page[i]) ? 1 : 0);
    struct Tag {
        size_t at;
        bool preformatted;
        long weight;
    };
    std::vector<Tag> tags;
    std::vector<long> change; // by tag number: levels that begin there
    std::unordered_map<std::wstring, std::vector<size_t>> unclosed; // name -> tag numbers
    for (size_t pos = 0; pos < end; ++pos) {
        if (page[pos] != L'<') continue;
        if (pos + 3 < end && page[pos + 1] == L'!' && page[pos + 2] == L'-' &&
            page[pos + 3] == L'-') {
            // A comment runs to "--", any white space, then ">", or to the end of the page.
            size_t p = pos + 3;
            int dashes = 0;
            while (++p < end) {
                const wxUniChar d = page[p];
                if ((d == L' ' || d == L'\n' || d == L'\r' || d == L'\t') && dashes >= 2) continue;
                if (d == L'>' && dashes >= 2) break;
                dashes = d == L'-' ? dashes + 1 : 0;
            }
            pos = std::min(p, end - 1);
            continue;
        }
        const size_t start = pos++;
        std::wstring name;
        while (pos < end && name.size() < 255 && page[pos] != L'>' && !wxIsspace(page[pos]))
            name.push_back(static_cast<wchar_t>(wxToupper(page[pos++])));
        while (pos < end && page[pos] != L'>')
            ++pos;
        const size_t number = tags.size();
        tags.push_back({start, IsPreformatted(name), Weight(name)});
        change.push_back(0);
        if (start + 1 < end && page[start + 1] == L'/') {
            auto found = unclosed.find(name.substr(1));
            if (found == unclosed.end() || found->second.empty()) {
                steps += static_cast<long long>(number) + 1;
                if (steps > kMaxHtmlScanSteps) return kTooCostly;
                continue;
            }
            const size_t opened = found->second.back();
            steps += static_cast<long long>(number - opened) + 1;
            if (steps > kMaxHtmlScanSteps) return kTooCostly;
            found->second.pop_back();
            const long inner =
                tags[opened].preformatted ? starts[start] - starts[tags[opened].at + 1] : 0;
            change[opened] += tags[opened].weight + inner;
            change[number] -= tags[opened].weight + inner;
            continue;
        }
        unclosed[name].push_back(number);
        if (!IsCdataElement(name)) continue;
        // A script or style block: its text up to the ending tag is no tags.
        const size_t resume = pos;
        bool closed = false;
        while (pos < end) {
            while (pos + 1 < end && (page[pos] != L'<' || page[pos + 1] != L'/'))
                ++pos;
            if (page[pos] == L'<') ++pos;
            size_t matched = 0;
            while (pos < end && matched < name.size()) {
                const wxUniChar d = page[pos];
                if (d == L'>' || d == L'<') break;
                if (static_cast<wchar_t>(wxToupper(d)) == name[matched])
                    ++matched;
                else if (!(d == L' ' || d == L'\n' || d == L'\r' || d == L'\t'))
                    matched = 0;
                ++pos;
            }
            if (matched == name.size()) {
                pos = pos - name.size() - 3;
                closed = true;
                break;
            }
            ++pos;
        }
        steps += static_cast<long long>(pos - resume);
        if (steps > kMaxHtmlScanSteps) return kTooCostly;
        if (closed)
            change[number] += starts[pos + 1] - starts[resume];
        else
            pos = resume;
    }
    // A preformatted block never closed takes the rest of the page as its content.
    for (const auto& open : unclosed)
        for (size_t number : open.second)
            if (tags[number].preformatted)
                change[number] += starts[end] - starts[tags[number].at + 1];
    long depth = 0;
    long deepest = 0;
    for (long step : change) {
        depth += step;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

namespace {

// The page's text in the encoding its head declares.
// raw is the page read a byte per character: the declaration is ASCII, so any such reading of
// the head finds it.
wxString DecodePage(const std::vector<char>& bytes, const wxString& raw) {
    if (bytes.empty()) return wxString();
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
    const wxString path = DevicePathToWx(devicePath);
    wxFFile file;
    if (!OpenFileForReading(path, &file)) {
        view->SetPage(wxEmptyString);
        return false;
    }
    auto refuse = [&]() {
        wxLogError(L"Plik pomocy '%s' jest uszkodzony.", path);
        view->SetPage(wxEmptyString);
        return false;
    };
    // A page longer than the bound is refused by its size alone: none of it is read.
    const wxFileOffset length = file.Length();
    if (length > kMaxHelpPageBytes) return refuse();
    std::vector<char> bytes(length > 0 ? static_cast<size_t>(length) : 0);
    const bool read = bytes.empty() || file.Read(bytes.data(), bytes.size()) == bytes.size();
    file.Close();
    if (!read) {
        view->SetPage(wxEmptyString);
        return false;
    }
    // Both the search for the declared encoding and the view parse the page: each text they
    // parse is measured first.
    const wxString raw(bytes.data(), wxConvISO8859_1, bytes.size());
    if (HtmlNestingDepth(raw) > kMaxHelpNesting) return refuse();
    const wxString page = DecodePage(bytes, raw);
    if (HtmlNestingDepth(page) > kMaxHelpNesting) return refuse();
    return view->SetPage(page);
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
    // Nothing inside the window closes it, and without a window manager it has no close box:
    // Escape closes it on any desktop.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) {
        if (key.GetKeyCode() == WXK_ESCAPE && !key.HasAnyModifiers())
            Close();
        else
            key.Skip();
    });
}

PomocFrame::~PomocFrame() {
    // The window may go without the start window's close button (the desktop can close any
    // top-level window): nothing may reach it through the program-wide pointer afterwards.
    if (pomocFrame == this) pomocFrame = nullptr;
}
