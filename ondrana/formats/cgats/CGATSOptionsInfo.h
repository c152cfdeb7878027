#pragma once
// The choices one CGATS export is made with: the dialect, the measurement
// condition, the columns, the number form, the spectral range and scale, the
// densities, the illuminant and observer of colours computed from spectra,
// the M0-only limit and the print-QA control wedge. Reading uses only the
// dialect code, which CGATSFile::openFile detects into the record. The keyed
// fields are kept between sessions by CGATSWrapper::saveOptions and
// CGATSWrapper::loadOptions.

#include <QString>

class CGATSOptionsInfo {
 public:
  // 0 own spectral, 1 own CIELab, 2 own custom, 3 Gravenor5 spectral,
  // 4 Gravenor5 CIELab, 5 IT8.7 CIELab, 6 HCT CIELab, 7 own Japan Color
  // CIELab; -1 while none is chosen.
  int selectedCGATSVersion = 0;
  // 0 M0, 1 M1, 2 M2; -1 every condition the patches hold.
  int selectedMeasurementCondition = -1;
  // The engine's illuminant (1 D50) and observer (0 2 degrees, 1 10
  // degrees) of colours computed from spectra; never stored.
  int illuminant = 1;
  int observer = 0;
  bool writeSampleID = true;
  bool writeSAMPLE_NAME = true;
  // The sample name is the patch's chart location rather than its name.
  bool writeSAMPLE_NAMELocationCode = true;
  bool writeXYZ = false;
  bool writexyY = false;
  bool writeInkColorValues = true;
  bool writeLab = false;
  bool writeLch = false;
  bool writeSpectrum = true;
  bool writeDensity = false;
  // The name of the density standard the densities are written in: the
  // application setting "Selected Density Type", which the export options
  // dialog hands over. Never stored here.
  QString densityType = QStringLiteral("Status T");
  bool writeMinusPaper = false;
  bool usePeriodSeparator = true;
  // XYZ and spectra from 0 to 1; from 0 to 100 when false.
  bool use0_1Scale = true;
  // Spectra from 380 to 730 nm; from 400 to 700 nm when false.
  bool use380_730Range = true;
  // Never stored.
  bool writeM0Only = false;
  // The print-QA workflow's control wedge; -1 elsewhere. Never stored.
  int controlWedgeType = -1;
};
