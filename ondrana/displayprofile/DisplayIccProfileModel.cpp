/*
 * Takes a display's measurement run to an installed ICC profile and prepares what the result page
 * shows. createProfile() serializes options and readings and passes them to the profiling thread;
 * installCreatedProfile() activates the outcome, loads the monitor's curves where needed, computes
 * the result texts and writes the display's records. Options and measurements are borrowed
 * objects, and much of the state, such as the previous profile's path, travels through the
 * options. That path has to be stored before the new profile is installed, because the before
 * preview depends on it. New measurements reset the results and the cached pictures.
 */
#include "displayprofile/DisplayIccProfileModel.h"

#include "widgets/AmbientMonitoringModes.h"
#include "build/CreateProfileThread.h"
#include "widgets/ConfirmationMessage.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "settings/DeviceProfileRecordManager.h"
#include "settings/DeviceSettings.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayControllers.h"
#include "display/DisplayProfileEngine.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"
#include "display/DisplayProfileUtil.h"
#include "display/EizoUtil.h"
#include "core/Logger.h"
#include "display/LutsErrorView.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/MultiLogger.h"
#include "core/ProfilesDirectory.h"
#include "core/ReadingConversion.h"
#include "display/RestoreLuts.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/XYZColorValue.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <exception>
#include <vector>

// The ambient-check intervals the user is offered (the application's table;
// its header pulls in the desktop session layer this library does not use).
QMap<int, QString> ambientMonitorIntervalNames();

namespace displayiccprofile {

// Half-up rounding of a positive measure to a whole number.
long roundHalfUp(double value) { return static_cast<long>(std::floor(value + 0.5)); }

// Keeps trailing zeros, so 0.3 becomes "0.300" and 0.31271 becomes "0.313".
QString fixed3(double value) { return QString::number(value, 'f', 3); }

// The emissive XYZ of a patch: its XYZ value, else its spectrum's.
bool emissiveXyz(const KvCT::Patch& patch, KvCT::XYZColorValue& out) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(eIlluminationEmissive, measured) || !measured)
    return false;
  // A stored XYZ value that cannot be converted does not end the search: the spectrum is tried
  // next.
  if (measured->colorValue(KvCT::KvCS_XYZ, value) && KvCT::emissiveXyzOf(value, out))
    return true;
  // Cleared so that nothing from the XYZ lookup is carried into the spectral one.
  value = nullptr;
  return measured->colorValue(KvCT::KvCS_Spectral, value) && KvCT::emissiveXyzOf(value, out);
}

// The patch's target as whole 0..255 RGB; black when it has none in range.
void targetRgb(const KvCT::Patch& patch, int& r, int& g, int& b) {
  // Set first, so that each early return below already leaves black.
  r = g = b = 0;
  KvCT::ColorValue* value = nullptr;
  KvCT::RgbColorValue* rgb = nullptr;
  if (!patch.targetColor(KvCT::KvCS_RGB, value) || !value || !value->toRgb(rgb) || !rgb)
    return;
  // The conversion cuts the fraction off: 254.9 becomes 254, and such a patch is not taken for a
  // pure primary.
  const int rr = int(rgb->R()), gg = int(rgb->G()), bb = int(rgb->B());
  const auto inRange = [](int v) { return v >= 0 && v <= 255; };
  // All three or none: a target of 300, 0, 0 gives black, not a mix of accepted and refused
  // channels.
  if (inRange(rr) && inRange(gg) && inRange(bb)) {
    r = rr;
    g = gg;
    b = bb;
  }
}

// Projects XYZ to chromaticity: 95.05, 100, 108.9 add up to 303.95, which gives x 0.3127 and y
// 0.3290. On failure x and y are left as they were.
bool xyzToXy(double X, double Y, double Z, double& x, double& y) {
  const double sum = X + Y + Z;
  // Written as a negation so that a NaN sum fails too; the second test refuses infinity.
  if (!(sum > 0.0) || !std::isfinite(sum))
    return false;
  x = X / sum;
  y = Y / sum;
  return true;
}

bool xyToUpVp(double x, double y, double& u, double& v) {
  const double d = -2.0 * x + 12.0 * y + 3.0;
  if (d == 0.0)
    return false;
  u = 4.0 * x / d;
  v = 9.0 * y / d;
  return true;
}

QString trayText(const char* text) { return QCoreApplication::translate("DisplayIccProfileModel", text); }

}  // namespace displayiccprofile

using namespace displayiccprofile;

// The templates count from %2, which works because arg() fills the lowest-numbered markers first,
// so the first value goes to %2. resetResults() reads the templates and the "n/a" text and
// therefore runs in the body, after the members are set.
DisplayIccProfileModel::DisplayIccProfileModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurements,
                                               QObject* parent)
    : IccProfileModel(parent),
      options_(options),
      measurements_(measurements),
      notAvailable_(tr("n/a")),
      cctTemplate_(QStringLiteral("CCT: %1K")),
      xyTemplate_(QStringLiteral("x: %2, y: %3")),
      upvpTemplate_(QStringLiteral("u': %2, v': %3")),
      native_(tr("Native")) {
  resetResults();
}

// Destroying previewFolder_ needs the full QTemporaryDir type, which is included here. Its
// destructor also removes the folder by default.
DisplayIccProfileModel::~DisplayIccProfileModel() = default;

QString DisplayIccProfileModel::kelvinText(double kelvin) {
  return QStringLiteral("CCT: %1K").arg(roundHalfUp(kelvin));
}

QString DisplayIccProfileModel::xyText(double x, double y) {
  return QStringLiteral("x: %2, y: %3").arg(fixed3(x), fixed3(y));
}

QString DisplayIccProfileModel::luminanceText(double Y) {
  // Rounds to whole units, so 119.5 reads as 120. The superscript two is added by its code, which
  // keeps the source text plain ASCII.
  return QStringLiteral("%1 cd/m").arg(roundHalfUp(Y)) + QChar(0x00B2);
}

QString DisplayIccProfileModel::contrastText(double whiteY, double blackY) {
  // Refuses zero, negative and NaN black alike, so the division below never yields infinity.
  if (!(blackY > 0.0))
    return tr("n/a");
  // Six significant digits: 120 over 0.12 reads "1000:1", 250 over 0.3 reads "833.333:1".
  return QStringLiteral("%1:1").arg(whiteY / blackY, 0, 'g', 6);
}

void DisplayIccProfileModel::clearProfileName() { options_->setProfileName(QString()); }

void DisplayIccProfileModel::setProfileName(const QString& name) { options_->setProfileName(name); }

// Reading can write: when the name is empty, a default made from the display's name is stored in
// the options. Clearing the name therefore means that the next read builds a new one.
QString DisplayIccProfileModel::profileName() {
  if (options_->profileName.isEmpty())
    options_->setProfileName(defaultProfileName(options_->displayName));
  return options_->profileName;
}

QString DisplayIccProfileModel::measurementDeviceName() {
  return DeviceSettings::instance()->defaultDisplayDeviceRecord();
}

bool DisplayIccProfileModel::isDataComplete() {
  logDisplayInfo(QStringLiteral("DisplayIccProfileModel::isDataComplete() ----"));
  // Sets 0 and 1 must both hold patches and readings. Sets 2 and 3, which the patch count
  // includes, are not required.
  const bool measured0 = !measurements_->patches(0).isEmpty() && measurements_->hasMeasurements(0);
  const bool measured1 = !measurements_->patches(1).isEmpty() && measurements_->hasMeasurements(1);
  if (!measured0 || !measured1)
    return false;
  // An ambientLux of exactly -1.0 counts as no reading, while 0 passes as a value. Either option
  // needs the reading; the flare measurements checked next are needed for veilguard alone.
  if ((options_->veilguard || options_->lumisense) && options_->ambientLux == -1.0)
    return false;
  if (options_->veilguard && !measurements_->hasFlareMeasurements())
    return false;
  logDisplayInfo(QStringLiteral("DisplayIccProfileModel::isDataComplete() = success."));
  return true;
}

void DisplayIccProfileModel::createProfile(const QString& profilePath) {
  IccProfileModel::createProfile(profilePath);
  const WorkflowKind workflowType = RunningWorkflow::kind();
  QString cxf;
  const int64_t params = DisplayEngineParams::createProfileParams(*options_, workflowType);
  // A zero handle skips serialization and leaves cxf empty, so both kinds of failure meet in the
  // single test below.
  if (params) {
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::getStream(1));
    // A failed serialization may leave part of its text behind; clearing it keeps that from being
    // taken for a usable document.
    if (!file.serializeDisplayData(*measurements_, params, cxf, true))
      cxf.clear();
  }
  if (cxf.isEmpty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to serialize DisplayInfo"));
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           Product::applicationName(),
                           tr("Failed to create profile. Please try again."));
    // No thread was started, so the failed end is reported from here, to the handler named for the
    // thread's end.
    onProfilingThreadFinished(false, 53);
    return;
  }
  // The profile the display uses now, kept before the new one replaces it
  // so the preview can put it back.
  options_->currentProfilePath = ProfilesDirectory::instance()->defaultDisplayProfile(options_->displayIndex);
  // Comes after currentProfilePath is set, because the options passed in carry that path.
  // beforeProfileCopyPath() later asks the same wrapper for the copy.
  VantorSDKWrapper::instance()->cacheBeforeProfile(*options_);
  const int64_t object = DisplayProfileEngine::updateDisplayProfileObject(*options_, workflowType);
  profilingThread()->startCreation(object, cxf, temporaryProfilePath(), options_->profileInstalled);
}

// Counts the patches of sets 0 to 3 whether or not they have a reading; hasMeasurements() answers
// that question, and for sets 0 and 1 only.
int DisplayIccProfileModel::measuredPatchCount() {
  int count = 0;
  for (int type = 0; type < 4; ++type)
    count += measurements_->patches(type).size();
  return count;
}

bool DisplayIccProfileModel::hasMeasurements() {
  return measurements_->hasMeasurements(0) && measurements_->hasMeasurements(1);
}

// The sets are joined in order 0 to 3. computePrimaries() relies on this walk, so with duplicate
// primaries the later set wins.
QList<KvCT::Patch> DisplayIccProfileModel::measuredPatches() {
  QList<KvCT::Patch> all;
  for (int type = 0; type < 4; ++type)
    all += measurements_->patches(type);
  return all;
}

// Projector workflows are ruled out before the device is looked at. When this is false,
// saveTrayOptions() stores monitoring mode 0 whatever the user's choice was.
bool DisplayIccProfileModel::isAmbientMonitoringAvailable() {
  const WorkflowKind type = RunningWorkflow::kind();
  if (type == WorkflowKind::ProjectorProfile || type == WorkflowKind::BasicProjectorProfile)
    return false;
  const int kind = DeviceSettings::instance()->defaultDisplayDeviceKind();
  return kind == 17 || kind == 18;
}

bool DisplayIccProfileModel::includeCxfData() { return options_->profilePageFlag; }

void DisplayIccProfileModel::setIncludeCxfData(bool include) { options_->profilePageFlag = include; }

// Reads the file into throwaway options and measurements, so the current run is not overwritten.
// It is more than a query: after a successful read the live measurements are asked to keep their
// readings. installCreatedProfile() therefore calls it before testing includeCxfData(), so that it
// also runs for a profile built without the readings.
bool DisplayIccProfileModel::profileGivesTheRunBack(const QString& path) {
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo readBack;
  Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::getStream(1));
  bool read = false;
  try {
    // An exception from the reader leaves read false, so a file that cannot be parsed counts as
    // one that does not give the run back.
    read = file.loadFromProfile(path, options, readBack, Step::DisplayMeasurement);
  } catch (const std::exception& caught) {
    logDisplayError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  return read && measurements_->keepReadingsIfHeldBy(readBack);
}

// Both arguments are ignored. A failed activation returns before results or records are touched.
// An empty path skips the activation, and the later steps still run.
void DisplayIccProfileModel::installCreatedProfile(bool, int) {
  const QString path = profilePath();
  const int display = options_->displayIndex;
  if (!path.isEmpty()) {
    QString error;
    if (!DisplayProfileUtil::installActivateProfile(path, display, error)) {
      logDisplayError(LOG_LOCATION, error);
      LutsErrorView::showModal(MessagePresenter::ownerWindow(), error);
      return;
    }
    // The next createProfile() passes this flag on to the profiling thread.
    options_->profileInstalled = true;
  }
  EizoUtil* monitor = EizoUtil::instance();
  // Only a hardware-calibrated run on a monitor that EizoUtil finds goes on to write curves into
  // the monitor.
  if (options_->hardwareCalibrated && monitor->findMonitor(display)) {
    const auto report = [](const QString& message) {
      logDisplayError(LOG_LOCATION, message);
      MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                             tr("Error"), message);
    };
    // The curves go into the monitor over the settings its calibration
    // left; without those settings no curves are written.
    if (!monitor->restoreSettings(display, false)) {
      report(tr("Failed to restore the calibration settings."));
    } else {
      QString error;
      // A failure here ends the method: the profile is already active, but no results, dates or
      // tray options are stored. Failing to restore or save the monitor's settings is only
      // reported, and the steps after it go on.
      if (!monitor->setDisplayLutsFromProfile(display, path, error)) {
        report(error);
        return;
      }
      if (!monitor->saveSettings(display, false))
        report(tr("Failed to restore the saved settings."));
    }
  }
  computeResults();
  DeviceProfileRecordManager* records = DeviceProfileRecordManager::instance();
  records->setDisplayValue(QStringLiteral("ProfileCreatedDate"), QDateTime::currentDateTime().toString(Qt::ISODate),
                           options_->displayName);
  saveTrayOptions();
  records->setDisplayValue(QStringLiteral("ProfileFilename"), QFileInfo(path).fileName(), options_->displayName);
  // saveTrayOptions() has synced already, but the file name was set after that and needs a sync of
  // its own.
  records->sync();
  options_->savedProfilePath = path;
  // The profile keeps the readings it gives back, read as a profile dropped
  // on the workflow is read. One built to carry them that does not give
  // back a run no file keeps is told; a profile without them keeps none,
  // and leaving asks.
  if (measurements_ && measurements_->holdsUnkeptRun() && !profileGivesTheRunBack(path) && includeCxfData())
    MessagePresenter::show(MessagePresenter::Kind::Warning, MessagePresenter::ownerWindow(),
                           Product::applicationName(),
                           tr("The profile was saved to \"%1\", but the measurements it carries do not give back "
                              "the display's readings as they stand: they are in no file yet.")
                               .arg(QFileInfo(path).fileName()));
  // The profile was measured at the monitor's adjusted settings: they stay.
  DisplayControllers::keepAdjustments();
}

// Texts with two places show the marker in both, as in "x: n/a, y: n/a". The emptied whiteXy_
// makes measuredWhiteXy() answer false.
void DisplayIccProfileModel::resetResults() {
  cctText_ = notAvailable_;
  xyText_ = xyTemplate_.arg(notAvailable_, notAvailable_);
  upvpText_ = upvpTemplate_.arg(notAvailable_, notAvailable_);
  luminanceText_ = notAvailable_;
  contrastText_ = notAvailable_;
  whiteXy_.clear();
}

bool DisplayIccProfileModel::computeResults() {
  const KvCT::XYZColorValue& white = options_->measuredWhite;
  double x = 0.0, y = 0.0, kelvin = 0.0;
  // The temperature is asked of a copy, so the measured white in the options is not touched.
  KvCT::XYZColorValue copy = white;
  // A white that was never measured, with X, Y and Z at zero, fails the first test and puts the
  // page back to "n/a".
  if (!xyzToXy(white.X(), white.Y(), white.Z(), x, y) || !copy.colorTemperature(kelvin)) {
    resetResults();
    return false;
  }
  double u = 0.0, v = 0.0;
  if (!xyToUpVp(x, y, u, v))
    return false;
  cctText_ = kelvinText(kelvin);
  xyText_ = xyTemplate_.arg(fixed3(x), fixed3(y));
  upvpText_ = upvpTemplate_.arg(fixed3(u), fixed3(v));
  // Kept unrounded for callers that calculate or plot, while the texts carry three decimals.
  whiteXy_ = {x, y};
  logDisplayInfo(QStringLiteral("White Point Result: %1; %2").arg(cctText_, xyText_));
  luminanceText_ = luminanceText(white.Y());
  logDisplayInfo(QStringLiteral("Luminance Result: %1").arg(luminanceText_));
  const double blackY = options_->measuredBlack.Y();
  contrastText_ = blackY > 0.0 ? contrastText(white.Y(), blackY) : notAvailable_;
  logDisplayInfo(QStringLiteral("Contrast Ratio Result: %1").arg(contrastText_));
  computePrimaries();
  return true;
}

void DisplayIccProfileModel::computePrimaries() {
  // Only patches whose target is exactly 255 in one channel and 0 in the others count. A target
  // that is missing or out of range comes back as black and is skipped.
  for (const KvCT::Patch& patch : measuredPatches()) {
    int r = 0, g = 0, b = 0;
    targetRgb(patch, r, g, b);
    QString* target = nullptr;
    if (r == 255 && g == 0 && b == 0)
      target = &redText_;
    else if (r == 0 && g == 255 && b == 0)
      target = &greenText_;
    else if (r == 0 && g == 0 && b == 255)
      target = &blueText_;
    if (!target)
      continue;
    KvCT::XYZColorValue xyz;
    double x = 0.0, y = 0.0;
    // XYZ 41.24, 21.26, 1.93 becomes "0.640,0.330". A patch without a usable reading leaves the
    // text as it was.
    if (emissiveXyz(patch, xyz) && xyzToXy(xyz.X(), xyz.Y(), xyz.Z(), x, y))
      *target = fixed3(x) + QLatin1Char(',') + fixed3(y);
  }
}

bool DisplayIccProfileModel::whitePointResultTexts(QString& cct, QString& xy, QString& upvp) const {
  cct = cctText_;
  xy = xyText_;
  upvp = upvpText_;
  return true;
}

// False, with an empty list, until computeResults() has found a usable white.
bool DisplayIccProfileModel::measuredWhiteXy(QList<double>& xy) const {
  xy = whiteXy_;
  return xy.size() == 2;
}

// The three outputs are filled with "n/a" first, so they hold printable text even where the result
// is false. The coordinates are then set from the options, and the temperature last, by the kind
// of white point.
bool DisplayIccProfileModel::targetWhitePointTexts(QString& cct, QString& xy, QString& upvp) const {
  cct = cctTemplate_.arg(notAvailable_);
  xy = xyTemplate_.arg(notAvailable_, notAvailable_);
  upvp = upvpTemplate_.arg(notAvailable_, notAvailable_);
  const int kind = options_->whitePointKind;
  const QList<double> target = kind == DisplayProfileOptionsInfo::Native ? QList<double>() : options_->targetWhitePoint();
  if (kind == DisplayProfileOptionsInfo::Native) {
    xy = xyTemplate_.arg(native_, native_);
    upvp = upvpTemplate_.arg(native_, native_);
  } else {
    const QList<double> pair = options_->whitePointUpVp();
    // The target holds Y, x and y in that order, so the chromaticity starts at index 1. A list of
    // another length leaves "n/a" standing.
    if (target.size() == 3)
      xy = xyTemplate_.arg(fixed3(target[1]), fixed3(target[2]));
    if (pair.size() == 2)
      upvp = upvpTemplate_.arg(fixed3(pair[0]), fixed3(pair[1]));
  }
  switch (kind) {
    case 0:
      // The chosen temperature is printed as it stands; the kinds 1, 2, 5 and 6 below have theirs
      // computed from the target.
      cct = QStringLiteral("CT: %1K").arg(options_->colorTemperature);
      return true;
    case 3: {
      static const char* const names[] = {"CIE Illuminant D50", "CIE Illuminant D55", "CIE Illuminant D65",
                                          "CIE Illuminant D75"};
      // An index outside 0 to 3 prints an empty name and does not read past the table.
      const int index = options_->illuminantIndex;
      cct = QStringLiteral("CCT: %1").arg(index >= 0 && index < 4 ? tr(names[index]) : QString());
      return true;
    }
    case 4:
      cct = QStringLiteral("CCT: %1").arg(native_);
      return true;
    case 1:
    case 2:
    case 5:
    case 6: {
      // No target is not an error: the temperature stays "n/a" and the result is true.
      if (target.size() != 3)
        return true;
      const double Y = target[0], x = target[1], y = target[2];
      // y is the divisor in the conversion that follows; the negated test refuses NaN as well as
      // zero.
      if (!(y > 0.0)) {
        logError(LOG_LOCATION, QStringLiteral("Error converting Yxy white point to XYZ."));
        return false;
      }
      // From Yxy back to XYZ: Y 100, x 0.3127 and y 0.329 give X 95.05 and Z 108.91.
      KvCT::XYZColorValue xyz(x * Y / y, Y, (1.0 - x - y) * Y / y);
      double kelvin = 0.0;
      if (!xyz.colorTemperature(kelvin)) {
        logError(LOG_LOCATION, QStringLiteral("Error computing color temperature of XYZ white point."));
        return false;
      }
      cct = kelvinText(kelvin);
      return true;
    }
    default:
      return false;
  }
}

bool DisplayIccProfileModel::targetWhiteXy(QList<double>& xy) const {
  // Drops the leading Y, which leaves x and y. An empty target stays empty and gives false.
  xy = options_->targetWhitePoint().mid(1);
  return xy.size() == 2;
}

QString DisplayIccProfileModel::targetLuminanceText() const {
  if (options_->isNativeLuminance())
    return native_;
  // The target keeps its fraction, 120.5 staying 120.5, where luminanceText() rounds a measured
  // value to whole units.
  return QStringLiteral("%1 cd/m").arg(options_->luminance, 0, 'g', 6) + QChar(0x00B2);
}

QString DisplayIccProfileModel::targetContrastText() const {
  const int kind = options_->contrastKind;
  if (kind == 0)
    return native_;
  // Kinds 1 to 5 print the ratio as a bare number, without the ":1" that contrastText() adds.
  // Kinds outside 0 to 5 read "n/a".
  if (kind >= 1 && kind <= 5)
    return QStringLiteral("%1").arg(options_->contrastRatio);
  return notAvailable_;
}

bool DisplayIccProfileModel::profileLutCurves(std::array<double, 256>& red, std::array<double, 256>& green,
                                              std::array<double, 256>& blue) {
  std::vector<uint16_t> luts;
  // Fewer than three entries cannot hold one value per channel; past this test a third is at least
  // one.
  if (!DisplayProfileUtil::extractLutData(profilePath(), luts) || luts.size() < 3)
    return false;
  const size_t third = luts.size() / 3;
  // The table holds the red, green and blue curves one after another, so 768 entries put green at
  // 256 and blue at 512. A shorter table leaves the end of the caller's arrays unchanged.
  for (size_t i = 0; i < 256 && i < third; ++i) {
    // Keeps the high byte of the 16-bit entry, taking 0..65535 to 0..255; 32768 becomes 128.
    red[i] = luts[i] >> 8;
    green[i] = luts[third + i] >> 8;
    blue[i] = luts[2 * third + i] >> 8;
  }
  return true;
}

void DisplayIccProfileModel::onDisplayNameChanged(const QString& displayName) {
  if (displayName.isEmpty())
    return;
  // A display called Panel gives "Panel_" plus day, month and year, then ".icc". arg() binds
  // before the additions, so a percent sign in the display's name is never taken for a marker.
  setProfileName(displayName + QStringLiteral("_%1").arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))) +
                 QStringLiteral(".icc"));
}

void DisplayIccProfileModel::onDisplayMeasurementsUpdated(const QString& title) {
  // New measurements: a profile made from the earlier ones, with its
  // results and previews, is no longer the page's.
  const bool madeFromEarlier = !profilePath().isEmpty();
  resetResults();
  dropPreviews();
  if (!title.isEmpty())
    options_->name = title;
  // The translated default title names the measurement but not the profile. With that title, or
  // none, an earlier profile's name is replaced, and where no profile was made the name is left
  // alone.
  if (!title.isEmpty() && title != tr("Default Measurement")) {
    setProfileName(title);
  } else if (madeFromEarlier) {
    // Its name is not offered again: the display's name and the date are,
    // as when the display was chosen.
    clearProfileName();
    // Does nothing for an empty display name. The name was cleared just before, so profileName()
    // then builds the default on its next read.
    onDisplayNameChanged(options_->displayName);
  }
  onTestChartInfoUpdated();
}

// The source paths go with the pictures, since transformedPreview() accepts a cached picture by
// its path.
void DisplayIccProfileModel::dropPreviews() {
  beforePreview_ = QPixmap();
  afterPreview_ = QPixmap();
  beforePreviewSource_.clear();
  afterPreviewSource_.clear();
}

// Reads the stored record once per display name. After that the entry in memory counts, so choices
// not yet saved survive switching to another display and back.
void DisplayIccProfileModel::ensureTrayOptions() {
  const QString name = options_->displayName;
  if (trayOptions_.contains(name))
    return;
  const DeviceProfileRecord record = DeviceProfileRecordManager::instance()->record(0, name);
  TrayOptions tray;
  // A stored interval that is not among those offered becomes 4.
  tray.monitorInterval =
      ambientMonitorIntervalNames().contains(record.ambientLightPeriod) ? record.ambientLightPeriod : 4;
  // Whole weeks only: 14 days give 2, while 10 give 1 and would be saved again as 7.
  tray.reminderWeeks = record.reminder / 7;
  // A stored -1 becomes mode 1; other values are taken as they are.
  tray.ambientMonitorMode = record.ambientMonitoringMode == -1 ? 1 : record.ambientMonitoringMode;
  trayOptions_.insert(name, tray);
}

// Returns a reference into the map, so the setters below change the entry itself; storage is
// written only by saveTrayOptions(). Loading comes first, as the index operator would otherwise
// insert a blank entry.
DisplayIccProfileModel::TrayOptions& DisplayIccProfileModel::currentTrayOptions() {
  ensureTrayOptions();
  return trayOptions_[options_->displayName];
}

int DisplayIccProfileModel::reminderWeeks() { return currentTrayOptions().reminderWeeks; }
void DisplayIccProfileModel::setReminderWeeks(int weeks) { currentTrayOptions().reminderWeeks = weeks; }
QString DisplayIccProfileModel::ambientMonitorModeText() {
  return ambientMonitoringModeNames().value(currentTrayOptions().ambientMonitorMode);
}
void DisplayIccProfileModel::setAmbientMonitorMode(int mode) { currentTrayOptions().ambientMonitorMode = mode; }
int DisplayIccProfileModel::monitorInterval() { return currentTrayOptions().monitorInterval; }
void DisplayIccProfileModel::setMonitorInterval(int interval) { currentTrayOptions().monitorInterval = interval; }

void DisplayIccProfileModel::saveTrayOptions() {
  ensureTrayOptions();
  const int days = reminderWeeks() * 7;
  const bool trayFeatures = Product::supportsProfileReminder();
  // Stays 0 unless both the device and the product support monitoring.
  int mode = 0;
  if (isAmbientMonitoringAvailable() && trayFeatures) {
    // The mode is found again by its name, so only a mode in the table is stored. An unknown one
    // has an empty text, matches no named entry and leaves 0.
    const QString text = ambientMonitorModeText();
    const QMap<int, QString> modes = ambientMonitoringModeNames();
    for (auto it = modes.cbegin(); it != modes.cend(); ++it)
      if (it.value() == text) {
        mode = it.key();
        break;
      }
  }
  DeviceProfileRecordManager* records = DeviceProfileRecordManager::instance();
  const QString name = options_->displayName;
  records->setDisplayValue(QStringLiteral("Reminder"), days, name);
  records->setDisplayValue(QStringLiteral("AmbientMonitoringMode"), mode, name);
  records->setDisplayValue(QStringLiteral("PerformAmbientLightPeriod"), monitorInterval(), name);
  records->sync();

  QSettings settings;
  if ((mode > 0 && trayFeatures) || days > 0) {
    ConfirmationMessage box(
        trayText("The Profile Reminder and Ambient Light Monitoring functions require the %1 Tray application to run "
                 "continuously in the background. Enabling either of these features will launch the Tray and "
                 "configure it to launch automatically at system startup.")
            .arg(trayText("Ondrana")),
        trayText("If you are using Ambient Light Monitoring, the %1 Tray application will keep a connection open to "
                 "the %2 device. This may prevent third party applications from connecting to the %2.")
            .arg(trayText("Ondrana"), trayText("Qe Display Pro")),
        Utilities::mainWindow(), QMessageBox::Ok);
    const int answer = box.exec();
    // 1024 is the value of QMessageBox::Ok. An answer not listed here leaves the startup setting
    // as it was and launches nothing.
    if (answer == 0 || answer == 5 || answer == 1024) {
      settings.setValue(QStringLiteral("LaunchTrayAtStartup"), true);
      Utilities::launchTrayProgram();
    }
  } else {
    // With neither feature in use only the startup setting changes; a tray already running is not
    // stopped here.
    settings.setValue(QStringLiteral("LaunchTrayAtStartup"), false);
  }
}

bool DisplayIccProfileModel::hasPreviousProfileFile() const {
  // The path may outlive its file, so it counts only while a regular file is there.
  return !options_->currentProfilePath.isEmpty() && QFileInfo(options_->currentProfilePath).isFile();
}

QString DisplayIccProfileModel::beforeProfileCopyPath() const {
  // Where the engine wrapper keeps it; none without a previous profile.
  if (options_->currentProfilePath.isEmpty())
    return QString();
  return VantorSDKWrapper::instance()->beforeProfileCopyPath();
}

bool DisplayIccProfileModel::activateBeforeProfile() {
  // The preview installs the previous profile for real: the saved one is
  // kept as a run keeps its profile before, so that a start or a login
  // after a process that died puts it back. After takes the record off.
  const bool shown = showBeforeProfile();
  const QString saved = profilePath();
  // Only a saved profile that exists as a file is recorded. Failing to record it is logged and
  // does not change the result, which tells whether the earlier profile was shown.
  if (!saved.isEmpty() && QFileInfo(saved).isFile() && !DisplayProfileUtil::keepToPutBack(options_->displayIndex, saved))
    logDisplayError(LOG_LOCATION, QStringLiteral("The saved profile %1 could not be kept to put back.").arg(saved));
  return shown;
}

bool DisplayIccProfileModel::showBeforeProfile() {
  QString candidate = beforeProfileCopyPath();
  // The wrapper's copy is preferred; the original path serves only when there is no copy and the
  // original still exists.
  if ((candidate.isEmpty() || !QFileInfo(candidate).isFile()) && hasPreviousProfileFile())
    candidate = options_->currentProfilePath;
  QString error;
  if (options_->currentProfilePath.isEmpty()) {
    // The display had no profile before: it shows the picture with none.
    if (DisplayProfileUtil::removeProfile(options_->displayIndex, error))
      return true;
    logDisplayError(LOG_LOCATION, error);
    logDisplayInfo(QStringLiteral("Setting linear luts..."));
    return DisplayProfileUtil::installLinearProfile(options_->displayIndex);
  }
  if (!restoreLutsAndActivateProfile(candidate, options_->displayIndex, true, error)) {
    logDisplayError(LOG_LOCATION, error);
    logDisplayInfo(QStringLiteral("Setting linear luts..."));
    return DisplayProfileUtil::installLinearProfile(options_->displayIndex);
  }
  return true;
}

bool DisplayIccProfileModel::activateNewProfile() {
  const QString path = profilePath();
  // With no profile made there is nothing to activate, which counts as success.
  if (path.isEmpty())
    return true;
  QString error;
  // A failure is shown to the user and ends here; unlike the before preview, no linear profile is
  // put in its place.
  if (!restoreLutsAndActivateProfile(path, options_->displayIndex, false, error)) {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"), error);
    return false;
  }
  return true;
}

QPixmap DisplayIccProfileModel::transformedPreview(const QString& imagePath, bool after, bool useDefaultProfile) {
  // References to one of two slots, so the assignments further down update the members. The after
  // flag picks the slot and the wording of the log; the profile is chosen by useDefaultProfile.
  QPixmap& cache = after ? afterPreview_ : beforePreview_;
  QString& source = after ? afterPreviewSource_ : beforePreviewSource_;
  // A hit depends on the image path alone, so a change of profile has to come with dropPreviews()
  // for the picture to be made again.
  if (!cache.isNull() && source == imagePath)
    return cache;
  QString destination = useDefaultProfile
                            ? ProfilesDirectory::instance()->srgbProfile()
                            : ProfilesDirectory::instance()->defaultDisplayProfile(options_->displayIndex);
  // A display without a profile shows pictures as sRGB.
  if (destination.isEmpty())
    destination = ProfilesDirectory::instance()->srgbProfile();
  // The transformed picture goes to a folder of this model's own, never to
  // a fixed name in the shared temporary folder.
  if (!previewFolder_ || !previewFolder_->isValid())
    previewFolder_ = std::make_unique<QTemporaryDir>();
  QPixmap pixmap;
  if (previewFolder_->isValid()) {
    // The image keeps its suffix, so photo.png is written as transformed_image.png. One name is
    // enough, because the file is removed before the method returns.
    const QString output =
        previewFolder_->filePath(QStringLiteral("transformed_image.") + QFileInfo(imagePath).suffix());
    try {
      pixmap = VantorSDKWrapper::instance()->transformImage(imagePath, output, destination);
    } catch (...) {
      pixmap = QPixmap();
      logDisplayError(LOG_LOCATION, QStringLiteral("Exception thrown in transform image from Vantor"));
    }
    // Stands after the catch, so a partly written file is removed as well. The pixmap holds its
    // own data and does not need the file.
    QFile::remove(output);
  } else {
    logDisplayError(LOG_LOCATION, QStringLiteral("No folder for the transformed image: %1")
                                      .arg(previewFolder_->errorString()));
  }
  // A failed picture is stored as null, which the test at the top never accepts, so the next call
  // tries again.
  cache = pixmap;
  if (pixmap.isNull()) {
    logDisplayError(LOG_LOCATION, after ? QStringLiteral("Error transform AFTER image from Vantor")
                                        : QStringLiteral("Error transform BEFORE image from Vantor"));
    return QPixmap();
  }
  // Set only on success, so the path always belongs to a picture that was really made.
  source = imagePath;
  return pixmap;
}
