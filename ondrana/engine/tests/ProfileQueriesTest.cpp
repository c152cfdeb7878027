/*
 * Runs the profile and image queries of VantorSDKWrapper against inputs made on the spot with lcms
 * and libtiff, and against the engine's built-in profiles. Each test first selects the engine
 * library, then prepares its inputs, makes the call and checks the answer. Failures are checked
 * twice: result variables start with recognisable values that must survive, and the log is counted
 * before the call so that only the lines added by it are compared. The count must therefore be
 * taken right before the call under test.
 */
#include "Binder.h"
#include "app/Customization.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "BadInput.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <tiffio.h>

#include <cstdlib>
#include <vector>

namespace {

// The variable is set before the reset, so that a library looked up afterwards is found under this
// path. The last argument of setenv makes it replace a value already in the environment.
void useEngineForQueries() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
}

// The engine's built-in profiles as the build makes them.
QString builtInProfile(const char* name) { return QStringLiteral(ENGINE_QUERY_PROFILES "/") + QLatin1String(name); }

QStringList queryLogLines(const char* suffix) {
  const QString path =
      Logger::instance(Customization::instance()->applicationName() + QLatin1String(suffix))->filePath();
  // A log not written yet counts as zero lines, so a test that runs before the first entry still
  // gets a valid starting count.
  if (path.isEmpty() || !QFile::exists(path))
    return QStringList();
  // Skipping empty parts keeps the final newline from counting as a line: "a\nb\n" gives 2
  // entries, not 3. Otherwise a count taken before a call would be one too high and newLines would
  // miss the first new entry.
  return QString::fromUtf8(vdt::test::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The log's lines written since `before` lines were there.
QStringList newLines(const char* suffix, int before) { return queryLogLines(suffix).mid(before); }

// Takes over the profile and closes it, so the caller must not use the handle afterwards. The
// first save, without a buffer, only reports the size; the second fills the buffer. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value.
QByteArray profileBytes(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  EXPECT_TRUE(cmsSaveProfileToMem(profile, nullptr, &size));
  QByteArray bytes(int(size), '\0');
  EXPECT_TRUE(cmsSaveProfileToMem(profile, bytes.data(), &size));
  cmsCloseProfile(profile);
  return bytes;
}

// Closes the profile through profileBytes; only the file at the returned path remains.
QString savedQueryProfile(const QString& folder, const QString& name, cmsHPROFILE profile) {
  const QString path = folder + QLatin1Char('/') + name;
  vdt::test::writeFile(path, profileBytes(profile));
  return path;
}

// An RGB TIFF of 8 or 16 bits a sample, with the profile when one is given.
void writeQueryTiff(const QString& path, int bits, const QByteArray& icc) {
  // The ASSERT checks in this helper leave only the helper, not the test that called it.
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  ASSERT_NE(tif, nullptr);
  const uint32_t width = 12, height = 8;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // One strip holds the whole picture.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
  if (!icc.isEmpty())
    TIFFSetField(tif, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.constData());
  // 36 bytes a row at 8 bits, 72 at 16 bits.
  const size_t rowBytes = width * 3 * size_t(bits / 8);
  std::vector<uint8_t> row(rowBytes);
  for (uint32_t y = 0; y < height; ++y) {
    // Row 0 starts 0, 7, 14 and row 1 starts at 31, wrapping past 255. The pattern is laid down by
    // byte, so a 16-bit sample is simply two neighbouring pattern bytes.
    for (size_t i = 0; i < rowBytes; ++i)
      row[i] = uint8_t((i * 7 + y * 31) & 0xff);
    ASSERT_EQ(TIFFWriteScanline(tif, row.data(), y, 0), 1);
  }
  // Closing also writes the TIFF directory; without it the file could not be read back.
  TIFFClose(tif);
}

}  // namespace

// The expected Lab comes from lcms with D50 as the reference white. The D50 case must give 100, 0,
// 0, while the paper white gives an L of about 97.2 and a b of about 4.1, which shows that the tag
// is really read.
TEST(ProfileWhitePoint, MediaWhiteAsD50Lab) {
  useEngineForQueries();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("whitepoint"));
  struct Case {
    const char* name;
    cmsCIEXYZ white;
  };
  const Case cases[] = {{"paper.icc", {0.90, 0.93, 0.72}}, {"d50.icc", *cmsD50_XYZ()}};
  for (const Case& c : cases) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    // Replaces the white point that lcms put into the sRGB profile.
    ASSERT_TRUE(cmsWriteTag(profile, cmsSigMediaWhitePointTag, &c.white));
    const QString path = savedQueryProfile(folder, QString::fromLatin1(c.name), profile);
    cmsCIELab expected;
    cmsXYZ2Lab(cmsD50_XYZ(), &expected, &c.white);
    KvCT::LabColorValue lab;
    ASSERT_TRUE(VantorSDKWrapper::instance()->getProfileWhitePoint(path, lab)) << c.name;
    // The tolerance leaves room for the fixed-point rounding of XYZ numbers in an ICC file.
    EXPECT_NEAR(lab.L(), expected.L, 0.05) << c.name;
    EXPECT_NEAR(lab.a(), expected.a, 0.05) << c.name;
    EXPECT_NEAR(lab.b(), expected.b, 0.05) << c.name;
  }
}

TEST(ProfileWhitePoint, FailuresNameTheStepAndLeaveTheValue) {
  useEngineForQueries();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("nowhite"));
  // A profile with header fields but no tags: it can be opened, so the failure comes at reading
  // the white point. The missing file fails one step earlier, at opening.
  cmsHPROFILE bare = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(bare, 4.3);
  cmsSetDeviceClass(bare, cmsSigOutputClass);
  cmsSetColorSpace(bare, cmsSigCmykData);
  cmsSetPCS(bare, cmsSigLabData);
  const QString noWhite = savedQueryProfile(folder, QStringLiteral("bare.icc"), bare);
  struct Case {
    QString path;
    QString step;
  };
  const Case cases[] = {
      {noWhite, QStringLiteral("KvEditableICCProfileGetXYZTagValues")},
      {folder + QStringLiteral("/missing.icc"), QStringLiteral("KvEditableICCProfileFromPathCreate")},
  };
  for (const Case& c : cases) {
    KvCT::LabColorValue lab(55, 5, -5, 1, 0);
    // Counted anew for each case, since the log keeps growing through the loop.
    const int before = queryLogLines("Logger.txt").size();
    EXPECT_FALSE(VantorSDKWrapper::instance()->getProfileWhitePoint(c.path, lab));
    EXPECT_EQ(lab.L(), 55);
    EXPECT_EQ(lab.b(), -5);
    const QStringList lines = newLines("Logger.txt", before);
    // Has to stop the test on a mismatch, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" INFO  ")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" -> Error calling %1() in VantorSDKWrapper::getProfileWhitePoint()")
                                      .arg(c.step)))
        << lines[0].toStdString();
  }
}

TEST(ProfileExtraColors, AppendedInOrderOrNothing) {
  useEngineForQueries();
  // One colour is already in the list; the two found must follow it, making three.
  std::vector<KvCT::LabColorValue> colours{KvCT::LabColorValue(10, 0, 0, 1, 0)};
  ASSERT_TRUE(VantorSDKWrapper::instance()->profileExtraColors(builtInProfile("CMYK_2-Profile.icc"), colours));
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[0].L(), 10);
  // The two extra inks of the built-in six-colour profile: orange, then green.
  EXPECT_GT(colours[1].a(), 20);
  // A negative a lies on the green side, a positive one on the red side, so the two signs prove
  // the order.
  EXPECT_LT(colours[2].a(), -20);

  // A profile that yields no extra colours and a file that does not exist are answered alike:
  // false, with the list untouched.
  for (const QString& path : {builtInProfile("CMYK-Profile.icc"),
                              vdt::test::makeTempFolder(QStringLiteral("extra")) + QStringLiteral("/missing.icc")}) {
    std::vector<KvCT::LabColorValue> kept{KvCT::LabColorValue(20, 1, 2, 1, 0)};
    EXPECT_FALSE(VantorSDKWrapper::instance()->profileExtraColors(path, kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].L(), 20);
  }
}

TEST(ProfileContrastRatio, RatioOrOneDisplayLine) {
  useEngineForQueries();
  // A contrast ratio cannot be negative, so -7 shows whether the call wrote to it.
  double ratio = -7;
  ASSERT_TRUE(VantorSDKWrapper::instance()->profileContrastRatio(builtInProfile("CMYK_1-Profile.icc"), ratio));
  EXPECT_GT(ratio, 50);

  // sRGB's black has no luminance: no ratio.
  const QString srgb = builtInProfile("sRGB-Profile.icc");
  ratio = -7;
  // This failure is reported in the display log, unlike those of getProfileWhitePoint, which go to
  // Logger.txt.
  const int before = queryLogLines("DisplayLogger.txt").size();
  EXPECT_FALSE(VantorSDKWrapper::instance()->profileContrastRatio(srgb, ratio));
  EXPECT_EQ(ratio, -7);
  const QStringList lines = newLines("DisplayLogger.txt", before);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("Error getting contrast ration from profile [%1]. Error code [").arg(srgb)))
      << lines[0].toStdString();
  EXPECT_FALSE(lines[0].endsWith(QStringLiteral("Error code [0]")));
}

TEST(TransformImage, PictureOrTheRefusalByStatus) {
  useEngineForQueries();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("transform"));
  const QByteArray srgbIcc = profileBytes(cmsCreate_sRGBProfile());
  writeQueryTiff(folder + QStringLiteral("/tagged.tif"), 8, srgbIcc);
  writeQueryTiff(folder + QStringLiteral("/untagged.tif"), 8, QByteArray());
  writeQueryTiff(folder + QStringLiteral("/deep.tif"), 16, srgbIcc);
  // 10000 by 10000 is 100000000 pixels, above the limit of 67108864, while each side stays below
  // 32767. So it is the pixel count that refuses this picture, not the side length.
  vdt::test::writeFile(folder + QStringLiteral("/large.png"), vdt::test::pngClaimingSize(10000, 10000, 16));
  const QString cmyk = builtInProfile("CMYK-Profile.icc");
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();

  const QPixmap converted =
      wrapper->transformImage(folder + QStringLiteral("/tagged.tif"), folder + QStringLiteral("/cmyk.tif"), cmyk);
  ASSERT_FALSE(converted.isNull());
  EXPECT_EQ(converted.size(), QSize(12, 8));

  struct Case {
    QString input;
    QString profile;
    QString first;
  };
  // A proper TIFF passed as the target profile. The input picture itself is acceptable, so the
  // refusal comes from the transform and carries a status, of which only the leading text is
  // compared.
  const QString notAProfile = folder + QStringLiteral("/tagged.tif");
  const Case cases[] = {
      {folder + QStringLiteral("/untagged.tif"), cmyk,
       QStringLiteral("The image selected does not have an embedded profile.")},
      {folder + QStringLiteral("/deep.tif"), cmyk,
       QStringLiteral("The image selected is 16-bit which is currently not supported.")},
      {folder + QStringLiteral("/tagged.tif"), notAProfile, QStringLiteral("Failed to transform image with kvStatus ")},
      {folder + QStringLiteral("/large.png"), cmyk,
       QStringLiteral("The image selected is larger than the 67108864 pixels (32767 a side) an image may have.")},
  };
  for (const Case& c : cases) {
    const int before = queryLogLines("DisplayLogger.txt").size();
    EXPECT_TRUE(wrapper->transformImage(c.input, folder + QStringLiteral("/out.tif"), c.profile).isNull());
    const QStringList lines = newLines("DisplayLogger.txt", before);
    // Each refusal writes exactly two lines, the reason first and then the image and profile
    // concerned.
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(c.first)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("ERROR")));
    EXPECT_TRUE(lines[1].endsWith(
        QStringLiteral("Transform image failure params: Image [%1] To profile [%2]").arg(c.input, c.profile)))
        << lines[1].toStdString();
  }
  // All the refused cases share this output path, so one check at the end covers them.
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/out.tif")));
}

TEST(ExtractProfileFromImage, EmbeddedProfileWrittenOut) {
  useEngineForQueries();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("extract"));
  // The same bytes are embedded and later compared. A second profile from lcms could differ in its
  // creation time.
  const QByteArray srgbIcc = profileBytes(cmsCreate_sRGBProfile());
  writeQueryTiff(folder + QStringLiteral("/tagged.tif"), 8, srgbIcc);
  writeQueryTiff(folder + QStringLiteral("/untagged.tif"), 8, QByteArray());
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  ASSERT_TRUE(wrapper->extractProfileFromImage(folder + QStringLiteral("/tagged.tif"), folder + QStringLiteral("/p.icc")));
  EXPECT_EQ(vdt::test::readFile(folder + QStringLiteral("/p.icc")), srgbIcc);
  // Without an embedded profile the call fails and must not leave an empty file behind.
  EXPECT_FALSE(
      wrapper->extractProfileFromImage(folder + QStringLiteral("/untagged.tif"), folder + QStringLiteral("/q.icc")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/q.icc")));
}
