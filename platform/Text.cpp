#include "platform/Text.h"

#include <cstring>

#include <wx/strconv.h>

namespace {
wxCSConv& Cp1250() {
    static wxCSConv conv(wxFONTENCODING_CP1250);
    return conv;
}
} // namespace

wxString FromCp1250(const char* text) {
    return text ? FromCp1250(text, std::strlen(text)) : wxString();
}

wxString FromCp1250(const char* text, size_t length) {
    wxString whole(text, Cp1250(), length);
    if (!whole.empty() || length == 0) return whole;
    // The library gives up on the whole text when one byte has no character in the code page
    // (0x81, 0x83, 0x88, 0x90, 0x98): each byte is converted alone, such a byte shown as the
    // replacement character. That character has no code going back, so a path holding it is
    // never stored (ToCp1250 reports it).
    wxString out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        wchar_t wide[2] = {0, 0};
        if (text[i] != 0 && Cp1250().ToWChar(wide, 2, text + i, 1) == 1 && wide[0] != 0)
            out += wide[0];
        else if (text[i] == 0)
            out += wxUniChar(0);
        else
            out += wxUniChar(0xFFFD);
    }
    return out;
}

std::string ToCp1250(const wxString& text, bool* ok) {
    if (ok) *ok = true;
    std::string out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        wchar_t wide[2] = {static_cast<wchar_t>(ch.GetValue()), 0};
        char narrow[8];
        size_t n = Cp1250().FromWChar(narrow, sizeof narrow, wide, 1);
        if (n == 1 && (narrow[0] != 0 || wide[0] == 0)) {
            out.push_back(narrow[0]);
        } else {
            if (ok) *ok = false;
            out.push_back('?');
        }
    }
    return out;
}
