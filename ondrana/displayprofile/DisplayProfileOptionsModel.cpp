/*
 * Turns the choices made on the display and projector pages into the fields of one shared options
 * object, and signals the views to redraw. Each target (white point, luminance, contrast, tone
 * curve) is stored as a kind plus its values, so most setters write both together. Measured
 * targets come from two kept measurements or from saved .cxf files in the two ambient folders.
 * Contrast from a black level is computed from the luminance held at that moment, so the luminance
 * has to be set first. When a settings file or profile is loaded into the options,
 * updateFromOptions brings the kept measurement, the ambient files and the colour space flags back
 * in line.
 */
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "display/DisplayControllers.h"

#include "core/Product.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayColorSpace.h"
#include "formats/cxf3/CxfLightingExport.h"
#include "displayprofile/DisplayOptionNames.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplaySettingsFile.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "settings/OptionLists.h"
#include "core/RGBPrimaries.h"
#include "core/SpectralColorValue.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cmath>
#include <memory>

namespace displayoptionsmodel {

// The Yxy value a measurement holds, or null.
KvCT::YxyColorValue* yxyOf(const KvCT::MeasuredColorValue& measurement) {
  // One null test at the caller covers two cases: no Yxy value in the measurement, and a value of
  // another type, for which dynamic_cast gives null.
  KvCT::ColorValue* value = nullptr;
  if (!measurement.colorValue(KvCT::KvCS_Yxy, value))
    return nullptr;
  return dynamic_cast<KvCT::YxyColorValue*>(value);
}

// Gives -1 when the measurement has no lux value, the same mark for "none" that ambientLux uses in
// the options.
double luxOf(const KvCT::MeasuredColorValue& measurement) {
  double lux = -1.0;
  return measurement.lux(lux) ? lux : -1.0;
}

// Bridges the QList kept in the options to the std::vector that the spectral value is built from.
std::vector<double> toVector(const QList<double>& values) { return std::vector<double>(values.begin(), values.end()); }

bool isDisplayFamily(WorkflowKind kind) {
  return kind == WorkflowKind::DisplayProfile || kind == WorkflowKind::BasicDisplayProfile;
}
bool isProjectorFamily(WorkflowKind kind) {
  return kind == WorkflowKind::ProjectorProfile || kind == WorkflowKind::BasicProjectorProfile;
}

}  // namespace displayoptionsmodel

namespace dom = displayoptionsmodel;

// measurementInfo may be null and is tested before each use. options is dereferenced without a
// test all through the class, so it has to be a valid object that outlives the model.
DisplayProfileOptionsModel::DisplayProfileOptionsModel(DisplayProfileOptionsInfo* options,
                                                       DisplayMeasurementInfo* measurementInfo)
    : options_(options), measurementInfo_(measurementInfo) {}

DisplayProfileOptionsModel::~DisplayProfileOptionsModel() = default;

// ---- Workflow and display

void DisplayProfileOptionsModel::initiateWorkflow(bool resetToDefaults) {
  // Clears the guard of the file loads even when the options are kept, so a new run does not start
  // with loading blocked.
  loadingMeasurementFile_ = false;
  if (resetToDefaults) {
    logDisplayInfo(QStringLiteral("DisplayProfileOptionsModel::initiateWorkflow(%1) ========").arg(1));
    const WorkflowKind workflowType = RunningWorkflow::kind();
    options_->reset(workflowType);
    options_->name = tr("Default Measurement");
    if (measurementInfo_)
      measurementInfo_->reset();
    // An empty map is what makes contrastProfiles() search the folders again, so profiles
    // installed since the last run show up.
    contrastProfiles_.clear();
    emit sgSetDisplaySettingsTitleString(tr("Default Display Settings"));
    emit sgSetDisplayProfileSettingsTitleString(tr("Default Profile Settings"));
    // Sent after the options and measurements are reset, so a slot that reads the model back gets
    // the default values.
    emit sgWorkflowChanged(workflowType);
  }
  WorkflowSettings::instance()->setNeedToClearCalibration(true);
}

// Returns true when the display index differs from the one held before. The old index therefore
// has to be read before the options are overwritten. Choosing the same display again still
// refreshes the name, the texts and the controllers.
bool DisplayProfileOptionsModel::selectDisplay(const DisplayInfo& display) {
  const int previousIndex = options_->displayIndex;
  options_->displayName = display.name;
  options_->displayIndex = display.displayIndex;
  options_->isAppleDisplay = display.isAppleDisplay;
  // The controllers of the connected displays serve the display chosen now;
  // they take the factory's pre-calibration model.
  DisplayControllers::rebuild(nullptr);
  options_->displayText1 = display.serialNumber;
  options_->displayText2 = display.manufacturerId;
  // A display that reports no technology type leaves the calibration matrix chosen earlier in
  // place, instead of blanking it.
  if (!display.technologyType.isEmpty())
    options_->calibrationMatrix = display.technologyType;
  emit sgDisplayNameChanged(display.name);
  logDisplayInfo(QStringLiteral("Name of the display: %1").arg(display.name));
  logDisplayInfo(QStringLiteral("Index of the display: %1").arg(display.displayIndex));
  return display.displayIndex != previousIndex;
}

void DisplayProfileOptionsModel::resetDisplayMeasurementInfo() {
  logDisplayInfo("DisplayProfileOptionsModel::resetDisplayMeasurementInfo() ==============");
  if (measurementInfo_)
    measurementInfo_->reset();
  // The profile object goes together with the measurements it belongs to, and sgResetProfile
  // follows once both are gone.
  options_->releaseDisplayProfileObject();
  emit sgResetProfile();
}

// Both measurement sets, 0 and 1, must be filled; one alone does not count, and neither does a
// model without measurement info.
bool DisplayProfileOptionsModel::hasDisplayMeasurements() const {
  return measurementInfo_ && measurementInfo_->hasMeasurements(0) && measurementInfo_->hasMeasurements(1);
}

// ---- White point

void DisplayProfileOptionsModel::setWhitePointKind(int kind) {
  options_->whitePointKind = kind;
  if (kind != DisplayProfileOptionsInfo::Measured)
    return;
  // The coordinates are taken from the last kept white measurement. Without one, the kind has
  // already changed but the earlier coordinates stay, and an error is logged.
  if (const KvCT::YxyColorValue* yxy = dom::yxyOf(whitePointMeasurement_))
    options_->setWhiteYxy(yxy->Y(), yxy->x(), yxy->y());
  else
    logDisplayError(LOG_LOCATION, QStringLiteral("Selected From Measurement but no measurement available."));
}

void DisplayProfileOptionsModel::setWhitePointCIEIlluminant(int illuminant) {
  options_->whitePointKind = DisplayProfileOptionsInfo::Illuminant;
  options_->illuminantIndex = illuminant;
}

void DisplayProfileOptionsModel::setWhitePointTemperature(int kelvin) {
  options_->whitePointKind = DisplayProfileOptionsInfo::DaylightTemperature;
  options_->colorTemperature = kelvin;
}

void DisplayProfileOptionsModel::setWhitePointXy(double x, double y) {
  options_->whitePointKind = DisplayProfileOptionsInfo::CustomXy;
  // Y is a neutral 1.0 here, because typed chromaticities say nothing about brightness; the
  // luminance target is kept in its own fields.
  options_->setWhiteYxy(1.0, x, y);
}

void DisplayProfileOptionsModel::setWhitePointUv(double u, double v) {
  options_->whitePointKind = DisplayProfileOptionsInfo::CustomUpVp;
  options_->setWhiteUpVp(u, v);
}

void DisplayProfileOptionsModel::setNativeWhitePoint() { options_->whitePointKind = DisplayProfileOptionsInfo::Native; }

void DisplayProfileOptionsModel::setWhitePointFromFile(const QString& path) {
  options_->whitePointKind = DisplayProfileOptionsInfo::MeasuredFile;
  loadMeasurementFile(path, true, true);
}

// Returns false for a reading without usable chromaticities and then leaves the options alone. The
// reading is copied before the test, so even a rejected one replaces the kept measurement that
// setWhitePointKind and setLuminanceSameAsWhite read later.
bool DisplayProfileOptionsModel::keepWhitePointMeasurement(const KvCT::MeasuredColorValue& measurement) {
  whitePointMeasurement_.copy(measurement);
  const KvCT::YxyColorValue* yxy = dom::yxyOf(whitePointMeasurement_);
  // Written as !(x > 0.0) rather than x <= 0.0 so that NaN is turned down as well: every
  // comparison with NaN is false.
  if (!yxy || !(yxy->x() > 0.0) || !(yxy->y() > 0.0))
    return false;
  options_->whitePointKind = DisplayProfileOptionsInfo::Measured;
  options_->setWhiteYxy(yxy->Y(), yxy->x(), yxy->y());
  emit sgUpdateWhitePoints(RunningWorkflow::kind());
  emit sgUpdateView();
  return true;
}

void DisplayProfileOptionsModel::setWhiteMeasureSource(int source) { options_->whiteMeasurementSource = source; }
int DisplayProfileOptionsModel::whiteMeasureSource() const { return options_->whiteMeasurementSource; }
int DisplayProfileOptionsModel::whitePointKind() const { return options_->whitePointKind; }
int DisplayProfileOptionsModel::illuminantIndex() const { return options_->illuminantIndex; }
int DisplayProfileOptionsModel::colorTemperature() const { return options_->colorTemperature; }
QList<double> DisplayProfileOptionsModel::targetWhitePoint() const { return options_->targetWhitePoint(); }
QList<double> DisplayProfileOptionsModel::whitePointUpVp() const { return options_->whitePointUpVp(); }
QString DisplayProfileOptionsModel::measuredWhiteName() const { return options_->measuredWhiteName; }
bool DisplayProfileOptionsModel::isWhitePointNative() const { return options_->isNativeWhitePoint(); }

// ---- Luminance

void DisplayProfileOptionsModel::setLuminancePreset(int index) {
  options_->luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
  options_->luminance = OptionLists::luminanceForIndex(index);
  // A preset has no ambient reading behind it, so the lux value of an earlier measurement must not
  // stay attached to it.
  options_->ambientLux = -1.0;
}

void DisplayProfileOptionsModel::setCustomLuminance(int cdm2) {
  options_->luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  options_->luminance = cdm2;
  options_->ambientLux = -1.0;
}

// Changes the kind alone: the last luminance number stays in the options and is still what
// luminance() returns and what the black level setters divide by.
void DisplayProfileOptionsModel::setNativeLuminance() { options_->luminanceKind = DisplayProfileOptionsInfo::LuminanceNative; }

void DisplayProfileOptionsModel::setMeasuredLuminance(int cdm2) { setMeasuredLuminance(cdm2, -1.0); }

void DisplayProfileOptionsModel::setMeasuredLuminance(int cdm2, double lux) {
  // Zero or less is refused with a message before anything is written, so the previous luminance
  // target stays complete. This also keeps a zero out of the contrast ratio, which is computed
  // from this luminance.
  if (cdm2 <= 0) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("Invalid luminance measurement."));
    return;
  }
  options_->luminanceKind = DisplayProfileOptionsInfo::LuminanceMeasured;
  options_->luminance = cdm2;
  options_->ambientLux = lux;
}

// Works for the two white kinds that carry a brightness: a kept measurement and a saved file. For
// the other kinds nothing changes, since their white point has chromaticities but no measured
// luminance.
void DisplayProfileOptionsModel::setLuminanceSameAsWhite() {
  switch (options_->whitePointKind) {
    case DisplayProfileOptionsInfo::Measured: {
      const KvCT::YxyColorValue* yxy = dom::yxyOf(whitePointMeasurement_);
      if (!yxy)
        return;
      if (yxy->Y() <= 0.0) {
        MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                                  tr("Invalid luminance measurement."));
        return;
      }
      options_->luminanceKind = DisplayProfileOptionsInfo::LuminanceSameAsWhite;
      // Takes Y with its decimals, unlike keepWhiteLuminanceMeasurement, which cuts it to a whole
      // number: 119.8 stays 119.8 here and becomes 119 there.
      options_->luminance = yxy->Y();
      double lux = -1.0;
      if (!whitePointMeasurement_.lux(lux)) {
        logDisplayError(LOG_LOCATION, QStringLiteral("Failed to compute LUX values"));
        lux = -1.0;
      }
      options_->ambientLux = lux;
      emit sgUpdateView();
      return;
    }
    case DisplayProfileOptionsInfo::MeasuredFile:
      options_->luminanceKind = DisplayProfileOptionsInfo::LuminanceSameAsWhite;
      // Loading emits sgLuminanceMeasured. If a directly connected slot calls back into this
      // method or setLuminanceFromFile, the flag stops a second load inside the first.
      if (!loadingMeasurementFile_) {
        loadingMeasurementFile_ = true;
        // Reads the white point's file a second time, now as a luminance source. This fills the
        // luminance, the lux value and the luminance name and spectrum, and leaves the white point
        // fields untouched.
        loadMeasurementFile(options_->measuredWhiteName, false, false);
        loadingMeasurementFile_ = false;
      }
      return;
    default:
      return;
  }
}

void DisplayProfileOptionsModel::setLuminanceFromFile(const QString& path, int kind) {
  // The kind is stored before the guard, so a nested call made while a file is loading still
  // changes the kind but does not start another load.
  options_->luminanceKind = kind;
  if (loadingMeasurementFile_)
    return;
  loadingMeasurementFile_ = true;
  // The redraw is asked for here just for LuminanceFromFile; with another kind the caller has to
  // see to the view itself.
  loadMeasurementFile(path, false, kind == DisplayProfileOptionsInfo::LuminanceFromFile);
  loadingMeasurementFile_ = false;
}

void DisplayProfileOptionsModel::setLuminanceKind(int kind) {
  options_->luminanceKind = kind;
  if (kind != DisplayProfileOptionsInfo::LuminanceMeasured)
    return;
  if (const KvCT::YxyColorValue* yxy = dom::yxyOf(whitePointMeasurement_)) {
    options_->luminance = yxy->Y();
    options_->ambientLux = dom::luxOf(whiteLuminanceMeasurement_);
  } else {
    logDisplayError(LOG_LOCATION, QStringLiteral("Selected From Measurement but no measurement available."));
  }
}

bool DisplayProfileOptionsModel::keepWhiteLuminanceMeasurement(const KvCT::MeasuredColorValue& measurement) {
  whiteLuminanceMeasurement_.copy(measurement);
  const KvCT::YxyColorValue* yxy = dom::yxyOf(whiteLuminanceMeasurement_);
  if (!yxy)
    return false;
  // The fraction is cut off, not rounded: 119.8 cd/m2 is stored as 119. A very dark reading such
  // as 0.7 becomes 0, which setMeasuredLuminance refuses with a warning, keeping the earlier
  // target.
  const int luminance = int(std::trunc(yxy->Y()));
  double lux = -1.0;
  if (whiteLuminanceMeasurement_.lux(lux))
    setMeasuredLuminance(luminance, lux);
  else
    setMeasuredLuminance(luminance);
  emit sgUpdateLuminanceComboBox(true);
  emit sgUpdateView();
  return true;
}

bool DisplayProfileOptionsModel::hasWhiteLuminanceMeasurement() const {
  return dom::yxyOf(whiteLuminanceMeasurement_) != nullptr;
}

void DisplayProfileOptionsModel::setLuminanceMeasureSource(int source) { options_->luminanceMeasurementSource = source; }
int DisplayProfileOptionsModel::luminanceMeasureSource() const { return options_->luminanceMeasurementSource; }
int DisplayProfileOptionsModel::luminanceKind() const { return options_->luminanceKind; }
// Cuts the fraction for whole-number views, so 119.8 is shown as 119 while the options keep the
// full value.
int DisplayProfileOptionsModel::luminance() const { return int(options_->luminance); }
double DisplayProfileOptionsModel::ambientLux() const { return options_->ambientLux; }
QString DisplayProfileOptionsModel::measuredLuminanceName() const { return options_->measuredLuminanceName; }
bool DisplayProfileOptionsModel::isLuminanceNative() const { return options_->isNativeLuminance(); }

// ---- Saved ambient measurements

QStringList DisplayProfileOptionsModel::ambientMeasurementNames() const {
  QStringList names;
  for (const QString& folder :
       {WorkspaceUtilities::spectroAmbientMeasurementsPath(), WorkspaceUtilities::colorimeterAmbientMeasurementsPath()}) {
    for (QString name : QDir(folder).entryList(QDir::Files, QDir::Unsorted))
      names << name.remove(QStringLiteral(".cxf"), Qt::CaseSensitive);
  }
  return names;
}

QString DisplayProfileOptionsModel::ambientMeasurementPath(const QString& name) {
  for (const QString& folder :
       {WorkspaceUtilities::spectroAmbientMeasurementsPath(), WorkspaceUtilities::colorimeterAmbientMeasurementsPath()}) {
    // The folder path and the name are joined without a separator, so the workspace paths have to
    // end with one.
    const QString path = folder + name + QStringLiteral(".cxf");
    if (QFileInfo(path).isFile())
      return path;
  }
  return {};
}

// Only the base name of the path is used: the file opened is the one of that name in the ambient
// folders, not the one at the path given. For example, "/tmp/Desk.cxf" loads "Desk" from the
// spectro or colorimeter folder. A path with another extension is ignored without a log entry.
void DisplayProfileOptionsModel::loadMeasurementFile(const QString& path, bool asWhite, bool notify) {
  if (!path.endsWith(QStringLiteral(".cxf"), Qt::CaseInsensitive))
    return;
  loadAmbientMeasurement(QFileInfo(path).completeBaseName(), asWhite);
  if (notify)
    emit sgUpdateView();
}

// Reads one saved measurement into the white point fields or the luminance fields. Reading and
// conversion are finished before the first option is written, so a failure on the way logs an
// error and leaves the options as they were.
void DisplayProfileOptionsModel::loadAmbientMeasurement(const QString& name, bool asWhite) {
  // A name is a file name inside the two folders, never a path.
  const QString path = name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.isEmpty()
                           ? QString()
                           : ambientMeasurementPath(name);
  if (path.isEmpty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Ambient Data file not found - %1").arg(name));
    return;
  }
  CxfWrapper* cxf = CxfWrapper::instance();
  QString text;
  if (!cxf->readCxfFile(path, text)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to read profile configuration file - %1").arg(path));
    return;
  }
  KvCT::MeasuredColorValue measured;
  double savedLuminance = 0.0;
  if (!cxf->deSerializeAttributesFromCxf(text, measured, savedLuminance)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to de-serialized ambient measurements from cxf"));
    return;
  }
  QList<double> spectrum;
  double Y = 0.0, x = 0.0, y = 0.0;
  KvCT::ColorValue* value = nullptr;
  // A spectrum is preferred over stored Yxy values, because it can be kept in the options and
  // written out again by restoreMeasurementFiles. With Yxy alone the spectrum list stays empty,
  // which later marks the file as a colorimeter one.
  if (measured.colorValue(KvCT::KvCS_Spectral, value)) {
    auto* spectral = dynamic_cast<KvCT::SpectralColorValue*>(value);
    KvCT::XYZColorValue xyz;
    KvCT::YxyColorValue yxy;
    if (!spectral) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to convert spectral to Yxy"));
      return;
    }
    spectral->setDisplayMethod(KvCT::SpectralColorValue::kDisplayEmissive);
    // The spectrum goes to Yxy by way of XYZ, where x = X / (X + Y + Z) and Y is carried over. For
    // X 95.047, Y 100, Z 108.883 the sum is 303.93, which gives x 0.3127 and y 0.3290.
    if (!spectral->convertEmissiveTo(xyz) || !xyz.convertTo(yxy)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to convert spectral to Yxy"));
      return;
    }
    Y = yxy.Y();
    x = yxy.x();
    y = yxy.y();
    for (double coordinate : spectral->coordinates())
      spectrum << coordinate;
  } else if (const KvCT::YxyColorValue* yxy = dom::yxyOf(measured)) {
    Y = yxy->Y();
    x = yxy->x();
    y = yxy->y();
  } else {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to capture Yxy values from measured color"));
    return;
  }

  if (asWhite) {
    WorkflowSettings::instance()->setLastIlluminantSelectionFile(name);
    options_->setWhiteYxy(Y, x, y);
    // The full path is kept, not the name, since restoreMeasurementFiles tests whether this very
    // file exists. The workflow settings keep the bare name.
    options_->measuredWhiteName = path;
    options_->measuredWhiteValues = spectrum;
    emit sgWhitePointMeasured(x, y);
    // Set after the signal, so the kind ends as MeasuredFile even if a directly connected slot
    // reacted to the new coordinates by calling another white point setter.
    options_->whitePointKind = DisplayProfileOptionsInfo::MeasuredFile;
  } else {
    WorkflowSettings::instance()->setLastLuminanceSelectionFile(name);
    // The luminance saved with the measurement wins over the measured Y; a saved value of zero or
    // less counts as absent.
    options_->luminance = savedLuminance > 0.0 ? savedLuminance : Y;
    double lux = -1.0;
    if (measured.lux(lux))
      options_->ambientLux = lux;
    options_->measuredLuminanceName = path;
    options_->measuredLuminanceValues = spectrum;
    emit sgLuminanceMeasured(options_->luminance);
  }
}

// Deletes one file. If the name exists in both ambient folders, the spectro file is the one
// removed and the colorimeter file stays.
void DisplayProfileOptionsModel::removeAmbientMeasurement(const QString& name, bool asWhite) {
  const QString path = name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.isEmpty()
                           ? QString()
                           : ambientMeasurementPath(name);
  if (path.isEmpty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to find ambient file."));
    return;
  }
  QFile::remove(path);
  const QStringList names = ambientMeasurementNames();
  // Moves the white point or luminance on to the first measurement still listed, so the options do
  // not keep pointing at the deleted file. When none is left, the old values remain.
  if (!names.isEmpty())
    loadAmbientMeasurement(names.first(), asWhite);
  emit sgUpdateAmbientFilenames();
}

QString DisplayProfileOptionsModel::lastIlluminantSelectionFile() const {
  return WorkflowSettings::instance()->lastIlluminantSelectionFile();
}

QString DisplayProfileOptionsModel::lastLuminanceSelectionFile() const {
  return WorkflowSettings::instance()->lastLuminanceSelectionFile();
}

// ---- Contrast and black point

void DisplayProfileOptionsModel::setNativeContrast() {
  options_->contrastKind = DisplayProfileOptionsInfo::ContrastNative;
  options_->contrastRatio = -1;
}

void DisplayProfileOptionsModel::setContrastRatio(int ratio) {
  options_->contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  options_->contrastRatio = ratio;
}

void DisplayProfileOptionsModel::setIso287Contrast() {
  options_->contrastKind = DisplayProfileOptionsInfo::ContrastIso287;
  // The ratio is fixed at 287 whatever the luminance is, so no black level enters into it.
  options_->contrastRatio = 287;
}

// The black level must be above zero because the luminance is divided by it; NaN fails the test
// too. A refused value leaves kind, level and ratio unchanged.
void DisplayProfileOptionsModel::setCustomBlackLuminance(double black) {
  if (!(black > 0.0)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Black luminance must be > 0."));
    return;
  }
  options_->contrastKind = DisplayProfileOptionsInfo::ContrastCustomBlackPoint;
  options_->customBlackLuminance = black;
  // The fraction is dropped: 120 cd/m2 over 0.35 gives 342.86, stored as 342. The luminance
  // setters do not compute this ratio again, so set the black level after the luminance.
  options_->contrastRatio = int(options_->luminance / black);
}

void DisplayProfileOptionsModel::setMeasuredBlackLuminance(double black) {
  if (!(black > 0.0)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Black luminance must be > 0."));
    return;
  }
  options_->contrastKind = DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint;
  options_->measuredBlackLuminance = black;
  // Same rule as for the custom black level: the ratio belongs to the luminance at the time of
  // this call and is cut to a whole number.
  options_->contrastRatio = int(options_->luminance / black);
}

bool DisplayProfileOptionsModel::setContrastFromProfile(const QString& profilePath) {
  double ratio = -1.0;
  const bool ok = VantorSDKWrapper::instance()->profileContrastRatio(profilePath, ratio);
  if (ok) {
    options_->contrastProfilePath = profilePath;
    options_->contrastKind = DisplayProfileOptionsInfo::ContrastFromProfile;
    // Rounds to the nearest whole ratio, unlike the black level setters, which cut: 999.6 becomes
    // 1000.
    options_->contrastRatio = int(std::floor(ratio + 0.5));
  }
  // Sent after a failure as well, so a view that already shows the new choice can go back to the
  // contrast still held in the options.
  emit sgUpdateView();
  return ok;
}

// Searches the profile folders on first use and then returns the kept map until initiateWorkflow
// resets the options. The caller gets a reference to the member, so its content disappears with
// that reset. A search that finds nothing is repeated at the next call.
const QMap<QString, QFileInfo>& DisplayProfileOptionsModel::contrastProfiles() {
  if (!contrastProfiles_.isEmpty())
    return contrastProfiles_;
  const QList<int> classes{4, 8, 16, 32, 64, 128};
  const QString user = WorkspaceUtilities::userColorSyncProfilesPath();
  const QString local = WorkspaceUtilities::localColorSyncProfilesPath();
  WorkspaceUtilities::findProfiles(user, classes, contrastProfiles_, true, true);
  WorkspaceUtilities::findProfiles(local, classes, contrastProfiles_, true, true);
  const QString none = tr("None");
  for (const QString& entry : WorkflowSettings::instance()->hotFolder()) {
    const QString folder = QDir::toNativeSeparators(entry);
    // Skips hot folders within the user or local profile folder, which were searched above. The
    // isEmpty tests are needed because every string contains the empty string: without them an
    // unset profile path would skip every hot folder.
    if (folder == none || (!user.isEmpty() && folder.contains(user, Qt::CaseInsensitive)) ||
        (!local.isEmpty() && folder.contains(local, Qt::CaseInsensitive)))
      continue;
    WorkspaceUtilities::findProfiles(folder, classes, contrastProfiles_, false, false);
  }
  return contrastProfiles_;
}

int DisplayProfileOptionsModel::contrastKind() const { return options_->contrastKind; }
int DisplayProfileOptionsModel::contrastRatio() const { return options_->contrastRatio; }
double DisplayProfileOptionsModel::customBlackLuminance() const { return options_->customBlackLuminance; }
double DisplayProfileOptionsModel::measuredBlackLuminance() const { return options_->measuredBlackLuminance; }
QString DisplayProfileOptionsModel::contrastProfilePath() const { return options_->contrastProfilePath; }
// True for the two kinds where the black level itself was chosen and contrastRatio is derived from
// it; for the others the ratio or the native state is what was set.
bool DisplayProfileOptionsModel::hasFixedBlackPoint() const {
  return options_->contrastKind == DisplayProfileOptionsInfo::ContrastCustomBlackPoint ||
         options_->contrastKind == DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint;
}

// ---- Tone curve, colour space, flags

void DisplayProfileOptionsModel::writeDisplayKey(const QString& displayKey, const QString& projectorKey,
                                                 const QVariant& value, bool basicDisplayToo) const {
  const WorkflowKind workflowType = RunningWorkflow::kind();
  QString key;
  if (workflowType == WorkflowKind::DisplayProfile ||
      (basicDisplayToo && workflowType == WorkflowKind::BasicDisplayProfile))
    key = displayKey;
  else if (workflowType == WorkflowKind::ProjectorProfile)
    key = projectorKey;
  else
    return;
  QSettings store(Product::organizationName(), Product::applicationName());
  store.setValue(key, value);
}

void DisplayProfileOptionsModel::setGammaType(const QString& name) {
  // A name that is not in the list ends as code 0, which is GammaStandard, and that code is also
  // stored in the settings.
  int code = 0;
  const QMap<int, QString> names = DisplayOptionNames::gammaKindNames();
  for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
    if (it.value() == name) {
      code = it.key();
      break;
    }
  }
  options_->gammaKind = code;
  writeDisplayKey(QStringLiteral("DisplayGammaType"), QStringLiteral("ProjectorGammaType"), code, true);
}

void DisplayProfileOptionsModel::setGammaValue(double value) {
  options_->gammaValue = value;
  // The basic display workflow does not store the value, though it does store the type; the
  // options get the value in either case.
  writeDisplayKey(QStringLiteral("DisplayGammaValue"), QStringLiteral("ProjectorGammaValue"), value, false);
}

int DisplayProfileOptionsModel::gammaKind() const { return options_->gammaKind; }
double DisplayProfileOptionsModel::gammaValue() const { return options_->gammaValue; }

// An empty name tells the caller to leave the tone curve as it is. That happens without a colour
// space, when it has no default gamma, and when a custom space already has a custom gamma, so the
// user's own value is not replaced.
void DisplayProfileOptionsModel::colorSpaceToneCurve(QString& name, double& value) const {
  name.clear();
  const DisplayColorSpace* colorSpace = options_->colorSpace;
  if (!colorSpace)
    return;
  if (colorSpace->custom && options_->gammaKind == DisplayProfileOptionsInfo::GammaCustom)
    return;
  if (colorSpace->kind == 1) {
    name = DisplayOptionNames::gammaKindNames().value(DisplayProfileOptionsInfo::GammaSrgb);
    // The float literal widens to about 2.2000000477, which is not equal to the double 2.2 that
    // gammaValue starts with, so compare gamma values with a tolerance.
    value = double(2.2f);
    return;
  }
  if (!colorSpace->defaultGamma(value, name))
    name.clear();
}

void DisplayProfileOptionsModel::applyColorSpace(int code) {
  // Has to come first: everything below reads options_->colorSpace, which this call sets up for
  // the code.
  options_->setColorSpace(code);
  const QMap<int, QString> toneNames = DisplayOptionNames::gammaKindNames();
  if (code == 9) {
    const double ntsc[6] = {0.67, 0.33, 0.21, 0.71, 0.14, 0.08};
    // Codes 9 and 10 bring their own primaries, in the order red x, y, green x, y, blue x, y,
    // along with a white point and a gamma. The general steps further down run for them too and
    // take precedence wherever the colour space supplies a value.
    std::copy(ntsc, ntsc + 6, options_->primaries);
    options_->whitePointKind = DisplayProfileOptionsInfo::CustomXy;
    options_->setWhiteYxy(1.0, 0.31, 0.316);
    setGammaType(toneNames.value(DisplayProfileOptionsInfo::GammaStandard));
    setGammaValue(double(2.2f));
  } else if (code == 10) {
    const double pal[6] = {0.64, 0.33, 0.29, 0.60, 0.15, 0.06};
    std::copy(pal, pal + 6, options_->primaries);
    options_->whitePointKind = DisplayProfileOptionsInfo::Illuminant;
    options_->illuminantIndex = 2;
    setGammaType(toneNames.value(DisplayProfileOptionsInfo::GammaCustom));
    setGammaValue(options_->colorSpace ? double(options_->colorSpace->palSecamGamma) : double(2.8f));
  }

  const DisplayColorSpace* colorSpace = options_->colorSpace;
  int illuminant = -1;
  KvCT::xyColorValue xy;
  // The first match decides: native white, then a standard illuminant, then plain x, y
  // coordinates. If none applies, the white point set before stays, which for code 9 is x 0.31, y
  // 0.316, and an error is logged.
  if (colorSpace && colorSpace->native) {
    options_->whitePointKind = DisplayProfileOptionsInfo::Native;
  } else if (colorSpace && colorSpace->whitePointIlluminant(illuminant)) {
    options_->whitePointKind = DisplayProfileOptionsInfo::Illuminant;
    options_->illuminantIndex = illuminant;
  } else if (colorSpace && colorSpace->whitePointXy(xy) && xy.coordinates().size() >= 2) {
    options_->whitePointKind = DisplayProfileOptionsInfo::CustomXy;
    options_->setWhiteYxy(1.0, xy.coordinates()[0], xy.coordinates()[1]);
  } else {
    logDisplayError(LOG_LOCATION, QStringLiteral("Could not determine whitepoint for colorspace %1").arg(code));
  }

  QString toneName;
  double toneValue = 0.0;
  // Reads the gamma kind that may just have been set above. For code 10 it is GammaCustom, so if
  // its colour space is marked custom the name comes back empty and the gamma set above is kept.
  colorSpaceToneCurve(toneName, toneValue);
  if (!toneName.isEmpty()) {
    setGammaType(toneName);
    setGammaValue(toneValue);
  }
}

// Returns the colour space's own object, not a copy, or null when there is none. Custom primaries
// are refreshed from the options at each call, so go through this method after changing
// options_->primaries.
RGBPrimaries* DisplayProfileOptionsModel::rgbPrimaries() {
  DisplayColorSpace* colorSpace = options_->colorSpace;
  if (!colorSpace || !colorSpace->primaries)
    return nullptr;
  RGBPrimaries* primaries = colorSpace->primaries;
  if (primaries->isCustom()) {
    const double* p = options_->primaries;
    primaries->setCustomPrimaries(p[0], p[1], p[2], p[3], p[4], p[5]);
  }
  return primaries;
}

void DisplayProfileOptionsModel::setFlareEnabled(bool on) { options_->veilguard = on; }
bool DisplayProfileOptionsModel::isFlareEnabled() const { return options_->veilguard; }
void DisplayProfileOptionsModel::setAmbientLightControl(bool on) { options_->lumisense = on; }
bool DisplayProfileOptionsModel::isAmbientLightControl() const { return options_->lumisense; }

// ---- Display settings files

bool DisplayProfileOptionsModel::saveDisplaySettings(const QString& path) {
  return DisplaySettingsFile::save(*options_, RunningWorkflow::kind(), path,
                                   QStringLiteral("Could not save file, workspace data is empty. filename: %1"));
}

bool DisplayProfileOptionsModel::loadDisplaySettings(const QString& path) {
  // The view update follows a successful load only; after a failed one the method returns false
  // without touching the kept measurement or the ambient files.
  if (!DisplaySettingsFile::load(*options_, path, DisplaySettingsFile::DisplayPart,
                                 [this] { emit sgAnimateUpdate(Step::DisplayProfileOptions); }))
    return false;
  updateFromOptions();
  return true;
}

bool DisplayProfileOptionsModel::loadDisplaySettingsFromProfile(const QString& path) {
  if (!DisplaySettingsFile::loadFromProfile(*options_, path, DisplaySettingsFile::DisplayPart,
                                            [this] { emit sgAnimateUpdate(Step::DisplayProfileOptions); }))
    return false;
  updateFromOptions();
  return true;
}

void DisplayProfileOptionsModel::onDisplayMeasurementsUpdated(const QString& titleString) {
  options_->name = titleString;
  updateFromOptions();
}

// ---- Keeping files and measurements in step with the options

void DisplayProfileOptionsModel::restoreMeasurementFiles() {
  // The paths came from a file or a profile: only a missing file in the
  // ambient folders, under its own base name, is written again.
  auto target = [](const QString& recorded, bool spectral) -> QString {
    const QString name = QFileInfo(recorded).completeBaseName();
    if (recorded.isEmpty() || name.isEmpty() || QFileInfo::exists(recorded))
      return {};
    if (!ambientMeasurementPath(name).isEmpty())
      return {};  // a saved measurement of that name exists: never replaced
    const QString folder = spectral ? WorkspaceUtilities::spectroAmbientMeasurementsPath()
                                    : WorkspaceUtilities::colorimeterAmbientMeasurementsPath();
    return QDir(folder).exists() ? folder + name + QStringLiteral(".cxf") : QString();
  };
  auto spectrumOf = [](const QList<double>& values) {
    return new KvCT::SpectralColorValue(dom::toVector(values), kCalibrationStandardKvGA);
  };
  if (options_->whitePointKind == DisplayProfileOptionsInfo::MeasuredFile) {
    // A white point with spectral values belongs in the spectro folder, one with Yxy alone in the
    // colorimeter folder.
    const QString path = target(options_->measuredWhiteName, !options_->measuredWhiteValues.isEmpty());
    const QList<double> white = options_->targetWhitePoint();
    if (!path.isEmpty() && white.size() >= 3) {
      KvCT::MeasuredColorValue measured(eIlluminationEmissive, nullptr);
      measured.addColorValue(new KvCT::YxyColorValue(white[0], white[1], white[2]));
      if (!options_->measuredWhiteValues.isEmpty())
        measured.addColorValue(spectrumOf(options_->measuredWhiteValues));
      if (saveMeasuredColorToCxf(measured, path))
        options_->measuredWhiteName = path;
    }
  }
  if (options_->luminanceKind == DisplayProfileOptionsInfo::LuminanceFromFile) {
    // The luminance file is rebuilt from its spectrum alone, hence always in the spectro folder;
    // without spectral values nothing is written.
    const QString path = target(options_->measuredLuminanceName, true);
    if (!path.isEmpty() && !options_->measuredLuminanceValues.isEmpty()) {
      KvCT::MeasuredColorValue measured(eIlluminationEmissive, nullptr);
      measured.addColorValue(spectrumOf(options_->measuredLuminanceValues));
      // The recorded path changes only once the file has been written, so a failed save does not
      // leave the options naming a file that was not made.
      if (saveMeasuredColorToCxf(measured, path))
        options_->measuredLuminanceName = path;
    }
  }
}

// Call this after the options have been filled from outside the setters. The files are restored
// first because that can change the recorded paths, and the redraw comes last so the views see the
// final state.
void DisplayProfileOptionsModel::updateFromOptions() {
  restoreMeasurementFiles();
  if (options_->whitePointKind == DisplayProfileOptionsInfo::Measured) {
    const QList<double> white = options_->targetWhitePoint();
    // The kept measurement still belongs to the earlier options, so it is rebuilt from the loaded
    // white point; otherwise choosing "measured" again would bring the old values back. With fewer
    // than three values an empty measurement replaces it. The rebuilt one holds Yxy and no
    // spectrum.
    KvCT::MeasuredColorValue rebuilt(eIlluminationEmissive, nullptr);
    if (white.size() >= 3)
      rebuilt.addColorValue(new KvCT::YxyColorValue(white[0], white[1], white[2]));
    whitePointMeasurement_.copy(rebuilt);
  }
  if (DisplayColorSpace* colorSpace = options_->colorSpace) {
    // applyColorSpace reads the native flag to choose the white point, so it has to agree with the
    // options that were just loaded.
    colorSpace->native = options_->whitePointKind == DisplayProfileOptionsInfo::Native;
    colorSpace->srgbToneCurve = options_->gammaKind == DisplayProfileOptionsInfo::GammaSrgb;
    WorkflowSettings::instance()->setLastLuminanceSourceSelected(options_->luminanceKind);
  }
  emit sgUpdateView();
}
