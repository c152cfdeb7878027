#include "DisplaySelector.h"

#include "DeviceProfileRecordManager.h"

DisplaySelector* DisplaySelector::instance() {
  static DisplaySelector* selector = new DisplaySelector;
  return selector;
}

void DisplaySelector::setDisplayIds(const QStringList& ids) {
  ids_ = ids;
  if (selected_ >= ids_.size())
    selected_ = -1;
}

QString DisplaySelector::selectedDisplayName() const {
  if (selected_ < 0 || selected_ >= ids_.size())
    return QString();
  // Displays are kind 0 in the device records; this build's text hook
  // leaves the key as it is.
  return DeviceProfileRecordManager::instance()->record(0, ids_.at(selected_)).calibrationMatrix;
}
