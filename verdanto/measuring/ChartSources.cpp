#include "ChartSources.h"

#include "Vantor.h"
#include "kvChartMeasurementGrid.h"

namespace vdt::measuring {

std::function<QVector<OptimizationSourcePtr>()> optimizationSources;
std::function<std::optional<ToleranceSetInfo>(const kvChartMeasurementGrid&, int)> toleranceSet;

std::optional<ToleranceSetInfo> getQC(const kvChartMeasurementGrid& chart, int index) {
  if (toleranceSet)
    return toleranceSet(chart, index);
  if (index != 0 || chart.getVerificationReferenceType() == 0 || chart.getVerificationReferenceName().isEmpty())
    return std::nullopt;
  return ToleranceSetInfo{chart.getVerificationReferenceName(),
                          chart.getTestChartFormat() + QStringLiteral(" for ") +
                              Vantor::StringValue(chart.getInstrumentLayoutType())};
}

} // namespace vdt::measuring
