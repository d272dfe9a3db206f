#include "window/GraFrame.h"

#include <wx/event.h>

void GraFrame::OnMouse(wxMouseEvent&) {}
