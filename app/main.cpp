// The process entry: the window library creates MyApp and runs its event loop.
#include "app/MyApp.h"

wxIMPLEMENT_APP(MyApp);
