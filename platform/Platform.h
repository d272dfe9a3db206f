// Stand-ins for the handheld's own platform calls.
#pragma once

class wxDialog;
class wxFileDialog;
class wxString;
class wxWindow;

// On-screen keyboard. The desktop has a real keyboard, so showing the panel only records the
// request; IsKeyboardShown tells what the handheld would show.
constexpr int SIPF_OFF = 0;
constexpr int SIPF_ON = 1;
int SipShowIM(int flags);
bool IsKeyboardShown();

// Makes a window the active one before another top-level window opens.
void SetActiveWindow(wxWindow* window);

// Every modal dialog of the program is shown through this function, so that a test can answer
// it instead of a person. The hook, when set, replaces ShowModal and returns the result.
using ModalHook = int (*)(wxDialog& dialog);
int ShowModalDialog(wxDialog& dialog);
ModalHook SetModalHook(ModalHook hook);

// Shows a file chooser through ShowModalDialog; on wxID_OK *chosen is the file it returned.
// The desktop's native chooser takes a selection only from a person, so a modal hook that
// answers a chooser names its file with SetChosenFile.
int ShowFileDialog(wxFileDialog& dialog, wxString* chosen);
void SetChosenFile(const wxString& path);

// A message box with an OK button, shown through ShowModalDialog.
int ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption);
