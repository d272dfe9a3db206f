#include "window/GraFrame.h"

// Laying tiles and taking them back; filled in with the move rules.
void GraFrame::ResetTurnState() {}
int32_t GraFrame::HitRackOrTakeBack(int32_t, int32_t) {
    return -1;
}
bool GraFrame::CanDropAt(int32_t, int32_t) {
    return false;
}
void GraFrame::PutLetterOnBoard(int32_t, int32_t) {}
bool GraFrame::MoveTileToEnd(int32_t, int32_t) {
    return false;
}
void GraFrame::ClearBlank(int32_t, int32_t) {}
void GraFrame::TakeBackLastTile() {}
void GraFrame::UnselectExchangeTile(int32_t) {}
void GraFrame::UpdateExchangeButton() {}
