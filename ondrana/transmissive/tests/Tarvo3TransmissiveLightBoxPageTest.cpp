// The table's light-box page (step 71) and chart page (step 72) on the
// simulated "Qe Tarvo 3 PLUS" over the lit box: their instruction pages, and
// on the light-box page the corners taught on the template's cross marks,
// widened by one cell to the outer cells, the crop-mark pages meanwhile.
#include "transmissive/tests/TableChartPageTestSupport.h"
#include "ExportedFunctions.h"

#include "transmissive/Tarvo3TransmissiveLightBoxMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "TestPictures.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace tablelightboxpagetest {

using namespace tablechartpagetest;

// The box's title and its text, joined by a bar; the answers are searched for the whole string.
const QString kLightBoxWrongCorners =
    QStringLiteral("Warning|Incorrect corner point selection. Press 'Retry' to try again or 'Cancel' to continue anyway.");
const QString kLightBoxCornersLocated = QStringLiteral("QeTarvo 3 info|The corner patches have been located.");

// Counts the patches that hold at least one measured color. A patch with several colors still
// counts once, so a fully read template gives exactly rows times columns, and an empty list gives
// 0.
int measuredIn(const QList<KvCT::Patch>& list) {
  int n = 0;
  for (const KvCT::Patch& patch : list) n += patch.measuredColorCount() > 0 ? 1 : 0;
  return n;
}

// Puts the workflow on the light-box step with the table attached. The page itself is not built
// here: a test calls showLightBoxPage first, and until then lightBox is null and current, cropMark
// and the form cannot be used.
class TableLightBoxPage : public TableChartPage {
 protected:
  void SetUp() override {
    TableChartPage::SetUp();
    steps.setCurrentStep(Step::TarvoTransLightBox);
    attachTable();
  }
  void TearDown() override {
    // The page was built on the address of the base's model, so it is destroyed before the base
    // tears anything down.
    lightBox.reset();
    TableChartPage::TearDown();
  }
  void showLightBoxPage() {
    lightBox = std::make_unique<Tarvo3TransmissiveLightBoxMeasurementView>(&model);
    lightBox->resize(1200, 800);
    lightBox->show();
    tablerun::pump();
  }
  QString current() const { return lightBox->form().stackedWidget->currentWidget()->objectName(); }
  // The head over the template's cross mark of the corner (0 top left, 1
  // bottom left, 2 bottom right) and the button pressed.
  void teachCrossMark(int corner) {
    // The position comes from the simulator, so the head lands on the mark wherever the template
    // puts it. A failed ASSERT leaves only this helper; the calling test runs on.
    double x = 0, y = 0;
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorLightBoxCrossMark), corner, &x, &y)));
    instrtest::kvCall(VDT_FN(KvSimulatorMoveTableHead), x, y);
    instrtest::kvCall(VDT_FN(KvSimulatorPressButton), "Qe Tarvo 3", "measure");
    // The button press has to be worked through before the next corner, or before the page is
    // looked at.
    tablerun::pump();
  }
  // The picture the crop-mark page shows now.
  QImage cropMark() const { return lightBox->form().cropMarkImageLabel->pixmap(Qt::ReturnByValue).toImage(); }

  std::unique_ptr<Tarvo3TransmissiveLightBoxMeasurementView> lightBox;
  // Keeps the questions asked in asked, and takes the replies to give from answers.
  tablerun::ScriptedAnswers answers;
};

}  // namespace tablelightboxpagetest

using namespace tablelightboxpagetest;

TEST_F(TableLightBoxPage, CornersOnTheCrossMarksAreWidenedToTheOuterCells) {
  showLightBoxPage();
  lightBox->form().instructionContinueBtn->click();
  ASSERT_EQ(current(), QStringLiteral("measurementPage"));
  lightBox->form().measureButton->click();
  tablerun::pump();
  // Step 101 is where the controller waits for the first corner; the test of the second teaching
  // expects the same step after Retry.
  ASSERT_EQ(table()->currentStep(), 101u);
  // Each corner step shows the template's picture of that corner.
  QImage previous;
  // The simulator counts corners from 0, the pictures and the words from 1: corner 2 here is
  // picture 3 and "Set position 3", at the bottom right.
  for (int corner = 0; corner < 3; ++corner) {
    SCOPED_TRACE(corner);
    EXPECT_EQ(current(), QStringLiteral("cropMarkTemplatePage"));
    const QImage shown = cropMark();
    ASSERT_FALSE(shown.isNull());
    const QString text = corner == 0 ? QStringLiteral("TOP LEFT") : corner == 1 ? QStringLiteral("BOTTOM LEFT")
                                                                                : QStringLiteral("BOTTOM RIGHT");
    // The corner's picture with these words, whole in the page's room.
    const QString words =
        QStringLiteral("Set position %1:\nMove the arm of the QeTarvo 3 and place the crosshair over the center of the "
                       "cross mark located at the %2 of the test chart. To record the patch position, click the "
                       "measurement button on the ZaDav 3 PLUS.")
            .arg(corner + 1)
            .arg(text);
    // The same picture at its full size, as the measure for the scaled one on the label.
    const QPixmap full = Tarvo3TransmissiveLightBoxMeasurementView::cropMarkTemplatePixmap(corner + 1, words);
    const QSize room = lightBox->form().cropMarkImageLabel->contentsRect().size();
    EXPECT_LE(shown.width(), std::max(room.width(), full.width()));
    EXPECT_TRUE(shown.width() <= room.width() || shown.height() <= room.height());
    // Scaling to whole pixels shifts the ratio a little: 900 x 600 is 1.5, but reduced to 500 x
    // 333 it is about 1.5015. The tolerance takes that in and still catches a stretched picture.
    EXPECT_NEAR(double(shown.width()) / shown.height(), double(full.width()) / full.height(), 0.02);
    // Another corner's picture each time.
    EXPECT_NE(shown, previous);
    // In the first round previous was a null image, which differs from any real picture. After
    // that each picture is compared with the one just before it.
    previous = shown;
    if (corner == 0) shown.save(vdt::test::picturePath(QStringLiteral("table-light-box-corner-page.png")));
    // Taught only after the checks, because the press moves the page on to the next corner.
    teachCrossMark(corner);
  }
  tablerun::pump();

  // The widened corners are the outer cells' middles: the check passes and
  // every cell of the template is read into the light table.
  double x = 0, y = 0;
  // Rows and columns count from 0, so 0, 0 is the top left cell and kRows - 1, kColumns - 1 the
  // bottom right one.
  instrtest::kvCall(VDT_FN(KvSimulatorTablePatchPosition), 0, 0, &x, &y);
  EXPECT_NEAR(table()->topLeftX(), x, 0.01);
  instrtest::kvCall(VDT_FN(KvSimulatorTablePatchPosition), kRows - 1,
                    kColumns - 1, &x, &y);
  EXPECT_NEAR(table()->bottomRightX(), x, 0.01);
  EXPECT_EQ(answers.count(kLightBoxCornersLocated), 1) << answers.asked.join('\n').toStdString();
  EXPECT_EQ(answers.count(kLightBoxWrongCorners), 0);
  EXPECT_EQ(current(), QStringLiteral("measurementPage"));
  // On this step the readings go to the light-table list; the chart's own patches must stay
  // unmeasured.
  EXPECT_EQ(measuredIn(chart.getLightTablePatches()), kRows * kColumns);
  EXPECT_EQ(measuredIn(chart.getCorePatches()), 0);
  EXPECT_EQ(lightBox->form()._messageLabel->text(),
            QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
}

TEST_F(TableLightBoxPage, TeachingAgainKeepsTheCropMarkPage) {
  showLightBoxPage();
  lightBox->form().instructionContinueBtn->click();
  lightBox->form().measureButton->click();
  tablerun::pump();
  // Taught on the outer cells instead, the widened corners are a cell too
  // wide each way: Retry teaches them again from the first corner.
  answers.answers = {true};
  // The marks lie one cell inside the outer cells, so they are kColumns - 3 cells apart and
  // widening gives the right kColumns - 1. Taught on the outer cells, kColumns - 1 becomes
  // kColumns + 1, and the check asks.
  tablerun::teachCorners("Qe Tarvo 3", kRows, kColumns);
  tablerun::pump();
  ASSERT_EQ(answers.count(kLightBoxWrongCorners), 1) << answers.asked.join('\n').toStdString();
  EXPECT_EQ(current(), QStringLiteral("cropMarkTemplatePage"));
  EXPECT_EQ(table()->currentStep(), 101u);
  // The refused corners must not have started a reading.
  EXPECT_EQ(measuredIn(chart.getLightTablePatches()), 0);
  for (int corner = 0; corner < 3; ++corner) teachCrossMark(corner);
  tablerun::pump();
  EXPECT_EQ(answers.count(kLightBoxCornersLocated), 1);
  EXPECT_EQ(measuredIn(chart.getLightTablePatches()), kRows * kColumns);
}

TEST_F(TableLightBoxPage, CornersFromAnotherControllerAreNotChecked) {
  showLightBoxPage();
  // The crop-mark page is brought up by hand, so that the step change below has a page to lead
  // away from.
  lightBox->form().stackedWidget->setCurrentWidget(lightBox->form().cropMarkTemplatePage);
  EXPECT_EQ(lightBox->onCornerPositionsSet(nullptr), 0);
  // The corners of a foreign controller raise no question, but its step change still brings back
  // the measurement page.
  lightBox->deviceControllerStepChanged(nullptr, 4);
  EXPECT_EQ(current(), QStringLiteral("measurementPage"));
  EXPECT_TRUE(answers.asked.isEmpty());
}

TEST_F(TableLightBoxPage, EachPageShowsItsOwnInstructions) {
  showLightBoxPage();
  EXPECT_EQ(current(), QStringLiteral("instructionsPage"));
  EXPECT_EQ(lightBox->instructionVideoName(), QStringLiteral("LightBox_Placement"));
  EXPECT_EQ(lightBox->form().instructionLabel->text(),
            QStringLiteral("Measure the light box for each patch location using the QeTarvo 3 in spot mode."));
  // Only the opening words are compared, so the rest of the longer text may change.
  EXPECT_TRUE(lightBox->form().secondaryInstructionLabel->text().startsWith(
      QStringLiteral("Make sure the template is taped to the light box")));
  EXPECT_EQ(lightBox->form().instructionVideoPlayButton->text(),
            QStringLiteral("Place the light box on the QeTarvo table"));
  EXPECT_FALSE(lightBox->instructionPicture().isNull());
  lightBox->grab().save(vdt::test::picturePath(QStringLiteral("table-light-box-instructions.png")));
  lightBox->hide();

  // The chart page belongs to the next step, so the workflow moves there before that page is
  // built.
  steps.setCurrentStep(Step::TarvoTransMeasurement);
  Tarvo3TransmissiveTestChartMeasurementView chartPage(&model);
  chartPage.resize(1200, 800);
  chartPage.show();
  tablerun::pump();
  EXPECT_EQ(chartPage.instructionVideoName(), QStringLiteral("Tarvo_with_LigtBox_and_Chart"));
  EXPECT_EQ(chartPage.form().instructionLabel->text(),
            QStringLiteral("Measure the test chart using the QeTarvo 3 in spot mode."));
  EXPECT_TRUE(chartPage.form().secondaryInstructionLabel->text().startsWith(
      QStringLiteral("Align the printed test chart with the template and tape it in place.")));
  EXPECT_EQ(chartPage.form().instructionVideoPlayButton->text(),
            QStringLiteral("Place the test chart on the QeTarvo table"));
  EXPECT_FALSE(chartPage.instructionPicture().isNull());
  chartPage.grab().save(vdt::test::picturePath(QStringLiteral("table-chart-instructions.png")));
}
