#pragma once
// The default display instrument: its name (kept in the workflow settings),
// its kind number and the instrument framework's identifier.

#include "core/InstrumentNames.h"

#include <QObject>
#include <QString>

#include <string>

class WorkflowSettings;

class DeviceSettings : public QObject {
  Q_OBJECT
 public:
  static DeviceSettings* instance();

  QString defaultDisplayDeviceRecord() const;
  // 0 ZaDav 3 SA, 1 ZaDav 3 PLUS, 3 ZaDav 2, 17 QeDisplay, 18 QeDisplay PLUS;
  // -1 while not known.
  int defaultDisplayDeviceKind();
  // Kinds 17 and 18 are the display colorimeter; the others spectrophotometers.
  static bool isColorimeterKind(int kind) { return kind == 17 || kind == 18; }
  std::string defaultDisplayDeviceIdentifier();
  void setDefaultDisplayDeviceName(const QString& name);
  void setDefaultDisplayDeviceIdentifier(const QString& identifier);
  // The default-display-device name of an instrument framework identifier
  // ("ZaDav 2", "QeDisplay", "ZaDav 3 SA"); empty for one that is no
  // display instrument.
  static QString displayDeviceName(const std::string& identifier);
  void updateDefaultDisplayDeviceKind(const QString& name);
  bool hasDefaultDisplayDevice() const;

 signals:
  void sgDefaultDisplayDeviceChanged();

 private:
  DeviceSettings();
  WorkflowSettings* workflowSettings_;
  int kind_ = -1;
};
