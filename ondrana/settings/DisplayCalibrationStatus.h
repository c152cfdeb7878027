#pragma once
// Choices of the display patch-set pages.

#include <QMap>
#include <QString>

class DisplayCalibrationStatus {
 public:
  // 0 "Small", 1 "Medium", 2 "Large".
  static QMap<int, QString> patchSizeNames();
};
