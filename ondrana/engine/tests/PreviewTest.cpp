// The separation preview, black curves, dominant picture colours, CMYK+n
// profiles and the small helpers of the engine wrapper.
#include "engine/tests/CorrectionTestSupport.h"
#include "ExportedFunctions.h"
#include "core/PatchVec.h"
#include "core/ProfileSettingsInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"

#include <QCryptographicHash>
#include <QImage>

using namespace corrtest;
using KvCT::LabColorValue;
using KvCT::Patch;
using KvCT::PatchVec;

namespace {

// Fixture for the tests below. The wrapper is a singleton that outlives each test and keeps the
// transforms built by loadPrintPreviewImage, so TearDown releases them; otherwise a test could
// preview with the picture of the test before it.
class WrapperPreview : public ::testing::Test {
 protected:
  // The built engine is chosen before the wrapper is used. The fatal assertion keeps a test body
  // from running when the engine could not be bound.
  void SetUp() override {
    enginetest::useBuiltEngine();
    ASSERT_TRUE(vdt::binder::vantor().available());
    wrapper = VantorSDKWrapper::instance();
  }
  void TearDown() override { wrapper->releasePrintPreviewTransforms(); }
  VantorSDKWrapper* wrapper = nullptr;
};

// Left half pure red, right half white.
std::vector<uint8_t> redAndWhite(int x, int width) {
  // Integer division puts the border at width / 2: for width 40, columns 0 to 19 are red and 20 to
  // 39 white. An odd width gives the extra column to white.
  return x < width / 2 ? std::vector<uint8_t>{255, 0, 0} : std::vector<uint8_t>{255, 255, 255};
}

// Writes a three-channel 8-bit TIFF whose colour depends on x alone. With withProfile false the
// file carries no sRGB profile, which makes loadPrintPreviewImage return false.
QString rgbPicture(int width, int height, bool withProfile = true) {
  return writePicture(QStringLiteral("picture.tif"), width, height, 3, withProfile ? srgbProfileBytes() : QByteArray(),
                      [width](int x, int) { return redAndWhite(x, width); });
}

}  // namespace

// ---- separation preview ----------------------------------------------------------

TEST_F(WrapperPreview, LargePicturesAreReducedToAThousandPixels) {
  // Scaled by the longer side over 1000 in single precision, truncated.
  const struct {
    // The factor for 2000 x 500 is 2, giving 1000 x 250; for 200 x 1250 it is 1.25, giving 160 x
    // 1000. For 1001 x 30 it is 1.001: the width lands just under 1000 in single precision and is
    // cut to 999, and 30 / 1.001 = 29.97 becomes 29. A longer side of 1000 or less leaves the size
    // as it is.
    int width, height, previewWidth, previewHeight;
  } cases[] = {{2000, 500, 1000, 250}, {1000, 40, 1000, 40}, {1001, 30, 999, 29}, {200, 1250, 160, 1000}, {64, 48, 64, 48}};
  ProfileSettingsInfo settings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // Each load replaces the picture of the case before, with no release in between.
    ASSERT_TRUE(wrapper->loadPrintPreviewImage(rgbPicture(c.width, c.height)));
    // The page's picture takes the preview's size whatever it was.
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    wrapper->updateProfileSettingsPreview(settings, picture, 1);
    EXPECT_EQ(picture.size(), QSize(c.previewWidth, c.previewHeight));
  }
  EXPECT_TRUE(enginetest::mainLog().isEmpty());
}

TEST_F(WrapperPreview, PictureWithoutProfileGivesNoTransforms) {
  // A good load comes first, so that there are transforms to lose. Without it the unchanged
  // picture below would not show that a failed load drops the earlier ones.
  ASSERT_TRUE(wrapper->loadPrintPreviewImage(rgbPicture(40, 20)));
  EXPECT_FALSE(wrapper->loadPrintPreviewImage(rgbPicture(40, 20, false)));
  // The earlier transforms went with the new load: nothing to preview with.
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  // QImage shares its pixels until one side is written to, so this copy keeps the blue pixels
  // whatever the call does to picture.
  const QImage before = picture;
  ProfileSettingsInfo settings;
  wrapper->updateProfileSettingsPreview(settings, picture, 0);
  EXPECT_EQ(picture, before);
  const QStringList log = enginetest::mainLog();
  // The size is asserted before log[0] is read. One line in total also means that the refused load
  // itself logged nothing; the line comes from the preview call.
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].endsWith(QLatin1String("Invalid parameter for VantorSDKWrapper::updateProfileSettingsPreview()")));
}

TEST_F(WrapperPreview, MissingPictureIsLogged) {
  // The folder exists and the file does not, so it is the picture that is missing and not its
  // directory.
  const QString missing = vdt::test::makeTempFolder(QStringLiteral("none")) + QStringLiteral("/missing.tif");
  EXPECT_FALSE(wrapper->loadPrintPreviewImage(missing));
  const QStringList log = enginetest::mainLog();
  ASSERT_EQ(log.size(), 1);
  // Beginning and end are compared separately, which leaves out whatever the logger puts between
  // the level and the message.
  EXPECT_TRUE(log[0].startsWith(QLatin1String("ERROR")));
  EXPECT_TRUE(log[0].endsWith(
      QStringLiteral("****************** Error loading image '%1' (missing from Ondrana directory?).").arg(missing)));
}

TEST_F(WrapperPreview, ChannelsOutsideTheInksAreRefused) {
  ASSERT_TRUE(wrapper->loadPrintPreviewImage(rgbPicture(40, 20)));
  ProfileSettingsInfo settings;
  // Channel 0 is the colour proof and 1 to 4 are the inks of the CMYK profile, so 5 and -1 lie
  // just outside on either side.
  for (int channel : {5, -1}) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const QImage before = picture;
    wrapper->updateProfileSettingsPreview(settings, picture, channel);
    EXPECT_EQ(picture, before) << channel;
  }
  // One line for each refused call, with the picture left at its old size and pixels.
  EXPECT_EQ(linesContaining(enginetest::mainLog(),
                            QStringLiteral("Invalid parameter for VantorSDKWrapper::updateProfileSettingsPreview()")),
            2);
}

// Red prints as magenta and yellow: its magenta separation shows as coverage
// where the red is and not on the white paper; cyan hardly anywhere.
TEST_F(WrapperPreview, InkSeparationsShowAsWhiteCoverage) {
  const int width = 40, height = 20;
  ASSERT_TRUE(wrapper->loadPrintPreviewImage(rgbPicture(width, height)));
  ProfileSettingsInfo settings;
  // Channels 1 to 4 are cyan, magenta, yellow and black. onRed tells whether the ink must show on
  // the red half.
  const struct {
    int channel;
    bool onRed;
  } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    // RGB32 has no alpha and reads as 255 everywhere. The low alpha expected below therefore needs
    // the call to hand back a picture in a format with alpha, not just to write into this one.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    wrapper->updateProfileSettingsPreview(settings, picture, c.channel);
    ASSERT_EQ(picture.size(), QSize(width, height));
    // The border lies at x = 20, so the first point is well inside the red and the second well
    // inside the white. The black fill above makes a pixel that was not written fail the white
    // checks.
    for (const QPoint& p : {QPoint(5, 5), QPoint(35, 15)}) {
      const QRgb pixel = picture.pixel(p);
      EXPECT_EQ(qRed(pixel), 255);
      EXPECT_EQ(qGreen(pixel), 255);
      EXPECT_EQ(qBlue(pixel), 255);
    }
    // Alpha is 255 less the ink's byte: low where the ink prints.
    const int red = qAlpha(picture.pixel(5, 5));
    const int white = qAlpha(picture.pixel(35, 15));
    // With alpha = 255 - ink, 250 or more allows an ink byte of at most 5 on paper. Under 130 on
    // red asks for an ink byte above 125, about half coverage, and over 200 allows less than 55.
    EXPECT_GE(white, 250);
    if (c.onRed)
      EXPECT_LT(red, 130);
    else
      EXPECT_GT(red, 200);
  }
  EXPECT_TRUE(enginetest::mainLog().isEmpty());
}

TEST_F(WrapperPreview, ColourProofOfAnRgbPicture) {
  const int width = 40, height = 20;
  ASSERT_TRUE(wrapper->loadPrintPreviewImage(rgbPicture(width, height)));
  ProfileSettingsInfo settings;
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  // Channel 0 asks for the colour proof, which carries colour in RGB and is opaque, where the
  // separations are white with the ink in alpha.
  wrapper->updateProfileSettingsPreview(settings, picture, 0);
  ASSERT_EQ(picture.size(), QSize(width, height));
  const QRgb red = picture.pixel(5, 5);
  const QRgb paper = picture.pixel(35, 15);
  EXPECT_EQ(qAlpha(red), 255);
  // Red as printed: still clearly red, duller than the screen's own.
  EXPECT_GT(qRed(red), 150);
  // The limits are wide, as the exact values depend on the engine's CMYK profile; exact pixels are
  // held by the fingerprint test further down.
  EXPECT_LT(qGreen(red), 120);
  EXPECT_LT(qBlue(red), 120);
  EXPECT_GT(qRed(paper), 230);
  EXPECT_GT(qGreen(paper), 230);
  EXPECT_GT(qBlue(paper), 230);
}

TEST_F(WrapperPreview, ColourPreviewOfACmykPictureComesBackThroughAFile) {
  const int width = 30, height = 12;
  // The built-in CMYK profile is embedded, as a picture without a profile could not be loaded.
  QFile cmyk(ProfilesDirectory::instance()->cmykProfile());
  ASSERT_TRUE(cmyk.open(QIODevice::ReadOnly));
  // Left half full cyan, right half paper.
  const QString path = writePicture(QStringLiteral("cmyk.tif"), width, height, 4, cmyk.readAll(), [width](int x, int) {
    // In the four-channel file 255 is full ink and 0 none, the reverse of the RGB pictures, where
    // 255 in each channel is white.
    return x < width / 2 ? std::vector<uint8_t>{255, 0, 0, 0} : std::vector<uint8_t>{0, 0, 0, 0};
  });
  ASSERT_TRUE(wrapper->loadPrintPreviewImage(path));
  ProfileSettingsInfo settings;
  // Starts at 4 x 4 and unfilled: the call must replace it with a picture of the loaded size, so
  // its old content does not matter.
  QImage picture(4, 4, QImage::Format_RGB32);
  wrapper->updateProfileSettingsPreview(settings, picture, 0);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(width, height));
  // Shown naively from the separation: cyan ink takes the red away.
  EXPECT_GT(qRed(picture.pixel(width - 3, 3)), 200);
  // Compared with the paper of the same picture and not with a fixed value: the red must drop by
  // more than 80. Blue stays high, since cyan ink absorbs mainly red.
  EXPECT_LT(qRed(picture.pixel(3, 3)), qRed(picture.pixel(width - 3, 3)) - 80);
  EXPECT_GT(qBlue(picture.pixel(3, 3)), 200);
}

// The preview's pixels, exactly, for a picture of many colours under plain
// and changed settings: the fingerprints were taken from a straightforward
// pixel-by-pixel implementation, so a faster one must give the same bytes.
// They follow the built-in CMYK profile the engine builds from the virtual
// press; they were taken again, with the preview code unchanged, when the
// printer build's separation solve changed that profile's tables.
QString previewFingerprint(const QImage& picture) {
  // One common format makes the hash independent of the format the preview returns; RGB32 pixels
  // gain alpha 255 here.
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  QCryptographicHash hash(QCryptographicHash::Sha1);
  // Row by row with width * 4 bytes, so the hash covers pixels and no row padding. The bytes are
  // taken in the machine's order, so the stored values hold for that byte order.
  for (int y = 0; y < argb.height(); ++y)
    hash.addData(reinterpret_cast<const char*>(argb.constScanLine(y)), argb.width() * 4);
  return QString::fromLatin1(hash.result().toHex().left(16));
}

TEST_F(WrapperPreview, PreviewPixelsStayExactlyTheSame) {
  const int width = 48, height = 36;
  // The divisors keep each channel within a byte: x / 3 reaches 15 and gives 255, y / 3 reaches 11
  // and gives 253, and (x + y) / 5 reaches 16 and leaves 255 - 240 = 15. A larger picture would
  // wrap around in the casts.
  const QString path =
      writePicture(QStringLiteral("ramps.tif"), width, height, 3, srgbProfileBytes(), [](int x, int y) {
        // Ramps in steps: the same colour comes back at many places.
        return std::vector<uint8_t>{uint8_t(x / 3 * 17), uint8_t(y / 3 * 23), uint8_t(255 - (x + y) / 5 * 15)};
      });
  ASSERT_TRUE(wrapper->loadPrintPreviewImage(path));
  ProfileSettingsInfo plain;
  ProfileSettingsInfo changed;
  changed.setSaturation(80);
  changed.setContrast(30);
  changed.setNeutralizeGray(40);
  changed.setTotalInkLimit(280);
  // The settings are held by pointer so that the trace text below can tell plain from changed by
  // address. Both must outlive the table.
  const struct {
    const ProfileSettingsInfo* settings;
    int channel;
    const char* fingerprint;
  } cases[] = {
      {&plain, 0, "d5cdba9622e43865"},   {&plain, 1, "b55de246d0a23311"},   {&plain, 2, "f03c95d9ec4c2f11"},
      {&plain, 3, "59dae878e3a4ad38"},   {&plain, 4, "a959446a10b74984"},   {&changed, 0, "1e3a34fab32481df"},
      {&changed, 1, "8b85687c1cf41b6a"}, {&changed, 2, "286dfd5494f27723"}, {&changed, 3, "c09b4a30aa9c8216"},
      {&changed, 4, "b63157fb7842b161"},
  };
  // Twice round: a second pass under settings already seen must not differ.
  for (int pass = 0; pass < 2; ++pass) {
    // The plain cases run before the changed ones, so the second pass returns to plain after
    // changed. Anything kept from the other settings would alter the hash there.
    for (const auto& c : cases) {
      SCOPED_TRACE(QStringLiteral("pass %1 channel %2 %3").arg(pass).arg(c.channel)
                       .arg(c.settings == &plain ? "plain" : "changed").toStdString());
      // A fresh picture for each case, so no result can build on the pixels of the one before.
      QImage picture(width, height, QImage::Format_RGB32);
      picture.fill(Qt::black);
      wrapper->updateProfileSettingsPreview(*c.settings, picture, c.channel);
      ASSERT_EQ(picture.size(), QSize(width, height));
      EXPECT_EQ(previewFingerprint(picture).toStdString(), std::string(c.fingerprint));
    }
  }
  EXPECT_TRUE(enginetest::mainLog().isEmpty()) << enginetest::mainLog().join('\n').toStdString();
}

// ---- black curves ------------------------------------------------------------------

// The curve types 0..7 lay down black later and lighter the lower the type;
// 8 (custom) has no preset, and codes outside 0..8 are refused.
TEST_F(WrapperPreview, PresetBlackCurvesFollowTheCurveTypes) {
  // Black at L* 50, gathered once per type, to compare the curves with each other after the loop.
  std::vector<double> midK;
  for (int type = 0; type <= 7; ++type) {
    SCOPED_TRACE(type);
    // Arguments are black start 30, the curve type and maximum black 72.5. In the points x is
    // black and y is L*, running from white down to 0.
    const QList<BlackCoordinate> curve = wrapper->presetBlackCurve(30, type, 72.5);
    ASSERT_GE(curve.size(), 2);
    EXPECT_EQ(curve.first().y(), 100.0);
    EXPECT_EQ(curve.last().y(), 0.0);
    // Fractional maximum black kept to the last point.
    EXPECT_DOUBLE_EQ(curve.last().x(), 72.5);
    for (int i = 0; i < curve.size(); ++i) {
      // The start is counted from white: 30 means that black stays 0 down to and including L* 70.
      if (100 - curve[i].y() <= 30)
        EXPECT_EQ(curve[i].x(), 0.0) << "no black before the start, L " << curve[i].y();
      // Going darker, black may stay level but not fall.
      if (i > 0)
        EXPECT_GE(curve[i].x(), curve[i - 1].x());
    }
    for (const BlackCoordinate& p : curve)
      if (p.y() == 50.0)
        midK.push_back(p.x());
  }
  // The search above compares with exactly 50.0, so this count also proves that the curves have a
  // point there. With a point missing, the indexes would no longer be the types.
  ASSERT_EQ(midK.size(), 8u);
  for (size_t t = 1; t < midK.size(); ++t)
    EXPECT_GT(midK[t], midK[t - 1]) << t;
  EXPECT_TRUE(enginetest::mainLog().isEmpty());

  // The log was empty up to here, so the three lines counted below come from these three calls.
  for (int type : {8, 9, -1}) {
    EXPECT_TRUE(wrapper->presetBlackCurve(30, type, 100).isEmpty()) << type;
  }
  EXPECT_EQ(linesContaining(enginetest::mainLog(), QStringLiteral("Failed to obtain black curve points")), 3);
}

TEST_F(WrapperPreview, SettingsDefaultsCarryThePresetCurve) {
  ProfileSettingsInfo settings;
  settings.setDefaults(true);
  EXPECT_EQ(settings.blackCurvePoints(), wrapper->presetBlackCurve(30, 4, 100));
  // Two empty lists would pass the comparison above, so the curve must also hold points.
  EXPECT_FALSE(settings.blackCurvePoints().isEmpty());
}

TEST_F(WrapperPreview, BlackCurveInterpolationSamplesTheCurve) {
  const QList<BlackCoordinate> curve = wrapper->presetBlackCurve(20, 3, 90);
  // curvePointsToArrays gets no length for its targets, so both arrays need room for curve.size()
  // points before the call.
  std::vector<double> k(size_t(curve.size())), l(size_t(curve.size()));
  ASSERT_EQ(VantorUtilities::curvePointsToArrays(curve, k.data(), l.data()), curve.size());
  // Both arrays are written by the call. The ramp put into in is 0, 0, 1, 1 up to 99, 99 by
  // integer division; afterwards in holds the black and out the lightness of each sample.
  std::vector<double> in(200), out(200);
  for (int i = 0; i < 200; ++i)
    in[size_t(i)] = i / 2;
  wrapper->blackCurveInterpolation(k.data(), l.data(), curve.size(), in.data(), out.data(), 200);
  // Lightness from 0 to 100, black from 90 down to none.
  EXPECT_NEAR(out.front(), 0, 1e-9);
  EXPECT_NEAR(out.back(), 100, 1e-9);
  EXPECT_NEAR(in.front(), 90, 1e-6);
  EXPECT_NEAR(in.back(), 0, 1e-6);
  // The samples run from dark to light, opposite to the curve's own points. Lightness must rise at
  // each step; black may stay level, with 1e-9 for rounding.
  for (size_t i = 1; i < 200; ++i) {
    EXPECT_GT(out[i], out[i - 1]);
    EXPECT_LE(in[i], in[i - 1] + 1e-9);
  }
}

// ---- dominant colours of a picture -------------------------------------------------

TEST_F(WrapperPreview, DominantColoursOfASyntheticPicture) {
  // Blocks of three colours: orange on half the picture, teal on a third,
  // grey on the rest.
  const int width = 60, height = 30;
  // The blocks are 30, 20 and 10 columns wide. The different shares give the colours a definite
  // order, largest first, in which the loop below expects them.
  const std::vector<uint8_t> orange{230, 120, 30}, teal{20, 140, 150}, grey{128, 128, 128};
  const QString path = writePicture(QStringLiteral("blocks.tif"), width, height, 3, srgbProfileBytes(),
                                    [&](int x, int) { return x < 30 ? orange : x < 50 ? teal : grey; });
  QList<Patch> list;
  list << Patch();  // appended to
  // PatchVec works on the list it is given: patches added through it are counted and read from
  // list below.
  PatchVec patches(list);
  ASSERT_TRUE(wrapper->extractColorsFromImage(patches, path, 3));
  ASSERT_EQ(list.size(), 4);

  // The expected colours: sRGB to L*a*b* D50 through LittleCMS.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  // Index 0 is the patch that was there before the call.
  int i = 1;
  for (const auto& rgb : {orange, teal, grey}) {
    SCOPED_TRACE(i);
    cmsCIELab expected;
    cmsDoTransform(toLab, rgb.data(), &expected, 1);
    KvCT::ColorValue* target = nullptr;
    // The cast below is valid because the value was asked for in Lab and the request is asserted.
    ASSERT_TRUE(list[i].targetColor(KvCT::KvCS_Lab, target));
    auto* value = static_cast<LabColorValue*>(target);
    EXPECT_EQ(value->illuminant(), 1);
    EXPECT_EQ(value->observer(), 0);
    EXPECT_NEAR(value->L(), expected.L, 1.0);
    EXPECT_NEAR(value->a(), expected.a, 1.5);
    EXPECT_NEAR(value->b(), expected.b, 1.5);
    ++i;
  }
  cmsDeleteTransform(toLab);
  cmsCloseProfile(srgb);
  cmsCloseProfile(lab);
  EXPECT_TRUE(enginetest::mainLog().isEmpty());
}

TEST_F(WrapperPreview, ExtractingTooFewOrTooManyColoursAddsNothing) {
  const QString path = rgbPicture(20, 10);  // two colours
  QList<Patch> list;
  PatchVec patches(list);
  EXPECT_FALSE(wrapper->extractColorsFromImage(patches, path, 0));
  // More colours than the picture has is an engine error, while 0 is ignored with an INFO line. In
  // both cases the list stays empty.
  EXPECT_FALSE(wrapper->extractColorsFromImage(patches, path, 5));
  EXPECT_TRUE(list.isEmpty());
  const QStringList log = enginetest::mainLog();
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].startsWith(QLatin1String("INFO")));
  EXPECT_TRUE(log[0].endsWith(
      QLatin1String("VantorSDKWrapper::extractColorsFromImage(): Attempted to extract 0 colors from image. Ignored.")));
  EXPECT_TRUE(log[1].startsWith(QLatin1String("ERROR")));
  // The engine's own error text follows the path, so the line is not compared to its end.
  EXPECT_TRUE(log[1].contains(QStringLiteral("Error extracting colors from the image: %1; error: ").arg(path)));
}

// ---- CMYK+n profiles ---------------------------------------------------------------

namespace {

// Each inner vector must hold L*, a* and b*, as the three are read without a length check. The
// order of the list is the order of the patches.
QList<Patch> labTargets(const std::vector<std::vector<double>>& colors) {
  QList<Patch> list;
  for (const auto& lab : colors) {
    list << Patch();
    list.last().addTargetColor(LabColorValue(lab[0], lab[1], lab[2], 1, 0));
  }
  return list;
}

}  // namespace

TEST_F(WrapperPreview, CmykPlusNProfileNeedsSixToNinePatches) {
  // One below and one above the accepted counts. Six patches are paper, the four process solids
  // and one extra ink; nine hold four extra inks.
  for (int count : {5, 10}) {
    std::vector<std::vector<double>> colors(size_t(count), std::vector<double>{50, 0, 0});
    QList<Patch> list = labTargets(colors);
    PatchVec patches(list);
    // A text set beforehand shows that a refused count leaves errorText alone, where an empty
    // string could not tell.
    QString errorText = QStringLiteral("as before");
    EXPECT_FALSE(wrapper->createCmykPlusNProfile(patches, errorText)) << count;
    EXPECT_EQ(errorText, QStringLiteral("as before"));
  }
}

// The rebuilt profile is the one the printed estimates read: the extra ink's
// solid prints as the solid it was built from.
TEST_F(WrapperPreview, CmykPlusOneProfileRoundTripsItsSolids) {
  // The order is fixed: paper, cyan, magenta, yellow, black, then the extra ink. The device values
  // below are percentages in the same ink order, so 100 in the fifth place must give solid 5.
  const std::vector<std::vector<double>> solids{{95, 0, -2},  {55, -37, -50}, {48, 74, -3},
                                                {89, -5, 93}, {16, 0, 0},     {65, 45, 70}};
  QList<Patch> list = labTargets(solids);
  PatchVec patches(list);
  QString errorText;
  ASSERT_TRUE(wrapper->createCmykPlusNProfile(patches, errorText));
  EXPECT_TRUE(errorText.isEmpty());
  const struct {
    std::vector<double> device;
    size_t solid;
  } cases[] = {{{0, 0, 0, 0, 0}, 0}, {{100, 0, 0, 0, 0}, 1}, {{0, 0, 0, 0, 100}, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.solid);
    LabColorValue printed;
    // Reads the profile that createCmykPlusNProfile has just built, so this must follow the
    // successful call above.
    ASSERT_TRUE(wrapper->convertTargetColorToEstimatedLab(c.device, printed));
    const double dE = printed.deltaE(eDeltaE76, LabColorValue(solids[c.solid][0], solids[c.solid][1],
                                                              solids[c.solid][2], 1, 0));
    EXPECT_LT(dE, 3.0);
  }

  // Targets that are not L*a*b* are refused.
  QList<Patch> rgb;
  // Six patches is an accepted count, so the refusal can come from nothing but the colour kind.
  for (int i = 0; i < 6; ++i) {
    rgb << Patch();
    rgb.last().addTargetColor(KvCT::ColorValue::colorValueFactory(QColor(10 * i, 0, 0), KvCT::DevDependentRGB));
  }
  PatchVec rgbPatches(rgb);
  EXPECT_FALSE(wrapper->createCmykPlusNProfile(rgbPatches, errorText));
}

// ---- descriptions and small helpers ----------------------------------------------

TEST_F(WrapperPreview, ProfileDescriptions) {
  EXPECT_EQ(wrapper->profileDescription(enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData)),
            QStringLiteral("test"));
  EXPECT_FALSE(wrapper->profileDescription(ProfilesDirectory::instance()->srgbProfile()).isEmpty());
  // A file that cannot be read gives an empty description.
  EXPECT_TRUE(wrapper->profileDescription(QStringLiteral("/nonexistent/none.icc")).isEmpty());
}

TEST_F(WrapperPreview, ColoursAndNameValuePairs) {
  auto& engine = vdt::binder::vantor();
  int64_t err = 0;
  const double values[4] = {10, 20, 30, 40};
  // The array comes from new[] and is passed with its count to releaseColorArray; the test uses
  // neither the handles nor the array afterwards.
  auto* colors = new int64_t[2];
  for (int i = 0; i < 2; ++i)
    colors[i] =
        engine.call(VDT_FN(KvColorCreate), values, 4, 9, 0, &err);
  EXPECT_EQ(wrapper->colorCoordinates(colors[0]), (QList<double>{10, 20, 30, 40}));
  wrapper->releaseColorArray(colors, 2);
  // Handle 0 is no colour and gives an empty list.
  EXPECT_TRUE(wrapper->colorCoordinates(0).isEmpty());

  const int64_t map = engine.call(VDT_FN(KvNameValueMapCreate), &err);
  ASSERT_NE(map, 0);
  // Preset to a failure, so that the 0 below shows that addNameValuePair reported success itself.
  err = -1;
  wrapper->addNameValuePair(map, "Paper", QStringLiteral("Matt \u00E9t\u00E9"), &err);
  EXPECT_EQ(err, 0);
  // The accented text must survive the conversion both ways. Reading does not release the map,
  // which is done below.
  EXPECT_EQ(VantorUtilities::fromNameValueMap(map),
            (QMap<QString, QString>{{QStringLiteral("Paper"), QStringLiteral("Matt \u00E9t\u00E9")}}));
  engine.call(VDT_FN(KvNameValueMapRelease), map);
}
