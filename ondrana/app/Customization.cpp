#include "Customization.h"

#include "DeviceCustomization.h"
#include "VerdantoCustomization.h"

#include "Logger.h"
#include "Utilities.h"
#include "WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

// Shared by every customisation; filled on the first connection message.
QMap<int, QString>& connectionMessageTable() {
  static QMap<int, QString> table;
  return table;
}

QString unknownDeviceTypeName() { return QCoreApplication::translate("Customization", "<unknown device type>"); }

} // namespace

Customization::Customization() {
  setUpdateUrl("https://www.korvel.example/Downloads/Autoupdate/ondrana_mac_appcast.xml");
  // The instrument settings' device-type constants name themselves.
  for (const char* type : {"ZaDav  |  ZaDav 2", "ZaDav 2", "QeDisplay", "QeDisplay PLUS", "ZaDav 3 SA"})
    defaultDeviceTypeNames_.insert(QString::fromLatin1(type), QString::fromLatin1(type));
}

Customization::~Customization() = default;

bool Customization::processObjectMade = false;

Customization* Customization::instance() {
  // Never destroyed: loggers and settings may ask for names while the
  // process winds down.
  static Customization* const object = [] {
    Customization* made = new VerdantoCustomization;
    processObjectMade = true;
    // The object outlives main, so its destructor never removes the start
    // marker; the marker goes at exit instead.
    std::atexit([] { QFile::remove(VerdantoCustomization::markerFilePath()); });
    return made;
  }();
  // Its held-back log lines need the finished object for the log's name.
  static bool startLinesLogged = false;
  if (!startLinesLogged) {
    startLinesLogged = true;
    static_cast<VerdantoCustomization*>(object)->logStartLines();
  }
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

QString Customization::deviceTypeName(const QString& deviceType) const {
  const auto registered = registeredDeviceTypeNames_.constFind(deviceType);
  if (registered != registeredDeviceTypeNames_.constEnd())
    return registered.value();
  return defaultDeviceTypeNames_.value(deviceType, unknownDeviceTypeName());
}

void Customization::setDeviceTypeName(const QString& deviceType, const QString& name) {
  registeredDeviceTypeNames_.insert(deviceType, name);
}

void Customization::resetDeviceTypeName(const QString& deviceType) {
  registeredDeviceTypeNames_.insert(deviceType, defaultDeviceTypeNames_.value(deviceType, unknownDeviceTypeName()));
}

int Customization::calibrationPresetCode(int preset) {
  switch (preset) {
    case 1:
      return 5;
    case 2:
      return 6;
    case 3:
      return 7;
    case -1:
      logDisplayError(LOG_LOCATION, QStringLiteral("WARNING: Calibration preset has not been set. Defaulting to CAL1."));
      return 5;
    default:
      logDisplayError(LOG_LOCATION,
                      QStringLiteral("WARNING: Unknown calibration preset %1. Defaulting to CAL1.").arg(preset));
      return 5;
  }
}

QString Customization::connectionMessage(int status) {
  if (connectionMessageTable().isEmpty())
    fillConnectionMessages();
  const QMap<int, QString>& table = connectionMessageTable();
  const auto found = table.constFind(status);
  const QString text = found != table.constEnd() ? found.value()
                                                 : QCoreApplication::translate("Customization", "Connection error.");
  return QString(connectionHelpTemplate_).replace(QLatin1String("%1"), text);
}

void Customization::fillConnectionMessages() {
  QMap<int, QString>& table = connectionMessageTable();
  auto tr = [](const char* text) { return QCoreApplication::translate("Customization", text); };
  table.insert(0, tr("Display connection succeeded."));
  table.insert(1, tr("No matching displays found.<br/>Please verify that the display is connected to the computer"
                     "<br/>with a USB cable.<br/>"));
  table.insert(2, tr("Found more than one matching display.<br/>Please connect the USB cable only to the display "
                     "you want to calibrate.<br/>"));
  table.insert(3, tr("A matching display was found, but it could not be opened.<br/>Possible cause: installation "
                     "or system problem.<br/>"));
  connectionHelpTemplate_ =
      tr("%1<br/>If the display is connected to USB, try the following procedure:<br/>Disconnect the display from "
         "AC power<br/>Wait a moment<br/>Reconnect the AC power<br/><br/>If the display still can't connect,<br/> "
         "there may be a compatibility issue with the USB 3.0 cable.<br/> Try using a USB 2.0 cable instead.");
}

void Customization::helpSearchPaths(QStringList& paths) const {
  paths.clear();
  const QString help = WorkspaceUtilities::resourcesPath() + QLatin1String("/Help") + QDir::separator();
  paths << help + Utilities::languageCode() + QDir::separator() << help + QLatin1String("en") + QDir::separator()
        << help;
}

bool Customization::hasHelpTopic(const QString&) const { return true; }

QPixmap Customization::deviceStatusImage(int deviceIndex) const { return QPixmap(deviceStatusImagePath(deviceIndex)); }

QString Customization::deviceStatusImagePath(int deviceIndex) const {
  switch (deviceIndex) {
    case 0:
    case 1:
      return QStringLiteral(":/Qeg2style/Devices/ZEZ-QeDisplay3-74x50.png");
    case 2:
      return QStringLiteral(":/deviceimages/ZaDavGen2/ZaDav2-Side_Small.png");
    case 3:
      return QStringLiteral(":/Transmissive/ZaDav3-side_small.png");
    default:
      return QStringLiteral(":/Qeg2style/Devices/Device-Status-not-connected-64x52.png");
  }
}
