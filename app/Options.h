// The options panel's helpers that other code and the tests reach.
#pragma once

#include <string>

class wxSplashScreen;
class wxString;
class wxWindow;

// The picture shown while a newly chosen dictionary loads: a splash window centred on parent,
// drawn before the call returns. The caller destroys it when the dictionary is in.
wxSplashScreen* ShowLoadingPicture(wxWindow* parent);

// Takes a path returned by a file chooser in the form the settings file keeps. A path that
// the settings file could not hold (more than 99 characters, or a character without a
// Windows-1250 code) is refused with a message box under parent, captioned caption (UTF-8):
// false, and *devicePath is left alone.
bool TakeChosenPath(wxWindow* parent, const wxString& chosen, const char* caption,
                    std::string* devicePath);
