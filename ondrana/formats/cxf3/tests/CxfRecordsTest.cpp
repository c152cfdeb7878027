#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/tests/CxfSerialTestSupport.h"

#include "core/ProfileSettingsInfo.h"
#include "core/LightingInfo.h"
#include "settings/MessagePresenter.h"
#include "engine/VantorSDKWrapper.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <gtest/gtest.h>

using namespace cxftest;
using namespace cxfserialtest;

namespace {

CxfWrapper& wrapper() { return *CxfWrapper::instance(); }

std::vector<double> firstOf(const KvCT::MeasuredColorValue& value, KvCT::KvColorSpace space) {
  KvCT::ColorValue* found = nullptr;
  if (!value.colorValue(space, found) || !found)
    return {};
  return found->coordinates();
}

// A patch-set text written the way charts are: targets, and printer
// parameters with the attributes also on the document.
QString patchSetText(const QMap<QString, QString>& attributes) {
  int64_t err = 0;
  const int64_t stream = engine().call(VDT_FN(KvCxf3OpenStream), &err);
  std::vector<int64_t> targets = {makeColor({10, 20, 30, 40}, 9), makeColor({50, 60, 70, 0}, 9)};
  const int64_t map = makeMap(attributes);
  int64_t message = 0;
  engine().call(VDT_FN(KvCxf3AddUvInclUvExclData), stream, 2, targets.data(), targets.data(),
                targets.data(), 0, map, &message, &err);
  const char* text = nullptr;
  engine().call(VDT_FN(KvCxf3WriteStream), stream, &text, nullptr, &err);
  const QString result = QString::fromUtf8(text ? text : "");
  engine().call(VDT_FN(KvCxf3CloseStream), stream, &err);
  releaseMap(map);
  releaseString(message);
  releaseColors(targets.data(), int32_t(targets.size()));
  return result;
}

}  // namespace

TEST(CxfRecords, AmbientReadingRoundTripsWithLuminanceAndLux) {
  useBundledEngine();
  KvCT::MeasuredColorValue value;
  ASSERT_TRUE(value.addColorValue(spectrum(3)));
  ASSERT_TRUE(value.addColorValue(new KvCT::YxyColorValue(182.5, 0.3127, 0.329)));
  value.setLux(412.25);

  QString cxf = QStringLiteral("stale");
  ASSERT_TRUE(wrapper().serializeAmbientMeasurementToCxf(value, cxf));
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "ambient.cxf"), "");

  KvCT::MeasuredColorValue back;
  double luminance = -5;
  ASSERT_TRUE(wrapper().deSerializeAttributesFromCxf(cxf, back, luminance));
  // The spectrum is what travels; luminance and lux come from the attributes.
  EXPECT_TRUE(near(firstOf(back, KvCT::KvCS_Spectral), firstOf(value, KvCT::KvCS_Spectral)));
  EXPECT_DOUBLE_EQ(luminance, 182.5);
  double lux = 0;
  ASSERT_TRUE(back.lux(lux));
  EXPECT_DOUBLE_EQ(lux, 412.25);
}

TEST(CxfRecords, AmbientReadingWithoutYxyCarriesNoAttributes) {
  useBundledEngine();
  KvCT::MeasuredColorValue value;
  ASSERT_TRUE(value.addColorValue(spectrum(9)));
  QString cxf;
  ASSERT_TRUE(wrapper().serializeAmbientMeasurementToCxf(value, cxf));

  KvCT::MeasuredColorValue back;
  back.setLux(77);
  double luminance = 12;
  ASSERT_TRUE(wrapper().deSerializeAttributesFromCxf(cxf, back, luminance));
  EXPECT_DOUBLE_EQ(luminance, 12);
  double lux = 0;
  ASSERT_TRUE(back.lux(lux));
  EXPECT_DOUBLE_EQ(lux, 77);
  EXPECT_FALSE(firstOf(back, KvCT::KvCS_Spectral).empty());
}

TEST(CxfRecords, AmbientXyzReadingIsWrittenAsYxy) {
  useBundledEngine();
  KvCT::MeasuredColorValue value;
  ASSERT_TRUE(value.addColorValue(new KvCT::XYZColorValue(std::vector<double>{95.047, 100.0, 108.883})));
  QString cxf;
  ASSERT_TRUE(wrapper().serializeAmbientMeasurementToCxf(value, cxf));
  KvCT::MeasuredColorValue back;
  double luminance = -1;
  ASSERT_TRUE(wrapper().deSerializeAttributesFromCxf(cxf, back, luminance));
  const std::vector<double> yxy = firstOf(back, KvCT::KvCS_Yxy);
  ASSERT_EQ(yxy.size(), 3u);
  EXPECT_NEAR(yxy[0], 100.0, 1e-3);
  EXPECT_NEAR(yxy[1], 0.3127, 1e-3);
  EXPECT_NEAR(yxy[2], 0.3290, 1e-3);
}

TEST(CxfRecords, AmbientReadingOfAnotherKindIsRefused) {
  useBundledEngine();
  KvCT::MeasuredColorValue value;
  ASSERT_TRUE(value.addColorValue(
      new KvCT::LabColorValue({50.0, 2.0, -3.0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0))));
  QString cxf = QStringLiteral("stale");
  EXPECT_FALSE(wrapper().serializeAmbientMeasurementToCxf(value, cxf));
  EXPECT_TRUE(cxf.isEmpty());
  EXPECT_TRUE(logHas("-> Unknown ambient measurement type from : serializeAmbientMeasurementToCxf()"));
}

TEST(CxfRecords, DamagedAmbientTextLeavesTheValueAsItWas) {
  useBundledEngine();
  KvCT::MeasuredColorValue value;
  ASSERT_TRUE(value.addColorValue(spectrum(1)));
  ASSERT_TRUE(value.addColorValue(new KvCT::YxyColorValue(50.0, 0.31, 0.33)));
  QString cxf;
  ASSERT_TRUE(wrapper().serializeAmbientMeasurementToCxf(value, cxf));

  for (const QString& damaged : {QString(), QStringLiteral("<not cxf"), cxf.left(cxf.size() / 2),
                                 patchSetText({{"A", "1"}})}) {
    KvCT::MeasuredColorValue back;
    back.setLux(3);
    double luminance = 8;
    EXPECT_FALSE(wrapper().deSerializeAttributesFromCxf(damaged, back, luminance));
    EXPECT_EQ(back.colorValueCount(), 0);
    EXPECT_DOUBLE_EQ(luminance, 8);
  }
  EXPECT_TRUE(logHas("Error unmarshaling ambient data from cxf."));
}

TEST(CxfRecords, ProfileSettingsRoundTrip) {
  useBundledEngine();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  settings.setSaturation(63);
  settings.setContrast(41);
  settings.setSmoothness(72);
  settings.setTableBitDepth(8);
  const QString cxf = wrapper().serializeProfileSettingsToCxf(settings);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "settings.cxf"), "");

  ProfileSettingsInfo back;
  ASSERT_TRUE(wrapper().deSerializeProfileSettingsFromCxf(cxf, back, true)) << logLines().join("\n").toStdString();
  EXPECT_DOUBLE_EQ(back.saturation(), 63);
  EXPECT_DOUBLE_EQ(back.contrast(), 41);
  EXPECT_DOUBLE_EQ(back.smoothness(), 72);
  EXPECT_EQ(back.tableBitDepth(), 8);
  EXPECT_EQ(back.deviceColorSpace(), 1);

  ProfileSettingsInfo untouched;
  EXPECT_FALSE(wrapper().deSerializeProfileSettingsFromCxf(QStringLiteral("<cc:CxF/>"), untouched, true));
  EXPECT_DOUBLE_EQ(untouched.saturation(), 50);
  EXPECT_TRUE(logHas("Error in KvUnmarshalProfileParamsFromCxf3(): Error code:"));
}

TEST(CxfRecords, LightingRoundTrip) {
  useBundledEngine();
  LightingInfo daylight(5800.0);
  daylight.setName(QStringLiteral("Booth"));
  const QString cxf = wrapper().serializeLightingToCxf(daylight);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "lighting.cxf"), "");
  LightingInfo back;
  ASSERT_TRUE(wrapper().deSerializeLightingFromCxf(cxf, back));
  EXPECT_EQ(back.kind(), daylight.kind());
  EXPECT_DOUBLE_EQ(back.colorTemperature(), 5800.0);

  LightingInfo standard(3);
  LightingInfo standardBack;
  ASSERT_TRUE(wrapper().deSerializeLightingFromCxf(wrapper().serializeLightingToCxf(standard), standardBack));
  EXPECT_EQ(standardBack.kind(), standard.kind());
  EXPECT_EQ(standardBack.illuminantType(), 3);

  LightingInfo unchanged(4000.0);
  EXPECT_FALSE(wrapper().deSerializeLightingFromCxf(QStringLiteral("garbage"), unchanged));
  EXPECT_DOUBLE_EQ(unchanged.colorTemperature(), 4000.0);
}

TEST(CxfRecords, PatchSetAttribute) {
  useBundledEngine();
  const QString cxf = patchSetText({{"TitleString", "Press 7"}, {"ColorSpace", "1"}});
  EXPECT_EQ(wrapper().patchSetCustomAttribute(cxf, "TitleString"), "Press 7");
  EXPECT_EQ(wrapper().patchSetCustomAttribute(cxf, "ColorSpace"), "1");
  const int lines = logLines().size();
  EXPECT_EQ(wrapper().patchSetCustomAttribute(cxf, "Absent"), "");
  EXPECT_EQ(logLines().size(), lines);
  EXPECT_EQ(wrapper().patchSetCustomAttribute(QStringLiteral("<x/>"), "TitleString"), "");
  EXPECT_TRUE(logHas("-> Error unmarshalling Patch Set info from Cxf. Error:"));
}

TEST(CxfRecords, ColourUserMapValue) {
  useBundledEngine();
  const int64_t color = makeColor({1, 2, 3}, 0);
  const int64_t mapName = makeString("Location");
  const int64_t row = makeString("Row");
  const int64_t label = makeString("Label");
  const int64_t absent = makeString("Absent");
  const int64_t map = makeMap({{"Row", "17"}, {"Label", "A1"}});
  int64_t err = 0;
  engine().call(VDT_FN(KvColorAddUserMap), color, mapName, map, &err);
  ASSERT_EQ(err, 0);

  int value = -1;
  EXPECT_TRUE(wrapper().colorUserMapValue(color, mapName, row, value));
  EXPECT_EQ(value, 17);
  value = -1;
  EXPECT_TRUE(wrapper().colorUserMapValue(color, mapName, label, value));
  EXPECT_EQ(value, 0);
  value = -1;
  EXPECT_FALSE(wrapper().colorUserMapValue(color, mapName, absent, value));
  EXPECT_EQ(value, 0);
  value = -1;
  EXPECT_FALSE(wrapper().colorUserMapValue(color, absent, row, value));
  EXPECT_EQ(value, 0);

  releaseMap(map);
  for (int64_t s : {mapName, row, label, absent})
    releaseString(s);
  releaseColors(&color, 1);
}

TEST(CxfRecords, MarshalProfileParamsReportsTheEnginesMessage) {
  useBundledEngine();
  EXPECT_EQ(wrapper().marshalProfileParams(987654321), "");
  int64_t err = 0;
  const int64_t params = engine().call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  const QString cxf = wrapper().marshalProfileParams(params);
  EXPECT_FALSE(cxf.isEmpty());
  const int64_t back = wrapper().profileParamsFromCxf(cxf);
  EXPECT_NE(back, 0);
  engine().call(VDT_FN(KvProfilePrinterParamsRelease), back);
  engine().call(VDT_FN(KvProfilePrinterParamsRelease), params);
}
