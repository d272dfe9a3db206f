#include "window/GraFrame.h"

void GraFrame::UpdateMoveStatus() {}
