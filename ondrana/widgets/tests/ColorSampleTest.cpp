/*
 * Paints colour samples into small images, mostly without a scene, and checks single pixels along
 * with the bounds, pen and flags. The painted() helper shifts the origin by 5, so the sample's
 * point (x, y) appears at pixel (x + 5, y + 5), and near() compares the channels with a tolerance.
 * A parameterised suite runs the display modes over one patch with a red target and a grey
 * measurement. The test for light readings changes the display's white point, which is shared
 * state, and puts it back at its end.
 */
#include "widgets/ColorSample.h"

#include "Binder.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using namespace KvCT;

namespace {

class ColorSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    ASSERT_TRUE(vdt::binder::vantor().available());
  }

  static Patch redPatch() {
    Patch patch;
    patch.addTargetColor(new RgbColorValue(255, 0, 0));
    return patch;
  }

  // The sample painted at (5, 5) of a white picture, as a scene would place it.
  static QImage painted(ColorSample& sample) {
    // A 100-unit sample has bounds of 110 by 110, so the picture is 110 pixels each way. The shift
    // by 5 below moves the bounds' corner at (-5, -5) to pixel (0, 0).
    QImage image(int(sample.boundingRect().width()), int(sample.boundingRect().height()),
                 QImage::Format_ARGB32);
    // A new QImage has undefined contents. White is also what the tests expect wherever the sample
    // paints nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(5, 5);
    // The style option is null here, so paint() has to work without one.
    sample.paint(&painter, nullptr);
    return image;
  }

  // The tolerance is inclusive and applies to each channel by itself: with the default of 3, a red
  // of 252 matches 255 and 251 does not. Alpha is not compared.
  static bool near(const QColor& c, int r, int g, int b, int tolerance = 3) {
    return qAbs(c.red() - r) <= tolerance && qAbs(c.green() - g) <= tolerance && qAbs(c.blue() - b) <= tolerance;
  }
};

TEST_F(ColorSampleTest, BoundsReachFiveUnitsBeyondTheSquareWhateverThePen) {
  // The bounds do not follow the pen: 5 + 100 + 5 = 110 for all three widths. A new pen width
  // therefore leaves the item's geometry in a scene unchanged.
  for (double width : {0.0, 5.0, 17.9}) {
    ColorSample sample(redPatch(), 100);
    sample.setPenWidth(width);
    EXPECT_EQ(sample.boundingRect(), QRectF(-5, -5, 110, 110)) << width;
  }
}

TEST_F(ColorSampleTest, ConstructionSetsTheOutlineAndTheItemFlags) {
  ColorSample sample(redPatch(), 40);
  EXPECT_EQ(sample.pen().width(), 5);
  EXPECT_EQ(sample.pen().color(), QColor(Qt::black));
  EXPECT_TRUE(sample.rounded());
  EXPECT_EQ(sample.displayMode, ColorSample::TargetAndMeasured);
  EXPECT_FALSE(sample.highlightMatch);
  EXPECT_FALSE(sample.isMatch);
  EXPECT_TRUE(sample.flags() & QGraphicsItem::ItemIsSelectable);
  EXPECT_TRUE(sample.flags() & QGraphicsItem::ItemIsFocusable);
  EXPECT_EQ(sample.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ColorSampleTest, PenWidthIsTruncatedAndColourSetsTheOutline) {
  ColorSample sample(redPatch(), 40);
  sample.setPenWidth(3.9);
  // The sample keeps the exact width, while its pen gets the whole number below it: 3.9 becomes 3,
  // not 4.
  EXPECT_DOUBLE_EQ(sample.penWidth(), 3.9);
  EXPECT_EQ(sample.pen().width(), 3);
  sample.setColor(Qt::blue);
  EXPECT_EQ(sample.color(), QColor(Qt::blue));
  EXPECT_EQ(sample.pen().color(), QColor(Qt::blue));
}

TEST_F(ColorSampleTest, TheSampleKeepsItsOwnCopyOfThePatch) {
  auto* patch = new Patch(redPatch());
  ColorSample sample(*patch, 20);
  // The original is gone before the sample is painted, so a sample that only referred to it would
  // read freed memory.
  delete patch;
  const QImage image = painted(sample);
  EXPECT_TRUE(near(image.pixelColor(15, 15), 255, 0, 0)) << image.pixelColor(15, 15).name().toStdString();
}

TEST_F(ColorSampleTest, APatchWithoutMeasurementIsOneShapeInTheTargetColour) {
  ColorSample sample(redPatch(), 100);
  sample.setColor(Qt::green);
  // Pixels (30, 30) and (80, 80) lie in the two halves that a measured patch would split, so red
  // in both means no split. Pixel (55, 3) is the sample's point (50, -2), inside the 5-unit pen
  // centred on the top edge.
  const QImage image = painted(sample);
  EXPECT_TRUE(near(image.pixelColor(30, 30), 255, 0, 0));
  EXPECT_TRUE(near(image.pixelColor(80, 80), 255, 0, 0));
  // The outline runs along the edge of the square in the pen's colour.
  EXPECT_TRUE(near(image.pixelColor(55, 3), 0, 255, 0, 10)) << image.pixelColor(55, 3).name().toStdString();
  // Rounded: the corner of the square stays background.
  EXPECT_TRUE(near(image.pixelColor(3, 3), 255, 255, 255));
}

TEST_F(ColorSampleTest, AnUnroundedSampleFillsItsCorners) {
  ColorSample sample(redPatch(), 100);
  sample.setPenWidth(0);
  // A pen of width 0 still draws a thin line in QPainter. With the pen red as well, pixel (6, 6),
  // the sample's point (1, 1), is red whether fill or outline covers it.
  sample.setColor(Qt::red);
  sample.setRounded(false);
  const QImage image = painted(sample);
  EXPECT_TRUE(near(image.pixelColor(6, 6), 255, 0, 0)) << image.pixelColor(6, 6).name().toStdString();
}

struct ColorSampleModeCase {
  const char* name;
  // An int and not the enumeration, so that a value without a mode, such as 7, can be tested.
  int mode;
  QColor upperLeft;
  QColor lowerRight;
};

// GoogleTest finds this function through the argument's namespace and prints the case name in its
// reports in place of the struct's raw bytes.
void PrintTo(const ColorSampleModeCase& c, std::ostream* out) { *out << c.name; }

class ColorSampleModes : public ColorSampleTest, public ::testing::WithParamInterface<ColorSampleModeCase> {};

TEST_P(ColorSampleModes, TargetAndMeasuredColoursByDisplayMode) {
  Patch patch = redPatch();
  // A mid grey, whatever the white point.
  patch.addMeasuredColor(eIlluminationM0, new LabColorValue(50, 0, 0, KvIlluminantType(1), KvObserverType(0)));
  ColorSample sample(patch, 100);
  sample.displayMode = GetParam().mode;
  const QImage image = painted(sample);
  // The two points lie on either side of the diagonal: in split mode the upper left shows the
  // target and the lower right the measurement.
  const QColor ul = image.pixelColor(30, 30);
  const QColor lr = image.pixelColor(80, 80);
  // The tolerance is wider than the default because the grey goes through a colour conversion: Lab
  // 50, 0, 0 comes to about 119 per channel in sRGB.
  EXPECT_TRUE(near(ul, GetParam().upperLeft.red(), GetParam().upperLeft.green(), GetParam().upperLeft.blue(), 6))
      << ul.name().toStdString();
  EXPECT_TRUE(near(lr, GetParam().lowerRight.red(), GetParam().lowerRight.green(), GetParam().lowerRight.blue(), 6))
      << lr.name().toStdString();
}

// An unknown mode paints nothing, so both points keep the white background. The case names become
// part of the test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ColorSampleModes,
                         ::testing::Values(ColorSampleModeCase{"Split", 0, QColor(255, 0, 0), QColor(119, 119, 119)},
                                           ColorSampleModeCase{"TargetOnly", 1, QColor(255, 0, 0), QColor(255, 0, 0)},
                                           ColorSampleModeCase{"Measured", 2, QColor(119, 119, 119),
                                                               QColor(119, 119, 119)},
                                           ColorSampleModeCase{"Unknown", 7, QColor(255, 255, 255),
                                                               QColor(255, 255, 255)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorSampleTest, MeasuredModeWithoutAMeasurementShowsTheTarget) {
  ColorSample sample(redPatch(), 100);
  // Without a measurement this mode falls back to the target; a blank sample would leave the pixel
  // white.
  sample.displayMode = ColorSample::Measured;
  const QImage image = painted(sample);
  EXPECT_TRUE(near(image.pixelColor(80, 80), 255, 0, 0));
}

// A handheld's reading of a display carries the spectrum of the light first
// and its XYZ after it; a colorimeter's the XYZ alone. Both are drawn from the
// XYZ against the display's white, never from the spectrum taken as a
// surface's reflectance, which is black.
TEST_F(ColorSampleTest, AReadingOfLightIsDrawnFromItsXyzAgainstTheDisplaysWhite) {
  const int screen = ColorValue::currentDisplay();
  // The white point belongs to the display and not to this test, so the old value is kept for the
  // last line to restore.
  const XYZColorValue keptWhite = XYZColorValue::whitePoint(screen);
  XYZColorValue::setWhitePoint(XYZColorValue(114.06, 120.0, 130.68), screen);
  // Each component is about 0.4 of the white's, for example 48 / 120, so the reading is a neutral
  // grey for this display.
  const XYZColorValue grey(45.6, 48.0, 52.3);
  XYZColorValue drawnAlone(grey);
  const QColor expected = drawnAlone.displayRGB(screen);
  // Drawing from the spectrum would give black, so the expected colour must be clearly brighter
  // for the comparison below to tell the two apart.
  ASSERT_GT(expected.green(), 100) << expected.name().toStdString();
  for (const bool withSpectrum : {true, false}) {
    SCOPED_TRACE(withSpectrum ? "handheld" : "colorimeter");
    Patch patch = redPatch();
    auto* reading = new MeasuredColorValue(eIlluminationEmissive, nullptr);
    if (withSpectrum)
      reading->addColorValue(new SpectralColorValue(std::vector<double>(36, 0.0013), eDeviceCalibrationStandard(0)));
    reading->addColorValue(new XYZColorValue(grey));
    patch.addMeasuredColor(reading);
    ColorSample sample(patch, 100);
    // Pixel (80, 80) lies in the lower right half, where the default mode shows the measurement.
    const QColor measured = painted(sample).pixelColor(80, 80);
    EXPECT_TRUE(near(measured, expected.red(), expected.green(), expected.blue())) << measured.name().toStdString();
  }
  XYZColorValue::setWhitePoint(keptWhite, screen);
}

TEST_F(ColorSampleTest, OnlyMatchesStayOpaqueWhileMatchesAreHighlighted) {
  ColorSample sample(redPatch(), 100);
  sample.highlightMatch = true;
  // Highlighting is on but this sample is no match, so it is drawn at 10 %: green and blue become
  // 0.9 * 255, about 230, and red stays 255. The black outline fades to 230 in all channels.
  const QImage faded = painted(sample);
  // 10 % red over white, outline included.
  EXPECT_TRUE(near(faded.pixelColor(50, 50), 255, 230, 230)) << faded.pixelColor(50, 50).name().toStdString();
  EXPECT_TRUE(near(faded.pixelColor(55, 3), 230, 230, 230)) << faded.pixelColor(55, 3).name().toStdString();
  sample.isMatch = true;
  EXPECT_TRUE(near(painted(sample).pixelColor(50, 50), 255, 0, 0));
}

TEST_F(ColorSampleTest, AScenePaintsTheSampleAtItsPosition) {
  QGraphicsScene scene(0, 0, 100, 100);
  auto* sample = new ColorSample(redPatch(), 20);
  sample->setPenWidth(0);
  // The square covers 40 to 60 both ways, so (50, 50) is its centre and (20, 20) is background.
  sample->setPos(40, 40);
  scene.addItem(sample);
  QImage image(100, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Source and target rectangles are equal, so one scene unit is one pixel.
  scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
  painter.end();
  EXPECT_TRUE(near(image.pixelColor(50, 50), 255, 0, 0));
  EXPECT_TRUE(near(image.pixelColor(20, 20), 255, 255, 255));
}

}  // namespace
