#pragma once
// The test-chart record: the chart's patch sizes, its grid and device colour
// space, and the instrument it is measured with. The chart pages fill it; the
// instrument panels, the scanning table's corner check and the measurement
// utilities read it.

#include "MeasurementDevice.h"
#include "Patch.h"
#include "PlusNColor.h"

#include <QList>
#include <QMap>

#include <QString>

class TestChartInfo {
 public:
  TestChartInfo() = default;

  // Patch sizes in mm, as stored under "PatchSizeWidthValue" and
  // "PatchSizeHeightValue".
  double patchWidth() const { return patchWidth_; }
  double patchHeight() const { return patchHeight_; }
  void setPatchSize(double width, double height) {
    patchWidth_ = width;
    patchHeight_ = height;
  }

  // Rows and columns of patches on one page.
  int getNumberPatchRows() const { return numberPatchRows_; }
  int getNumberPatchColumns() const { return numberPatchColumns_; }
  void setNumberPatchRows(int rows) { numberPatchRows_ = rows; }
  void setNumberPatchColumns(int columns) { numberPatchColumns_ = columns; }

  MeasurementDevice getMeasurementDevice() const { return measurementDevice_; }
  void setMeasurementDevice(MeasurementDevice device) { measurementDevice_ = device; }
  // The instrument's name in the chart-instrument table; empty when the
  // table has none.
  QString getMeasurementDeviceName() const;

  // The patches of a collection ("Core", "LightTable", ...); an unknown kind
  // starts empty.
  QList<KvCT::Patch>& getPatches(const QString& kind) { return collections_[kind]; }

  // The profile that an optimisation of this chart starts from; empty when
  // the chart optimises none.
  QString getOptimizeProfile() const { return optimizeProfile_; }
  void setOptimizeProfile(const QString& path) { optimizeProfile_ = path; }

  // The device colour space ("ColorSpace"): 0 RGB, 1 CMYK, 2 to 5 CMYK with
  // one to four extra inks; -1 while none is chosen. Read and written
  // directly.
  int colorSpace = -1;

  // The chart's extra inks by channel 1 to 4; a copy, empty when the chart
  // has none on that channel.
  PlusNColor getPlusNColor(int channel) const { return plusNColors_.value(channel); }
  void setPlusNColor(int channel, const PlusNColor& color) { plusNColors_.insert(channel, color); }

 private:
  QMap<QString, QList<KvCT::Patch>> collections_;
  QString optimizeProfile_;
  QMap<int, PlusNColor> plusNColors_;
  int numberPatchRows_ = 0;
  int numberPatchColumns_ = 0;
  double patchWidth_ = 0;
  double patchHeight_ = 0;
  MeasurementDevice measurementDevice_ = eMeasurementDeviceNone;
};
