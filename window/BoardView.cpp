#include "window/GraFrame.h"

#include <wx/dcclient.h>

void GraFrame::DrawBackground(wxDC&) {}
void GraFrame::DrawBoard(wxDC&) {}
void GraFrame::DrawExchangeRow(wxDC&) {}
void GraFrame::DrawRack(wxDC&) {}
void GraFrame::RefreshChooserArea(wxDC&) {}
void GraFrame::DrawDragHover(wxDC&, int, int) {}
void GraFrame::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
}
void GraFrame::Redraw(bool) {}
