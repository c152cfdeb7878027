#include "VerdantoCustomization.h"

#include "Folders.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QFile>

VerdantoCustomization::VerdantoCustomization() {
  setUpdateUrl("https://downloads.korvel.example/downloads/AutoUpdate/Verdanto/Verdanto_win_appcast_mac_appcast.xml");
  defaultDeviceTypeNames_.insert(QStringLiteral("QeDisplay"), QCoreApplication::translate("", "QeDisplay"));
  // A private runtime folder rather than the shared temporary one: no other
  // user can plant or remove the marker.
  QFile marker(markerFilePath());
  if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
    marker.close();
  else
    heldStartLines_ << QStringLiteral("Could not create daemon trigger file at %1").arg(markerFilePath());
  if (hasInstance())
    logStartLines();
}

void VerdantoCustomization::logStartLines() {
  for (const QString& line : qAsConst(heldStartLines_))
    logDisplayInfo(line);
  heldStartLines_.clear();
}

VerdantoCustomization::~VerdantoCustomization() { QFile::remove(markerFilePath()); }

QString VerdantoCustomization::markerFilePath() {
  return vdt::desktop::runtimeFolder() + QLatin1String("/com.korvel.Verdanto.trigger");
}

bool VerdantoCustomization::hasHelpTopic(const QString& topic) const {
  return topic != QLatin1String("selectyourdisplay");
}

QString VerdantoCustomization::deviceStatusImagePath(int deviceIndex) const {
  switch (deviceIndex) {
    case 0:
      return QStringLiteral(":/Transmissive/ZaDav3-side_small.png");
    case 1:
    case 2:
      return QStringLiteral(":/Qeg2style/Devices/ZEZ-QeDisplay3-74x50.png");
    case 3:
      return QStringLiteral(":/deviceimages/ZaDavGen2/ZaDav2-Side_Small.png");
    default:
      return QStringLiteral(":/Qeg2style/Devices/Device-Status-not-connected-64x52.png");
  }
}

QString VerdantoCustomization::applicationName() const { return QStringLiteral("Verdanto Display"); }

QString VerdantoCustomization::organizationName() const { return QStringLiteral("Korvel"); }

bool VerdantoCustomization::supportsAmbientMonitoring() const { return false; }

bool VerdantoCustomization::offersUsageData() const { return false; }
