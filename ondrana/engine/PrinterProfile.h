#pragma once
// A printer profile: a profile with nothing of its own beyond the base.

#include "Profile.h"

class PrinterProfile : public Profile {};
