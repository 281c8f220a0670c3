// Flow pieces whose screens are not built yet.
#include "flow/flow.h"

int32_t PauseCapture;

void TitleMenu() {}
void PauseControl() {}
void DrawEnding() {}
