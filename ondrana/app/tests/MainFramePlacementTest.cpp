// The main window comes back where it opened, start after start, on a bare
// X server (xvfb-run, Qt's xcb platform), where no window manager frames it
// and no title bar is ever drawn.
#include "app/tests/MainFrameTestPages.h"

#include "Screens.h"

#include <QGuiApplication>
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

} // namespace
