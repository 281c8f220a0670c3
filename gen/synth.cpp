#include "toolkit.h"
#include "audio.h"
