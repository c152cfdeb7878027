/*
 * Sends out the patch colour with its channels cut to whole numbers, then sleeps for the monitor
 * command time.
 */
#include "displayhardware/CalTargetDisplayDorra.h"

#include "display/DisplayTimings.h"
#include "settings/Utilities.h"

CalTargetDisplayDorra::CalTargetDisplayDorra(QObject* parent) : QObject(parent) {}

void CalTargetDisplayDorra::showPatch() {
  emit sgDisplayPatchForDDC(int(red), int(green), int(blue));
  Utilities::sleepMs(unsigned(DisplayTimings::current().monitorCommandMs));
}
