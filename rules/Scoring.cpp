#include "window/GraFrame.h"

bool GraFrame::TouchesExisting() {
    return false;
}
bool GraFrame::TilesInLine() {
    return true;
}
bool GraFrame::WordInDictionary(int32_t, int32_t, bool) {
    return false;
}
bool GraFrame::AllWordsValid() {
    return false;
}
uint32_t GraFrame::WordScore(int32_t, int32_t, bool) {
    return 0;
}
uint32_t GraFrame::MoveScore() {
    return 0;
}
