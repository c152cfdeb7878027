// Frames drawn for real by Mesa on a virtual X server (the test runs under
// scripts/virtual-x.sh on the xcb platform): the solid and the floor must show.

#include "GLWindow.h"
#include "GamutFixture.h"
#include "SceneObjects.h"

#include "Extensions.h"
#include "kvListBox.h"

#include <QGuiApplication>
#include <QMenu>
#include <QOpenGLContext>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace gamuttest;

namespace {

struct Census {
  int colourful = 0;  // the solid's vertex colours
  int floor = 0;      // the grey floor, lit
  int background = 0;
};

Census census(const QImage& frame) {
  Census c;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const QColor p = frame.pixelColor(x, y);
      if (p.red() == 50 && p.green() == 50 && p.blue() == 50)
        ++c.background;
      else if (p.hsvSaturation() > 90 && p.value() > 60)
        ++c.colourful;
      else if (p.hsvSaturation() < 25 && p.value() > 70 && p.value() < 250)
        ++c.floor;
    }
  return c;
}

class RealFrame : public GamutTest {};

TEST_F(RealFrame, CanvasDrawsTheSolidOverTheFloor) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  GLViewer viewer;
  viewer.resize(389, 408);
  viewer.Event_Open();
  ProfileTransformInfo info(cmykProfile(), 0);
  viewer.AppendObject(info.GetOpenGLGroup());
  viewer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  QTest::qWait(50);
  ASSERT_TRUE(viewer.context() && viewer.context()->isValid());
  EXPECT_GE(viewer.context()->format().majorVersion(), 2);
  ASSERT_NE(viewer.floorPicture(), nullptr);
  const QImage withSolid = viewer.grabFramebuffer();
  const Census c = census(withSolid);
  EXPECT_GT(c.colourful, 2000) << "the solid";
  EXPECT_GT(c.floor, 2000) << "the floor";
  EXPECT_GT(c.background, 5000);
  // Without the solid its colours are gone, the floor stays.
  viewer.ClearAll();
  const Census empty = census(viewer.grabFramebuffer());
  EXPECT_LT(empty.colourful, c.colourful / 10);
  EXPECT_GT(empty.floor, 2000);
  viewer.Event_Close();
}

// The engine's gamut triangles do not all turn the same way: a face shows
// whichever way its corners run, or the solid has holes through which its
// inside shows (star-shaped where several faces meet).
TEST_F(RealFrame, AFaceShowsWhicheverWayItsCornersRun) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  int drawn[2] = {0, 0};
  for (int turn = 0; turn < 2; ++turn) {
    GLViewer viewer;
    viewer.resize(389, 408);
    viewer.Event_Open();
    auto a = std::make_shared<CoordinateGL>(-80, 60, -80, 0xFF2020);
    auto b = std::make_shared<CoordinateGL>(80, 60, -80, 0xFF2020);
    auto c = std::make_shared<CoordinateGL>(0, 60, 80, 0xFF2020);
    auto group = std::make_shared<OpenGLGroup>();
    group->objects.append(turn == 0 ? std::make_shared<TriangleGL>(a, b, c) : std::make_shared<TriangleGL>(a, c, b));
    viewer.AppendObject(group);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QTest::qWait(50);
    drawn[turn] = census(viewer.grabFramebuffer()).colourful;
    viewer.Event_Close();
  }
  EXPECT_GT(drawn[0], 1000);
  EXPECT_GT(drawn[1], 1000);
  EXPECT_NEAR(drawn[0], drawn[1], std::max(drawn[0], drawn[1]) / 10);
}

// The whole window with two profiles and colours; VDT_GAMUT_SCREENSHOT names
// a file to keep the picture in.
TEST_F(RealFrame, WindowWithTwoProfilesAndColours) {
  const QByteArray screenshot = qgetenv("VDT_GAMUT_SCREENSHOT");
  if (!screenshot.isEmpty()) {
    // The bundle's own skin for a picture of the real look.
    Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources"));
  }
  auto* window = new GLWindow();
  window->DoAddProfile(cmykProfile("Coated Press"));
  window->DoAddProfile(std::make_shared<KvProfileRef>(
      spottest::writeTestProfile(profiles, QStringLiteral("Newsprint"), spottest::TestProfile::Rgb)));
  GLWindow::showMenu = [](QMenu& menu, const QPoint&) { return menu.actions().at(3); };  // Green
  window->profileList_CellClick(1, 1, 0, 0);
  GLWindow::showMenu = [](QMenu& menu, const QPoint&) { return menu.actions().at(6); };  // 60 %
  window->profileList_CellClick(1, 2, 0, 0);
  GLWindow::showMenu = nullptr;
  window->AddColor(spottest::lab(55, 70, 40), true);
  window->AddColor(spottest::lab(55, -40, -45), true);
  window->AddColor(spottest::lab(80, 5, 70), true);
  window->Slider1()->setValue(55);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // Software rendering of 100 frames a second would only slow the test: the
  // grabs below draw their own frames.
  while (window->GL()->runCount() > 0)
    window->GL()->Stop();
  QTest::qWait(50);
  const QImage frame = window->GL()->grabFramebuffer();
  EXPECT_GT(census(frame).colourful, 2000);
  const QImage picture = window->grab().toImage();
  EXPECT_EQ(picture.size(), QSize(1069, 436));
  if (!screenshot.isEmpty()) {
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(screenshot)));
  }
  delete window;
}

}  // namespace
