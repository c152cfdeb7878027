#pragma once
// The values read from a CGATS header: what the data-format line announces,
// the measurement condition, calibration standard and instrument, the
// keywords that size the body and the chart, the extra-ink colours, and the
// chart reader's block. A record serves one read.

#include <QString>
#include <QStringList>
#include <QVector>

// One name=value attribute of a custom header block.
class AttributePair {
 public:
  // Exactly one "=" splits the text; anything else is logged and false.
  bool parse(const QString& text);
  QString name;
  QString value;
};

class CGATSHeaderInfo {
 public:
  int testChartType = 13;
  int deviceColorSpace = -1;
  int measurementCondition = -1;
  int calibrationStandard = 1;
  int instrument = 3;
  int serialNumber = 0;
  bool hasSampleId = false;
  bool hasSampleName = false;
  bool hasXYZ = false;
  bool hasXyY = false;
  bool hasStdDev = false;
  bool hasDeviceValues = false;
  bool hasLab = false;
  bool hasLCh = false;
  bool hasSpectral = false;
  bool hasFullSpectralRange = true;
  // How the device values stand in the file: 0 in the fields of the
  // device colour space; 1 one GRAY field, read as RGB of three equal
  // channels; 2 three CMY_ fields or 3 the CMYK_ fields of cyan, magenta and
  // yellow alone, each read as CMYK without black; 4 one GRAY_K field (a
  // black ink), or a GRAY field of a sheet whose COLOR_REP names black ink
  // ("K_LAB"), read as CMYK of black alone; 5 one GRAY_W field (white in
  // percent), read as RGB of three equal channels.
  int deviceFieldForm = 0;
  // The device fields in channel order where the format names its inks by
  // their letters (CMYKOG_C ... CMYKOG_G); empty otherwise.
  QStringList deviceFields;
  // RGB and grey device values in percent (0 to 100) rather than 0 to 255:
  // a sheet that describes its colour representation (COLOR_REP), or a
  // sheet of the types that keep every value in percent. A value above 100
  // puts the sheet on 0 to 255 all the same.
  bool deviceInPercent = false;
  // The wavelengths of spectral fields on a grid other than 380 to 730 or
  // 400 to 700 nm by 10 nm (380 to 780 by 20, say), evenly spaced; the
  // spectra are interpolated onto 380 to 730 nm. Empty otherwise.
  QVector<int> spectralBands;
  bool hasDensities = false;
  bool hasDensityType = false;
  int rowLength = -1;
  int numberOfFields = -1;
  int numberOfStrips = 0;
  int numberOfSets = -1;
  // The value that stands for a reflectance of 1 in the spectral fields
  // (SPECTRAL_NORM); 0 when the file gives none.
  double spectralNorm = 0;
  // The value that stands for Y = 1 (the perfect white) in the XYZ fields:
  // 100 for the sheets kept in percent, else what XYZ_NORM says; 0 when the
  // file gives no scale.
  double xyzNorm = 0;
  QStringList plusColors;
  // The data format's field names, in the order of a data line's fields.
  QStringList fieldNames;
  bool hasGapToPatchRatio = false;
  // The chart reader's block ("Sorta_INFO").
  bool hasSortaInfo = false;
  int numberOfRows = 0;
  int numberOfColumns = 0;
  float chartSizeX = 0;
  float barSizeX = 0;
  float barSizeY = 0;
  float distancePaperEdgeToBar = 0;
  float distBarToFirstLine = 0;
  float markersDistance = 0;
  float patchSizeX = 0;
  float patchSizeY = 0;
  float markerPatchDistance = 0;
  QString colorSpace;
  QString densityStandard;
  QString illumination;
  QString observer;
  QString type;

  // Whether some header line starts with "GAPTOPATCHRATIO".
  bool readGapToPatchRatio(const QStringList& headerLines);
  // Reads the first "Sorta_INFO" line's attributes; false without one.
  bool readSortaInfo(const QStringList& headerLines);
};
