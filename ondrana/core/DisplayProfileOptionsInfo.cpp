/*
 * Holds the targets and facts of a display profiling run, fills them with defaults and remembered
 * settings, and works out the target white. A reset writes fixed defaults first and then lets the
 * stored settings of the workflow replace some of them, so the order of its steps matters. Copying
 * goes through one function that takes over the targets but not the owned engine object or colour
 * space. Calibration preset and fast mode live in the shared workflow settings, so every options
 * object sees the same ones.
 */
#include "core/DisplayProfileOptionsInfo.h"

#include "core/DaylightWhite.h"
#include "core/DisplayColorSpace.h"
#include "core/DisplayTargetChoices.h"
#include "core/Product.h"
#include "core/WorkflowKind.h"
#include "core/WorkflowSettings.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

// Contrast kind names stored in the files; FromProfile has none.
const QMap<int, QString>& contrastKindNames() {
  // Read in both directions, by kind and by name, so each name must stay unique. The names are
  // stored in files; changing one makes older files unreadable for that kind.
  static const QMap<int, QString> names{{DisplayProfileOptionsInfo::ContrastNative, QStringLiteral("Native")},
                                        {DisplayProfileOptionsInfo::ContrastCustom, QStringLiteral("Custom")},
                                        {DisplayProfileOptionsInfo::ContrastIso287, QStringLiteral("ISO_287")},
                                        {DisplayProfileOptionsInfo::ContrastCustomBlackPoint,
                                         QStringLiteral("CustomBlackPoint")},
                                        {DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint,
                                         QStringLiteral("MeasuredBlackPoint")}};
  return names;
}
bool isProjector(WorkflowKind kind) {
  return kind == WorkflowKind::ProjectorProfile || kind == WorkflowKind::BasicProjectorProfile;
}
bool isDisplay(WorkflowKind kind) {
  return kind == WorkflowKind::DisplayProfile || kind == WorkflowKind::BasicDisplayProfile;
}

}  // namespace

// A virtual call in a constructor runs this class's own reset, even while a derived object is
// being built.
DisplayProfileOptionsInfo::DisplayProfileOptionsInfo() { reset(WorkflowKind::DisplayProfile); }

// QObject cannot be copied, so a fresh base is made without parent or connections. Members that
// takeOver leaves out keep their header defaults; the colour space is therefore null in a copy,
// and no settings are read.
DisplayProfileOptionsInfo::DisplayProfileOptionsInfo(const DisplayProfileOptionsInfo& other) : QObject() {
  takeOver(other);
}

DisplayProfileOptionsInfo& DisplayProfileOptionsInfo::operator=(const DisplayProfileOptionsInfo& other) {
  // Self-assignment must do nothing: takeOver would otherwise replace `whiteYxy` with the computed
  // target white.
  if (this != &other)
    takeOver(other);
  return *this;
}

DisplayProfileOptionsInfo::~DisplayProfileOptionsInfo() {
  releaseDisplayProfileObject();
  delete colorSpace;
}

DisplayProfileOptionsInfo* DisplayProfileOptionsInfo::instance() {
  static DisplayProfileOptionsInfo* const options = new DisplayProfileOptionsInfo;
  return options;
}

void DisplayProfileOptionsInfo::takeOver(const DisplayProfileOptionsInfo& o) {
  // Derived first: `o` may share nothing with this, but keep the order safe.
  const QList<double> white = o.targetWhitePoint();
  // At most two values are taken, and fewer if the source list is shorter.
  const QList<double> upVp = o.whiteUpVp.mid(0, 2);
  name = o.name;
  whitePointKind = o.whitePointKind;
  illuminantIndex = o.illuminantIndex;
  colorTemperature = o.colorTemperature;
  measuredWhiteValues = o.measuredWhiteValues;
  measuredWhiteName = o.measuredWhiteName;
  whiteMeasurementSource = o.whiteMeasurementSource;
  luminanceKind = o.luminanceKind;
  luminance = o.luminance;
  ambientLux = o.ambientLux;
  measuredLuminanceValues = o.measuredLuminanceValues;
  measuredLuminanceName = o.measuredLuminanceName;
  luminanceMeasurementSource = o.luminanceMeasurementSource;
  veilguard = o.veilguard;
  lumisense = o.lumisense;
  contrastKind = o.contrastKind;
  contrastProfilePath = o.contrastProfilePath;
  contrastRatio = o.contrastRatio;
  customBlackLuminance = o.customBlackLuminance;
  measuredBlackLuminance = o.measuredBlackLuminance;
  gammaKind = o.gammaKind;
  gammaValue = o.gammaValue;
  profileVersion = o.profileVersion;
  embeddedProfileVersion = o.embeddedProfileVersion;
  chromaticAdaptation = o.chromaticAdaptation;
  profileType = o.profileType;
  profilePageFlag = o.profilePageFlag;
  extractedImageFilePath = o.extractedImageFilePath;
  nativeLuminance = o.nativeLuminance;
  whitePointPageLuminance = o.whitePointPageLuminance;
  measuredWhite = o.measuredWhite;
  measuredBlack = o.measuredBlack;
  displayId = o.displayId;
  displayIndex = o.displayIndex;
  isAppleDisplay = o.isAppleDisplay;
  pageFlagA = o.pageFlagA;
  pageFlagB = o.pageFlagB;
  ddcFailed = o.ddcFailed;
  monitorInterfaceUsed = o.monitorInterfaceUsed;
  currentProfilePath = o.currentProfilePath;
  savedProfilePath = o.savedProfilePath;
  contrastClipResult = o.contrastClipResult;
  // The copy holds the white the source aims at, not the source's own `whiteYxy`. With illuminant
  // 2 this is 1.0 followed by the x and y of D65; with a native white it is an empty list, so
  // check the size before indexing.
  whiteYxy = white;
  whiteUpVp = upVp;
  standardChartType = o.standardChartType;
  // `profileName` is public and may have been written directly, so the copy passes through the
  // character filter again.
  setProfileName(o.profileName);
  hardwareCalibrated = o.hardwareCalibrated;
}

// The part up to the colour space applies to every workflow. The white-point kind, luminance kind,
// hit-target switch and page flags are set only in the projector and display branches, so other
// workflows keep the earlier values.
void DisplayProfileOptionsInfo::reset(WorkflowKind kind) {
  name = tr("Default Settings");
  measuredWhiteValues.clear();
  whiteYxy = {1.0, 0.313, 0.329};
  whiteUpVp = {0.198, 0.468};
  colorTemperature = 5000;
  measuredWhiteName.clear();
  whiteMeasurementSource = 0;

  WorkflowSettings* workflow = WorkflowSettings::instance();
  const int lastType = workflow->lastLuminanceTypeSelected();
  // Types 5 to 7 carry a remembered value of their own; the others stand for an entry of the
  // luminance list. Either way -1 means no value and becomes 120: type 6 with a remembered 160
  // gives 160.0, with -1 it gives 120.0.
  const int last = lastType >= 5 && lastType <= 7 ? workflow->lastLuminanceValue()
                                                  : OptionLists::luminanceForIndex(lastType);
  luminance = last == -1 ? 120.0 : double(last);

  nativeLuminance = -1;
  ambientLux = -1.0;
  measuredLuminanceValues.clear();
  measuredLuminanceName.clear();
  luminanceMeasurementSource = 0;
  customBlackLuminance = measuredBlackLuminance = double(0.3f);
  contrastKind = ContrastNative;
  contrastProfilePath.clear();
  contrastRatio = -1;
  veilguard = lumisense = false;
  // With -1 the tone curve is the plain gamma value set on the next line.
  gammaKind = -1;
  gammaValue = 2.2;
  useDefaults = true;
  profileVersion = 1;
  embeddedProfileVersion = -1;
  profileType = 1;
  profileName.clear();
  chromaticAdaptation = 0;
  profilePageFlag = true;
  extractedImageFilePath.clear();
  displayId.clear();
  ddcFailed = false;
  monitorInterfaceUsed = false;
  hardwareCalibrated = false;
  contrastClipResult = false;
  whitePointPageLuminance = -1;
  standardChartType = 0;
  displayIndex = 0;
  isAppleDisplay = false;
  currentProfilePath.clear();
  savedProfilePath.clear();
  measuredWhite = KvCT::XYZColorValue();
  measuredBlack = KvCT::XYZColorValue();
  profileInstalled = false;
  // Replaces any earlier colour space with kind 0, which also configures a new engine record.
  setColorSpace(0);

  QSettings store(Product::organizationName(), Product::applicationName());
  // Each lookup falls back on the field's present value, so the defaults above must already be in
  // place. The prefix keeps the two workflows apart: "Display" reads "DisplayGammaType",
  // "Projector" reads "ProjectorGammaType".
  auto readProfileSettings = [&](const QString& prefix) {
    useDefaults = store.value(prefix + QStringLiteral("UseDefaults"), useDefaults).toBool();
    chromaticAdaptation = store.value(prefix + QStringLiteral("ChromaticAdaptation"), chromaticAdaptation).toInt();
    gammaKind = store.value(prefix + QStringLiteral("GammaType"), gammaKind).toInt();
    gammaValue = store.value(prefix + QStringLiteral("GammaValue"), gammaValue).toDouble();
    profileVersion = store.value(prefix + QStringLiteral("ProfileVersion"), profileVersion).toInt();
    embeddedProfileVersion =
        store.value(prefix + QStringLiteral("EmbeddedProfileVersion"), embeddedProfileVersion).toInt();
    profileType = store.value(prefix + QStringLiteral("ProfileType"), profileType).toInt();
  };
  if (isProjector(kind)) {
    readProfileSettings(QStringLiteral("Projector"));
    whitePointKind = Native;
    illuminantIndex = -1;
    // The target luminance now comes from `nativeLuminance`, so targetLuminance() answers -1.0
    // until a native value has been found.
    luminanceKind = LuminanceNative;
    hitTargetLuminance = false;
    pageFlagA = false;
    pageFlagB = true;
  } else if (isDisplay(kind)) {
    readProfileSettings(QStringLiteral("Display"));
    const int index = store.value(QStringLiteral("White Point Index"), 2).toInt();
    // The stored index is limited to the four known illuminants: 3 is kept, while 7 or -1 becomes
    // 2, D65.
    illuminantIndex = index >= 0 && index <= 3 ? index : 2;
    whitePointKind = Illuminant;
    const int source = workflow->lastLuminanceSourceSelected();
    // The remembered source is used unchanged as a LuminanceKind, so its numbers must stay equal
    // to that enum's. With -1, nothing remembered, the preset applies.
    luminanceKind = source == -1 ? LuminancePreset : source;
    hitTargetLuminance = true;
    // These two keys and those in keepAdjustmentChoice must stay the same, or the user's choice is
    // not found again. Without a stored choice, adjustment by hand is on and adjustment over DDC
    // is off.
    pageFlagA = store.value(QStringLiteral("DisplayUseDispilot"), false).toBool();
    pageFlagB = store.value(QStringLiteral("DisplayAdjustManually"), true).toBool();
  }
  // No display is chosen yet: the adjustments of a display without a device
  // record (brightness and contrast, no RGB gains).
  loadDisplayAdjustments(true, true, false);
  // An object built from the previous options no longer matches the new ones, so it is dropped.
  releaseDisplayProfileObject();
}

void DisplayProfileOptionsInfo::keepAdjustmentChoice() const {
  QSettings store(Product::organizationName(), Product::applicationName());
  store.setValue(QStringLiteral("DisplayUseDispilot"), pageFlagA);
  store.setValue(QStringLiteral("DisplayAdjustManually"), pageFlagB);
}

void DisplayProfileOptionsInfo::setProfileName(const QString& text) {
  static const QRegularExpression removed(QStringLiteral(R"(<|>|:|"|/|\||\?|\*|\\)"));
  // remove() changes the string it is called on, hence the copy. Characters are dropped, not
  // replaced: Desk: 27" becomes Desk 27, and a name made only of such characters becomes empty.
  profileName = QString(text).remove(removed);
}

void DisplayProfileOptionsInfo::setColorSpace(int kind) {
  // Pointers obtained earlier from displayColorSpace() are invalid after this. The member is
  // cleared before the factory runs, and the factory returns null on failure, so readers must test
  // it.
  delete std::exchange(colorSpace, nullptr);
  colorSpace = DisplayColorSpace::factory(kind);
}

// The six numbers lie as x, y pairs in the order red, green, blue, so green starts at index 2 and
// blue at 4. The setters and both forms of getter rely on this layout.
bool DisplayProfileOptionsInfo::setRedPrimary(double x, double y) {
  primaries[0] = x;
  primaries[1] = y;
  return true;
}
bool DisplayProfileOptionsInfo::setGreenPrimary(double x, double y) {
  primaries[2] = x;
  primaries[3] = y;
  return true;
}
bool DisplayProfileOptionsInfo::setBluePrimary(double x, double y) {
  primaries[4] = x;
  primaries[5] = y;
  return true;
}
bool DisplayProfileOptionsInfo::redPrimary(double& x, double& y) const {
  x = primaries[0];
  y = primaries[1];
  return true;
}
bool DisplayProfileOptionsInfo::greenPrimary(double& x, double& y) const {
  x = primaries[2];
  y = primaries[3];
  return true;
}
bool DisplayProfileOptionsInfo::bluePrimary(double& x, double& y) const {
  x = primaries[4];
  y = primaries[5];
  return true;
}

// The preset is written to the process-wide workflow settings, not to this object, so neither
// copying nor resetting the options carries or clears it here.
void DisplayProfileOptionsInfo::setCalibrationPreset(eDisplayPreset preset) {
  WorkflowSettings::instance()->setCalibrationPreset(int(preset));
}
DisplayProfileOptionsInfo::eDisplayPreset DisplayProfileOptionsInfo::calibrationPreset() const {
  return eDisplayPreset(WorkflowSettings::instance()->calibrationPreset());
}
void DisplayProfileOptionsInfo::setFastMode(bool on) { WorkflowSettings::instance()->setFastModeOn(on); }
bool DisplayProfileOptionsInfo::fastMode() const { return WorkflowSettings::instance()->fastModeOn(); }

bool DisplayProfileOptionsInfo::isNativeGamut() const {
  // Both the colour space and the luminance must be native; a native colour space with a preset
  // luminance does not count. The null test covers a colour space that could not be set.
  return colorSpace && colorSpace->kind == 6 && luminanceKind == LuminanceNative;
}

void DisplayProfileOptionsInfo::loadDisplayAdjustments(bool brightness, bool contrast, bool rgbGains) {
  adjustBrightness = brightness;
  adjustContrast = contrast;
  adjustRGBGains = rgbGains;
}

void DisplayProfileOptionsInfo::releaseDisplayProfileObject() {
  displayProfileObject.reset();
  // The flag speaks of the object just dropped, so it falls with it.
  profileInstalled = false;
}

QString DisplayProfileOptionsInfo::contrastKindName(int kind) {
  // ContrastFromProfile, 3, has no entry and gives "Unknown", which contrastKindFromName turns
  // into -2, not back into 3.
  return contrastKindNames().value(kind, QStringLiteral("Unknown"));
}

// The failure value is -2 because 0 is a real kind, ContrastNative. The match is exact, including
// case: "native" gives -2.
int DisplayProfileOptionsInfo::contrastKindFromName(const QString& text) { return contrastKindNames().key(text, -2); }

QList<double> DisplayProfileOptionsInfo::targetWhitePoint() const {
  QList<double> xy;
  switch (whitePointKind) {
    case DaylightTemperature:
      xy = DaylightWhite::convertColorTempTo_xy(colorTemperature);
      break;
    case Illuminant:
      xy = DaylightWhite::standardDaylight_xy(illuminantIndex);
      break;
    case Native:
      // A native white has no target, so the list is empty, without even the leading luminance.
      return {};
    default:
      // Custom, measured and file whites come back as stored, with their own Y in front.
      return whiteYxy;
  }
  // The daylight helpers give chromaticity only, so a relative luminance of 1.0 is put in front to
  // make Y, x, y like the stored whites.
  return QList<double>{1.0} + xy;
}
