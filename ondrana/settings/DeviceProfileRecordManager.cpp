/*
 * Stores and reads the settings of each display or printer in the native settings, under Devices,
 * then Displays or Printers, then the device id. The manager builds these paths; the writer wraps
 * one QSettings object and its current group. That group is shared state: each method starts at
 * the root and has to close as many groups as it opened, or the next call would work in the wrong
 * place.
 */
#include "settings/DeviceProfileRecordManager.h"

#include "core/BaseSettings.h"
#include "core/Product.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"

namespace {
const QString kDevices = QStringLiteral("Devices");
const QString kDisplays = QStringLiteral("Displays");
} // namespace

bool DeviceProfileRecord::operator==(const DeviceProfileRecord& o) const {
  return kind == o.kind && deviceId == o.deviceId && profileFileName == o.profileFileName &&
         profileCreationTime == o.profileCreationTime && calibrationMatrix == o.calibrationMatrix &&
         reminder == o.reminder && ambientMonitoringMode == o.ambientMonitoringMode &&
         ambientLightPeriod == o.ambientLightPeriod;
}

DeviceProfileRecordWriter::DeviceProfileRecordWriter() {
  // The records are written back into the file: one that does not read
  // whole is set aside first, as every settings file is.
  BaseSettings::keepAsideWhenUnreadable(
      BaseSettings::nativeSettingsFile(Product::organizationName(), Product::applicationName()));
  store_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Product::organizationName(),
                                       Product::applicationName());
}

DeviceProfileRecordWriter::~DeviceProfileRecordWriter() = default;

bool DeviceProfileRecordWriter::beginGroup(const QString& group) {
  // Has to be asked before entering, because childGroups lists the children of the current group.
  // The group is entered even when it did not exist, so endGroup is due either way.
  const bool existed = store_->childGroups().contains(group);
  store_->beginGroup(group);
  return existed;
}
void DeviceProfileRecordWriter::endGroup() { store_->endGroup(); }
QStringList DeviceProfileRecordWriter::childGroups() const { return store_->childGroups(); }
void DeviceProfileRecordWriter::setString(const QString& key, const QString& text) { store_->setValue(key, text); }
// Stored as ISO text without milliseconds, so a time read back can differ from the one stored by
// less than a second.
void DeviceProfileRecordWriter::setDateTime(const QString& key, const QDateTime& time) {
  store_->setValue(key, time.toString(Qt::ISODate));
}
// Written as text "1" or "0", which flag() reads back through QVariant's conversion: "0" and an
// empty text are false.
void DeviceProfileRecordWriter::setFlagText(const QString& key, bool flag) {
  setString(key, flag ? QStringLiteral("1") : QStringLiteral("0"));
}
void DeviceProfileRecordWriter::setInt(const QString& key, int value) { store_->setValue(key, value); }
void DeviceProfileRecordWriter::setDouble(const QString& key, double value) { store_->setValue(key, value); }
void DeviceProfileRecordWriter::setValue(const QString& key, const QVariant& value) { store_->setValue(key, value); }
void DeviceProfileRecordWriter::setBool(const QString& key, bool value) { store_->setValue(key, value); }
void DeviceProfileRecordWriter::remove(const QString& key) { store_->remove(key); }
QString DeviceProfileRecordWriter::string(const QString& key) const { return store_->value(key).toString(); }
QDateTime DeviceProfileRecordWriter::dateTime(const QString& key) const {
  // A missing or malformed text gives an invalid QDateTime.
  return QDateTime::fromString(store_->value(key).toString(), Qt::ISODate);
}
bool DeviceProfileRecordWriter::flag(const QString& key) const { return boolValue(key, false); }
bool DeviceProfileRecordWriter::boolValue(const QString& key, bool d) const { return store_->value(key, d).toBool(); }
// The default d applies only to a missing key; a stored text that is no number gives 0.
int DeviceProfileRecordWriter::intValue(const QString& key, int d) const { return store_->value(key, d).toInt(); }
int DeviceProfileRecordWriter::intFromDouble(const QString& key) const {
  // The fraction is cut off, not rounded: 2.9 gives 2.
  return static_cast<int>(store_->value(key, 0.0).toDouble());
}
// Looks at subgroups of the current group only; keys directly in it do not count.
bool DeviceProfileRecordWriter::isEmpty() const { return store_->childGroups().isEmpty(); }
bool DeviceProfileRecordWriter::contains(const QString& key) const { return store_->contains(key); }
void DeviceProfileRecordWriter::sync() { store_->sync(); }

DeviceProfileRecordManager* DeviceProfileRecordManager::instance() {
  // Never deleted, so the store's destructor does not write at exit. Late changes need sync() or a
  // further turn of Qt's event loop.
  static DeviceProfileRecordManager* const object = new DeviceProfileRecordManager;
  return object;
}

DeviceProfileRecordManager::DeviceProfileRecordManager() : writer_(std::make_unique<DeviceProfileRecordWriter>()) {}

DeviceProfileRecordManager::~DeviceProfileRecordManager() = default;

void DeviceProfileRecordManager::sync() { writer_->sync(); }

// Writes four values below Devices/Displays and the display's id; other keys of that display stay
// as they are.
void DeviceProfileRecordManager::saveDisplayAdjustments(const DisplayProfileOptionsInfo& options) {
  writer_->beginGroup(kDevices);
  writer_->beginGroup(kDisplays);
  writer_->beginGroup(options.displayId);
  writer_->setString(QStringLiteral("CalibrationMatrix"), options.calibrationMatrix);
  writer_->setBool(QStringLiteral("Brightness"), options.adjustBrightness);
  writer_->setBool(QStringLiteral("Contrast"), options.adjustContrast);
  writer_->setBool(QStringLiteral("RGBGains"), options.adjustRGBGains);
  writer_->endGroup();
  writer_->endGroup();
  writer_->endGroup();
}

void DeviceProfileRecordManager::setDisplayValue(const QString& key, const QVariant& value, const QString& displayId) {
  writer_->beginGroup(kDevices);
  writer_->beginGroup(kDisplays);
  writer_->beginGroup(displayId);
  writer_->setValue(key, value);
  writer_->endGroup();
  writer_->endGroup();
  writer_->endGroup();
}

// Gives a default record when the kind is unsupported, the id is empty or the device has no group.
// Kinds 0 and 2 are both looked up under Displays, kind 1 under Printers.
DeviceProfileRecord DeviceProfileRecordManager::record(int kind, const QString& deviceId) {
  DeviceProfileRecord result;
  writer_->beginGroup(kDevices);
  // Counts the groups opened, since the branches open different numbers: one for an unsupported
  // kind, two for an empty id, three otherwise.
  int depth = 1;
  bool found = false;
  if (kind == 0 || kind == 2 || kind == 1) {
    writer_->beginGroup(kind == 1 ? QStringLiteral("Printers") : kDisplays);
    ++depth;
    // An empty id would name the kind's own group, not a device.
    if (!deviceId.isEmpty()) {
      // Counted even when the device is not found, because the writer enters the group regardless.
      found = writer_->beginGroup(deviceId);
      ++depth;
    }
  } else {
    logDisplayError(QStringLiteral("DeviceProfileRecordManager.cpp:162"),
                    QStringLiteral("Unsupported device type: %1").arg(kind));
  }
  if (found) {
    result.kind = kind;
    result.deviceId = deviceId;
    // Without reminder support these three keep the record's initial values, even if the file
    // holds others.
    if (Product::supportsProfileReminder()) {
      result.reminder = writer_->intValue(QStringLiteral("Reminder"), 0);
      result.ambientMonitoringMode = writer_->intValue(QStringLiteral("AmbientMonitoringMode"), 0);
      result.ambientLightPeriod = writer_->intValue(QStringLiteral("PerformAmbientLightPeriod"), 0);
    }
    result.calibrationMatrix = writer_->string(QStringLiteral("CalibrationMatrix"));
    // Keys missing from a device's group read as brightness and contrast on and RGB gains off.
    result.brightness = writer_->boolValue(QStringLiteral("Brightness"), true);
    result.contrast = writer_->boolValue(QStringLiteral("Contrast"), true);
    result.rgbGains = writer_->boolValue(QStringLiteral("RGBGains"), false);
  }
  while (depth-- > 0)
    writer_->endGroup();
  return result;
}

QStringList DeviceProfileRecordManager::profileFilenames() {
  QStringList names;
  writer_->beginGroup(kDevices);
  writer_->beginGroup(kDisplays);
  // The list of ids is taken once before the loop, so entering and leaving groups inside it does
  // not disturb it.
  for (const QString& id : writer_->childGroups()) {
    writer_->beginGroup(id);
    // A display without a file name adds an empty string, so the result has one entry per display,
    // in the order of displayIds().
    names << writer_->string(QStringLiteral("ProfileFilename"));
    writer_->endGroup();
  }
  writer_->endGroup();
  writer_->endGroup();
  return names;
}

QStringList DeviceProfileRecordManager::displayIds() {
  writer_->beginGroup(kDevices);
  writer_->beginGroup(kDisplays);
  const QStringList ids = writer_->childGroups();
  writer_->endGroup();
  writer_->endGroup();
  return ids;
}

void DeviceProfileRecordManager::setConnectedDisplays(const QStringList& connected) {
  // Opens the path from the root and closes it fully for each id, because displayIds() below also
  // starts from the root.
  auto mark = [this](const QString& id, bool on) {
    writer_->beginGroup(kDevices);
    writer_->beginGroup(kDisplays);
    writer_->beginGroup(id);
    writer_->setFlagText(QStringLiteral("DisplayConnected"), on);
    writer_->endGroup();
    writer_->endGroup();
    writer_->endGroup();
  };
  // Also creates the group of a display not yet on file, after which record() finds it.
  for (const QString& id : connected)
    mark(id, true);
  // Runs after the connected ones are marked. With A and B on file and B and C connected, B and C
  // get "1" and A gets "0".
  for (const QString& id : displayIds())
    if (!connected.contains(id))
      mark(id, false);
}
