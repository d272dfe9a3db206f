#include "platform/Text.h"

#include <wx/strconv.h>

namespace {
wxCSConv& Cp1250() {
    static wxCSConv conv(wxFONTENCODING_CP1250);
    return conv;
}
} // namespace

wxString FromCp1250(const char* text) {
    return text ? wxString(text, Cp1250()) : wxString();
}

wxString FromCp1250(const char* text, size_t length) {
    return wxString(text, Cp1250(), length);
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
