/*
 * Records on-screen keyboard requests, raises and focuses windows, and sends every modal dialog
 * through an optional hook. ShowFileDialog clears the hook's chosen-file flag before and after the
 * dialog. Only a SetChosenFile call made while that dialog is up replaces the dialog's own path.
 */
#include "platform/Platform.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace {
bool keyboardShown = false;
ModalHook modalHook = nullptr;
bool hookChoseFile = false;
wxString hookFile;
} // namespace

// Any flag other than SIPF_ON records the keyboard as hidden. The call always reports success.
int SipShowIM(int flags) {
    keyboardShown = (flags == SIPF_ON);
    return 1;
}

bool IsKeyboardShown() {
    return keyboardShown;
}

void SetActiveWindow(wxWindow* window) {
    if (!window) return;
    window->Raise();
    window->SetFocus();
}

int ShowModalDialog(wxDialog& dialog) {
    if (modalHook) return modalHook(dialog);
    return dialog.ShowModal();
}

// Hands back the hook it replaced, so that a test can put it back when it ends.
ModalHook SetModalHook(ModalHook hook) {
    ModalHook previous = modalHook;
    modalHook = hook;
    return previous;
}

int ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption) {
    wxMessageDialog dialog(parent, text, caption, wxOK);
    return ShowModalDialog(dialog);
}

int ShowFileDialog(wxFileDialog& dialog, wxString* chosen) {
    hookChoseFile = false;
    const int result = ShowModalDialog(dialog);
    if (result == wxID_OK) *chosen = hookChoseFile ? hookFile : dialog.GetPath();
    hookChoseFile = false;
    return result;
}

void SetChosenFile(const wxString& path) {
    hookChoseFile = true;
    hookFile = path;
}
