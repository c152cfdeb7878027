// One frame of the uniformity surface drawn for real by Mesa on a virtual X
// server (scripts/virtual-x.sh, xcb platform): background, the band's middle colour
// over most of the surface, the dark end where one corner falls off, and the
// legend bar at the left edge.

#include "uniformity/DisplayUniformityResult3DView.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "core/XYZColorValue.h"

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QTest>

#include <gtest/gtest.h>

namespace {
int countOf(const QImage& frame, const QColor& colour, int tolerance = 2) {
  int n = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const QColor p = frame.pixelColor(x, y);
      if (std::abs(p.red() - colour.red()) <= tolerance && std::abs(p.green() - colour.green()) <= tolerance &&
          std::abs(p.blue() - colour.blue()) <= tolerance)
        ++n;
    }
  return n;
}
}  // namespace

TEST(UniformityResult3DFrame, RealFrameUnderXvfb) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  DisplayUniformityInfo info;
  info.measurements.clear();
  for (int i = 0; i < 9; ++i) {
    // The top-left corner 12 % darker than the rest.
    const double Y = i == 0 ? 88 : 100;
    KvCT::Patch patch;
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(0.9505 * Y, Y, 1.089 * Y));
    QMap<int, KvCT::Patch> cell;
    cell.insert(0, patch);
    info.measurements << cell;
  }
  DisplayUniformityResultsModel model(&info);
  DisplayUniformityResult3DView view;
  double tolerance = 3, deltaE = 1, deltaEab = 1;
  view.luminanceThreshold = &tolerance;
  view.deltaEThreshold = &deltaE;
  view.deltaEabThreshold = &deltaEab;
  view.setModel(&model);
  view.setGridSize(3);
  view.refreshData();
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ASSERT_TRUE(view.context() && view.context()->isValid());
  view.updateGL();
  const QImage frame = view.grabFramebuffer();
  const QByteArray keep = qgetenv("VDT_UNIFORMITY_3D_SCREENSHOT");
  if (!keep.isEmpty())
    frame.save(QString::fromLocal8Bit(keep));
  EXPECT_GT(countOf(frame, QColor(100, 100, 100)), 50000) << "background";
  EXPECT_GT(countOf(frame, QColor(158, 154, 200)), 10000) << "the band";
  EXPECT_GT(countOf(frame, QColor(70, 15, 130), 20), 20) << "the darkest corner";
  // The legend bar: its bottom strip the ramp's first colour, its middle the
  // band's, its top nearly the last.
  EXPECT_EQ(frame.pixelColor(27, 400 - 24), QColor(63, 0, 125));
  EXPECT_EQ(frame.pixelColor(27, 200), QColor(158, 154, 200));
  EXPECT_GT(frame.pixelColor(27, 24).red(), 240);
}
