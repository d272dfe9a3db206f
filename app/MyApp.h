// The application object.
#pragma once

#include <wx/app.h>

class MyApp : public wxApp {
  public:
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

  private:
    // Another copy was running and came to the front at this copy's request.
    bool m_handedOver = false;
};

// True when the data folder exists; otherwise says which folder is missing, in a message box,
// and the program must not start.
bool CheckDataFolder();
// Polish for the window library's texts and boxes, the desktop's language for its dialogs, and
// the library's error box shown through the program's one box function.
void UsePolishAndItsBoxes();
// True when this copy is the one to run (it then holds the single-copy lock and listens);
// false when another copy runs: it answered and comes to the front (*handedOver then true), or it
// does not answer, which a box says.
bool StartAsTheOnlyCopy(bool* handedOver = nullptr);
// The program's start-up, from the default encoding to the start window shown.
void StartProgram();
// Brings the program's current window to the front (asked for by a second copy).
void RaiseProgramWindow();
