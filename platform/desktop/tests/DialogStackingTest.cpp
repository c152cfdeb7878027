#include "DialogStacking.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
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
