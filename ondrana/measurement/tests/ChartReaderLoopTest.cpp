// A two-page chart with its bar code, printed on the virtual press and
// measured through the main frame with the second-generation chart reader:
// the page inserted selects its page of the chart, each page's readings
// are filed under M0, M1 and M2 at their places, a page of a chart not
// saved asks once for its reference, a pass cancelled or given up keeps the
// pages read before, a sheet of another chart asks before it takes the place
// of the readings, and the finished chart turns the measurement step green
// with every patch the press's colour.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "widgets/ConfirmationMessage.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementWidgetForm.h"
#include "measurement/QeSortaMeasurementView.h"
#include "core/TestChartInfo.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <iostream>

namespace pressloop {

class ChartReaderLoop : public PressLoopTest {};

}  // namespace pressloop

using namespace pressloop;

TEST_F(ChartReaderLoop, PagesFoundByTheirBarcodeAreFiledAndTheChartCompletes) {
  ASSERT_NE(measurement, nullptr);
  ASSERT_NE(chartModel, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();

  // The engine's CMYK set on the second chart reader's pages, with bar codes.
  chart.colorSpace = 1;
  chart.setTitle(QStringLiteral("CHART A"));
  chart.setTestChartType(7);
  chart.setBarCodeEnabled(true);
  chartModel->setMeasurementDevice(13);
  ASSERT_EQ(chart.measurementDeviceCode(), 13);
  ASSERT_GT(wrapper.generatePatchSet(7, 50, 0, chart), 0);
  // Patches large enough for the set to take two pages.
  chart.setPatchSizeWidthPercent(30);
  chart.setPatchSizeHeightPercent(30);
  ASSERT_GT(chartModel->createTestChart(0), 0);
  measurement->regenerateTestChart();
  measurement->updatePatchLayout();
  const int pages = chart.getNumberOfPages();
  ASSERT_EQ(pages, 2);
  const int patchCount = chart.getCorePatches().size();
  // Saved where the reader's bar code finds it, then printed.
  const QString chartFile = WorkspaceUtilities::testChartsPath(1) + QStringLiteral("/CHART A.txf");
  QDir().mkpath(QFileInfo(chartFile).path());
  // Saved for a dual scan; the user measures with a single scan.
  chart.setMeasurementMode(2);
  ASSERT_TRUE(chartModel->saveTestChart(chartFile, QStringLiteral("Test Chart (*.txf)")));
  chart.setTitle(QStringLiteral("CHART A"));
  printPages(QStringLiteral("CHART A"), pages);
  if (HasFatalFailure()) return;

  int confirmations = 0;
  ConfirmationMessage::setRunner([&confirmations](ConfirmationMessage&) {
    ++confirmations;
    return int(QMessageBox::Ok);
  });
  QStringList questions;
  QString messageAsked;
  MeasurementViewBase* shown = nullptr;
  // The reference is not looked for; readings no file keeps are kept.
  const QString keepQuestion = QStringLiteral("Do you want to keep the measurement");
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    questions << text;
    if (shown) messageAsked = shown->form()._messageLabel->text();
    return text.contains(keepQuestion);
  });

  // The reader on the desk; the measurement step reached as the user does.
  MeasurementWidgetForm* form = nullptr;
  auto* view = openMeasurementStep<QeSortaMeasurementView>("Qe Sorta 2", form);
  ASSERT_NE(view, nullptr);
  QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
  shown = view;
  MeasurementForm& ui = view->form();
  ui.singleScan->click();
  if (!ui.barcodeCheckBox->isChecked()) ui.barcodeCheckBox->click();
  ASSERT_TRUE(measurement->useBarcode());
  ASSERT_TRUE(ui.measureButton->isEnabled()) << ui._messageLabel->text().toStdString();
  EXPECT_EQ(ui.dualScan->text(), QStringLiteral("Dual scan (M0,M1,M2 and REZ)"));

  auto conditionsOnPage = [&chart](int page) {
    int count = 0;
    const QList<KvCT::Patch>& core = chart.getCorePatches();
    for (const KvCT::Patch& patch : core)
      if (patch.location().page() == page) count += patch.measuredColors().count();
    return count;
  };
  auto patchesOnPage = [&chart](int page) {
    int count = 0;
    const QList<KvCT::Patch>& core = chart.getCorePatches();
    for (const KvCT::Patch& patch : core) count += patch.location().page() == page ? 1 : 0;
    return count;
  };
  auto measurePage = [&](int page) {
    ui.measureButton->click();
    pump();
    EXPECT_EQ(ui._messageLabel->text(),
              QStringLiteral("Please insert test chart paper in device to start measurement"));
    instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), int64_t(page - 1));
    pump();
  };

  // A page whose chart is not in the chart folder asks once for its
  // reference; declined, the reader gives the sheet back.
  ASSERT_TRUE(QFile::rename(chartFile, chartFile + QStringLiteral(".away")));
  measurePage(2);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_TRUE(messageAsked.startsWith(QStringLiteral("File not found: 'CHART A'"))) << messageAsked.toStdString();
  EXPECT_EQ(conditionsOnPage(1) + conditionsOnPage(2), 0);
  ASSERT_TRUE(QFile::rename(chartFile + QStringLiteral(".away"), chartFile));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return ui.measureButton->isEnabled(); }, 5000));

  // Page 2 inserted while the page shows page 1 and holds another chart: the
  // bar code's chart is loaded, the user's mode kept, and page 2 selected.
  chart.setTitle(QStringLiteral("Another chart"));
  ASSERT_EQ(view->currentPage(), 1);
  measurePage(2);
  EXPECT_EQ(chart.getTitle(), QStringLiteral("CHART A"));
  EXPECT_EQ(chart.getMeasurementMode(), 1);
  EXPECT_TRUE(ui.singleScan->isChecked());
  EXPECT_EQ(view->chartName(), QStringLiteral("CHART A"));
  EXPECT_EQ(view->barcodePage(), 2);
  EXPECT_EQ(conditionsOnPage(2), 3 * patchesOnPage(2));
  EXPECT_EQ(conditionsOnPage(1), 0);
  EXPECT_EQ(questions.size(), 1);
  // The last page read, but page 1 is not: the chart is not finished yet.
  EXPECT_EQ(ui._messageLabel->text(),
            QStringLiteral("Please insert page 1 into device and press \"Measure\" to continue..."));
  EXPECT_EQ(green.count(), 0);
  EXPECT_EQ(view->currentPage(), 1);
  const int readOnPage2 = conditionsOnPage(2);
  const QString keptText = QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; press "
                                          "\"Measure\" to measure page 1 again.");
  auto rowsRead = [&chart] { return MeasurementCompletion::rowsRead(chart.getCorePatches()); };
  const int rows = rowsRead();

  // Cancel during page 1's pass keeps page 2 and asks nothing.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return ui.measureButton->isEnabled(); }, 5000));
  ui.measureButton->click();
  pump();
  instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), int64_t(0));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return ui.cancelButton->isEnabled(); }, 20000))
      << ui._messageLabel->text().toStdString();
  ui.cancelButton->click();
  pump();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return ui.measureButton->isEnabled(); }, 20000));
  EXPECT_EQ(conditionsOnPage(2), readOnPage2);
  EXPECT_EQ(questions.size(), 1);
  const int rowsAfterCancel = rowsRead();
  EXPECT_GE(rowsAfterCancel, rows);
  EXPECT_EQ(ui._messageLabel->text(), keptText.arg(rowsAfterCancel));
  frame->grab().save(vdt::test::picturePath(QStringLiteral("chart-reader-cancel-keeps-the-pages.png")));

  // Declining to look for a reference gone from the folder keeps them too.
  ASSERT_TRUE(QFile::rename(chartFile, chartFile + QStringLiteral(".away")));
  measurePage(1);
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(conditionsOnPage(2), readOnPage2);
  ASSERT_TRUE(QFile::rename(chartFile + QStringLiteral(".away"), chartFile));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return ui.measureButton->isEnabled(); }, 5000));

  // A sheet of another chart than the one on screen asks first; kept, the
  // chart and its readings stay, and the sheet is given back.
  chart.setTitle(QStringLiteral("Another chart"));
  measurePage(1);
  ASSERT_EQ(questions.size(), 3);
  EXPECT_TRUE(questions.last().contains(keepQuestion)) << questions.last().toStdString();
  EXPECT_EQ(chart.getTitle(), QStringLiteral("Another chart"));
  EXPECT_EQ(conditionsOnPage(2), readOnPage2);
  EXPECT_EQ(ui._messageLabel->text(), keptText.arg(rowsRead()));
  chart.setTitle(QStringLiteral("CHART A"));

  // Page 1 completes the chart.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return ui.measureButton->isEnabled(); }, 5000));
  measurePage(1);
  EXPECT_EQ(view->barcodePage(), 1);
  EXPECT_EQ(ui._messageLabel->text(),
            QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_EQ(questions.size(), 3);
  EXPECT_EQ(chart.getCorePatches().size(), patchCount);
  EXPECT_EQ(conditionsOnPage(1), 3 * patchesOnPage(1));
  EXPECT_EQ(conditionsOnPage(2), 3 * patchesOnPage(2));
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.last().at(0).value<Step>(), Step::Measurement);
  EXPECT_TRUE(green.last().at(1).toBool());
  EXPECT_GE(confirmations, 1);

  double worst = 0;
  ASSERT_TRUE(worstAgainstPress(chart.getCorePatches(), worst));
  EXPECT_LE(worst, 0.5);
  std::cout << patchCount << " patches on " << pages << " pages against the press: max " << worst << " CIEDE2000"
            << std::endl;
  frame->hide();
}
