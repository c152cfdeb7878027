/*
 * Checks the Engine functions that work on raw colour, transform and profile handles, with the
 * library loaded through the binder. Each handle a test obtains is given back through the release
 * function of its kind, and results are read before that. Most calls report through a status
 * argument, zero meaning success, so tests often preset it to a value the call has to change.
 * Profiles come from LittleCMS, are saved to temporary files and then opened by path. The last
 * test stands outside the fixture, because it needs the library to be absent.
 */
#include "Binder.h"
#include "core/ColorEngine.h"
#include "core/MultiLogger.h"
#include "TestSupport.h"
#include "core/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>
#include <vector>

using namespace KvCT;

namespace {

class ColorEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // Must follow the change of the variable: another test in this program points it at a path
    // that does not exist, and the reset makes the binder look again.
    vdt::binder::vantor().reset();
    ASSERT_TRUE(vdt::binder::vantor().available());
  }

  // Reads the coordinates into a vector of the reported size. A count of zero or below gives an
  // empty vector; without that guard a negative count would turn into a huge size_t.
  static std::vector<double> coordinatesOf(_KvColor* color) {
    int64_t status = 0;
    const int64_t count = Engine::colorGetNumberOfCoordinates(color, status);
    std::vector<double> values(size_t(count > 0 ? count : 0));
    EXPECT_TRUE(Engine::colorGetCoordinates(color, values.data(), status));
    return values;
  }

  // Writes a profile made by LittleCMS into the test's own folder.
  static QString saveProfile(cmsHPROFILE profile, const char* name) {
    // Takes over the profile handle: it is closed once the file is written, so the caller may use
    // only the returned path afterwards.
    const QString path = vdt::test::makeTempFolder(QStringLiteral("profiles")) + QLatin1Char('/') + name;
    EXPECT_TRUE(cmsSaveProfileToFile(profile, path.toUtf8().constData()));
    cmsCloseProfile(profile);
    return path;
  }

  // Makes a profile with header fields and a white point but no conversion tables. That is enough
  // for reading its class and colour space, not for building a transform. The caller owns the
  // handle until it passes it to saveProfile.
  static cmsHPROFILE headerOnlyProfile(cmsProfileClassSignature deviceClass, cmsColorSpaceSignature space) {
    cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(h, 4.3);
    cmsSetDeviceClass(h, deviceClass);
    cmsSetColorSpace(h, space);
    cmsSetPCS(h, cmsSigLabData);
    cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    return h;
  }
};

struct CountCase {
  int space;
  bool known;
  int count;
};

class ColorEngineCounts : public ColorEngineTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ColorEngineCounts, CoordinateCountOfAColorSpace) {
  // Preset to -5 so that the unknown codes show a real write: they must return false and also set
  // the count to 0.
  int count = -5;
  EXPECT_EQ(Engine::colorSpaceCoordinateCount(GetParam().space, count), GetParam().known);
  EXPECT_EQ(count, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Spaces, ColorEngineCounts,
                         ::testing::Values(CountCase{KvCS_XYZ, true, 3}, CountCase{KvCS_Lab, true, 3},
                                           CountCase{KvCS_Yxy, true, 3}, CountCase{KvCS_RGB, true, 3},
                                           CountCase{KvCS_CMYK, true, 4}, CountCase{KvCS_5Color, true, 5},
                                           CountCase{KvCS_8Color, true, 8}, CountCase{KvCS_LCh, true, 3},
                                           CountCase{KvCS_None, false, 0}, CountCase{999, false, 0}));

TEST_F(ColorEngineTest, CreateCopyAndReadBack) {
  const double cmyk[4] = {10, 20, 30, 40};
  // Preset to -1, so the zero checked below must have been written by the call.
  int64_t status = -1;
  _KvColor* color = Engine::colorCreate(cmyk, 4, KvCS_CMYK, status);
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Engine::colorGetColorSpace(color, status), KvCS_CMYK);
  _KvColor* copy = Engine::colorCopy(color, status);
  ASSERT_NE(copy, nullptr);
  Engine::colorRelease(color);
  // The copy is independent of the released original.
  EXPECT_EQ(coordinatesOf(copy), (std::vector<double>{10, 20, 30, 40}));
  Engine::colorRelease(copy);
}

TEST_F(ColorEngineTest, CreateWithAWrongCountFails) {
  const double values[2] = {1, 2};
  int64_t status = 0;
  // Lab needs three coordinates; two give a null handle and a status other than zero, so there is
  // nothing to release.
  EXPECT_EQ(Engine::colorCreate(values, 2, KvCS_Lab, status), nullptr);
  EXPECT_NE(status, 0);
}

TEST_F(ColorEngineTest, EmissiveFlagTravelsWithCopies) {
  const double xyz[3] = {95, 100, 108.9};
  int64_t status = 0;
  _KvColor* color = Engine::colorCreate(xyz, 3, KvCS_XYZ, status);
  ASSERT_NE(color, nullptr);
  EXPECT_FALSE(Engine::colorGetEmissive(color, status));
  // The flag is off on a new colour and is set before the copy is made, so the copy can only have
  // it from its source.
  EXPECT_TRUE(Engine::colorSetEmissive(color, true, status));
  _KvColor* copy = Engine::colorCopy(color, status);
  EXPECT_TRUE(Engine::colorGetEmissive(copy, status));
  Engine::colorRelease(copy);
  Engine::colorRelease(color);
}

TEST_F(ColorEngineTest, SpectralParamsOnlyForSpectralColours) {
  std::vector<double> spectrum(36, 0.5);
  int64_t status = 0;
  _KvColor* spectral = Engine::colorCreate(spectrum.data(), 36, KvCS_Spectral, status);
  ASSERT_NE(spectral, nullptr);
  // The presets match none of the expected results. With 36 samples at a step of 10, the range
  // spans 35 * 10 = 350.
  double start = 1, end = 2, interval = 3;
  EXPECT_TRUE(Engine::colorGetSpectralParams(spectral, start, end, interval, status));
  EXPECT_EQ(interval, 10);
  EXPECT_EQ(end - start, 350);
  const double lab[3] = {50, 0, 0};
  _KvColor* other = Engine::colorCreate(lab, 3, KvCS_Lab, status);
  // Now preset to a plausible range: the refused call for a Lab colour must leave start and end as
  // they are and report through the status.
  start = 380, end = 730, interval = 10;
  EXPECT_FALSE(Engine::colorGetSpectralParams(other, start, end, interval, status));
  EXPECT_NE(status, 0);
  EXPECT_EQ(start, 380);
  EXPECT_EQ(end, 730);
  Engine::colorRelease(other);
  Engine::colorRelease(spectral);
}

TEST_F(ColorEngineTest, SrgbDefinitionConvertsD50White) {
  // L* = 100 with a and b at 0 is the D50 white itself, so it has to land on full red, green and
  // blue. The engine's RGB runs to 255, not to 1.
  const double lab[3] = {100, 0, 0};
  int64_t status = 0;
  _KvColor* white = Engine::colorCreate(lab, 3, KvCS_Lab, status);
  const int64_t srgb = Engine::createSrgbDefinition();
  ASSERT_NE(srgb, 0);
  _KvColor* rgb = Engine::convertColorWithDefinition(white, srgb, status);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Engine::colorGetColorSpace(rgb, status), KvCS_RGB);
  for (double channel : coordinatesOf(rgb))
    EXPECT_NEAR(channel, 255, 0.5);
  Engine::colorRelease(rgb);
  Engine::colorRelease(white);
  // The definition is a numeric handle with its own release function, and is independent of the
  // colours converted with it.
  Engine::colorSpaceDefinitionRelease(srgb);
}

TEST_F(ColorEngineTest, TransformBetweenTwoProfileFiles) {
  const QString source = saveProfile(cmsCreate_sRGBProfile(), "sRGB.icc");
  const QString destination = saveProfile(cmsCreateLab4Profile(nullptr), "Lab.icc");
  int64_t status = -1;
  _KvTransform* transform =
      Engine::transformCreateFromTwoProfiles(source, destination, Engine::kToolkitIntent, status);
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(status, 0);
  // Equal sRGB channels of 128 correspond to an L* of about 54. The limits of 45 and 60 leave room
  // for the rendering, yet still catch swapped profiles or wrong scaling.
  const double grey[3] = {128, 128, 128};
  _KvColor* rgb = Engine::colorCreate(grey, 3, KvCS_RGB, status);
  _KvColor* lab = Engine::transformDoTransform(transform, rgb, status);
  ASSERT_NE(lab, nullptr);
  EXPECT_EQ(Engine::colorGetColorSpace(lab, status), KvCS_Lab);
  const std::vector<double> l = coordinatesOf(lab);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_GT(l[0], 45);
  EXPECT_LT(l[0], 60);
  Engine::colorRelease(lab);
  Engine::colorRelease(rgb);
  // The transform is released after the colours here, and the colour it produced is a separate
  // handle that needs its own release.
  Engine::transformRelease(transform);

  // One readable file is not enough: with the second missing, no transform is made and the status
  // changes.
  EXPECT_EQ(Engine::transformCreateFromTwoProfiles(source, source + ".missing", 3, status), nullptr);
  EXPECT_NE(status, 0);
}

TEST_F(ColorEngineTest, ProfileClassAndColourSpace) {
  struct Case {
    cmsHPROFILE profile;
    const char* file;
    const char* deviceClass;
    int space;
  };
  // The handles are created while the array is filled, and saveProfile closes each one in the
  // loop. The expected classes are the four-letter signatures of the ICC header, and the
  // six-channel signature must map to KvCS_6Color.
  const Case cases[] = {
      {cmsCreate_sRGBProfile(), "display.icc", "mntr", KvCS_RGB},
      {headerOnlyProfile(cmsSigOutputClass, cmsSigCmykData), "printer.icc", "prtr", KvCS_CMYK},
      {headerOnlyProfile(cmsSigOutputClass, cmsSigMCH6Data), "six.icc", "prtr", KvCS_6Color},
      {cmsCreateInkLimitingDeviceLink(cmsSigCmykData, 300), "link.icc", "link", KvCS_CMYK},
      {headerOnlyProfile(cmsSigInputClass, cmsSigRgbData), "input.icc", "scnr", KvCS_RGB},
  };
  for (const Case& c : cases) {
    const QString path = saveProfile(c.profile, c.file);
    int64_t status = -1;
    const int64_t profile = Engine::profileFromPathCreate(path, status);
    // A profile handle is a number, so failure is 0 here and not a null pointer.
    ASSERT_NE(profile, 0) << c.file;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Engine::profileGetDeviceClass(profile, status), c.deviceClass) << c.file;
    EXPECT_EQ(Engine::profileGetColorSpace(profile, status), c.space) << c.file;
    Engine::profileRelease(profile);
  }
}

TEST_F(ColorEngineTest, MissingProfileFileFails) {
  int64_t status = 0;
  EXPECT_EQ(Engine::profileFromPathCreate(vdt::test::makeTempFolder("none") + "/absent.icc", status), 0);
  EXPECT_NE(status, 0);
}

// A plain TEST without the fixture, whose set-up would load the library and demand that it is
// available.
TEST(ColorEngineMissing, AMissingLibraryIsAFailureOnStreamZero) {
  ::setenv("VDT_VANTOR_LIBRARY", "/nonexistent/libVantor.so", 1);
  vdt::binder::vantor().reset();
  RecordingObserver observer;
  ColorToolsLogger::getStream(0)->attach(&observer);
  const double lab[3] = {50, 0, 0};
  int64_t status = 0;
  EXPECT_EQ(Engine::colorCreate(lab, 3, KvCS_Lab, status), nullptr);
  EXPECT_EQ(status, Engine::kMissingEngineFunction);
  // Preset to 7, so the 0 below shows that the count is cleared even when the engine function
  // cannot be reached.
  int count = 7;
  EXPECT_FALSE(Engine::colorSpaceCoordinateCount(KvCS_Lab, count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Engine::profileGetDeviceClass(1, status), QString());
  EXPECT_EQ(status, Engine::kMissingEngineFunction);
  // One text for each of the three failed calls, in call order; the first therefore names the
  // function behind colorCreate.
  ASSERT_EQ(observer.texts().size(), 3u);
  EXPECT_NE(observer.texts()[0].find("ERROR ColorEngine.cpp:"), std::string::npos) << observer.texts()[0];
  EXPECT_NE(observer.texts()[0].find("KvColorCreate"), std::string::npos);
  ColorToolsLogger::getStream(0)->detach(&observer);
}

}  // namespace
