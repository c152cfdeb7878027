// The film workflow's loop through the main frame up to its second chart:
// the first chart printed, made translucent film and read through the light
// box as the user does it; from those readings the second chart page asks
// the engine for the optimised chart, which it previews and prints.
#include "FilmMeasurementRunSupport.h"

#include "ui_TransmissiveTestChart2Form.h"

#include "TransmissiveTestChart2View.h"

namespace filmclosedloop {

using namespace filmmeasurerun;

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
  // The first chart read whole through the box, its back spot first.
  void measureFirstChart(int colorSpace) {
    printFirstChart(colorSpace, 1);
    if (HasFatalFailure()) return;
    measureLightBox();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(instrtest::kvCall<bool(int64_t)>("KvSimulatorSetFilm", 1));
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
};

class FilmLoopBySpace : public FilmLoopOnTheFrame, public ::testing::WithParamInterface<int> {};

}  // namespace filmclosedloop

using namespace filmclosedloop;

TEST_P(FilmLoopBySpace, TheReadFirstChartGivesTheSecondChartPrintedOntoThePress) {
  const int colorSpace = GetParam();
  measureFirstChart(colorSpace);
  if (HasFatalFailure()) return;
  TestChartInfo& chart = *first->testChartInfo();
  EXPECT_TRUE(isWhiteTarget(chart.getCorePatches().first(), colorSpace));

  auto* secondPage = frame->pageAs<TransmissiveTestChart2View>(QStringLiteral("_transmissiveTestChart2View"));
  ASSERT_NE(secondPage, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(int, 63)));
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
  secondPage->grab().save(QStringLiteral("/tmp/film-loop-second-%1.png").arg(colorSpace));

  // "Print Chart": the second chart's pages are the newest print on the
  // press, the first chart's print (template and pages) before it.
  const int before = int(instrtest::kvCall<int64_t()>("KvSimulatorPageCount"));
  form._btnPrint->click();
  pump();
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  const int secondPages = chart.getNumberPatchPages();
  EXPECT_EQ(int(instrtest::kvCall<int64_t()>("KvSimulatorPageCount")), secondPages);
  EXPECT_EQ(before, pressPages);
}

INSTANTIATE_TEST_SUITE_P(RgbAndCmyk, FilmLoopBySpace, ::testing::Values(0, 1));
