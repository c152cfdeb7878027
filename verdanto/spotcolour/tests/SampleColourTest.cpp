// The colour sample: white until it has a colour, then the colour as the
// screen's transform gives it, kept until the next sample.
#include "SpotFixture.h"

#include "Errors.h"
#include "SampleColour.h"

#include <QImage>

#include <lcms2.h>

#include <cmath>

namespace {

using spottest::lab;

// Lab (D50) to 8-bit sRGB through LittleCMS's own profiles, relative
// colorimetric: what a display with the sRGB profile shows.
QColor independentSrgb(double L, double a, double b) {
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
  cmsHPROFILE srgbP = cmsCreate_sRGBProfile();
  // The relative intent maps the D50 white to the white of the display, so Lab 100, 0, 0 comes out
  // as 255 in all three channels.
  cmsHTRANSFORM t = cmsCreateTransform(labP, TYPE_Lab_DBL, srgbP, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
  const cmsCIELab in{L, a, b};
  unsigned char out[3] = {0, 0, 0};
  cmsDoTransform(t, &in, out, 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(srgbP);
  cmsCloseProfile(labP);
  return QColor(out[0], out[1], out[2]);
}

class SampleColourTest : public spottest::SpotTest {};

TEST_F(SampleColourTest, PingWithoutASampleFillsWhite) {
  SampleColour sample;
  // A fill other than white is set first; otherwise a ping that did nothing could pass.
  sample.setFillColor(QColor(10, 20, 30));
  sample.ping();
  EXPECT_EQ(sample.FillColor(), QColor(255, 255, 255));
  EXPECT_EQ(sample.refColour, nullptr);
}

TEST_F(SampleColourTest, ShowsTheColourAsTheScreenShowsIt) {
  struct Case {
    double L, a, b;
  };
  // A neutral gray, then one colour each leaning to red, to green and to blue, so that swapped
  // channels or a wrong sign of a or b would show.
  const Case cases[] = {{50, 0, 0}, {50, 60, 40}, {80, -30, 60}, {30, 10, -45}};
  for (const auto& c : cases) {
    SampleColour sample;
    sample.resize(98, 100);
    sample.SetSample(lab(c.L, c.a, c.b));
    ASSERT_NE(sample.refColour, nullptr);
    const QColor expected = independentSrgb(c.L, c.a, c.b);
    const QColor shown = sample.FillColor();
    // Up to 3 of 255 steps per channel are allowed, since two separately built transforms may
    // round differently.
    EXPECT_LE(std::abs(shown.red() - expected.red()), 3) << c.L << " " << c.a << " " << c.b;
    EXPECT_LE(std::abs(shown.green() - expected.green()), 3) << c.L << " " << c.a << " " << c.b;
    EXPECT_LE(std::abs(shown.blue() - expected.blue()), 3) << c.L << " " << c.a << " " << c.b;
  }
}

TEST_F(SampleColourTest, PaintsItsFill) {
  SampleColour sample;
  sample.resize(40, 30);
  sample.SetSample(lab(50, 60, 40));
  const QImage picture = sample.grab().toImage();
  // The middle of the 40 by 30 widget lies well inside the border, the corner pixel on it.
  EXPECT_EQ(picture.pixelColor(20, 15), sample.FillColor());
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(0, 0, 0));  // the design's black border
}

TEST_F(SampleColourTest, PingKeepsTheStoredColour) {
  SampleColour sample;
  sample.SetSample(lab(60, -20, 30));
  const QColor first = sample.FillColor();
  // This changes the fill but not refColour. The ping has to work the fill out again from the
  // stored colour, so the value set here must vanish.
  sample.setFillColor(QColor(1, 2, 3));
  sample.ping();
  EXPECT_EQ(sample.FillColor(), first);
}

TEST_F(SampleColourTest, AMissingColourRaisesAndKeepsTheSample) {
  SampleColour sample;
  sample.SetSample(lab(40, 20, 20));
  // Both the pointer and the fill are noted, to show that the exception comes before either of
  // them is changed.
  const auto kept = sample.refColour;
  const QColor shown = sample.FillColor();
  EXPECT_THROW(sample.SetSample(nullptr), vdt::shell::MissingObjectException);
  EXPECT_EQ(sample.refColour, kept);
  EXPECT_EQ(sample.FillColor(), shown);
}

}  // namespace
