// Device links opened for reading: a link the engine built and links
// LittleCMS made read back node for node, their first curves, the colour
// spaces, refusals and damaged files.

#include "printing/CreatorFixture.h"
#include "TestSupport.h"
#include "VantorProfiling.h"
#include "links/LinkReading.h"
#include "links/LittleCmsLinks.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <cmath>
#include <random>

using namespace vantor::test;

namespace linkreading {

std::string folder() { return vdt::test::makeTempFolder("linkreading").toStdString(); }

// Holds one open link for the length of a scope. The -1 in error is set before the constructor
// body runs, so a 0 seen by a test was written by KvLinkOpen. A failed open leaves link at 0 and
// the destructor then has nothing to close. It closes with its own error variable, and nothing
// else should close a handle that an Opened still holds.
struct Opened {
  explicit Opened(const std::string& path) {
    Str p(path);
    link = KvLinkOpen(p.h, &error);
  }
  ~Opened() {
    int64_t e = 0;
    if (link)
      KvLinkClose(link, &e);
  }
  KvHandle link = 0;
  int64_t error = -1;
};

// The table read back, with its grid.
std::vector<double> rendered(KvHandle link, int32_t& grid) {
  // The values are copied into a vector, so the result no longer depends on the link staying open.
  // A null pointer becomes an empty vector, which the callers' size checks report instead of a
  // read through null. The grid is zeroed first so that a number from an earlier call cannot pass
  // for an answer.
  const double* values = nullptr;
  int64_t count = 0, err = -1;
  grid = 0;
  EXPECT_TRUE(KvGetLinkRenderedData(link, &values, &count, &grid, &err));
  EXPECT_EQ(err, 0);
  return values ? std::vector<double>(values, values + count) : std::vector<double>{};
}

// Returns 256 samples for each input channel, interleaved: sample k of channel ch sits at k *
// channels + ch. Copying and the null case work as in rendered.
std::vector<double> curves(KvHandle link) {
  const double* values = nullptr;
  int64_t count = 0, err = -1;
  EXPECT_TRUE(KvGetLinkInputCurve(link, &values, &count, &err));
  EXPECT_EQ(err, 0);
  return values ? std::vector<double>(values, values + count) : std::vector<double>{};
}

} // namespace linkreading

TEST(LinkReading, EngineBuiltLinkReadsBackThroughLittleCms) {
  using namespace linkreading;
  using namespace lcmslinks;
  const std::string dir = folder();
  Patches input = pressPatches(vantor::generateTarget(6, 320, 530), Press(0.55, 0.7));
  Patches output = pressPatches(vantor::generateTarget(6, 320, 530), Press(0.3, 0.45));
  int64_t err = 0;
  KvHandle params = KvLinkProfileParamsCreate(KV_CS_CMYK, KV_CS_CMYK, &err);
  // The names run against the direction of the link: the target data describe the press the link
  // reads, the source data the press it prints on. Swapping the two calls would build the link the
  // other way round.
  ASSERT_TRUE(KvLinkProfileParamsSetTargetData(params, input.targets.data(), input.measurements.data(),
                                               static_cast<int32_t>(input.targets.size()), &err));
  ASSERT_TRUE(KvLinkProfileParamsSetSourceData(params, output.targets.data(), output.measurements.data(),
                                               static_cast<int32_t>(output.targets.size()), &err));
  // Five points along each of four inks give 5^4 = 625 nodes, and with four output inks 2500 table
  // values, the sizes checked below.
  ASSERT_TRUE(KvLinkProfileParamsSetTableDimensions(params, 5, &err));
  const std::string path = dir + "/built link.icc";
  {
    Str out(path);
    KvHandle built = KvLinkProfileCreateAdv(params, out.h, 0, 0, &err);
    ASSERT_EQ(err, 0);
    // The handle from the build is released at once; what follows works only from the file on
    // disk.
    KvDeviceProfileRelease(built);
  }
  KvLinkProfileParamsRelease(params);

  Opened open(path);
  ASSERT_EQ(open.error, 0);
  ASSERT_GT(open.link, 0);
  EXPECT_EQ(KvGetLinkInputColorSpace(open.link, &err), KV_CS_CMYK);
  EXPECT_EQ(KvGetLinkOutputColorSpace(open.link, &err), KV_CS_CMYK);
  // The engine writes straight first curves.
  const std::vector<double> c = curves(open.link);
  // Four inks are interleaved, so index k belongs to level k / 4. Index 1019, for example, is
  // level 254 of the last ink and must read 254 / 255.
  ASSERT_EQ(c.size(), 256u * 4);
  for (size_t k = 0; k < c.size(); ++k)
    ASSERT_NEAR(c[k], static_cast<double>(k / 4) / 255.0, 1e-6) << k;
  int32_t grid = 0;
  const std::vector<double> t = rendered(open.link, grid);
  ASSERT_EQ(grid, 5);
  ASSERT_EQ(t.size(), 625u * 4);
  // Every node is the table's node as LittleCMS reads it (the output
  // curves are straight), and LittleCMS applying the whole link there gives
  // the same colour.
  cmsHPROFILE h = cmsOpenProfileFromFile(path.c_str(), "r");
  ASSERT_NE(h, nullptr);
  // The pipeline belongs to the profile, so h has to stay open for as long as lut, clut and stored
  // are used.
  const auto* lut = static_cast<const cmsPipeline*>(cmsReadTag(h, cmsSigAToB0Tag));
  ASSERT_NE(lut, nullptr);
  // The table is expected straight after the first curves, as the second stage; the type check
  // guards the cast of its data that follows.
  const cmsStage* clut = cmsStageNext(cmsPipelineGetPtrToFirstStage(lut));
  ASSERT_EQ(cmsStageType(clut), cmsSigCLutElemType);
  const auto* stored = static_cast<const _cmsStageCLutData*>(cmsStageData(clut));
  ASSERT_EQ(stored->nEntries, 625u * 4);
  // LittleCMS holds these entries as 16-bit numbers, so dividing by 65535 brings them to the 0..1
  // scale of the values read back. Comparing by plain index also proves that both sides order
  // nodes and channels alike.
  for (cmsUInt32Number i = 0; i < stored->nEntries; ++i)
    ASSERT_NEAR(t[i], stored->Tab.T[i] / 65535.0, 1e-6) << i;
  // A device link is a complete transform on its own, hence one profile. Without
  // cmsFLAGS_NOOPTIMIZE LittleCMS may replace the pipeline with a resampled one, and the
  // comparison would no longer be with the stored nodes.
  cmsHTRANSFORM x = cmsCreateMultiprofileTransform(&h, 1, TYPE_CMYK_DBL, TYPE_CMYK_DBL, INTENT_PERCEPTUAL,
                                                   cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
  ASSERT_NE(x, nullptr);
  for (int node = 0; node < 625; ++node) {
    // Splits the node number into four base-5 digits, the first ink slowest, and turns each into
    // percent. Node 137 has the digits 1, 0, 2, 2 and stands for 25, 0, 50 and 50 percent.
    const double in[4] = {100.0 * (node / 125) / 4, 100.0 * (node / 25 % 5) / 4, 100.0 * (node / 5 % 5) / 4,
                          100.0 * (node % 5) / 4};
    double out[4];
    cmsDoTransform(x, in, out, 1);
    for (int ch = 0; ch < 4; ++ch)
      ASSERT_NEAR(t[static_cast<size_t>(node) * 4 + ch], out[ch] / 100.0, 2e-3) << node << " " << ch;
  }
  cmsDeleteTransform(x);
  cmsCloseProfile(h);
}

TEST(LinkReading, FirstCurvesApartFromTheRest) {
  using namespace linkreading;
  using namespace lcmslinks;
  const std::string dir = folder();
  // Grid 6 and an exponent of 2.2 for the first curves. With curves this far from straight, a
  // reader that mixed them into the table, or left them out, would fail one of the two checks
  // below.
  const std::string path = makeLink(dir + "/rgb.icc", cmsSigRgbData, cmsSigCmykData, 6, 2.2);
  Opened open(path);
  ASSERT_EQ(open.error, 0);
  int64_t err = 0;
  EXPECT_EQ(KvGetLinkInputColorSpace(open.link, &err), KV_CS_RGB);
  EXPECT_EQ(KvGetLinkOutputColorSpace(open.link, &err), KV_CS_CMYK);
  const std::vector<double> c = curves(open.link);
  ASSERT_EQ(c.size(), 256u * 3);
  // Steps of 17 visit 16 levels and land on both ends, 0 and 255. Level 51 is 0.2 and should read
  // 0.2^2.2, about 0.029.
  for (int k = 0; k < 256; k += 17)
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(c[static_cast<size_t>(k) * 3 + ch], std::pow(k / 255.0, 2.2), 2e-3) << k;
  // The rest: the table's own nodes, the first input slowest.
  int32_t grid = 0;
  const std::vector<double> t = rendered(open.link, grid);
  ASSERT_EQ(grid, 6);
  ASSERT_EQ(t.size(), 216u * 4);
  for (int node = 0; node < 216; ++node) {
    // The position is where a node lies after the first curves, so the exponent plays no part
    // here. Node 100 has the base-6 digits 2, 4, 4 and lies at 0.4, 0.8, 0.8. The expected value
    // is rounded to a 16-bit step, as half a step, about 7.6e-6, already exceeds the tolerance.
    const std::vector<double> at{(node / 36) / 5.0, (node / 6 % 6) / 5.0, (node % 6) / 5.0};
    for (int ch = 0; ch < 4; ++ch)
      ASSERT_NEAR(t[static_cast<size_t>(node) * 4 + ch], std::lround(nodeValue(ch, at) * 65535) / 65535.0, 1e-6);
  }
  // The answers belong to the link: asking again hands out the same values.
  EXPECT_EQ(rendered(open.link, grid), t);
}

TEST(LinkReading, ColourSpacesBeyondRgbAndCmyk) {
  using namespace linkreading;
  using namespace lcmslinks;
  const std::string dir = folder();
  struct Case {
    cmsColorSpaceSignature in, out;
    int32_t inCode, outCode;
  };
  // The last two cases have a side for which the engine has no code. Such a link still opens and
  // its curves can be read; the query answers KV_CS_NONE with error 0, unlike a bad handle, which
  // gives KV_CS_NONE with an error.
  for (const Case& k : {Case{cmsSigCmykData, cmsSigRgbData, KV_CS_CMYK, KV_CS_RGB},
                        Case{cmsSigCmykData, cmsSigMCH6Data, KV_CS_CMYK, KV_CS_6COLOR},
                        Case{cmsSigMCH5Data, cmsSigCmykData, KV_CS_5COLOR, KV_CS_CMYK},
                        Case{cmsSigCmykData, cmsSigLabData, KV_CS_CMYK, KV_CS_NONE},
                        Case{cmsSigGrayData, cmsSigCmykData, KV_CS_NONE, KV_CS_CMYK}}) {
    // Each case overwrites the same file. That works because open is destroyed, and its link
    // closed, at the end of every pass.
    const std::string path = makeLink(dir + "/space.icc", k.in, k.out, 3, 0);
    Opened open(path);
    ASSERT_EQ(open.error, 0) << k.inCode << " " << k.outCode;
    int64_t err = -1;
    EXPECT_EQ(KvGetLinkInputColorSpace(open.link, &err), k.inCode);
    EXPECT_EQ(KvGetLinkOutputColorSpace(open.link, &err), k.outCode);
    EXPECT_EQ(err, 0);
    // Straight first curves.
    const std::vector<double> c = curves(open.link);
    // The count follows the input space alone: 256 values for grey, 1280 for five colours.
    ASSERT_EQ(c.size(), 256u * cmsChannelsOf(k.in));
    EXPECT_DOUBLE_EQ(c.back(), 1.0);
    EXPECT_DOUBLE_EQ(c.front(), 0.0);
  }
}

TEST(LinkReading, RefusesWhatIsNoLink) {
  using namespace linkreading;
  using namespace lcmslinks;
  const std::string dir = folder();
  const std::string good = makeLink(dir + "/good.icc", cmsSigCmykData, cmsSigCmykData, 3, 0);
  const QByteArray bytes = vdt::test::readFile(QString::fromStdString(good));
  const std::string cut = dir + "/cut.icc";
  // Half the bytes leave an intact beginning, so the refusal has to come from noticing that the
  // rest is absent.
  vdt::test::writeFile(QString::fromStdString(cut), bytes.left(bytes.size() / 2));
  struct Case {
    std::string path;
    int64_t error;
  };
  // A folder counts as a file that cannot be opened. The printer profile is readable ICC data but
  // no device link, and gets the same error as the damaged file.
  for (const Case& k : {Case{dir + "/missing.icc", KV_ERR_FILE_OPEN}, Case{dir, KV_ERR_FILE_OPEN},
                        Case{std::string(VANTOR_PROFILE_DIR) + "/VDT Generic CMYK Profile.icc", KV_ERR_NOT_VALID_ICC},
                        Case{cut, KV_ERR_NOT_VALID_ICC}}) {
    Opened open(k.path);
    EXPECT_EQ(open.link, 0) << k.path;
    EXPECT_EQ(open.error, k.error) << k.path;
  }
  // Handles that are no open link, and a link closed twice.
  int64_t err = 0;
  const double* values = nullptr;
  int64_t count = 0;
  int32_t grid = 0;
  EXPECT_FALSE(KvGetLinkInputCurve(12345, &values, &count, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // The colour space queries have no separate success flag, so the error code is what tells a bad
  // handle from a space without a code.
  EXPECT_EQ(KvGetLinkInputColorSpace(0, &err), KV_CS_NONE);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  Str p(good);
  KvHandle link = KvLinkOpen(p.h, &err);
  ASSERT_GT(link, 0);
  // A null result pointer is refused on a live link without closing it, as the successful close
  // below shows.
  EXPECT_FALSE(KvGetLinkRenderedData(link, nullptr, &count, &grid, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  EXPECT_TRUE(KvLinkClose(link, &err));
  EXPECT_FALSE(KvLinkClose(link, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_EQ(KvGetLinkOutputColorSpace(link, &err), KV_CS_NONE);
}

TEST(LinkReading, FuzzedLinksNeverCrashTheReader) {
  using namespace linkreading;
  using namespace lcmslinks;
  const std::string dir = folder();
  const std::string path = makeLink(dir + "/fuzz.icc", cmsSigRgbData, cmsSigCmykData, 5, 1.8);
  const QByteArray original = vdt::test::readFile(QString::fromStdString(path));
  // The undamaged file must give 0, otherwise the count of usable rounds at the end would mean
  // nothing.
  ASSERT_EQ(vantor::exerciseLinkBytes(reinterpret_cast<const uint8_t*>(original.constData()),
                                      static_cast<size_t>(original.size())),
            0);
  std::mt19937 rng(83);
  int usable = 0;
  for (int round = 0; round < 400; ++round) {
    // Every round starts again from the undamaged bytes, so damage does not add up. The fixed seed
    // lets a failing round be repeated with the same build.
    std::vector<uint8_t> bytes(original.begin(), original.end());
    std::uniform_int_distribution<size_t> pos(0, bytes.size() - 1);
    switch (round % 4) {
      case 0:
        // Only rounds divisible by four get here, so round % 8 is 0 or 4 and either one or five
        // bytes are changed.
        for (int i = 0; i < 1 + round % 8; ++i)
          bytes[pos(rng)] = static_cast<uint8_t>(rng());
        break;
      case 1:  // header, tag table and the table's own header
        for (int i = 0; i < 4; ++i)
          bytes[std::min<size_t>(bytes.size() - 1, rng() % 400)] = static_cast<uint8_t>(rng());
        break;
      case 2:
        // The new length runs from 0 to one byte less than the whole, so the file always gets
        // shorter and may end up empty.
        bytes.resize(pos(rng));
        break;
      default:
        // A run of up to twelve 0xff bytes can fill whole 32-bit sizes, counts or offsets with
        // their largest value; it stops early at the end of the file.
        for (size_t i = pos(rng), n = 0; i < bytes.size() && n < 12; ++i, ++n)
          bytes[i] = 0xff;
    }
    if (vantor::exerciseLinkBytes(bytes.data(), bytes.size()) == 0)
      ++usable;
  }
  // A refusal is a fine result for any single round. At least one damaged file must still be
  // usable, so that the rounds do not all end at the first check.
  EXPECT_GT(usable, 0);
}

TEST(LinkReading, LinksLittleCmsMadeFromTwoPrinterProfiles) {
  using namespace linkreading;
  const std::string dir = folder();
  const std::string in = std::string(VANTOR_PROFILE_DIR) + "/VDT Generic CMYK Profile.icc";
  const std::string out = std::string(VANTOR_PROFILE_DIR) + "/CMYK-Profile.icc";
  // The two versions cover links that LittleCMS writes in its version 2 form and in its version 4
  // form.
  for (double version : {2.4, 4.3}) {
    cmsHPROFILE sides[2] = {cmsOpenProfileFromFile(in.c_str(), "r"), cmsOpenProfileFromFile(out.c_str(), "r")};
    ASSERT_TRUE(sides[0] && sides[1]);
    // The nine grid points are a request to LittleCMS, so the test below asks only for a grid of
    // at least 2 and works out the node count from the data.
    cmsHTRANSFORM x = cmsCreateMultiprofileTransform(sides, 2, TYPE_CMYK_16, TYPE_CMYK_16,
                                                     INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_GRIDPOINTS(9));
    ASSERT_NE(x, nullptr);
    cmsHPROFILE made = cmsTransform2DeviceLink(x, version, 0);
    ASSERT_NE(made, nullptr);
    const std::string path = dir + "/two sides.icc";
    ASSERT_TRUE(cmsSaveProfileToFile(made, path.c_str()));
    cmsCloseProfile(made);
    cmsDeleteTransform(x);
    for (cmsHPROFILE h : sides)
      cmsCloseProfile(h);

    Opened open(path);
    ASSERT_EQ(open.error, 0) << version;
    int32_t grid = 0;
    const std::vector<double> t = rendered(open.link, grid);
    ASSERT_GE(grid, 2);
    ASSERT_EQ(curves(open.link).size(), 256u * 4);
    cmsHPROFILE h = cmsOpenProfileFromFile(path.c_str(), "r");
    cmsHTRANSFORM whole = cmsCreateMultiprofileTransform(&h, 1, TYPE_CMYK_DBL, TYPE_CMYK_DBL,
                                                         INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
    ASSERT_NE(whole, nullptr);
    // The grid's first and last nodes, where the first curves keep 0 and 1.
    const size_t nodes = t.size() / 4;
    // Only the two corners are compared, since an inner node would need the first curves inverted
    // to find the ink values that reach it.
    for (size_t node : {size_t{0}, nodes - 1}) {
      const double v = node == 0 ? 0.0 : 100.0;
      const double at[4] = {v, v, v, v};
      double want[4];
      cmsDoTransform(whole, at, want, 1);
      for (int ch = 0; ch < 4; ++ch)
        EXPECT_NEAR(t[node * 4 + ch], want[ch] / 100.0, 2.0 / 255) << version << " " << node;
    }
    cmsDeleteTransform(whole);
    cmsCloseProfile(h);
  }
}
