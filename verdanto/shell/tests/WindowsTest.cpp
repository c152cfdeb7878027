// The shell's small windows: confirmation, workflow container, step panel and
// the crash log.
#include "CrashLog.h"
#include "DefaultLocalization.h"
#include "LoadingConfiguration.h"
#include "Errors.h"
#include "Extensions.h"
#include "Preferences.h"
#include "RefreshingPanel.h"
#include "TestSupport.h"
#include "Utilities.h"
#include "kvContainerControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// Answers the next modal dialog with a key, or with a click on the button
// whose text is given.
void answerNextDialog(std::function<void(QWidget*)> how) {
  // Call this before opening the dialog, as a modal dialog blocks its caller. The zero timer fires
  // in the dialog's own event loop, after this function has returned, which is why the callback is
  // captured by copy. With no modal window open, nothing happens.
  QTimer::singleShot(0, [how] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal)
      how(modal);
  });
}

// Supplies skin defaults that hold only the workflow background. The file has to be written and
// the override set before Preferences::Initialize, which loads the colour the containers use. The
// destructor clears the override but not the loaded preferences.
struct BackgroundSkin {
  QString root = vdt::test::makeTempFolder("res");
  explicit BackgroundSkin(const char* background) {
    QDir().mkpath(root + "/defaults");
    vdt::test::writeFile(root + "/defaults/defaults.xml",
                         QString("<dictionary><entry key=\"workflowbackgroundcolor\" value=\"%1\"/></dictionary>")
                             .arg(background)
                             .toUtf8());
    Extensions::setResourceFolderOverride(root);
    Preferences::Initialize("VIZi3");
  }
  ~BackgroundSkin() { Extensions::setResourceFolderOverride(QString()); }
};
} // namespace

TEST(Confirm, ReturnAndEscapeAnswerCancelOkAnswersTrue) {
  // Return must not confirm a deletion: it gives the same answer as Escape.
  answerNextDialog([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
  EXPECT_FALSE(Utilities::Confirm("Delete it?"));
  answerNextDialog([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(Utilities::Confirm(""));
  answerNextDialog([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText(), "This action cannot be undone.");
    // The button is found by its text; its click ends the dialog and lets Confirm return true.
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "OK")
        b->click();
  });
  EXPECT_TRUE(Utilities::Confirm("Remove this collection?"));
}

TEST(Containers, OpenSeesTheBackgroundAlreadySet) {
  BackgroundSkin skin("40,44,52");
  struct Page : kvContainerControl {
    QColor seen;
    // Records the colour while Open runs, so setting the background after Open would fail the
    // test.
    void Open() override { seen = palette().color(QPalette::Window); }
  } page;
  page.Event_Open();
  EXPECT_EQ(page.seen, QColor(40, 44, 52));
  // Without this flag Qt does not paint a child widget's palette background by itself.
  EXPECT_TRUE(page.autoFillBackground());
  kvContainerControl plain;
  // Event_Open is not called here: showing the container has to open it and set the colour.
  plain.show();
  EXPECT_TRUE(plain.isOpened());
  EXPECT_EQ(plain.palette().color(QPalette::Window), QColor(40, 44, 52));
}

TEST(Containers, WithoutSkinDefaultsOpenRaisesAndOpenIsNotRun) {
  // The loaded defaults are static and may remain from an earlier test. Without them Event_Open
  // raises before it reaches Open.
  Preferences::GUI.reset();
  struct Page : kvContainerControl {
    bool ran = false;
    void Open() override { ran = true; }
  } page;
  EXPECT_THROW(page.Event_Open(), vdt::shell::MissingObjectException);
  EXPECT_FALSE(page.ran);
}

TEST(Containers, RefreshingPanelShowsTheChosenPage) {
  RefreshingPanel panel;
  for (int i = 0; i < 3; ++i)
    panel.addWidget(new QWidget);
  int changes = 0;
  QObject::connect(&panel, &RefreshingPanel::Change, [&] { ++changes; });
  panel.DoSetPanel(2);
  EXPECT_EQ(panel.Value(), 2);
  // Choosing the page already shown emits no Change, so the count stays at 1.
  panel.DoSetPanel(2);
  EXPECT_EQ(panel.Value(), 2);
  EXPECT_EQ(changes, 1);
}

TEST(CrashLogWindow, LinesAppendAndSaveWritesThemWithoutTrailingNewline) {
  auto* log = CrashLog::report({"first 1", "first 2"});
  // While the window is open, a further report adds its lines there and returns the same object.
  EXPECT_EQ(CrashLog::report({"second"}), log);
  EXPECT_EQ(log->windowTitle(), "Error Log");
  EXPECT_EQ(log->Log()->count(), 3);
  EXPECT_EQ(log->data(), QStringList({"first 1", "first 2", "second"}));
  EXPECT_TRUE(log->StaticText1()->text().startsWith("An unexpected error has occurred."));

  QString proposed;
  // Stands in for the file dialog. An empty name means the user cancelled, and then the window
  // stays open.
  CrashLog::chooseSaveFile = [&](QWidget*, const QString& name) {
    proposed = name;
    return QString();
  };
  log->PushButton1_Action();
  EXPECT_EQ(proposed, "CrashLog.txt");
  EXPECT_TRUE(log->isVisible());

  const QString file = vdt::test::makeTempFolder() + "/CrashLog.txt";
  CrashLog::chooseSaveFile = [&](QWidget*, const QString&) { return file; };
  // Turns null when the window is deleted, so the check below never touches a dead object.
  QPointer<CrashLog> guard(log);
  log->PushButton1_Action();
  EXPECT_EQ(vdt::test::readFile(file), QByteArray("first 1\nfirst 2\nsecond"));
  // Deletion on close is only posted, and no event loop runs here to carry it out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  // The next report needs a new window, and the old lines do not come back.
  auto* fresh = CrashLog::report({"third"});
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->data(), QStringList({"third"}));
  fresh->close();
}

TEST(CrashLogWindow, EmptyLogSavesAnEmptyFileAndAFailedSaveRaises) {
  CrashLog log;
  const QString file = vdt::test::makeTempFolder() + "/empty.txt";
  CrashLog::chooseSaveFile = [&](QWidget*, const QString&) { return file; };
  // The window lives on the stack, so closing it after the save must not delete it.
  log.setAttribute(Qt::WA_DeleteOnClose, false);
  log.PushButton1_Action();
  // Checked separately from the content: with no lines the file must still be made.
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(vdt::test::readFile(file), QByteArray());
  // The folder does not exist, so the file cannot be opened and the save raises.
  CrashLog::chooseSaveFile = [&](QWidget*, const QString&) { return vdt::test::homeFolder() + "/no/such/dir/x.txt"; };
  EXPECT_THROW(log.PushButton1_Action(), vdt::shell::SaveFailedException);
}

TEST(CrashLogWindow, ResizingKeepsTheAnchors) {
  CrashLog log;
  log.setAttribute(Qt::WA_DeleteOnClose, false);
  // At this size the list keeps 20 pixels to the right (650 - 20 - 610) and 52 below (530 - 101 -
  // 377), so it stretches. The button keeps its 80 by 20 size and stays 20 from both edges, so it
  // moves.
  log.resize(650, 530);
  log.show();
  EXPECT_EQ(log.Log()->geometry(), QRect(20, 101, 610, 377));
  EXPECT_EQ(log.PushButton1()->geometry(), QRect(550, 490, 80, 20));
  EXPECT_EQ(log.StaticText1()->geometry(), QRect(20, 14, 610, 75));
}

TEST(LoadingWindow, ShowsTheMessageOnThreeLinesAndOnlyTheFirstCloses) {
  // Both windows are made with new, as closing one deletes it. The constructor also shows them.
  auto* first = new LoadingConfiguration();
  auto* second = new LoadingConfiguration();
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->size(), QSize(385, 152));
  EXPECT_EQ(first->Label1()->text(), "Loading the selected configuration.\n\nThis will take a few moments.");
  EXPECT_EQ(first->Label1()->alignment(), Qt::AlignCenter);
  // Centred across the window: (385 - 16) / 2 is 184.5, rounded up to 185.
  EXPECT_EQ(first->ProgressWheel1()->geometry(), QRect(185, 116, 16, 16));
  QPointer<LoadingConfiguration> a(first), b(second);
  EXPECT_TRUE(LoadingConfiguration::closeFirstOpen());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(a.isNull());
  ASSERT_FALSE(b.isNull());
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(LoadingConfiguration::closeFirstOpen());
  // The second window is closed but its deletion is still pending, and it must no longer count as
  // open.
  EXPECT_FALSE(LoadingConfiguration::closeFirstOpen());
}

TEST(BuiltInTexts, EnglishDefaults) {
  EXPECT_EQ(DefaultLocalization::klAbout(), "About");
  // The confirmation test above expects the same sentence in its dialog.
  EXPECT_EQ(DefaultLocalization::klActionCannotBeUndone(), "This action cannot be undone.");
  EXPECT_EQ(DefaultLocalization::klCancel(), "Cancel");
}
