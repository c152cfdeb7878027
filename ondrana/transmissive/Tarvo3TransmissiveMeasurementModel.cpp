/*
 * Places the patches of the current collection on pages of the chart's rows and columns.
 * updatePatchLayout needs a chart and takes its page count from pageCount, which subclasses can
 * override.
 */
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"

#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"

#include <cmath>

Tarvo3TransmissiveMeasurementModel::Tarvo3TransmissiveMeasurementModel(TestChartWrapper* chartWrapper,
                                                                       TestChartInfo* chart)
    : TransmissiveMeasurementModel(chartWrapper, chart) {}

Tarvo3TransmissiveMeasurementModel::~Tarvo3TransmissiveMeasurementModel() = default;

void Tarvo3TransmissiveMeasurementModel::updatePatchLayout() {
  TestChartInfo* chart = testChartInfo();
  if (!chart) return;
  // Comes before the patches are counted and arranged, so the layout is made under a valid mode.
  adjustMeasurementMode();
  const int pages = pageCount(collectionName_);
  arrangePatches(pages, chart->getNumberPatchRows(), chart->getNumberPatchColumns());
}

int Tarvo3TransmissiveMeasurementModel::pageCount(const QString& collection) {
  TestChartInfo* chart = testChartInfo();
  if (!chart) return 0;
  // In this workflow the record answers by the current step: the light-box
  // step gives its "LightTable" patches, every other step the "Core" ones.
  const qsizetype patches = chart->getPatches(collection, RunningWorkflow::session()).size();
  const int cells = chart->getNumberPatchRows() * chart->getNumberPatchColumns();
  // Also keeps the division below from dividing by zero.
  if (cells < 1) return 1;
  // Rounded up so that a part-filled page counts: 100 patches on 8 x 10 cells give 1.25, hence 2
  // pages. The cast to double keeps the fraction that integer division would drop.
  return static_cast<int>(std::ceil(static_cast<double>(patches) / cells));
}
