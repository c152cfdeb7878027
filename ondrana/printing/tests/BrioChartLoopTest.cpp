// The compact spectrophotometer's two charts on the virtual press, through
// the frame's printer models: the engine's first chart printed into a PDF
// and onto the press, read row by row, then the optimised second chart the
// measurement model answers from it, printed and read the same way; its
// targets print near the correction colours they were made for.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "printing/BrioChartGenerator.h"
#include "printing/BrioMeasurementModel.h"
#include "printing/BrioPatchSetModel.h"
#include "core/MeasurementDevice.h"

#include <lcms2.h>

namespace {

using pressloop::pressLab;

class CompactChartLoop : public pressloop::PressLoopTest {
 protected:
  // The chart's "Core" patches laid out for the handheld that reads them,
  // printed and read.
  void printAndReadAs(const QString& title, const QList<KvCT::Patch>& patches, pressloop::PressReading& reading) {
    TestChartInfo& chart = *measurement->testChartInfo();
    chart.colorSpace = 1;
    chart.setTitle(title);
    chart.setCorePatches(patches);
    chartModel->setMeasurementDevice(eZaDav3Plus);
    ASSERT_EQ(chartModel->createTestChart(0), patches.size());
    measurement->regenerateTestChart();
    measurement->updatePatchLayout();
    QDir(folder + QStringLiteral("/pages")).removeRecursively();  // the other chart's pages
    printAndRead(chart, reading);
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
  }

  // The engine's correction colours, as the second chart's first targets
  // were made for them.
  static std::vector<cmsCIELab> correctionColours() {
    int32_t count = 100;
    int64_t error = 0;
    auto& engine = vdt::binder::vantor();
    const int64_t* colors =
        engine.call(VDT_FN(KvColorCorrectionValuesLabCreate), &count, &error);
    std::vector<cmsCIELab> labs;
    for (int32_t i = 0; i < count && error == 0; ++i) {
      double v[3] = {0, 0, 0};
      engine.call(VDT_FN(KvColorGetCoordinates), colors[i], v, &error);
      labs.push_back({v[0], v[1], v[2]});
    }
    engine.call(VDT_FN(KvReleaseChart), colors, count);
    return labs;
  }

  // The nearest the press comes to a colour on a 10 % grid within 400 %.
  static double pressReach(const cmsCIELab& aim) {
    static std::vector<cmsCIELab> grid;
    if (grid.empty())
      for (int c = 0; c <= 10; ++c)
        for (int m = 0; m <= 10; ++m)
          for (int y = 0; y <= 10; ++y)
            for (int k = 0; k <= 10; ++k)
              grid.push_back(pressLab({c * 10.0, m * 10.0, y * 10.0, k * 10.0}, 2));
    double best = 1e9;
    for (const cmsCIELab& p : grid) best = std::min(best, cmsCIE2000DeltaE(&aim, &p, 1, 1, 1));
    return best;
  }
};

} // namespace

TEST_F(CompactChartLoop, TheSecondChartPrintsNearItsCorrectionColours) {
  TestChartInfo& chart = *measurement->testChartInfo();
  QList<KvCT::Patch> first;
  ASSERT_TRUE(BrioChartGenerator::generateCmykTestChart(first));
  pressloop::PressReading firstReading;
  printAndReadAs(QStringLiteral("Compact first"), first, firstReading);
  if (HasFatalFailure()) return;
  ASSERT_EQ(firstReading.filled, 50);

  // The measured first chart ends the first-chart phase of the compact
  // spectrophotometer's measurement model over the same record.
  BrioMeasurementModel brio(&wrapper, &chart);
  chart.setMeasurementDevice(BrioPatchSetModel::kDeviceCode);
  ASSERT_TRUE(brio.finalizeMeasurement());
  ASSERT_FALSE(brio.firstChartPhase());
  const QList<KvCT::Patch> second = brio.patches();
  ASSERT_EQ(second.size(), 300);

  pressloop::PressReading secondReading;
  printAndReadAs(QStringLiteral("Compact second"), second, secondReading);
  if (HasFatalFailure()) return;
  ASSERT_EQ(secondReading.filled, 300);

  // The first hundred targets are the correction colours' own; judged
  // where the press reaches a colour at all (within 1.5 on a 10 % grid).
  const std::vector<cmsCIELab> aims = correctionColours();
  ASSERT_EQ(aims.size(), 100u);
  const QList<KvCT::Patch>& read = chart.getCorePatches();
  double mean = 0, worst = 0;
  int reachable = 0, worseThanTheGrid = 0;
  for (int i = 0; i < 100; ++i) {
    cmsCIELab printed{};
    ASSERT_TRUE(pressloop::readingLab(read[i], 2, printed)) << i;
    const double miss = cmsCIE2000DeltaE(&aims[size_t(i)], &printed, 1, 1, 1);
    const double reach = pressReach(aims[size_t(i)]);
    worseThanTheGrid += miss > reach + 1.0;
    if (reach > 1.5) continue;
    ++reachable;
    mean += miss;
    worst = std::max(worst, miss);
  }
  mean /= std::max(1, reachable);
  EXPECT_GE(reachable, 40);
  EXPECT_LT(mean, 1.0);
  EXPECT_LT(worst, 2.5);
  // Colours beyond the press's gamut land by the engine's least squares in
  // L*a*b*, which may miss the grid's CIEDE2000 nearest by more.
  EXPECT_LE(worseThanTheGrid, 5);
}
