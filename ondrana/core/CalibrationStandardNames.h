#pragma once
// Names of the instrument calibration standards: short names in data files,
// long names for the user, labelled conversion choices, and the codes of the
// calibration-standard conversion library.

#include <QMap>
#include <QString>

// Held as an int: -1 stands for "no standard declared" in the measurement
// records, a value the enumerators alone would leave undefined.
enum eDeviceCalibrationStandard : int {
  kCalibrationStandardUnknown = 0,
  kCalibrationStandardKvGA = 1,
  kCalibrationStandardFmDI = 2,
  kCalibrationStandardKvDI = 3,
  kCalibrationStandardNIST = 4,
  kCalibrationStandardReference = 5,
};

extern const QString kKvDIStandardName;
extern const QString kFmDIStandardName;
extern const QString kKvGAStandardName;
extern const QString kNISTStandardName;
extern const QString kReferenceStandardName;

class CalibrationStandardNames {
 public:
  // style 1: long names; 2 or 3: short names; null for any other style.
  const QMap<int, QString>* names(int style);
  bool copyLongName(int standard, QMap<int, QString>& target);
  static QString conversionSuffix(int standard, int declared, int recommended);
  // Declared standard -> (target standard -> label), rebuilt at each call.
  const QMap<int, QMap<int, QString>>& conversionChoices(int declared, int recommended);

 private:
  void fillLongNames();
  void fillShortNames();

  QMap<int, QString> longNames_;
  QMap<int, QString> shortNames_;
  QMap<int, QMap<int, QString>> conversionChoices_;
};

// Standard -> conversion-library code (-1: none).
const QMap<int, int>& engineStandardCodes();
