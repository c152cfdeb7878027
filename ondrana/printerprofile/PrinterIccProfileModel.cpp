#include "PrinterIccProfileModel.h"

#include "ProfileSettingsInfo.h"

PrinterIccProfileModel::PrinterIccProfileModel(ProfileSettingsInfo* settings, QObject* parent)
    : QObject(parent), settings_(settings) {}

void PrinterIccProfileModel::clearProfileName() {
  if (settings_) settings_->profileFileName.clear();
}
