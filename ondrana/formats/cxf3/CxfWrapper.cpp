#include "formats/cxf3/CxfWrapper.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"


#include <memory>
#include <vector>

CxfWrapper* CxfWrapper::instance() {
  static CxfWrapper* const object = new CxfWrapper;
  return object;
}

bool CxfWrapper::setExtraColorNames(int64_t params, TestChartInfo& chart) {
  const int index = chart.colorSpace;
  if (index == 0 || index == 1)
    return true;
  if (index < 2 || index > 5) {
    logError(LOG_LOCATION, QString("Unsupported colorspace: %1").arg(index));
    return false;
  }
  const int extraInks = index - 1;
  std::vector<std::unique_ptr<UniStringHolder>> holders;
  std::vector<int64_t> names;
  for (int channel = 1; channel <= extraInks; ++channel) {
    holders.push_back(std::make_unique<UniStringHolder>(chart.getPlusNColor(channel).getName()));
    names.push_back(holders.back()->handle());
  }
  int64_t err = 0;
  vdt::binder::vantor().call<void(int64_t, const int64_t*, int32_t, int64_t*)>(
      "KvProfilePrinterParamsSetExtraColorNames", params, names.data(), int32_t(names.size()), &err);
  // The holders release the name strings on every path.
  if (err != 0) {
    logError(LOG_LOCATION,
             QString("Error marshaling patch data to cxf. Error occurred while adding N-Color names. Error code: %1")
                 .arg(err));
    return false;
  }
  return true;
}

bool CxfWrapper::kvMeasuredColors(KvCT::PatchVec& patches, eIlluminationMode condition, QVector<_KvColor*>& colors,
                                  KvCT::KvColorSpace preferred) {
  for (int i = 0; i < patches.count(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patches[i].measuredColor(condition, measured) || !measured)
      return false;
    if ((preferred == KvCT::KvCS_None || !measured->colorValue(preferred, value)) &&
        !measured->colorValueByIndex(0, value))
      return false;
    if (!value)
      return false;
    colors.append(static_cast<_KvColor*>(*value));
  }
  return true;
}

QString CxfWrapper::profileCxfData(const QString& profilePath) {
  UniStringHolder path(profilePath);
  int64_t err = 0;
  auto& engine = vdt::binder::vantor();
  const int64_t text = engine.call<int64_t(int64_t, int64_t*)>("KvProfileGetCxfDataBuffer", path.handle(), &err);
  QString data;
  if (err == 0 && text) {
    const char* utf8 = engine.call<const char*(int64_t)>("KvUniStringToUtf8", text);
    data = QString::fromUtf8(utf8 ? utf8 : "");
  }
  if (text)
    engine.call<uint8_t(int64_t)>("KvUniStringRelease", text);
  return data;
}

bool CxfWrapper::checkProfileHasCxfData(const QString& profilePath) {
  return !profileCxfData(profilePath).isEmpty();
}

eDeviceCalibrationStandard CxfWrapper::calibrationStandardFromText(const QString& text) {
  CalibrationStandardNames standards;
  const QMap<int, QString>* names = standards.names(3);
  if (!names)
    return kCalibrationStandardUnknown;
  for (auto it = names->cbegin(); it != names->cend(); ++it)
    if (!it.value().isEmpty() && text.contains(it.value(), Qt::CaseInsensitive))
      return eDeviceCalibrationStandard(it.key());
  return kCalibrationStandardUnknown;
}
