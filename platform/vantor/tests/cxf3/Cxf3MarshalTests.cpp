// The marshal pairs: every text written validates and reads back to what
// was given.

#include "Cxf3Fixtures.h"

#include "core/Handles.h"
#include "printer/PrinterParams.h"
#include "displays/DisplayProfiles.h"

using namespace vantor::test;

namespace {

// `n` patches: CMYK targets, M0 and M2 spectra with locations.
struct Patches {
  // The M0 and M2 curves of a patch start alike and differ only in the third argument of ramp,
  // 0.011 against 0.01, so a test that gets the two lists swapped fails in expectSame.
  explicit Patches(int n) {
    for (int i = 0; i < n; ++i) {
      targets.push_back(color(KV_CS_CMYK, {i * 1.0, 100.0 - i, 0.5 * i, 10}));
      m0.push_back(spectrum(ramp(36, 0.2 + 0.01 * i, 0.011)));
      m2.push_back(spectrum(ramp(36, 0.2 + 0.01 * i, 0.01)));
      // Only the M2 spectra carry a location, with the index as row: the patch at index 3 has row
      // "3", which the UV test reads back.
      locate(m2.back(), i, 0);
    }
  }
  // The vectors own their handles, so a Patches must not be copied: both objects would release the
  // same colours.
  ~Patches() {
    KvReleaseChart(targets.data(), static_cast<int32_t>(targets.size()));
    KvReleaseChart(m0.data(), static_cast<int32_t>(m0.size()));
    KvReleaseChart(m2.data(), static_cast<int32_t>(m2.size()));
  }
  // Stands for all three lists, which the constructor fills to the same length.
  int32_t count() const { return static_cast<int32_t>(targets.size()); }
  std::vector<KvHandle> targets, m0, m2;
};

// The ASSERT checks leave only this helper, not the calling test, which runs on after a failure.
// The count is compared before the loop because it bounds the access to both arrays.
void expectSame(const KvHandle* got, const std::vector<KvHandle>& expected, int32_t count) {
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(static_cast<size_t>(count), expected.size());
  int64_t err = 0;
  for (int32_t i = 0; i < count; ++i) {
    EXPECT_TRUE(KvColorCompare(got[i], expected[static_cast<size_t>(i)], &err)) << i;
    // The wavelength grid is checked apart from the colour comparison, and exactly: a spectrum
    // must come back with the same start and interval.
    if (KvColorGetColorSpace(got[i], &err) == KV_CS_SPECTRAL) {
      double s1 = 0, e1 = 0, i1 = 0, s2 = 0, e2 = 0, i2 = 0;
      KvColorGetSpectralParams(got[i], &s1, &e1, &i1, &err);
      KvColorGetSpectralParams(expected[static_cast<size_t>(i)], &s2, &e2, &i2, &err);
      EXPECT_EQ(s1, s2);
      EXPECT_EQ(i1, i2);
    }
  }
}

std::string value(KvHandle map, const char* key) {
  int64_t err = 0;
  Str k(key);
  KvHandle v = KvNameValueMapGetValue(map, k.h, &err);
  return err == 0 ? take(v) : "<none>";
}

// Printer parameters with every setting away from its default.
KvHandle fullPrinterParams() {
  int64_t err = 0;
  KvHandle p = KvProfilePrinterParamsCreate(&err);
  KvProfilePrinterParamsSetColorSpace(p, KV_CS_6COLOR, &err);
  KvProfilePrinterParamsSetSmoothness(p, 35, &err);
  KvProfilePrinterParamsSetUseMedianSmoothing(p, 1, &err);
  KvProfilePrinterParamsSetMedianOverallSmoothing(p, 20, &err);
  KvProfilePrinterParamsSetNeutralizeGray(p, 12.5, &err);
  KvProfilePrinterParamsSetTableBitDepth(p, 8, &err);
  KvProfilePrinterParamsSetEmbeddedProfileVersion(p, 2, &err);
  KvProfilePrinterParamsSetChromaticAdaptation(p, 5, &err);
  KvProfilePrinterParamsSetEnableCxfData(p, 1, &err);
  KvProfilePrinterParamsSetSaturation(p, 62.5, &err);
  KvHandle limit = KvInkLimitCreate(KV_CS_6COLOR, 320, &err);
  KvProfilePrinterParamsSetInkLimit(p, limit, &err);
  KvInkLimitRelease(limit);
  // The two arrays are read in pairs, so both need the four points announced by the count in the
  // next call: k rises from 0 to 100 while l falls from 100 to 0.
  const double k[] = {0, 10, 60, 100}, l[] = {100, 70, 30, 0};
  KvHandle bg = KvBlackGenerationCreate(1, 0, k, l, 4, 8, 40, &err);
  // Checked at once, because the following calls are given the same err variable and could hide a
  // failure of the creating call.
  EXPECT_EQ(err, 0);
  KvProfilePrinterParamsSetBlackGeneration(p, bg, &err);
  KvBlackGenerationRelease(bg);
  Str orange("Orange"), green("Green");
  const KvHandle names[] = {orange.h, green.h};
  KvProfilePrinterParamsSetExtraColorNames(p, names, 2, &err);
  const double first[] = {0, 0.5, 1}, second[] = {0, 40, 100};
  KvHandle ink = KvInkGenerationCreate(1, first, second, 3, &err, 30, 70);
  // The ink curve goes to index 2 and the other indexes stay empty, so the comparison of the four
  // slots in expectSameParams also notices a curve that comes back at the wrong index.
  KvProfilePrinterParamsSetExtraColorInkGeneration(p, ink, 2, &err);
  KvInkGenerationRelease(ink);
  // One illuminant serves both the viewing environment and the backlight, so it is released only
  // after both have been created.
  KvHandle il = KvIlluminantCreateForDaylight(5500, &err);
  KvHandle env = KvViewingEnvironmentCreateWithIlluminant(il, &err);
  KvProfilePrinterParamsSetViewIlluminant(p, env, &err);
  KvHandle light = KvViewingBacklightCreateWithIlluminant(il, &err);
  KvProfilePrinterParamsSetViewingBacklight(p, light, &err);
  KvViewingBacklightRelease(light);
  KvViewingEnvironmentRelease(env);
  KvIlluminantRelease(il);
  KvHandle map = attributeMap({{"Profile", "Chart A"}, {"Paper size", "A4"}});
  KvProfilePrinterParamsSetCustomAttributes(p, map, &err);
  KvNameValueMapRelease(map);
  KvHandle rez = KvProfileREZParamsCreate(&err);
  KvHandle gt = lab(90, 0, 0), g0 = spectrum(ramp(36, 0.8, 0.001)), g2 = spectrum(ramp(36, 0.7, 0.001));
  // The order here is targets, M2, M0, whereas KvCxf3AddREZData takes M0 before M2. Each single
  // handle is passed by its address as an array of one, which matches the count 1.
  KvProfileREZParamsSetGrayPatches(rez, &gt, &g2, &g0, 1, &err);
  KvHandle rezMap = attributeMap({{"GrayCount", "1"}});
  KvProfileREZParamsSetREZCustomAttributes(rez, rezMap, &err);
  KvProfilePrinterParamsSetREZParams(p, rez, &err);
  EXPECT_EQ(err, 0);
  KvNameValueMapRelease(rezMap);
  KvProfileREZParamsRelease(rez);
  KvColorRelease(gt);
  KvColorRelease(g0);
  KvColorRelease(g2);
  // The caller owns the result. Everything set on it has been released by now, so the parameters
  // have to stand on their own.
  return p;
}

// Compares the engine's own structures field by field, numbers exactly and without tolerance. A
// setting added to PrinterParams is covered only once it is set in fullPrinterParams and compared
// here.
void expectSameParams(const vantor::PrinterParams& a, const vantor::PrinterParams& b) {
  EXPECT_EQ(a.colorSpace, b.colorSpace);
  EXPECT_EQ(a.smoothness, b.smoothness);
  EXPECT_EQ(a.useMedianSmoothing, b.useMedianSmoothing);
  EXPECT_EQ(a.medianOverallSmoothing, b.medianOverallSmoothing);
  EXPECT_EQ(a.neutralizeGray, b.neutralizeGray);
  EXPECT_EQ(a.tableBitDepth, b.tableBitDepth);
  EXPECT_EQ(a.embeddedProfileVersion, b.embeddedProfileVersion);
  EXPECT_EQ(a.chromaticAdaptation, b.chromaticAdaptation);
  EXPECT_EQ(a.enableCxfData, b.enableCxfData);
  EXPECT_EQ(a.saturation, b.saturation);
  EXPECT_EQ(a.inkLimit, b.inkLimit);
  EXPECT_EQ(a.inkLimitSpace, b.inkLimitSpace);
  // The presence of an optional part is asserted equal first, so after testing a alone both sides
  // can be dereferenced. The other optional parts follow the same pattern.
  ASSERT_EQ(a.blackGeneration.has_value(), b.blackGeneration.has_value());
  if (a.blackGeneration) {
    EXPECT_EQ(a.blackGeneration->k, b.blackGeneration->k);
    EXPECT_EQ(a.blackGeneration->l, b.blackGeneration->l);
    EXPECT_EQ(a.blackGeneration->curveType, b.blackGeneration->curveType);
    EXPECT_EQ(a.blackGeneration->gcr, b.blackGeneration->gcr);
    EXPECT_EQ(a.blackGeneration->useMaximumBlack, b.blackGeneration->useMaximumBlack);
  }
  EXPECT_EQ(a.customAttributes, b.customAttributes);
  EXPECT_EQ(a.extraColorNames, b.extraColorNames);
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(a.extraInks[i].has_value(), b.extraInks[i].has_value()) << i;
    if (a.extraInks[i]) {
      EXPECT_EQ(a.extraInks[i]->first, b.extraInks[i]->first);
      EXPECT_EQ(a.extraInks[i]->second, b.extraInks[i]->second);
      EXPECT_EQ(a.extraInks[i]->neutralAmount, b.extraInks[i]->neutralAmount);
      EXPECT_EQ(a.extraInks[i]->hueLikeness, b.extraInks[i]->hueLikeness);
      EXPECT_EQ(a.extraInks[i]->preserveGamut, b.extraInks[i]->preserveGamut);
    }
  }
  // The negation reduces each pointer to whether it is set. Comparing the pointers themselves
  // would fail, as the two sides may hold separate objects with equal contents.
  ASSERT_EQ(!a.viewEnvironment, !b.viewEnvironment);
  if (a.viewEnvironment) {
    EXPECT_EQ(a.viewEnvironment->illuminant.spd, b.viewEnvironment->illuminant.spd);
    EXPECT_EQ(a.viewEnvironment->illuminant.kelvin, b.viewEnvironment->illuminant.kelvin);
    EXPECT_EQ(a.viewEnvironment->illuminant.name, b.viewEnvironment->illuminant.name);
  }
  ASSERT_EQ(!a.viewingBacklight, !b.viewingBacklight);
  if (a.viewingBacklight) {
    EXPECT_EQ(a.viewingBacklight->light, b.viewingBacklight->light);
    EXPECT_EQ(a.viewingBacklight->factor, b.viewingBacklight->factor);
  }
  ASSERT_EQ(a.rez.has_value(), b.rez.has_value());
  if (a.rez) {
    EXPECT_EQ(a.rez->attributes, b.rez->attributes);
    // The sizes must agree before the loop indexes both lists. Of the grey patches the M0 values
    // are compared, and of the targets only their number.
    ASSERT_EQ(a.rez->grayM0.size(), b.rez->grayM0.size());
    for (size_t i = 0; i < a.rez->grayM0.size(); ++i)
      EXPECT_EQ(a.rez->grayM0[i].coords, b.rez->grayM0[i].coords);
    ASSERT_EQ(a.rez->grayTargets.size(), b.rez->grayTargets.size());
  }
}

}  // namespace

TEST(Cxf3Marshal, ProfileParamsRoundTripEverySetting) {
  KvHandle p = fullPrinterParams();
  KvHandle msg = 0;
  int64_t err = -1;
  KvHandle text = KvMarshalProfileParamsToCxf3(p, &msg, &err);
  ASSERT_EQ(err, 0) << takeText(msg);
  const std::string cxf = KvUniStringToUtf8(text);
  EXPECT_EQ(schemaErrors(cxf), "");
  EXPECT_NE(cxf.find("<kv:PrinterParams"), std::string::npos);

  OwnedStream s;
  // Besides returning new parameters this call loads the text into s, and the stream's parameters
  // read further down depend on that.
  KvHandle back = KvUnmarshalProfileParamsFromCxf3(s.h, text, &msg, &err);
  ASSERT_EQ(err, 0) << takeText(msg);
  // The handles are resolved to the structures behind them, which lets the test compare fields
  // directly instead of through one getter after another.
  expectSameParams(*vantor::handles().get<vantor::PrinterParams>(p),
                   *vantor::handles().get<vantor::PrinterParams>(back));
  // The same through the stream's parameters.
  KvHandle filled = KvProfilePrinterParamsCreate(&err);
  // Fills parameters the caller has already created. Printer parameters are passed here and
  // display parameters in DisplayParamsRoundTrip, each matching the kind the stream holds.
  ASSERT_EQ(KvCxf3GetDisplayProfileParams(s.h, &filled, &err), 1);
  expectSameParams(*vantor::handles().get<vantor::PrinterParams>(p),
                   *vantor::handles().get<vantor::PrinterParams>(filled));
  KvProfilePrinterParamsRelease(filled);
  KvProfilePrinterParamsRelease(back);
  KvProfilePrinterParamsRelease(p);
  KvUniStringRelease(text);
}

TEST(Cxf3Marshal, DisplayParamsRoundTrip) {
  int64_t err = -1;
  KvHandle p = KvProfileDisplayParamsCreate(&err);
  KvHandle map = attributeMap({{"Whitepoint_Measurement_Mode", "1"}, {"Luminance_Measurement_Mode", "0"}});
  KvProfileDisplayParamsSetCustomAttributes(p, map, &err);
  KvNameValueMapRelease(map);
  // Sets the field on the structure behind the handle. 312.5 has an exact binary form, so the
  // checks below can ask for equality.
  vantor::handles().modify<vantor::DisplayParams>(p, [](vantor::DisplayParams& d) { d.ambientLux = 312.5; });
  KvHandle msg = 0;
  KvHandle text = KvMarshalProfileParamsToCxf3(p, &msg, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(schemaErrors(KvUniStringToUtf8(text)), "");
  OwnedStream s;
  KvHandle back = KvUnmarshalProfileParamsFromCxf3(s.h, text, &msg, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvProfileDisplayParamsGetAmbient(back, &err), 312.5);
  // The getter gives the caller a map handle of its own to release, apart from the parameters it
  // came from.
  KvHandle attrs = KvProfileDisplayParamsGetCustomAttributes(back, &err);
  EXPECT_EQ(value(attrs, "Whitepoint_Measurement_Mode"), "1");
  KvNameValueMapRelease(attrs);
  // Filling the caller's display parameters from the stream.
  KvHandle other = KvProfileDisplayParamsCreate(&err);
  ASSERT_EQ(KvCxf3GetDisplayProfileParams(s.h, &other, &err), 1);
  EXPECT_EQ(KvProfileDisplayParamsGetAmbient(other, &err), 312.5);
  KvProfileDisplayParamsRelease(other);
  KvProfileDisplayParamsRelease(back);
  KvProfileDisplayParamsRelease(p);
  KvUniStringRelease(text);

  OwnedStream empty;
  KvHandle none = 0;
  // A stream without parameters is reported as missing data, even though the handle passed in is 0
  // as well.
  EXPECT_EQ(KvCxf3GetDisplayProfileParams(empty.h, &none, &err), 0);
  EXPECT_EQ(err, KV_ERR_CXF_NO_DATA);
  // The text of an empty stream can be read but holds no parameters, so the error must be about
  // the missing element, which the message has to name.
  Str noParams(streamText(empty.h));
  msg = 0;
  EXPECT_EQ(KvUnmarshalProfileParamsFromCxf3(empty.h, noParams.h, &msg, &err), 0);
  EXPECT_EQ(err, KV_ERR_CXF_NO_DATA);
  EXPECT_NE(takeText(msg).find("kv:PrinterParams"), std::string::npos);
}

TEST(Cxf3Marshal, AddDataRoundTripsWithAndWithoutMeasurements) {
  Patches patches(5);
  for (bool measured : {true, false}) {
    SCOPED_TRACE(measured);
    OwnedStream s;
    int64_t err = -1;
    KvHandle params = fullPrinterParams(), msg = 0;
    // In the second pass the measurements are null, which is allowed, while targets are required,
    // as AddDataRefusesMissingTargetsAndNamesWhatIsWrong shows.
    ASSERT_EQ(KvCxf3AddData(s.h, patches.count(), measured ? patches.m2.data() : nullptr, patches.targets.data(),
                            params, &msg, nullptr, &err),
              1)
        << takeText(msg);
    const std::string text = streamText(s.h);
    EXPECT_EQ(schemaErrors(text), "");
    // Reading goes into a fresh stream, so whatever comes back can only stem from the text and not
    // from what s still holds.
    OwnedStream in;
    Str str(text);
    const KvHandle *measurements = nullptr, *targets = nullptr;
    int32_t count = 0;
    KvHandle back = 0;
    ASSERT_EQ(KvDataUnmarshalFromCxf3(in.h, str.h, &measurements, &targets, &count, &back, &msg, 0, &err), 1);
    expectSame(targets, patches.targets, count);
    if (measured)
      expectSame(measurements, patches.m2, count);
    else
      EXPECT_EQ(measurements, nullptr);
    ASSERT_NE(back, 0);
    expectSameParams(*vantor::handles().get<vantor::PrinterParams>(params),
                     *vantor::handles().get<vantor::PrinterParams>(back));
    releaseAll(targets, count);
    // Without measurements the array is null, so the number to release must be 0 although count
    // still gives the number of targets.
    releaseAll(measurements, measured ? count : 0);
    KvProfilePrinterParamsRelease(back);
    KvProfilePrinterParamsRelease(params);
  }
}

TEST(Cxf3Marshal, PatchDataAttributesComeFromTheParametersAndTheDocument) {
  Patches patches(2);
  OwnedStream s;
  int64_t err = -1;
  KvHandle params = KvProfilePrinterParamsCreate(&err), msg = 0;
  // "ColorSpace" occurs only in the parameters and "TitleString" in the document's pairs too, so
  // one read shows both the merging and which side wins.
  KvHandle paramPairs = attributeMap({{"TitleString", "Params title"}, {"ColorSpace", "1"}});
  KvProfilePrinterParamsSetCustomAttributes(params, paramPairs, &err);
  ASSERT_EQ(KvCxf3AddData(s.h, patches.count(), nullptr, patches.targets.data(), params, &msg, nullptr, &err), 1);
  // The document's own pairs win over the parameters' of the same name.
  KvHandle docPairs = attributeMap({{"TitleString", "Document title"}});
  ASSERT_EQ(KvCxf3AddCustomAttributes(s.h, docPairs, &err), 1);
  const std::string text = streamText(s.h);
  OwnedStream in;
  Str str(text);
  KvHandle got = KvNameValueMapCreate(&err);
  const KvHandle *targets = nullptr, *measurements = nullptr;
  int32_t count = 0;
  // got is created by the caller and filled by the call. No measurements were written, so that
  // pointer has to be null and only the targets are released.
  ASSERT_EQ(KvPatchDataWithCustomAttributesUnmarshalFromCxf3(in.h, str.h, &targets, &count, &measurements, got,
                                                              &msg, &err),
            1);
  EXPECT_EQ(value(got, "ColorSpace"), "1");
  EXPECT_EQ(value(got, "TitleString"), "Document title");
  EXPECT_EQ(measurements, nullptr);
  releaseAll(targets, count);
  KvNameValueMapRelease(got);
  KvNameValueMapRelease(docPairs);
  KvNameValueMapRelease(paramPairs);
  KvProfilePrinterParamsRelease(params);
}

TEST(Cxf3Marshal, AddDataRefusesMissingTargetsAndNamesWhatIsWrong) {
  OwnedStream s;
  int64_t err = -1;
  KvHandle msg = 0;
  // A count of 3 without a target array is refused as an invalid pointer, and nothing may be
  // added: the text written from s afterwards must lack the "Target" group.
  EXPECT_EQ(KvCxf3AddData(s.h, 3, nullptr, nullptr, 0, &msg, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  EXPECT_EQ(takeText(msg), "no targets");
  Str text(streamText(s.h));
  const KvHandle *measurements = nullptr, *targets = nullptr;
  int32_t count = 0;
  // The earlier message has been taken, so msg is cleared before it is used for the next one.
  msg = 0;
  EXPECT_EQ(KvDataUnmarshalFromCxf3(s.h, text.h, &measurements, &targets, &count, nullptr, &msg, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORGROUP_ID_NOT_FOUND);
  EXPECT_NE(takeText(msg).find("\"Target\""), std::string::npos);
}

TEST(Cxf3Marshal, UvIncludedAndExcludedDataWithAttributes) {
  Patches patches(4);
  OwnedStream s;
  int64_t err = -1;
  KvHandle map = attributeMap({{"NumberCorePatches", "4"}, {"PaperFormat", "A4"}}), msg = 0;
  ASSERT_EQ(KvCxf3AddUvInclUvExclData(s.h, patches.count(), patches.targets.data(), patches.m0.data(),
                                      patches.m2.data(), 0, map, &msg, &err),
            1);
  Str uv("UVMeasurement");
  // The standard is attached to the group by name, so the data must have been added before, and
  // the text is written only afterwards. \"UVMeasurement\" is the group that holds the M0 spectra,
  // as the read further down confirms.
  ASSERT_EQ(KvCxf3SetCalibrationStandard(s.h, uv.h, 1, 0, &err), 1);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "");
  OwnedStream in;
  Str str(text);
  KvHandle got = KvNameValueMapCreate(&err);
  const KvHandle *targets = nullptr, *measurements = nullptr;
  int32_t count = 0;
  ASSERT_EQ(KvPatchDataWithCustomAttributesUnmarshalFromCxf3(in.h, str.h, &targets, &count, &measurements, got,
                                                              &msg, &err),
            1);
  expectSame(targets, patches.targets, count);
  // Of the two measured sets this call hands out the M2 one. The M0 spectra have to be fetched
  // from the stream by their group name.
  expectSame(measurements, patches.m2, count);
  EXPECT_EQ(value(got, "PaperFormat"), "A4");
  EXPECT_EQ(userMapValue(measurements[3], "Location", "Row"), "3");
  // Both arrays are released before the refused call at the end, which is given the same variables
  // again.
  releaseAll(targets, count);
  releaseAll(measurements, count);
  {
    Str vis("VISMeasurement");
    const KvHandle* m0 = nullptr;
    int32_t n = 0;
    // Works on the stream that the unmarshalling call loaded, so it has to come after that call.
    ASSERT_EQ(KvCxf3GetColors(in.h, uv.h, &m0, &n, &err), 1);
    expectSame(m0, patches.m0, n);
    releaseAll(m0, n);
    KvHandle standard = 0;
    ASSERT_EQ(KvCxf3GetCalibrationStandard(in.h, uv.h, &standard, &err), 1);
    EXPECT_EQ(take(standard), "KvGA");
  }
  KvNameValueMapRelease(got);
  KvNameValueMapRelease(map);
  // A map that is none is refused before anything is read.
  EXPECT_EQ(KvPatchDataWithCustomAttributesUnmarshalFromCxf3(in.h, str.h, &targets, &count, &measurements, 0, &msg,
                                                              &err),
            0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(Cxf3Marshal, MeasurementDataWithCustomAttributesRoundTrip) {
  Patches patches(3);
  OwnedStream s;
  int64_t err = -1;
  KvHandle map = attributeMap({{"TitleString", "Chart A"}}), msg = 0;
  ASSERT_EQ(KvCxf3AddMeasurementDataWithCustomAttributes(s.h, patches.count(), patches.m2.data(),
                                                         patches.targets.data(), 0, map, &msg, &err),
            1);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "");
  OwnedStream in;
  Str str(text);
  KvHandle got = KvNameValueMapCreate(&err);
  const KvHandle *targets = nullptr, *measurements = nullptr;
  int32_t count = 0;
  // The out parameters run measurements, then targets, the reverse of
  // KvPatchDataWithCustomAttributesUnmarshalFromCxf3, although both have the same pointer type.
  ASSERT_EQ(KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(in.h, str.h, &measurements, &targets, &count, 0,
                                                                   got, &msg, &err),
            1);
  expectSame(targets, patches.targets, count);
  expectSame(measurements, patches.m2, count);
  EXPECT_EQ(value(got, "TitleString"), "Chart A");
  releaseAll(targets, count);
  releaseAll(measurements, count);

  // Targets alone are no measurement data.
  OwnedStream t;
  ASSERT_EQ(KvCxf3AddData(t.h, patches.count(), nullptr, patches.targets.data(), 0, &msg, nullptr, &err), 1);
  Str targetsOnly(streamText(t.h));
  msg = 0;
  // The stream still holds the complete document read above, so the refusal shows that the answer
  // depends on the new text and not on the earlier contents.
  EXPECT_EQ(KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(in.h, targetsOnly.h, &measurements, &targets,
                                                                   &count, 0, got, &msg, &err),
            0);
  EXPECT_EQ(err, KV_ERR_CXF_NO_DATA);
  EXPECT_NE(takeText(msg).find("Measurement"), std::string::npos);
  KvNameValueMapRelease(got);
  KvNameValueMapRelease(map);
}

TEST(Cxf3Marshal, REZDataRoundTrip) {
  // The different sizes, 6 and 2, make a mix-up of chart and grey lists fail on the count; the
  // values alone would not show it for the first two patches, which are equal in both.
  Patches chart(6), grays(2);
  OwnedStream s;
  int64_t err = -1;
  KvHandle map = attributeMap({{"REZVersion", "2"}}), msg = 0;
  ASSERT_EQ(KvCxf3AddREZData(s.h, chart.count(), chart.targets.data(), chart.m0.data(), chart.m2.data(),
                             grays.count(), grays.targets.data(), grays.m0.data(), grays.m2.data(), 0, map, &msg,
                             &err),
            1)
      << takeText(msg);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "");
  OwnedStream in;
  Str str(text);
  KvHandle got = KvNameValueMapCreate(&err);
  int32_t count = 0, grayCount = 0;
  const KvHandle *t = nullptr, *m0 = nullptr, *m2 = nullptr, *gt = nullptr, *g0 = nullptr, *g2 = nullptr;
  ASSERT_EQ(KvREZDataUnMarshalFromCxf3(in.h, str.h, &count, &t, &m0, &m2, &grayCount, &gt, &g0, &g2, got, &msg,
                                       &err),
            1);
  expectSame(t, chart.targets, count);
  expectSame(m0, chart.m0, count);
  expectSame(m2, chart.m2, count);
  expectSame(gt, grays.targets, grayCount);
  expectSame(g0, grays.m0, grayCount);
  expectSame(g2, grays.m2, grayCount);
  EXPECT_EQ(value(got, "REZVersion"), "2");
  // The chart lists share one count and the grey lists another, so the six arrays are released in
  // two loops.
  for (const KvHandle* a : {t, m0, m2})
    releaseAll(a, count);
  for (const KvHandle* a : {gt, g0, g2})
    releaseAll(a, grayCount);

  // REZ data without grey patches is no REZ data.
  msg = 0;
  // The chart part is complete and only the grey part is empty, so the refusal can be put down to
  // the missing grey patches.
  EXPECT_EQ(KvCxf3AddREZData(s.h, chart.count(), chart.targets.data(), chart.m0.data(), chart.m2.data(), 0, nullptr,
                             nullptr, nullptr, 0, 0, &msg, &err),
            0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvNameValueMapRelease(got);
  KvNameValueMapRelease(map);
}

TEST(Cxf3Marshal, PrinterQAWorkflowRoundTrip) {
  Patches wedge(4), reference(3);
  int64_t err = -1;
  KvHandle map = attributeMap({{"WedgeName", "Fogra Media Wedge"}}), msg = 0;
  // The second pass announces 0 reference patches but still passes valid arrays, so the count
  // alone has to decide whether a reference is written.
  for (int32_t referenceCount : {3, 0}) {
    SCOPED_TRACE(referenceCount);
    KvHandle text = KvPrinterQAWorkflowMarshalToCxf3(wedge.count(), wedge.targets.data(), wedge.m2.data(),
                                                     referenceCount, reference.targets.data(),
                                                     reference.m2.data(), map, &msg, &err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(schemaErrors(KvUniStringToUtf8(text)), "");
    OwnedStream s;
    KvHandle got = KvNameValueMapCreate(&err);
    // rc starts at -1 so that a returned 0 is seen to have been written by the call and is not
    // just the starting value.
    int32_t wc = 0, rc = -1;
    const KvHandle *wt = nullptr, *wm = nullptr, *rt = nullptr, *rm = nullptr;
    ASSERT_EQ(KvPrinterQAWorkflowUnMarshalFromCxf3(s.h, text, &wc, &wt, &wm, &rc, &rt, &rm, got, &msg, &err), 1);
    expectSame(wt, wedge.targets, wc);
    expectSame(wm, wedge.m2, wc);
    EXPECT_EQ(rc, referenceCount);
    // The reference targets must be a non-null array even when there are none, so null cannot
    // serve as the sign of a missing reference; rc does.
    ASSERT_NE(rt, nullptr);
    if (referenceCount) {
      expectSame(rt, reference.targets, rc);
      expectSame(rm, reference.m2, rc);
    }
    EXPECT_EQ(value(got, "WedgeName"), "Fogra Media Wedge");
    releaseAll(wt, wc);
    releaseAll(wm, wc);
    releaseAll(rt, rc);
    releaseAll(rm, rc);
    KvNameValueMapRelease(got);
    KvUniStringRelease(text);
  }
  // The map serves both passes, so it is released after the loop, while the text and the map read
  // back are released in each pass.
  KvNameValueMapRelease(map);
}

TEST(Cxf3Marshal, AmbientDataRoundTrip) {
  int64_t err = -1;
  KvHandle yxy = color(KV_CS_YXY, {180.5, 0.3457, 0.3585});
  KvColorSetEmmisive(yxy, 1, &err);
  KvHandle params = KvProfileDisplayParamsCreate(&err);
  KvHandle map = attributeMap({{"Kivo_Luminance", "180.5"}, {"Lux", "567"}});
  KvProfileDisplayParamsSetCustomAttributes(params, map, &err);
  KvHandle msg = 0;
  // The single colour is passed by its address as an array of one.
  KvHandle text = KvAmbientDataMarshalToCxf3(1, &yxy, params, &msg, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(schemaErrors(KvUniStringToUtf8(text)), "");
  OwnedStream s;
  const KvHandle* colors = nullptr;
  int32_t count = 0;
  KvHandle back = 0;
  ASSERT_EQ(KvAmbientDataUnmarshalFromCxf3(s.h, text, &colors, &count, &back, &msg, &err), 1);
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(KvColorCompare(colors[0], yxy, &err));
  // The emissive mark is checked by itself, next to the colour comparison, since it must survive
  // the text too.
  EXPECT_EQ(KvColorGetEmmisive(colors[0], &err), 1);
  ASSERT_NE(back, 0);
  KvHandle attrs = KvProfileDisplayParamsGetCustomAttributes(back, &err);
  EXPECT_EQ(value(attrs, "Lux"), "567");
  KvNameValueMapRelease(attrs);
  releaseAll(colors, count);
  KvProfileDisplayParamsRelease(back);
  KvUniStringRelease(text);
  // Ambient data needs at least one colour: an empty list gives a zero handle and a parameter
  // error, even with valid display parameters.
  EXPECT_EQ(KvAmbientDataMarshalToCxf3(0, nullptr, params, &msg, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvNameValueMapRelease(map);
  KvProfileDisplayParamsRelease(params);
  KvColorRelease(yxy);
}

TEST(Cxf3Marshal, DisplayDataCarriesBothEmissiveSets) {
  int64_t err = -1;
  std::vector<KvHandle> t1, e1, t2, e2;
  for (int i = 0; i < 3; ++i) {
    // The red channel runs through 0, 127.5 and 255, so one value has a fraction that must not be
    // rounded away.
    t1.push_back(color(KV_CS_RGB, {255.0 * i / 2, 0, 0}));
    e1.push_back(color(KV_CS_XYZ, {10.0 + i, 5.0 + i, 1.0 + i}));
    KvColorSetEmmisive(e1.back(), 1, &err);
  }
  t2.push_back(color(KV_CS_RGB, {255, 255, 255}));
  // The last argument marks the spectrum as emissive on creation, which the XYZ colours above need
  // a separate call for.
  e2.push_back(spectrum(ramp(36, 0.5, 0.1), 380, 10, true));
  KvHandle msg = 0;
  KvHandle text = KvDisplayDataMarshalToCxf3(3, e1.data(), t1.data(), 1, e2.data(), t2.data(), 0, &msg, &err);
  ASSERT_EQ(err, 0) << takeText(msg);
  const std::string cxf = KvUniStringToUtf8(text);
  EXPECT_EQ(schemaErrors(cxf), "");
  OwnedStream s;
  // The text is read through the general stream call, so the test sees the groups as written and
  // not as a matching unmarshal function would sort them.
  ASSERT_EQ(KvCxf3ReadStream(s.h, cxf.c_str(), &err), 1);
  // The second set uses the group names of the first with a 2 added. The table holds pointers to
  // the vectors, so the handles are not copied and keep one owner.
  for (const auto& [group, expected] :
       std::vector<std::pair<const char*, std::vector<KvHandle>*>>{{"Measurement", &e1}, {"Target", &t1},
                                                                   {"Measurement2", &e2}, {"Target2", &t2}}) {
    SCOPED_TRACE(group);
    Str g(group);
    const KvHandle* colors = nullptr;
    int32_t count = 0;
    ASSERT_EQ(KvCxf3GetColors(s.h, g.h, &colors, &count, &err), 1);
    expectSame(colors, *expected, count);
    // Comparing addresses picks out the two measured lists; only those were marked emissive, not
    // the RGB targets.
    if (expected == &e1 || expected == &e2) {
      EXPECT_EQ(KvColorGetEmmisive(colors[0], &err), 1);
    }
    releaseAll(colors, count);
  }
  KvUniStringRelease(text);
  // The handles created by this test are released only here, because expectSame needed them as the
  // expected values.
  for (auto* v : {&t1, &e1, &t2, &e2})
    KvReleaseChart(v->data(), static_cast<int32_t>(v->size()));
}
