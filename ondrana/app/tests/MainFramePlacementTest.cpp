// The main window comes back where it opened, start after start, on a bare
// X server (scripts/virtual-x.sh, Qt's xcb platform), where no window manager frames it
// and no title bar is ever drawn; and under a window manager that frames it
// only once it is shown (openbox, started by the test), a first start opens
// it whole on the screen.
#include "app/tests/MainFrameTestPages.h"

#include "Screens.h"
#include "WindowManager.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

namespace {

constexpr int kLimitMs = 30000;

std::string text(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TEST(MainFrameWithoutAWindowManager, EveryStartOpensTheWindowWhereTheFirstDid) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  ASSERT_FALSE(vdt::desktop::windowManagerFrames());
  mainframetest::MainFrameTestWorld world;
  QRect first;
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    std::unique_ptr<MainFrame> frame = world.makeFrame();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get(), kLimitMs));
    QTest::qWait(100);
    // Nothing frames it: the content is the whole window.
    EXPECT_EQ(text(frame->frameGeometry()), text(frame->geometry()));
    if (start == 0)
      first = frame->geometry();
    else
      EXPECT_EQ(text(frame->geometry()), text(first));
    // The close keeps the window's place for the next start.
    frame->close();
  }
}

using vdt::test::framed;

class MainFrameUnderAWindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_EQ(manager.start(kLimitMs), "");
  }
  void TearDown() override { manager.stop(); }
  vdt::test::WindowManagerProcess manager;
};

// The first start (no place kept) sizes the window for its pages, as far as
// the screen has room: the manager's title bar and border count, so the
// whole frame, down to the captions under the bottom buttons, is on the
// screen, and stays there once the manager has framed it.
TEST_F(MainFrameUnderAWindowManager, AFirstStartOpensTheWholeWindowOnTheScreen) {
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame = world.makeFrame();
  frame->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return framed(*frame); }, kLimitMs));
  const QRect available = frame->screen()->availableGeometry();
  // The manager may settle the frame a moment after the window shows.
  QTest::qWaitFor([&] { return available.contains(frame->frameGeometry()); }, 5000);
  EXPECT_TRUE(available.contains(frame->frameGeometry()))
      << text(frame->frameGeometry()) << " on a screen of " << text(available);
  if (const QString dir = qEnvironmentVariable("VDT_SCREENSHOT_DIR"); !dir.isEmpty())
    frame->screen()->grabWindow(0).save(dir + QStringLiteral("/main-window-under-a-window-manager.png"));
  // The bottom bar's button with its caption.
  auto* bottom = frame->findChild<QWidget*>(QStringLiteral("fullScreenButton"));
  ASSERT_TRUE(bottom && bottom->isVisible());
  const QRect bottomOnScreen(bottom->mapToGlobal(QPoint(0, 0)), bottom->size());
  EXPECT_TRUE(available.contains(bottomOnScreen)) << "Full Screen at " << text(bottomOnScreen);
}

} // namespace
