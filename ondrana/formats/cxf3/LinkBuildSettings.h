#pragma once
// What a device-link build reads of its workflow: the two sides (0 the
// source, 1 the destination) and the link settings, handed to the link
// document by the workflow that builds, so the document reads no workflow.
// The charts stay the workflow's and must outlive the build.

#include <QMap>
#include <QString>

class TestChartInfo;

struct LinkBuildSide {
  QString profilePath;
  // The engine colour-space code of the side's profile; 29 while none was
  // determined.
  int colorSpace = 29;
  double perceptualSaturation = 0;
  double perceptualContrast = 0;
  double smoothing = 0;
  // The most ink the side's press may be given, in percent; 0 for none.
  int inkLimit = 0;
  TestChartInfo* chart = nullptr;

  // False for the undetermined code.
  bool colorSpaceKnown() const { return colorSpace != 29; }
};

// One colour kept by the link, by colour kind.
struct LinkPreservedColor {
  bool preserve = false;
  int level = 0;    // "ToneRange…"
  int spread = 0;   // "ColorRange…"
  int mapping = 0;  // "SolidInkMapping…"
};

struct LinkBuildSettings {
  LinkBuildSide sides[2];
  // By colour kind, 0 cyan .. 6 blue.
  LinkPreservedColor preserved[7];
  int linkTableGridPoints = 0;
  // The link record's values the parameters are made from.
  int profileVersion = 1;
  int embeddedProfileVersion = -1;
  int colorMapping = 0;
  int blackGenerationType = 1;
  int blackStart = 30;
  int blackWidth = 100;
  int maxBlack = 100;
  int blackCurve = 0;
  int totalInkCoverage = 400;
  bool maximumBlack = false;
  bool intelligentBlack = true;
  // The link settings as attributes: the link profile's meta data.
  QMap<QString, QString> settingsAttributes;
};
