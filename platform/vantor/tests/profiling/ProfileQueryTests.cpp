// What the profiling program asks of a profile: metadata, attributes, the
// CxF3 text, A2B colours, contrast, white, adaptation and tags.

#include "ProfilingFixtures.h"
#include "core/Handles.h"
#include "profiles/CxfTag.h"
#include "profiles/Profile.h"
#include "science/ColorScience.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

using namespace vantor::test;

namespace {

// The tests build small ICC profiles with LittleCMS or take resource profiles, and check what the
// engine's C interface answers about them. Some calls take a path string held by Str, others the
// profile handle held by OpenProfile, so a built profile goes through saved and writeBytes to disk
// first. Answers come as a return value, an err code and out-parameters; many of these are preset
// to a value the call should not give, so that an untouched or wrongly written variable shows.
// Strings, maps and colour arrays handed out are released by the test. The last test covers the
// display parameters and opens no profile.
constexpr uint32_t kLumi = 0x6C756D69, kChad = 0x63686164, kWtpt = 0x77747074;

// The tag has to go in before saved, which serialises the profile and also closes it, so h is dead
// after that call. The file name is fixed: a second call with the same folder overwrites the first
// file.
std::string withCxf(const std::string& dir, const std::string& text) {
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  vantor::writeCxfTag(h, text);
  const std::string path = dir + "/cxf.icc";
  writeBytes(path, saved(h));
  return path;
}

// Gives an empty string when the engine returns no handle, so the caller needs err to tell a
// failure from a tag with empty text.
std::string cxfOf(const std::string& path, int64_t& err) {
  Str p(path);
  // If the query never wrote its code, -1 would remain and fail a check for 0.
  err = -1;
  const KvHandle s = KvProfileGetCxfDataBuffer(p.h, &err);
  if (s == 0)
    return {};
  return take(s);
}

// Euclidean distance of two Lab triples, so both vectors need at least three entries. {66, 50, 72}
// against {66.5, 50, 72} gives 0.5.
double deltaE(const std::vector<double>& a, const std::vector<double>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

TEST(ProfileMetadata, DictionaryBecomesANameValueMap) {
  const std::string dir = tempFolder("meta");
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  cmsHANDLE dict = cmsDictAlloc(nullptr);
  cmsDictAddEntry(dict, L"CreatorApp", L"Ondrana", nullptr, nullptr);
  // A name and a value outside ASCII show that the wide strings of the tag arrive as UTF-8.
  cmsDictAddEntry(dict, L"Grün", L"ÄÖÜ", nullptr, nullptr);
  cmsWriteTag(h, cmsSigMetaTag, dict);
  // cmsWriteTag keeps its own copy of the dictionary, so this one can go before the profile is
  // saved.
  cmsDictFree(dict);
  const std::string path = dir + "/meta.icc";
  writeBytes(path, saved(h));

  OpenProfile p(path);
  ASSERT_EQ(p.error, 0);
  int64_t err = -1;
  const KvHandle map = KvProfileGetMetaDataMap(p.h, &err);
  ASSERT_EQ(err, 0);
  int32_t count = 0;
  const KvHandle* names = KvNameValueMapGetNames(map, &count, &err);
  ASSERT_EQ(count, 2);
  std::vector<std::string> got;
  for (int32_t i = 0; i < count; ++i) {
    const std::string name = KvUniStringToUtf8(names[i]);
    // The name handle is used for the lookup and for the text, so it is released only after both.
    got.push_back(name + "=" + take(KvNameValueMapGetValue(map, names[i], &err)));
    KvUniStringRelease(names[i]);
  }
  // Sorting keeps the test independent of the order in which the map lists its names; "C" sorts
  // before "G".
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"CreatorApp=Ondrana", "Grün=ÄÖÜ"}));
  KvNameValueMapRelease(map);

  // No dictionary: an empty map.
  OpenProfile plain(resourceProfile("sRGB-Profile.icc"));
  const KvHandle empty = KvProfileGetMetaDataMap(plain.h, &err);
  ASSERT_EQ(err, 0);
  // count still holds 2 from the first map, so the 0 below must come from this call.
  KvNameValueMapGetNames(empty, &count, &err);
  EXPECT_EQ(count, 0);
  KvNameValueMapRelease(empty);

  err = 0;
  EXPECT_EQ(KvProfileGetMetaDataMap(map, &err), 0);  // released map, not a profile
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(ProfileAttributes, HeaderAttributesAsWritten) {
  const std::string dir = tempFolder("attr");
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  // In LittleCMS transparency is bit 0 and matte is bit 1, so the header holds 1 | 2 = 3, the
  // number expected below.
  cmsSetHeaderAttributes(h, cmsTransparency | cmsMatte);
  const std::string path = dir + "/attr.icc";
  writeBytes(path, saved(h));
  OpenProfile p(path);
  int64_t err = -1;
  EXPECT_EQ(KvProfileGetDeviceAttributes(p.h, &err), uint64_t{3});
  EXPECT_EQ(err, 0);
  OpenProfile plain(resourceProfile("sRGB-Profile.icc"));
  EXPECT_EQ(KvProfileGetDeviceAttributes(plain.h, &err), uint64_t{0});
  // 0 is the answer for a plain reflective, glossy profile and also for a bad handle; only err
  // separates the two.
  EXPECT_EQ(KvProfileGetDeviceAttributes(0, &err), uint64_t{0});
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(ProfileCxf, TextComesBackByteForByte) {
  const std::string dir = tempFolder("cxf");
  // CRLF next to LF, a tab, trailing blanks and non-ASCII letters: a reader that normalised line
  // ends, trimmed or re-encoded the text would fail the comparison.
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"
      "\n\t<Object Name=\"Grün ΔE\"/>  \n</cc:CxF>\n";
  int64_t err = 0;
  EXPECT_EQ(cxfOf(withCxf(dir, text), err), text);
  EXPECT_EQ(err, 0);
}

// Each way of having no text has its own code: tag absent, file absent, file that is no profile,
// tag present but not usable as text. The string is empty in all of them.
TEST(ProfileCxf, MissingDamagedAndUnreadable) {
  const std::string dir = tempFolder("cxf");
  int64_t err = 0;
  EXPECT_EQ(cxfOf(resourceProfile("sRGB-Profile.icc"), err), "");
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  EXPECT_EQ(cxfOf(dir + "/none.icc", err), "");
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  // 400 bytes are more than the 128-byte ICC header, so it is the content that is refused and not
  // a short file.
  writeBytes(dir + "/text.icc", std::vector<uint8_t>(400, 'x'));
  EXPECT_EQ(cxfOf(dir + "/text.icc", err), "");
  EXPECT_EQ(err, KV_ERR_NOT_VALID_ICC);
  // A tag of an unknown type, and one whose text is no UTF-8.
  for (const std::vector<uint8_t>& raw :
       {std::vector<uint8_t>{'b', 'l', 'a', 'h', 0, 0, 0, 0, 0, 0, 0, 1, 'a'},
        std::vector<uint8_t>{'d', 'a', 't', 'a', 0, 0, 0, 0, 0, 0, 0, 1, 0xC3, 0x28}}) {
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    // The raw write stores the bytes as they stand, type signature included, so LittleCMS needs no
    // handler for the type and does not check the text.
    cmsWriteRawTag(h, vantor::kCxfTag, raw.data(), static_cast<cmsUInt32Number>(raw.size()));
    writeBytes(dir + "/bad.icc", saved(h));
    EXPECT_EQ(cxfOf(dir + "/bad.icc", err), "");
    EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  }
  err = 0;
  EXPECT_EQ(KvProfileGetCxfDataBuffer(0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(ProfileCxf, DamagedFilesGiveAnErrorOrValidText) {
  // Seeded mutations of a profile with CxF3 text: every answer is an error
  // without a string, or a string of well-formed UTF-8.
  const std::string dir = tempFolder("cxffuzz");
  const std::vector<uint8_t> original = fileBytes(withCxf(dir, "<CxF>données</CxF>"));
  // The fixed seed and plain use of the generator's output give the same 400 files in every run,
  // so a failing round can be repeated.
  std::mt19937 random(20261217);
  const std::string path = dir + "/fuzz.icc";
  // Counted after the source file is made and before the first round, so that only what the loop
  // leaves behind can change it.
  const size_t handlesBefore = vantor::handles().count(vantor::Kind::String);
  for (int round = 0; round < 400; ++round) {
    // Every round starts from the intact file; damage does not add up from round to round.
    std::vector<uint8_t> bytes = original;
    // One to eight edits. An edit may also write back the value already there, so a round can
    // leave the file intact, which the checks allow.
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0: bytes[at] = static_cast<uint8_t>(random()); break;
        // Cuts the file off after the chosen byte. At least one byte stays (at = 0 leaves one), so
        // the modulo above never divides by zero in a later edit.
        case 1: bytes.resize(at + 1); break;
        default: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
      }
    }
    writeBytes(path, bytes);
    Str p(path);
    int64_t err = -1;
    const KvHandle s = KvProfileGetCxfDataBuffer(p.h, &err);
    // Either outcome is accepted, but code and handle must agree: 0 comes with a string, any other
    // code with none.
    if (err == 0) {
      ASSERT_NE(s, 0);
      EXPECT_TRUE(vantor::isUtf8(take(s)));
    } else {
      EXPECT_EQ(s, 0);
    }
  }
  // A string handle left over from any round, failed ones included, would raise this count.
  EXPECT_EQ(vantor::handles().count(vantor::Kind::String), handlesBefore);
}

TEST(ProfileExtraColors, SolidsOfTheExtraInks) {
  // Expected Lab of the inks beyond CMYK. The profile has six channels, so 6 - 4 = 2 colours come
  // back, in channel order.
  const std::vector<std::vector<double>> extras = {{66, 50, 72}, {56, -70, 28}};
  OpenProfile p(resourceProfile("CMYK_2-Profile.icc"));
  ASSERT_EQ(p.error, 0);
  int64_t reserved = -1, err = -1;
  const KvHandle* colors = nullptr;
  int32_t count = 0;
  ASSERT_EQ(KvProfileGetExtraColorData(p.h, &reserved, &colors, &count, &err), 1);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(reserved, 0);
  for (int32_t i = 0; i < count; ++i) {
    EXPECT_EQ(KvColorGetColorSpace(colors[i], &err), KV_CS_LAB);
    EXPECT_LT(deltaE(coordinates(colors[i]), extras[static_cast<size_t>(i)]), 1.0) << i;
  }
  // The colour array goes back as a whole, together with its count; this releases the colours and
  // not p.
  EXPECT_EQ(KvReleaseChart(colors, count), 1);

  OpenProfile cmyk(resourceProfile("CMYK-Profile.icc"));
  // A marker: the failing calls below must leave the caller's count alone. A profile without extra
  // inks is an error here and not an empty list.
  count = 7;
  EXPECT_EQ(KvProfileGetExtraColorData(cmyk.h, nullptr, &colors, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  EXPECT_EQ(count, 7);
  // p does have extra inks, so the only thing wrong in this call is the missing pointer for the
  // colours.
  EXPECT_EQ(KvProfileGetExtraColorData(p.h, nullptr, nullptr, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  EXPECT_EQ(KvProfileGetExtraColorData(12345, nullptr, &colors, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(ProfileAToB, CmykProfileGivesTheType5Chart) {
  Str path(resourceProfile("CMYK-Profile.icc"));
  const KvHandle *device = nullptr, *lab = nullptr;
  int32_t count = 0;
  int64_t err = -1;
  ASSERT_EQ(KvProfileGetColorDataFromAtoB(path.h, &device, &lab, &count, &err), 1);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, 328);
  // The same patches as the chart of type 5, in its order.
  int32_t chartCount = 0;
  // The chart serves as reference for the device values, which must match exactly and at the same
  // index; it has its own array and its own release.
  const KvHandle* chart = KvChartCreate(5, 0, &chartCount, &err);
  ASSERT_EQ(chartCount, count);
  for (int32_t i = 0; i < count; ++i)
    ASSERT_EQ(coordinates(device[i]), coordinates(chart[i])) << i;
  KvReleaseChart(chart, chartCount);
  // Lab through the profile (absolute): paper lighter than the solids,
  // white patch = media white.
  cmsHPROFILE h = cmsOpenProfileFromFile(resourceProfile("CMYK-Profile.icc").c_str(), "r");
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  // Without optimisation LittleCMS evaluates the profile's pipeline itself and not a resampled
  // approximation, which the 1e-6 limit below depends on.
  cmsHTRANSFORM t = cmsCreateTransform(h, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC,
                                       cmsFLAGS_NOOPTIMIZE);
  // A sample is enough: steps of 17 from 0 to 323 check 20 of the 328 patches.
  for (int32_t i = 0; i < count; i += 17) {
    const std::vector<double> d = coordinates(device[i]);
    cmsCIELab expected;
    // The device coordinates go in unscaled, because TYPE_CMYK_DBL takes ink in percent, 0 to 100.
    cmsDoTransform(t, d.data(), &expected, 1);
    EXPECT_LT(deltaE(coordinates(lab[i]), {expected.L, expected.a, expected.b}), 1e-6) << i;
    EXPECT_EQ(KvColorGetColorSpace(lab[i], &err), KV_CS_LAB);
  }
  cmsDeleteTransform(t);
  cmsCloseProfile(labProfile);
  cmsCloseProfile(h);
  EXPECT_EQ(KvReleaseChart(device, count), 1);
  EXPECT_EQ(KvReleaseChart(lab, count), 1);
}

TEST(ProfileAToB, RgbProfileGivesANineStepCube) {
  // An RGB profile with an A2B table: sRGB sampled on a 17-point grid.
  const std::string dir = tempFolder("atob");
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  // This transform fills the table and later supplies the expected values, so it stays open until
  // the comparison is done.
  cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                       cmsFLAGS_NOOPTIMIZE);
  cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
  // From version 4 on LittleCMS writes the A2B tag as a table of curves, grid and curves, which
  // the pipeline below is built to match.
  cmsSetProfileVersion(h, 4.3);
  cmsSetDeviceClass(h, cmsSigDisplayClass);
  cmsSetColorSpace(h, cmsSigRgbData);
  cmsSetPCS(h, cmsSigLabData);
  cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 3);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
  // The sampler visits each of the 17 x 17 x 17 nodes and stores what the function puts in out.
  // The lambda captures nothing, since it must convert to a C callback, so the transform travels
  // as cargo. Returning 0 would stop the sampling.
  cmsStageSampleCLut16bit(
      clut,
      [](const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) -> cmsInt32Number {
        const double rgb[3] = {in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0};
        cmsCIELab l;
        cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), rgb, &l, 1);
        cmsFloat2LabEncoded(out, &l);
        return 1;
      },
      t, 0);
  // A null curve list makes identity curves: they change no value but supply the stage the table
  // layout asks for. The pipeline owns its stages once they are inserted, so freeing it frees the
  // grid too.
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  cmsPipelineInsertStage(lut, cmsAT_END, clut);
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  cmsWriteTag(h, cmsSigAToB0Tag, lut);
  cmsPipelineFree(lut);
  const std::string path = dir + "/rgb.icc";
  writeBytes(path, saved(h));

  Str p(path);
  const KvHandle *device = nullptr, *lab = nullptr;
  int32_t count = 0;
  int64_t err = -1;
  ASSERT_EQ(KvProfileGetColorDataFromAtoB(p.h, &device, &lab, &count, &err), 1);
  ASSERT_EQ(err, 0);
  // Nine steps per channel give 9 x 9 x 9 = 729 patches. A step is 255 / 8 = 31.875, rounded to 32
  // in the second patch, where blue runs fastest.
  ASSERT_EQ(count, 729);
  EXPECT_EQ(coordinates(device[0]), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(coordinates(device[1]), (std::vector<double>{0, 0, 32}));
  EXPECT_EQ(coordinates(device[728]), (std::vector<double>{255, 255, 255}));
  EXPECT_EQ(KvColorGetColorSpace(device[5], &err), KV_CS_RGB);
  // Grid nodes of the table: sRGB's own values.
  for (int32_t i : {0, 80, 364, 728}) {
    const std::vector<double> d = coordinates(device[i]);
    // Device colours run from 0 to 255, while TYPE_RGB_DBL expects 0 to 1.
    const double rgb[3] = {d[0] / 255, d[1] / 255, d[2] / 255};
    cmsCIELab expected;
    cmsDoTransform(t, rgb, &expected, 1);
    EXPECT_LT(deltaE(coordinates(lab[i]), {expected.L, expected.a, expected.b}), 0.05) << i;
  }
  cmsDeleteTransform(t);
  cmsCloseProfile(srgb);
  cmsCloseProfile(labProfile);
  KvReleaseChart(device, count);
  KvReleaseChart(lab, count);

  // A matrix profile has no A2B table; a Lab profile no device space.
  Str srgbPath(resourceProfile("sRGB-Profile.icc"));
  count = 3;
  EXPECT_EQ(KvProfileGetColorDataFromAtoB(srgbPath.h, &device, &lab, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  EXPECT_EQ(count, 3);
  Str labPath(resourceProfile("Lab-Profile.icm"));
  EXPECT_EQ(KvProfileGetColorDataFromAtoB(labPath.h, &device, &lab, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
}

TEST(ProfileContrast, WhiteOverBlack) {
  const std::string dir = tempFolder("contrast");
  struct Case {
    double offset;
    double ratio;
  };
  // The offset is the black's Y against a white of 1: 1 / 0.01 = 100 and 1 / 0.002 = 500.
  for (const Case c : {Case{0.01, 100.0}, Case{0.002, 500.0}}) {
    const std::string path = dir + "/display.icc";
    // Both cases use one path, so an answer remembered for the path instead of read from the file
    // would fail the second.
    writeBytes(path, saved(displayProfile(c.offset)));
    Str p(path);
    double ratio = -1;
    int64_t err = -1;
    ASSERT_EQ(KvProfileGetContrastRatio(p.h, &ratio, &err), 1);
    EXPECT_EQ(err, 0);
    // 0.2 percent of the ratio: 0.2 around 100, 1 around 500.
    EXPECT_NEAR(ratio, c.ratio, c.ratio * 0.002);
  }
  // Inks: paper over all inks.
  Str plus(resourceProfile("CMYK_1-Profile.icc"));
  double ratio = -1;
  int64_t err = -1;
  ASSERT_EQ(KvProfileGetContrastRatio(plus.h, &ratio, &err), 1);
  EXPECT_GT(ratio, 50);
  // sRGB's black is Y 0: no ratio.
  Str srgb(resourceProfile("sRGB-Profile.icc"));
  ratio = -1;
  EXPECT_EQ(KvProfileGetContrastRatio(srgb.h, &ratio, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  EXPECT_EQ(ratio, -1);
}

TEST(ProfileWhite, MediaWhiteScaledToTheLuminance) {
  const std::string dir = tempFolder("white");
  cmsHPROFILE h = displayProfile(0.001);
  // Only Y carries the luminance. The white has Y 1, so each component is multiplied by 120: X
  // becomes 114.06 and Z 130.68.
  const cmsCIEXYZ lumi{0, 120, 0};
  const cmsCIEXYZ white{0.9505, 1.0, 1.089};
  cmsWriteTag(h, cmsSigLuminanceTag, &lumi);
  cmsWriteTag(h, cmsSigMediaWhitePointTag, &white);
  const std::string path = dir + "/lumi.icc";
  writeBytes(path, saved(h));
  Str p(path);
  double X = 0, Y = 0, Z = 0;
  int64_t err = -1;
  ASSERT_EQ(KvProfileGetWhiteXYZ(p.h, &X, &Y, &Z, &err), 1);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(X, 0.9505 * 120, 0.01);
  EXPECT_NEAR(Y, 120, 0.01);
  EXPECT_NEAR(Z, 1.089 * 120, 0.01);
  EXPECT_EQ(KvIsTagInProfile(p.h, kLumi, &err), 1);

  Str srgb(resourceProfile("sRGB-Profile.icc"));
  // sRGB has a white point but no luminance tag, as the tag checks below show, so there is nothing
  // to scale by and the outputs stay as set.
  X = Y = Z = -1;
  EXPECT_EQ(KvProfileGetWhiteXYZ(srgb.h, &X, &Y, &Z, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  EXPECT_EQ(Y, -1);
  // An absent tag is a normal answer, 0 with err 0; a file that cannot be opened also gives 0 but
  // sets err.
  EXPECT_EQ(KvIsTagInProfile(srgb.h, kLumi, &err), 0);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvIsTagInProfile(srgb.h, kWtpt, &err), 1);
  Str missing(dir + "/missing.icc");
  EXPECT_EQ(KvIsTagInProfile(missing.h, kWtpt, &err), 0);
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
}

TEST(ProfileWhite, AVersion4PcsWhiteIsTakenBackThroughTheAdaptation) {
  const std::string dir = tempFolder("white4");
  const double d65[3] = {0.9505, 1.0, 1.089}, d50[3] = {0.9642, 1.0, 0.8249};
  struct Case {
    double version;
    const double* written;  // the 'wtpt' put in; nullptr: LittleCMS's D50
    const double* expected;
  };
  // Times 120, D65 is 114.06, 120, 130.68 and D50 is 115.70, 120, 98.99. The two differ by more
  // than 1.6 in X and 31 in Z, so the 0.25 tolerance cannot confuse them.
  const Case cases[] = {
      {4.3, nullptr, d65},  // the PCS white of version 4, with 'chad' from D65
      {4.3, d65, d65},      // the display's own white, as earlier writers put it
      {2.4, nullptr, d50},  // version 2: 'wtpt' is the white, whatever 'chad' says
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << ", case " << n);
    cmsHPROFILE h = displayProfile(0.001);
    // Changes the version in the header; the 'wtpt' and 'chad' tags the profile was created with
    // stay in it.
    cmsSetProfileVersion(h, c.version);
    const cmsCIEXYZ lumi{0, 120, 0};
    cmsWriteTag(h, cmsSigLuminanceTag, &lumi);
    if (c.written) {
      const cmsCIEXYZ white{c.written[0], c.written[1], c.written[2]};
      cmsWriteTag(h, cmsSigMediaWhitePointTag, &white);
    }
    // A name per case keeps the files apart; n goes up here, after the trace message has used it.
    const std::string path = dir + "/white-" + std::to_string(n++) + ".icc";
    writeBytes(path, saved(h));
    Str p(path);
    double XYZ[3] = {0, 0, 0};
    int64_t err = -1;
    ASSERT_EQ(KvProfileGetWhiteXYZ(p.h, &XYZ[0], &XYZ[1], &XYZ[2], &err), 1);
    EXPECT_EQ(err, 0);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(XYZ[i], c.expected[i] * 120, 0.25) << i;
  }
}

TEST(ProfileAdaptation, ChadMatrixByRows) {
  // A D65 display profile carries the Bradford matrix from D65 to D50.
  const std::string dir = tempFolder("chad");
  const std::string path = dir + "/d65.icc";
  writeBytes(path, saved(displayProfile(0.001)));
  OpenProfile p(path);
  int64_t err = -1;
  double m[9] = {};
  ASSERT_EQ(KvProfileGetChromaticAdaptation(p.h, m, &err), 1);
  EXPECT_EQ(err, 0);
  // Row by row: the first row times D65 is 1.0478 x 0.9505 + 0.0229 - 0.0501 x 1.089 = 0.964, the
  // X of D50. A transposed matrix would fail, as -0.0501 and -0.0092 would change places.
  const double bradford[9] = {1.0478, 0.0229, -0.0501, 0.0295, 0.9905, -0.0171, -0.0092, 0.0151, 0.7519};
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(m[i], bradford[i], 2e-3) << i;
  Str ps(path);
  EXPECT_EQ(KvIsTagInProfile(ps.h, kChad, &err), 1);

  OpenProfile lab(resourceProfile("CMYK_1-Profile.icc"));
  // Sevens mark the array, so a failing call that wrote zeros or an identity matrix would show.
  double untouched[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(KvProfileGetChromaticAdaptation(lab.h, untouched, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  EXPECT_EQ(untouched[0], 7);
  EXPECT_EQ(KvProfileGetChromaticAdaptation(p.h, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
}

TEST(DisplayParams, DefaultsAndCustomAttributeCopies) {
  int64_t err = -1;
  const KvHandle params = KvProfileDisplayParamsCreate(&err);
  ASSERT_EQ(err, 0);
  // -1.0 is the default and also what the call returns for a wrong handle further down, so err has
  // to be checked with it.
  EXPECT_EQ(KvProfileDisplayParamsGetAmbient(params, &err), -1.0);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvProfileDisplayParamsGetUseCIECAM02(params, &err), 0);
  EXPECT_EQ(err, 0);
  // No attributes yet: an empty map.
  KvHandle got = KvProfileDisplayParamsGetCustomAttributes(params, &err);
  ASSERT_EQ(err, 0);
  int32_t count = -1;
  KvNameValueMapGetNames(got, &count, &err);
  EXPECT_EQ(count, 0);
  KvNameValueMapRelease(got);

  const KvHandle map = KvNameValueMapCreate(&err);
  Str lux("Lux"), v1("240"), v2("999");
  KvNameValueMapAddValue(map, lux.h, v1.h, &err);
  ASSERT_EQ(KvProfileDisplayParamsSetCustomAttributes(params, map, &err), 1);
  // The parameters hold a copy: later changes to the map do not reach them.
  KvNameValueMapAddValue(map, lux.h, v2.h, &err);
  got = KvProfileDisplayParamsGetCustomAttributes(params, &err);
  EXPECT_EQ(take(KvNameValueMapGetValue(got, lux.h, &err)), "240");
  // And the map handed out is a copy too.
  KvNameValueMapAddValue(got, lux.h, v2.h, &err);
  // A fresh copy is fetched because got itself was just changed; each copy is a handle of its own
  // and is released separately.
  const KvHandle again = KvProfileDisplayParamsGetCustomAttributes(params, &err);
  EXPECT_EQ(take(KvNameValueMapGetValue(again, lux.h, &err)), "240");
  KvNameValueMapRelease(again);
  KvNameValueMapRelease(got);

  // Wrong handles change nothing.
  EXPECT_EQ(KvProfileDisplayParamsSetCustomAttributes(params, params, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(KvProfileDisplayParamsGetAmbient(map, &err), -1.0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  KvNameValueMapRelease(map);
  EXPECT_EQ(KvProfileDisplayParamsRelease(params), 1);
  // A second release is refused with 0, and the released handle then counts as invalid and no
  // longer as a wrong type.
  EXPECT_EQ(KvProfileDisplayParamsRelease(params), 0);
  EXPECT_EQ(KvProfileDisplayParamsGetUseCIECAM02(params, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}
