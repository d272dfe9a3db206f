// The game's text is Windows-1250; the window library works in wide strings.
#pragma once

#include <string>

#include <wx/string.h>

wxString FromCp1250(const char* text);
wxString FromCp1250(const char* text, size_t length);
// Converts to Windows-1250. A character without a code there makes *ok false (when given)
// and is written as '?'.
std::string ToCp1250(const wxString& text, bool* ok = nullptr);
