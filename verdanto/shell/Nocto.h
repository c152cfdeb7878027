#pragma once
// The module Nocto: hands the update feed to the update framework Nocto, bound
// by name in the bundle's Frameworks folder at each check.

#include "Binder.h"

#include <QString>

namespace Nocto {

// The framework: VDT_NOCTO_LIBRARY, else "../Frameworks/Nocto.so".
vdt::binder::Library& library();

// Trims a copy of the address: blank gives false without loading anything.
// Otherwise initialises the framework with the address (UTF-8) and, when it
// reports 0, starts the check (1 interactive, 0 silent) and gives true. A
// missing framework function raises FunctionNotFoundException.
bool CheckForUpdates(const QString& address, bool interactive);

} // namespace Nocto
