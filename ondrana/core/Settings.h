#pragma once
// The service settings file "ReZiV2Udavidi.ini", and the option tables and
// number conversions the printer workflows share.

#include "core/BaseSettings.h"

#include <QMap>
#include <QString>

class Settings : public BaseSettings {
 public:
  Settings();

  virtual void writeDefaults();

  QString rootIPAddress() const;
  int adminUdpPort() const;
  int serviceUdpPort() const;
  int adminTcpPort() const;
  int trayTcpPort() const;
  QString controlPanelExePath() const;
  bool popupProfilingReminder() const;
  bool publishDisplayStatus() const;

  // Complete from the start of the program (English texts).
  static const QMap<int, QString> spotCorrectionPatchChoices;
  static const QMap<int, QString> deviceColorSpaceChoices;
  // Built on first use, in the language active then.
  static QMap<int, QString> aToBTableSizeChoices();
  static QMap<int, QString> bToATableSizeChoices();
  static QMap<int, QString> profileSizeChoices();
  static QMap<int, QString> printerTypeNames();

  // 3 to 8 for the device colour spaces 0 to 5, else 0.
  static int deviceChannelCount(int deviceColorSpace);
  static int spotColorCorrectionMode(int choice);
  static int aToBTableSizeToEngine(int size);
  static int aToBTableSizeFromEngine(int code);
  static int bToATableSizeToEngine(int size);
  static int bToATableSizeFromEngine(int code);
};

// Device colour space (0 RGB, 1 CMYK, 2 to 5 CMYK + 1 to 4) <-> the engine's
// colour-space code (5, 9, 13 to 16; 29 for none).
int colorSpaceForDeviceColorSpace(int deviceColorSpace);
int deviceColorSpaceForColorSpace(int engineColorSpace);
