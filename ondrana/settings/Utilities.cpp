#include "Utilities.h"

#include "Binder.h"
#include "Customization.h"
#include "DeviceSDKWrapper.h"
#include "Logger.h"
#include "MessagePresenter.h"
#include "OverrideCursor.h"
#include "Settings.h"
#include "SettingsHooks.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QApplication>

#include <QStringList>

#include <cstdint>
#include <exception>

namespace {
int versionParts[4] = {1, 0, 0, 0};
} // namespace

void Utilities::setApplicationVersion(const QString& version) {
  const QStringList sections = version.split(QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int value = sections.value(i).toInt(&ok, 10);
    versionParts[i] = ok ? value : 0;
  }
}

void Utilities::setApplicationVersionNumbers(int major, int minor, int patch, int build) {
  versionParts[0] = major;
  versionParts[1] = minor;
  versionParts[2] = patch;
  versionParts[3] = build;
}

QString Utilities::applicationShortVersion() {
  return QStringLiteral("%1.%2.%3").arg(versionParts[0]).arg(versionParts[1]).arg(versionParts[2]);
}

QString Utilities::applicationVersion() {
  return QStringLiteral("%1.%2.%3.%4").arg(versionParts[0]).arg(versionParts[1]).arg(versionParts[2]).arg(versionParts[3]);
}

void Utilities::pumpDeviceEvents() {
  try {
    vdt::binder::korvelDevice().call<int64_t()>("KvDeviceCenterRunLoopOnce");
  } catch (const std::exception&) {
  }
}

// ---- Patch and measurement utilities ----

int Utilities::cxfMeasurementType(int illuminationMode) {
  if (illuminationMode >= 0 && illuminationMode <= 4)
    return 1;
  if (illuminationMode == 5 || illuminationMode == 6)
    return 0;
  return -1;
}

QString Utilities::primariesLogName(int primaries) {
  // "Cusyom_uv" is the name earlier logs carry; log readers match it.
  static const char* const names[] = {"AdobeRGB", "sRGB",      "Rec601", "Rec709", "DCIP3",    "SMPTEC",
                                      "Native",   "Custom_xy", "Cusyom_uv", "NTSC", "PAL-SECAM"};
  if (primaries < 0 || primaries > 10)
    return QStringLiteral("Unknown");
  return QString::fromLatin1(names[primaries]);
}

bool Utilities::isInsideCell(int index, int cellSize, double position) {
  if (index == 0)
    return true;
  const int centre = index * cellSize;
  const int half = cellSize / 2;
  return position > centre - half + 8 && position < centre + half - 8;
}

bool Utilities::isDigits(const QByteArray& text) {
  if (text.isEmpty())
    return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == '-'))
      return false;
  }
  return true;
}

QString Utilities::spotInstrumentName(int instrumentKind) {
  return DeviceSDKWrapper::spotInstrumentNames().value(static_cast<MeasurementDevice>(instrumentKind));
}

bool Utilities::isSpotInstrumentName(const QByteArray& name) {
  const QString text = QString::fromUtf8(name);
  const auto names = DeviceSDKWrapper::spotInstrumentNames();
  for (const QString& known : names) {
    if (known == text)
      return true;
  }
  return false;
}

QString Utilities::measurementDeviceAttribute(const QMap<QString, QString>& attributes) {
  const auto it = attributes.constFind(QStringLiteral("MeasurementDevice"));
  return it == attributes.constEnd() ? QString() : it.value();
}

QString Utilities::instrumentNameFromMap(const QMap<QString, QString>& attributes) {
  const QString name = measurementDeviceAttribute(attributes);
  return isSpotInstrumentName(name.toUtf8()) ? name : QString();
}

QString Utilities::anchorMeasurementDevice(const QString& profilePath) {
  // Reading a profile's embedded data needs no workflow of its own, so the
  // current one (and whatever the user has not saved in it) stays.
  std::unique_ptr<SettingsHooks::ProfileMeasurementFile> file;
  int status = 0;
  if (SettingsHooks::openMeasurementFileFromProfile)
    file = SettingsHooks::openMeasurementFileFromProfile(profilePath, status);
  if (!file) {
    // The box is the workflow's error box: the arrow cursor while it is open.
    OverrideCursor arrow(Qt::ArrowCursor);
    MessagePresenter::show(MessagePresenter::Kind::Critical, nullptr, Customization::instance()->applicationName(),
                           QCoreApplication::translate("QObject", "Error opening profile file: \n'%1'.").arg(profilePath));
    return QString();
  }
  TestChartInfo chart;
  if (!file->loadTestChartInfo(chart)) {
    logError(QStringLiteral("Utilities:1846"), QStringLiteral("Error loading anchor CxF data from profile '%1'.").arg(profilePath));
    return QString();
  }
  QMap<QString, QString> attributes;
  file->attributeMap(attributes);
  return measurementDeviceAttribute(attributes);
}

bool Utilities::checkMeasurementColorSpace(const TestChartInfo& chart) {
  const int current = WorkflowModel::testChartColorSpace();
  if (chart.colorSpace == current)
    return true;
  const QString text = QCoreApplication::translate("Utilities",
                                                   "Measurement color space (%1) does not match the workflow color space (%2).")
                           .arg(Settings::deviceColorSpaceChoices.value(chart.colorSpace),
                                Settings::deviceColorSpaceChoices.value(current));
  MessagePresenter::warning(QApplication::activeWindow(), Customization::instance()->applicationName(), text);
  return false;
}

bool lightTemplateNumberOfColumnsAndRows(int templateCode, int& columns, int& rows) {
  switch (templateCode) {
  case 2:
    columns = 6;
    rows = 9;
    return true;
  case 3:
  case 4:
  case 5:
  case 6:
    columns = 9;
    rows = 12;
    return true;
  case 7:
    columns = 8;
    rows = 13;
    return true;
  case 15:
    columns = 7;
    rows = 8;
    return true;
  case 16:
    columns = 5;
    rows = 10;
    return true;
  default:
    return false;
  }
}
