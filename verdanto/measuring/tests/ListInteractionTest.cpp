// Clicks on the chart lists, appending and removing custom verification
// targets.
#include "ChartsFixture.h"

#include "ChartSources.h"
#include "FileActions.h"
#include "Extensions.h"
#include "KvDeviceHelper.h"
#include "QC.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

using namespace chartstest;

namespace {
// Builds the chart selection page over reference and tolerance files and checks what clicking,
// painting, appending, removing and embedding do to its lists. The tests that need charts write
// their files first and then call makePage, whose lists show them. The model in LastUsedZaDav and
// the confirm and moveToTrash hooks are static, so they are shared by every page and have to be
// set before the call that reads them. Results are read from the page itself, from the files left
// on disk, and from the fixture's toldUser and targetSelectedCount.
class ListInteraction : public ChartsTest {
 protected:
  void SetUp() override {
    ChartsTest::SetUp();
    useRealEngineWithProfiles();
    userReferences = Extensions::GetSupportFolder("VIZi3") + "/References/ZaDav";
    userTolerances = QC::GetQCFolder(false);
    QDir().mkpath(userTolerances);
  }
  QString userReferences, userTolerances;
};
} // namespace

TEST_F(ListInteraction, M1RowsAreRefusedForModelsWithoutM1) {
  const struct {
    qint64 zaDav;
    // A null message marks a model that accepts the row, so one loop covers the refused and the
    // accepted cases.
    const char* message;
  } cases[] = {{1, "This selection requires an ZaDav2 or ZaDav 3 with M1 support."}, {2, nullptr}, {3, nullptr}};
  // The same two charts go into the folder of each model, so the rows are alike in all three cases
  // and only the model decides the outcome.
  writeReference(configuration + "/References/ZaDav/A.reference", "Plain", 2, "SetA");
  writeReference(configuration + "/References/ZaDav/B.reference", "Press (m1)", 2, "SetB");
  writeReference(configuration + "/References/ZaDav 2/A.reference", "Plain", 2, "SetA");
  writeReference(configuration + "/References/ZaDav 2/B.reference", "Press (m1)", 2, "SetB");
  writeReference(configuration + "/References/ZaDav 3/A.reference", "Plain", 2, "SetA");
  writeReference(configuration + "/References/ZaDav 3/B.reference", "Press (m1)", 2, "SetB");
  writeToleranceSet(configuration + "/tolerances", "SetA");
  writeToleranceSet(configuration + "/tolerances", "SetB");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zaDav);
    KvDeviceHelper::LastUsedZaDav = c.zaDav;
    auto& p = makePage(2, 0);
    ASSERT_EQ(rowNames(p.TargetList[2]), (QStringList{"Plain", "Press (m1)"}));
    ASSERT_TRUE(p.getHasTargetSelection());
    // Row 1 is "Press (m1)". Its lower case m shows that the M1 mark is found whatever its case.
    const bool consumed = p.TargetList_CellClick(p.TargetList[2], 1, 0, 5, 5);
    if (c.message) {
      EXPECT_TRUE(consumed);
      EXPECT_EQ(p.shownToolTip, c.message);
      // A refused click also withdraws the selection that makePage had left: no row, no target,
      // and nothing to remove.
      EXPECT_EQ(TargetSelectionByDeviceWidget::selectedRow(p.TargetList[2]), -1);
      EXPECT_FALSE(p.getHasTargetSelection());
      EXPECT_FALSE(p.getSelectedTarget());
      EXPECT_FALSE(p.RemoveCustomVerificationTarget->isEnabled());
    } else {
      EXPECT_FALSE(consumed);
      EXPECT_TRUE(p.shownToolTip.isEmpty());
    }
    // A row without "(M1)" is never refused.
    EXPECT_FALSE(p.TargetList_CellClick(p.TargetList[2], 0, 0, 5, 5));
  }
}

TEST_F(ListInteraction, RowPaintingDrawsThePictureCentredOverTheHighlight) {
  writeReference(configuration + "/References/ZaDav 3/A.reference", "Plain", 2, "SetA");
  writeToleranceSet(configuration + "/tolerances", "SetA");
  auto& p = makePage(2, 0);
  kvListBox* list = p.TargetList[2];
  // The picture is six pixels lower than its row: 82 - 6 = 76. Drawn from y = 3 it ends at y = 78,
  // which leaves three lines of highlight above and three below.
  list->setDefaultRowHeight(82);
  list->setRowHeight(0, 82);
  QImage cell(520, 82, QImage::Format_ARGB32);
  // Filled black first, so that the green found later can only come from the painting.
  cell.fill(Qt::black);
  QPainter g(&cell);
  ASSERT_TRUE(p.TargetList_CellBackgrounPaint(list, g, 0, 0));
  // A paint device takes one painter at a time, so this one has to end before the next begins on
  // the same image.
  g.end();
  const QImage picture = TargetSelectionByDeviceWidget::rowPicture(list, 0);
  EXPECT_EQ(picture.height(), 76);
  // Selected: the highlight above and below the picture, the icon from (1, 3).
  EXPECT_EQ(cell.pixelColor(400, 1), QColor(0, 200, 0));
  EXPECT_EQ(cell.pixelColor(1, 3), picture.pixelColor(0, 0));
  QPainter none(&cell);
  // The list holds row 0 alone: 1 is just past its end and -1 is no row. Both are turned down with
  // false.
  EXPECT_FALSE(p.TargetList_CellBackgrounPaint(list, none, 1, 0));
  EXPECT_FALSE(p.TargetList_CellBackgrounPaint(list, none, -1, 0));
}

TEST_F(ListInteraction, AppendingANewCustomTarget) {
  writeReference(configuration + "/References/ZaDav 3/A.reference", "Plain", 2, "SetA");
  const QString file = vdt::test::makeTempFolder("custom") + "/New.reference";
  writeReference(file, "New one", 1, "Mine");
  writeToleranceSet(configuration + "/tolerances", "SetA");
  writeToleranceSet(configuration + "/tolerances", "Mine");
  const QString broken = QFileInfo(file).absolutePath() + "/Broken.reference";
  vdt::test::writeFile(broken, "not a chart");
  // A page of type 0 does not take the verification target: its list stays empty although the file
  // is a good one.
  auto& profile = makePage(0, 0);
  profile.TryAppendNewVerificationTarget(file);
  EXPECT_EQ(profile.TargetList[2]->rowCount(), 0);
  auto& p = makePage(2, 0);
  // Counted after the page is built, so that only signals caused by the appending would show.
  const int updates = targetSelectedCount;
  // An empty path and a file that is no chart add no row. The good file still goes in after them,
  // at the end of the list.
  p.TryAppendNewVerificationTarget(QString());
  p.TryAppendNewVerificationTarget(broken);
  p.TryAppendNewVerificationTarget(file);
  EXPECT_EQ(rowNames(p.TargetList[2]), (QStringList{"Plain", "New one"}));
  // Appending neither moves the selection to the new row nor announces a target.
  EXPECT_EQ(TargetSelectionByDeviceWidget::selectedRow(p.TargetList[2]), 0);
  EXPECT_EQ(targetSelectedCount, updates);
}

TEST_F(ListInteraction, RemovalMovesOnlyTheUsersFilesAndRelists) {
  // The "%2" in the name is also a place marker of QString::arg. If the name and the set were
  // filled in one after the other, the second step would turn the name into "50MySet Grey"; the
  // question expected below keeps it whole.
  writeReference(userReferences + "/Mine.reference", "50%2 Grey", 1, "MySet");
  writeToleranceSet(userTolerances, "MySet");
  auto& p = makePage(2, 0);
  ASSERT_EQ(rowNames(p.TargetList[2]), QStringList{"50%2 Grey"});
  ASSERT_TRUE(p.RemoveCustomVerificationTarget->isEnabled());
  QString asked;
  // The hook stands in for the question box. It keeps the text and answers no, after which file
  // and row must both remain.
  TargetSelectionByDeviceWidget::confirm = [&asked](const QString& m) {
    asked = m;
    return false;
  };
  p.RemoveCustomVerificationTarget_Action();
  EXPECT_EQ(asked, "Are you sure you want to permanently remove the custom verification \"50%2 Grey\" and "
                   "associated tolerances \"MySet\"?");
  EXPECT_TRUE(QFile::exists(userReferences + "/Mine.reference"));
  EXPECT_EQ(p.TargetList[2]->rowCount(), 1);
  // This also replaces the hook that refers to the local string, so the static member does not
  // outlive what it points to.
  TargetSelectionByDeviceWidget::confirm = [](const QString&) { return true; };
  p.RemoveCustomVerificationTarget_Action();
  EXPECT_FALSE(QFile::exists(userReferences + "/Mine.reference"));
  // The tolerance set goes with its chart. Its file is found by the set's name, here MySet.qet.
  EXPECT_FALSE(QFile::exists(userTolerances + "/MySet.qet"));
  EXPECT_EQ(p.TargetList[2]->rowCount(), 0);
  EXPECT_FALSE(p.getHasTargetSelection());
  EXPECT_TRUE(toldUser.isEmpty()) << toldUser.join('\n').toStdString();
}

// Remove Verification is offered for a standard the user made, never for
// one shipped in the configuration, whose files the removal leaves alone.
TEST_F(ListInteraction, RemovalIsOfferedOnlyForTheUsersOwnStandard) {
  writeReference(configuration + "/References/ZaDav 3/Shipped.reference", "Shipped", 1, "ShippedSet");
  writeToleranceSet(configuration + "/tolerances", "ShippedSet");
  writeReference(userReferences + "/Mine.reference", "Mine", 1, "MySet");
  writeToleranceSet(userTolerances, "MySet");
  KvDeviceHelper::LastUsedZaDav = 3;
  auto& p = makePage(2, 0);
  // The shipped chart is listed before the user's, and the row numbers below rely on that order.
  ASSERT_EQ(rowNames(p.TargetList[2]), (QStringList{"Shipped", "Mine"}));
  p.TargetList[2]->selectRow(0);
  ASSERT_EQ(p.getSelectedTarget()->getTestChartName(), "Shipped");
  EXPECT_FALSE(p.RemoveCustomVerificationTarget->isEnabled());
  p.TargetList[2]->selectRow(1);
  ASSERT_EQ(p.getSelectedTarget()->getTestChartName(), "Mine");
  EXPECT_TRUE(p.RemoveCustomVerificationTarget->isEnabled());
}

TEST_F(ListInteraction, AShippedToleranceSetStaysAndAFailedMoveIsReported) {
  // The user's own chart names a tolerance set that exists only in the configuration, so the chart
  // may be removed but its set may not.
  writeReference(userReferences + "/Mine.reference", "Mine", 1, "Shipped");
  writeToleranceSet(configuration + "/tolerances", "Shipped");
  auto& p = makePage(2, 0);
  ASSERT_TRUE(p.getHasTargetSelection());
  TargetSelectionByDeviceWidget::confirm = [](const QString&) { return true; };
  QStringList tried;
  // Notes each file it is asked to move and reports failure without touching it, so the files stay
  // for the checks below.
  TargetSelectionByDeviceWidget::moveToTrash = [&tried](const QString& file) {
    tried << QFileInfo(file).fileName();
    return false;
  };
  p.RemoveCustomVerificationTarget_Action();
  // Put back before the checks, because a failing ASSERT leaves the test at once and the static
  // hook would go on referring to the local list.
  TargetSelectionByDeviceWidget::moveToTrash = [](const QString& file) { return vdt::desktop::moveToTrash(file); };
  // The shipped set was not even tried.
  EXPECT_EQ(tried, QStringList{"Mine.reference"});
  EXPECT_TRUE(QFile::exists(configuration + "/tolerances/Shipped.qet"));
  EXPECT_TRUE(QFile::exists(userReferences + "/Mine.reference"));
  // ASSERT rather than EXPECT, since first() must not be called on an empty list.
  ASSERT_EQ(toldUser.size(), 1);
  EXPECT_TRUE(toldUser.first().contains("Mine.reference"));
  // Relisted: the chart is still there.
  EXPECT_EQ(rowNames(p.TargetList[2]), QStringList{"Mine"});
}

TEST_F(ListInteraction, QueriesOfTheSelection) {
  auto& p = makePage(0);
  EXPECT_EQ(p.getPrompt(), "");
  EXPECT_EQ(p.getSelectedDevice(), -1);
  EXPECT_FALSE(p.selectedDeviceActive());
  EXPECT_FALSE(p.useLegacyMode());
  EXPECT_EQ(description(), "No Selection");
  EXPECT_FALSE(p.saveTestChart[0]->isEnabled());
  // Choosing the family also selects a target, even with no instrument attached; the two states
  // are independent.
  pressFamily(1);
  EXPECT_EQ(p.getSelectedDevice(), 1);
  // Its instrument is not attached.
  EXPECT_FALSE(p.selectedDeviceActive());
  ASSERT_TRUE(p.getHasTargetSelection());
  // Both calls return the same chart object, not two equal ones.
  EXPECT_EQ(p.getSelectedTarget(), p.getMeasurementGrid());
  auto& v = makePage(2);
  EXPECT_FALSE(v.useLegacyMode());
}

TEST_F(ListInteraction, AHostPageEmbedsThePageAndHearsItsEvents) {
  // The host as the workflows place the page: 577 x 420, edges following it.
  QWidget host;
  host.resize(600, 500);
  // The host is the parent and deletes the page, so it is never deleted here.
  auto* embedded = new TargetSelectionByDeviceWidget(&host);
  embedded->setGeometry(10, 10, 577, 420);
  int selected = 0;
  QObject::connect(embedded, &TargetSelectionByDeviceWidget::targetSelected, [&selected] { ++selected; });
  host.show();
  embedded->setTargetType(0);
  embedded->deviceImage_Action(1);
  // At least one signal is required; how many the choice sends is left open.
  EXPECT_GE(selected, 1);
  EXPECT_TRUE(embedded->getHasTargetSelection());
  // Taller than its design: the list grows, the buttons keep to the bottom.
  EXPECT_EQ(embedded->printTestChart[0]->mapTo(embedded, QPoint(0, 0)).y() + 31, 120 + (420 - 120));
  EXPECT_GT(embedded->TargetList[0]->height(), 158);
  // Resized while shown, the button follows: its top moves from 420 - 31 = 389 to 470 - 31 = 439.
  embedded->setGeometry(10, 10, 577, 470);
  EXPECT_EQ(embedded->printTestChart[0]->mapTo(embedded, QPoint(0, 0)).y() + 31, 470);
}
