// The launcher strip over bundles in the private home: the labels, their
// shown flags kept in the settings store across restarts, the menu's check
// boxes and Refresh, a click and a drop that start the application.
#include "Folders.h"
#include "assets/launcher/LauncherLabel.h"
#include "assets/launcher/LauncherModel.h"
#include "assets/launcher/tests/LauncherTestBundles.h"
#include "assets/launcher/LauncherUI.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Makes a bundle with the launch key set to true in the application support folder, where the
// strip's search finds it.
QString stripBundle(const QString& name, const QString& identifier) {
  return launchertest::makeBundle(vdt::desktop::applicationSupportFolder(), name + ".app", true, identifier);
}

// Waits for the bundle's program to write its notes and then removes them, so each call answers
// for one launch.
QStringList launchedWith(const QString& bundle) { return launchertest::argumentsOf(bundle); }

// Uses isHidden() because these tests do not show the launcher itself, and isVisible() would then
// be false for each label.
QList<bool> shown(const LauncherUI& ui) {
  QList<bool> flags;
  for (LauncherLabel* label : ui.appLabels()) flags << !label->isHidden();
  return flags;
}

class LauncherStrip : public ::testing::Test {
 protected:
  // The bundles must exist before a test makes its KvLauncher, whose constructor already searches.
  // Alpha becomes label 0 and Beta label 1.
  void SetUp() override {
    alpha = stripBundle("Alpha", "com.example.alpha");
    beta = stripBundle("Beta", "com.example.beta");
  }
  QString alpha, beta;
};

} // namespace

TEST_F(LauncherStrip, EveryApplicationHasALabelAndTheArrowFollows) {
  KvLauncher launcher;
  LauncherUI* ui = launcher.ui();
  ASSERT_EQ(ui->appLabels().size(), 2);
  // The bundles name an icon file that does not exist, so no picture replaces the name.
  EXPECT_EQ(ui->appLabels()[0]->text(), "Alpha");
  EXPECT_EQ(ui->appLabels()[0]->toolTip(), "Alpha");
  EXPECT_EQ(shown(*ui), (QList<bool>{true, true}));
  ASSERT_NE(ui->menuLabel(), nullptr);
  EXPECT_FALSE(ui->menuLabel()->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_EQ(launcher.getLayout(), ui->mainLayout());
  // The stretch, the two labels, the arrow's layout.
  EXPECT_EQ(ui->mainLayout()->count(), 4);
  EXPECT_EQ(ui->checkBoxes().size(), 2);
}

TEST_F(LauncherStrip, AHiddenApplicationStaysHiddenAfterARestart) {
  {
    // The inner scope destroys the first strip before the second one reads the store.
    KvLauncher launcher;
    launcher.ui()->appLabels()[1]->hideAction->trigger();
    EXPECT_EQ(shown(*launcher.ui()), (QList<bool>{true, false}));
  }
  KvLauncher again;
  EXPECT_EQ(shown(*again.ui()), (QList<bool>{true, false}));
  EXPECT_EQ(again.ui()->checkBoxes().size(), 2);
  EXPECT_FALSE(again.ui()->checkBoxes()[1]->isChecked());
}

TEST_F(LauncherStrip, StoredFlagsFollowTheIdentifierAndTheLastElementCounts) {
  {
    QSettings store("Korvel", "Ondrana");
    store.beginWriteArray("Applications To Launch");
    // Read in order, alpha goes from false to true, the identifier without a bundle is ignored and
    // beta is false, which gives {true, false}.
    const char* rows[][2] = {{"com.example.alpha", "false"}, {"com.example.gone", "false"}, {"com.example.alpha", "true"},
                             {"com.example.beta", "false"}};
    for (int i = 0; i < 4; ++i) {
      store.setArrayIndex(i);
      store.setValue("appID", rows[i][0]);
      store.setValue("appVisible", QString(rows[i][1]) == "true");
    }
    store.endArray();
  }
  KvLauncher launcher;
  EXPECT_EQ(shown(*launcher.ui()), (QList<bool>{true, false}));
}

TEST_F(LauncherStrip, CheckBoxesShowAndHideAndRefreshShowsAll) {
  {
    KvLauncher launcher;
    LauncherUI* ui = launcher.ui();
    // click() toggles the box and emits clicked, as a user would. The flag is stored when this
    // launcher is destroyed at the end of the scope.
    ui->checkBoxes()[0]->click();
    EXPECT_EQ(shown(*ui), (QList<bool>{false, true}));
  }
  KvLauncher launcher;
  LauncherUI* ui = launcher.ui();
  EXPECT_EQ(shown(*ui), (QList<bool>{false, true}));
  ui->refreshButton()->click();
  // The refresh starts from a timer and replaces the labels, so the condition asks for the list
  // afresh each time instead of keeping a label pointer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ui->appLabels().size() == 2 && !ui->appLabels()[0]->isHidden(); }, 5000));
  EXPECT_EQ(shown(*ui), (QList<bool>{true, true}));
  // Made while the first launcher is still alive, so the flags it reads were stored by the refresh
  // itself and not by a destructor.
  KvLauncher after;
  EXPECT_EQ(shown(*after.ui()), (QList<bool>{true, true}));
}

TEST_F(LauncherStrip, AClickStartsTheApplicationAndADropHandsItTheFile) {
  KvLauncher launcher;
  LauncherLabel* label = launcher.ui()->appLabels()[0];
  QTest::mouseClick(label, Qt::LeftButton);
  // Without arguments the script writes an empty line and "end"; argumentsOf() drops both, leaving
  // an empty list.
  EXPECT_TRUE(launchedWith(alpha).isEmpty());

  // The space and the "#" would be changed or cut off if the path were passed on as URL text.
  const QString file = QDir::tempPath() + "/my file #1.txt";
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  EXPECT_EQ(LauncherLabel::droppedFileText(&data), file);
  QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // event() is public in QObject but protected in QWidget, so the call goes through the base class
  // and still reaches the label's override.
  static_cast<QObject*>(label)->event(&drop);
  EXPECT_EQ(launchedWith(alpha), QStringList{file});

  // Another address goes on as its text, a backslash for "%5C".
  QString address = "https://example.com/a%5Cb";
  launcher.ui()->onOpenFile(0, address);
  EXPECT_EQ(launchedWith(alpha), QStringList{"https://example.com/a\\b"});
  QMimeData empty;
  EXPECT_TRUE(LauncherLabel::droppedFileText(&empty).isEmpty());
}
