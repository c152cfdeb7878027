/*
 * Holds the default display instrument in three forms and converts between them. The name is the
 * stored form and lives in WorkflowSettings; the kind is derived from it on first demand and
 * cached in kind_; the identifier is derived from the kind. A change by identifier is first turned
 * into a name, and then takes the same path as a change by name.
 */
#include "settings/DeviceSettings.h"

#include "core/Product.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/Logger.h"
#include "core/WorkflowSettings.h"

#include <QtDebug>

namespace {
const char* const kColorimeterIdentifier = "Qed3";
} // namespace

DeviceSettings* DeviceSettings::instance() {
  static DeviceSettings* const object = new DeviceSettings;
  return object;
}

DeviceSettings::DeviceSettings() : workflowSettings_(WorkflowSettings::instance()) {}

QString DeviceSettings::defaultDisplayDeviceRecord() const {
  const QString name = workflowSettings_->defaultDisplayDeviceName(kDefaultDisplayDeviceName);
  qDebug().noquote() << "Default display device:" << name;
  if (name.isEmpty())
    return Product::defaultDeviceType();
  // Both names belong to kind 3, so reporting one as the other leaves the kind unchanged.
  if (name == kZaDav12DeviceName)
    return kZaDav2DeviceName;
  return name;
}

void DeviceSettings::updateDefaultDisplayDeviceKind(const QString& name) {
  if (name == kZaDav2DeviceName || name == kZaDav12DeviceName)
    kind_ = 3;
  else if (name == kZaDav3SADeviceName)
    kind_ = 0;
  else if (name == kZaDav3PlusDeviceName)
    kind_ = 1;
  else if (name == kQeDisplayDeviceName)
    kind_ = 17;
  else if (name == kQeDisplayPlusDeviceName)
    kind_ = 18;
  else
    logDisplayError(QStringLiteral("DeviceSettings.cpp:83"), QStringLiteral("Unsupported device type: %1").arg(name));
}

int DeviceSettings::defaultDisplayDeviceKind() {
  // Worked out once: with kZaDav3PlusDeviceName stored, the first call sets kind_ to 1 and later
  // calls return it directly. While kind_ is still -1, each call looks the name up again.
  if (kind_ == -1)
    updateDefaultDisplayDeviceKind(defaultDisplayDeviceRecord());
  return kind_;
}

std::string DeviceSettings::defaultDisplayDeviceIdentifier() {
  // Kinds 0 and 1 share an identifier, as do 17 and 18, so the way back loses the variant: kind 1
  // gives the ZaDav3 identifier, which displayDeviceName turns into the name of kind 0.
  switch (defaultDisplayDeviceKind()) {
    case 0:
    case 1: return KorvelDevice::kKvDeviceIdentifierZaDav3();
    case 17:
    case 18: return kColorimeterIdentifier;
    case 3: return KorvelDevice::kKvDeviceIdentifierZaDav();
    default:
      logDisplayError(QStringLiteral("DeviceSettings.cpp:150"), QStringLiteral("Unsupported display device."));
      return std::string();
  }
}

void DeviceSettings::setDefaultDisplayDeviceName(const QString& name) {
  // The kind is updated before the signal, so a slot that asks for it gets the new one.
  updateDefaultDisplayDeviceKind(name);
  workflowSettings_->setDefaultDisplayDeviceName(name);
  emit sgDefaultDisplayDeviceChanged();
}

QString DeviceSettings::displayDeviceName(const std::string& id) {
  // The empty test keeps an empty id from matching if the framework's identifier is empty too.
  if (!id.empty() && id == KorvelDevice::kKvDeviceIdentifierZaDav())
    return kZaDav2DeviceName;
  if (id == kColorimeterIdentifier)
    return kQeDisplayDeviceName;
  if (!id.empty() && id == KorvelDevice::kKvDeviceIdentifierZaDav3())
    return kZaDav3SADeviceName;
  return QString();
}

void DeviceSettings::setDefaultDisplayDeviceIdentifier(const QString& identifier) {
  const QString name = displayDeviceName(identifier.toStdString());
  if (name.isEmpty()) {
    // An instrument we cannot use as display instrument keeps the choice
    // the user made; storing an empty name would silently discard it.
    logDisplayError(QStringLiteral("DeviceSettings.cpp:108"), QStringLiteral("Unsupported display device."));
    emit sgDefaultDisplayDeviceChanged();
    return;
  }
  setDefaultDisplayDeviceName(name);
}

bool DeviceSettings::hasDefaultDisplayDevice() const { return workflowSettings_->hasDefaultDisplayDeviceName(); }
