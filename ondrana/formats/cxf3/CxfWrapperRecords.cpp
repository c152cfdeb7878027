// The small records as CxF3 text: an ambient reading, the printer-profile
// settings, a viewing light, one attribute of a patch set and one value of a
// colour's user map.

#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "engine/Exception.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/ProfileSettingsInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <memory>

namespace cxh = cxfhandles;

namespace {

// The writer and the reader of an ambient measurement share these two names. A changed spelling
// would leave the numbers in text already written without a match.
const QString kAmbientLuminanceKey = QStringLiteral("Kivo_Luminance");
const QString kAmbientLuxKey = QStringLiteral("Lux");

// The value of `key` in the map as text; false when the map has none.
bool ambientMapValue(int64_t map, const QString& key, QString& value) {
  cxh::String name(cxh::newString(key));
  int64_t err = 0;
  cxh::String found(cxh::engine().call(VDT_FN(KvNameValueMapGetValue), map, name.get(), &err));
  // An engine error and a missing key end the same way, and value is then untouched, so a caller
  // must test the result before using it.
  if (err != 0 || !found)
    return false;
  value = cxh::text(found.get());
  return true;
}

}  // namespace

// Writes one colour, with luminance and lux as custom attributes beside it. Failures inside the
// try block are logged and returned as false, and cxf then stays empty because it is filled only
// after the engine has produced text.
bool CxfWrapper::serializeAmbientMeasurementToCxf(const KvCT::MeasuredColorValue& value, QString& cxf) {
  cxf.clear();
  try {
    KvCT::ColorValue* spectral = nullptr;
    KvCT::ColorValue* yxy = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    value.colorValue(KvCT::KvCS_Spectral, spectral);
    value.colorValue(KvCT::KvCS_Yxy, yxy);
    value.colorValue(KvCT::KvCS_XYZ, xyz);
    // Declared outside the branch because chosen may point into it. The converted colour has to
    // live until the engine has read its handle further down.
    std::unique_ptr<KvCT::YxyColorValue> converted;
    // Spectral data wins, then Yxy, and XYZ is converted to Yxy only when both are absent. With
    // spectral and Yxy present, the colour written is the spectral one while the luminance still
    // comes from the Yxy value.
    KvCT::ColorValue* chosen = spectral ? spectral : yxy;
    if (!chosen && xyz) {
      converted = std::make_unique<KvCT::YxyColorValue>();
      auto* xyzValue = dynamic_cast<KvCT::XYZColorValue*>(xyz);
      if (xyzValue && xyzValue->convertTo(*converted))
        chosen = converted.get();
    }
    if (!chosen)
      throw Exception(QStringLiteral("%1 -> Unknown ambient measurement type from : serializeAmbientMeasurementToCxf()")
                          .arg(LOG_LOCATION));

    int64_t err = 0;
    cxh::DisplayParams params(cxh::engine().call(VDT_FN(KvProfileDisplayParamsCreate), &err));
    if (err != 0)
      throw Exception(QStringLiteral("%1 -> Error creating custom attributes for cxf. Error code: %2")
                          .arg(LOG_LOCATION)
                          .arg(err));

    // This tests the stored Yxy reading, not chosen. The cast gives null for a null pointer, so a
    // measurement without Yxy is written with no custom attributes.
    if (auto* yxyValue = dynamic_cast<KvCT::YxyColorValue*>(yxy)) {
      cxh::NameValueMap map(cxh::engine().call(VDT_FN(KvNameValueMapCreate), &err));
      VantorUtilities::addNameValue(map.get(), kAmbientLuminanceKey, QString::number(yxyValue->Y(), 'g', 6));
      double lux = 0;
      if (value.lux(lux))
        VantorUtilities::addNameValue(map.get(), kAmbientLuxKey, QString::number(lux, 'g', 6));
      int64_t setErr = 0;
      cxh::engine().call(VDT_FN(KvProfileDisplayParamsSetCustomAttributes), params.get(),
                         map.get(), &setErr);
    }

    // The engine takes an array of colour handles, so the address of this single one is passed
    // with a count of 1. It gets no owning wrapper, since it belongs to the colour object.
    const int64_t color = int64_t(reinterpret_cast<intptr_t>(static_cast<_KvColor*>(*chosen)));
    cxh::String message;
    err = 0;
    cxh::String written(cxh::engine().call(VDT_FN(KvAmbientDataMarshalToCxf3), 1, &color, params.get(), message.out(), &err));
    const QString document = cxh::text(written.get());
    if (document.isEmpty() || err != 0)
      throw Exception(QStringLiteral("%1 -> Error marshaling patch data to cxf. Error code: %2 and cxf3 error : %3")
                          .arg(LOG_LOCATION)
                          .arg(err)
                          .arg(cxh::text(message.get())));
    cxf = document;
    return true;
  } catch (const Exception& e) {
    logInfo(e.message());
    return false;
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown error from serializeAmbientMeasurementToCxf()"));
    return false;
  }
}

// Reads the first colour of the text and adds it to value. A luminance or lux missing from the
// text is no failure: the caller's number stays as it was and the result is still true, so
// luminance needs a sensible value beforehand.
bool CxfWrapper::deSerializeAttributesFromCxf(const QString& cxf, KvCT::MeasuredColorValue& value,
                                              double& luminance) {
  cxh::Stream stream;
  if (!stream.isOpen()) {
    logError(LOG_LOCATION,
             QStringLiteral("Error unmarshaling ambient data: KvCxf3OpenStream() Error code: %1").arg(stream.openError()));
    return false;
  }
  cxh::String textString(cxh::newString(cxf));
  const int64_t* received = nullptr;
  int32_t count = 0;
  cxh::DisplayParams params;
  cxh::String message;
  int64_t err = 0;
  cxh::engine().call(VDT_FN(KvAmbientDataUnmarshalFromCxf3), stream.get(), textString.get(), &received, &count, params.out(),
      message.out(), &err);
  cxh::Colors colors;
  // The array is handed over before the error test, so success and failure leave it with the same
  // holder and the test can use its count.
  colors.take(received, count);
  if (colors.count() == 0 || err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error unmarshaling ambient data from cxf.\n  Error code: %1\n  CxF error: %2")
                               .arg(err)
                               .arg(cxh::text(message.get())));
    return false;
  }
  // Of several colours only the first is used. The new object is held here until value has
  // accepted it.
  std::unique_ptr<KvCT::ColorValue> color(KvCT::ColorValue::colorValueFactory(colors.data()[0]));
  if (!color)
    return false;

  // Everything is read before the caller's value changes: a failure leaves
  // it as it was.
  bool hasLuminance = false;
  bool hasLux = false;
  double readLuminance = 0;
  double readLux = 0;
  // Text without parameters is accepted and yields the colour alone, but parameters whose
  // attribute map can't be read fail the whole call.
  if (params) {
    cxh::NameValueMap map(cxh::engine().call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes),
                                             params.get(), &err));
    if (!map || err != 0) {
      logError(LOG_LOCATION,
               QStringLiteral("Error unmarshaling custom attributes in ambient data from cxf. Error code: %1").arg(err));
      return false;
    }
    QString number;
    if (ambientMapValue(map.get(), kAmbientLuminanceKey, number)) {
      hasLuminance = true;
      readLuminance = number.toDouble();
    }
    if (ambientMapValue(map.get(), kAmbientLuxKey, number)) {
      hasLux = true;
      readLux = number.toDouble();
    }
  }
  // This step can still refuse, so it comes before luminance and lux are set. The pointer is
  // released only after success: releasing it earlier would leak the colour on a refusal, and
  // keeping it would delete an object that value now holds.
  if (!value.addColorValue(color.get()))
    return false;
  color.release();
  if (hasLuminance)
    luminance = readLuminance;
  if (hasLux)
    value.setLux(readLux);
  logInfo(QStringLiteral("Finished CxfWrapper::deSerializeAttributesFromCxf(QString cxfStr)"));
  return true;
}

QString CxfWrapper::serializeProfileSettingsToCxf(ProfileSettingsInfo& settings) {
  cxh::PrinterParams params(VantorSDKWrapper::instance()->createPrinterProfileParams(settings));
  if (!params)
    return QString();
  return marshalProfileParams(params.get());
}

QString CxfWrapper::serializeLightingToCxf(LightingInfo& lighting) {
  cxh::PrinterParams params(VantorSDKWrapper::instance()->createPrinterProfileParamsForLighting(lighting));
  if (!params)
    return QString();
  int64_t err = 0;
  constexpr int32_t kRgb = 5;
  // The colour space has to be set before marshalling, because the text is made from the
  // parameters as they stand at that moment.
  cxh::engine().call(VDT_FN(KvProfilePrinterParamsSetColorSpace), params.get(), kRgb, &err);
  return marshalProfileParams(params.get());
}

bool CxfWrapper::deSerializeProfileSettingsFromCxf(const QString& cxf, ProfileSettingsInfo& settings,
                                                   bool withWhitePoint) {
  cxh::PrinterParams params(unmarshalProfileParams(cxf));
  if (!params)
    return false;
  // withWhitePoint is passed straight through. The printer workflow reader makes this same call
  // with true.
  return VantorSDKWrapper::instance()->populatePrinterProfileSettingsWithProfileParams(params.get(), settings,
                                                                                       withWhitePoint);
}

bool CxfWrapper::deSerializeLightingFromCxf(const QString& cxf, LightingInfo& lighting) {
  cxh::PrinterParams params(unmarshalProfileParams(cxf));
  if (!params)
    return false;
  return VantorSDKWrapper::instance()->viewingIlluminantFromParams(params.get(), lighting);
}

QString CxfWrapper::patchSetCustomAttribute(const QString& cxf, const QString& key) {
  QString result;
  try {
    cxh::String textString(cxh::newString(cxf));
    cxh::PatchSetData data;
    cxh::unmarshalPatchSet(textString.get(), data, LOG_LOCATION);
    // A missing key gives an empty string, just as unreadable text does, so the result alone
    // doesn't tell the two apart.
    result = VantorUtilities::fromNameValueMap(data.attributes.get()).value(key);
  } catch (const Exception& e) {
    logInfo(e.message());
  } catch (...) {
    logError(LOG_LOCATION, QString());
  }
  return result;
}

// Looks up a whole number in a named map of a colour. The three handles stay the caller's, and
// since 0 is also a possible stored value, only the returned bool tells whether something was
// found.
bool CxfWrapper::colorUserMapValue(int64_t color, int64_t mapName, int64_t key, int& value) {
  value = 0;
  int64_t err = 0;
  cxh::NameValueMap map(cxh::engine().call(VDT_FN(KvColorGetUserMap), color, mapName, &err));
  if (!map)
    return false;
  // The first call is judged by its map alone. Clearing the code keeps anything it left from
  // failing the lookup.
  err = 0;
  cxh::String found(cxh::engine().call(VDT_FN(KvNameValueMapGetValue), map.get(), key, &err));
  if (!found || err != 0)
    return false;
  // The text "12" gives 12, while text that is no whole number, such as "12.5", gives 0 with a
  // true result.
  value = cxh::text(found.get()).toInt();
  return true;
}

// Shared last step for settings and lighting. It borrows params, which the caller's holder
// releases, and returns an empty string after logging the engine's message on failure.
QString CxfWrapper::marshalProfileParams(int64_t params) {
  cxh::String message;
  int64_t err = 0;
  cxh::String written(cxh::engine().call(VDT_FN(KvMarshalProfileParamsToCxf3), params,
                                         message.out(), &err));
  if (!written || err != 0) {
    logError(LOG_LOCATION, cxh::text(message.get()));
    return QString();
  }
  return cxh::text(written.get());
}
