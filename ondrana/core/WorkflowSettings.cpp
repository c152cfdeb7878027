/*
 * Keeps the choices the program remembers between runs as key and value pairs in one settings
 * file, reached through a single shared object. Getters read the store directly or through small
 * typed helpers and pass the value to use while a key is absent; setters end in set(). The key
 * text is the only link between a getter and its setter, so both must spell it alike, and renaming
 * it abandons values already stored. Last-used files depend on the workflow kind, measurement
 * filters on the kind and, for one kind, the step. The constructor opens the store before anything
 * reads from it.
 */
#include "core/WorkflowSettings.h"

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QFileInfo>

namespace {
// A function and not a constant, so that the translation is looked up at each call, with the
// translator installed by then. A "None" that was stored earlier comes back in the language it was
// stored in.
QString noneText() { return WorkflowSettings::tr("None"); }

// The key of the measurement-file filter of a workflow kind and step; null
// when the pair has none.
const char* filterKey(WorkflowKind workflow, Step step) {
  switch (workflow) {
    // Only this kind looks at the step: PrinterProfilePro has a filter on the Measurement step and
    // none elsewhere. The other kinds listed use one key whatever step is passed.
    case WorkflowKind::PrinterProfilePro: return step == Step::Measurement ? "LastPrintMeasurementFilter" : nullptr;
    case WorkflowKind::PrinterProfileOptimization: return "LastOptimizationMeasureFilter";
    case WorkflowKind::PrinterProfileLinearization: return "LastPrinterLinearizationFilter";
    case WorkflowKind::PrinterQA: return "LastPrinterQAMeasureFilter";
    case WorkflowKind::MeasureChart: return "LastMeasurePrintChartMeasureFilter";
    case WorkflowKind::MeasureReferenceChart: return "LastMeasureReferenceMeasureFilter";
    default: return nullptr;
  }
}

// Used only while no filter is stored for the pair. It depends on the kind alone:
// MeasureReferenceChart starts with *.rmxf, MeasureChart with *.cmxf, and the remaining kinds that
// have a key with *.mxf.
QString filterDefault(WorkflowKind workflow) {
  switch (workflow) {
    case WorkflowKind::MeasureChart: return WorkflowSettings::tr("Measurement-only Files (*.cmxf)");
    case WorkflowKind::MeasureReferenceChart: return WorkflowSettings::tr("Measurement Files (*.rmxf)");
    default: return WorkflowSettings::tr("Measurement Files (*.mxf)");
  }
}
// The strip order check refuses a strip whose readings lie, on average or
// any one patch, further than tolerance x 384 from their targets in both
// directions (distances of 8-bit sRGB triples, at most 441.7). A right strip
// of a sound print lies a few units from its targets and a neighbouring strip
// of a chart far more, so the limit of 57.6 tells them apart; a larger one
// would never refuse any strip.
constexpr double kDefaultMeasurementTolerance = 0.15;
} // namespace

WorkflowSettings* WorkflowSettings::instance() {
  // Created on the first call, and the language guarantees that this happens once even with
  // several threads. The object is never deleted, so code that runs during program exit can still
  // reach it.
  static WorkflowSettings* const object = new WorkflowSettings;
  return object;
}

WorkflowSettings::WorkflowSettings() {
  // The name has to be set before openSettingsFile, which takes no argument, and the defaults come
  // last because they need an opened store.
  fileName_ = QStringLiteral("RuDaR2WorkflowSettings.ini");
  openSettingsFile();
  writeDefaults();
}

void WorkflowSettings::writeDefaults() {
  // lastUsedFile uses the same word as its fallback and compares with it to see whether a file was
  // chosen. Changing it here alone would make the stored word look like a real path there.
  const QString fallback = QStringLiteral("Default");
  writeDefault(QStringLiteral("LastProfileCreationTestChart"), fallback);
  writeDefault(QStringLiteral("LastProfileCreationMeasurements"), fallback);
  writeDefault(QStringLiteral("LastUsedProfileConfiguration"), fallback);
  // The spelling "Optmization" is part of the stored key, and lastUsedFile reads it in the same
  // form. Correcting it in one place would cut the reader off from the value.
  writeDefault(QStringLiteral("LastProfileOptmizationTestChart"), fallback);
  writeDefault(QStringLiteral("LastProfileOptimizationMeasurements"), fallback);
  writeDefault(QStringLiteral("LastREZTestChart"), fallback);
  writeDefault(QStringLiteral("LastREZMeasurements"), fallback);
  writeDefault(QStringLiteral("LastLinearizationTestChart"), fallback);
  writeDefault(QStringLiteral("LastLinearizationMeasurements"), fallback);
  writeDefault(QStringLiteral("ProjectorWhitePointLightness"), 60);
  writeDefault(QStringLiteral("ProjectorAlignmentMaxDeltaE"), 3);
  writeDefault(QStringLiteral("UseEasyMode"), true);
  writeDefault(QStringLiteral("NeedToClearCalibration"), true);
  writeDefault(QStringLiteral("MeasurementTolerance"), kDefaultMeasurementTolerance);
  // measurementRGBTolerance repeats this 0.6 as its fallback, so the two numbers have to change
  // together. MeasurementTolerance avoids that by sharing one constant.
  writeDefault(QStringLiteral("MeasurementRGBTolerance"), 0.6);
}

QString WorkflowSettings::text(const char* key, const QString& defaultValue) const {
  return store_->value(QLatin1String(key), defaultValue).toString();
}

// The default applies only when the key is absent. A stored value that cannot be read as a number
// gives 0, not defaultValue.
int WorkflowSettings::number(const char* key, int defaultValue) const {
  return store_->value(QLatin1String(key), defaultValue).toInt();
}

// A value stored as text converts by Qt's rule: empty, "0" and "false" in any case are false, and
// any other text is true, even "no".
bool WorkflowSettings::flag(const char* key, bool defaultValue) const {
  return store_->value(QLatin1String(key), defaultValue).toBool();
}

QStringList WorkflowSettings::nonEmptyList(const char* key) const {
  QStringList names = store_->value(QLatin1String(key), QStringList()).toStringList();
  // Walks from the end so that a removal shifts only entries already looked at. In A, "", "", B a
  // forward walk would remove index 1, move on to index 2 and miss the second empty name, which
  // has slid to 1.
  for (int i = names.size() - 1; i >= 0; --i)
    if (names.at(i).isEmpty())
      names.removeAt(i);
  return names;
}

void WorkflowSettings::set(const char* key, const QVariant& value) { store_->setValue(QLatin1String(key), value); }

// Kinds without a case get an empty string, while the listed kinds get "Default" as long as no
// file was stored. A caller therefore has to tell three results apart: empty, "Default" and a
// path.
QString WorkflowSettings::lastUsedFile(WorkflowKind workflow) const {
  const QString fallback = QStringLiteral("Default");
  switch (workflow) {
    case WorkflowKind::PrinterProfilePro: return text("LastProfileCreationMeasurements", fallback);
    case WorkflowKind::PrinterProfileOptimization: {
      const QString measurements = text("LastProfileOptimizationMeasurements", fallback);
      // Without measurements the optimization falls back to its test chart. With measurements
      // "Default" and a chart "a.mxf" the result is "a.mxf"; once measurements are stored, the
      // chart is no longer considered. If both are unset, "Default" comes back.
      return measurements == fallback ? text("LastProfileOptmizationTestChart", fallback) : measurements;
    }
    case WorkflowKind::PrinterProfileREZ: return text("LastREZMeasurements", fallback);
    case WorkflowKind::PrinterProfileLinearization: return text("LastLinearizationMeasurements", fallback);
    default: return QString();
  }
}

void WorkflowSettings::setLastUsedFile(WorkflowKind workflow, const QString& path) {
  switch (workflow) {
    case WorkflowKind::PrinterProfileOptimization: set("LastProfileOptimizationMeasurements", path); break;
    case WorkflowKind::PrinterProfileREZ: set("LastREZMeasurements", path); break;
    case WorkflowKind::PrinterProfileLinearization: set("LastLinearizationMeasurements", path); break;
    // Every kind without its own case writes the key that PrinterProfilePro reads. Storing a file
    // for DataAnalysis thus changes the last file of PrinterProfilePro, while
    // lastUsedFile(DataAnalysis) stays empty.
    default: set("LastProfileCreationMeasurements", path); break;
  }
}

void WorkflowSettings::setLastUsedProfileConfiguration(const QString& path) { set("LastUsedProfileConfiguration", path); }

QString WorkflowSettings::lastMeasurementFilter(WorkflowKind workflow, Step step) const {
  // A null key means the pair remembers no filter, and it has to be caught before text() makes a
  // string of it. The result is then empty, and the setter below drops the filter without a
  // message.
  const char* key = filterKey(workflow, step);
  return key ? text(key, filterDefault(workflow)) : QString();
}

void WorkflowSettings::setLastMeasurementFilter(WorkflowKind workflow, Step step, const QString& filter) {
  if (const char* key = filterKey(workflow, step)) set(key, filter);
}

QStringList WorkflowSettings::printerNames() const { return nonEmptyList("PrinterNames"); }
void WorkflowSettings::setPrinterNames(const QStringList& names) { set("PrinterNames", names); }
// Reads the store directly and not through nonEmptyList, so empty paper names are kept here, while
// the other name lists drop them on reading. Positions in this list match the stored ones.
QStringList WorkflowSettings::paperNames() const {
  return store_->value(QStringLiteral("PaperNames"), QStringList()).toStringList();
}
void WorkflowSettings::setPaperNames(const QStringList& names) { set("PaperNames", names); }
QStringList WorkflowSettings::companyNames() const { return nonEmptyList("CompanyNames"); }
void WorkflowSettings::setCompanyNames(const QStringList& names) { set("CompanyNames", names); }
QStringList WorkflowSettings::locationNames() const { return nonEmptyList("LocationNames"); }
void WorkflowSettings::setLocationNames(const QStringList& names) { set("LocationNames", names); }
QStringList WorkflowSettings::clientNames() const { return nonEmptyList("ClientNames"); }
void WorkflowSettings::setClientNames(const QStringList& names) { set("ClientNames", names); }
QStringList WorkflowSettings::brandNames() const { return nonEmptyList("BrandNames"); }
void WorkflowSettings::setBrandNames(const QStringList& names) { set("BrandNames", names); }
QStringList WorkflowSettings::jobIDNames() const { return nonEmptyList("JobIDNames"); }
void WorkflowSettings::setJobIDNames(const QStringList& names) { set("JobIDNames", names); }
QStringList WorkflowSettings::substrateNames() const { return nonEmptyList("SubstrateNames"); }
void WorkflowSettings::setSubstrateNames(const QStringList& names) { set("SubstrateNames", names); }

QStringList WorkflowSettings::hotFolder() const {
  // Without a stored list there is still one entry, the translated "None". lastHotFolderSelected
  // falls back to the same text, so the default selection is found in the default list.
  return store_->value(QStringLiteral("HotFolder"), QStringList{noneText()}).toStringList();
}
void WorkflowSettings::setHotFolder(const QStringList& folders) { set("HotFolder", folders); }
QString WorkflowSettings::lastHotFolderSelected() const { return text("LastHotFolderSelected", noneText()); }
void WorkflowSettings::setLastHotFolderSelected(const QString& folder) { set("LastHotFolderSelected", folder); }
bool WorkflowSettings::saveToSystemFolder() const { return flag("SaveToSystemFolder", false); }
void WorkflowSettings::setSaveToSystemFolder(bool on) { set("SaveToSystemFolder", on); }
// With neither key stored, profiles settings read as user folder on and system folder off. The two
// flags are independent, so both can be on or both off.
bool WorkflowSettings::saveToUserFolder() const { return flag("SaveToUserFolder", true); }
void WorkflowSettings::setSaveToUserFolder(bool on) { set("SaveToUserFolder", on); }

QString WorkflowSettings::lastIlluminantSelectionFile() const { return text("LastIlluminantSelectionFile", noneText()); }
void WorkflowSettings::setLastIlluminantSelectionFile(const QString& file) { set("LastIlluminantSelectionFile", file); }
QString WorkflowSettings::lastLuminanceSelectionFile() const { return text("LastLuminanceSelectionFile", noneText()); }
void WorkflowSettings::setLastLuminanceSelectionFile(const QString& file) { set("LastLuminanceSelectionFile", file); }
// A missing key reads as -1, which keeps "nothing stored" apart from a stored 0. The other
// luminance numbers and lastRGBPrimary follow the same convention.
int WorkflowSettings::lastLuminanceValue() const { return number("LastLuminanceValue", -1); }
void WorkflowSettings::setLastLuminanceValue(int value) { set("LastLuminanceValue", value); }
int WorkflowSettings::lastLuminanceTypeSelected() const { return number("LastLuminanceTypeSelected", -1); }
void WorkflowSettings::setLastLuminanceTypeSelected(int value) { set("LastLuminanceTypeSelected", value); }
int WorkflowSettings::lastLuminanceSourceSelected() const { return number("LastLuminanceSourceSelected", -1); }
void WorkflowSettings::setLastLuminanceSourceSelected(int value) { set("LastLuminanceSourceSelected", value); }
// "Custom" is a fixed word and not translated, unlike the "None" fallbacks, so it compares equal
// under any interface language.
QString WorkflowSettings::lastPresetSelected() const { return text("LastPresetSelected", QStringLiteral("Custom")); }
void WorkflowSettings::setLastPresetSelected(const QString& preset) { set("LastPresetSelected", preset); }
int WorkflowSettings::lastRGBPrimary() const { return number("LastRGBPrimary", -1); }
void WorkflowSettings::setLastRGBPrimary(int value) { set("LastRGBPrimary", value); }

bool WorkflowSettings::readSixNumbers(const char* key, double* out[6]) const {
  // Empty parts are kept so that a damaged text is refused instead of shifting its numbers: a
  // doubled space between six numbers gives 7 parts. An empty text gives 1 part and fails as well.
  // On false nothing has been written through out.
  const QStringList parts = text(key).split(QLatin1Char(' '), Qt::KeepEmptyParts);
  if (parts.size() != 6)
    return false;
  for (int i = 0; i < 6; ++i)
    *out[i] = parts.at(i).toDouble();  // a part that is no number reads as 0
  return true;
}

void WorkflowSettings::writeSixNumbers(const char* key, const double values[6]) {
  QString pattern = QStringLiteral("%1 %2 %3 %4 %5 %6");
  for (int i = 0; i < 6; ++i)
    pattern = pattern.arg(values[i], 0, 'g', 6);
  set(key, pattern);
}

bool WorkflowSettings::lastRGBPrimaryXy(double& rx, double& ry, double& gx, double& gy, double& bx, double& by) const {
  // The array points at the caller's variables, so a successful read fills them directly and a
  // failed one leaves them as they were. The order red, green, blue, with x before y, has to match
  // the setter, since the stored text carries no labels.
  double* out[6] = {&rx, &ry, &gx, &gy, &bx, &by};
  return readSixNumbers("LastRGBPrimary_xy", out);
}
void WorkflowSettings::setLastRGBPrimaryXy(double rx, double ry, double gx, double gy, double bx, double by) {
  const double values[6] = {rx, ry, gx, gy, bx, by};
  writeSixNumbers("LastRGBPrimary_xy", values);
}
// The uv values have a key of their own and are not computed from the xy ones. Storing one set
// leaves the other unchanged, so a caller that needs both in step has to set both.
bool WorkflowSettings::lastRGBPrimaryUv(double& ru, double& rv, double& gu, double& gv, double& bu, double& bv) const {
  double* out[6] = {&ru, &rv, &gu, &gv, &bu, &bv};
  return readSixNumbers("LastRGBPrimary_uv", out);
}
void WorkflowSettings::setLastRGBPrimaryUv(double ru, double rv, double gu, double gv, double bu, double bv) {
  const double values[6] = {ru, rv, gu, gv, bu, bv};
  writeSixNumbers("LastRGBPrimary_uv", values);
}

// The 0 counts only while the key is absent; writeDefaults supplies 60 for the same key.
int WorkflowSettings::projectorWhitePointLightness() const { return number("ProjectorWhitePointLightness", 0); }
int WorkflowSettings::calibrationPreset() const { return number("CalibrationPreset", 1); }
void WorkflowSettings::setCalibrationPreset(int preset) { set("CalibrationPreset", preset); }

// The flag, the standard image name and the custom image name lie under three separate keys.
// Switching the flag therefore keeps both names, and setting a name does not switch the flag. The
// print preview settings below are built the same way.
bool WorkflowSettings::lastLoadedBAImageTypeCustom() const { return flag("LastLoadedBAImageTypeCustom", false); }
void WorkflowSettings::setLastLoadedBAImageTypeCustom(bool on) { set("LastLoadedBAImageTypeCustom", on); }
QString WorkflowSettings::lastLoadedBAImage() const { return text("LastLoadedBAImage"); }
void WorkflowSettings::setLastLoadedBAImage(const QString& name) { set("LastLoadedBAImage", name); }
QString WorkflowSettings::lastLoadedCustomBAImage() const { return text("LastLoadedCustomBAImage"); }
void WorkflowSettings::setLastLoadedCustomBAImage(const QString& name) { set("LastLoadedCustomBAImage", name); }
bool WorkflowSettings::lastPrintPreviewImageTypeCustom() const { return flag("LastPrintPreviewImageTypeCustom", false); }
void WorkflowSettings::setLastPrintPreviewImageTypeCustom(bool on) { set("LastPrintPreviewImageTypeCustom", on); }
QString WorkflowSettings::lastPrintPreviewStandardImageName() const { return text("LastPrintPreviewStandardImageName"); }
void WorkflowSettings::setLastPrintPreviewStandardImageName(const QString& name) {
  set("LastPrintPreviewStandardImageName", name);
}
QString WorkflowSettings::lastPrintPreviewCustomImageName() const { return text("LastPrintPreviewCustomImageName"); }
void WorkflowSettings::setLastPrintPreviewCustomImageName(const QString& name) {
  set("LastPrintPreviewCustomImageName", name);
}

bool WorkflowSettings::useEasyMode() const { return flag("UseEasyMode", false); }
void WorkflowSettings::setUseEasyMode(bool on) { set("UseEasyMode", on); }
bool WorkflowSettings::checkUpdatesAtStartup() const { return flag("CheckUpdatesAtStartup", true); }
void WorkflowSettings::setCheckUpdatesAtStartup(bool on) { set("CheckUpdatesAtStartup", on); }
bool WorkflowSettings::needToClearCalibration() const { return flag("NeedToClearCalibration", false); }
void WorkflowSettings::setNeedToClearCalibration(bool on) {
  // An automated test rig never has its calibration cleared.
  if (on && isAutomationRig())
    on = false;
  set("NeedToClearCalibration", on);
}
// True when anything of that name exists, a file or a folder. The disk is asked at each call, so a
// change takes effect without a restart.
bool WorkflowSettings::isAutomationRig() { return QFileInfo::exists(QStringLiteral("C:\\automation")); }

double WorkflowSettings::measurementTolerance() const {
  // sync() writes pending changes and loads what another process has changed in the file, so an
  // edited tolerance applies at the next call. The other getters skip this step and its file
  // access. A stored text that is no number reads as 0, not as the default.
  store_->sync();
  return store_->value(QStringLiteral("MeasurementTolerance"), kDefaultMeasurementTolerance).toDouble();
}

double WorkflowSettings::measurementRGBTolerance() const {
  store_->sync();
  return store_->value(QStringLiteral("MeasurementRGBTolerance"), 0.6).toDouble();
}

// Stored as a word and compared exactly: only "true" turns it on, so "TRUE" or "1" reads as off,
// unlike the settings read through flag(). The setter must keep writing these exact words.
bool WorkflowSettings::fastModeOn() const { return text("FastModeOn", QStringLiteral("false")) == QLatin1String("true"); }
void WorkflowSettings::setFastModeOn(bool on) { set("FastModeOn", on ? QStringLiteral("true") : QStringLiteral("false")); }
bool WorkflowSettings::performCalibration() const {
  // With no stored value the calibration is on. Any stored text other than exactly "true" turns it
  // off.
  return text("PerformCalibration", QStringLiteral("true")) == QLatin1String("true");
}
QString WorkflowSettings::defaultDisplayDeviceName(const QString& defaultName) const {
  return text("DefaultDisplayDeviceName", defaultName);
}
// Tells a stored name from a fallback, which defaultDisplayDeviceName alone cannot do when the
// stored name equals the default passed in. An empty name that was stored still counts as present.
bool WorkflowSettings::hasDefaultDisplayDeviceName() const {
  return store_->contains(QStringLiteral("DefaultDisplayDeviceName"));
}
void WorkflowSettings::setDefaultDisplayDeviceName(const QString& name) { set("DefaultDisplayDeviceName", name); }

// This node counts as expanded until a state is stored; the other node getters below start
// collapsed.
bool WorkflowSettings::appSettingsNode() const { return flag("AppSettingsNode", true); }
void WorkflowSettings::setAppSettingsNode(bool expanded) { set("AppSettingsNode", expanded); }
bool WorkflowSettings::perceptualNodeExpanded() const { return flag("PerceptualNodeExpanded", false); }
void WorkflowSettings::setPerceptualNodeExpanded(bool expanded) { set("PerceptualNodeExpanded", expanded); }
void WorkflowSettings::setWhitePointNodeExpanded(bool expanded) { set("WhitePointNodeExpanded", expanded); }
bool WorkflowSettings::tablesNodeExpanded() const { return flag("TablesNodeExpanded", false); }
void WorkflowSettings::setTablesNodeExpanded(bool expanded) { set("TablesNodeExpanded", expanded); }
bool WorkflowSettings::advancedNodeExpanded() const { return flag("AdvancedNodeExpanded", false); }
void WorkflowSettings::setAdvancedNodeExpanded(bool expanded) { set("AdvancedNodeExpanded", expanded); }
bool WorkflowSettings::deviceNodeExpanded() const { return flag("DeviceNodeExpanded", false); }
void WorkflowSettings::setDeviceNodeExpanded(bool expanded) { set("DeviceNodeExpanded", expanded); }
bool WorkflowSettings::paperNodeExpanded() const { return flag("PaperNodeExpanded", false); }
void WorkflowSettings::setPaperNodeExpanded(bool expanded) { set("PaperNodeExpanded", expanded); }
bool WorkflowSettings::patchNodeExpanded() const { return flag("PatchNodeExpanded", false); }
void WorkflowSettings::setPatchNodeExpanded(bool expanded) { set("PatchNodeExpanded", expanded); }
