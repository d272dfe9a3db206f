#include "window/GraFrame.h"

void GraFrame::DrawInfoPanel(wxDC&) {}
void GraFrame::DrawBlankChooser(wxDC&) {}
void GraFrame::ShowAcceptPrompt() {}
void GraFrame::ShowTurnBar() {}
void GraFrame::ShowHandOver() {}
void GraFrame::SetStatusCaption(const wxString&) {}
