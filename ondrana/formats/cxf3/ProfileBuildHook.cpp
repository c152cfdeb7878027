/*
 * Defines the program-wide build hook, empty until a function is assigned.
 */
#include "formats/cxf3/ProfileBuildHook.h"

namespace Cxf3Hooks {

PrinterProfileBuild printerProfileBuild;

}  // namespace Cxf3Hooks
