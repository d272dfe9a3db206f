#include "platform/Language.h"

#include "platform/Platform.h"

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

namespace {

class ErrorBoxLog : public wxLogGui {
  private:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title,
                                int style) override {
        wxMessageDialog box(nullptr, message, title, wxOK | style);
        ShowModalDialog(box);
    }
    // The library's own list of several messages is a dialog of its own; one box holding them
    // in the order they came says the same. A file that two readers could not open is named
    // once. A box of every message of a folder of missing pictures was taller than the screen,
    // its button out of reach: the first few say what went wrong.
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&,
                                   const wxArrayLong&, const wxString& title, int style) override {
        constexpr size_t kShown = 6;
        wxArrayString distinct;
        for (const wxString& message : messages)
            if (distinct.Index(message) == wxNOT_FOUND) distinct.Add(message);
        const size_t left = distinct.size() > kShown ? distinct.size() - kShown : 0;
        if (left > 0) {
            distinct.resize(kShown);
            distinct.Add(
                wxString::Format(wxString::FromUTF8("Pominięto dalsze komunikaty (%zu)."), left));
        }
        DoShowSingleLogMessage(wxJoin(distinct, L'\n', L'\0'), title, style);
    }
};

} // namespace

void UsePolish() {
    // Without a locale of its own the toolkit leaves every desktop dialog in English. A
    // language the system has no locale for leaves the "C" locale, which changes nothing. File
    // names are not touched: the library chose their encoding from the desktop at its start.
    wxUILocale::UseDefault();
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(wxLANGUAGE_POLISH);
    translations->AddStdCatalog();
}

wxLog* NewErrorBoxLog() {
    return new ErrorBoxLog;
}
