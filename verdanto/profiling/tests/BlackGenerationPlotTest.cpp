// The black-generation plot: the ramp through a CMYK profile, where the
// curves land in a 270 x 270 picture, the hover bar, and the edges.
#include "ProfilingFixture.h"
#include "blackGenerationPlot.h"

using namespace proftest;

namespace proftest {
class Plot : public ProfilingTest {
 protected:
  static KvProfileRefPtr generic() {
    return std::make_shared<KvProfileRef>(
        QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/profiles/VDT Generic CMYK Profile.icc"));
  }
  // Whether a pixel within one of (x, y) has the colour.
  static bool near(const QImage& image, int x, int y, const QColor& colour) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.pixelColor(x + dx, y + dy) == colour)
          return true;
    return false;
  }
};
} // namespace proftest

TEST_F(Plot, TheRampThroughAProfileLandsWhereTheScalesSay) {
  blackGenerationPlot plot;
  plot.resize(270, 270);
  plot.SetProfile(generic());
  ASSERT_EQ(plot.c.size(), 101);
  ASSERT_EQ(plot.L.size(), 101);
  EXPECT_LT(plot.k.first(), 1.0);  // white prints no black
  EXPECT_GT(plot.k.last(), 50.0);  // black does
  EXPECT_GT(plot.L.first(), plot.L.last());
  const QImage image = plot.grab().toImage();
  ASSERT_EQ(image.size(), QSize(270, 270));
  // The cyan curve lies on top; the black one shows where it is alone.
  for (int i : {10, 50, 90}) {
    const int x = 35 + 2 * i;
    EXPECT_TRUE(near(image, x, int(235 - 2 * plot.c[i]), QColor(0, 255, 255))) << "cyan at step " << i;
  }
  const int i = 100;
  EXPECT_TRUE(near(image, 35 + 2 * i - 1, int(235 - 2 * plot.k[i]), QColor(0, 0, 0)));
  // Margins stay white, the grid is grey.
  EXPECT_EQ(image.pixelColor(20, 150), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(55, 40), QColor(200, 200, 200));
  plot.SetProfile(nullptr);
  EXPECT_TRUE(plot.c.isEmpty() && plot.L.isEmpty());
}

TEST_F(Plot, HoverStepsAndTheBarText) {
  blackGenerationPlot plot;
  plot.resize(270, 270);
  plot.c = plot.m = plot.y = plot.k = plot.L = QVector<double>(101, 0.0);
  plot.c[40] = 52.4;
  plot.m[40] = 41.0;
  plot.y[40] = 39.6;
  plot.k[40] = 8.2;
  plot.L[40] = 59.7;
  plot.MouseMove(35 + 80, 100);
  EXPECT_EQ(plot.mouseOverX, 40);
  EXPECT_EQ(plot.topBarText(), "Input 40% C52 M41 Y40 K8   L*60");
  const struct {
    int x, y;
    int64_t step;
  } cases[] = {{35, 100, 0}, {235, 100, 100}, {34, 100, -1}, {236, 100, -1}, {100, 34, -1}, {100, 236, -1}};
  for (const auto& c : cases) {
    plot.MouseMove(c.x, c.y);
    EXPECT_EQ(plot.mouseOverX, c.step) << c.x << "," << c.y;
  }
  // The reverse conversion one short: the bar reads no L value past the end.
  plot.L.removeLast();
  plot.MouseMove(235, 100);
  EXPECT_EQ(plot.mouseOverX, 100);
  EXPECT_EQ(plot.topBarText(), "Input 100% C0 M0 Y0 K0");
  plot.mouseOverX = -1;
  EXPECT_EQ(plot.topBarText(), "Black Generation");
}

TEST_F(Plot, SmallControlsHaveNoPlotAreaAndNoHover) {
  for (const QSize size : {QSize(70, 270), QSize(270, 70), QSize(40, 40)}) {
    blackGenerationPlot plot;
    plot.resize(size);
    plot.c = plot.m = plot.y = plot.k = plot.L = QVector<double>(101, 50.0);
    plot.MouseMove(35, 35);
    EXPECT_EQ(plot.mouseOverX, -1);
    EXPECT_FALSE(plot.grab().toImage().isNull());
  }
}

TEST_F(Plot, AProfileWithFewerThanFourChannelsLeavesThePlotEmpty) {
  blackGenerationPlot plot;
  plot.resize(270, 270);
  plot.SetProfile(generic());
  ASSERT_EQ(plot.c.size(), 101);
  plot.SetProfile(std::make_shared<KvProfileRef>(
      QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/profiles/sRGB-Profile.icc")));
  EXPECT_TRUE(plot.c.isEmpty() && plot.k.isEmpty() && plot.L.isEmpty());
  plot.MouseMove(135, 135);
  EXPECT_EQ(plot.mouseOverX, -1);
  EXPECT_EQ(plot.topBarText(), "Black Generation");
}
