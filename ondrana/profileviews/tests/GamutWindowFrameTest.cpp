// A frame of the gamut window drawn for real by Mesa on a virtual X server
// (the test runs under scripts/virtual-x.sh on the xcb platform): the grey background,
// the gamut's lit faces in their palette colour, and the axes.

#include "core/GamutDescription.h"
#include "profileviews/GamutWindow.h"
#include "profileviews/ProfileGamut.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

struct Census {
  int background = 0;  // grey 128
  int face = 0;        // the palette's blue, lit
  int red = 0, green = 0, yellow = 0;  // the a* and b* axes
};

Census census(const QImage& frame) {
  const QColor face(49, 130, 189);
  Census c;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const QColor p = frame.pixelColor(x, y);
      if (p.red() == 128 && p.green() == 128 && p.blue() == 128)
        ++c.background;
      else if (p.red() > 200 && p.green() < 60 && p.blue() < 60)
        ++c.red;
      else if (p.green() > 200 && p.red() < 60 && p.blue() < 60)
        ++c.green;
      else if (p.red() > 200 && p.green() > 200 && p.blue() < 60)
        ++c.yellow;
      else if (p.value() > 40 && std::abs(p.hsvHue() - face.hsvHue()) <= 6 &&
               std::abs(p.hsvSaturation() - face.hsvSaturation()) <= 40)
        ++c.face;
    }
  return c;
}

} // namespace

TEST(GamutWindowFrame, RealFrameUnderXvfb) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  GamutWindow window;
  window.applyPageStyle();
  window.resize(500, 400);
  float* vertices = nullptr;
  int* faces = nullptr;
  int vertexCount = -1, faceCount = -1;
  extractProfileBoundary(QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/CMYK-Profile.icc"),
                         QStringLiteral("frame test"), &vertices, &faces, &vertexCount, &faceCount);
  ASSERT_EQ(faceCount, 1280);
  auto gamut = std::make_unique<GamutDescription>(vertices, vertexCount, faces, faceCount);
  gamut->applyPalette(0, QStringLiteral("CMYK-Profile.icc"), QString());
  gamut->drawMode = GamutDescription::DrawFaces | GamutDescription::DrawEdges;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(window.context() && window.context()->isValid());
  const Census empty = census(window.grabFramebuffer());
  EXPECT_GT(empty.background, 100000);
  EXPECT_GT(empty.red, 50);
  EXPECT_GT(empty.green, 50);
  EXPECT_GT(empty.yellow, 50);
  EXPECT_EQ(empty.face, 0);
  window.setGamutList({gamut.get()});
  window.updateGL();
  const QImage frame = window.grabFramebuffer();
  const QByteArray keep = qgetenv("VDT_GAMUT_WINDOW_SCREENSHOT");
  if (!keep.isEmpty())
    frame.save(QString::fromLocal8Bit(keep));
  const Census shown = census(frame);
  EXPECT_GT(shown.face, 10000) << "the gamut";
  EXPECT_LT(shown.background, empty.background);
  // The exact palette colour where a face meets the light head on is not
  // guaranteed; its hue is.
  window.clearGamutList();
}
