// The application object.
#pragma once

#include <wx/app.h>

class MyApp : public wxApp {
  public:
    bool OnInit() override;
    int OnExit() override;
};

// True when the data folder exists; otherwise says which folder is missing, in a message box,
// and the program must not start.
bool CheckDataFolder();
// The program's start-up, from the default encoding to the start window shown.
void StartProgram();
// Brings the program's current window to the front (asked for by a second copy).
void RaiseProgramWindow();
