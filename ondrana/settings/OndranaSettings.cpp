/*
 * Typed getters and setters over the platform's settings store, with each value tied to a key.
 * Simple values pass through three small helpers that turn a literal key into a Qt string and the
 * stored variant into text or a boolean. The expanded state of the asset-tree nodes has no fixed
 * key: it is put together from workflow, step and colour space, and reading and writing must do so
 * alike. Keys are the only link to values already saved, so a changed spelling leaves the old
 * value behind unread.
 */
#include "settings/OndranaSettings.h"

#include "core/BaseSettings.h"
#include "core/RunningWorkflow.h"

#include <QCoreApplication>
#include <QUuid>

// The object is created by the first call and not deleted here, so the pointer stays valid for
// code that runs late during exit. Organisation and application names are read at that first call;
// setting them afterwards does not move the object to another file.
OndranaSettings* OndranaSettings::instance() {
  static OndranaSettings* const object = new OndranaSettings;
  return object;
}

namespace {
// The organisation's name, once its settings file is known to read whole:
// the base reads the file before the constructor's body runs, and the
// defaults written there would otherwise rewrite a file in another encoding
// as junk keys.
QString organizationOfAReadableFile() {
  const QString organization = QCoreApplication::organizationName();
  // The path is built from the same two names that the constructor passes to QSettings, so the
  // file checked is the one about to be opened.
  BaseSettings::keepAsideWhenUnreadable(
      BaseSettings::nativeSettingsFile(organization, QCoreApplication::applicationName()));
  return organization;
}
} // namespace

// As QSettings() would open it: native format, user scope, the start's names.
OndranaSettings::OndranaSettings()
    : QSettings(QSettings::NativeFormat, QSettings::UserScope, organizationOfAReadableFile(),
                QCoreApplication::applicationName()) {
  // Defaults are written only for keys that are missing, so values from earlier runs survive. The
  // getters repeat the same defaults, 0 and -1, and the two places have to agree.
  if (!contains(QStringLiteral("Last Device Selection Index")))
    setValue(QStringLiteral("Last Device Selection Index"), 0);
  if (!contains(QStringLiteral("Scanner Target Type")))
    setValue(QStringLiteral("Scanner Target Type"), -1);
  // Written once: it names this installation for as long as its settings live.
  if (!contains(QStringLiteral("AnalyticsClientId")))
    setValue(QStringLiteral("AnalyticsClientId"), QUuid::createUuid().toString(QUuid::WithBraces).toLower());
}

OndranaSettings::~OndranaSettings() = default;

// The default comes back only when the key is absent, and it is not stored. An empty text that was
// saved is returned as it is.
QString OndranaSettings::text(const char* key, const QString& defaultValue) const {
  return value(QLatin1String(key), defaultValue).toString();
}
// A store that keeps values as text hands back strings. Qt reads "false", "0" and an empty string
// as false and other text as true, so a saved false survives the round trip.
bool OndranaSettings::flag(const char* key, bool defaultValue) const {
  return value(QLatin1String(key), defaultValue).toBool();
}
// Keys are taken as Latin-1, here as in the two readers above, so a key has to stay within that
// character set.
void OndranaSettings::set(const char* key, const QVariant& v) { setValue(QLatin1String(key), v); }

// Saved text that is not a number also reads as 0, the same as the default.
int OndranaSettings::lastDeviceSelectionIndex() const { return value(QStringLiteral("Last Device Selection Index"), 0).toInt(); }
void OndranaSettings::setLastDeviceSelectionIndex(int index) { set("Last Device Selection Index", index); }
QString OndranaSettings::lastDeviceSelection() const { return text("Last Device Selection", QString()); }
void OndranaSettings::setLastDeviceSelection(const QString& t) { set("Last Device Selection", t); }
// The menu flags default to true, so a menu whose state was never saved counts as open.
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

// Builds the key in three parts, workflow words, step words and colour space, and closes it with "
// node". PrinterProfilePro with PatchSet and colour space 1 gives "Pro Patchsets CMYK node". Most
// words bring their own trailing space, so DisplayProfile with IccProfile gives "Display ICC
// Profile  node" with two spaces before "node". That spacing is part of the saved key: tidying it
// would make stored nodes fall back to collapsed.
QString OndranaSettings::assetNodeKey(WorkflowKind workflow, Step step, int colorSpace) {
  QString key;
  switch (workflow) {
    case WorkflowKind::DisplayProfile: key += QLatin1String("Display "); break;
    case WorkflowKind::ProjectorProfile: key += QLatin1String("Projector "); break;
    case WorkflowKind::PrinterProfilePro: key += QLatin1String("Pro "); break;
    case WorkflowKind::PrinterProfileOptimization: key += QLatin1String("Optimization "); break;
    case WorkflowKind::PrinterProfileREZ: key += QLatin1String("REZ "); break;
    case WorkflowKind::PrinterProfileLinearization: key += QLatin1String("Linearization "); break;
    case WorkflowKind::DisplayQA: key += QLatin1String("Display QA "); break;
    case WorkflowKind::DisplayUniformity: key += QLatin1String("Display Uniformity "); break;
    case WorkflowKind::ProjectorQA: key += QLatin1String("Projector QA"); break;
    case WorkflowKind::PrinterQA: key += QLatin1String("Printer QA "); break;
    case WorkflowKind::TabulaProof: key += QLatin1String("HoleyChecker "); break;
    case WorkflowKind::DataAnalysis: key += QLatin1String("DA "); break;
    case WorkflowKind::DeviceLinkProfile: key += QLatin1String("DeviceLink "); break;
    case WorkflowKind::Lighting: key += QLatin1String("Lighting "); break;
    case WorkflowKind::PatchSetEditor: key += QLatin1String("PatchSetEditor "); break;
    case WorkflowKind::PrinterTransmissiveProfile: key += QLatin1String("Transmissive "); break;
    // The scanning table; its node steps 68 to 76 have words of their own.
    case WorkflowKind::PrinterTarvoTransmissiveProfile: key += QLatin1String("Tarvo3 Transmissive "); break;
    // A kind not listed adds no words, so such kinds share their keys. BasicDisplayProfile with
    // Measurement and colour space 0 gives "Measurements RGB node", without any trace of the
    // workflow.
    default: break;
  }
  // Steps grouped under one text share a single saved state within the same workflow and colour
  // space: expanding the node of one also expands that of the others. A step that needs a state of
  // its own needs a text of its own.
  switch (step) {
    case Step::Tabula:
    case Step::IccProfile:
    case Step::IccDisplayProfile:
    case Step::IccProjectorProfile:
    case Step::TransmissiveIccProfile: key += QLatin1String("ICC Profile "); break;
    case Step::PatchSet:
    case Step::MonitorPatchSet:
    case Step::PatchSetEditor: key += QLatin1String("Patchsets "); break;
    case Step::TestChart:
    case Step::TransmissiveTestChart1: key += QLatin1String("Testcharts "); break;
    case Step::Measurement:
    case Step::DisplayMeasurement:
    case Step::ProjectorMeasurement:
    case Step::TransmissiveMeasurement1: key += QLatin1String("Measurements "); break;
    case Step::PrinterQAReference: key += QLatin1String("reference "); break;
    case Step::Linearization: key += QLatin1String("results "); break;
    case Step::REZ: key += QLatin1String("data "); break;
    case Step::LightingParameters:
    case Step::TransmissiveLighting: key += QLatin1String("Lighting Settings "); break;
    case Step::ProfileSettings:
    case Step::DisplayProfileSettings:
    case Step::ProjectorProfileSettings:
    case Step::TransmissiveProfileSettings:
    case Step::TarvoTransProfileSettings: key += QLatin1String("Profile Settings "); break;
    case Step::QAReport: key += QLatin1String("report "); break;
    // Shorter than the "Profile Settings " above, which keeps the options node and the profile
    // settings node of one workflow apart.
    case Step::DisplayProfileOptions:
    case Step::ProjectorProfileOptions: key += QLatin1String("Settings "); break;
    case Step::DisplayUniformityMeasurement: key += QLatin1String("Uniformity Measurements "); break;
    case Step::DisplayWorkflow:
    case Step::PrinterWorkflow: key += QLatin1String("Workflow "); break;
    case Step::DeviceLinkProfile: key += QLatin1String("DeviceLink Profile "); break;
    case Step::DeviceLinkProfileSettings: key += QLatin1String("DeviceLink Profile Settings "); break;
    // The link steps carry the colour space in their own words. They stay distinct even under
    // DeviceLinkProfile, which gets no colour space suffix below.
    case Step::DisplayProfileLink: key += QLatin1String("DisplayLink "); break;
    case Step::RgbPrinterProfileLink: key += QLatin1String("RgbPrinterLink "); break;
    case Step::CmykPrinterProfileLink: key += QLatin1String("CmykPrinterLink "); break;
    case Step::FiveColorPrinterProfileLink: key += QLatin1String("5ColorPrinterLink "); break;
    case Step::SixColorPrinterProfileLink: key += QLatin1String("6ColorPrinterLink "); break;
    case Step::SevenColorPrinterProfileLink: key += QLatin1String("7ColorPrinterLink "); break;
    case Step::EightColorPrinterProfileLink: key += QLatin1String("8ColorPrinterLink "); break;
    case Step::TransmissiveLightSource: key += QLatin1String("ViewingLightBox "); break;
    // The second chart and the second measurement have their own words, so they open and close
    // independently of the first ones in the same workflow.
    case Step::TransmissiveTestChart2: key += QLatin1String("Testcharts2 "); break;
    case Step::TransmissiveMeasurement2: key += QLatin1String("Measurements2 "); break;
    case Step::TransmissiveBacklight: key += QLatin1String("LightBox "); break;
    // Several of these words repeat those of the general and transmissive steps, such as
    // "Patchsets " and "LightBox ". The workflow words at the front of the key keep the saved
    // states apart.
    case Step::TarvoTransPatchSet: key += QLatin1String("Patchsets "); break;
    case Step::TarvoTransTestChart: key += QLatin1String("Testcharts "); break;
    case Step::TarvoTransMeasureMedia: key += QLatin1String("Spot Measurements "); break;
    case Step::TarvoTransLightBox: key += QLatin1String("LightBox "); break;
    case Step::TarvoTransMeasurement: key += QLatin1String("Measurements "); break;
    case Step::TarvoTransViewingLightBox: key += QLatin1String("ViewingLightBox "); break;
    case Step::TarvoTransLighting: key += QLatin1String("Lighting Settings "); break;
    case Step::TarvoTransIccProfile: key += QLatin1String("ICC Profile "); break;
    // An unlisted step adds nothing, so all such steps of one workflow and colour space fall
    // together on one key.
    default: break;
  }
  // The kinds listed here keep one state per step whatever the chart's colour space. A kind that
  // is not listed gets the suffix, so a new workflow has to be added here if its nodes should not
  // depend on the colour space.
  switch (workflow) {
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::PrinterProfileLinearization:
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA:
    case WorkflowKind::PrinterQA:
    case WorkflowKind::TabulaProof:
    case WorkflowKind::DataAnalysis:
    case WorkflowKind::DeviceLinkProfile:
    case WorkflowKind::Lighting: break;
    default: {
      // The position in this table is the colour space number: 0 gives "RGB" and 5 gives "8COLOR".
      // Reordering it would attach saved states to other colour spaces.
      static const char* const spaces[] = {"RGB", "CMYK", "5COLOR", "6COLOR", "7COLOR", "8COLOR"};
      // Guards the table access. A number outside 0 to 5, such as -1, leaves the suffix out, and
      // the key becomes for instance "Pro Patchsets  node".
      if (colorSpace >= 0 && colorSpace < 6)
        key += QLatin1String(spaces[colorSpace]);
    }
  }
  return key + QLatin1String(" node");
}

// The key depends on the workflow and colour space at the moment of the call, so the same step can
// give another answer after either has changed. A node never saved under that combination counts
// as collapsed.
bool OndranaSettings::isAssetNodeExpanded(Step step) const {
  return value(assetNodeKey(RunningWorkflow::kind(), step, RunningWorkflow::testChartColorSpace()), false).toBool();
}
// Composes the key from the same three inputs as the reader. To save the state of a tree that is
// being left, call this before the running workflow or its colour space changes, or it lands under
// the new combination.
void OndranaSettings::setAssetNodeExpanded(Step step, bool expanded) {
  setValue(assetNodeKey(RunningWorkflow::kind(), step, RunningWorkflow::testChartColorSpace()), expanded);
}

// -1 stands for no type saved yet; the constructor writes the same value into a new store.
int OndranaSettings::scannerTargetType() const { return value(QStringLiteral("Scanner Target Type"), -1).toInt(); }
void OndranaSettings::setScannerTargetType(int type) { set("Scanner Target Type", type); }
QString OndranaSettings::scannerTargetPath(const QString& d) const { return text("Scanner Target Path", d); }
void OndranaSettings::setScannerTargetPath(const QString& path) { set("Scanner Target Path", path); }
// "Status T" applies until a type is saved. The text is stored and returned as given, without a
// check against known types.
QString OndranaSettings::selectedDensityType() const { return text("Selected Density Type", QStringLiteral("Status T")); }
void OndranaSettings::setSelectedDensityType(const QString& type) { set("Selected Density Type", type); }
bool OndranaSettings::includeDensity() const { return flag("Include Density", false); }
void OndranaSettings::setIncludeDensity(bool on) { set("Include Density", on); }
bool OndranaSettings::minusPaper() const { return flag("Minus Paper", false); }
void OndranaSettings::setMinusPaper(bool on) { set("Minus Paper", on); }
// On by default, unlike the two density options above.
bool OndranaSettings::uniformityCalibration() const { return flag("Uniformity Calibration", true); }
void OndranaSettings::setUniformityCalibration(bool on) { set("Uniformity Calibration", on); }
// Only read in this class; no setter goes with it.
QString OndranaSettings::updateServer() const { return text("UpdateServer", QString()); }
// The constructor has already made the id when this is called, independently of the permission
// below, which stays false until it is set.
QString OndranaSettings::analyticsClientId() const { return text("AnalyticsClientId", QString()); }
bool OndranaSettings::allowAnalytics() const { return flag("AllowAnalytics", false); }
void OndranaSettings::setAllowAnalytics(bool allow) { set("AllowAnalytics", allow); }

// Defines a getter and a setter from one key literal, so the two cannot drift apart in spelling.
// Both names must also be declared in the class, or the expansion does not compile. The getter
// returns the caller's path when none is saved.
#define REFERENCE_FILE(getter, setter, key)                                                  \
  QString OndranaSettings::getter(const QString& d) const { return text(key, d); }         \
  void OndranaSettings::setter(const QString& path) { set(key, path); }

// This and the next getter are written out because the macro would also define a setter, and the
// class declares none for them.
QString OndranaSettings::KorvelTabula24ReferenceFile(const QString& d) const {
  return text("Korvel Tabula24 Reference File", d);
}
QString OndranaSettings::KorvelTabulaSGReferenceFile(const QString& d) const {
  return text("Korvel TabulaSG Reference File", d);
}
// Each line uses a key of its own, so the film sizes and the reflective target of one maker are
// remembered separately.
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
