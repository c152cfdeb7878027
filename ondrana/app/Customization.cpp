#include "Customization.h"

#include "DeviceCustomization.h"
#include "VerdantoCustomization.h"

#include <QCoreApplication>

Customization::Customization() {
  setUpdateUrl("https://www.korvel.example/Downloads/Autoupdate/ondrana_mac_appcast.xml");
}

Customization::~Customization() = default;

Customization* Customization::instance() {
  // Never destroyed: loggers and settings may ask for names while the
  // process winds down.
  static Customization* const object = new VerdantoCustomization;
  return object;
}

QString Customization::applicationName() const {
  return QCoreApplication::translate("Customization", "Ondrana");
}

QString Customization::organizationName() const { return QStringLiteral("Korvel"); }

QString Customization::defaultDisplayDeviceName() const { return QStringLiteral("ZaDav 3 SA"); }

bool Customization::supportsZaDav() const { return true; }
bool Customization::supportsZaDav3() const { return true; }
bool Customization::supportsQeD3() const { return true; }
bool Customization::supportsQeTarvo() const { return true; }
bool Customization::supportsQeTarvo3() const { return true; }
bool Customization::supportsQeSorta() const { return true; }
// The compact spectrophotometer is not offered by this program.
bool Customization::supportsBrio() const { return false; }

bool Customization::offersPrinterProfileBlackPoint() const { return true; }

bool Customization::restrictsLuminance() const { return false; }

bool Customization::supportsAmbientMonitoring() const { return true; }

QString Customization::imageResourcePrefix() const { return QStringLiteral(":/"); }

bool Customization::offersUsageData() const { return true; }

bool Customization::extraCalibrationFile(QString& path) const {
  path.clear();
  return false;
}

QPixmap Customization::colorimeterStatusPicture() const {
  // The instrument library's resources hold it; its status panels register
  // them before they ask.
  return QPixmap(QStringLiteral(":/Qeg2style/Devices/ZEZ-QeDisplay3-332x92.png"));
}

const char* Customization::updateUrl() const { return updateAddress_.constData(); }

void Customization::setUpdateUrl(const QByteArray& address) { updateAddress_ = address; }

void Customization::setDeviceCustomization(DeviceCustomization* customization) {
  if (customization == deviceCustomization_)
    return;
  bool owned = false;
  for (const auto& kept : deviceCustomizations_)
    owned = owned || kept.get() == customization;
  if (customization && !owned)
    deviceCustomizations_.emplace_back(customization);
  deviceCustomization_ = customization;
}

// Without a device customisation there is no PLUS model to speak of.
bool Customization::deviceIsPlusModel() const {
  return deviceCustomization_ && deviceCustomization_->isPlusModel();
}

bool Customization::supportsBt1886() const {
  return deviceCustomization_ ? deviceCustomization_->supportsBt1886() : true;
}

int Customization::maximumMeasurableLuminance() const {
  return deviceCustomization_ ? deviceCustomization_->maximumLuminance() : 1000;
}

int Customization::devicePercentValue() const {
  return deviceCustomization_ ? deviceCustomization_->percentValue() : 100;
}
