// The table chart page driving the real table controller on the simulated
// "Qe Tarvo 3 PLUS" over a lit light box: the step machine, the taught
// corners, the rows, the end of the page, cancelling, errors, calibration
// and availability, also while a box of the page is open.
#include "transmissive/tests/TableChartPageTestSupport.h"
#include "ExportedFunctions.h"

#include "widgets/ConfirmationMessage.h"
#include "instruments/DeviceErrorMessage.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "widgets/TarvoIndicatorItem.h"
#include "widgets/TitleWidget.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"

#include <QApplication>

#include <functional>
#include <QMessageBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace tablechartpagetest;

namespace {

// The corner question the page asks once the corners were taught.
const QString kCornersLocated = QStringLiteral("QeTarvo 3 info|The corner patches have been located.");
const QString kWrongCorners =
    QStringLiteral("Warning|Incorrect corner point selection. Press 'Retry' to try again or 'Cancel' to continue anyway.");

int measuredIn(TestChartInfo& chart, const QString& collection) {
  int n = 0;
  const QList<KvCT::Patch>& list = chart.getCollectionPatches(collection);
  for (const KvCT::Patch& patch : list) {
    KvCT::MeasuredColorValue* reading = nullptr;
    n += patch.measuredColorByIndex(0, reading) && reading ? 1 : 0;
  }
  return n;
}

// The L*a*b* of each patch's first reading on the page, patch by patch;
// none where there is none.
std::vector<std::vector<double>> labsOnPage(TestChartInfo& chart, int sheet) {
  std::vector<std::vector<double>> labs;
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    if (patch.location().page() != sheet) continue;
    KvCT::MeasuredColorValue* reading = nullptr;
    KvCT::ColorValue* lab = nullptr;
    if (patch.measuredColorByIndex(0, reading) && reading && reading->colorValue(KvCT::KvCS_Lab, lab) && lab)
      labs.push_back(lab->coordinates());
    else
      labs.emplace_back();
  }
  return labs;
}

class TableChartSequence : public TableChartPage {
 protected:
  void SetUp() override {
    TableChartPage::SetUp();
    attachTable();
  }
  QString message() const { return page->form()._messageLabel->text(); }
  // Measure pressed on the measuring page; the table asks for the first
  // corner.
  void startAtFirstCorner() {
    page->form().instructionContinueBtn->click();
    ASSERT_TRUE(page->form().measureButton->isEnabled());
    page->form().measureButton->click();
    tablerun::pump();
    ASSERT_EQ(table()->currentStep(), 101u);
    ASSERT_TRUE(message().startsWith(QStringLiteral("Set position 1:")));
  }
  void teachCorners() { tablerun::teachCorners("Qe Tarvo 3", kRows, kColumns); }
  // A scan from the first corner with Cancel pressed as its first row
  // arrives; `whileCancelling` runs just after the press. The rows heard.
  int cancelAtTheFirstRow(const std::function<void()>& whileCancelling) {
    convtest::PlainRecorder rows;
    int seen = 0;
    rows.onReading = [&](const std::vector<KorvelDevice::Measurement>&) {
      if (++seen == 1) {
        EXPECT_TRUE(page->form().cancelButton->isEnabled());
        page->form().cancelButton->click();
        whileCancelling();
      }
    };
    // Added after the page, so it hears each row after the page did (adding
    // a listener tells it "ready", which only the idle table may be told).
    table()->addListener(&rows);
    startAtFirstCorner();
    teachCorners();
    tablerun::pump();
    table()->removeListener(&rows);
    return seen;
  }
  // A chart of two pages, its first read whole: its L*a*b* patch by patch.
  void readTheFirstOfTwoPages(std::vector<std::vector<double>>& firstPage) {
    layChart(2 * kRows * kColumns);
    makePage(1);
    startAtFirstCorner();
    teachCorners();
    tablerun::pump();
    ASSERT_EQ(page->currentPage(), 2) << message().toStdString();
    firstPage = labsOnPage(chart, 1);
    ASSERT_EQ(measuredIn(chart, QStringLiteral("Core")), kRows * kColumns);
  }
  // Measure on the page shown, read to the chart's end: the first page as
  // it was.
  void readOnToTheEnd(const std::vector<std::vector<double>>& firstPage) {
    page->form().measureButton->click();
    tablerun::pump();
    ASSERT_EQ(table()->currentStep(), 101u);
    teachCorners();
    tablerun::pump();
    EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
    EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 2 * kRows * kColumns);
    EXPECT_EQ(labsOnPage(chart, 1), firstPage);
  }
  tablerun::ScriptedAnswers answers;
};

}  // namespace

TEST_F(TableChartSequence, TheChartPageReadsItsPageRowByRowAfterTheCorners) {
  makePage(1);
  QSignalSpy progress(page.get(), &Tarvo3TransmissiveMeasurementView::sgMeasurementInProgress);
  startAtFirstCorner();
  ASSERT_EQ(progress.count(), 1);
  EXPECT_TRUE(progress.first().first().toBool());
  EXPECT_FALSE(page->form().measureButton->isEnabled());
  EXPECT_TRUE(page->patchScene()->topLeftMarker() && page->patchScene()->topLeftMarker()->isVisible());

  tablerun::teachPatch("Qe Tarvo 3", 0, 0);
  EXPECT_TRUE(message().startsWith(QStringLiteral("Set position 2:")));
  tablerun::teachPatch("Qe Tarvo 3", kRows - 1, 0);
  EXPECT_TRUE(message().startsWith(QStringLiteral("Set position 3:")));
  tablerun::teachPatch("Qe Tarvo 3", kRows - 1, kColumns - 1);
  tablerun::pump();

  EXPECT_EQ(answers.count(kCornersLocated), 1);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), kRows * kColumns);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("LightTable")), 0);
  EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_TRUE(page->form().measureButton->isEnabled());
  EXPECT_FALSE(page->form().cancelButton->isEnabled());
  EXPECT_FALSE(progress.last().first().toBool());
  EXPECT_EQ(table()->currentStep(), 108u);
  EXPECT_TRUE(page->patchScene()->doubleClickSelectsPatch());
  // Each reading emissive, its L*a*b* relative to the white patch.
  ASSERT_NE(TransmissiveUtilities::instance()->whiteReference(), nullptr);
  const QList<KvCT::Patch>& core = chart.getCorePatches();
  for (const KvCT::Patch& patch : core) {
    KvCT::MeasuredColorValue* reading = nullptr;
    ASSERT_TRUE(patch.measuredColorByIndex(0, reading) && reading);
    KvCT::ColorValue* lab = nullptr;
    EXPECT_TRUE(reading->colorValue(KvCT::KvCS_Lab, lab) && lab);
  }
  EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TableChartSequence, AChartThatCannotBeFinishedIsReported) {
  makePage(1);
  model.conversionFails = true;
  startAtFirstCorner();
  teachCorners();
  tablerun::pump();
  EXPECT_EQ(message(), MeasurementCompletion::failedText());
  EXPECT_EQ(answers.shown, QStringList{QStringLiteral("Measurement not completed|") + MeasurementCompletion::failedText()});
  EXPECT_TRUE(page->form().measureButton->isEnabled());
}

TEST_F(TableChartSequence, AListenerAddedMidRunLeavesTheRunWhereItIs) {
  makePage(1);
  startAtFirstCorner();
  ASSERT_EQ(table()->currentStep(), 101u);
  convtest::PlainRecorder late;
  table()->addListener(&late);
  EXPECT_EQ(table()->currentStep(), 101u);
  teachCorners();
  tablerun::pump();
  table()->removeListener(&late);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), kRows * kColumns);
  EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  ASSERT_FALSE(late.steps.empty());
  EXPECT_EQ(late.steps.front(), 101u);
}

TEST_F(TableChartSequence, TheLightBoxPageFilesItsRowsIntoTheLightTable) {
  steps.setCurrentStep(Step::TarvoTransLightBox);
  makePage(0);
  startAtFirstCorner();
  teachCorners();
  tablerun::pump();
  EXPECT_EQ(measuredIn(chart, QStringLiteral("LightTable")), kRows * kColumns);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 0);
  EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
}

TEST_F(TableChartSequence, ASecondPageIsAskedForThenMeasuredAfterItsOwnCorners) {
  layChart(2 * kRows * kColumns);
  makePage(1);
  startAtFirstCorner();
  teachCorners();
  tablerun::pump();
  EXPECT_EQ(message(), QStringLiteral("Please place page 2 on the QeTarvo table and press \"Measure\" to continue..."));
  EXPECT_EQ(page->currentPage(), 2);
  EXPECT_EQ(page->form()._pageLabel->text(), QStringLiteral("Page 2/2"));
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), kRows * kColumns);
  page->form().measureButton->click();
  tablerun::pump();
  ASSERT_EQ(table()->currentStep(), 101u);
  teachCorners();
  tablerun::pump();
  EXPECT_EQ(answers.count(kCornersLocated), 2);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 2 * kRows * kColumns);
  EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
}

// The row asked for on a later sheet is counted on that sheet, as the sheet
// prints its rows, not over the pages before it.
TEST_F(TableChartSequence, TheRowUnderWayIsCountedOnItsOwnSheet) {
  layChart(2 * kRows * kColumns);
  makePage(1);
  startAtFirstCorner();
  teachCorners();
  tablerun::pump();
  ASSERT_EQ(page->currentPage(), 2);
  page->form().measureButton->click();
  tablerun::pump();
  ASSERT_EQ(table()->currentStep(), 101u);
  tablerun::teachPatch("Qe Tarvo 3", 0, 0);
  tablerun::teachPatch("Qe Tarvo 3", kRows - 1, 0);
  tablerun::pressAtPatch("Qe Tarvo 3", kRows - 1, kColumns - 1);
  const QString asked = QStringLiteral("Measuring row 2 on page 2");
  EXPECT_TRUE(tablerun::runTableUntil([&] { return message() == asked; })) << message().toStdString();
}

// Cancel is honoured when the next row arrives: that row is filed and the
// table returns to ready. The rows and pages read stay, by count and by
// value, with the white patch they are marked against, as the handheld and
// the printed chart's table keep them; the page says what it kept, and the
// page read again finishes the chart.
TEST_F(TableChartSequence, CancelStopsWithTheNextRowAndKeepsTheRowsAndPagesRead) {
  std::vector<std::vector<double>> firstPage;
  ASSERT_NO_FATAL_FAILURE(readTheFirstOfTwoPages(firstPage));
  const int seen = cancelAtTheFirstRow([&] {
    EXPECT_EQ(message(), QStringLiteral("Canceling measurements. Please wait..."));
    EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), (kRows + 1) * kColumns);
  });
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), (kRows + 2) * kColumns);
  EXPECT_EQ(labsOnPage(chart, 1), firstPage);
  EXPECT_NE(TransmissiveUtilities::instance()->whiteReference(), nullptr);
  EXPECT_FALSE(page->stopRequested());
  EXPECT_EQ(message(), QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; press \"Measure\" "
                                      "to measure page 2 again.")
                           .arg(kRows + 2));
  EXPECT_EQ(page->currentPage(), 2);
  EXPECT_TRUE(page->form().measureButton->isEnabled());
  EXPECT_FALSE(page->form().cancelButton->isEnabled());
  EXPECT_EQ(table()->currentStep(), 1u);

  ASSERT_NO_FATAL_FAILURE(readOnToTheEnd(firstPage));
}

// Cancel pressed while a row of the film is scanned, while the page's last
// row is scanned, and at the turn to the next page: the page is ready again
// by itself, and the chart is measured to its end from there.
TEST_F(TableChartSequence, CancelAtAnyMomentOfAScanLeavesThePageReadyToMeasureOn) {
  enum class Moment { MidRow, OnThePagesLastRow, AtThePageTurn };
  const std::pair<const char*, Moment> moments[] = {
      {"mid-row", Moment::MidRow},
      {"on the page's last row", Moment::OnThePagesLastRow},
      {"at the page turn", Moment::AtThePageTurn},
  };
  const QString ready = QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically.");
  layChart(2 * kRows * kColumns);
  for (const auto& [name, moment] : moments) {
    SCOPED_TRACE(name);
    chart.clearChartMeasurements();
    makePage(1);
    if (moment == Moment::AtThePageTurn) {
      startAtFirstCorner();
      teachCorners();
      tablerun::pump();
      ASSERT_EQ(page->currentPage(), 2) << message().toStdString();
      EXPECT_FALSE(page->form().cancelButton->isEnabled());
      page->form().measureButton->click();
      tablerun::pump();
      ASSERT_TRUE(message().startsWith(QStringLiteral("Set position 1:"))) << message().toStdString();
      ASSERT_TRUE(page->form().cancelButton->isEnabled());
      page->form().cancelButton->click();
    } else {
      // Row 2 is under way once row 1 is filed; row kRows is the page's last.
      const int rowUnderWay = moment == Moment::MidRow ? 2 : kRows;
      startAtFirstCorner();
      tablerun::teachPatch("Qe Tarvo 3", 0, 0);
      tablerun::teachPatch("Qe Tarvo 3", kRows - 1, 0);
      tablerun::pressAtPatch("Qe Tarvo 3", kRows - 1, kColumns - 1);
      const QString asked = QStringLiteral("Measuring row %1 on page 1").arg(rowUnderWay);
      ASSERT_TRUE(tablerun::runTableUntil([&] { return message() == asked; })) << message().toStdString();
      ASSERT_EQ(measuredIn(chart, QStringLiteral("Core")), (rowUnderWay - 1) * kColumns);
      ASSERT_TRUE(page->form().cancelButton->isEnabled());
      page->form().cancelButton->click();
      EXPECT_EQ(message(), QStringLiteral("Canceling measurements. Please wait..."));
    }
    // The rows filed up to the one under way are kept; at the page turn no
    // row was under way.
    const bool onPageTwo = moment == Moment::AtThePageTurn;
    const int rowsKept = onPageTwo ? kRows : moment == Moment::MidRow ? 2 : kRows;
    const QString kept = onPageTwo ? ready
                                   : QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; press "
                                                    "\"Measure\" to measure page 1 again.")
                                         .arg(rowsKept);
    ASSERT_TRUE(tablerun::runTableUntil([&] { return message() == kept && page->form().measureButton->isEnabled(); }))
        << message().toStdString();
    EXPECT_FALSE(page->form().cancelButton->isEnabled());
    EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), rowsKept * kColumns);
    // Measuring goes on from the page the user is on.
    if (!onPageTwo) {
      page->form().measureButton->click();
      tablerun::pump();
      teachCorners();
      tablerun::pump();
      ASSERT_EQ(page->currentPage(), 2) << message().toStdString();
    }
    page->form().measureButton->click();
    tablerun::pump();
    teachCorners();
    tablerun::pump();
    EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
    EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 2 * kRows * kColumns);
    if (HasFatalFailure()) return;
  }
}

// A row of the second page that fails (its patches cannot be compared with
// their targets) is not filed, and no reading read before goes: the first
// page and the second's first row stay by count and by value, with the
// white patch they are marked against. The page says what it kept once the
// table is ready again, and reading the page again finishes the chart.
TEST_F(TableChartSequence, AFailedRowKeepsTheRowsAndPagesReadBefore) {
  std::vector<std::vector<double>> firstPage;
  ASSERT_NO_FATAL_FAILURE(readTheFirstOfTwoPages(firstPage));
  // The second row of page 2 without its targets, kept to be put back.
  QList<KvCT::Patch> emptied;
  for (KvCT::Patch& patch : chart.getCorePatches())
    if (patch.location().page() == 2 && patch.location().row() == 1) {
      emptied << patch;
      patch.clearTargets();
    }
  ASSERT_EQ(emptied.size(), kColumns);

  page->form().measureButton->click();
  tablerun::pump();
  ASSERT_EQ(table()->currentStep(), 101u);
  teachCorners();
  const QString kept = QStringLiteral("Measuring stopped: the row was not stored. The %1 rows measured so far are "
                                      "kept; press \"Measure\" to measure page 2 again.")
                           .arg(kRows + 1);
  // The table ready again by itself.
  ASSERT_TRUE(tablerun::runTableUntil(
      [&] { return page->form().measureButton->isEnabled() && !page->form().cancelButton->isEnabled(); }))
      << message().toStdString();
  EXPECT_EQ(message(), kept);
  EXPECT_EQ(page->currentPage(), 2);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), (kRows + 1) * kColumns);
  EXPECT_EQ(labsOnPage(chart, 1), firstPage);
  EXPECT_NE(TransmissiveUtilities::instance()->whiteReference(), nullptr);

  // Its targets back, the page read again finishes the chart.
  for (KvCT::Patch& patch : chart.getCorePatches())
    for (const KvCT::Patch& before : emptied)
      if (patch.location().page() == 2 && patch.location().row() == 1 &&
          patch.location().column() == before.location().column())
        patch = before;
  ASSERT_NO_FATAL_FAILURE(readOnToTheEnd(firstPage));
  EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.join(QLatin1Char('\n')).toStdString();
}

// On the light-box page a cancelled scan keeps the template's rows read
// too, and the page says so, also when it is shown again or refreshed: the
// template is unfinished, not lost.
TEST_F(TableChartSequence, CancelOnTheLightBoxPageKeepsTheTemplatesRowsRead) {
  steps.setCurrentStep(Step::TarvoTransLightBox);
  makePage(0);
  const int seen =
      cancelAtTheFirstRow([&] { EXPECT_EQ(measuredIn(chart, QStringLiteral("LightTable")), kColumns); });
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("LightTable")), 2 * kColumns);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 0);
  const QString kept = QStringLiteral("Measuring cancelled. The 2 rows measured so far are kept; press \"Measure\" "
                                      "to measure page 1 again.");
  EXPECT_EQ(message(), kept);
  EXPECT_TRUE(page->form().measureButton->isEnabled());
  // Left and shown again, or refreshed, the page still says what it kept,
  // for that is what it holds; once those readings are gone, nothing.
  page->hide();
  tablerun::pump();
  page->show();
  tablerun::pump();
  EXPECT_EQ(message(), kept);
  page->onUpdateView();
  EXPECT_EQ(message(), kept);
  chart.clearMeasurements({QStringLiteral("LightTable")});
  page->onUpdateView();
  EXPECT_EQ(message().trimmed(), QString());
  EXPECT_TRUE(page->form().measureButton->isEnabled());
}

// A white reference another list left (the light box's, read first in the
// process) does not let the chart start off its white patch.
TEST_F(TableChartSequence, DISABLED_AnotherListsWhiteDoesNotStandForTheChartsWhitePatch) {
  ASSERT_EQ(TransmissiveUtilities::instance()->whiteReference(), nullptr);
  steps.setCurrentStep(Step::TarvoTransLightBox);
  makePage(0);
  startAtFirstCorner();
  teachCorners();
  tablerun::pump();
  ASSERT_EQ(measuredIn(chart, QStringLiteral("LightTable")), kRows * kColumns);
  ASSERT_NE(TransmissiveUtilities::instance()->whiteReference(), nullptr);

  steps.setCurrentStep(Step::TarvoTransMeasurement);
  makePage(1);
  startAtFirstCorner();
  answers.onAsk = [](const QString&) {
    instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), "Qe Tarvo 3", 1, 0);
  };
  const int before = alerts;
  teachCorners();
  tablerun::pump();
  EXPECT_GT(alerts, before);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 0);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("LightTable")), kRows * kColumns);
  EXPECT_EQ(message(), QStringLiteral("White Patch Not Detected. You MUST begin measurement with the first patch of "
                                      "the test chart."));
}

TEST(TableChartWhitePatch, AnotherListsWhiteDoesNotStandForTheChartsWhitePatch) {
  EXPECT_TRUE(vdt::test::passesInFreshProcess(
      QStringLiteral("TableChartSequence.DISABLED_AnotherListsWhiteDoesNotStandForTheChartsWhitePatch"), {}));
}

// Corners that do not fit the chart: Retry teaches them again from the
// first, Cancel returns to ready; corners declined at the question too.
TEST_F(TableChartSequence, WrongCornersOfferRetryOrCancel) {
  makePage(1);
  startAtFirstCorner();
  answers.answers = {true, false};
  tablerun::teachPatch("Qe Tarvo 3", 0, 0);
  tablerun::teachPatch("Qe Tarvo 3", kRows - 1, 0);
  tablerun::teachPatch("Qe Tarvo 3", kRows - 1, kColumns - 3);  // two columns short
  tablerun::pump();
  ASSERT_EQ(answers.count(kWrongCorners), 1);
  EXPECT_TRUE(answers.asked.last().contains(
      QStringLiteral("Test chart appears to have incorrect dimensions. It may be in the wrong orientation.")));
  EXPECT_EQ(table()->currentStep(), 101u);
  EXPECT_TRUE(message().startsWith(QStringLiteral("Set position 1:")));

  tablerun::teachPatch("Qe Tarvo 3", 0, 0);
  tablerun::teachPatch("Qe Tarvo 3", 0, 0);
  tablerun::teachPatch("Qe Tarvo 3", 0, 0);  // no rectangle at all
  tablerun::pump();
  ASSERT_EQ(answers.count(kWrongCorners), 2);
  EXPECT_TRUE(answers.asked.last().contains(QStringLiteral("Error detecting the corner positions of the test chart.")));
  EXPECT_EQ(message(), QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically."));
  EXPECT_TRUE(page->form().measureButton->isEnabled());
  EXPECT_FALSE(page->patchScene()->topLeftMarker()->isVisible());
  EXPECT_EQ(table()->currentStep(), 1u);

  // Right corners, declined at the question: ready again, nothing read.
  answers.answers = {false};
  page->form().measureButton->click();
  tablerun::pump();
  teachCorners();
  tablerun::pump();
  EXPECT_EQ(answers.count(kCornersLocated), 1);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 0);
  EXPECT_EQ(table()->currentStep(), 1u);
  EXPECT_TRUE(page->form().measureButton->isEnabled());
  // Teaching again, ready again, ready again.
  EXPECT_EQ(page->cornerResults, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(page->onCornerPositionsSet(nullptr), 0);
}

// "Measure Again" of the status row: the measuring page, then Measure.
TEST_F(TableChartSequence, MeasureAgainStartsFromTheMeasuringPage) {
  makePage(1);
  Tarvo3TransmissiveMeasurementForm& ui = page->form();
  ASSERT_EQ(ui.stackedWidget->currentWidget(), ui.instructionsPage);
  emit ui.emissiveSpotMeasureStatus->sgMeasurementsStatusBtnClicked();
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.measurementPage);
  tablerun::pump();
  EXPECT_EQ(table()->currentStep(), 101u);
  teachCorners();
  tablerun::pump();
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), kRows * kColumns);
  EXPECT_EQ(page->cornerResults, std::vector<int>{0});
  // Hidden, the status row no longer starts anything.
  page->hide();
  emit ui.emissiveSpotMeasureStatus->sgMeasurementsStatusBtnClicked();
  EXPECT_EQ(table()->currentStep(), 108u);
}

// Measure Again after a whole run: the new run starts from none of the
// list's readings, so a first row that is not the white patch is refused,
// not taken against the earlier run's white, and no old row stays.
TEST_F(TableChartSequence, AReMeasureStartsFromNoneOfTheEarlierRunsReadings) {
  const struct {
    int step, kind;
    const char* collection;
  } pages[] = {{71, 0, "LightTable"}, {72, 1, "Core"}};
  for (const auto& c : pages) {
    SCOPED_TRACE(c.collection);
    steps.setCurrentStep(toStep(c.step));
    makePage(c.kind);
    startAtFirstCorner();
    teachCorners();
    tablerun::pump();
    ASSERT_EQ(measuredIn(chart, QLatin1String(c.collection)), kRows * kColumns);

    Tarvo3TransmissiveMeasurementForm& ui = page->form();
    answers.onAsk = [](const QString&) {
      instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), "Qe Tarvo 3", 1, 0);
    };
    const int before = alerts;
    emit ui.emissiveSpotMeasureStatus->sgMeasurementsStatusBtnClicked();
    tablerun::pump();
    ASSERT_EQ(table()->currentStep(), 101u);
    teachCorners();
    tablerun::pump();
    answers.onAsk = {};
    EXPECT_GT(alerts, before);
    EXPECT_EQ(message(), QStringLiteral("White Patch Not Detected. You MUST begin measurement with the first patch of "
                                        "the test chart."));
    EXPECT_EQ(measuredIn(chart, QLatin1String(c.collection)), 0);
    EXPECT_EQ(TransmissiveUtilities::instance()->whiteReference(), nullptr);
    EXPECT_TRUE(ui.measureButton->isEnabled());
    page.reset();
  }
}

// Run in a fresh process: the white reference is the process's.
TEST_F(TableChartSequence, DISABLED_AScanThatDoesNotStartAtTheWhitePatchFails) {
  ASSERT_EQ(TransmissiveUtilities::instance()->whiteReference(), nullptr);
  makePage(1);
  startAtFirstCorner();
  // Once the corners are taught, the table reads the second row first.
  answers.onAsk = [](const QString&) {
    instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), "Qe Tarvo 3", 1, 0);
  };
  teachCorners();
  tablerun::pump();
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 0);
  // The reason stays on the page through the table's cancellation.
  EXPECT_EQ(message(), QStringLiteral("White Patch Not Detected. You MUST begin measurement with the first patch of "
                                      "the test chart."));
  EXPECT_EQ(table()->currentStep(), 1u);
  EXPECT_TRUE(page->form().measureButton->isEnabled());
}

TEST(TableChartWhitePatch, AScanThatDoesNotStartAtTheWhitePatchFails) {
  EXPECT_TRUE(vdt::test::passesInFreshProcess(
      QStringLiteral("TableChartSequence.DISABLED_AScanThatDoesNotStartAtTheWhitePatchFails"), {}));
}

// The box's own loop may deliver the table's departure before it is
// answered: nothing is read then, and the page shows the table gone.
TEST_F(TableChartSequence, TheTableGoingWhileTheCornerQuestionIsOpenReadsNothing) {
  makePage(1);
  startAtFirstCorner();
  answers.onAsk = [](const QString&) {
    instrtest::kvCall(VDT_FN(KvSimulatorDetach), "Qe Tarvo 3");
    tablerun::pump();
  };
  teachCorners();
  tablerun::pump();
  EXPECT_EQ(answers.count(kCornersLocated), 1);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 0);
  EXPECT_FALSE(page->isDeviceConnected());
  EXPECT_FALSE(page->deviceStatus().isDeviceOnline());
  EXPECT_FALSE(page->form().measureButton->isEnabled());
  EXPECT_FALSE(page->form().cancelButton->isEnabled());
  EXPECT_EQ(page->form().stackedWidget->currentWidget(), page->form().reconnectPage);
}

// The instrument's errors outside calibration: their texts, the table
// missing its handheld told in a box of its own, the diagnostic failures in
// one critical box per connection (also when the same failure arrives while
// the box is open); a new connection shows it again.
TEST_F(TableChartSequence, DeviceErrorsAndTheHardwareBoxOncePerConnection) {
  makePage(1);
  QStringList dontAsk;
  ConfirmationMessage::setRunner([&dontAsk](ConfirmationMessage& box) {
    dontAsk << box.text();
    return int(QMessageBox::Ok);
  });
  QStringList critical;
  MessagePresenter::setPresenter([&](MessagePresenter::Kind kind, QWidget*, const QString& title, const QString&) {
    if (kind != MessagePresenter::Kind::Critical) return;
    critical << title;
    table()->notifyError(28);  // the box's loop delivers the failure again
  });
  QSignalSpy progress(page.get(), &Tarvo3TransmissiveMeasurementView::sgMeasurementInProgress);
  const struct {
    int code;
    QString text;
    bool instrumentArea;  // enabled afterwards
    int criticalBoxes;    // so far
    bool alert;
  } cases[] = {
      {1, QStringLiteral("The ZaDav 3 PLUS is not in the QeTarvo 3 Table."), true, 0, true},
      {27, QStringLiteral("Error: An internal error has occurred"), true, 0, true},
      {14, deviceErrorMessage(14), true, 0, true},
      {28, deviceErrorMessage(28), false, 1, false},
      {62, deviceErrorMessage(62), false, 1, false},
      {65, deviceErrorMessage(65), false, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    page->form().deviceInfoWidget->setEnabled(true);
    const int alertsBefore = alerts;
    table()->notifyError(c.code);
    EXPECT_EQ(alerts > alertsBefore, c.alert);
    EXPECT_EQ(page->lastErrorText(), c.text);
    EXPECT_EQ(page->form().deviceInfoWidget->isEnabled(), c.instrumentArea);
    EXPECT_EQ(critical.size(), c.criticalBoxes);
    EXPECT_TRUE(page->form().measureButton->isEnabled());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_FALSE(progress.last().first().toBool());
  }
  EXPECT_EQ(dontAsk, QStringList{QStringLiteral("The ZaDav 3 PLUS is not in the QeTarvo 3 Table.")});
  EXPECT_EQ(page->form()._messageLabel->text(), QStringLiteral("The ZaDav 3 PLUS is not in the QeTarvo 3 Table."));
  EXPECT_TRUE(page->hardwareErrorShown());
  EXPECT_EQ(critical, QStringList{QStringLiteral("Hardware Error")});

  // The table goes and comes back: the next diagnostic failure is shown.
  instrtest::kvCall(VDT_FN(KvSimulatorDetach), "Qe Tarvo 3");
  tablerun::pump();
  EXPECT_FALSE(page->hardwareErrorShown());
  EXPECT_FALSE(page->form().measureButton->isEnabled());
  attachTable();
  EXPECT_TRUE(page->isDeviceConnected());
  table()->notifyError(65);
  EXPECT_EQ(critical.size(), 2);

  // During a calibration an error only gives the instrument area back.
  const QString told = page->lastErrorText();
  page->form().deviceInfoWidget->setEnabled(false);
  table()->setStep(2, false);
  table()->notifyError(27);
  EXPECT_TRUE(page->form().deviceInfoWidget->isEnabled());
  EXPECT_EQ(page->lastErrorText(), told);
  table()->setStep(1, false);
  ConfirmationMessage::setRunner(nullptr);
}

// An uncalibrated table is calibrated on Measure, then goes on to the first
// corner; the banner tells each state.
TEST_F(TableChartSequence, MeasureCalibratesAnUncalibratedTableFirst) {
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Qe Tarvo 3", false);
  tablerun::pump();
  makePage(1);
  TitleWidget* banner = page->form().measurementTitleWidget;
  page->onUpdateView();
  EXPECT_EQ(banner->text(), QStringLiteral("QeTarvo 3 PLUS connected. Calibration needed."));
  // Not ready yet: the yellow banner of the spot page, not the blue one.
  EXPECT_EQ(banner->styleSheet(), TitleWidget::notReadyStyleSheet());
  // Told after the page: what the page shows once calibrating began.
  struct CalibrationWatcher : convtest::PlainRecorder {
    void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController* c) override {
      convtest::PlainRecorder::deviceControllerDidBeginCalibration(c);
      if (onBegin) onBegin();
    }
    std::function<void()> onBegin;
  } watcher;
  int begun = 0;
  watcher.onBegin = [&] {
    ++begun;
    EXPECT_EQ(banner->text(), QStringLiteral("QeTarvo 3 PLUS connected. Device calibrating..."));
    EXPECT_FALSE(page->form().deviceInfoWidget->isEnabled());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  };
  table()->addListener(&watcher);
  page->form().instructionContinueBtn->click();
  page->form().measureButton->click();
  EXPECT_EQ(table()->currentStep(), 2u);
  tablerun::pump();
  EXPECT_EQ(begun, 1);
  table()->removeListener(&watcher);
  EXPECT_EQ(table()->calibrationStatus(), 1);
  EXPECT_EQ(table()->currentStep(), 101u);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(page->form().deviceInfoWidget->isEnabled());
  EXPECT_EQ(banner->text(), QStringLiteral("QeTarvo 3 PLUS connected. Ready to measure."));
  EXPECT_EQ(banner->styleSheet(), TitleWidget::readyStyleSheet());
  // A failed calibration stays told on the banner after the refresh.
  page->deviceControllerDidCalibrate(table(), false, 5);
  EXPECT_EQ(banner->text(), QStringLiteral("QeTarvo 3 PLUS connected. Calibration failed. Please retry."));
}

// The table coming and going while the page is shown.
TEST_F(TableChartPage, TheTableComingAndGoing) {
  makePage(1);
  Tarvo3TransmissiveMeasurementForm& ui = page->form();
  EXPECT_FALSE(page->isDeviceConnected());
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.reconnectPage);
  EXPECT_FALSE(ui.measureButton->isEnabled());
  attachTable();
  EXPECT_TRUE(page->isDeviceConnected());
  EXPECT_TRUE(page->deviceStatus().isDeviceOnline());
  EXPECT_TRUE(ui.measureButton->isEnabled());
  EXPECT_TRUE(ui.deviceInfoWidget->isEnabled());
  EXPECT_FALSE(ui.checkBoxShowDeviceStatus->isEnabled());
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.instructionsPage);
  EXPECT_EQ(table()->desiredInstrumentKind(), 8);
  instrtest::kvCall(VDT_FN(KvSimulatorDetach), "Qe Tarvo 3");
  tablerun::pump();
  EXPECT_FALSE(page->isDeviceConnected());
  EXPECT_FALSE(ui.measureButton->isEnabled());
  EXPECT_FALSE(ui.deviceInfoWidget->isEnabled());
  EXPECT_TRUE(ui.checkBoxShowDeviceStatus->isEnabled());
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.reconnectPage);
  // Hidden, the page no longer listens.
  page->hide();
  attachTable();
  EXPECT_FALSE(page->isDeviceConnected());
}

// The table without the PLUS handheld: the user is told, nothing starts.
TEST_F(TableChartPage, TheSmallTableIsRefused) {
  instrtest::attach("Qe Tarvo 3");
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Qe Tarvo 3", true);
  tablerun::pump();
  tablerun::ScriptedAnswers answers;
  makePage(1);
  QSignalSpy progress(page.get(), &Tarvo3TransmissiveMeasurementView::sgMeasurementInProgress);
  page->form().instructionContinueBtn->click();
  page->form().measureButton->click();
  tablerun::pump();
  EXPECT_EQ(answers.shown.filter(QStringLiteral("Please insert the ZaDav 3 PLUS into the QeTarvo 3 table.")).size(), 1);
  EXPECT_TRUE(progress.isEmpty());
  EXPECT_NE(page->form()._messageLabel->text(), QStringLiteral("Initializing device. Please wait..."));
}

// The chart as film on the lit box: each stored reading is the box's light
// at its patch through the patch's film, against the white patch's.
TEST_F(TableChartSequence, EachPatchHoldsTheBoxLightThroughItsFilm) {
  makePage(1);
  std::vector<double> page(kRows * kColumns * 4, 0.0);
  const QList<KvCT::Patch>& core = chart.getCorePatches();
  std::vector<std::array<double, 4>> inks;
  for (const KvCT::Patch& patch : core) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patch.targetColor(target) && target);
    std::array<double, 4> dots{};
    for (int i = 0; i < 4; ++i) dots[size_t(i)] = target->coordinates().at(size_t(i)) / 100.0;
    inks.push_back(dots);
    const KvCT::PatchLocation& at = patch.location();
    ASSERT_EQ(at.page(), 1);
    std::copy(dots.begin(), dots.end(), page.begin() + (at.row() * kColumns + at.column()) * 4);
  }
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
  instrtest::kvCall(VDT_FN(KvSimulatorAddPage), kRows, kColumns, page.data());
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
  ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1)));
  startAtFirstCorner();
  teachCorners();
  tablerun::pump();
  ASSERT_EQ(measuredIn(chart, QStringLiteral("Core")), kRows * kColumns);

  // What the film passes at a patch, times the box's light there.
  auto expected = [&](int index) {
    double t[36] = {};
    EXPECT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorFilmSpectrum), inks[size_t(index)].data(), 4, 1, t)));
    const KvCT::PatchLocation& at = core[index].location();
    const double level = instrtest::kvCall(VDT_FN(KvSimulatorLightBoxLevel), 0, (at.column() + 0.5) * kCellMm, (at.row() + 0.5) * kCellMm);
    std::vector<double> light(t, t + 36);
    for (double& v : light) v *= level;
    return light;
  };
  auto stored = [&](int index) {
    KvCT::MeasuredColorValue* reading = nullptr;
    KvCT::ColorValue* spectral = nullptr;
    EXPECT_TRUE(core[index].measuredColorByIndex(0, reading) && reading &&
                reading->colorValue(KvCT::KvCS_Spectral, spectral) && spectral);
    return spectral ? spectral->coordinates() : std::vector<double>(36, 0.0);
  };
  int white = -1;
  for (int i = 0; i < core.size(); ++i)
    if (core[i].location().row() == 0 && core[i].location().column() == 0) white = i;
  ASSERT_GE(white, 0);
  const std::vector<double> whiteRead = stored(white);
  const std::vector<double> whiteExpected = expected(white);
  for (int i = 0; i < core.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<double> read = stored(i);
    const std::vector<double> light = expected(i);
    ASSERT_EQ(read.size(), 36u);
    for (size_t band = 4; band < 32; ++band) {  // 420..690 nm: light enough in every band
      const double want = light[band] / whiteExpected[band];
      EXPECT_NEAR(read[band] / whiteRead[band], want, 0.01 * want + 1e-4) << "band " << band;
    }
  }
}
