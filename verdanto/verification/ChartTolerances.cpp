// The chart model's road to its tolerance sets; defined here so the chart
// library does not depend on this one.
#include "QCGroup.h"
#include "kvChartMeasurementGrid.h"

std::shared_ptr<QCGroup> kvChartMeasurementGrid::getQCGroup() const {
  if (verificationReference == 0)
    return nullptr;
  return std::make_shared<QCGroup>(QC::GetQCFileByName(verificationReferenceName, false), OriginalPatches,
                                   deviceType);
}

std::shared_ptr<QC> kvChartMeasurementGrid::getQC(int64_t index) {
  const auto group = getQCGroup();
  if (!group)
    return nullptr;
  testChartFormat = group->ChartFormat;
  return group->fetchQC(index);
}
