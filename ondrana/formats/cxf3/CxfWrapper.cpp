/*
 * Passes chart, patch and profile requests on to VantorUtilities through one shared object, and
 * finds a calibration standard by its name within a longer text.
 */
#include "formats/cxf3/CxfWrapper.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "engine/VantorUtilities.h"


#include <memory>
#include <vector>

CxfWrapper* CxfWrapper::instance() {
  // Created on the first call and held by a plain pointer, so no destructor runs at exit.
  static CxfWrapper* const object = new CxfWrapper;
  return object;
}

bool CxfWrapper::setExtraColorNames(int64_t params, TestChartInfo& chart) {
  return VantorUtilities::setExtraColorNames(params, chart);
}

bool CxfWrapper::kvMeasuredColors(KvCT::PatchVec& patches, eIlluminationMode condition, QVector<_KvColor*>& colors,
                                  KvCT::KvColorSpace preferred) {
  return VantorUtilities::measuredColorHandles(patches, condition, colors, preferred);
}

QString CxfWrapper::profileCxfData(const QString& profilePath) { return VantorUtilities::profileCxfData(profilePath); }

bool CxfWrapper::checkProfileHasCxfData(const QString& profilePath) {
  return !profileCxfData(profilePath).isEmpty();
}

eDeviceCalibrationStandard CxfWrapper::calibrationStandardFromText(const QString& text) {
  CalibrationStandardNames standards;
  const QMap<int, QString>* names = standards.names(3);
  if (!names)
    return kCalibrationStandardUnknown;
  // QMap runs in ascending key order, so when the text contains several names the lowest code
  // wins. Empty names are skipped because contains() is true for an empty string and would match
  // any text.
  for (auto it = names->cbegin(); it != names->cend(); ++it)
    if (!it.value().isEmpty() && text.contains(it.value(), Qt::CaseInsensitive))
      return eDeviceCalibrationStandard(it.key());
  return kCalibrationStandardUnknown;
}
