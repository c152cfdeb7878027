#pragma once
// The options of one display profiling run: what the profile aims at and is
// built from, with the engine display profile object built from them. The
// engine's parameters of the options are engine/DisplayEngineParams.h's.

#include "core/OwnedEngineObject.h"
#include "core/WorkflowKind.h"
#include "core/XYZColorValue.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <cstdint>

class DisplayColorSpace;

class DisplayProfileOptionsInfo : public QObject {
  Q_OBJECT
 public:
  // Stored in settings and display settings files: the values are fixed.
  enum WhitePointKind {
    DaylightTemperature = 0,
    CustomXy = 1,
    CustomUpVp = 2,
    Illuminant = 3,
    Native = 4,
    MeasuredFile = 5,
    Measured = 6,
  };
  enum LuminanceKind {
    LuminancePreset = 0,
    LuminanceCustom = 1,
    LuminanceFromFile = 2,
    LuminanceNative = 3,
    LuminanceSameAsWhite = 4,
    LuminanceMeasured = 5,
  };
  enum ContrastKind {
    ContrastNative = 0,
    ContrastCustom = 1,
    ContrastIso287 = 2,
    ContrastFromProfile = 3,
    ContrastCustomBlackPoint = 4,
    ContrastMeasuredBlackPoint = 5,
  };
  enum GammaKind { GammaStandard = 0, GammaCustom = 1, GammaSrgb = 2, GammaBt1886 = 3, GammaNative = 6 };
  // A monitor's stored calibration.
  enum eDisplayPreset { PresetNone = -1, PresetCalibration1 = 1, PresetCalibration2 = 2, PresetCalibration3 = 3 };
  // The colour axis of a hue or saturation adjustment.
  enum eAxisColor { AxisRed = 0, AxisGreen = 1, AxisBlue = 2, AxisCyan = 3, AxisMagenta = 4, AxisYellow = 5 };

  // Display defaults (reset for workflow type 1).
  DisplayProfileOptionsInfo();
  // Copies take over the targets only: see operator=.
  DisplayProfileOptionsInfo(const DisplayProfileOptionsInfo& other);
  // Takes over the targets and run facts; `whiteYxy` becomes the source's
  // target white and `whiteUpVp` its first two u'v' values. The switches
  // hit-target and use-defaults, the adjustments, the display's texts, the
  // installed flag, the profile object, the colour space and the primaries
  // stay.
  DisplayProfileOptionsInfo& operator=(const DisplayProfileOptionsInfo& other);
  ~DisplayProfileOptionsInfo() override;

  // The process-wide options, made on first use and never deleted, because
  // the display pages read them until the very end.
  static DisplayProfileOptionsInfo* instance();

  // The defaults of a workflow type, with the profile settings, white-point
  // index and luminance the user last chose (display 1, 3; projector 2, 4;
  // other types keep the kinds and switches).
  virtual void reset(WorkflowKind kind);

  QString name;
  // The key of the display's record in the device records.
  QString displayId;
  // The name of the display chosen last.
  QString displayName;
  QString calibrationMatrix;
  // The display's own adjustments the run asks the user to make.
  bool adjustBrightness = false;
  bool adjustContrast = false;
  bool adjustRGBGains = false;
  // The display's current profile, set by the profile page just before a build
  // so the engine wrapper can keep it as the "before" profile.
  QString currentProfilePath;
  // The monitor is calibrated in hardware (internal LUTs, linear video-card
  // LUTs): the parameters are built with that instead of tone targets.
  bool hardwareCalibrated = false;

  // White-point target.
  int whitePointKind = Illuminant;
  int illuminantIndex = 2;  // 0..3 = D50, D55, D65, D75; -1 none
  int colorTemperature = 5000;
  QList<double> measuredWhiteValues;  // 36 or 31 spectral values, or Y, x, y
  QString measuredWhiteName;
  int whiteMeasurementSource = 0;  // code of OptionLists::measureSourceChoices
  // Luminance target (cd/m2) and the ambient light (lux, -1 none).
  int luminanceKind = LuminancePreset;
  double luminance = 120.0;
  double ambientLux = -1.0;
  QList<double> measuredLuminanceValues;
  QString measuredLuminanceName;
  int luminanceMeasurementSource = 0;
  bool hitTargetLuminance = false;
  bool veilguard = false;
  bool lumisense = false;
  // Contrast target.
  int contrastKind = ContrastNative;
  QString contrastProfilePath;
  int contrastRatio = -1;
  double customBlackLuminance = double(0.3f);
  double measuredBlackLuminance = double(0.3f);
  // Tone curve; -1 is a plain gamma value.
  int gammaKind = -1;
  double gammaValue = 2.2;
  bool useDefaults = false;
  // Profile settings, as positions of their choice lists.
  int profileVersion = 1;           // ICC 2, 4, 5
  int embeddedProfileVersion = -1;  // only 2 (ICC 5) has an effect
  int chromaticAdaptation = 0;      // Bradford, CAT02, Sharp, CMCCAT2000
  int profileType = 1;              // table, matrix
  // The display profile page's "Include CxF data".
  bool profilePageFlag = false;
  QString extractedImageFilePath;
  // Native white luminance found on the instruction page; -1 none.
  int nativeLuminance = -1;
  // The white's luminance (cd/m2, truncated) last read on the white point
  // page; -1 none.
  int whitePointPageLuminance = -1;
  KvCT::XYZColorValue measuredWhite;
  KvCT::XYZColorValue measuredBlack;
  int displayIndex = 0;
  bool isAppleDisplay = false;
  // The selected display's serial number and manufacturer identifier.
  QString displayText1;
  QString displayText2;
  // Adjustment over DDC chosen; manual pre-calibration chosen.
  bool pageFlagA = false;
  bool pageFlagB = false;
  bool ddcFailed = false;
  // The last dispilot run went through a monitor's own interface rather than DDC.
  bool monitorInterfaceUsed = false;
  QString savedProfilePath;
  bool profileInstalled = false;
  // The contrast clip test passed: grey 242 stayed clearly below white.
  bool contrastClipResult = false;
  // The engine display profile object built from the options
  // (DisplayProfileEngine::updateDisplayProfileObject), released with the
  // options' reset and destruction.
  OwnedEngineObject displayProfileObject;
  DisplayColorSpace* colorSpace = nullptr;
  QList<double> whiteYxy{1.0, 0.313, 0.329};
  QList<double> whiteUpVp{0.198, 0.468};
  // Red x, y, green x, y, blue x, y of a custom colour space.
  double primaries[6] = {};
  int standardChartType = 0;  // small, medium, large patch set
  // Without the nine characters setProfileName removes.
  QString profileName;

  // The white target as Y, x, y: daylight and illuminant computed, native
  // empty, the other kinds `whiteYxy`.
  QList<double> targetWhitePoint() const;
  QList<double> whitePointUpVp() const { return whiteUpVp.mid(0, 2); }
  QList<double> whitePointXy() const { return whitePointUpVp(); }
  void setWhiteYxy(double Y, double x, double y) { whiteYxy = {Y, x, y}; }
  void setWhiteUpVp(double u, double v) { whiteUpVp = {u, v}; }
  // Drops < > : " / | ? * and backslash.
  void setProfileName(const QString& text);
  // Replaces the colour space; absent when the kind cannot be set.
  void setColorSpace(int kind);
  DisplayColorSpace* displayColorSpace() const { return colorSpace; }
  bool setRedPrimary(double x, double y);
  bool setGreenPrimary(double x, double y);
  bool setBluePrimary(double x, double y);
  bool redPrimary(double& x, double& y) const;
  bool greenPrimary(double& x, double& y) const;
  bool bluePrimary(double& x, double& y) const;
  QPair<double, double> redPrimary() const { return {primaries[0], primaries[1]}; }
  QPair<double, double> greenPrimary() const { return {primaries[2], primaries[3]}; }
  QPair<double, double> bluePrimary() const { return {primaries[4], primaries[5]}; }
  // Workflow settings "CalibrationPreset" and "FastModeOn".
  void setCalibrationPreset(eDisplayPreset preset);
  eDisplayPreset calibrationPreset() const;
  void setFastMode(bool on);
  bool fastMode() const;
  double targetLuminance() const { return luminanceKind == LuminanceNative ? double(nativeLuminance) : luminance; }
  bool isNativeLuminance() const { return luminanceKind == LuminanceNative; }
  bool isNativeGamut() const;
  bool hardwareCalibrationSucceeded() const { return hardwareCalibrated; }
  QString displaySerialNumber() const { return displayText1; }
  QString displayMfgId() const { return displayText2; }
  // ICC version 4 is the default.
  static bool isIccV2Default() { return false; }
  // The display's adjustment choices, as its device record keeps them
  // (the caller reads the record).
  void loadDisplayAdjustments(bool brightness, bool contrast, bool rgbGains);
  // The user's way of adjusting a display before its patches are measured
  // (`pageFlagA` over DDC, `pageFlagB` by hand), kept for the next start
  // with the display workflow's other settings; a reset for a display reads
  // it back.
  void keepAdjustmentChoice() const;
  void releaseDisplayProfileObject();

  // Contrast kind names in the files; "Unknown" for a kind without one.
  static QString contrastKindName(int kind);
  // The kind of a name in the files; -2 for a text that names none.
  static int contrastKindFromName(const QString& text);

  bool isNativeWhitePoint() const { return whitePointKind == Native; }

 private:
  void takeOver(const DisplayProfileOptionsInfo& other);
};

