#pragma once
// The scanning table's film chart through the main frame on the simulated
// "Qe Tarvo 3 PLUS", as its loops share it: the chart printed onto the
// virtual press, the lit box under the template read with the corners on
// its cross marks, the chart made film and read page by page.
#include "transmissive/tests/FilmMeasurementRunSupport.h"
#include "ExportedFunctions.h"
#include "transmissive/tests/TableFrameTestSupport.h"

#include "measurement/tests/TableRunSupport.h"

#include "core/LabColorValue.h"
#include "instruments/QeTarvoDeviceController.h"
#include "core/SpectralColorValue.h"
#include "transmissive/Tarvo3TransmissiveLightBoxMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartView.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <array>

namespace tableclosedloop {

constexpr const char* kTable = "Qe Tarvo 3";

class TableChartLoop : public tabletest::TableOnTheFrame {
 protected:
  void SetUp() override {
    tabletest::TableOnTheFrame::SetUp();
    // The corner questions are answered OK; the offered copies into the
    // workspace declined.
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString& text) {
      asked << title + QStringLiteral("|") + text;
      // The rows start once the corners are confirmed: a scripted first
      // row is set up while the question is open.
      if (text.startsWith(QLatin1String("The corner patches have been located.")) && scriptFirstRow) {
        instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), kTable,
                          scriptFirstRow, 0);
        scriptFirstRow = 0;
      }
      return !text.contains(QLatin1String("Assets"));
    });
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    Utilities::setSoundPlayer([this] { ++alerts; });
  }
  void TearDown() override {
    instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), -1);
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
    lightboxrun::takeAwayBox();
    Utilities::setSoundPlayer({});
    tabletest::TableOnTheFrame::TearDown();
  }
  // The one leave question answered by `stay` (kept when true), each asked
  // text in `leaveQuestions`; the corner questions as SetUp answers them.
  void answerTheLeaveQuestion(const bool& stay, QStringList& leaveQuestions) {
    MessagePresenter::setAsker([this, &stay, &leaveQuestions](QWidget*, const QString& title, const QString& text) {
      asked << title + QStringLiteral("|") + text;
      if (text.contains(QLatin1String("Do you want to keep the measurement"))) {
        leaveQuestions << text;
        return stay;
      }
      return !text.contains(QLatin1String("Assets"));
    });
  }
  template <class Page>
  Page* enter(Step step) {
    press(step);
    auto* page = qobject_cast<Page*>(area->widget());
    if (!page || !vdt::test::runEventsUntil([page] { return page->isVisible(); }, 5000)) return nullptr;
    pump();
    return page;
  }
  void teachCrossMark(int corner) {
    double x = 0, y = 0;
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorLightBoxCrossMark), corner, &x, &y)));
    instrtest::kvCall(VDT_FN(KvSimulatorMoveTableHead), x, y);
    instrtest::kvCall(VDT_FN(KvSimulatorPressButton), kTable, "measure");
    pump();
  }
  static QString shownPage(Tarvo3TransmissiveMeasurementView* page) {
    return page->form().stackedWidget->currentWidget()->objectName();
  }
  static int measured(const QList<KvCT::Patch>& list) {
    int n = 0;
    for (const KvCT::Patch& patch : list) n += patch.measuredColorCount() > 0 ? 1 : 0;
    return n;
  }
  // The emissive L*a*b* of a spectrum against a white one, as the pages
  // mark their readings.
  static KvCT::LabColorValue emissiveLab(const std::vector<double>& spectrum, const std::vector<double>& white) {
    const KvCT::SpectralRange range(36, 380.0, 10.0);
    KvCT::SpectralColorValue value(spectrum, range, kCalibrationStandardKvGA);
    KvCT::SpectralColorValue reference(white, range, kCalibrationStandardKvGA);
    value.setEmissive(true);
    reference.setEmissive(true);
    KvCT::LabColorValue lab;
    std::vector<double> work;
    EXPECT_TRUE(value.convertToD50(lab, reference, work));
    return lab;
  }

  // Steps 68 and 69: the chart printed with its template onto the press,
  // then the table over the lit box under a template of the chart's cells.
  void printChartAndLayTable() {
    ASSERT_NE(workflow, nullptr);
    ASSERT_TRUE(enter<QWidget>(Step::TarvoTransPatchSet));
    auto* chartStep = enter<Tarvo3TransmissiveTestChartView>(Step::TarvoTransTestChart);
    ASSERT_NE(chartStep, nullptr);
    TestChartInfo& record = chart();
    rows = record.getNumberPatchRows();
    columns = record.getNumberPatchColumns();
    cell = record.getPatchSizeWidthValue();
    ASSERT_EQ(record.getCorePatches().size(), 420);
    ASSERT_EQ(record.getLightTablePatches().size(), rows * columns);
    // The chart's pages of the table's grid, the last one part filled.
    chartPages = record.getNumberOfPages();
    ASSERT_EQ(chartPages, (420 + rows * columns - 1) / (rows * columns));
    chartStep->printCharts(3);
    pump();
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    ASSERT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), 1 + chartPages);
    lightboxrun::setUpBox(rows, columns, cell);
    lightboxrun::switchBox(true);
    instrtest::attach("Qe Tarvo 3 PLUS");
    instrtest::kvCall(VDT_FN(KvSimulatorSetFirmwareVersion), kTable, "263");
    instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), kTable, true);
    pump();
  }
  // One run of the light-box page over the template: Measure, then the
  // corners taught on the template's cross marks.
  void readTemplate(Tarvo3TransmissiveLightBoxMeasurementView* page) {
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->form().measureButton->isEnabled(); }, 5000));
    page->form().measureButton->click();
    pump();
    ASSERT_EQ(shownPage(page), QStringLiteral("cropMarkTemplatePage"));
    for (int corner = 0; corner < 3; ++corner) teachCrossMark(corner);
    pump();
  }
  // Step 71 entered and the template on the box read whole.
  void readTemplateOnItsStep(Tarvo3TransmissiveLightBoxMeasurementView*& lightBox) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
    lightBox = enter<Tarvo3TransmissiveLightBoxMeasurementView>(Step::TarvoTransLightBox);
    ASSERT_NE(lightBox, nullptr);
    lightBox->form().instructionContinueBtn->click();
    ASSERT_NO_FATAL_FAILURE(readTemplate(lightBox));
    ASSERT_EQ(measured(chart().getLightTablePatches()), rows * columns);
  }
  // The film chart read page by page from the page shown, the sheet of each
  // page laid on the table before its Measure.
  void readFilmChart(Tarvo3TransmissiveTestChartMeasurementView* page) {
    TestChartInfo& record = chart();
    for (int p = 1; p <= chartPages; ++p) {
      SCOPED_TRACE(p);
      ASSERT_EQ(page->currentPage(), p);
      instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), p);
      ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->form().measureButton->isEnabled(); }, 5000));
      page->form().measureButton->click();
      pump();
      tablerun::teachCorners(kTable, record.getNumberOfRowsOnPage(p), columns);
      pump();
      if (p < chartPages)
        EXPECT_EQ(page->form()._messageLabel->text(),
                  QStringLiteral("Please place page %1 on the QeTarvo table and press \"Measure\" to continue...")
                      .arg(p + 1));
    }
  }

  QStringList asked;
  int alerts = 0;
  int64_t scriptFirstRow = 0;  // KV_SIM_READ_... of the first row after the corners
  int rows = 0, columns = 0, chartPages = 0;
  double cell = 0;
};

}  // namespace tableclosedloop
