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
