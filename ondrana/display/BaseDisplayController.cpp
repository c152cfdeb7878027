#include "BaseDisplayController.h"

bool BaseDisplayController::isSaveCalibrationSupported() const { return false; }
bool BaseDisplayController::setCalibrationPath(const QString&) { return true; }
bool BaseDisplayController::saveCalibration(const QString&) { return true; }
