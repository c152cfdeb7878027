#pragma once
// The options of one display profiling run.

#include "XYZColorValue.h"

#include <QList>
#include <QString>

#include <cstdint>

class DisplayProfileOptionsInfo {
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

  DisplayProfileOptionsInfo();

  QString displayId;
  QString calibrationMatrix;
  // The display's own adjustments the run asks the user to make.
  bool adjustBrightness;
  bool adjustContrast;
  bool adjustRGBGains;
  // The display's current profile, set by the profile page just before a build
  // so the engine wrapper can keep it as the "before" profile.
  QString currentProfilePath;
  // The monitor is calibrated in hardware (internal LUTs, linear video-card
  // LUTs): the parameter builder writes that instead of tone targets.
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
  bool hitTargetLuminance = true;
  bool veilguard = false;
  bool lumisense = false;
  // Contrast target.
  int contrastKind = ContrastNative;
  int contrastRatio = -1;
  double customBlackLuminance = double(0.3f);
  double measuredBlackLuminance = double(0.3f);
  // Tone curve; -1 is a plain gamma value.
  int gammaKind = -1;
  double gammaValue = 2.2;
  // Profile settings, as positions of their choice lists.
  int profileVersion = 1;           // ICC 2, 4, 5
  int embeddedProfileVersion = -1;  // only 2 (ICC 5) has an effect
  int chromaticAdaptation = 0;      // Bradford, CAT02, Sharp, CMCCAT2000
  int profileType = 1;              // table, matrix
  QString extractedImageFilePath;
  KvCT::XYZColorValue measuredWhite;
  KvCT::XYZColorValue measuredBlack;
  int displayIndex = 0;
  QList<double> whiteYxy{1.0, 0.313, 0.329};
  QList<double> whiteUpVp{0.198, 0.468};
  int standardChartType = 0;  // small, medium, large patch set

  bool isNativeWhitePoint() const { return whitePointKind == Native; }

  // Y, x, y of the white-point target; empty for the native white.
  QList<double> targetWhitePoint() const;

  // The engine display-profile parameters for a workflow type (1, 3
  // display; 2, 4 projector); 0 after a failure, which is in the display
  // log. The caller releases them (KvProfileDisplayParamsRelease).
  int64_t createProfileParams(int workflowType);
  // The profile's dictionary entries of the run: "MeasuredAmbient" and
  // "ProjectorProfile". Nothing for no map.
  void attachDisplayProfileMetaData(int64_t map, int workflowType, int64_t& status) const;
  // Luminance and white-point steps of the parameters; false after a logged
  // failure, `status` holding the engine's code when it gave one.
  bool setLuminance(int64_t params, int64_t attributes, int64_t& status);
  bool setWhitePoint(int64_t params, int64_t attributes, int64_t& status);

 private:
  bool setMeasuredColor(int64_t params, bool luminanceStep, int64_t& status);
  bool buildTargets(int64_t params, int64_t attributes);
};

// The process-wide display profile options: made on first use, never
// deleted, because the display pages read them until the very end.
DisplayProfileOptionsInfo* sharedDisplayProfileOptions();
