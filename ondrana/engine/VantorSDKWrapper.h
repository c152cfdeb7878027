#pragma once
// The profiling program's door to the colour engine: one process-wide object,
// made on the user-interface thread before any worker can ask for it.

#include "core/BlackCoordinate.h"
#include "core/WorkflowKind.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QPair>

#include <cstdint>
#include <vector>

class DisplayProfileOptionsInfo;

class LightingInfo;
class PlusNColorInfo;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

namespace KvCT {
class LabColorValue;
class Patch;
class PatchVec;
}

struct DisplayInfo {
  QString name;
  int displayIndex = -1;  // position in the engine's list
  int displayId = -1;
  int adapterId = -1;
  QString serialNumber;
  QString manufacturerId;
  bool isPrimary = false;
  bool isAppleDisplay = false;
  QString hardwareId;
  QString technologyType;
  uint32_t refreshRate = 0;
  QString deviceName;
};
Q_DECLARE_METATYPE(DisplayInfo)

// Kind flags of profileDeviceClass.
enum ProfileKindFlag : int {
  kProfileKindOther = 0,
  kProfileKindDisplay = 1,
  kProfileKindRgbPrinter = 4,
  kProfileKindCmykPrinter = 8,
  kProfileKind5ColorPrinter = 16,
  kProfileKind6ColorPrinter = 32,
  kProfileKind7ColorPrinter = 64,
  kProfileKind8ColorPrinter = 128,
  kProfileKindDeviceLink = 256,
};

class VantorSDKWrapper : public QObject {
  Q_OBJECT

 public:
  // Metadata pairs that mark a profile as built here.
  static const char* const kCreatorAppKey;      // "CreatorApp"
  static const char* const kCreatorAppValue;    // "Ondrana"
  static const char* const kCreatorTypeKey;     // "CreatorType"
  static const char* const kCreatorTypeREZ;     // "REZPrinter"
  static const char* const kModelKeyIMac4k;     // "iMac 4k"
  static const char* const kModelKeyMacBookPro; // "MacBookPro"

  static VantorSDKWrapper* instance();
  ~VantorSDKWrapper() override;

  // ---- names ---------------------------------------------------------------
  // The name of an engine colour-space code; "-Unknown-" for codes not known.
  QString colorSpaceNameForCode(int code) const;
  // The name of an engine result code; "Unknown Error" for codes not known.
  static QString errorCodeName(int code);

  // ---- displays ------------------------------------------------------------
  // The connected displays in the engine's order; empty when there is none.
  QList<DisplayInfo> displayList();
  int displayCount();
  // The adapter of the first display with that engine id; -1 when none.
  int adapterIdForDisplayId(int displayId);
  // The adapter of the display with that list position; -1 when none matches.
  int adapterIdForDisplayIndex(int displayIndex) const;
  bool matchDisplayProfile(const QString& profilePath, const QStringList& displays, const QString& second);
  // Robertson's method, truncated to a multiple of 5 K; 0 beyond the table.
  static int correlatedColorTemperature(double x, double y);

  // ---- profile inspection --------------------------------------------------
  QDateTime profileCreationTime(const QString& path) const;
  int profileDeviceClass(const QString& path) const;
  // Why the file is no profile the engine can open, in the user's words
  // (empty, cut short, no profile at all, contents the engine refuses);
  // empty when it opens.
  QString unreadableProfileReason(const QString& path) const;
  QString profileVersion(const QString& path) const;
  double profileVersionNumber(const QString& path) const;
  void profileMetaData(const QString& path, QMap<QString, QString>& metaData) const;
  bool isOptimizableProfile(const QString& path) const;
  // The ICC profile holds a 'lumi' tag (a 'chad' tag); false for a file the
  // engine cannot read.
  bool hasLuminanceTag(const QString& path) const;
  bool hasChromaticAdaptationTag(const QString& path) const;
  bool isREZProfile(const QString& path) const;
  bool isTransparencyProfile(const QString& path) const;

  // ---- metadata that marks our profiles (map: engine name-value map) -------
  void addCreatorApp(int64_t map, int* err) const;
  void addREZCreatorType(int64_t map, int* err) const;
  void addDeviceLinkProfileNames(int64_t map, const QString& source, const QString& destination, int* err) const;

  // ---- colours -------------------------------------------------------------
  QColor convertLabWithDefaultProfile(double L, double a, double b) const;
  bool deltaE(const QVector<double>& lab1, const QVector<double>& lab2, double& result) const;
  bool deltaE94(const QVector<double>& lab1, const QVector<double>& lab2, double& result, double kL, double kC,
                double kH) const;
  bool deltaECMC(const QVector<double>& lab1, const QVector<double>& lab2, double& result, double l, double c) const;
  bool deltaE2000(const QVector<double>& lab1, const QVector<double>& lab2, double& result, double kL, double kC,
                  double kH) const;

  // Keeps a copy of the display's current profile (the options'
  // currentProfilePath) as "beforeProfile.icc" in a folder of this process's
  // own, never among the screens' profiles, for the before / after preview.
  void cacheBeforeProfile(const DisplayProfileOptionsInfo& options) const;
  // Where that copy is kept; empty when no folder could be made.
  QString beforeProfileCopyPath() const;

  // Profile queries of single pages. None raises; a failure is logged and
  // leaves the out-parameter as it was.
  // The media white point as L*a*b* (D50).
  bool getProfileWhitePoint(const QString& path, KvCT::LabColorValue& out);
  // Appends the profile's extra colours in order; false when it has none.
  bool profileExtraColors(const QString& path, std::vector<KvCT::LabColorValue>& out);
  // The input image converted through the profile into the output file and
  // loaded; a null pixmap on failure.
  QPixmap transformImage(const QString& inputPath, const QString& outputPath, const QString& profilePath);
  // The contrast ratio stored in a display profile.
  bool profileContrastRatio(const QString& path, double& out);
  // Writes the profile embedded in the image to the output path.
  bool extractProfileFromImage(const QString& imagePath, const QString& outputPath);

  // ---- Printer-profile parameters ------------------------------------------
  // Engine parameter objects (KvProfilePrinterParams handles, 0 for none)
  // made from, and read back into, the separation settings. A returned
  // handle belongs to the caller (KvProfilePrinterParamsRelease). Failures
  // are logged and answered with 0, false or -1; nothing is thrown.

  // Params carrying the settings only.
  int64_t createPrinterProfileParams(const ProfileSettingsInfo& settings) const;
  // Params carrying the settings and the viewing light.
  int64_t createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting) const;
  // Params carrying only the viewing light.
  int64_t createPrinterProfileParamsForLighting(const LightingInfo& lighting) const;
  // An engine viewing environment of the light (KvViewingEnvironmentRelease).
  int64_t createViewingEnvRef(const LightingInfo& lighting, int& err) const;
  // The viewing light into the params; on false they are still the caller's.
  bool setViewingIlluminant(int64_t params, const LightingInfo& lighting) const;
  // The params' viewing light into the lighting, replacing it as a whole.
  // True also when the params hold none (the lighting is then untouched).
  bool viewingIlluminantFromParams(int64_t params, LightingInfo& lighting) const;
  // Params with the defaults of a fresh record of that device colour space
  // and, when given, a copy of those extra inks.
  int64_t createPrinterProfileParamsForKind(int& colorSpaceIndex, const PlusNColorInfo* extraInks) const;
  // The engine black generation of the settings; err 47 for an unknown
  // black type. The caller releases it (KvBlackGenerationRelease).
  int64_t createBlackGen(const ProfileSettingsInfo& settings, int& err) const;
  // A black generation of curve points (K, L), the curve type as the
  // settings hold it and the black width; 0 and the engine's code on failure.
  int64_t createBlackGen(bool useMaximumBlack, bool intelligentBlack, const double* kValues, const double* lValues,
                         int count, int curveType, double blackWidth, int& err) const;
  // The extra-ink curve preset (0..4) a curve matches, or -1.
  static int plusInkModeFromCurve(const double* first, const double* second, int count);
  // Hands every setting to the params; on false the params are released.
  bool setPrinterProfileParams(int64_t params, const ProfileSettingsInfo& settings) const;
  // The ink generations of a CMYK+n colour space (codes 13..16): n, or -1.
  int setExtraColorInkGeneration(int colorSpaceCode, int64_t params, const ProfileSettingsInfo& settings) const;
  // Reads every value first and changes the record only when all could be
  // read; false leaves it as given. The params stay the caller's.
  bool populatePrinterProfileSettingsWithProfileParams(int64_t params, ProfileSettingsInfo& settings,
                                                       bool withWhitePoint) const;

  // ---- the check before a workflow takes a profile ---------------------------
  // Whether a dropped or chosen profile may be used in the workflow with a
  // chart of that colour space (0 RGB, any other CMYK expected). Refusals are
  // told in a warning; after a creator or optical-brightener warning those
  // two tests rest for 2000 ms, so one drop seen by two views warns once.
  bool checkProfileForWorkflow(const QString& path, int chartColorSpace, WorkflowKind workflow);

  // ---- Printer-profile parameters of a measured test chart ------------------
  // The settings and viewing light with the chart's attributes (a pair of
  // `attributes` wins over the chart's pair of the same key) and the chart's
  // extra-ink names. 0 on failure, which is logged.
  int64_t createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                     TestChartInfo& chart, const QMap<QString, QString>& attributes) const;
  int64_t createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                     TestChartInfo& chart) const;
  // The same with brightener (REZ) data: the REZ record's grey patches
  // (target, M0, M2) and attributes, and the chart's M0 and M2 readings.
  // Without both readings on every chart patch the params carry no REZ
  // data. 0 on failure, which is logged.
  int64_t createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                     TestChartInfo& chart, const REZInfo& rezInfo,
                                     const QMap<QString, QString>& attributes) const;
  int64_t createPrinterProfileParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                     TestChartInfo& chart, const REZInfo& rezInfo) const;
  // ---- end of the printer-profile parameters of a measured test chart

  // ---- Measurement corrections and light metrics ---------------------------
  // None raises: a failure is logged and answered by the result.

  // The measured patches corrected for the paper's optical brightener from
  // their M0 and M2 readings and the grey references' (indices of N8, N6.5,
  // N5, N3.5 among the grey patches). The output list is replaced by copies
  // of the measured patches carrying one M2 reading each: the corrected one.
  bool getREZCorrectedMeasurements(KvCT::PatchVec& measured, KvCT::PatchVec& greyPatches, const int* greyIndices,
                                   int greyIndexCount, KvCT::PatchVec& corrected);
  // The L*a*b* a device colour of 3 (RGB), 4 (CMYK) or 5..8 (CMYK+1..+4)
  // values is expected to print as, through the built-in profile of its kind.
  bool convertTargetColorToEstimatedLab(const std::vector<double>& device, KvCT::LabColorValue& lab);
  // Correction patches around the spot patches' colours in the printer
  // profile; the output list is replaced by them.
  bool generateSpotColorCorrection(const QString& profilePath, int mode, KvCT::PatchVec& spots,
                                   KvCT::PatchVec& clusterPatches);
  // Light metrics of 36 values, 380..730 nm every 10 nm. errorName receives
  // the name of the engine's result ("PR_SUCCESS").
  double colorTemperatureFromReflectance(const QList<double>& spectrum, QString& errorName);
  // -1 when the spectrum cannot be made a colour.
  double colorTemperatureFromEmissive(const QList<double>& spectrum, QString& errorName);
  // start and interval (nm) go to the engine as given; 0, 0 mean 380, 10.
  double colorRenderingIndex(const QList<double>& spectrum, int startNm, int intervalNm, QString& errorName);
  double luxFromSpectral(const QList<double>& spectrum, QString& errorName);
  // Writes the media white point into the profile file in place; false after
  // a logged failure.
  bool setProfileWhitePoint(const QString& profilePath, const KvCT::LabColorValue& whitePoint);
  bool hasLumiTag(const QString& profilePath);
  bool hasChadTag(const QString& profilePath);
  // The white point scaled to the luminance: X, Y, Z replace the list.
  bool profileWhiteXYZ(const QString& profilePath, QList<double>& xyz);
  // The nine values of the chromatic adaptation matrix replace the list.
  bool profileChromaticAdaptation(const QString& profilePath, QList<double>& matrix);
  // The caller's engine transform (KvTransformRelease), or 0.
  int64_t createTransformFromProfiles(const QString& sourcePath, const QString& destinationPath);

  // ---- Print preview, image colours and black generation -------------------
  // None raises: failures are logged and answered by the result.

  // Loads the picture to preview (at most 1000 pixels on its longer side;
  // it must embed a profile) and makes both perceptual preview transforms.
  bool loadPrintPreviewImage(const QString& path);
  // The picture as it prints with the settings: channel 0 in colour, 1..4
  // the coverage of that ink. The picture is replaced at the preview's size.
  void updateProfileSettingsPreview(const ProfileSettingsInfo& settings, QImage& picture, int channel);
  void releasePrintPreviewTransforms();
  // The preset black-generation curve (K, L points, in the engine's order);
  // empty on an engine error, which is logged.
  QList<BlackCoordinate> presetBlackCurve(int blackStart, int curveType, double maximumBlack) const;
  void blackCurveInterpolation(const double* curveFirst, const double* curveSecond, int pointCount,
                               double* inputValues, double* outputValues, int valueCount) const;
  // The curve through the control points as the settings pages plot it: 200
  // samples taken at 0, 0, 1, 1, .., 99, 99, each the (K, L) the engine
  // answers there. An engine error is logged and leaves zeros.
  QList<BlackCoordinate> sampledBlackCurve(const QList<BlackCoordinate>& control) const;
  // Appends the picture's dominant colours as L*a*b* (D50) target patches.
  bool extractColorsFromImage(KvCT::PatchVec& patches, const QString& path, int colorCount);
  // Rebuilds the built-in CMYK+n profile of 6..9 L*a*b* targets (paper,
  // C, M, Y, K, then the extra inks).
  bool createCmykPlusNProfile(KvCT::PatchVec& patches, QString& errorText);
  QString profileDescription(const QString& path) const;
  void releaseProfileParamParts(int64_t params, int64_t inkLimit, int64_t blackGeneration, int64_t viewing,
                                int64_t* firstColors, int64_t* secondColors, int colorCount) const;
  // Releases the colours and frees the array (allocated with new[]).
  void releaseColorArray(int64_t* colors, int count) const;
  void releaseColorList(const QList<int64_t>& colors) const;
  QList<double> colorCoordinates(int64_t color) const;
  void addNameValuePair(int64_t map, const char* name, const QString& value, int64_t* err) const;

  // ---- Progress control of the profile builds --------------------------
  // Printer, REZ and transmissive profiles and the optimisation of a
  // printer profile are built by the build folder (build/ProfileBuilds.h,
  // build/ProfileOptimization.h) on the profile-building thread, with a
  // progress control the wrapper owns for the length of the build. The
  // user-interface thread polls it and may ask it to stop meanwhile; every
  // engine call on a control runs under progressMutex_, so a read or stop
  // never meets a control being released.

  // The control of the build about to run, made afresh (a stop kept from
  // before is given to it at once); its handle goes to the engine's build
  // call. Raises Exception when the old control refuses to stop or no new
  // one comes. endBuildProgress releases it; the build calls it on every
  // path, so between builds there is never a control.
  int64_t beginBuildProgress();
  void endBuildProgress();
  // The same for an optimisation run.
  int64_t beginOptimizationProgress();
  void endOptimizationProgress();
  // Percentage of the running build: the engine's value while it lies
  // between the last one and 100, else the last one (0 during a build);
  // -1 when no build runs.
  int profileBuildProgress();
  // The same for the running optimisation; the answer becomes the new last
  // value, so it never falls and never passes 100. -1 when none runs.
  int optimizationProgress();
  // The same clamp for a control the caller owns and its last value;
  // nothing is stored. -1 for no control.
  int progressValue(int64_t control, int lastValue);
  // Asks the running build to stop; the stop is logged as an error line.
  // True when the engine took it or its control does not exist yet: then
  // the stop is kept and given to the build's control as it is made.
  bool cancelProfileBuild();
  // A build is about to be started: a stop kept from an earlier one is
  // dropped.
  void clearPendingBuildCancel();
  // The same for a control the caller owns (0: none).
  bool cancelProfileBuild(int64_t control);
  bool cancelProfileOptimization();

 private:
  // Stops and releases whatever control the field holds, then puts a new
  // one of maximum 100 there and sets the last progress value to 0. Raises
  // an Exception when the old control refuses to stop or no new one comes.
  void prepareProgressControl(int64_t& control);
  // Releases the control the field holds and clears the field.
  void releaseProgressControl(int64_t& control);
  int clampedProgress(int64_t control, int lastValue);
  bool stopProgressControl(int64_t control, bool optimization);
  mutable QMutex progressMutex_;  // over buildProgressControl_, optimizationProgressControl_, lastProgressValue_

 private:
  int64_t previewImage_ = 0;
  int64_t cmykPreviewTransform_ = 0;
  int64_t labPreviewTransform_ = 0;
  // Device-to-L*a*b* transforms of the built-in profiles for the estimated
  // colours of targets, made once per profile and kept; the lock is held
  // across each conversion.
  QMutex estimateMutex_;
  QHash<QString, int64_t> estimateTransforms_;
  void releaseEstimateTransforms();

 public:
  bool profileErrorDialogsEnabled() const { return profileErrorDialogsEnabled_; }

 public slots:
  void onEnableProfileErrorDialogs();

 private:
  VantorSDKWrapper();

  int64_t buildProgressControl_ = 0;
  int64_t optimizationProgressControl_ = 0;
  int32_t lastProgressValue_ = 0;
  bool buildCancelPending_ = false;  // under progressMutex_
  int32_t unnamedDisplayCount_ = 0;
  bool profileErrorDialogsEnabled_ = true;
  QHash<int, QString> colorSpaceNames_;
};
