#include "app/PomocFrame.h"

#include "app/ProgramData.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <string>
#include <vector>

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/html/htmlpars.h>
#include <wx/strconv.h>

const char kHelpPage[] = "Program Files\\Tobrel's Pelmora Rideva PL\\./html/pomoc.htm";

namespace {

// The first number past the last Unicode character, U+10FFFF.
constexpr unsigned long kPastUnicode = 0x110000;

// Tag and attribute names are ASCII; the page's other characters are never part of one.
bool IsNameChar(wxUniChar c) {
    return c.IsAscii() && std::isalnum(static_cast<unsigned char>(c.GetValue()));
}

wchar_t LowerAscii(wxUniChar c) {
    const wchar_t w = static_cast<wchar_t>(c.GetValue());
    return w >= L'A' && w <= L'Z' ? w - L'A' + L'a' : w;
}

bool IsSpace(wxUniChar c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

// The name that begins at at: its letters and digits, in lower case.
std::wstring NameAt(const wxString& page, size_t at, size_t end) {
    std::wstring name;
    while (at < end && IsNameChar(page[at]) && name.size() < 16)
        name.push_back(LowerAscii(page[at++]));
    return name;
}

bool StartsWith(const wxString& page, size_t at, const wchar_t* text) {
    for (; *text; ++text, ++at)
        if (at >= page.length() || LowerAscii(page[at]) != *text) return false;
    return true;
}

// The blocks whose nesting is bounded, each closed only by an end tag of its own name.
enum Block { kUl, kOl, kDl, kPre, kBlocks };

int BlockNamed(const std::wstring& name) {
    if (name == L"ul") return kUl;
    if (name == L"ol") return kOl;
    if (name == L"dl") return kDl;
    if (name == L"pre") return kPre;
    return kBlocks;
}

// An attribute value with its character references (&#65; &#x41;) replaced by their characters,
// as the view reads it.
std::wstring DecodeValue(const std::wstring& value) {
    std::wstring out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != L'&' || i + 2 >= value.size() || value[i + 1] != L'#') {
            out.push_back(value[i]);
            continue;
        }
        size_t j = i + 2;
        const bool hex = value[j] == L'x' || value[j] == L'X';
        if (hex) ++j;
        unsigned long code = 0;
        const size_t digits = j;
        for (; j < value.size() && (hex ? std::iswxdigit(value[j]) : std::iswdigit(value[j])); ++j)
            code = std::min(code * (hex ? 16 : 10) + (std::iswdigit(value[j])
                                                          ? value[j] - L'0'
                                                          : std::towlower(value[j]) - L'a' + 10),
                            0x10FFFFUL);
        if (j == digits) {
            out.push_back(value[i]);
            continue;
        }
        out.push_back(static_cast<wchar_t>(code));
        i = j < value.size() && value[j] == L';' ? j : j - 1;
    }
    return out;
}

// The number a value begins with (after white space and a sign), or -1 when it begins with none;
// a number past what any bound needs counts as that much.
long LeadingNumber(const std::wstring& value) {
    size_t i = 0;
    while (i < value.size() && std::iswspace(value[i]))
        ++i;
    if (i < value.size() && (value[i] == L'+' || value[i] == L'-')) ++i;
    if (i >= value.size() || !std::iswdigit(value[i])) return -1;
    long number = 0;
    for (; i < value.size() && std::iswdigit(value[i]); ++i)
        number = std::min(number * 10 + (value[i] - L'0'), 1000000L);
    return number;
}

// Checks the attributes of the tag text [from, to): every "name = value" in it, wherever the
// "=" stands, so that nothing the view might read as an attribute escapes the check. Each
// character is looked at a bounded number of times, however the tag is made.
bool AttributesAcceptable(const wxString& page, size_t from, size_t to) {
    size_t checked = from; // the text before it belongs to attributes already checked
    for (size_t eq = from; eq < to; ++eq) {
        if (page[eq] != L'=') continue;
        size_t n = eq;
        while (n > checked && IsSpace(page[n - 1]))
            --n;
        size_t nameStart = n;
        while (nameStart > checked && IsNameChar(page[nameStart - 1]))
            --nameStart;
        std::wstring name;
        for (size_t k = nameStart; k < n; ++k)
            name.push_back(LowerAscii(page[k]));
        size_t v = eq + 1;
        while (v < to && IsSpace(page[v]))
            ++v;
        std::wstring value;
        if (v < to && (page[v] == L'"' || page[v] == L'\'')) {
            const wxUniChar quote = page[v++];
            while (v < to && page[v] != quote)
                value.push_back(static_cast<wchar_t>(page[v++].GetValue()));
        } else {
            while (v < to && !IsSpace(page[v]))
                value.push_back(static_cast<wchar_t>(page[v++].GetValue()));
        }
        if (name == L"background") return false;
        const long number = LeadingNumber(DecodeValue(value));
        const long bound = name == L"colspan" || name == L"rowspan" ? kMaxHelpSpan : kMaxHelpNumber;
        if (number > bound) return false;
        // An "=" inside the value is part of it, not another attribute.
        checked = v;
        eq = v > eq ? v - 1 : eq;
    }
    return true;
}

// The character that a reference beginning at at ("&#" and digits, "&#x" and hexadecimal digits;
// the view takes it with or without its ";") stands for, or a number past every character when
// it stands for none. 0 when no reference begins there. *after is just past its digits.
unsigned long ReferenceAt(const wxString& page, size_t at, size_t end, size_t* after) {
    *after = at + 1;
    if (at + 2 >= end || page[at] != L'&' || page[at + 1] != L'#') return 0;
    size_t j = at + 2;
    const bool hex = page[j] == L'x' || page[j] == L'X';
    if (hex) ++j;
    // The view reads the hexadecimal digits as the C library does, which takes a "0x" before
    // them.
    if (hex && j + 2 < end && page[j] == L'0' && (page[j + 1] == L'x' || page[j + 1] == L'X') &&
        std::iswxdigit(static_cast<wint_t>(page[j + 2].GetValue())))
        j += 2;
    unsigned long code = 0;
    for (; j < end; ++j) {
        const wxUniChar c = page[j];
        int digit = -1;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<int>(c.GetValue() - L'0');
        else if (hex && c >= L'a' && c <= L'f')
            digit = static_cast<int>(c.GetValue() - L'a' + 10);
        else if (hex && c >= L'A' && c <= L'F')
            digit = static_cast<int>(c.GetValue() - L'A' + 10);
        if (digit < 0) break;
        code = std::min(code * (hex ? 16 : 10) + digit, kPastUnicode);
    }
    *after = j;
    return code;
}

} // namespace

bool HelpPageAcceptable(const wxString& page) {
    const size_t end = page.length();
    if (end > static_cast<size_t>(kMaxHelpPageBytes)) return false;
    long lines = 0;
    for (size_t i = 0; i < end; ++i) {
        if (page[i] == L'\n' || (page[i] == L'\r' && (i + 1 == end || page[i + 1] != L'\n')))
            ++lines;
        // A character past Unicode, written or referred to anywhere in the page, stops the
        // toolkit at every measure and paint of the text that holds it.
        size_t after = i + 1;
        if (page[i].GetValue() >= kPastUnicode || ReferenceAt(page, i, end, &after) >= kPastUnicode)
            return false;
        i = std::max(i, after - 1);
    }
    if (lines > kMaxHelpLines) return false;

    // A start tag of a list or pre block counts wherever its "<" stands, even inside a comment
    // or another tag. An end tag closes one of its own name only where the view certainly takes
    // it for one: at the start of a tag, before any comment, script or style block, which the
    // view may take to hide end tags. Whatever else the view does, it nests no deeper.
    long tags = 0;
    int open[kBlocks] = {};
    bool endTagsClose = true;
    size_t tagEnd = 0; // just past the ">" of the tag begun last; a "<" before it is inside it
    for (size_t i = 0; i < end; ++i) {
        if (page[i] != L'<') continue;
        if (++tags > kMaxHelpTags) return false;
        if (StartsWith(page, i + 1, L"!--") || StartsWith(page, i + 1, L"script") ||
            StartsWith(page, i + 1, L"style"))
            endTagsClose = false;
        const bool closing = i + 1 < end && page[i + 1] == L'/';
        const size_t nameAt = i + (closing ? 2 : 1);
        const std::wstring name = NameAt(page, nameAt, end);
        if (name == L"img" || name == L"frame" || name == L"object" || name == L"embed")
            return false;
        const size_t afterName = nameAt + name.size();
        const bool atTagStart = i >= tagEnd;
        if (atTagStart) {
            size_t close = page.find(L'>', i);
            tagEnd = close == wxString::npos ? end : close + 1;
            if (!AttributesAcceptable(page, nameAt, tagEnd)) return false;
        }
        const int block = BlockNamed(name);
        if (block == kBlocks || (afterName < end && IsNameChar(page[afterName]))) continue;
        if (!closing) {
            ++open[block];
            if (open[kUl] + open[kOl] + open[kDl] > kMaxHelpListNesting ||
                open[kPre] > kMaxHelpPreNesting)
                return false;
        } else if (endTagsClose && atTagStart && open[block] > 0 &&
                   (afterName >= end || IsSpace(page[afterName]) || page[afterName] == L'>')) {
            --open[block];
        }
    }
    return true;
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
    if (!HelpPageAcceptable(raw)) return refuse();
    const wxString page = DecodePage(bytes, raw);
    if (!HelpPageAcceptable(page)) return refuse();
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
