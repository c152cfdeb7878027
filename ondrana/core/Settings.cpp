#include "core/Settings.h"

#include "core/OptionTable.h"

namespace {
QMap<int, QString> buildSpotCorrectionPatchChoices() {
  QMap<int, QString> m;
  m.insert(0, OptionTable::tr("None"));
  m.insert(1, OptionTable::tr("5 Patches"));
  m.insert(2, OptionTable::tr("17 Patches"));
  m.insert(3, OptionTable::tr("25 Patches"));
  return m;
}

QMap<int, QString> buildDeviceColorSpaceChoices() {
  QMap<int, QString> m;
  m.insert(-1, OptionTable::tr("Please select..."));
  m.insert(0, QStringLiteral("RGB"));
  m.insert(1, QStringLiteral("CMYK"));
  m.insert(2, QStringLiteral("CMYK + 1"));
  m.insert(3, QStringLiteral("CMYK + 2"));
  m.insert(4, QStringLiteral("CMYK + 3"));
  m.insert(5, QStringLiteral("CMYK + 4"));
  return m;
}

QMap<int, QString> tableSizes() {
  QMap<int, QString> m;
  m.insert(-1, OptionTable::tr("None"));
  m.insert(0, OptionTable::tr("Small"));
  m.insert(1, OptionTable::tr("Medium"));
  m.insert(2, OptionTable::tr("Large"));
  return m;
}

// Fills a first-use table once.
template <typename Build>
QMap<int, QString> firstUse(QMap<int, QString>& table, Build build) {
  if (table.isEmpty())
    table = build();
  return table;
}
} // namespace

const QMap<int, QString> Settings::spotCorrectionPatchChoices = buildSpotCorrectionPatchChoices();
const QMap<int, QString> Settings::deviceColorSpaceChoices = buildDeviceColorSpaceChoices();

Settings::Settings() {
  fileName_ = QStringLiteral("ReZiV2Udavidi.ini");
  openSettingsFile();
  writeDefaults();
}

void Settings::writeDefaults() {
  writeDefault(QStringLiteral("RootIPAddress"), QStringLiteral("192.168.1"));
  writeDefault(QStringLiteral("AdminUdpPort"), 45454);
  writeDefault(QStringLiteral("ServiceUdpPort"), 45455);
  writeDefault(QStringLiteral("AdminTcpPort"), 9012);
  writeDefault(QStringLiteral("TrayTcpPort"), 9013);
  writeDefault(QStringLiteral("ControlPanelExePath"), QStringLiteral("../../../Debug/ControlPanel.app"));
  writeDefault(QStringLiteral("PopupProfilingReminder"), true);
  writeDefault(QStringLiteral("PublishDisplayStatus"), true);
}

QString Settings::rootIPAddress() const {
  return store_->value(QStringLiteral("RootIPAddress"), QStringLiteral("192.168.1")).toString();
}
int Settings::adminUdpPort() const { return store_->value(QStringLiteral("AdminUdpPort"), 45454).toInt(); }
int Settings::serviceUdpPort() const { return store_->value(QStringLiteral("ServiceUdpPort"), 45455).toInt(); }
int Settings::adminTcpPort() const { return store_->value(QStringLiteral("AdminTcpPort"), 9012).toInt(); }
int Settings::trayTcpPort() const { return store_->value(QStringLiteral("TrayTcpPort"), 9013).toInt(); }
QString Settings::controlPanelExePath() const {
  return store_->value(QStringLiteral("ControlPanelExePath"), QStringLiteral("../../../Debug/ControlPanel.app")).toString();
}
bool Settings::popupProfilingReminder() const { return store_->value(QStringLiteral("PopupProfilingReminder"), true).toBool(); }
bool Settings::publishDisplayStatus() const { return store_->value(QStringLiteral("PublishDisplayStatus"), true).toBool(); }

QMap<int, QString> Settings::aToBTableSizeChoices() {
  static QMap<int, QString> table;
  return firstUse(table, tableSizes);
}

QMap<int, QString> Settings::bToATableSizeChoices() {
  static QMap<int, QString> table;
  return firstUse(table, tableSizes);
}

QMap<int, QString> Settings::profileSizeChoices() {
  static QMap<int, QString> table;
  return firstUse(table, [] {
    QMap<int, QString> m;
    m.insert(0, OptionTable::tr("Custom"));
    m.insert(1, OptionTable::tr("Optimize Quality"));
    m.insert(2, OptionTable::tr("Optimize Size"));
    return m;
  });
}

QMap<int, QString> Settings::printerTypeNames() {
  static QMap<int, QString> table;
  return firstUse(table, [] {
    QMap<int, QString> m;
    m.insert(0, OptionTable::tr("RGB Printer"));
    m.insert(1, OptionTable::tr("CMYK Printer"));
    m.insert(2, OptionTable::tr("CMYK+1 Printer"));
    m.insert(3, OptionTable::tr("CMYK+2 Printer"));
    m.insert(4, OptionTable::tr("CMYK+3 Printer"));
    m.insert(5, OptionTable::tr("CMYK+4 Printer"));
    return m;
  });
}

int Settings::deviceChannelCount(int deviceColorSpace) {
  return OptionTable::inRange(deviceColorSpace, 0, 5) ? deviceColorSpace + 3 : 0;
}

int Settings::spotColorCorrectionMode(int choice) { return OptionTable::inRange(choice, 0, 3) ? choice : -1; }

int Settings::aToBTableSizeToEngine(int size) { return OptionTable::inRange(size, 0, 3) ? size + 1 : 5; }
int Settings::aToBTableSizeFromEngine(int code) { return OptionTable::inRange(code, 1, 4) ? code - 1 : -1; }
int Settings::bToATableSizeToEngine(int size) { return aToBTableSizeToEngine(size); }
int Settings::bToATableSizeFromEngine(int code) { return aToBTableSizeFromEngine(code); }

int colorSpaceForDeviceColorSpace(int deviceColorSpace) {
  switch (deviceColorSpace) {
    case 0: return 5;
    case 1: return 9;
    case 2: case 3: case 4: case 5: return deviceColorSpace + 11;
    default: return 29;
  }
}

int deviceColorSpaceForColorSpace(int engineColorSpace) {
  switch (engineColorSpace) {
    case 5: return 0;
    case 9: return 1;
    case 13: case 14: case 15: case 16: return engineColorSpace - 11;
    default: return -1;
  }
}
