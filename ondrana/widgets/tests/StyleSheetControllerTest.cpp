/*
 * Checks how StyleSheetController brings style files from disk to the application and to
 * registered widgets. A test writes a file through StyleFiles, builds a controller on it, then
 * calls loadStyleSheet or reloadAll, or replaces the file and lets the event loop run, and reads
 * styleSheet() back. The application's sheet is shared by the whole process, so several tests
 * plant a marker text there to tell an applied sheet from one left alone. StyleFiles is declared
 * first in each test and so outlives the controllers; it clears the sheet at the end.
 */
#include "widgets/StyleSheetController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Style files beside the test program, named for this process so that tests
// running at once do not meet; removed afterwards.
class StyleFiles {
 public:
  // The list can hold names that were never written, such as "absent"; QFile::remove just returns
  // false for them. The empty sheet keeps one test's look from reaching the next, since qApp lives
  // on between tests.
  ~StyleFiles() {
    for (const QString& name : names_)
      QFile::remove(StyleSheetController::stylePath(name));
    qApp->setStyleSheet(QString());
  }
  // The same base gives the same name, so a second write or replace hits the same file, which is
  // listed once for removal: with process id 4711, "app" is "style-4711-app.qss" each time.
  QString name(const QString& base) {
    const QString n = QStringLiteral("style-%1-%2.qss").arg(QCoreApplication::applicationPid()).arg(base);
    if (!names_.contains(n))
      names_ << n;
    return n;
  }
  // Writes the file in place.
  QString write(const QString& base, const QByteArray& content) {
    const QString n = name(base);
    QFile file(StyleSheetController::stylePath(n));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The data may sit in QFile's buffer until the object is destroyed at the return, so callers
    // find the full content once they have the name.
    file.write(content);
    return n;
  }
  // Saves as editors do: a new file renamed over the old one.
  void replace(const QString& base, const QByteArray& content) {
    const QString n = name(base);
    const QString path = StyleSheetController::stylePath(n);
    QFile file(path + QStringLiteral(".new"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    // Closing flushes the content before the rename, so the new file is complete the moment it
    // takes over the path. QFile::rename would refuse here, as the target usually exists.
    file.close();
    ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData());
  }

 private:
  QStringList names_;
};

} // namespace

TEST(StyleSheetController, TheApplicationFileIsAppliedUpToItsFirstZeroByte) {
  StyleFiles files;
  // The lengths 48 and 25 are given because a QByteArray built from a plain literal would end at
  // the zero byte: 23 characters, the zero and 24 more make 48. With the zero in front nothing is
  // left, so an empty sheet is applied. In the last row the byte 0xFC is ü in Latin-1 and not
  // valid UTF-8, so the expected text pins down how the file is decoded.
  const struct {
    QByteArray content;
    QString applied;
  } cases[] = {
      {QByteArray("QPushButton { color: red; }"), QStringLiteral("QPushButton { color: red; }")},
      {QByteArray("QLabel { color: blue; }\0QLabel { color: green; }", 48), QStringLiteral("QLabel { color: blue; }")},
      {QByteArray("\0QLabel { color: green; }", 25), QString()},
      {QByteArray("QLabel { font-family: \"Gr\xfc\x6e\"; }"), QStringLiteral("QLabel { font-family: \"Grün\"; }")},
  };
  for (const auto& c : cases) {
    // Each row starts from a sheet that none of them expects, so an equal result can only come
    // from this round's controller.
    qApp->setStyleSheet(QStringLiteral("QWidget {}"));
    const QString name = files.write(QStringLiteral("app"), c.content);
    StyleSheetController controller(name, qApp);
    EXPECT_EQ(qApp->styleSheet(), c.applied);
  }
}

TEST(StyleSheetController, AMissingFileOrNoApplicationChangesNothing) {
  StyleFiles files;
  qApp->setStyleSheet(QStringLiteral("QWidget {}"));
  // name() only makes the name and writes no file, so this controller finds nothing to read.
  StyleSheetController missing(files.name(QStringLiteral("absent")), qApp);
  EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QWidget {}"));
  const QString name = files.write(QStringLiteral("app"), "QLabel { color: red; }");
  // This file does exist, so it is the null application alone that keeps the sheet as it was.
  StyleSheetController without(name, nullptr);
  EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QWidget {}"));
  // Registered widgets still work.
  QWidget widget;
  const QString own = files.write(QStringLiteral("own"), "QWidget { color: blue; }");
  without.registerWidget(own, &widget);
  without.loadStyleSheet(own);
  EXPECT_EQ(widget.styleSheet(), QStringLiteral("QWidget { color: blue; }"));
}

TEST(StyleSheetController, ARegisteredFileStylesOnlyItsWidgetAndItsMenuBarsMenus) {
  StyleFiles files;
  const QString app = files.write(QStringLiteral("app"), "QLabel { color: red; }");
  StyleSheetController controller(app, qApp);
  QMainWindow window;
  // The menus exist before the registration, and each is expected to carry the window's sheet text
  // itself.
  QMenu* fileMenu = window.menuBar()->addMenu(QStringLiteral("File"));
  QMenu* editMenu = window.menuBar()->addMenu(QStringLiteral("Edit"));
  QWidget other;
  const QString own = files.write(QStringLiteral("window"), "QMenu { color: green; }");
  controller.registerWidget(own, &window);
  EXPECT_TRUE(controller.watchedFiles().contains(StyleSheetController::stylePath(own)));
  // This text differs from the application's file, so a load that also reapplied that file would
  // be noticed.
  qApp->setStyleSheet(QStringLiteral("changed elsewhere"));
  controller.loadStyleSheet(own);
  EXPECT_EQ(window.styleSheet(), QStringLiteral("QMenu { color: green; }"));
  EXPECT_EQ(fileMenu->styleSheet(), QStringLiteral("QMenu { color: green; }"));
  EXPECT_EQ(editMenu->styleSheet(), QStringLiteral("QMenu { color: green; }"));
  EXPECT_TRUE(other.styleSheet().isEmpty());
  EXPECT_EQ(qApp->styleSheet(), QStringLiteral("changed elsewhere"));
  // A name no widget has: the application's file is applied again.
  const QString stray = files.write(QStringLiteral("stray"), "QFrame { color: black; }");
  controller.loadStyleSheet(stray);
  EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QLabel { color: red; }"));
}

// A file whose widget is gone styles nothing: not the application in its
// place, whether loaded by name, reloaded with the rest or changed on disk;
// the other files still apply.
TEST(StyleSheetController, AWidgetGoneSinceItsRegistrationIsSkipped) {
  StyleFiles files;
  const QString app = files.write(QStringLiteral("app"), "QLabel { color: red; }");
  StyleSheetController controller(app, qApp);
  // On the heap so that it can be destroyed while its registration is still in the controller.
  auto* gone = new QWidget;
  QWidget kept;
  const QString own = files.write(QStringLiteral("own"), "QWidget { color: blue; }");
  const QString other = files.write(QStringLiteral("other"), "QWidget { color: gray; }");
  controller.registerWidget(own, gone);
  controller.registerWidget(other, &kept);
  delete gone;

  qApp->setStyleSheet(QStringLiteral("changed elsewhere"));
  controller.loadStyleSheet(own);
  EXPECT_EQ(qApp->styleSheet(), QStringLiteral("changed elsewhere"));

  files.replace(QStringLiteral("own"), "QWidget { color: green; }");
  files.replace(QStringLiteral("other"), "QWidget { color: black; }");
  // The watcher reports changes in the order they happened: once the other
  // file's change is applied, this one's has been handled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return kept.styleSheet() == QLatin1String("QWidget { color: black; }"); }, 5000));
  EXPECT_EQ(qApp->styleSheet(), QStringLiteral("changed elsewhere"));

  // Emptied so that the black sheet below can only come from reloadAll. The marker on the
  // application still stands for the same purpose.
  kept.setStyleSheet(QString());
  controller.reloadAll();
  EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QLabel { color: red; }"));
  EXPECT_EQ(kept.styleSheet(), QStringLiteral("QWidget { color: black; }"));
}

TEST(StyleSheetController, ReloadingEverythingAppliesEveryFileAndTheAntialiasedFont) {
  StyleFiles files;
  const QString app = files.write(QStringLiteral("app"), "QLabel { color: red; }");
  StyleSheetController controller(app, qApp);
  QWidget first, second;
  const QString a = files.write(QStringLiteral("a"), "QWidget { color: white; }");
  const QString b = files.write(QStringLiteral("b"), "QWidget { color: gray; }");
  controller.registerWidget(a, &first);
  controller.registerWidget(b, &second);
  qApp->setStyleSheet(QString());
  QFont plain = QApplication::font();
  // Takes the antialiasing flag away first; were it still set, the last check would prove nothing,
  // so the ASSERT below ends the test.
  plain.setStyleStrategy(QFont::PreferDefault);
  QApplication::setFont(plain);
  ASSERT_NE(QApplication::font().styleStrategy() & QFont::PreferAntialias, QFont::PreferAntialias);
  controller.reloadAll();
  EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QLabel { color: red; }"));
  EXPECT_EQ(first.styleSheet(), QStringLiteral("QWidget { color: white; }"));
  EXPECT_EQ(second.styleSheet(), QStringLiteral("QWidget { color: gray; }"));
  EXPECT_EQ(QApplication::font().styleStrategy() & QFont::PreferAntialias, QFont::PreferAntialias);
}

TEST(StyleSheetController, FilesReplacedOnDiskAreAppliedAgainEachTime) {
  StyleFiles files;
  // Started from another working folder: the files are still the ones
  // beside the program.
  const QString before = QDir::currentPath();
  QDir::setCurrent(QDir::tempPath());
  const QString app = files.write(QStringLiteral("app"), "QLabel { color: red; }");
  StyleSheetController controller(app, qApp);
  QWidget widget;
  const QString own = files.write(QStringLiteral("own"), "QWidget { color: blue; }");
  controller.registerWidget(own, &widget);
  files.replace(QStringLiteral("own"), "QWidget { color: green; }");
  // The change notice arrives through the event loop, which qWaitFor keeps running; it gives up
  // after 5000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget.styleSheet() == QLatin1String("QWidget { color: green; }"); }, 5000));
  // A second replacement checks that watching goes on: a watch tied to the old file ends when
  // another is renamed over its path.
  files.replace(QStringLiteral("own"), "QWidget { color: yellow; }");
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget.styleSheet() == QLatin1String("QWidget { color: yellow; }"); }, 5000));
  files.replace(QStringLiteral("app"), "QLabel { color: purple; }");
  EXPECT_TRUE(QTest::qWaitFor([&] { return qApp->styleSheet() == QLatin1String("QLabel { color: purple; }"); }, 5000));
  // The folder belongs to the whole process. The waits above use EXPECT, so a timeout still
  // reaches this line.
  QDir::setCurrent(before);
}
