// The measurement page base through the smallest instrument view.
#include "measurement/tests/MeasurementViewTestSupport.h"

#include "widgets/ColorChartView.h"
#include "widgets/PatchControlItem.h"
#include "measurement/IlluminationConditionWidget.h"
#include "core/LabColorValue.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

using measurementviewtest::MinimalMeasurementView;

namespace {

using measurementviewtest::fillChart;

class MeasurementViewBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    WorkflowSettings::instance()->setPrinterNames({});
    // As the program start fills them.
    StringsFactory::instance()->loadStrings();
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    MessagePresenter::setTextAsker({});
  }
  TestChartInfo chart_;
  MeasurementModel model_{nullptr, &chart_};
};

}  // namespace

TEST_F(MeasurementViewBaseTest, FormStartsAsDescribed) {
  MinimalMeasurementView view(&model_);
  MeasurementForm& ui = view.form();
  EXPECT_EQ(view.objectName(), QStringLiteral("_measurementViewBase"));
  EXPECT_EQ(view.parent(), nullptr);
  EXPECT_EQ(ui.stackedWidget->currentIndex(), MeasurementViewBase::kCalibrationPage);
  EXPECT_EQ(ui.stackedWidget->count(), 5);
  EXPECT_TRUE(ui.singleScan->isChecked());
  EXPECT_FALSE(ui.deviceInfoWidget->isEnabled());
  EXPECT_FALSE(ui.measurementCondWidget->isEnabled());
  EXPECT_EQ(ui.lblMeasGeo->text(), QStringLiteral("?"));
  EXPECT_EQ(ui._measurementTitleLabel->text(), QStringLiteral("Default measurement"));
  EXPECT_EQ(ui._controlWidget->width(), 450);
  EXPECT_GT(ui.cbPrinterType->count(), 0);
  EXPECT_EQ(ui.cbPaperType->currentIndex(), 0);
  EXPECT_EQ(chart_.getSelectedMeasurementCondition(), -1);
  EXPECT_EQ(view.statusPanel()->parentWidget(), ui.measurmentStatusWidget);
  EXPECT_EQ(view.calibrationWidget()->parentWidget(), ui.calibrationContent);
  EXPECT_EQ(view.instructionsWidget()->parentWidget(), ui.instructionsContent);
  EXPECT_EQ(view.scene()->parent(), ui._colorChartView);
  EXPECT_EQ(ui._colorChartView->scene(), view.scene());
  for (const char* name : {"instrumentButton", "spotModeM3", "lowResolutionTestChartCheckBox", "averagingButton",
                           "cbPaper", "_pageForwardButton", "reconnectWidget", "calibrationTitleWidget", "measureBtn"})
    EXPECT_NE(view.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
}

TEST_F(MeasurementViewBaseTest, SceneFollowsThePageGrid) {
  const struct {
    int rows, columns;
    QSizeF size;
  } cases[] = {{8, 11, {1300, 1200}}, {12, 20, {2200, 1500}}, {2, 3, {1300, 1200}}, {9, 11, {1300, 1200}},
               {10, 11, {1300, 1300}}};
  for (const auto& c : cases) {
    fillChart(chart_, c.rows, c.columns, 1);
    MinimalMeasurementView view(&model_);
    EXPECT_EQ(view.chartRect(), QRectF(QPointF(0, 0), c.size)) << c.rows << " x " << c.columns;
    view.drawCurrentPage();
    EXPECT_EQ(view.scene()->sceneRect(), view.chartRect());
    int drawn = 0;
    for (QGraphicsItem* item : view.scene()->items()) drawn += dynamic_cast<PatchControlItem*>(item) ? 1 : 0;
    EXPECT_EQ(drawn, c.rows * c.columns);
    EXPECT_EQ(view.form()._pageLabel->text(), QStringLiteral("Page 1/1"));
  }
}

TEST_F(MeasurementViewBaseTest, PageButtonsStayWithinTheChart) {
  fillChart(chart_, 2, 2, 3);
  MinimalMeasurementView view(&model_);
  view.on__pageBackButton_clicked();
  EXPECT_EQ(view.currentPage(), 1);
  view.on__pageForwardButton_clicked();
  view.on__pageForwardButton_clicked();
  EXPECT_EQ(view.currentPage(), 3);
  EXPECT_FALSE(view.form()._pageForwardButton->isEnabled());
  EXPECT_TRUE(view.form()._pageBackButton->isEnabled());
  view.on__pageForwardButton_clicked();
  EXPECT_EQ(view.currentPage(), 3);
  EXPECT_EQ(view.form()._pageLabel->text(), QStringLiteral("Page 3/3"));
  for (const int ignored : {0, 4, 3, -1}) {
    view.setCurrentPage(ignored);
    EXPECT_EQ(view.currentPage(), 3);
  }
  view.setCurrentPage(2);
  EXPECT_EQ(view.currentPage(), 2);

  // A chart that shrank to one page sends the view back to page 1.
  fillChart(chart_, 2, 2, 1);
  view.onUpdateView();
  EXPECT_EQ(view.currentPage(), 1);
  EXPECT_FALSE(view.form()._pageForwardButton->isEnabled());
  EXPECT_FALSE(view.form()._pageBackButton->isEnabled());
}

TEST_F(MeasurementViewBaseTest, ConditionPanelFollowsTheChart) {
  MinimalMeasurementView view(&model_);
  MeasurementForm& ui = view.form();
  // No patches: the panel is left alone.
  ui.lblMeasGeo->setText(QStringLiteral("untouched"));
  view.onUpdateIlluminationMode(&chart_);
  EXPECT_EQ(ui.lblMeasGeo->text(), QStringLiteral("untouched"));

  const struct {
    int workflowType;
    QList<int> measured;
    KvCT::IlluminationModeList offered;
    bool enabled;
  } cases[] = {
      {6, {}, {}, false},
      {6, {0, 2}, {eIlluminationMode(0), eIlluminationMode(2)}, true},
      {8, {0, 2}, {eIlluminationMode(4)}, true},
      {8, {}, {}, false},
  };
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 1);
    fillChart(chart_, 1, 2, 1, c.measured);
    view.onUpdateIlluminationMode(&chart_);
    EXPECT_EQ(ui.illuminationWidget->measurementConditions(), c.offered) << c.workflowType;
    EXPECT_EQ(ui.measurementCondWidget->isEnabled(), c.enabled);
    EXPECT_EQ(ui.lblMeasGeo->text(), c.enabled ? QStringLiteral("45 : 0") : QStringLiteral("?"));
  }
}

TEST_F(MeasurementViewBaseTest, PrinterNamesAddedAndShown) {
  MinimalMeasurementView view(&model_);
  QStringList answers = {QStringLiteral("Press A"), QStringLiteral("Press A"), QString()};
  QStringList titles;
  MessagePresenter::setTextAsker([&](QWidget*, const QString& title, const QString&, QString& text) {
    titles << title;
    text = answers.takeFirst();
    return true;
  });
  view.connectModelSignals();
  view.on_btnPrinterPlus_clicked();
  view.on_btnPrinterPlus_clicked();
  view.on_btnPrinterPlus_clicked();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Add printer"), QStringLiteral("Add printer"), QStringLiteral("Add printer")}));
  EXPECT_EQ(view.form().cbPrinter->count(), 2);
  EXPECT_EQ(WorkflowSettings::instance()->printerNames(), (QStringList{QStringLiteral("Press A"), QStringLiteral("Press A")}));
  EXPECT_TRUE(view.form().btnPrinterMinus->isEnabled());

  // A chart printer not in the saved list is shown and selected; the list
  // stays as saved.
  chart_.setPrinterName(QStringLiteral("Old press"));
  view.onUpdatePrinterComboBox();
  EXPECT_EQ(view.form().cbPrinter->count(), 3);
  EXPECT_EQ(view.form().cbPrinter->currentText(), QStringLiteral("Old press"));
  EXPECT_EQ(WorkflowSettings::instance()->printerNames().size(), 2);

  // Without a chart printer the first saved name becomes the chart's.
  chart_.setPrinterName(QString());
  view.onUpdatePrinterComboBox();
  EXPECT_EQ(chart_.getPrinterName(), QStringLiteral("Press A"));
}

TEST_F(MeasurementViewBaseTest, ShowingAndHidingConnectsTheModelOnce) {
  fillChart(chart_, 2, 2, 2);
  MinimalMeasurementView view(&model_);
  view.show();
  view.hide();
  view.show();
  view.show();
  EXPECT_TRUE(view.signalsConnected());
  EXPECT_EQ(view.attached, 2);
  EXPECT_EQ(view.detached, 1);
  view.viewUpdates = 0;
  emit model_.sgUpdateView();
  EXPECT_EQ(view.viewUpdates, 1);
  view.setCurrentPage(2);
  view.hide();
  EXPECT_FALSE(view.signalsConnected());
  EXPECT_EQ(view.currentPage(), 1);
  emit model_.sgUpdateView();
  EXPECT_EQ(view.viewUpdates, 1);
}

TEST_F(MeasurementViewBaseTest, FullModeLeavesOutTheBasicAndLinearisationWorkflows) {
  const struct {
    int workflowType;
    bool full;
    int page;
  } cases[] = {{5, false, MeasurementViewBase::kConnectionPage}, {9, false, MeasurementViewBase::kMeasurementPage},
               {22, false, MeasurementViewBase::kConnectionPage}, {23, false, MeasurementViewBase::kConnectionPage},
               {6, true, MeasurementViewBase::kMeasurementPage},  {13, true, MeasurementViewBase::kMeasurementPage},
               {18, true, MeasurementViewBase::kMeasurementPage}};
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 1);
    MinimalMeasurementView view(&model_);
    view.dualScan = true;
    view.show();
    MeasurementForm& ui = view.form();
    EXPECT_EQ(MinimalMeasurementView::isFullMode(), c.full) << c.workflowType;
    EXPECT_EQ(ui.stackedWidget->currentIndex(), c.page) << c.workflowType;
    EXPECT_EQ(ui.spotMode->isVisible(), c.full);
    EXPECT_EQ(ui.barcodeCheckBox->isVisible(), c.full);
    EXPECT_EQ(ui.label_4->isVisible(), c.full);
    EXPECT_TRUE(ui.lowResolutionTestChartCheckBox->isVisible());
    EXPECT_TRUE(ui.dualScan->isVisible());
    EXPECT_FALSE(ui.scanModeM3->isVisible());
    if (!c.full) {
      EXPECT_FALSE(ui._paperPrinterWidget->isVisible());
      EXPECT_EQ(ui._measurementTitleLabel->text(), QStringLiteral("Measure test chart patches"));
    }
  }
}

TEST_F(MeasurementViewBaseTest, InstrumentStateChoosesThePage) {
  const struct {
    int workflowType;
    bool calibrated;
    bool resetPending;
    int online;
    int offline;
  } cases[] = {
      {6, false, false, MeasurementViewBase::kCalibrationPage, MeasurementViewBase::kMeasurementPage},
      {6, true, true, MeasurementViewBase::kMeasurementPage, MeasurementViewBase::kMeasurementPage},
      {5, true, true, MeasurementViewBase::kInstructionsPage, MeasurementViewBase::kConnectionPage},
      {5, true, false, MeasurementViewBase::kMeasurementPage, MeasurementViewBase::kConnectionPage},
  };
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 1);
    MinimalMeasurementView view(&model_);
    model_.clearPageReset();
    if (c.resetPending) model_.requestPageReset();
    view.showDeviceOnline(c.calibrated);
    EXPECT_EQ(view.form().stackedWidget->currentIndex(), c.online) << c.workflowType;
    EXPECT_TRUE(view.deviceStatus().isDeviceOnline());
    EXPECT_TRUE(view.form().deviceInfoWidget->isEnabled());
    view.showDeviceOffline();
    EXPECT_EQ(view.form().stackedWidget->currentIndex(), c.offline);
    EXPECT_FALSE(view.deviceStatus().isDeviceOnline());
    EXPECT_FALSE(view.form().deviceInfoWidget->isEnabled());
  }
  model_.clearPageReset();
}

TEST_F(MeasurementViewBaseTest, ScanModeAndMeasureButton) {
  MinimalMeasurementView view(&model_);
  MeasurementForm& ui = view.form();
  const struct {
    QRadioButton* radio;
    int mode;
  } cases[] = {{ui.spotMode, 3}, {ui.singleScan, 1}, {ui.dualScan, 2}, {ui.dualSpotMode, 0}, {ui.scanModeM3, 0}};
  for (const auto& c : cases) {
    c.radio->setChecked(true);
    EXPECT_EQ(view.selectedScanMode(), c.mode);
  }
  for (const int type : {6, 13}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
    chart_.setMeasurementState(-1, WorkflowKind::PrinterProfilePro);
    view.on_measureButton_clicked();
    EXPECT_EQ(chart_.getCalibrationStandard(), 1);
    EXPECT_EQ(chart_.getTargetCalibration(), type == 13 ? -1 : 1);
    EXPECT_FALSE(ui._pageForwardButton->isEnabled());
  }
  view.on_cancelButton_clicked();
  EXPECT_EQ(ui._messageLabel->text(), QStringLiteral("Canceling measurements. Please wait..."));
}

TEST_F(MeasurementViewBaseTest, QuestionableReadingsAreReported) {
  MinimalMeasurementView view(&model_);
  QStringList texts;
  MessagePresenter::setPresenter(
      [&](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { texts << text; });
  // A chart without readings has nothing to doubt.
  EXPECT_TRUE(view.verifyMeasurementData(0));
  EXPECT_TRUE(texts.isEmpty());
  EXPECT_EQ(view.form()._messageLabel->text(), QStringLiteral("Verifying data please wait..."));

  // Readings under M0 checked as M2 readings fit no order.
  fillChart(chart_, 1, 3, 1, {0});
  EXPECT_FALSE(view.verifyMeasurementData(2));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Some readings on your test chart are questionable")));
  EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Re-measure questionable patches.")));
}
