#include "settings/OndranaSettings.h"

#include "core/RunningWorkflow.h"

#include <QUuid>

OndranaSettings* OndranaSettings::instance() {
  static OndranaSettings* const object = new OndranaSettings;
  return object;
}

OndranaSettings::OndranaSettings() {
  if (!contains(QStringLiteral("Last Device Selection Index")))
    setValue(QStringLiteral("Last Device Selection Index"), 0);
  if (!contains(QStringLiteral("Scanner Target Type")))
    setValue(QStringLiteral("Scanner Target Type"), -1);
  // Written once: it names this installation for as long as its settings live.
  if (!contains(QStringLiteral("AnalyticsClientId")))
    setValue(QStringLiteral("AnalyticsClientId"), QUuid::createUuid().toString(QUuid::WithBraces).toLower());
}

OndranaSettings::~OndranaSettings() = default;

QString OndranaSettings::text(const char* key, const QString& defaultValue) const {
  return value(QLatin1String(key), defaultValue).toString();
}
bool OndranaSettings::flag(const char* key, bool defaultValue) const {
  return value(QLatin1String(key), defaultValue).toBool();
}
void OndranaSettings::set(const char* key, const QVariant& v) { setValue(QLatin1String(key), v); }

int OndranaSettings::lastDeviceSelectionIndex() const { return value(QStringLiteral("Last Device Selection Index"), 0).toInt(); }
void OndranaSettings::setLastDeviceSelectionIndex(int index) { set("Last Device Selection Index", index); }
QString OndranaSettings::lastDeviceSelection() const { return text("Last Device Selection", QString()); }
void OndranaSettings::setLastDeviceSelection(const QString& t) { set("Last Device Selection", t); }
bool OndranaSettings::displayProfilingMenu() const { return flag("DisplayProfilingMenu", true); }
void OndranaSettings::setDisplayProfilingMenu(bool open) { set("DisplayProfilingMenu", open); }
bool OndranaSettings::projectorProfilingMenu() const { return flag("ProjectorProfilingMenu", true); }
void OndranaSettings::setProjectorProfilingMenu(bool open) { set("ProjectorProfilingMenu", open); }
bool OndranaSettings::printerProfilingMenu() const { return flag("PrinterProfilingMenu", true); }
void OndranaSettings::setPrinterProfilingMenu(bool open) { set("PrinterProfilingMenu", open); }
bool OndranaSettings::toolsMenu() const { return flag("ToolsMenu", true); }
void OndranaSettings::setToolsMenu(bool open) { set("ToolsMenu", open); }
bool OndranaSettings::scannerProfilingMenu() const { return flag("ScannerProfilingMenu", true); }
void OndranaSettings::setScannerProfilingMenu(bool open) { set("ScannerProfilingMenu", open); }

QString OndranaSettings::assetNodeKey(int workflowType, int workflowStep, int colorSpace) {
  QString key;
  switch (workflowType) {
    case 1: key += QLatin1String("Display "); break;
    case 2: key += QLatin1String("Projector "); break;
    case 6: key += QLatin1String("Pro "); break;
    case 7: key += QLatin1String("Optimization "); break;
    case 8: key += QLatin1String("REZ "); break;
    case 9: key += QLatin1String("Linearization "); break;
    case 10: key += QLatin1String("Display QA "); break;
    case 11: key += QLatin1String("Display Uniformity "); break;
    case 12: key += QLatin1String("Projector QA"); break;
    case 13: key += QLatin1String("Printer QA "); break;
    case 14: key += QLatin1String("HoleyChecker "); break;
    case 15: key += QLatin1String("DA "); break;
    case 20: key += QLatin1String("DeviceLink "); break;
    case 25: key += QLatin1String("Lighting "); break;
    case 26: key += QLatin1String("PatchSetEditor "); break;
    case 29: key += QLatin1String("Transmissive "); break;
    // The scanning table; its node steps 68 to 76 have words of their own.
    case 30: key += QLatin1String("Tarvo3 Transmissive "); break;
    default: break;
  }
  switch (workflowStep) {
    case 4: case 14: case 20: case 25: case 67: key += QLatin1String("ICC Profile "); break;
    case 6: case 18: case 58: key += QLatin1String("Patchsets "); break;
    case 7: case 59: key += QLatin1String("Testcharts "); break;
    case 8: case 19: case 24: case 61: key += QLatin1String("Measurements "); break;
    case 9: key += QLatin1String("reference "); break;
    case 10: key += QLatin1String("results "); break;
    case 11: key += QLatin1String("data "); break;
    case 12: case 66: key += QLatin1String("Lighting Settings "); break;
    case 13: case 17: case 22: case 62: case 75: key += QLatin1String("Profile Settings "); break;
    case 15: key += QLatin1String("report "); break;
    case 16: case 21: key += QLatin1String("Settings "); break;
    case 30: key += QLatin1String("Uniformity Measurements "); break;
    case 39: case 40: key += QLatin1String("Workflow "); break;
    case 42: key += QLatin1String("DeviceLink Profile "); break;
    case 43: key += QLatin1String("DeviceLink Profile Settings "); break;
    case 46: key += QLatin1String("DisplayLink "); break;
    case 47: key += QLatin1String("RgbPrinterLink "); break;
    case 48: key += QLatin1String("CmykPrinterLink "); break;
    case 49: key += QLatin1String("5ColorPrinterLink "); break;
    case 50: key += QLatin1String("6ColorPrinterLink "); break;
    case 51: key += QLatin1String("7ColorPrinterLink "); break;
    case 52: key += QLatin1String("8ColorPrinterLink "); break;
    case 60: key += QLatin1String("ViewingLightBox "); break;
    case 63: key += QLatin1String("Testcharts2 "); break;
    case 64: key += QLatin1String("Measurements2 "); break;
    case 65: key += QLatin1String("LightBox "); break;
    case 68: key += QLatin1String("Patchsets "); break;
    case 69: key += QLatin1String("Testcharts "); break;
    case 70: key += QLatin1String("Spot Measurements "); break;
    case 71: key += QLatin1String("LightBox "); break;
    case 72: key += QLatin1String("Measurements "); break;
    case 73: key += QLatin1String("ViewingLightBox "); break;
    case 74: key += QLatin1String("Lighting Settings "); break;
    case 76: key += QLatin1String("ICC Profile "); break;
    default: break;
  }
  switch (workflowType) {
    case 1: case 2: case 9: case 10: case 12: case 13: case 14: case 15: case 20: case 25: break;
    default: {
      static const char* const spaces[] = {"RGB", "CMYK", "5COLOR", "6COLOR", "7COLOR", "8COLOR"};
      if (colorSpace >= 0 && colorSpace < 6)
        key += QLatin1String(spaces[colorSpace]);
    }
  }
  return key + QLatin1String(" node");
}

bool OndranaSettings::isAssetNodeExpanded(int workflowStep) const {
  return value(assetNodeKey(RunningWorkflow::type(), workflowStep, RunningWorkflow::testChartColorSpace()), false)
      .toBool();
}
void OndranaSettings::setAssetNodeExpanded(int workflowStep, bool expanded) {
  setValue(assetNodeKey(RunningWorkflow::type(), workflowStep, RunningWorkflow::testChartColorSpace()), expanded);
}

int OndranaSettings::scannerTargetType() const { return value(QStringLiteral("Scanner Target Type"), -1).toInt(); }
void OndranaSettings::setScannerTargetType(int type) { set("Scanner Target Type", type); }
QString OndranaSettings::scannerTargetPath(const QString& d) const { return text("Scanner Target Path", d); }
void OndranaSettings::setScannerTargetPath(const QString& path) { set("Scanner Target Path", path); }
QString OndranaSettings::selectedDensityType() const { return text("Selected Density Type", QStringLiteral("Status T")); }
void OndranaSettings::setSelectedDensityType(const QString& type) { set("Selected Density Type", type); }
bool OndranaSettings::includeDensity() const { return flag("Include Density", false); }
void OndranaSettings::setIncludeDensity(bool on) { set("Include Density", on); }
bool OndranaSettings::minusPaper() const { return flag("Minus Paper", false); }
void OndranaSettings::setMinusPaper(bool on) { set("Minus Paper", on); }
bool OndranaSettings::uniformityCalibration() const { return flag("Uniformity Calibration", true); }
void OndranaSettings::setUniformityCalibration(bool on) { set("Uniformity Calibration", on); }
QString OndranaSettings::updateServer() const { return text("UpdateServer", QString()); }
QString OndranaSettings::analyticsClientId() const { return text("AnalyticsClientId", QString()); }
bool OndranaSettings::allowAnalytics() const { return flag("AllowAnalytics", false); }
void OndranaSettings::setAllowAnalytics(bool allow) { set("AllowAnalytics", allow); }

#define REFERENCE_FILE(getter, setter, key)                                                  \
  QString OndranaSettings::getter(const QString& d) const { return text(key, d); }         \
  void OndranaSettings::setter(const QString& path) { set(key, path); }

QString OndranaSettings::KorvelTabula24ReferenceFile(const QString& d) const {
  return text("Korvel Tabula24 Reference File", d);
}
QString OndranaSettings::KorvelTabulaSGReferenceFile(const QString& d) const {
  return text("Korvel TabulaSG Reference File", d);
}
REFERENCE_FILE(KorvelReflectiveReferenceFile, setKorvelReflectiveReferenceFile, "Korvel Reflective Reference File")
REFERENCE_FILE(KorvelTransmissiveReferenceFile, setKorvelTransmissiveReferenceFile, "Korvel Transmissive Reference File")
REFERENCE_FILE(kodakReflectiveReferenceFile, setKodakReflectiveReferenceFile, "Kodak Reflective Reference File")
REFERENCE_FILE(kodak4x5TransmissiveReferenceFile, setKodak4x5TransmissiveReferenceFile,
               "Kodak 4x5 Transmissive Reference File")
REFERENCE_FILE(kodak35mmTransmissiveReferenceFile, setKodak35mmTransmissiveReferenceFile,
               "Kodak 35mm Transmissive Reference File")
REFERENCE_FILE(VarnholtReflectiveReferenceFile, setVarnholtReflectiveReferenceFile, "Varnholt Reflective Reference File")
REFERENCE_FILE(Varnholt4x5TransmissiveReferenceFile, setVarnholt4x5TransmissiveReferenceFile,
               "Varnholt 4x5 Transmissive Reference File")
REFERENCE_FILE(Varnholt35mmTransmissiveReferenceFile, setVarnholt35mmTransmissiveReferenceFile,
               "Varnholt 35mm Transmissive Reference File")
REFERENCE_FILE(laserSoftReflectiveReferenceFile, setLaserSoftReflectiveReferenceFile,
               "LaserSoft Reflective Reference File")
REFERENCE_FILE(laserSoft4x5TransmissiveReferenceFile, setLaserSoft4x5TransmissiveReferenceFile,
               "LaserSoft 4x5 Transmissive Reference File")
REFERENCE_FILE(laserSoft35mmTransmissiveReferenceFile, setLaserSoft35mmTransmissiveReferenceFile,
               "LaserSoft 35mm Transmissive Reference File")
REFERENCE_FILE(hutchColorHCTReflectiveReferenceFile, setHutchColorHCTReflectiveReferenceFile,
               "HutchColor HCT Reflective Reference File")
REFERENCE_FILE(hutchColorHCTTransmissiveReferenceFile, setHutchColorHCTTransmissiveReferenceFile,
               "HutchColor HCT Transmissive Reference File")
REFERENCE_FILE(hutchColorHCTTransmissive35mmReferenceFile, setHutchColorHCTTransmissive35mmReferenceFile,
               "HutchColor HCT Transmissive 35mm Reference File")
#undef REFERENCE_FILE
