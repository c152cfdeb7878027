// The program's questions and notices open over its own main window while
// another window is active, not at the screen's centre nor over the window
// the user happens to be in. On the xcb platform (the test's second run,
// under a virtual X server) openbox frames the windows, and the screen is
// kept as a picture while each box is up.
#include "settings/MessagePresenter.h"
#include "settings/MessagePresenterChoices.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kOwnerLimitMs = 30000;

bool onTheXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool framedByTheWindowManager(const QWidget& w) { return w.frameGeometry().top() < w.geometry().top(); }

std::string rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// What a box showed of itself while it was up.
struct BoxPlacement {
  bool shown = false;
  QRect place;
  QWidget* parent = nullptr;
};

class BoxesOverTheProgramWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QCoreApplication::setApplicationName(QStringLiteral("Ondrana"));
    if (onTheXServer()) {
      const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
      ASSERT_FALSE(openbox.isEmpty()) << "openbox is one of the packages scripts/install-deps.sh installs";
      manager.start(openbox, {QStringLiteral("--sm-disable")});
      ASSERT_TRUE(manager.waitForStarted(kOwnerLimitMs));
      bool running = false;
      for (int tries = 0; !running && tries < 30; ++tries) {
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        running = QTest::qWaitFor([&] { return framedByTheWindowManager(probe); }, 1000);
      }
      ASSERT_TRUE(running) << "no window manager frames windows";
    }
    // The program's window on the left of the screen, away from its centre.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    main.setWindowTitle(QStringLiteral("Ondrana"));
    main.setGeometry(screen.x() + 40, screen.y() + 60, screen.width() * 2 / 5, screen.height() / 2);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  }

  // Another window on the right of the screen, new and so active (a window
  // manager gives a new window the keyboard, and takes no request for an
  // old one that a closed box's window got back).
  void anotherWindowActive() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    other = std::make_unique<QWidget>();
    other->setWindowTitle(QStringLiteral("Another window"));
    other->setGeometry(screen.x() + screen.width() * 3 / 5, screen.y() + screen.height() / 2, screen.width() / 4,
                       screen.height() / 4);
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get()));
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
  }

  void TearDown() override {
    if (manager.state() != QProcess::NotRunning) {
      manager.terminate();
      manager.waitForFinished(kOwnerLimitMs);
    }
  }

  // Runs what shows a box and, while the box is up, notes where it stands
  // (once the window manager has placed it), keeps the screen as `shot` on
  // the X server, then closes it.
  BoxPlacement whileShown(const std::function<void()>& show, const QString& shot) {
    BoxPlacement seen;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (seen.shown || !box || !box->isVisible())
        return;
      seen.shown = true;
      look.stop();
      if (onTheXServer())
        (void)QTest::qWaitFor([&] { return framedByTheWindowManager(*box); }, 5000);
      // Where it stands once it has settled. Its own rectangle, not its
      // frame's: until the window manager has framed it Qt knows no frame
      // (1x1 at its corner), and on a busy machine that took over 5 s.
      QTest::qWait(200);
      seen.place = box->geometry();
      seen.parent = box->parentWidget();
      if (onTheXServer()) {
        QDir().mkpath(QStringLiteral(VDT_BOX_SHOTS));
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(QStringLiteral(VDT_BOX_SHOTS)).filePath(shot + QStringLiteral(".png")));
      }
      box->done(0);
    });
    look.start();
    show();
    look.stop();
    return seen;
  }

  QMainWindow main;
  std::unique_ptr<QWidget> other;
  QProcess manager;
};

TEST_F(BoxesOverTheProgramWindow, EachQuestionAndNoticeStandsCentredOnTheMainWindow) {
  const struct {
    const char* what;
    const char* shot;
    std::function<void()> show;
  } boxes[] = {
      {"the leave question", "LeaveQuestion",
       [] {
         MessagePresenter::askYesToStay(nullptr, QStringLiteral("The chart is measured, but no file keeps its readings "
                                                                "yet: they are lost when you leave this workflow."));
       }},
      {"a workflow's question", "WorkflowQuestion",
       [] { WorkFlow::showQuestion(QStringLiteral("Do you want to replace the measurement?")); }},
      {"a workflow's warning", "WorkflowWarning",
       [] { WorkFlow::showWarning(QStringLiteral("The measurement file could not be read.")); }},
      {"the saved notice", "SavedNotice",
       [] {
         Utilities::showMessageWithDontAsk(
             QStringLiteral("Profile saved successfully.\nClick \"Ok\" to dismiss this dialog,\nthen click \"Home\" "
                            "button to continue."),
             QString(), QStringLiteral("Don't show me this message again."));
       }},
      {"the completed notice", "CompletedNotice", [] { Utilities::showMeasurementCompletedWithDontAsk(true, false); }},
      {"a corner box", "CornerBox",
       [] {
         MessagePresenter::askWithInformative(
             MessagePresenter::Kind::Information, nullptr, QStringLiteral("QeTarvo 3 info"),
             QStringLiteral("The corner patches have been located."),
             QStringLiteral("If the corner patch locations are correct, click 'OK' to read all patches, or 'Cancel' "
                            "to start over."),
             MessagePresenter::Buttons::OkCancel);
       }},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.what);
    ASSERT_NO_FATAL_FAILURE(anotherWindowActive());
    const BoxPlacement seen = whileShown(box.show, QStringLiteral("BoxesOverTheProgramWindow.") + QLatin1String(box.shot));
    ASSERT_TRUE(seen.shown) << "no box came up";
    EXPECT_EQ(seen.parent, &main);
    // A window manager may nudge a box by its frame; the screen's centre and
    // the other window lie far off.
    const QPoint off = seen.place.center() - main.geometry().center();
    EXPECT_LE(std::abs(off.x()), 40) << rectText(seen.place) << " over " << rectText(main.geometry());
    EXPECT_LE(std::abs(off.y()), 40) << rectText(seen.place) << " over " << rectText(main.geometry());
  }
}

} // namespace

namespace {

// Where a box goes when the program's main window is not the window it
// belongs to: over the window the asking page is in, over the program's
// modal dialog that asks, over a measuring run's window that stays on top of
// the main window; never over another window the user is in.
TEST_F(BoxesOverTheProgramWindow, ABoxStandsOverThePagesDialogOrRunWindowWhereThereIsOne) {
  ASSERT_NO_FATAL_FAILURE(anotherWindowActive());
  EXPECT_EQ(MessagePresenter::ownerWindow(), &main);

  QWidget settings;
  settings.setWindowTitle(QStringLiteral("Settings"));
  auto* page = new QWidget(&settings);
  settings.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
  EXPECT_EQ(MessagePresenter::ownerWindow(page), &settings);
  // A page not shown asks over the main window.
  QWidget hiddenPage;
  EXPECT_EQ(MessagePresenter::ownerWindow(&hiddenPage), &main);
  settings.hide();

  QDialog asking(&main);
  asking.setWindowModality(Qt::ApplicationModal);
  asking.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&asking));
  EXPECT_EQ(MessagePresenter::ownerWindow(), &asking);
  asking.hide();

  QWidget run;
  run.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  run.setGeometry(main.geometry());
  run.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&run));
  EXPECT_EQ(MessagePresenter::ownerWindow(), &run);
  run.hide();
  EXPECT_EQ(MessagePresenter::ownerWindow(), &main);
}

} // namespace

namespace {

// The environment variable that makes this executable the second copy of
// the program in the test below; its value is the file whose presence tells
// that copy to answer its question and end.
constexpr const char* kSecondCopyVariable = "VDT_BOX_SECOND_COPY";

// Two copies of the program on one X server, each asking a question at once,
// the second copy's window the active one: each box stands over its own
// copy's main window, where a click answers that copy's question and no
// other. (Two processes share no box; before, the first copy's box stood at
// the screen's centre.)
TEST_F(BoxesOverTheProgramWindow, TwoCopiesAskingAtOnceEachAskOverTheirOwnWindow) {
  if (!onTheXServer())
    GTEST_SKIP() << "two copies share a screen only on the X server";
  const QString answered =
      QDir::temp().filePath(QStringLiteral("vdt-second-copy-%1").arg(QCoreApplication::applicationPid()));
  QFile::remove(answered);
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QLatin1String(kSecondCopyVariable), answered);
  second.setProcessEnvironment(environment);
  second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  second.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=BoxesOverTheProgramWindowSecondCopy.*")});
  ASSERT_TRUE(second.waitForStarted(kOwnerLimitMs));
  // Its question is up over its window, which is active.
  QByteArray said;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        said += second.readAllStandardOutput();
        return said.contains("asking\n") || second.state() == QProcess::NotRunning;
      },
      kOwnerLimitMs))
      << said.toStdString();
  ASSERT_TRUE(said.contains("asking\n")) << said.toStdString();
  EXPECT_EQ(QApplication::activeWindow(), nullptr) << "the second copy's window is not the active one";

  const BoxPlacement seen = whileShown(
      [] {
        MessagePresenter::askYesToStay(nullptr, QStringLiteral("The chart is measured, but no file keeps its "
                                                               "readings yet: they are lost when you leave this "
                                                               "workflow."));
      },
      QStringLiteral("BoxesOverTheProgramWindow.TwoCopies"));
  QFile mark(answered);
  ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
  mark.close();
  ASSERT_TRUE(second.waitForFinished(kOwnerLimitMs));
  QFile::remove(answered);
  said += second.readAllStandardOutput();
  EXPECT_EQ(second.exitCode(), 0) << said.toStdString();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.parent, &main);
  const QPoint off = seen.place.center() - main.geometry().center();
  EXPECT_LE(std::abs(off.x()), 40) << rectText(seen.place) << " over " << rectText(main.geometry());
  EXPECT_LE(std::abs(off.y()), 40) << rectText(seen.place) << " over " << rectText(main.geometry());
}

// The second copy of the test above: its main window on the right of the
// screen, and its own question over it until the first copy has asked.
class BoxesOverTheProgramWindowSecondCopy : public ::testing::Test {};

TEST_F(BoxesOverTheProgramWindowSecondCopy, AsksOverItsOwnWindow) {
  const char* answered = std::getenv(kSecondCopyVariable);
  if (!answered)
    GTEST_SKIP() << "the second copy that TwoCopiesAskingAtOnceEachAskOverTheirOwnWindow starts";
  QCoreApplication::setApplicationName(QStringLiteral("Ondrana"));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QMainWindow main;
  main.setWindowTitle(QStringLiteral("Ondrana (second copy)"));
  main.setGeometry(screen.x() + screen.width() * 11 / 20, screen.y() + screen.height() * 2 / 5, screen.width() * 2 / 5,
                   screen.height() / 2);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  ASSERT_TRUE(QTest::qWaitFor([&] { return framedByTheWindowManager(main); }, kOwnerLimitMs));
  main.activateWindow();
  (void)QTest::qWaitForWindowActive(&main);
  QRect place;
  QWidget* parent = nullptr;
  QTimer::singleShot(0, [&] {
    QTimer* look = new QTimer(&main);
    look->setInterval(20);
    QObject::connect(look, &QTimer::timeout, [&, look] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible())
        return;
      look->stop();
      (void)QTest::qWaitFor([&] { return framedByTheWindowManager(*box); }, 5000);
      QTest::qWait(200);
      place = box->geometry();
      parent = box->parentWidget();
      std::fputs("asking\n", stdout);
      std::fflush(stdout);
      (void)QTest::qWaitFor([&] { return QFile::exists(QString::fromLocal8Bit(answered)); }, kOwnerLimitMs);
      box->done(0);
    });
    look->start();
  });
  MessagePresenter::askYesToStay(nullptr, QStringLiteral("The display is measured, but no profile or measurement "
                                                         "file keeps its readings yet: they are lost when you leave "
                                                         "this workflow."));
  EXPECT_EQ(parent, &main);
  const QPoint off = place.center() - main.geometry().center();
  EXPECT_LE(std::abs(off.x()), 40) << rectText(place) << " over " << rectText(main.geometry());
  EXPECT_LE(std::abs(off.y()), 40) << rectText(place) << " over " << rectText(main.geometry());
}

} // namespace
