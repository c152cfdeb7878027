/*
 * Keeps the list of displays and the selected index in step with the device records. setDisplays
 * passes the names on to the id list and to the record manager; a matrix is written to both the
 * list and the record, and selectedDisplayName reads it back from the record.
 */
#include "settings/DisplaySelector.h"

#include "settings/DeviceProfileRecordManager.h"

DisplaySelector* DisplaySelector::instance() {
  static DisplaySelector* selector = new DisplaySelector;
  return selector;
}

void DisplaySelector::setDisplayIds(const QStringList& ids) {
  ids_ = ids;
  // With index 2 selected, a new list of two ids resets the selection to -1; index 1 would stay.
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

void DisplaySelector::setDisplays(const QList<DisplayInfo>& displays) {
  // A caller may pass the list it got from displays(); only the copy is skipped then.
  if (&displays != &displays_)
    displays_ = displays;
  QStringList names;
  for (const DisplayInfo& display : displays_)
    names << display.name;
  setDisplayIds(names);
  DeviceProfileRecordManager::instance()->setConnectedDisplays(names);
}

void DisplaySelector::setCalibrationMatrix(int index, const QString& matrixName) {
  if (index < 0 || index >= displays_.size() || matrixName.isEmpty())
    return;
  displays_[index].technologyType = matrixName;
  DeviceProfileRecordManager::instance()->setDisplayValue(QStringLiteral("CalibrationMatrix"), matrixName,
                                                          displays_[index].name);
}

QString DisplaySelector::calibrationMatrix(int index) const {
  return index >= 0 && index < displays_.size() ? displays_[index].technologyType : QString();
}
