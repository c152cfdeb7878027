// A chart printed on the virtual press and measured on the scanning table of
// each generation through the main frame: printer profiling entered as the
// program enters it, the measurement step shown by the frame's step
// switching, the page of the chart's table chosen by the view registry, the
// corners of each page taught with the simulated table's head.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"
#include "measurement/tests/TableRunSupport.h"

#include "widgets/ConfirmationMessage.h"
#include "settings/MainFrameFlags.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementWidgetForm.h"
#include "measurement/QeTarvo3MeasurementView.h"
#include "measurement/QeTarvoGen2MeasurementView.h"
#include "measurement/QeTarvoMeasurementView.h"
#include "core/TestChartInfo.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <iostream>

namespace tablechart {

// The patch height (percent of the table's range) that lays the 917
// patches out on two pages.
constexpr double kTallPatches = 50;

class TableChartRun : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    PressLoopTest::SetUp();
    // The corners are accepted; refused ones are read anyway; the chart's
    // colours are the print's.
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString& text) {
      asked << title + QStringLiteral("|") + text;
      return !title.startsWith(QStringLiteral("Warning"));
    });
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      confirmed << box.text();
      return int(QMessageBox::Ok);
    });
  }
  // The chart of the table printed and measured page by page
  // on the simulated table of that model, its corners taught with its head.
  void measureOnTable(const char* model, const char* device, int code);

  QStringList asked;
  QStringList confirmed;
};

}  // namespace tablechart

using tablechart::TableChartRun;

void TableChartRun::measureOnTable(const char* model, const char* device, int code) {
  ASSERT_NE(measurement, nullptr);
  auto* form = frame->pages().measurementWidgetForm.data();
  ASSERT_NE(form, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();
  frame->show();
  instrtest::attach(model);
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), device, true);
  pump();
  // The engine's 917-patch set laid out for the table in patches tall
  // enough for two pages; the second is short of full, and the table reads
  // it whole, the cells past the last patch bare paper.
  const int pages = makeChart(QStringLiteral("Table run"), code,
                              [](TestChartInfo& c) { c.setPatchSizeHeightPercent(kTallPatches); });
  ASSERT_EQ(pages, 2);
  printPages(QStringLiteral("Table run"), pages);
  if (HasFatalFailure()) return;

  // The measurement step as the frame shows it, with the chart's view.
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::Measurement)));
  form->onUpdateDeviceView();
  MeasurementViewBase* view = form->currentView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  pump();
  // The simulated tables scan in one pass: single scan, as the user picks it.
  if (view->form().singleScan->isVisible() && !view->form().singleScan->isChecked()) view->form().singleScan->click();
  ASSERT_EQ(chart.getMeasurementMode(), 1);
  QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
  for (int page = 1; page <= pages; ++page) {
    ASSERT_EQ(view->currentPage(), page);
    // A patch's details open in the frame's left pane: measuring closes them.
    frame->showDetailPage(true);
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), int64_t(page - 1));
    tablerun::measurePage(*view, device, chart.getNumberOfRowsOnPage(page), chart.getNumberOfColumnsOnPage(page));
    EXPECT_FALSE(gPatchViewerShown) << "page " << page;
  }
  ASSERT_EQ(green.count(), 1) << view->form()._messageLabel->text().toStdString();
  EXPECT_EQ(green.at(0).at(0).value<Step>(), Step::Measurement);
  EXPECT_TRUE(green.at(0).at(1).toBool());
  EXPECT_EQ(confirmed.size(), 1);
  // The chart's colours are the print's: no wrong-chart question.
  for (const QString& question : asked) EXPECT_FALSE(question.contains(QStringLiteral("differ significantly")));
  double worst = 0;
  const QList<KvCT::Patch>& core = chart.getCorePatches();
  for (const KvCT::Patch& patch : core) {
    cmsCIELab read{};
    ASSERT_TRUE(pressloop::readingLab(patch, 0, read));
    const cmsCIELab printed = pressloop::pressLab(pressloop::inksOf(patch), 0);
    worst = std::max(worst, cmsCIE2000DeltaE(&read, &printed, 1, 1, 1));
  }
  EXPECT_LE(worst, 0.5);
  std::cout << model << ": readings against the press: max " << worst << " CIEDE2000" << std::endl;
  frame->hide();
}

TEST_F(TableChartRun, FirstGeneration) { measureOnTable("Qe Tarvo 1", "Qe Tarvo", 5); }
TEST_F(TableChartRun, SecondGeneration) { measureOnTable("Qe Tarvo", "Qe Tarvo", 6); }
TEST_F(TableChartRun, ThirdGeneration) { measureOnTable("Qe Tarvo 3", "Qe Tarvo 3", 7); }
