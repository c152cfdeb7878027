#pragma once
// The model behind the display profile options page of the display and
// projector profiling workflows. It owns no targets: they live in the
// process-wide options record, and this model is the one place through
// which the page changes them. Around the record it keeps the white point
// and luminance measured from the page, the saved ambient measurements, the
// display settings files (".dpxf", ".ppxf") and the settings embedded in the
// program's own display profiles.

#include "core/MeasuredColorValue.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;
class RGBPrimaries;
struct DisplayInfo;

class DisplayProfileOptionsModel : public QObject {
  Q_OBJECT
 public:
  // Neither record is owned.
  DisplayProfileOptionsModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurementInfo);
  ~DisplayProfileOptionsModel() override;

  DisplayProfileOptionsInfo* options() const { return options_; }
  DisplayMeasurementInfo* measurementInfo() const { return measurementInfo_; }

  // ---- Workflow and display
  // Called by the main frame when a display workflow starts; with
  // resetToDefaults the options and the measurements go back to the
  // workflow type's defaults.
  Q_INVOKABLE void initiateWorkflow(bool resetToDefaults);
  // True when the display index differs from the one held before; the
  // options take the display's facts in either case.
  bool selectDisplay(const DisplayInfo& display);
  // Drops the measurements and the engine profile object, keeps the targets.
  Q_INVOKABLE void resetDisplayMeasurementInfo();
  bool hasDisplayMeasurements() const;

  // ---- White point
  void setWhitePointKind(int kind);
  void setWhitePointCIEIlluminant(int illuminant);
  void setWhitePointTemperature(int kelvin);
  void setWhitePointXy(double x, double y);
  void setWhitePointUv(double u, double v);
  void setNativeWhitePoint();
  void setWhitePointFromFile(const QString& path);
  bool keepWhitePointMeasurement(const KvCT::MeasuredColorValue& measurement);
  const KvCT::MeasuredColorValue& whitePointMeasurement() const { return whitePointMeasurement_; }
  void setWhiteMeasureSource(int source);
  int whiteMeasureSource() const;
  int whitePointKind() const;
  int illuminantIndex() const;
  int colorTemperature() const;
  QList<double> targetWhitePoint() const;
  QList<double> whitePointUpVp() const;
  QString measuredWhiteName() const;
  bool isWhitePointNative() const;

  // ---- Luminance
  void setLuminancePreset(int index);
  void setCustomLuminance(int cdm2);
  void setNativeLuminance();
  void setMeasuredLuminance(int cdm2);
  void setMeasuredLuminance(int cdm2, double lux);
  void setLuminanceSameAsWhite();
  void setLuminanceFromFile(const QString& path, int kind);
  void setLuminanceKind(int kind);
  bool keepWhiteLuminanceMeasurement(const KvCT::MeasuredColorValue& measurement);
  const KvCT::MeasuredColorValue& whiteLuminanceMeasurement() const { return whiteLuminanceMeasurement_; }
  bool hasWhiteLuminanceMeasurement() const;
  void setLuminanceMeasureSource(int source);
  int luminanceMeasureSource() const;
  int luminanceKind() const;
  // Truncated to a whole number.
  int luminance() const;
  double ambientLux() const;
  QString measuredLuminanceName() const;
  bool isLuminanceNative() const;

  // ---- Saved ambient measurements
  // The spectrophotometer's names, then the colorimeter's, without ".cxf".
  QStringList ambientMeasurementNames() const;
  void loadMeasurementFile(const QString& path, bool asWhite, bool notify);
  void loadAmbientMeasurement(const QString& name, bool asWhite);
  void removeAmbientMeasurement(const QString& name, bool asWhite);
  QString lastIlluminantSelectionFile() const;
  QString lastLuminanceSelectionFile() const;

  // ---- Contrast and black point
  void setNativeContrast();
  void setContrastRatio(int ratio);
  void setIso287Contrast();
  void setCustomBlackLuminance(double black);
  void setMeasuredBlackLuminance(double black);
  bool setContrastFromProfile(const QString& profilePath);
  // The ICC profiles offered as contrast reference, by lower-case base
  // name; searched on first use after a workflow start.
  const QMap<QString, QFileInfo>& contrastProfiles();
  int contrastKind() const;
  int contrastRatio() const;
  double customBlackLuminance() const;
  double measuredBlackLuminance() const;
  QString contrastProfilePath() const;
  bool hasFixedBlackPoint() const;

  // ---- Tone curve, colour space, flags
  void setGammaType(const QString& name);
  void setGammaValue(double value);
  int gammaKind() const;
  double gammaValue() const;
  // The tone curve the options' colour space brings; empty name for none.
  void colorSpaceToneCurve(QString& name, double& value) const;
  void applyColorSpace(int code);
  // The options' colour space's primaries object (custom kinds first take
  // the options' primaries); null without a colour space.
  RGBPrimaries* rgbPrimaries();
  void setFlareEnabled(bool on);
  bool isFlareEnabled() const;
  void setAmbientLightControl(bool on);
  bool isAmbientLightControl() const;

  // ---- Display settings files
  virtual bool saveDisplaySettings(const QString& path);
  virtual bool loadDisplaySettings(const QString& path);
  virtual bool loadDisplaySettingsFromProfile(const QString& path);

 public slots:
  void onDisplayMeasurementsUpdated(const QString& titleString);

 signals:
  void sgWorkflowChanged(WorkflowKind workflowType);
  void sgWhitePointMeasured(double x, double y);
  void sgLuminanceMeasured(double Y);
  void sgUpdateView();
  void sgUpdateWhitePoints(WorkflowKind workflowType);
  void sgUpdateAmbientFilenames();
  void sgUpdateLuminanceComboBox(bool hasMeasurement);
  void sgDisplayNameChanged(const QString& displayName);
  void sgSetDisplaySettingsTitleString(const QString& title);
  void sgSetDisplayProfileSettingsTitleString(const QString& title);
  void sgAnimateUpdate(Step step);
  void sgResetProfile();

 private:
  // After a load: writes back missing measurement files, rebuilds the kept
  // white measurement, refreshes the colour space's flags.
  void updateFromOptions();
  void restoreMeasurementFiles();
  // The full path of a saved measurement of that name, spectrophotometer's
  // folder first; empty when neither holds one.
  static QString ambientMeasurementPath(const QString& name);
  // Writes for workflow type 1 (and 3 with basicDisplayToo) or 2 only.
  void writeDisplayKey(const QString& displayKey, const QString& projectorKey, const QVariant& value,
                       bool basicDisplayToo) const;

  DisplayProfileOptionsInfo* options_;
  DisplayMeasurementInfo* measurementInfo_;
  KvCT::MeasuredColorValue whitePointMeasurement_;
  KvCT::MeasuredColorValue whiteLuminanceMeasurement_;
  QMap<QString, QFileInfo> contrastProfiles_;
  bool loadingMeasurementFile_ = false;
};
