// The key configuration screen is not built yet.
#include "input/input.h"

void KeyConfigScreen() {}
