#pragma once
// The profiling program's stateless CxF3 utility: one process-wide object
// that turns the program's records into CxF3 text and back through the
// engine, and answers the small questions asked before any CxF3 document
// exists.

#include "CalibrationStandardNames.h"
#include "IlluminationModeList.h"

#include <QString>
#include <QVector>

#include <cstdint>

struct _KvColor;
class TestChartInfo;
namespace KvCT {
class PatchVec;
}

class CxfWrapper {
 public:
  static CxfWrapper* instance();

  // The chart's extra-ink names on printer-profile parameters, in channel
  // order; true without names for RGB and CMYK.
  bool setExtraColorNames(int64_t params, TestChartInfo& chart);
  // One engine handle per patch of its measured colour in `condition`; the
  // handles stay the patches'. False at the first patch without one.
  bool kvMeasuredColors(KvCT::PatchVec& patches, eIlluminationMode condition, QVector<_KvColor*>& colors);
  // The CxF3 text an ICC profile carries; empty when none.
  QString profileCxfData(const QString& profilePath);
  // Whether the profile carries CxF3 data; warns the user (through
  // MessagePresenter) when it does not.
  bool checkProfileHasCxfData(const QString& profilePath);
  // The calibration standard whose short name occurs first (by code) in the
  // text, ignoring case; unknown when none does.
  static eDeviceCalibrationStandard calibrationStandardFromText(const QString& text);

 private:
  CxfWrapper() = default;
};
