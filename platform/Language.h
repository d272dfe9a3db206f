// The program speaks Polish whatever the desktop's language.
#pragma once

class wxLog;

// At start: the desktop's dialogs (file and colour choosers) follow the desktop's language,
// and the window library's own texts (its boxes, the titles and buttons it gives the desktop's
// dialogs) come from its Polish catalogue, which needs no Polish locale on the system.
void UsePolish();

// The window library shows the errors of its log in its own box at its next idle moment; this
// log shows that box through ShowModalDialog, like every other box of the program.
wxLog* NewErrorBoxLog();
