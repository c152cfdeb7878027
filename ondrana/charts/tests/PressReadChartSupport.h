#pragma once
// The engine's 917-patch CMYK chart as the virtual press prints it, read
// under the conditions a test asks for, without instruments: the grey-chart
// tests' measured chart.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/ColorValue.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"

#include <QList>

#include <gtest/gtest.h>

#include <vector>

namespace pressread {

// The virtual press's reading of a CMYK colour (condition 0 M0, 2 M2).
inline KvCT::ColorValue* pressReading(const std::vector<double>& cmyk, int64_t condition) {
  const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  std::vector<double> spectrum(36);
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintSpectrum), dots,
                                   condition, spectrum.data());
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_Spectral);
  EXPECT_TRUE(value->setCoordinates(spectrum));
  return value;
}

// The 917-patch CMYK chart as the engine makes it, printed and read under
// the conditions given.
inline void printedChart(TestChartInfo& chart, const QList<int>& conditions) {
  chart.colorSpace = 1;
  chart.setTestChartType(7);
  TestChartWrapper generator;
  ASSERT_EQ(generator.generatePatchSet(7, 50, 0, chart), 917);
  QList<KvCT::Patch> patches = chart.getCorePatches();
  for (KvCT::Patch& patch : patches) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patch.targetColor(KvCT::KvCS_CMYK, target));
    for (const int condition : conditions)
      ASSERT_TRUE(patch.addMeasuredColor(eIlluminationMode(condition), pressReading(target->coordinates(), condition)));
  }
  chart.setCorePatches(patches);
}

}  // namespace pressread
