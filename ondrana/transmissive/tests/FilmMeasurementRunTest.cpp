// The first film chart measured through the main frame in the handheld film
// workflow: the 100-patch chart printed onto the virtual press and made
// translucent film, the light box under it measured on its page, then on the
// film chart page the substrate's back and the chart row by row through the
// box. Every patch passes the box's light as the film's dyes do; the
// measurement file goes out and comes back through the frame's routing.
#include "transmissive/tests/FilmMeasurementRunSupport.h"
#include "ExportedFunctions.h"

namespace filmmeasurerun {

class FilmMeasurementBySpace : public FilmMeasurementOnTheFrame, public ::testing::WithParamInterface<int> {};

}  // namespace filmmeasurerun

using namespace filmmeasurerun;

TEST_P(FilmMeasurementBySpace, TheBackSpotAndEveryRowPassTheBoxAsTheFilmDoes) {
  const int colorSpace = GetParam();
  printFirstChart(colorSpace, 1);
  if (HasFatalFailure()) return;
  measureLightBox();
  if (HasFatalFailure()) return;
  // The user lays the printed film on the box.
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));

  TransmissiveMeasurementView* page = enterChartMeasurement();
  ASSERT_NE(page, nullptr);
  const lightboxrun::PageSteps steps(page, QStringLiteral("film-measure-%1").arg(colorSpace));
  steps.look("entered");
  ASSERT_TRUE(steps.reaches("backSpotMeasurePage")) << steps.current().toStdString();
  EXPECT_EQ(steps.child<QRadioButton>("spotModeTransmissive")->text(), QStringLiteral("Spot (Reflective)"));
  steps.child<QPushButton>("measureBackSideBtn")->click();
  instrtest::runSimulatorFor(3000);
  ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();
  steps.look("set-up-chart");
  TestChartInfo& chart = *first->testChartInfo();
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getReflectiveBackspotPatches()));
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("BackspotMeasurementSpot.csv")));
  steps.child<QPushButton>("continueScanLightSourceBtn")->click();
  ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
  EXPECT_EQ(page->scene()->selectedRow(), 1);

  scanRows(page, steps);
  if (HasFatalFailure()) return;
  steps.look("completed");
  EXPECT_EQ(steps.message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  ASSERT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("FirstChartMeasurements.csv")));
  expectFilmThroughTheBox(colorSpace, 1);
  if (HasFatalFailure()) return;

  // Out as ".tm1xf" and back into a cleared record through the frame.
  const QString saved = folder + "/First Film.tm1xf";
  answers.push_back(saved);
  steps.child<QPushButton>("exportMeasureDataBtn")->click();
  ASSERT_TRUE(QFileInfo::exists(saved)) << (boxes.empty() ? "" : boxes.back().toStdString());
  EXPECT_TRUE(dialogs.last().endsWith(QLatin1String("TransmissiveMeasurements1.tm1xf|Transmissive Measurement Files (*.tm1xf)")))
      << dialogs.last().toStdString();
  const QList<KvCT::Patch> measured = chart.getCorePatches();
  chart.clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindReflectiveBackspot});
  ASSERT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
  page->clearWhiteReference();
  frame->onTransmissiveDragnDropped(saved, Step::TransmissiveMeasurement1);
  pump();
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  ASSERT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getReflectiveBackspotPatches()));
  ASSERT_EQ(chart.getCorePatches().size(), measured.size());
  for (int i = 0; i < measured.size(); ++i)
    EXPECT_EQ(lightboxrun::spectrumOf(chart.getCorePatches()[i]), lightboxrun::spectrumOf(measured[i])) << i;
  EXPECT_NE(page->whiteReference(), nullptr);
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("Trans_Chart1_import.csv")));
  steps.look("reloaded");
}

INSTANTIATE_TEST_SUITE_P(RgbAndCmyk, FilmMeasurementBySpace, ::testing::Values(0, 1));

TEST_F(FilmMeasurementOnTheFrame, ClearFilmSkipsTheBackSpot) {
  printFirstChart(1, 0);
  if (HasFatalFailure()) return;
  measureLightBox();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 0));
  TransmissiveMeasurementView* page = enterChartMeasurement();
  ASSERT_NE(page, nullptr);
  const lightboxrun::PageSteps steps(page, QStringLiteral("film-measure-clear"));
  ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();
  steps.look("set-up-chart");
  EXPECT_FALSE(steps.child<TransmissiveMeasurementsStatusWidget>("reflectiveBackSpotMeasureStatus")->isVisible());
  steps.child<QPushButton>("continueScanLightSourceBtn")->click();
  ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
  scanRows(page, steps);
  if (HasFatalFailure()) return;
  EXPECT_EQ(steps.message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  TestChartInfo& chart = *first->testChartInfo();
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getReflectiveBackspotPatches()));
  expectFilmThroughTheBox(1, 0);
}
