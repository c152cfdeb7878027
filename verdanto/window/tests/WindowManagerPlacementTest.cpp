// The main window comes back where the user left it, start after start, on
// a bare X server and on one whose window manager frames a window only once
// it is shown (scripts/virtual-x.sh, Qt's xcb platform, openbox started by the test).
#include "GlobalAccess.h"
#include "InstrumentsFixture.h"
#include "DialogStacking.h"
#include "Screens.h"
#include "SkinFixture.h"
#include "VDTWindow.h"
#include "WindowManager.h"
#include "Vantor.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <string>
#include <gtest/gtest.h>

namespace {

constexpr int kLimitMs = 30000;

using vdt::test::framed;

std::string text(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Counts the move events a window hears once its frame is known.
class MoveCounter : public QObject {
 public:
  MoveCounter(QWidget& window, int& count) : window_(window), count_(count) { window_.installEventFilter(this); }
  ~MoveCounter() override { window_.removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Move && framed(window_))
      ++count_;
    return false;
  }

 private:
  QWidget& window_;
  int& count_;
};

// The main window on the test's X server, with the engine and a skin.
class OnTheXServer : public instest::InstrumentsTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    InstrumentsTest::SetUp();
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    skin = std::make_unique<skintest::TestSkin>();
  }
  void TearDown() override {
    skin.reset();
    GlobalAccess::notifier = nullptr;
    InstrumentsTest::TearDown();
  }
  std::unique_ptr<skintest::TestSkin> skin;
};

// Before the manager of the test below starts: a bare X server, where no
// title bar is drawn and a window stays where it was put.
class WithoutAWindowManager : public OnTheXServer {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnTheXServer::SetUp());
    ASSERT_FALSE(vdt::desktop::windowManagerFrames());
  }
};

TEST_F(WithoutAWindowManager, EveryStartOpensTheWindowWhereTheFirstDid) {
  QRect first;
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    auto window = std::make_unique<VDTWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kLimitMs));
    QTest::qWait(100);
    // Nothing frames it: the content is the whole window.
    EXPECT_EQ(text(window->frameGeometry()), text(window->geometry()));
    if (start == 0)
      first = window->geometry();
    else
      EXPECT_EQ(text(window->geometry()), text(first));
    window->close();
  }
}

// A notice shown over the window, as the program's dialogs are (no owner,
// application-modal, a title and no close button): it takes the keyboard,
// and where no title bar or border is drawn round it, it draws its own
// border, the screen showing it round its edge.
TEST_F(WithoutAWindowManager, ADialogDrawsItsOwnBorderAndTakesTheKeyboard) {
  vdt::desktop::keepDialogsInFront(*qApp);
  auto window = std::make_unique<VDTWindow>();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kLimitMs));
  QDialog notice(nullptr);
  notice.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
  notice.setWindowModality(Qt::ApplicationModal);
  notice.setFixedSize(600, 299);
  notice.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice, kLimitMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == notice.windowHandle(); }, kLimitMs));
  auto* own = notice.findChild<QWidget*>(QStringLiteral("vdtOwnFrame"));
  ASSERT_NE(own, nullptr) << "no border of its own";
  EXPECT_EQ(own->geometry(), notice.rect());
  QTest::qWait(100);
  const QImage screen = notice.screen()->grabWindow(0).toImage();
  const QRect at = notice.geometry();
  const QString dir = qEnvironmentVariable("VDT_SCREENSHOT_DIR");
  if (!dir.isEmpty())
    screen.copy(at.adjusted(-20, -20, 20, 20)).save(dir + QStringLiteral("/dialog-without-window-manager.png"));
  const QColor border = notice.palette().color(QPalette::Mid);
  EXPECT_EQ(screen.pixelColor(at.left(), at.center().y()).rgb(), border.rgb());
  EXPECT_EQ(screen.pixelColor(at.center().x(), at.top()).rgb(), border.rgb());
  EXPECT_NE(screen.pixelColor(at.left() + 5, at.center().y()).rgb(), border.rgb());
  notice.hide();
}

// A window manager that starts, or starts again, while the window shows
// frames it as it stands: the window learns its frame then, not only at the
// next move the user makes.
TEST_F(OnTheXServer, AWindowShownBeforeTheManagerStartedLearnsItsFrame) {
  ASSERT_FALSE(vdt::desktop::windowManagerFrames());
  auto window = std::make_unique<VDTWindow>();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kLimitMs));
  window->move(300, 150);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry().topLeft() == QPoint(300, 150); }, kLimitMs));
  ASSERT_EQ(text(window->frameGeometry()), text(window->geometry()));
  int framedMoves = 0;
  MoveCounter counter(*window, framedMoves);
  vdt::test::WindowManagerProcess manager;
  ASSERT_EQ(manager.start(kLimitMs), "");
  // The manager has drawn its title bar round the window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowHandle()->frameMargins().top() > 0; }, kLimitMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return framed(*window); }, kLimitMs));
  EXPECT_EQ(text(window->frameGeometry()), text(window->windowHandle()->frameGeometry()));
  // Whatever places the window by its frame hears of it as of a move.
  EXPECT_TRUE(QTest::qWaitFor([&] { return framedMoves > 0; }, kLimitMs));
  window->close();
  manager.stop();
}

class UnderAWindowManager : public OnTheXServer {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnTheXServer::SetUp());
    ASSERT_EQ(manager.start(kLimitMs), "");
  }
  void TearDown() override {
    manager.stop();
    OnTheXServer::TearDown();
  }
  vdt::test::WindowManagerProcess manager;
};

// The manager frames the dialog: it draws no border of its own.
TEST_F(UnderAWindowManager, ADialogDrawsNoBorderOfItsOwn) {
  vdt::desktop::keepDialogsInFront(*qApp);
  ASSERT_TRUE(vdt::desktop::windowManagerFrames());
  QDialog notice(nullptr);
  notice.setFixedSize(600, 299);
  notice.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice, kLimitMs));
  EXPECT_EQ(notice.findChild<QWidget*>(QStringLiteral("vdtOwnFrame")), nullptr);
}

TEST_F(UnderAWindowManager, TheMainWindowComesBackWhereTheUserLeftIt) {
  QRect left;
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    auto window = std::make_unique<VDTWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed(*window); }, kLimitMs));
    if (start == 0) {
      // The user drags the window by its title bar.
      window->move(300, 150);
      ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == QPoint(300, 150); }, kLimitMs));
      left = window->geometry();
    } else {
      // The manager may settle the frame a moment after the window shows.
      QTest::qWaitFor([&] { return window->geometry() == left; }, kLimitMs);
      EXPECT_EQ(text(window->geometry()), text(left));
      EXPECT_EQ(text(window->frameGeometry()).substr(0, 8), "300,150 ");
    }
    window->close();
  }
}

} // namespace
