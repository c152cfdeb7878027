// Display-profile parameters: every target and build setting is validated
// when set, read back as stored, and travels through the CxF3 marshal.

#include "Cxf3Fixtures.h"

#include <cmath>
#include <functional>

using namespace vantor::test;

namespace {

// Owns one parameter record for the length of a scope. Pass h on rather than the struct: a copy
// would hold the same handle and release it a second time.
struct OwnedDisplayParams {
  OwnedDisplayParams() {
    // Starting at -1 makes the check below prove that the create call wrote 0 itself.
    int64_t err = -1;
    h = KvProfileDisplayParamsCreate(&err);
    EXPECT_EQ(err, 0);
  }
  // Runs as well when a failed ASSERT leaves a test early, so the record is released on that path
  // too.
  ~OwnedDisplayParams() { KvProfileDisplayParamsRelease(h); }
  KvHandle h = 0;
};

// One setter called with a refused value: the error, and nothing stored.
struct RefusedSetting {
  // Label streamed into the failure messages, since the table runs in one loop and would otherwise
  // not tell which row failed.
  const char* what;
  // The setters disagree on where the error pointer goes: contrast ratio takes it before the
  // value, grid points after it. Wrapping each call in a lambda gives the loop one signature.
  std::function<uint8_t(KvHandle, int64_t*)> set;
};

// Every setting away from its default, with measured white and luminance.
void fillDisplayParams(KvHandle p) {
  // Success is judged by the return value 1; err is passed but not looked at here. A failed ASSERT
  // leaves this function and not the calling test, which then goes on with a partly filled record.
  int64_t err = -1;
  ASSERT_EQ(KvProfileDisplayParamsSetContrastRatio(p, &err, 850.0), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetBlackLuminance(p, &err, 0.25), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetNumIterativeGridPoints(p, 5, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetNumInitialPatchSet(p, 19, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetWrite_mmod_Tag(p, 1, &err), 1);
  // Four different numbers, so that a swap between fields would show on reading back. The second,
  // 77, appears in the marshalled text as MmodModel="77", which
  // MakeAndModelCodesOutOfRangeAreRefused searches for; change both together.
  ASSERT_EQ(KvProfileDisplayParamsSet_mmod_TagInfo(p, 4268, 77, 123456, 9, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetProfileVersion(p, 2, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetEmbeddedProfileVersion(p, 5, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetChromaticAdaptation(p, 5, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetProfileType(p, 0, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetDisplayType(p, 0, &err), 1);
  // No gamma type is set by hand: this call alone must make the type 1 and the gamma 2.35, as
  // expectFilledDisplayParams checks.
  ASSERT_EQ(KvProfileDisplayParamsSetCustomGamma(p, &err, 2.35, 1.0, 0.0, 0.0, 0.0), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetAmbient(p, 64.5, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetUseCIECAM02(p, 1, &err), 1);
  // The default is 1, so 0 is the value that shows the setting was stored.
  ASSERT_EQ(KvProfileDisplayParamsSetHitTargetLuminosity(p, 0, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetHasInternalLUTs(p, 1, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetApplyLinearVideoLuts(p, 1, &err), 1);
  Str whiteName("white.mxf"), luminanceName("lum.mxf");
  KvHandle white = spectrum(ramp(36, 0.5, 0.01), 380, 10, true);
  KvHandle yxy = color(KV_CS_YXY, {140.0, 0.3127, 0.329});
  // The two measured setters also switch the types: the white point type becomes 6 and the
  // luminance type 3. The last argument of the luminance call, 140.0, becomes the target
  // luminosity, next to the same Y in the colour.
  ASSERT_EQ(KvProfileDisplayParamsSetMeasuredWhitePoint(p, whiteName.h, white, &err), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetMeasuredLuminance(p, luminanceName.h, yxy, &err, 140.0), 1);
  // The caller gives up its handles here, while expectFilledDisplayParams later asks the record
  // for both colours. The record therefore has to keep them without the caller's help.
  KvColorRelease(white);
  KvColorRelease(yxy);
  KvHandle dict = KvNameValueMapCreate(&err);
  Str key("MeasuredAmbient"), lux("64.5");
  // The result of adding the pair goes unchecked; a failure would surface later, when the value
  // read back is not "64.5".
  KvNameValueMapAddValue(dict, key.h, lux.h, &err);
  ASSERT_EQ(KvProfileDisplayParamsSetDictTagMap(p, dict, &err), 1);
  KvNameValueMapRelease(dict);
}

// Mirror of fillDisplayParams: a value changed there has to change here as well. It runs on the
// record that was filled and again on the one read from CxF3, so the doubles compared with
// EXPECT_EQ must come through the text without losing a digit.
void expectFilledDisplayParams(KvHandle p) {
  int64_t err = -1;
  EXPECT_EQ(KvProfileDisplayParamsGetContrastRatio(p, &err), 850.0);
  EXPECT_EQ(KvProfileDisplayParamsGetBlackLuminance(p, &err), 0.25);
  EXPECT_EQ(KvProfileDisplayParamsGetNumIterativeGridPoints(p, &err), 5);
  EXPECT_EQ(KvProfileDisplayParamsGetNumInitialPatchSet(p, &err), 19);
  EXPECT_EQ(KvProfileDisplayParamsGetWrite_mmod_Tag(p, &err), 1);
  // Zeroed first, so a field the getter failed to write reads as 0 and matches none of the four
  // expected numbers.
  uint32_t m[4] = {};
  ASSERT_EQ(KvProfileDisplayParamsGet_mmod_TagInfo(p, &m[0], &m[1], &m[2], &m[3], &err), 1);
  EXPECT_EQ(m[0], 4268u);
  EXPECT_EQ(m[1], 77u);
  EXPECT_EQ(m[2], 123456u);
  EXPECT_EQ(m[3], 9u);
  EXPECT_EQ(KvProfileDisplayParamsGetProfileVersion(p, &err), 2);
  EXPECT_EQ(KvProfileDisplayParamsGetEmbeddedProfileVersion(p, &err), 5);
  EXPECT_EQ(KvProfileDisplayParamsGetChromaticAdaptation(p, &err), 5);
  EXPECT_EQ(KvProfileDisplayParamsGetProfileType(p, &err), 0);
  EXPECT_EQ(KvProfileDisplayParamsGetDisplayType(p, &err), 0);
  EXPECT_EQ(KvProfileDisplayParamsGetGammaType(p, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetGamma(p, &err), 2.35);
  EXPECT_EQ(KvProfileDisplayParamsGetAmbient(p, &err), 64.5);
  EXPECT_EQ(KvProfileDisplayParamsGetUseCIECAM02(p, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetHitTargetLuminosity(p, &err), 0);
  EXPECT_EQ(KvProfileDisplayParamsGetHasInternalLUTs(p, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetApplyLinearVideoLuts(p, &err), 1);
  // Types 6 and 3 and the target of 140 were never set directly; they follow from the measured
  // white and the measured luminance.
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p, &err), 6);
  EXPECT_EQ(KvProfileDisplayParamsGetLuminanceType(p, &err), 3);
  EXPECT_EQ(KvProfileDisplayParamsGetTargetLuminosity(p, &err), 140.0);
  KvHandle name = 0, c = 0;
  ASSERT_EQ(KvProfileDisplayParamsGetMeasuredWhitePoint(p, &name, &c, &err), 1);
  EXPECT_EQ(take(name), "white.mxf");
  EXPECT_EQ(KvColorGetColorSpace(c, &err), KV_CS_SPECTRAL);
  // The expected spectrum is computed again from the same arguments, so both sides hold identical
  // doubles and can be compared exactly.
  EXPECT_EQ(coordinates(c), ramp(36, 0.5, 0.01));
  KvColorRelease(c);
  double luminance = 0;
  ASSERT_EQ(KvProfileDisplayParamsGetMeasuredLuminance(p, &name, &c, &luminance, &err), 1);
  EXPECT_EQ(take(name), "lum.mxf");
  EXPECT_EQ(coordinates(c), (std::vector<double>{140.0, 0.3127, 0.329}));
  EXPECT_EQ(luminance, 140.0);
  KvColorRelease(c);
  // The getter hands out a handle that this function has to release, as it does with the colours
  // above.
  KvHandle dict = KvProfileDisplayParamsGetDictTagMap(p, &err);
  Str key("MeasuredAmbient");
  EXPECT_EQ(take(KvNameValueMapGetValue(dict, key.h, &err)), "64.5");
  KvNameValueMapRelease(dict);
}

}  // namespace

TEST(DisplayParams, NewParametersHoldTheDefaults) {
  OwnedDisplayParams p;
  int64_t err = -1;
  // Version 4, embedded version -1 and adaptation 2 differ from the 2, 5 and 5 of
  // fillDisplayParams, so an untouched record cannot pass for a filled one.
  EXPECT_EQ(KvProfileDisplayParamsGetProfileVersion(p.h, &err), 4);
  EXPECT_EQ(KvProfileDisplayParamsGetEmbeddedProfileVersion(p.h, &err), -1);
  EXPECT_EQ(KvProfileDisplayParamsGetChromaticAdaptation(p.h, &err), 2);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p.h, &err), 0);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointCIEIlluminant(p.h, &err), 2);
  EXPECT_EQ(KvProfileDisplayParamsGetLuminanceType(p.h, &err), 0);
  EXPECT_EQ(KvProfileDisplayParamsGetHitTargetLuminosity(p.h, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetApplyLinearVideoLuts(p.h, &err), 0);
  KvHandle name = 0, c = 0;
  // A new record has white point type 0 and so no measured white. The getter reports that by
  // returning 0 with its own error code, not by handing out an empty colour.
  EXPECT_EQ(KvProfileDisplayParamsGetMeasuredWhitePoint(p.h, &name, &c, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
}

TEST(DisplayParams, EverySettingReadsBackAndSurvivesTheMarshal) {
  OwnedDisplayParams p;
  fillDisplayParams(p.h);
  // Checked once before marshalling, so that a setter at fault is told apart from a value lost on
  // the way through CxF3.
  expectFilledDisplayParams(p.h);

  int64_t err = -1;
  KvHandle msg = 0;
  KvHandle text = KvMarshalProfileParamsToCxf3(p.h, &msg, &err);
  ASSERT_EQ(err, 0);
  // The text is held against the schema before it is read back: a writer and reader that agree on
  // a wrong format would pass the round trip alone.
  EXPECT_EQ(schemaErrors(KvUniStringToUtf8(text)), "");
  OwnedStream s;
  KvHandle back = KvUnmarshalProfileParamsFromCxf3(s.h, text, &msg, &err);
  ASSERT_EQ(err, 0);
  expectFilledDisplayParams(back);
  KvProfileDisplayParamsRelease(back);
  KvUniStringRelease(text);
}

TEST(DisplayParams, WhitePointsAndToneCurves) {
  OwnedDisplayParams p;
  int64_t err = -1;
  // One record goes through the whole sequence, so each setter has to replace the type left by the
  // one before it and not merely set it on a fresh record.
  double Y = 0, x = 0, y = 0;
  // u'v' of D65 (0.1978, 0.4683) is kept as its x, y.
  ASSERT_EQ(KvProfileDisplayParamsSetWhiteYupvp(p.h, 1.0, 0.1978, 0.4683, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p.h, &err), 4);
  ASSERT_EQ(KvProfileDisplayParamsGetWhiteYxy(p.h, &Y, &x, &y, &err), 1);
  EXPECT_EQ(Y, 1.0);
  // By x = 9u' / (6u' - 16v' + 12) and y = 4v' / (same), the divisor is 1.1868 - 7.4928 + 12 =
  // 5.694, which gives x = 0.3126 and y = 0.3290. Four-digit input explains the tolerance of 2e-4.
  EXPECT_NEAR(x, 0.3127, 2e-4);
  EXPECT_NEAR(y, 0.3290, 2e-4);
  // This setter takes the white point type from the caller. It accepts 7, but the refusal table
  // shows it turning down 4, the type that SetWhiteYupvp assigns.
  ASSERT_EQ(KvProfileDisplayParamsSetWhiteYxy(p.h, 1.0, 0.3457, 0.3585, 7, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p.h, &err), 7);
  ASSERT_EQ(KvProfileDisplayParamsSetWhitePointDaylightTemp(p.h, 5003, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p.h, &err), 5);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointDaylightTemp(p.h, &err), 5003);
  // Type 0 is also the default, so the check means something only because the daylight setter has
  // just moved the type to 5.
  ASSERT_EQ(KvProfileDisplayParamsSetWhitePointCIEIlluminant(p.h, 0, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p.h, &err), 0);
  ASSERT_EQ(KvProfileDisplayParamsSetNativeWhitePoint(p.h, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p.h, &err), 1);

  ASSERT_EQ(KvProfileDisplayParamsSetSRGBGamma(p.h, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetGammaType(p.h, &err), 2);
  ASSERT_EQ(KvProfileDisplayParamsSetBT1886_EOTF(p.h, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetGammaType(p.h, &err), 5);
  // The gamma of 2.4 comes with the BT.1886 setter. SetGamma below then has to undo both parts,
  // returning the type to 0 and storing 1.8.
  EXPECT_EQ(KvProfileDisplayParamsGetGamma(p.h, &err), 2.4);
  ASSERT_EQ(KvProfileDisplayParamsSetGamma(p.h, 1.8, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetGammaType(p.h, &err), 0);
  EXPECT_EQ(KvProfileDisplayParamsGetGamma(p.h, &err), 1.8);
  // A plain contrast target of "none" is allowed; the luminance type alone
  // leaves the target as it was.
  ASSERT_EQ(KvProfileDisplayParamsSetContrastRatio(p.h, &err, -1.0), 1);
  ASSERT_EQ(KvProfileDisplayParamsSetLuminanceType(p.h, 2, &err), 1);
  // No call in this test sets a target, so 120 is the value the record was created with.
  EXPECT_EQ(KvProfileDisplayParamsGetTargetLuminosity(p.h, &err), 120.0);
}

TEST(DisplayParams, OutOfRangeValuesAreRefusedAndChangeNothing) {
  Str name("m");
  KvHandle lab = color(KV_CS_LAB, {50, 0, 0});
  // Several probes lie close to values that are taken: contrast -2 where -1 means "none", version
  // 3 between the accepted 2 and 4, and a Yxy white with 0.7 + 0.4 = 1.1, more than x + y may
  // reach.
  const RefusedSetting cases[] = {
      {"contrast -2", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetContrastRatio(p, e, -2.0); }},
      {"contrast NaN", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetContrastRatio(p, e, NAN); }},
      {"black -0.1", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetBlackLuminance(p, e, -0.1); }},
      {"grid 1", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetNumIterativeGridPoints(p, 1, e); }},
      {"initial -1", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetNumInitialPatchSet(p, -1, e); }},
      {"version 3", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetProfileVersion(p, 3, e); }},
      {"embedded 1", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetEmbeddedProfileVersion(p, 1, e); }},
      {"adaptation 1", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetChromaticAdaptation(p, 1, e); }},
      {"profile type 3", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetProfileType(p, 3, e); }},
      {"display type 2", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetDisplayType(p, 2, e); }},
      {"gamma 0", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetGamma(p, 0.0, e); }},
      {"custom gamma scale 0",
       [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetCustomGamma(p, e, 2.2, 0.0, 0, 0, 0); }},
      {"ambient -3", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetAmbient(p, -3.0, e); }},
      {"luminance type 6", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetLuminanceType(p, 6, e); }},
      {"target 0", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetTargetLuminosity(p, 0.0, e); }},
      {"daylight 3000", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetWhitePointDaylightTemp(p, 3000, e); }},
      {"illuminant -1",
       [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetWhitePointCIEIlluminant(p, -1, e); }},
      {"Yxy type 4", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetWhiteYxy(p, 1, 0.31, 0.33, 4, e); }},
      {"Yxy x+y>1", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetWhiteYxy(p, 1, 0.7, 0.4, 3, e); }},
      {"Yupvp v 0", [](KvHandle p, int64_t* e) { return KvProfileDisplayParamsSetWhiteYupvp(p, 1, 0.2, 0.0, e); }},
  };
  // A fresh record per row keeps the checks for defaults independent of what an earlier row did.
  for (const RefusedSetting& c : cases) {
    OwnedDisplayParams p;
    // Zero here, unlike the -1 used elsewhere, because the call is expected to write an error code
    // and 0 would mean that it wrote none.
    int64_t err = 0;
    EXPECT_EQ(c.set(p.h, &err), 0) << c.what;
    EXPECT_EQ(err, KV_ERR_BAD_PARAMETER) << c.what;
    // Still the defaults.
    EXPECT_EQ(KvProfileDisplayParamsGetContrastRatio(p.h, &err), 0.0) << c.what;
    EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p.h, &err), 0) << c.what;
    EXPECT_EQ(KvProfileDisplayParamsGetGamma(p.h, &err), 2.2) << c.what;
    EXPECT_EQ(KvProfileDisplayParamsGetLuminanceType(p.h, &err), 0) << c.what;
  }
  // A measured colour must be Y x y or a spectrum.
  OwnedDisplayParams p;
  int64_t err = 0;
  // The white point type must still be 0 afterwards: a refused colour may not leave the record
  // marked as having a measured white.
  EXPECT_EQ(KvProfileDisplayParamsSetMeasuredWhitePoint(p.h, name.h, lab, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_EQ(KvProfileDisplayParamsGetWhitePointType(p.h, &err), 0);
  // The gamma of 2.2 is a valid one, so the refusal can only be about the null handle.
  EXPECT_EQ(KvProfileDisplayParamsSetGamma(0, 2.2, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  KvColorRelease(lab);
}

// A make-and-model value of a file that is no 32-bit code is refused with a
// message, not converted.
TEST(DisplayParams, MakeAndModelCodesOutOfRangeAreRefused) {
  OwnedDisplayParams p;
  fillDisplayParams(p.h);
  int64_t err = -1;
  KvHandle msg = 0;
  const std::string text = take(KvMarshalProfileParamsToCxf3(p.h, &msg, &err));
  ASSERT_EQ(err, 0);
  const std::string model = "MmodModel=\"77\"";
  // Has to stop the test: with npos as the position, the replace calls below would throw
  // std::out_of_range.
  ASSERT_NE(text.find(model), std::string::npos) << text;
  // Values a plain cast would mishandle: -1 could wrap to 4294967295, 2.5 would be cut to 2,
  // 4294967296 is one past the largest 32-bit code, and converting a double out of range, NaN or
  // infinity to an integer is undefined in C++.
  for (const char* value : {"-1", "-1e300", "1e300", "4294967296", "2.5", "nan", "inf"}) {
    // Edits a copy, so that every round starts from the good text and has just one bad value in
    // it.
    std::string bad = text;
    bad.replace(bad.find(model), model.size(), std::string("MmodModel=\"") + value + "\"");
    Str badText(bad);
    OwnedStream s;
    KvHandle message = 0;
    err = 0;
    KvHandle back = KvUnmarshalProfileParamsFromCxf3(s.h, badText.h, &message, &err);
    EXPECT_EQ(back, 0) << value;
    EXPECT_NE(err, 0) << value;
    // Reached only if the bad text was accepted after all; the record is then released, so the
    // failure does not leak it too.
    if (back)
      KvProfileDisplayParamsRelease(back);
    const std::string said = takeText(message);
    // An error code alone is not enough: the message has to name the attribute at fault.
    EXPECT_NE(said.find("MmodModel"), std::string::npos) << value << ": " << said;
  }
  // The largest code still reads.
  std::string largest = text;
  // 4294967295 is 2^32 - 1, the neighbour of the 4294967296 refused above, so the two together pin
  // the limit.
  largest.replace(largest.find(model), model.size(), "MmodModel=\"4294967295\"");
  Str largestText(largest);
  OwnedStream s;
  KvHandle message = 0;
  KvHandle back = KvUnmarshalProfileParamsFromCxf3(s.h, largestText.h, &message, &err);
  ASSERT_EQ(err, 0) << takeText(message);
  uint32_t m[4] = {};
  ASSERT_EQ(KvProfileDisplayParamsGet_mmod_TagInfo(back, &m[0], &m[1], &m[2], &m[3], &err), 1);
  // Slot 1 is the second number of the setter, the place where fillDisplayParams put 77.
  EXPECT_EQ(m[1], 4294967295u);
  KvProfileDisplayParamsRelease(back);
}
