#pragma once
// Operations over a list of patches that belongs to the caller: the bridge
// between those lists and the colour engine's arrays of colour handles, the
// completeness questions pages ask, chart layout, averaging of repeated
// measurements, the white point and the calibration standard of spectra.
// The list is wrapped, never copied: every change lands in the caller's list.

#include "core/CalibrationStandardNames.h"
#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "core/IlluminationModeList.h"
#include "core/Patch.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <vector>


namespace KvCT {

class ColorValue;
class MeasuredColorValue;

// Colour spaces a measured colour value satisfies when it holds a colour
// value of one of them.
class ByFirstColorSpace : public QVector<KvColorSpace> {
 public:
  ByFirstColorSpace() = default;
  ByFirstColorSpace(std::initializer_list<KvColorSpace> colorSpaces) : QVector<KvColorSpace>(colorSpaces) {}
  explicit ByFirstColorSpace(const QVector<KvColorSpace>& colorSpaces) : QVector<KvColorSpace>(colorSpaces) {}
};

class PatchVec : public QObject {
  Q_OBJECT
 public:
  explicit PatchVec(QList<Patch>& patches);
  ~PatchVec() override;
  PatchVec(const PatchVec&) = delete;
  PatchVec& operator=(const PatchVec&) = delete;

  Patch& operator[](int index) { return (*patches_)[index]; }
  int count() const { return patches_->size(); }
  QList<Patch>& patches() { return *patches_; }

  bool newPatches(int count);
  bool copyPatches(const QList<Patch>& other);
  void clearTargets();
  void clearMeasurements();

  // Exchange with the colour engine. The handles appended by the read
  // operations stay owned by the patches' colour values.
  bool kvTargets(std::vector<_KvColor*>& handles);
  bool kvTargets(KvColorSpace colorSpace, std::vector<_KvColor*>& handles);
  bool kvMeasurements(eIlluminationMode condition, KvColorSpace colorSpace, std::vector<_KvColor*>& handles);
  bool kvSetTargets(_KvColor* const* handles, int count);
  bool kvAddTargets(_KvColor* const* handles, int count);
  bool kvSetMeasurements(eIlluminationMode condition, _KvColor* const* handles, int count);
  // As kvSetMeasurements for the patches at those places alone, one handle
  // each in the same order.
  bool kvSetMeasurementsAt(eIlluminationMode condition, _KvColor* const* handles, const QList<int>& places);
  bool kvAddMeasurements(eIlluminationMode condition, _KvColor* const* handles, int count);
  bool kvAddCombinedMeasurements(_KvColor* const* handles, int count);
  // Appends, patch by patch and within a patch in the order measured (every
  // condition), the handle of each measured colour's first colour value.
  // False after a colour that cannot be read; what came before stays.
  bool kvCombineMeasurements(std::vector<_KvColor*>& handles);
  bool addTargets(const QList<QColor>& colors, DevDependentColorSpace_e kind);

  // Display.
  bool updateTargetRgbDisplay();
  bool updateTargetsWithProfile(const QString& profilePath);

  // Queries.
  bool hasTargetColor(KvColorSpace colorSpace) const;
  bool hasMeasuredColor(const ByFirstColorSpace& colorSpaces) const;
  bool hasMeasuredColor(const ByFirstColorSpace& colorSpaces, eIlluminationMode condition) const;
  bool hasIncompleteMeasuredColor(const ByFirstColorSpace& colorSpaces) const;
  bool hasAtLeastOneMeasuredColor(const ByFirstColorSpace& colorSpaces) const;
  bool hasMeasurementConditions(const QVector<eIlluminationMode>& conditions) const;
  bool hasMeasurementCondition(eIlluminationMode condition) const;
  bool getMeasurementConditions(IlluminationModeList& conditions) const;
  KvColorSpace targetColorSpace() const;

  // Chart layout.
  int rowCount() const;
  int columnCount() const;
  void convertToZeroOrigin();

  // Averaging, white point and calibration.
  bool sumMeasurements(const QList<Patch>& other, QString& report);
  bool divideMeasurements(int count);
  bool setMeasurements(const QVector<MeasuredColorValue*>& values);
  bool averageWhitePoint(Patch& result, KvColorSpace colorSpace);
  bool hasTargetWhitePatch(Patch* whitePatch) const;
  bool hasEqualTargets(const QList<Patch>& other, KvColorSpace colorSpace, double tolerance) const;
  int indexOfTarget(const ColorValue& value, int start) const;
  bool declareCalibration(eDeviceCalibrationStandard standard);
  bool convertCalibration(eDeviceCalibrationStandard standard);

 private:
  QList<Patch>* patches_;
};

}  // namespace KvCT
