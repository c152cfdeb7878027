#pragma once
// The test-chart record: the chart's patch sizes and the instrument it is
// measured with. The chart pages fill it; the instrument panels and the
// scanning table's corner check only read it.

#include "MeasurementDevice.h"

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

  MeasurementDevice getMeasurementDevice() const { return measurementDevice_; }
  void setMeasurementDevice(MeasurementDevice device) { measurementDevice_ = device; }
  // The instrument's name in the chart-instrument table; empty when the
  // table has none.
  QString getMeasurementDeviceName() const;

 private:
  double patchWidth_ = 0;
  double patchHeight_ = 0;
  MeasurementDevice measurementDevice_ = eMeasurementDeviceNone;
};
