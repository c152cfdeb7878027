// The main window comes back where it opened, start after start, on a bare
// X server (scripts/virtual-x.sh, Qt's xcb platform), where no window manager frames it
// and no title bar is ever drawn; and under a window manager that frames it
// only once it is shown (openbox, started by the test), a first start opens
// it whole on the screen.
#include "app/tests/MainFrameTestPages.h"

#include "Screens.h"
#include "WindowManager.h"
#include "workflow/WorkflowModel.h"
#include "app/Customization.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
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
// screen, and stays there once the manager has framed it, and when a
// workflow is entered.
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

  // Each workflow entered from its button in the selector keeps the whole
  // frame on the screen, its Next button and the bottom bar with it; Home
  // brings the selector back. The selector scrolls to a button the screen
  // is too low to show with the others.
  if (auto* pro = frame->findChild<QAbstractButton*>(QStringLiteral("_proModeButton")); pro && pro->isVisible())
    pro->click();
  auto* sections = frame->findChild<QScrollArea*>(QStringLiteral("workflowSectionsArea"));
  ASSERT_NE(sections, nullptr);
  const auto onTheScreen = [&](const QWidget* widget) {
    return widget && widget->isVisible() && available.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  };
  for (const char* start : {"btnPrinterProfiling", "btnDisplayProfiling", "btnTransmissiveProfiling"}) {
    SCOPED_TRACE(start);
    auto* button = frame->findChild<QAbstractButton*>(QString::fromLatin1(start));
    ASSERT_TRUE(QTest::qWaitFor([&] { return button && button->isVisible(); }, 5000));
    sections->ensureWidgetVisible(button);
    if (const QString dir = qEnvironmentVariable("VDT_SCREENSHOT_DIR"); !dir.isEmpty()) {
      QTest::qWait(1000);
      frame->screen()->grabWindow(0).save(dir + QStringLiteral("/main-window-under-a-window-manager-selector-%1.png").arg(start));
    }
    const auto wholeInView = [&] {
      const QRect inView(button->mapTo(sections->viewport(), QPoint(0, 0)), button->size());
      return sections->viewport()->rect().contains(inView);
    };
    EXPECT_TRUE(QTest::qWaitFor(wholeInView, 5000)) << "the selector shows the button cut";
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return WorkflowModel::instance() && WorkflowModel::instance()->step() > Step::LandingsPage; }, 10000));
    QTest::qWaitFor([&] { return available.contains(frame->frameGeometry()); }, 5000);
    EXPECT_TRUE(available.contains(frame->frameGeometry()))
        << text(frame->frameGeometry()) << " on a screen of " << text(available);
    EXPECT_TRUE(onTheScreen(frame->findChild<QWidget*>(QStringLiteral("_nextButton"))));
    EXPECT_TRUE(onTheScreen(bottom)) << "Full Screen at " << text(QRect(bottom->mapToGlobal(QPoint(0, 0)), bottom->size()));
    if (const QString dir = qEnvironmentVariable("VDT_SCREENSHOT_DIR"); !dir.isEmpty()) {
      // Once the left pane has slid to its page.
      QTest::qWait(1000);
      frame->screen()->grabWindow(0).save(dir + QStringLiteral("/main-window-under-a-window-manager-%1.png").arg(start));
    }
    auto* home = frame->findChild<QWidget*>(QStringLiteral("_homeButton"));
    ASSERT_TRUE(home && home->isVisible());
    QTest::mouseClick(home, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return WorkflowModel::instance() && WorkflowModel::instance()->step() == Step::LandingsPage; }, 10000));
  }
}

// A place kept by a start without a window manager (the window as high as
// the screen, nothing drawn above it) and opened under one: the manager's
// title bar and border count, and the whole frame is on the screen once
// the manager has framed it.
TEST_F(MainFrameUnderAWindowManager, APlaceKeptWithoutAManagerOpensWholeOnTheScreenUnderOne) {
  mainframetest::MainFrameTestWorld world;
  QByteArray kept;
  {
    std::unique_ptr<MainFrame> unframed = world.makeFrame();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    unframed->setGeometry(screen->availableGeometry());
    ASSERT_EQ(text(unframed->frameGeometry()), text(unframed->geometry()));
    kept = unframed->saveGeometry();
  }
  Customization* customization = Customization::instance();
  QSettings(customization->organizationName(), customization->applicationName()).setValue(QStringLiteral("geometry"), kept);
  std::unique_ptr<MainFrame> frame = world.makeFrame();
  frame->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return framed(*frame); }, kLimitMs));
  const QRect available = frame->screen()->availableGeometry();
  QTest::qWaitFor([&] { return available.contains(frame->frameGeometry()); }, 5000);
  EXPECT_TRUE(available.contains(frame->frameGeometry()))
      << text(frame->frameGeometry()) << " on a screen of " << text(available);
}

} // namespace
