#pragma once
// The viewing lighting under which a printer profile is computed: a
// standard illuminant, daylight of a colour temperature or a measured
// spectrum. The model writes it into the shared viewing lighting that the
// ICC profile model and the white-point conversion read, keeps the last
// measured ambient spectrum, manages the saved illuminant measurements,
// reads and writes lighting settings files (".lxf"), reads the lighting a
// profile embeds and ASCII illuminant measurements, and serves the film
// workflows with the light-box data of the shared chart record.
//
// The standard illuminants offered, keyed by the engine's code: D50, D65,
// A and F1 to F3, F7 to F12.

#include "core/CalibrationStandardNames.h"
#include "core/LightingInfo.h"
#include "core/SpectralColorValue.h"
#include "core/Step.h"

#include <QMap>
#include <QObject>
#include <QStringList>

class CxfWrapper;
class TestChartInfo;
class TestChartWrapper;

namespace KvCT {
class MeasuredColorValue;
}

class LightingParametersModel : public QObject {
  Q_OBJECT
 public:
  // None of the four is owned; any may be null. Without a shared lighting
  // the model keeps one of its own. The lighting becomes D50.
  LightingParametersModel(CxfWrapper* cxf, TestChartWrapper* chartGenerator, TestChartInfo* chart,
                          LightingInfo* lightingInfo, QObject* parent = nullptr);
  // Over a chart record alone (no shared lighting).
  explicit LightingParametersModel(TestChartInfo* testChart = nullptr, QObject* parent = nullptr);

  const QMap<int, LightingInfo>& standardIlluminants() const { return lightings_; }
  const QMap<int, LightingInfo>& lightings() const { return lightings_; }
  TestChartInfo* testChartInfo() const { return testChart_; }
  // The lighting the model writes (the shared one when it was given).
  const LightingInfo& lighting() const { return *lighting_; }
  const KvCT::SpectralColorValue& measuredAmbient() const { return measuredAmbient_; }

  int lightingKind() const { return lighting_->kind(); }
  int illuminantType() const { return lighting_->illuminantType(); }
  double colorTemperature() const { return lighting_->colorTemperature(); }
  bool isMeasuredLighting() const { return lighting_->kind() == LightingInfo::kSpectrum; }
  bool hasMeasuredAmbient() const { return !measuredAmbient_.coordinates().empty(); }

  // A code outside the table gives an undefined lighting.
  void setStandardIlluminant(int code);
  void setColorTemperature(double kelvin);
  // The measured ambient spectrum, or D50 when none was measured.
  void useMeasuredAmbient();
  // A measured illuminant becomes the lighting and the measured ambient;
  // one without a spectrum is logged and changes nothing.
  void onDone(const KvCT::MeasuredColorValue& measured);

  // Saved illuminant measurements: the ".cxf" files of the ambient folder,
  // or the light-box folder with `backlight`, named by their base names.
  QStringList listSavedIlluminants(bool backlight) const;
  // More than one saved measurement.
  bool hasSavedIlluminants(bool backlight) const;
  QString lastIlluminantSelection();
  void loadSavedIlluminant(const QString& name, bool backlight);
  // A ".cxf" path (any case) loaded by its base name from the flag's folder.
  void loadIlluminantFile(const QString& path, bool backlight);
  void removeSavedIlluminant(const QString& name, bool backlight);

  // 36 numbers: a spectrum (380 to 730 nm by 10), 3 numbers: XYZ, added to
  // `out`; any other count is refused.
  bool readMeasurementFromAscii(const QString& path, KvCT::MeasuredColorValue& out);
  // Lighting settings files (".lxf"): one CxF3 document in UTF-8.
  bool readLightingSettings(const QString& path);
  bool saveToFile(const QString& path);
  // The lighting an ICC profile embeds.
  Q_INVOKABLE bool loadFromProfile(const QString& path);
  // The common tail of the two readers: the decoded lighting replaces the
  // current one only when the whole text decodes.
  bool deSerializeAndUpdate(const QString& cxfText);

  // Light-box data of the film workflows, in the shared chart record.
  Q_INVOKABLE bool loadBacklightDataFromProfile(const QString& path);
  bool importBacklightMeasurements(const QString& path);
  bool exportBacklightMeasurements(const QString& path);
  void ensureViewingSpotPatches();
  void resetViewingMeasurements();

  // The program's model of the standard illuminants, for readers outside
  // the printer workflows.
  static LightingParametersModel& instance();

 signals:
  void sgSetMeasurementCalibration(eDeviceCalibrationStandard standard);
  void sgMeasurementFileLoaded();
  void sgUpdateView();
  void sgTestChartInfoUpdated();
  void sgAnimateUpdate(Step step);

 private:
  static QString folderFor(bool backlight);
  // Replaces the whole lighting, then tells the pages.
  void setLighting(const LightingInfo& lighting);

  CxfWrapper* cxf_ = nullptr;
  TestChartWrapper* chartGenerator_ = nullptr;
  TestChartInfo* testChart_ = nullptr;
  LightingInfo* lighting_ = nullptr;
  QMap<int, LightingInfo> lightings_;
  KvCT::SpectralColorValue measuredAmbient_;
  // Used when no shared lighting was given.
  LightingInfo ownLighting_;
};
