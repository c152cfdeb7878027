#include "DialogStacking.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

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

namespace {
// A dialog that grows once it shows, as a file dialog does when its folder
// has been read: a taller part is added on the first pass of its loop.
class GrowingDialog : public QDialog {
 public:
  GrowingDialog() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Files")));
    buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
  }
  QDialogButtonBox* buttons = nullptr;
  bool grown = false;

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] {
      auto* list = new QWidget;
      list->setMinimumSize(500, 420);
      static_cast<QVBoxLayout*>(layout())->insertWidget(1, list);
      layout()->activate();
      grown = true;
    });
  }
};

// Where the dialog and its buttons stood, shown modally, once `settled`.
struct Settled {
  QRect frame;
  QList<QRect> buttons;
};
Settled settledAt(QDialog& dialog, const std::function<bool()>& settled) {
  Settled seen;
  QTimer::singleShot(0, &dialog, [&] {
    if (!QTest::qWaitFor([&] { return dialog.isVisible(); }, 5000)) {
      dialog.reject();
      return;
    }
    if (!QTest::qWaitFor(settled, 5000)) {
      dialog.reject();
      return;
    }
    QCoreApplication::processEvents();
    seen.frame = dialog.frameGeometry();
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
      if (b->isVisible() && qobject_cast<const QDialogButtonBox*>(b->parentWidget()))
        seen.buttons << QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    dialog.reject();
  });
  dialog.exec();
  return seen;
}
} // namespace

// On an 800 x 600 screen (the offscreen one), a dialog centred on a tall
// window and growing after it was placed stays on the screen with every
// button of it: the file dialog that follows a closed warning, and a dialog
// that grows on its first pass.
TEST_F(DialogStacking, ADialogThatGrowsAfterItIsPlacedStaysOnTheScreen) {
  const QRect screen = opener.screen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(800, 600)) << "the screen these places are for";
  // The main window on such a screen: taller than the screen, as its pages
  // need.
  opener.setGeometry(37, 0, 725, 806);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opener.geometry() == QRect(37, 0, 725, 806); }, 5000));
  QWidget closedWarning;
  closedWarning.setWindowFlags(Qt::Dialog);
  closedWarning.setGeometry(100, 100, 300, 150);
  // Each with what it waits for: the file dialog has its size as it shows.
  const std::function<std::pair<std::unique_ptr<QDialog>, std::function<bool()>>()> makers[] = {
      [&closedWarning] {
        auto files = std::make_unique<QFileDialog>(&closedWarning, QStringLiteral("Load"), QDir::tempPath());
        files->setOption(QFileDialog::DontUseNativeDialog);
        return std::make_pair(std::unique_ptr<QDialog>(std::move(files)), std::function<bool()>([] { return true; }));
      },
      [] {
        auto growing = std::make_unique<GrowingDialog>();
        const GrowingDialog* seen = growing.get();
        return std::make_pair(std::unique_ptr<QDialog>(std::move(growing)),
                              std::function<bool()>([seen] { return seen->grown; }));
      },
  };
  int kind = 0;
  for (const auto& make : makers) {
    SCOPED_TRACE(kind++);
    const auto [dialog, settled] = make();
    const Settled at = settledAt(*dialog, settled);
    ASSERT_TRUE(at.frame.isValid());
    EXPECT_TRUE(screen.contains(at.frame))
        << at.frame.x() << "," << at.frame.y() << " " << at.frame.width() << "x" << at.frame.height();
    ASSERT_FALSE(at.buttons.isEmpty());
    for (const QRect& button : at.buttons)
      EXPECT_TRUE(screen.contains(button)) << button.x() << "," << button.y();
  }
}

// A box that settles its size as it shows (a message box fitting a long text
// and its informative line, a dialog growing on its first pass) stands
// centred on its opener once it has its size.
TEST_F(DialogStacking, ADialogThatSettlesItsSizeAsItShowsStaysCentredOnItsOpener) {
  opener.setGeometry(120, 80, 560, 440);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opener.geometry() == QRect(120, 80, 560, 440); }, 5000));
  const std::function<std::pair<std::unique_ptr<QDialog>, std::function<bool()>>()> makers[] = {
      [] {
        auto box = std::make_unique<QMessageBox>(
            QMessageBox::Warning, QString(),
            QStringLiteral("Selecting a different chart will discard all measurements of the chart on display, "
                           "those of every page and pass."));
        box->setInformativeText(QStringLiteral("This action cannot be undone."));
        box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        return std::make_pair(std::unique_ptr<QDialog>(std::move(box)), std::function<bool()>([] { return true; }));
      },
      [] {
        auto growing = std::make_unique<GrowingDialog>();
        const GrowingDialog* seen = growing.get();
        return std::make_pair(std::unique_ptr<QDialog>(std::move(growing)),
                              std::function<bool()>([seen] { return seen->grown; }));
      },
  };
  int kind = 0;
  for (const auto& make : makers) {
    SCOPED_TRACE(kind++);
    const auto [dialog, settled] = make();
    const Settled at = settledAt(*dialog, settled);
    ASSERT_TRUE(at.frame.isValid());
    const QPoint off = at.frame.center() - opener.frameGeometry().center();
    EXPECT_LE(std::abs(off.x()), 2) << at.frame.x() << "," << at.frame.y() << " " << at.frame.width() << "x"
                                    << at.frame.height();
    EXPECT_LE(std::abs(off.y()), 2) << at.frame.x() << "," << at.frame.y() << " " << at.frame.width() << "x"
                                    << at.frame.height();
  }
}
