// The table chart page driving the real table controller on the simulated
// "Qe Tarvo 3 PLUS" over a lit light box: the step machine, the taught
// corners, the rows, the end of the page, cancelling, errors, calibration
// and availability, also while a box of the page is open.
#include "TableChartPageTestSupport.h"

#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "QeTarvoPatchGridScene.h"
#include "TarvoIndicatorItem.h"
#include "TitleWidget.h"

#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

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

TEST_F(TableChartSequence, TheLightBoxPageFilesItsRowsIntoTheLightTable) {
  steps.setCurrentStep(71);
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

// Cancel is honoured when the next row arrives: that row is not kept, the
// whole chart is cleared and the table returns to ready.
TEST_F(TableChartSequence, CancelStopsWithTheNextRowAndClearsTheChart) {
  makePage(1);
  convtest::PlainRecorder rows;
  int seen = 0;
  rows.onReading = [&](const std::vector<KorvelDevice::Measurement>&) {
    if (++seen == 1) {
      EXPECT_TRUE(page->form().cancelButton->isEnabled());
      page->form().cancelButton->click();
      EXPECT_EQ(message(), QStringLiteral("Canceling measurements. Please wait..."));
      EXPECT_GT(measuredIn(chart, QStringLiteral("Core")), 0);
    }
  };
  // Added after the page, so it hears each row after the page did (adding
  // a listener tells it "ready", which only the idle table may be told).
  table()->addListener(&rows);
  startAtFirstCorner();
  teachCorners();
  tablerun::pump();
  table()->removeListener(&rows);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(measuredIn(chart, QStringLiteral("Core")), 0);
  EXPECT_FALSE(page->stopRequested());
  EXPECT_EQ(message(), QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically."));
  EXPECT_TRUE(page->form().measureButton->isEnabled());
  EXPECT_FALSE(page->form().cancelButton->isEnabled());
  EXPECT_EQ(table()->currentStep(), 1u);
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
}

// Run in a fresh process: the white reference is the process's.
TEST_F(TableChartSequence, DISABLED_AScanThatDoesNotStartAtTheWhitePatchFails) {
  ASSERT_EQ(TransmissiveUtilities::instance()->whiteReference(), nullptr);
  makePage(1);
  startAtFirstCorner();
  // Once the corners are taught, the table reads the second row first.
  answers.onAsk = [](const QString&) {
    instrtest::kvCall<void(const char*, int64_t, int64_t)>("KvSimulatorScriptNextReading", "Qe Tarvo 3", 1, 0);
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
    instrtest::kvCall<void(const char*)>("KvSimulatorDetach", "Qe Tarvo 3");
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
