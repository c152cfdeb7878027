#pragma once
// What the device-link workflow holds between its pages and its files: the
// current step, the link's name, both profiles with their colour-space codes,
// and the link settings. Values are written to maps as text: integers in
// decimal, booleans as 0 or 1, the smoothing values with six decimals.

#include "core/Step.h"

#include <QMap>
#include <QMetaType>
#include <QString>

struct LinkProfileInfo {
  // Colour kinds of the preserve-colour settings.
  enum { ColorKindCount = 7 };  // 0 cyan .. 3 black, 4 red, 5 green, 6 blue

  LinkProfileInfo();
  // Every field back to the value of a new record.
  void reset();

  Step workflowStep = Step::SelectSourceProfile;
  QString linkProfileName;
  QString sourceProfileName;
  QString destinationProfileName;
  int sourceColorSpace = 29;       // engine colour-space code; 29 none
  int destinationColorSpace = 29;

  int profileVersion = 1;          // 0 ICC 2, 1 ICC 4, -1 none chosen
  int embeddedProfileVersion = -1; // 2 an embedded ICC 5 profile; not written
  int colorMapping = 0;
  int blackGenerationType = 1;
  int solidInkMapping[ColorKindCount] = {0, 0, 0, 1, 0, 0, 0};
  bool preserve[ColorKindCount] = {};
  int toneRange[ColorKindCount] = {};
  int colorRange[ColorKindCount] = {};
  int blackStart = 30;
  int blackWidth = 100;
  int maxBlack = 100;
  int blackCurve = 0;
  int totalInkCoverage = 400;
  int linkTableSize = 2;
  double sourceSmoothing = 100;
  double destinationSmoothing = 100;
  bool maximumBlack = false;
  bool intelligentBlack = true;

  // The colour-kind part of a key ("Cyan" .. "Blue"); empty outside 0..6.
  static QString colorKindName(int kind);

  // The workflow keys "WorkflowType" .. "DestinationColorSpace".
  void getAttributes(QMap<QString, QString>& attributes) const;
  // Reads them back (all but "WorkflowType"); absent keys keep their values.
  void setAttributes(const QMap<QString, QString>& attributes);
  // The 41 link-settings keys "ProfileVersion" .. "IntelligentBlack": what a
  // settings file stores and a built link carries as its meta data. Entries
  // under other keys stay; reading skips unknown keys. A value that is not
  // a finite number (NaN, infinity, a decimal comma, a NUL byte, text), or
  // not a whole one where a whole number is kept, refuses the map: false,
  // the record unchanged, and *error names the key.
  void getSettingsAttributes(QMap<QString, QString>& parameters) const;
  bool setSettingsAttributes(const QMap<QString, QString>& parameters, QString* error = nullptr);
};

// Carried whole by the link page's drop signal.
Q_DECLARE_METATYPE(LinkProfileInfo)
