/*
 * Sends printer profile settings and viewing lights into the engine's params objects, reads them
 * back and checks what survives, what falls back to a default and what is refused. Typically a
 * test selects the built engine, lets the VantorSDKWrapper singleton make a params handle from one
 * record, populates a second record from it and compares. Some tests fill or inspect the handle by
 * direct engine calls, so that sending and reading are not just checked against each other. A
 * handle belongs to the test that received it and goes back through releaseParams; refusals show
 * as 0, false or -1, often with a log line naming the engine call.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/ColorEngine.h"
#include "core/LightingInfo.h"
#include "core/EngineStrings.h"
#include "core/PlusNColorInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

void useBuiltEngineForParams() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  // The path must be in the environment before the reset, which makes the binder give up the
  // engine it holds and look the library up again.
  vdt::binder::vantor().reset();
}

// Returns the whole log file as it stands now, so a test can call it again after each step. A
// contains check may also be met by a line from an earlier step of the same test.
QString paramsLogText() {
  const QString path = QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto DisplayLogger.txt";
  return QString::fromUtf8(vdt::test::readFile(path));
}

// 0 stands for params that were not created, so the handle of a failed creation may be passed as
// well.
void releaseParams(int64_t params) {
  if (params)
    vdt::binder::vantor().call(VDT_FN(KvProfilePrinterParamsRelease), params);
}

// The custom attributes the params hold, read straight from the engine.
QMap<QString, QString> engineAttributes(int64_t params) {
  auto& engine = vdt::binder::vantor();
  int64_t err = 0;
  const int64_t map = engine.call(VDT_FN(KvProfilePrinterParamsGetCustomAttributes), params, &err);
  QMap<QString, QString> pairs;
  // A failed call gives an empty map here, the same as params without attributes.
  if (err != 0 || !map)
    return pairs;
  int32_t count = 0;
  const int64_t* names = engine.call(VDT_FN(KvNameValueMapGetNames), map, &count, &err);
  // The handles are copied before further engine calls, so the loop does not depend on the
  // engine's array. A null array gives an empty vector.
  const std::vector<int64_t> handles(names, names + (names ? count : 0));
  // Name and value are handles of their own. Both are released once their text has been copied,
  // and the map after the last of them.
  for (int64_t name : handles) {
    int64_t valueErr = 0;
    const int64_t value = engine.call(VDT_FN(KvNameValueMapGetValue), map, name, &valueErr);
    pairs.insert(uniStringToText(name), uniStringToText(value));
    engine.call(VDT_FN(KvUniStringRelease), value);
    engine.call(VDT_FN(KvUniStringRelease), name);
  }
  engine.call(VDT_FN(KvNameValueMapRelease), map);
  return pairs;
}

// The two inks differ in each field, so inks swapped on the way would show. On reading,
// neutralAmount comes back as plusInkValue1, hueLikeness as plusInkValue2, separationsRange as
// plusInkMode and preserveGamut as plusInkEnabled.
PlusNColorInfo twoExtraInks() {
  PlusNColorInfo inks(-1);
  PlusNColor orange(1, QStringLiteral("Orange"), 65, 45, 70);
  orange.neutralAmount = 30;
  orange.hueLikeness = 70;
  orange.separationsRange = 3;
  orange.preserveGamut = false;
  PlusNColor green(2, QStringLiteral("Green"), 55, -60, 20);
  green.neutralAmount = 10;
  green.hueLikeness = 90;
  green.separationsRange = 0;
  green.preserveGamut = true;
  inks.setColor(1, orange);
  inks.setColor(2, green);
  return inks;
}

// A record full of values the reset never gives, to see each one replaced.
void scramble(ProfileSettingsInfo& s) {
  // The failed read test uses these values the other way round: there they must all still be in
  // place afterwards.
  s.setDeviceColorSpace(5);
  s.setTotalInkLimit(777);
  s.setSaturation(1);
  s.setContrast(2);
  s.setSmoothness(3);
  s.setNeutralizeGray(4);
  s.setTableBitDepth(9);
  s.setAToBTableSize(-7);
  s.setBToATableSize(-7);
  s.setChromaticAdaptation(-7);
  s.setIccVersion(9);
  s.setEmbeddedProfileVersion(9);
  s.setBlackStart(1);
  s.setMaxBlack(1);
  s.setBlackWidth(1);
  s.setBlackCurveType(0);
}

} // namespace

// Settings sent out and read back, case by case, with what comes back.
TEST(PrinterProfileParams, RoundTripTable) {
  useBuiltEngineForParams();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  // prepare fills the record to send, withWhitePoint is passed on to the read, and check sees the
  // record read back. The functions are std::function because some of them capture the wrapper.
  struct Case {
    const char* name;
    std::function<void(ProfileSettingsInfo&)> prepare;
    bool withWhitePoint;
    std::function<void(const ProfileSettingsInfo&)> check;
  };
  const std::vector<Case> cases = {
      {"fractional ink limit", [](ProfileSettingsInfo& s) { s.setDeviceColorSpace(1); s.setTotalInkLimit(275.5); },
       false,
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.deviceColorSpace(), 1);
         // The limit travels as a whole number with the fraction cut off: 275.5 comes back as 275.
         EXPECT_DOUBLE_EQ(s.totalInkLimit(), 275);
       }},
      {"RGB with defaults",
       [](ProfileSettingsInfo& s) { s.setDeviceColorSpace(0); },
       false,
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.deviceColorSpace(), 0);
         // prepare sets nothing but the colour space, so these are the defaults, and they must
         // replace the scrambled 1 and 2.
         EXPECT_DOUBLE_EQ(s.saturation(), 50);
         EXPECT_DOUBLE_EQ(s.contrast(), 50);
         EXPECT_EQ(s.aToBTableSize(), 1);
         EXPECT_EQ(s.bToATableSize(), 1);
         EXPECT_EQ(s.chromaticAdaptation(), 0);
         EXPECT_EQ(s.iccVersion(), 4);
         // -1 is one of the embedded profile versions the engine accepts, and travels as it is.
         EXPECT_EQ(s.embeddedProfileVersion(), -1);
         EXPECT_EQ(s.tableBitDepth(), 16);
       }},
      {"scales and tables",
       [](ProfileSettingsInfo& s) {
         s.setDeviceColorSpace(1);
         s.setSaturation(70);
         s.setContrast(35);
         s.setSmoothness(20);
         s.setNeutralizeGray(25);
         s.setTableBitDepth(8);
         // The two tables get different sizes, 3 and 0, so that one read in place of the other
         // would show.
         s.setAToBTableSize(3);
         s.setBToATableSize(0);
         s.setChromaticAdaptation(1);  // engine code 5
         s.setIccVersion(2);
         s.setEmbeddedProfileVersion(4);
         s.setTableType(1);
         s.setPerceptualType(2);
       },
       false,
       [](const ProfileSettingsInfo& s) {
         EXPECT_DOUBLE_EQ(s.saturation(), 70);
         EXPECT_DOUBLE_EQ(s.contrast(), 35);
         EXPECT_DOUBLE_EQ(s.smoothness(), 20);
         // Smoothness is read back into the same field with or without median smoothing, so the
         // flag has to be checked beside the number, here and in the median case.
         EXPECT_FALSE(s.useMedianSmoothing);
         EXPECT_DOUBLE_EQ(s.neutralizeGray(), 25);
         EXPECT_EQ(s.tableBitDepth(), 8);
         EXPECT_EQ(s.aToBTableSize(), 3);
         EXPECT_EQ(s.bToATableSize(), 0);
         EXPECT_EQ(s.chromaticAdaptation(), 1);
         EXPECT_EQ(s.iccVersion(), 2);
         EXPECT_EQ(s.embeddedProfileVersion(), 4);
         EXPECT_EQ(s.tableType(), 1);
         EXPECT_EQ(s.perceptualType(), 2);
       }},
      {"chromatic adaptation 2",
       [](ProfileSettingsInfo& s) { s.setDeviceColorSpace(1); s.setChromaticAdaptation(2); },
       false, [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.chromaticAdaptation(), 2); }},
      {"chromatic adaptation 3",
       [](ProfileSettingsInfo& s) { s.setDeviceColorSpace(1); s.setChromaticAdaptation(3); },
       false, [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.chromaticAdaptation(), 3); }},
      {"median smoothing",
       [](ProfileSettingsInfo& s) { s.setDeviceColorSpace(1); s.useMedianSmoothing = true; s.setSmoothness(40); },
       false,
       [](const ProfileSettingsInfo& s) {
         EXPECT_TRUE(s.useMedianSmoothing);
         EXPECT_DOUBLE_EQ(s.smoothness(), 40);
       }},
      {"black generation",
       [wrapper](ProfileSettingsInfo& s) {
         s.setDeviceColorSpace(1);
         s.setBlackCurveType(2);
         s.setBlackStart(20);
         s.setMaxBlack(90);
         // The curve is made from the same start, type and maximum that are set above. These must
         // agree, or the curve would describe a different black than the separate values.
         s.setBlackCurvePoints(wrapper->presetBlackCurve(20, 2, 90));
         s.setBlackWidth(65);
         s.useMaximumBlack = true;
         s.setIntelligentBlack(false);
       },
       false,
       [wrapper](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.blackCurveType(), 2);
         EXPECT_EQ(s.blackStart(), 20);
         EXPECT_DOUBLE_EQ(s.maxBlack(), 90);
         EXPECT_EQ(s.blackWidth(), 65);
         EXPECT_TRUE(s.useMaximumBlack);
         EXPECT_FALSE(s.intelligentBlack());
         // The points are compared without tolerance, so the curve must pass through the engine
         // unchanged.
         EXPECT_EQ(s.blackCurvePoints(), wrapper->presetBlackCurve(20, 2, 90));
       }},
      {"default black start 30 and maximum 100",
       [](ProfileSettingsInfo& s) { s.setDeviceColorSpace(1); },
       false,
       [](const ProfileSettingsInfo& s) {
         // These come from the default black settings of the sent record and replace the 1, 1 and
         // 1 of scramble.
         EXPECT_EQ(s.blackStart(), 30);
         EXPECT_DOUBLE_EQ(s.maxBlack(), 100);
         EXPECT_EQ(s.blackWidth(), 50);
         EXPECT_EQ(s.blackCurveType(), 4);
       }},
      {"white point asked for",
       [](ProfileSettingsInfo& s) {
         s.setDeviceColorSpace(1);
         // A type above 0 is needed for the point to be sent along with the type.
         s.whitePointType = 2;
         s.whitePoint.setL(95.12346);
         s.whitePoint.setA(0.5);
         s.whitePoint.setB(-3.25);
       },
       true,
       [](const ProfileSettingsInfo& s) {
         EXPECT_EQ(s.whitePointType, 2);
         EXPECT_DOUBLE_EQ(s.whitePoint.L(), 95.1235);  // four decimals travel
         EXPECT_DOUBLE_EQ(s.whitePoint.a(), 0.5);
         EXPECT_DOUBLE_EQ(s.whitePoint.b(), -3.25);
       }},
      {"white point not asked for",
       [](ProfileSettingsInfo& s) {
         s.setDeviceColorSpace(1);
         // The point is sent in this case too; the false below leaves it out when reading.
         s.whitePointType = 2;
         s.whitePoint.setL(95);
       },
       false,
       [](const ProfileSettingsInfo& s) {
         // The receiving record had type 7 and L* 11: untouched.
         EXPECT_EQ(s.whitePointType, 7);
         EXPECT_DOUBLE_EQ(s.whitePoint.L(), 11);
       }},
      {"extra ink of mode 4 comes back as 3",
       [](ProfileSettingsInfo& s) {
         PlusNColorInfo inks = twoExtraInks();
         s.copyPlusNColorInfo(&inks);
         s.setDeviceColorSpace(2);
         // The ink is taken out, changed and set back as a whole, after the colour space is in
         // place.
         PlusNColor first = s.plusNColor(1);
         first.separationsRange = 4;  // past the setter's cap, as a document may hold
         s.setPlusNColor(1, first);
       },
       false, [](const ProfileSettingsInfo& s) { EXPECT_EQ(s.plusInkMode(1), 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileSettingsInfo sent;
    c.prepare(sent);
    const int64_t params = wrapper->createPrinterProfileParams(sent);
    ASSERT_NE(params, 0);
    // The receiving record starts with values that the reset does not give, so a field that the
    // read skips is noticed by the checks.
    ProfileSettingsInfo received;
    scramble(received);
    // scramble leaves the white point alone, so it gets marks of its own: type 7 and L* 11, which
    // no case sends.
    received.whitePointType = 7;
    received.whitePoint.setL(11);
    // Not a fatal assertion: the checks and the release of the handle still run when the read
    // fails.
    EXPECT_TRUE(wrapper->populatePrinterProfileSettingsWithProfileParams(params, received, c.withWhitePoint));
    c.check(received);
    releaseParams(params);
  }
}

TEST(PrinterProfileParams, DefaultsOfAKindWithTwoExtraInksComeBack) {
  useBuiltEngineForParams();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  const PlusNColorInfo inks = twoExtraInks();
  int index = 3;  // CMYK+2
  const int64_t params = wrapper->createPrinterProfileParamsForKind(index, &inks);
  ASSERT_NE(params, 0);

  // This record has an ink 3 of its own, which the params do not carry, to show what reading does
  // to inks it finds no data for.
  ProfileSettingsInfo received;
  PlusNColorInfo own(-1);
  PlusNColor third(3, QStringLiteral("Violet"), 30, 40, -60);
  third.neutralAmount = 12;
  third.separationsRange = 1;
  own.setColor(3, third);
  received.copyPlusNColorInfo(&own);
  ASSERT_TRUE(wrapper->populatePrinterProfileSettingsWithProfileParams(params, received, false));
  EXPECT_EQ(received.deviceColorSpace(), 3);
  // Six inks, the four process inks and two extra, at 100 percent each.
  EXPECT_DOUBLE_EQ(received.totalInkLimit(), 600);
  EXPECT_DOUBLE_EQ(received.plusInkValue1(1), 30);
  EXPECT_DOUBLE_EQ(received.plusInkValue2(1), 70);
  EXPECT_FALSE(received.plusInkEnabled(1));
  EXPECT_EQ(received.plusInkMode(1), 3);
  EXPECT_DOUBLE_EQ(received.plusInkValue1(2), 10);
  EXPECT_DOUBLE_EQ(received.plusInkValue2(2), 90);
  EXPECT_TRUE(received.plusInkEnabled(2));
  EXPECT_EQ(received.plusInkMode(2), 0);
  // Inks 3 and 4 travel in no generation and stay as they were.
  EXPECT_DOUBLE_EQ(received.plusInkValue1(3), 12);
  EXPECT_EQ(received.plusInkMode(3), 1);
  auto& engine = vdt::binder::vantor();
  int64_t err = 0;
  // Asks the engine directly, so the kept values above are known to come from the record and not
  // from the params.
  EXPECT_EQ(engine.call(VDT_FN(KvProfilePrinterParamsHasExtraColorInkGeneration),
                        params, 3, &err),
            0);
  releaseParams(params);
}

TEST(PrinterProfileParams, ParamsWithoutInkLimitGiveTheLowestLimit) {
  useBuiltEngineForParams();
  auto& engine = vdt::binder::vantor();
  int64_t err = 0;
  const int64_t params = engine.call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  ASSERT_EQ(err, 0);
  // Code 9 is CMYK and reads back as index 1. Nothing else is set, so the read meets params
  // without ink limit, black generation and white point.
  engine.call(VDT_FN(KvProfilePrinterParamsSetColorSpace), params, 9, &err);
  ASSERT_EQ(err, 0);
  ProfileSettingsInfo received;
  // The white point is asked for though the params have none, and the read still succeeds.
  ASSERT_TRUE(VantorSDKWrapper::instance()->populatePrinterProfileSettingsWithProfileParams(params, received, true));
  EXPECT_EQ(received.deviceColorSpace(), 1);
  EXPECT_DOUBLE_EQ(received.totalInkLimit(), 120);
  // No black generation: the reset's black values stay.
  EXPECT_EQ(received.blackStart(), 30);
  EXPECT_DOUBLE_EQ(received.maxBlack(), 100);
  EXPECT_FALSE(received.blackCurvePoints().isEmpty());
  releaseParams(params);
}

TEST(PrinterProfileParams, FailedReadLeavesTheRecordAndNamesTheCall) {
  useBuiltEngineForParams();
  auto& engine = vdt::binder::vantor();
  int64_t err = 0;
  const int64_t params = engine.call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  ASSERT_EQ(err, 0);
  // The engine accepts 29, but it stands for no colour space index, so the failure comes when it
  // is read back.
  engine.call(VDT_FN(KvProfilePrinterParamsSetColorSpace), params, 29, &err);
  ASSERT_EQ(err, 0);
  ProfileSettingsInfo received;
  scramble(received);
  received.whitePointType = 3;
  ASSERT_FALSE(VantorSDKWrapper::instance()->populatePrinterProfileSettingsWithProfileParams(params, received, true));
  // The colour space is read before the record is reset or written, so a failure there leaves the
  // scrambled values in place.
  EXPECT_EQ(received.deviceColorSpace(), 5);
  EXPECT_DOUBLE_EQ(received.totalInkLimit(), 777);
  EXPECT_DOUBLE_EQ(received.saturation(), 1);
  EXPECT_EQ(received.iccVersion(), 9);
  EXPECT_EQ(received.whitePointType, 3);
  EXPECT_TRUE(paramsLogText().contains(" -> Error calling KvProfilePrinterParamsGetColorSpace()"));
  releaseParams(params);
}

TEST(PrinterProfileParams, SettingsAttributesOnlyCarryAWhitePointAboveTypeZero) {
  useBuiltEngineForParams();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  ProfileSettingsInfo sent;
  sent.setDeviceColorSpace(1);
  // L* is set although the type is still 0, so the missing attributes below are due to the type
  // and not to an unset point.
  sent.whitePoint.setL(90);
  const int64_t plain = wrapper->createPrinterProfileParams(sent);
  ASSERT_NE(plain, 0);
  QMap<QString, QString> attributes = engineAttributes(plain);
  EXPECT_EQ(attributes.value("ProfileWhitePointType"), "0");
  EXPECT_FALSE(attributes.contains("ProfileWhitePoint_L"));
  EXPECT_FALSE(attributes.contains("ProfileWhitePoint_a"));
  EXPECT_FALSE(attributes.contains("ProfileWhitePoint_b"));
  EXPECT_TRUE(attributes.contains("TableType"));
  EXPECT_TRUE(attributes.contains("PerceptualType"));
  releaseParams(plain);

  // The same record is sent again. L* keeps its 90, and the type alone now brings the three
  // coordinates into the attributes.
  sent.whitePointType = 1;
  sent.whitePoint.setA(-1.5);
  sent.whitePoint.setB(2);
  const int64_t withPoint = wrapper->createPrinterProfileParams(sent);
  ASSERT_NE(withPoint, 0);
  attributes = engineAttributes(withPoint);
  EXPECT_EQ(attributes.value("ProfileWhitePointType"), "1");
  // Coordinates travel as text with four decimals, which is where the rounding in the round trip
  // table comes from.
  EXPECT_EQ(attributes.value("ProfileWhitePoint_L"), "90.0000");
  EXPECT_EQ(attributes.value("ProfileWhitePoint_a"), "-1.5000");
  EXPECT_EQ(attributes.value("ProfileWhitePoint_b"), "2.0000");
  releaseParams(withPoint);
}

TEST(PrinterProfileParams, RefusedSettingsFailWithTheCallNamed) {
  useBuiltEngineForParams();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  // Handle 0 is refused without touching the settings, and the log names the create call, since
  // that is the call that gives a handle.
  EXPECT_FALSE(wrapper->setPrinterProfileParams(0, ProfileSettingsInfo()));
  EXPECT_TRUE(paramsLogText().contains("Error calling KvProfilePrinterParamsCreate()"));

  ProfileSettingsInfo refused;
  refused.setDeviceColorSpace(1);
  refused.setEmbeddedProfileVersion(5);  // the engine knows -1, 2 and 4
  // A setter that fails in the middle of filling gives 0, so the caller gets no half-filled params
  // and has nothing to release.
  EXPECT_EQ(wrapper->createPrinterProfileParams(refused), 0);
  EXPECT_TRUE(paramsLogText().contains("Error calling KvProfilePrinterParamsSetEmbeddedProfileVersion()"));

  // Not an extra-ink colour space: nothing to set, no engine call.
  EXPECT_EQ(wrapper->setExtraColorInkGeneration(9, 0, refused), -1);
  // The extra-ink colour spaces have the codes 13 to 16: 9 is plain CMYK and 17 lies just past the
  // end.
  EXPECT_EQ(wrapper->setExtraColorInkGeneration(17, 0, refused), -1);
}

TEST(PrinterProfileParams, ExtraInkCurvePresets) {
  struct Case {
    std::vector<double> first;
    std::vector<double> second;
    int mode;
  };
  // The number of points and their values decide the mode. With four points, 24 and 64 in the
  // second array mean 0, and 11 and 56 mean 1. With three, a first value of 0 means 2 and 0.5
  // means 3. Small deviations pass: 11.009 still counts as 11 and 1.00005 as 1, while 1.001 does
  // not. Any other curve gives -1.
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 24, 64, 100}, 0},
      {{0, 0, 1, 1}, {0, 11, 56, 100}, 1},
      {{0, 0, 1, 1}, {0.005, 11.009, 55.991, 100}, 1},
      {{0, 0, 1, 1}, {5, 11, 56, 100}, -1},
      {{0, 0, 1, 1}, {0, 30, 56, 100}, -1},
      {{0, 1, 1}, {0, 56, 100}, 2},
      {{0.5, 1, 1}, {0, 56, 100}, 3},
      {{0.5, 1, 1.00005}, {0, 56, 100}, 3},
      {{0.5, 1, 1.001}, {0, 56, 100}, -1},
      {{1, 1}, {0, 100}, 4},
      {{1, 1}, {0, 90}, -1},
      {{0, 0, 0.5, 1, 1}, {0, 10, 50, 90, 100}, -1},
      {{0}, {0}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VantorSDKWrapper::plusInkModeFromCurve(c.first.data(), c.second.data(), int(c.first.size())), c.mode)
        << c.first.size() << " points, second " << c.second[1];
  // With a count of 0 the null arrays must not be read.
  EXPECT_EQ(VantorSDKWrapper::plusInkModeFromCurve(nullptr, nullptr, 0), -1);
}

// The viewing light sent with the params and read back, by lighting kind.
TEST(PrinterProfileParams, ViewingLightRoundTrip) {
  useBuiltEngineForParams();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);

  // The argument's type selects the kind of light: a double is a colour temperature, an integer a
  // standard illuminant number. Writing 6504 without the decimal point would make a different
  // light.
  const LightingInfo daylight(6504.0);
  int64_t params = wrapper->createPrinterProfileParams(settings, daylight);
  ASSERT_NE(params, 0);
  // Starts as a standard illuminant, so the daylight kind below can come from nothing but the
  // read.
  LightingInfo back(1);
  ASSERT_TRUE(wrapper->viewingIlluminantFromParams(params, back));
  EXPECT_EQ(back.kind(), LightingInfo::kDaylight);
  EXPECT_NEAR(back.colorTemperature(), 6504, 1e-9);
  releaseParams(params);

  const LightingInfo standard(3);
  params = wrapper->createPrinterProfileParamsForLighting(standard);
  ASSERT_NE(params, 0);
  // back is reused and still holds the daylight, so a read that changed nothing would fail the
  // kind check.
  ASSERT_TRUE(wrapper->viewingIlluminantFromParams(params, back));
  EXPECT_EQ(back.kind(), LightingInfo::kStandardIlluminant);
  EXPECT_EQ(back.illuminantType(), 3);
  EXPECT_EQ(back.name(), standard.name());
  releaseParams(params);

  // A measured light: its spectrum and name come back.
  LightingInfo measured(KvCT::SpectralColorValue(daylight.spectrum));
  measured.setName("Booth 3");
  params = wrapper->createPrinterProfileParamsForLighting(measured);
  ASSERT_NE(params, 0);
  ASSERT_TRUE(wrapper->viewingIlluminantFromParams(params, back));
  EXPECT_EQ(back.kind(), LightingInfo::kSpectrum);
  EXPECT_EQ(back.name(), "Booth 3");
  std::vector<double> sent, received;
  // Both spectra are sampled on the range of the measured one, which makes them comparable value
  // by value even if the engine returns another range.
  ASSERT_TRUE(measured.spectrum.coordinates(measured.spectrum.range(), sent));
  ASSERT_TRUE(back.spectrum.coordinates(measured.spectrum.range(), received));
  // Asserted before the loop, which uses the index of sent on received.
  ASSERT_EQ(received.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i)
    EXPECT_NEAR(received[i], sent[i], 1e-6) << i;
  releaseParams(params);
}

TEST(PrinterProfileParams, NoViewingLightLeavesTheLightingAndUnknownKindsMakeNone) {
  useBuiltEngineForParams();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  const int64_t params = wrapper->createPrinterProfileParams(settings);
  ASSERT_NE(params, 0);
  // A light with a value of its own, to see that it is left alone.
  LightingInfo lighting(7000.0);
  // Params without a viewing light are no error: the read returns true and changes nothing.
  EXPECT_TRUE(wrapper->viewingIlluminantFromParams(params, lighting));
  EXPECT_EQ(lighting.kind(), LightingInfo::kDaylight);
  EXPECT_DOUBLE_EQ(lighting.colorTemperature(), 7000);

  // An unset lighting has no illuminant to give; the params stay the caller's.
  int err = 0;
  EXPECT_EQ(wrapper->createViewingEnvRef(LightingInfo(), err), 0);
  EXPECT_TRUE(paramsLogText().contains("Unknown illuminant type"));
  // The failure is passed up with a log line for each level: first the unknown kind, then the call
  // that needed the light.
  EXPECT_FALSE(wrapper->setViewingIlluminant(params, LightingInfo()));
  EXPECT_TRUE(paramsLogText().contains("Error calling createViewingEnvRef()"));
  // Both ways of creating params give 0 when the light cannot be made, even with valid settings.
  EXPECT_EQ(wrapper->createPrinterProfileParamsForLighting(LightingInfo()), 0);
  EXPECT_EQ(wrapper->createPrinterProfileParams(settings, LightingInfo()), 0);
  int64_t status = 0;
  // Asks the engine itself: the failed setViewingIlluminant has left the params usable and without
  // a light.
  EXPECT_EQ(vdt::binder::vantor().call(VDT_FN(KvProfilePrinterParamsHasViewIlluminant), params,
                                       &status),
            0);
  releaseParams(params);
}

TEST(PrinterProfileParams, ARefusedIlluminantIsLoggedByTheNameOfItsCode) {
  useBuiltEngineForParams();
  int err = 0;
  // 99 is no standard illuminant of the engine.
  EXPECT_EQ(VantorSDKWrapper::instance()->createViewingEnvRef(LightingInfo(int32_t(99)), err), 0);
  // err carries the engine's code out of the call, and errorCodeName gives the same name that the
  // log line ends with.
  EXPECT_EQ(VantorSDKWrapper::errorCodeName(err), QStringLiteral("PR_WRONG_ILLUMINANT"));
  const QStringList lines = paramsLogText().split('\n', Qt::SkipEmptyParts);
  // Exactly one line, so the refusal is logged once and the log must be empty when the test
  // starts.
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" : Failed to construct illuminant ref. Error code PR_WRONG_ILLUMINANT")))
      << lines[0].toStdString();
}

TEST(PrinterProfileParams, StandardViewingIlluminantsComeBackByTheirEngineType) {
  useBuiltEngineForParams();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  struct Case {
    int sent;
    int received;
  };
  // Tungsten (6) is read by the engine as illuminant A (7).
  const Case cases[] = {{1, 1}, {4, 4}, {6, 7}, {7, 7}, {9, 9}, {11, 11}};
  for (const Case& c : cases) {
    // The cast selects the constructor for standard illuminants.
    const int64_t params = wrapper->createPrinterProfileParamsForLighting(LightingInfo(int32_t(c.sent)));
    ASSERT_NE(params, 0) << c.sent;
    // Starts as a 5000 K daylight, so a read that did nothing would fail the kind check.
    LightingInfo back(5000.0);
    EXPECT_TRUE(wrapper->viewingIlluminantFromParams(params, back)) << c.sent;
    EXPECT_EQ(back.kind(), LightingInfo::kStandardIlluminant) << c.sent;
    EXPECT_EQ(back.illuminantType(), c.received) << c.sent;
    releaseParams(params);
  }
}
