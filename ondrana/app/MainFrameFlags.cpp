#include "MainFrameFlags.h"

bool gIsM3HeadAttached = false;
