// The film workflow's closed loop through the main frame: the first chart
// printed, made translucent film and read through the light box as the user
// does it; from those readings the second chart page asks the engine for
// the optimised chart, which it previews and prints, and which is read the
// same way; the viewing light is the measurement box, and the profile page
// builds the film profile, which LittleCMS opens, a fresh process reloads,
// and which predicts both its readings and the stand-in's film.
#include "transmissive/tests/FilmMeasurementRunSupport.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "ExportedFunctions.h"
#include "transmissive/tests/FilmProfilePredictionSupport.h"
#include "transmissive/tests/FilmProfileSupport.h"

#include "printerprofile/tests/ProfilePageBuildSupport.h"

#include "ui_TransmissiveTestChart2Form.h"
#include "ui_TransmissiveViewingBacklightMeasurementView.h"

#include "core/SpectralColorValue.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "transmissive/TransmissiveTestChart2View.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"
#include "TestPictures.h"

#include <QStackedWidget>

#include <lcms2.h>

#include <random>
#include <sstream>

namespace filmclosedloop {

using namespace filmmeasurerun;
using namespace filmprediction;

// A target of no ink on the film: RGB all 255, CMYK all 0.
bool isWhiteTarget(const KvCT::Patch& patch, int colorSpace) {
  const std::vector<double> values = deviceValuesOf(patch, colorSpace);
  if (values.empty()) return false;
  for (double v : values)
    if (std::abs(v - (colorSpace == 0 ? 1.0 : 0.0)) > 1e-9) return false;
  return true;
}

class FilmLoopOnTheFrame : public FilmMeasurementOnTheFrame {
 protected:
  void TearDown() override {
    filmprofile::forgetHotFolderChooser();
    FilmMeasurementOnTheFrame::TearDown();
  }
  // The back spot and every row of the first chart read through the box.
  void measureFirstChart(int colorSpace) {
    printFirstChart(colorSpace, 1);
    if (HasFatalFailure()) return;
    measureLightBox();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));
    TransmissiveMeasurementView* page = enterChartMeasurement();
    ASSERT_NE(page, nullptr);
    const lightboxrun::PageSteps steps(page, QStringLiteral("film-loop-first-%1").arg(colorSpace));
    ASSERT_TRUE(steps.reaches("backSpotMeasurePage")) << steps.current().toStdString();
    steps.child<QPushButton>("measureBackSideBtn")->click();
    instrtest::runSimulatorFor(3000);
    ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();
    steps.child<QPushButton>("continueScanLightSourceBtn")->click();
    ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
    scanRows(page, steps);
    if (HasFatalFailure()) return;
    TestChartInfo& chart = *first->testChartInfo();
    ASSERT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  }
  // Step 63: the second chart generated from the first chart's readings and
  // printed with "Print Chart": its pages alone are then on the press.
  void generateAndPrintSecondChart(int colorSpace) {
    TestChartInfo& chart = *first->testChartInfo();
    auto* secondPage = frame->pages().transmissiveTestChart2View.data();
    ASSERT_NE(secondPage, nullptr);
    ASSERT_TRUE(
        QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveTestChart2)));
    ASSERT_TRUE(vdt::test::runEventsUntil([secondPage] { return secondPage->isVisible(); }, 5000));
    pump();
    Ui::TransmissiveTestChart2Form& form = secondPage->form();
    ASSERT_TRUE(form.generateFirstPatchSetButton->isEnabled());
    form.generateFirstPatchSetButton->click();
    pump();
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_EQ(form.messageLabel->text(), QStringLiteral("Optimized Test Chart successfully generated."));
    const QList<KvCT::Patch> second = chart.getSecondChartPatches();
    ASSERT_GT(second.size(), 20);
    EXPECT_TRUE(isWhiteTarget(second.first(), colorSpace));
    secondPage->grab().save(vdt::test::picturePath(QStringLiteral("film-loop-second-%1.png").arg(colorSpace)));

    const int before = int(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)));
    form._btnPrint->click();
    pump();
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    secondPressPages = int(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)));
    EXPECT_EQ(secondPressPages, chart.getNumberPatchPages());
    EXPECT_EQ(before, pressPages);
  }
  // Step 64: the printed second chart made film and read row by row on the
  // same box; its first page is the press's first.
  void measureSecondChart(int colorSpace) {
    TestChartInfo& chart = *first->testChartInfo();
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));
    ASSERT_TRUE(
        QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveMeasurement2)));
    auto* page = frame->pages().transmissiveMeasurementView.data();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(vdt::test::runEventsUntil([page] { return page->isVisible(); }, 5000));
    instrtest::runSimulatorFor(1000);
    const lightboxrun::PageSteps steps(page, QStringLiteral("film-loop-second-%1").arg(colorSpace));
    ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
    EXPECT_EQ(page->chartPhase(), TransmissiveMeasurementView::SecondChart);
    // The page counts the second chart's pages as they were printed and
    // prompts its first row.
    const int pages = chart.getNumberPatchPages();
    EXPECT_EQ(pages, secondPressPages);
    EXPECT_EQ(steps.child<QLabel>("_pageLabel")->text(), QStringLiteral("Page 1 of %1").arg(pages));
    EXPECT_EQ(page->scene()->selectedRow(), 1);
    scanRows(page, steps, 0, 0);
    if (HasFatalFailure()) return;
    EXPECT_EQ(steps.message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
    ASSERT_TRUE(chart.hasMeasuredColors(chart.getSecondChartPatches()));
    steps.look("done");
  }
  // Step 65: the viewing light is the measurement box, as the page starts.
  void keepTheMeasurementBoxAsViewingLight() {
    auto* viewing = frame->pages().viewingBacklightMeasurementView.data();
    ASSERT_NE(viewing, nullptr);
    ASSERT_TRUE(
        QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveBacklight)));
    ASSERT_TRUE(vdt::test::runEventsUntil([viewing] { return viewing->isVisible(); }, 5000));
    instrtest::runSimulatorFor(1000);
    Ui::TransmissiveViewingBacklightMeasurementForm& form = viewing->form();
    EXPECT_TRUE(form.rbSameAsMeasurementLightBox->isChecked());
    EXPECT_EQ(form.stackedWidget->currentWidget(), form.illuminantPage);
    EXPECT_FALSE(first->testChartInfo()->getViewingLightboxMeasurementsUsed());
    viewing->grab().save(vdt::test::picturePath(QStringLiteral("film-loop-viewing.png")));
  }
  // Step 67: the profile built from the page into the user's folder and a
  // hot folder; its path in the user's folder.
  QString buildProfile(const QString& name) {
    auto* model = frame->pages().transmissiveIccProfileModel.data();
    auto* page = frame->pages().transmissiveIccProfileView.data();
    EXPECT_NE(model, nullptr);
    EXPECT_NE(page, nullptr);
    if (!model || !page) return {};
    EXPECT_EQ(model->testChart(), first->testChartInfo());
    const QString inUser =
        filmprofile::buildFromProfileStep(*frame, Step::TransmissiveIccProfile, page, model, name, folder + "/hot", chosenFolder);
    if (HasFatalFailure()) return {};
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    page->grab().save(vdt::test::picturePath(QStringLiteral("film-loop-profile.png")));
    return inUser;
  }
  // The film's readings of both charts, the light the film passed relative
  // to the first chart's white, against the profile.
  Differences readingsThroughProfile(const ProfileLab& lab, int colorSpace) {
    TestChartInfo& chart = *first->testChartInfo();
    const cmsCIEXYZ white = xyzOfLight(lightboxrun::spectrumOf(chart.getCorePatches().first()));
    Differences d;
    for (const QString& kind : {QString(KvCT::kPatchKindCore), QString(KvCT::kPatchKindSecondChart)})
      for (const KvCT::Patch& patch : chart.getCollectionPatches(kind))
      {
        const std::vector<double> device = deviceValuesOf(patch, colorSpace);
        d.add(labRelativeTo(xyzOfLight(lightboxrun::spectrumOf(patch)), white), lab(device), device);
      }
    return d;
  }
  QString chosenFolder;
  int secondPressPages = 0;
};

class FilmLoopBySpace : public FilmLoopOnTheFrame, public ::testing::WithParamInterface<int> {};

}  // namespace filmclosedloop

using namespace filmclosedloop;

// The other side of the fresh-process reading of the loop's profile.
TEST(FilmLoopProfileReader, DISABLED_ReadsTheFilmDataOfTheProfileItIsGiven) {
  filmprofile::readFilmDataOfProfileGiven();
}

TEST_P(FilmLoopBySpace, BothReadChartsGiveAFilmProfileThatPredictsTheFilm) {
  const int colorSpace = GetParam();
  ASSERT_NO_FATAL_FAILURE(measureFirstChart(colorSpace));
  TestChartInfo& chart = *first->testChartInfo();
  EXPECT_TRUE(isWhiteTarget(chart.getCorePatches().first(), colorSpace));
  ASSERT_NO_FATAL_FAILURE(generateAndPrintSecondChart(colorSpace));
  ASSERT_NO_FATAL_FAILURE(measureSecondChart(colorSpace));
  ASSERT_NO_FATAL_FAILURE(keepTheMeasurementBoxAsViewingLight());
  const QString profile = buildProfile(QStringLiteral("Film Loop %1").arg(colorSpace));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(profile.isEmpty());
  EXPECT_TRUE(VantorSDKWrapper::instance()->isTransparencyProfile(profile));

  // LittleCMS takes it as an output profile of the chart's space.
  const ProfileLab lab(profile, colorSpace);
  ASSERT_NO_FATAL_FAILURE(expectOutputProfileOf(lab, colorSpace));

  // Its film data come back in a fresh process: all eight lists. The
  // process starts in the usual temporary folder, not the chart pages'.
  ::unsetenv("TMPDIR");
  filmprofile::expectReloadedWholeInFreshProcess(
      QStringLiteral("FilmLoopProfileReader.DISABLED_ReadsTheFilmDataOfTheProfileItIsGiven"), profile, folder, chart);

  // It reproduces its readings and predicts the film between them.
  const Differences readings = readingsThroughProfile(lab, colorSpace);
  EXPECT_GT(readings.count, 150);
  EXPECT_LE(readings.mean, 1.0) << readings.worst;
  const Differences heldOut = heldOutThroughProfile(lab, colorSpace, box);
  EXPECT_EQ(heldOut.count, 50);
  EXPECT_LE(heldOut.mean, 2.0) << heldOut.worst;
  EXPECT_LE(heldOut.max, 5.0) << heldOut.worst;
  std::cout << "film loop " << colorSpace << ": readings mean " << readings.mean << " max " << readings.max << " ("
            << readings.worst << "); held out mean " << heldOut.mean << " max " << heldOut.max << " (" << heldOut.worst
            << ")" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(RgbAndCmyk, FilmLoopBySpace, ::testing::Values(0, 1));
