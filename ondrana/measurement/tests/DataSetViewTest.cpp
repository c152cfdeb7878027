/*
 * Checks the page that shows one of two data sets as a grid of colour samples, with file name,
 * calibration standard and illumination choice. Role 1 shows set A and role 2 set B, both fed by
 * one shared model. The tests change the model's patch lists in place and mostly emit its update
 * signal themselves, then inspect the page's scene and labels. Others drive the import buttons
 * through a stubbed file chooser, and pick a condition while watching the workflow's mismatch
 * check.
 */
#include "measurement/DataSetView.h"

#include "widgets/ChartFileDialog.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "analysis/DataAnalysisModel.h"
#include "core/DeviceColorValues.h"
#include "measurement/IlluminationConditionWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "measurement/MeasurementConditionWidget.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "TestPictures.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The patches have ink targets but no readings. The first channel steps by 6 and wraps at 100, so
// neighbouring patches differ: patch 16 has 96 and patch 17 has 2.
QList<KvCT::Patch> inkPatches(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    KvCT::ColorValue* ink = KvCT::deviceColorValueForChannels({double(i * 6 % 100), 40, 0, 0});
    patch.setTargetColor(ink);
    delete ink;
    patches.append(patch);
  }
  return patches;
}

class DataSetViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkFlow::createInstance(WorkflowKind::DataAnalysis);
    chart_.colorSpace = 1;
    // The two standards differ on purpose: half A is expected to name standard 1 and half B
    // standard 4, so a mix-up would show.
    chart_.setCalibrationStandard(1, WorkflowKind::Unknown);
    chart_.setTargetCalibration(4);
  }
  // The chooser is global and may hold a lambda that refers to a test's local variables, so it is
  // removed before the next test.
  void TearDown() override { ChartFileDialog::setChooser({}); }
  TestChartInfo chart_;
  // The model keeps the address of chart_, so chart_ has to be declared before it and thereby
  // outlive it.
  DataAnalysisModel model_{nullptr, &chart_, nullptr, nullptr};
};

TEST_F(DataSetViewTest, GridOfSquareCells) {
  // Expected layout on a scene 10000 units wide: the column count in these cases is the whole part
  // of the square root plus one. Ten patches give 3 + 1 = 4 columns of 2500, and the last, index
  // 9, sits in column 1 of row 2, at (2500, 5000). Sixteen give 5 columns of 2000, with index 15
  // at column 0 of row 3.
  const struct {
    int count;
    int cell;
    QPointF last;
  } cases[] = {{1, 5000, {0, 0}}, {10, 2500, {2500, 5000}}, {16, 2000, {0, 6000}}, {0, 0, {}}};
  for (const auto& c : cases) {
    DataSetView page(&model_, 1);
    QSignalSpy meta(&page, &DataSetView::sgUpdateMetaInfo);
    model_.getDataSetA() = inkPatches(c.count);
    model_.setDataSetAFileName(QStringLiteral("/some/folder/set.mxf"));
    // Writing through the reference from getDataSetA notifies nobody, so the update is emitted by
    // hand; exactly one meta information signal must follow.
    emit model_.sgUpdateDataSetA();
    ASSERT_EQ(meta.count(), 1);
    EXPECT_EQ(meta.at(0).at(0).toString(), QString::number(c.count));
    // Ascending stacking order puts the sample added last at the end, which makes items.last() the
    // last patch.
    const QList<QGraphicsItem*> items = page.chartScene()->items(Qt::AscendingOrder);
    ASSERT_EQ(items.size(), c.count);
    // An empty set has no last item to inspect. Its file name and standard stay off the page even
    // though model and chart have them.
    if (c.count == 0) {
      EXPECT_TRUE(page.dataSetAFileNameLabel->text().isEmpty());
      EXPECT_EQ(page.dataSetAMeasurementConditionWidget->_calibrationLbl->text(), QStringLiteral("?"));
      continue;
    }
    auto* last = static_cast<ColorSample*>(items.last());
    EXPECT_EQ(last->size(), c.cell) << c.count;
    EXPECT_EQ(last->pos(), c.last) << c.count;
    EXPECT_EQ(last->displayMode, int(ColorSample::TargetAndMeasured));
    EXPECT_EQ(page.dataSetAFileNameLabel->text(), QStringLiteral("set.mxf"));
    EXPECT_EQ(page.dataSetAMeasurementConditionWidget->_calibrationLbl->text(), QStringLiteral("KvGA - Korvel"));
  }
  // An empty set keeps the file name shown before.
  DataSetView page(&model_, 1);
  model_.getDataSetA() = inkPatches(3);
  emit model_.sgUpdateDataSetA();
  model_.getDataSetA().clear();
  emit model_.sgUpdateDataSetA();
  EXPECT_EQ(page.dataSetAFileNameLabel->text(), QStringLiteral("set.mxf"));
  EXPECT_TRUE(page.chartScene()->items().isEmpty());
}

TEST_F(DataSetViewTest, EachRoleShowsItsOwnHalf) {
  DataSetView a(&model_, 1);
  DataSetView b(&model_, 2);
  model_.getDataSetB() = inkPatches(4);
  model_.setDataSetBFileName(QStringLiteral("reference.txt"));
  a.resize(900, 500);
  b.resize(900, 500);
  a.show();
  b.show();
  EXPECT_FALSE(a.dataSetAWidget->isHidden());
  EXPECT_TRUE(a.dataSetBWidget->isHidden());
  EXPECT_TRUE(a.dataSetBHeader->isHidden());
  EXPECT_TRUE(b.dataSetAHeader->isHidden());
  EXPECT_FALSE(b.dataSetBHeader->isHidden());
  // No update signal is emitted by the test here; the four patches are in the scene once the page
  // is on show.
  EXPECT_EQ(b.chartScene()->items().size(), 4);
  EXPECT_EQ(b.dataSetBMeasurementConditionWidget->_calibrationLbl->text(), QStringLiteral("NIST - NIST"));
  // Each half shows only its own standard.
  EXPECT_TRUE(b.dataSetBMeasurementConditionWidget->calibrationMatchWidget->isHidden());
  // The whole grid stays in sight without scroll bars.
  b.resize(700, 400);
  EXPECT_FALSE(b.chartView()->verticalScrollBar()->isVisible());
  const QRect shown = b.chartView()->mapFromScene(QRectF(0, 0, 10000, 10000)).boundingRect();
  // One pixel of slack on each side absorbs rounding when the scene rectangle is mapped to view
  // coordinates.
  EXPECT_TRUE(b.chartView()->viewport()->rect().adjusted(-1, -1, 1, 1).contains(shown));
  b.grab().save(vdt::test::picturePath(QStringLiteral("measpage-data-set-b.png")));

  // Folding a half.
  b.dataSetBButton->click();
  EXPECT_TRUE(b.dataSetBWidget->isHidden());

  QSignalSpy green(&b, &DataSetView::sgWorkflowStepSetGreen);
  // Resetting takes the green state back for this page's own step only and clears the file name.
  b.reset();
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.at(0).at(0).value<Step>(), Step::DataSetB);
  EXPECT_FALSE(green.at(0).at(1).toBool());
  EXPECT_TRUE(b.dataSetBFileNameLabel->text().isEmpty());
}

TEST_F(DataSetViewTest, LoadAsksOnlyOnItsOwnStep) {
  DataSetView a(&model_, 1);
  DataSetView b(&model_, 2);
  QSignalSpy loadA(&a, &DataSetView::sgLoadInDataSetAPage);
  QSignalSpy loadB(&b, &DataSetView::sgLoadInDataSetBPage);
  int asked = 0;
  QString answer = QStringLiteral("/data/m.mxf");
  QString filters;
  // The chooser captures answer by reference, so the test can change the reply later without
  // installing a new one.
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode mode, QWidget*, const QString& caption, const QString&,
                                  const QString& filter, QString*) {
    ++asked;
    EXPECT_EQ(mode, ChartFileDialog::Mode::Open);
    EXPECT_EQ(caption, QStringLiteral("Select measurement data"));
    filters = filter;
    return answer;
  });
  // A page ignores the import of the other step, and saving opens no dialog even on its own step.
  b.onImportButtonPressed(Step::DataSetA);
  a.onImportButtonPressed(Step::DataSetB);
  a.onSaveButtonPressed(Step::DataSetA);
  EXPECT_EQ(asked, 0);
  a.onImportButtonPressed(Step::DataSetA);
  ASSERT_EQ(loadA.count(), 1);
  EXPECT_EQ(loadA.at(0).at(0).toString(), answer);
  EXPECT_TRUE(filters.startsWith(QStringLiteral("Measurement files (*.mxf);;CGATS files (*.txt);;CxF files (*.cxf)")));
  EXPECT_TRUE(filters.endsWith(QStringLiteral("Measurement files (*.cmxf);;Measurement files (*.rmxf)")));
  // An empty path is what a cancelled dialog returns: the user is asked a second time, but no load
  // signal follows.
  answer.clear();
  b.onImportButtonPressed(Step::DataSetB);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(loadB.count(), 0);
}

TEST_F(DataSetViewTest, PickingAConditionRaisesNoMismatchQuestion) {
  DataSetView a(&model_, 1);
  KvCT::IlluminationModeList offered;
  offered << eIlluminationMode(0) << eIlluminationMode(2);
  model_.setMeasurementConditionChoices(1, offered);
  model_.getDataSetA() = inkPatches(2);
  model_.setDataSetAFileName(QStringLiteral("a.mxf"));
  WorkFlow::getInstance()->setMismatchCheckEnabled(true);
  emit model_.sgUpdateDataSetA();
  QComboBox* box = a.dataSetAIlluminationConditionWidget->_dualConditionCbx;
  ASSERT_EQ(box->count(), 2);
  // Starts as true so that the test also fails if the pick never raises the update signal.
  bool checkOnDuringPick = true;
  QObject::connect(&model_, &DataAnalysisModel::sgUpdateDataSetA,
                   [&] { checkOnDuringPick = WorkFlow::getInstance()->mismatchCheckEnabled(); });
  // Index 1 is the second offered condition, mode 2. The page must switch the check off while the
  // model updates and restore it afterwards.
  emit box->activated(1);
  EXPECT_FALSE(checkOnDuringPick);
  EXPECT_TRUE(WorkFlow::getInstance()->mismatchCheckEnabled());
  EXPECT_EQ(model_.getSelectedMeasurementCondition(1), 2);
  // Emitting activated does not move the combo box by itself, so this index shows that the page
  // took the selection over from the model.
  EXPECT_EQ(box->currentIndex(), 1);
}

}  // namespace
