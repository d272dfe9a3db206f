#include "platform/Platform.h"

#include <wx/dialog.h>
#include <wx/window.h>

namespace {
bool keyboardShown = false;
ModalHook modalHook = nullptr;
} // namespace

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

ModalHook SetModalHook(ModalHook hook) {
    ModalHook previous = modalHook;
    modalHook = hook;
    return previous;
}
