#pragma once
// A printer profile: a profile with nothing of its own beyond the base.

#include "formats/cxf3/Profile.h"

class PrinterProfile : public Profile {};
