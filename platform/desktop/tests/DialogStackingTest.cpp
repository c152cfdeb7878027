#include "DialogStacking.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Seen {
  QWindow* transientParent = nullptr;
  bool hadTheKeys = false;
};

// Opens the dialog modally, as a library or a box given no owner does; notes
// what it stood in front of and whether it had the keyboard, then closes it.
Seen runWithoutOwner(QDialog& dialog) {
  Seen seen;
  QTimer::singleShot(0, &dialog, [&] {
    seen.hadTheKeys = QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 5000);
    if (QWindow* own = dialog.windowHandle())
      seen.transientParent = own->transientParent();
    dialog.reject();
  });
  dialog.exec();
  return seen;
}

class DialogStacking : public ::testing::Test {
 protected:
  void SetUp() override {
    vdt::desktop::keepDialogsInFront(*qApp);
    opener.setWindowTitle(QStringLiteral("opener"));
    opener.resize(400, 300);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
  }
  QWidget opener;
};

TEST_F(DialogStacking, EveryDialogWithoutAnOwnerStandsInFrontOfItsOpenerAndGivesTheKeysBack) {
  const std::function<std::unique_ptr<QDialog>()> makers[] = {
      [] { return std::make_unique<QDialog>(); },
      [] { return std::make_unique<QMessageBox>(QMessageBox::Information, QString(), QStringLiteral("Saved.")); },
      [] {
        auto files = std::make_unique<QFileDialog>();
        files->setOption(QFileDialog::DontUseNativeDialog);
        return std::unique_ptr<QDialog>(std::move(files));
      },
  };
  int kind = 0;
  for (const auto& make : makers) {
    SCOPED_TRACE(kind++);
    const std::unique_ptr<QDialog> dialog = make();
    const Seen seen = runWithoutOwner(*dialog);
    EXPECT_EQ(seen.transientParent, opener.windowHandle());
    EXPECT_TRUE(seen.hadTheKeys);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener; }, 5000));
  }
}

TEST_F(DialogStacking, ADialogOpenedFromADialogGivesTheKeysBackToThatDialog) {
  QDialog first;
  Seen inner;
  bool backToFirst = false;
  QTimer::singleShot(0, &first, [&] {
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &first; }, 5000));
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("Replace it?"));
    inner = runWithoutOwner(box);
    backToFirst = QTest::qWaitFor([&] { return QApplication::activeWindow() == &first; }, 5000);
    first.reject();
  });
  first.exec();
  EXPECT_EQ(inner.transientParent, first.windowHandle());
  EXPECT_TRUE(backToFirst);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener; }, 5000));
}

} // namespace

namespace {
// Where the dialog stood while it was shown modally.
QRect shownAt(QDialog& dialog) {
  QRect at;
  QTimer::singleShot(0, &dialog, [&] {
    QTest::qWaitFor([&] { return dialog.isVisible(); }, 5000);
    at = dialog.frameGeometry();
    dialog.reject();
  });
  dialog.exec();
  return at;
}
} // namespace

// A dialog without a shown owner is centred on the window it is opened
// from, wherever that window was moved: a box given no parent, a library's
// dialog, and a file dialog whose owner (the warning before it) has closed.
TEST_F(DialogStacking, ADialogWithoutAShownOwnerIsCentredOnItsOpener) {
  // Moved to the screen's lower right, away from its centre.
  const QRect screen = opener.screen()->availableGeometry();
  const QPoint corner = screen.bottomRight() - QPoint(420, 320);
  opener.move(corner);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opener.pos() == corner; }, 5000));
  QWidget closedWarning;
  closedWarning.setWindowFlags(Qt::Dialog);
  closedWarning.setGeometry(100, 100, 300, 150);
  const std::function<std::unique_ptr<QDialog>()> makers[] = {
      [] { return std::make_unique<QMessageBox>(QMessageBox::Warning, QString(), QStringLiteral("Replace it?")); },
      [] {
        auto dialog = std::make_unique<QDialog>();
        dialog->resize(240, 160);
        return dialog;
      },
      [] {
        // Stacked by its caller before it shows, as the print dialogs are.
        auto setUp = std::make_unique<QDialog>();
        setUp->resize(260, 180);
        vdt::desktop::standInFrontOfOpener(setUp.get());
        return setUp;
      },
      [&closedWarning] {
        auto files = std::make_unique<QFileDialog>(&closedWarning);
        files->setOption(QFileDialog::DontUseNativeDialog);
        files->resize(300, 200);  // one that fits beside the screen's edge
        return std::unique_ptr<QDialog>(std::move(files));
      },
  };
  int kind = 0;
  for (const auto& make : makers) {
    SCOPED_TRACE(kind++);
    const std::unique_ptr<QDialog> dialog = make();
    const QRect at = shownAt(*dialog);
    ASSERT_TRUE(at.isValid());
    const QPoint off = at.center() - opener.frameGeometry().center();
    // Within a few pixels: a box settles its size as it shows.
    EXPECT_LE(std::abs(off.x()), 40) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    EXPECT_LE(std::abs(off.y()), 40) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
  }
}

// A dialog its code placed stays where it was put.
TEST_F(DialogStacking, ADialogPlacedByItsCodeStaysThere) {
  opener.move(620, 140);
  QDialog dialog;
  dialog.resize(200, 100);
  dialog.move(30, 40);
  EXPECT_EQ(shownAt(dialog).topLeft(), QPoint(30, 40));
}
