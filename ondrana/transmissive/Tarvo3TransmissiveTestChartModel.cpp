/*
 * Supplies the scanning table's patch sizes and file kinds, and lays out the light-box template.
 * setLightTemplate starts from the grid of the given template value, lets the chart generator lay
 * it, and stores the resulting grid and blank patches in the shared chart record.
 */
#include "transmissive/Tarvo3TransmissiveTestChartModel.h"

#include "core/Logger.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "settings/Utilities.h"

namespace tablechartmodel {
constexpr double kTablePatchSize = 16;
constexpr double kStandardTablePatchSize = 8;
constexpr int kStandardTable = 7;
}  // namespace tablechartmodel

using namespace tablechartmodel;

Tarvo3TransmissiveTestChartModel::Tarvo3TransmissiveTestChartModel(TestChartWrapper* wrapper, CxfWrapper* cxfWrapper,
                                                                   TestChartInfo* record)
    : TransmissiveTestChartModel(wrapper, cxfWrapper, record) {}

Tarvo3TransmissiveTestChartModel::~Tarvo3TransmissiveTestChartModel() = default;

double Tarvo3TransmissiveTestChartModel::getDefaultPatchWidth() {
  // Kind 7 gives 8; any other device value, -1 included, gives 16. The height follows the width,
  // so patches stay square.
  return int(testChartInfo()->getMeasurementDevice()) == kStandardTable ? kStandardTablePatchSize : kTablePatchSize;
}

double Tarvo3TransmissiveTestChartModel::getDefaultPatchHeight() { return getDefaultPatchWidth(); }

void Tarvo3TransmissiveTestChartModel::setLightTemplate(int value) {
  TestChartInfo& chart = *testChartInfo();
  chart.setUsesLightTemplate(true);
  // The chart page calls this on each show and update; without the early return each call would
  // replace the template's patches and any readings in them.
  if (!chart.getLightTablePatches().isEmpty() && value == chart.getLightTemplate()) return;
  chart.setLightTemplate(value);
  // The generator lays the template page out of the template's patches:
  // start from the paper's own grid, then take the grid it laid.
  int rows = 0;
  int columns = 0;
  lightTemplateNumberOfColumnsAndRows(value, rows, columns);
  QList<KvCT::Patch> patches = TestChartWrapper::createBlankPatches(chart.getTestChartType(), rows, columns);
  if (TestChartWrapper* generator = testChartWrapper(); generator && !patches.isEmpty()) {
    chart.setLightTablePatches(patches);
    generator->createTestChart(chart, 2);
    const int laidColumns = generator->getNumberPatchColumns();
    const int laidRows = generator->getNumberPatchRows();
    // The generator's grid counts only when both numbers are positive; otherwise the starting grid
    // stays.
    if (laidColumns > 0 && laidRows > 0) {
      columns = laidColumns;
      rows = laidRows;
    }
  }
  chart.setNumberPatchColumns(columns);
  chart.setNumberPatchRows(rows);
  // Blanks are made again because the grid may have changed: a start of 10 by 8 laid as 9 by 7
  // needs patches for 9 by 7.
  patches = TestChartWrapper::createBlankPatches(chart.getTestChartType(), rows, columns);
  if (patches.isEmpty()) logError(LOG_LOCATION, QStringLiteral("Failed to generate patches"));
  chart.setLightTablePatches(patches);
}

bool Tarvo3TransmissiveTestChartModel::isTestChartFile(const QString& path) const {
  return path.contains(QStringLiteral(".txf"));
}

bool Tarvo3TransmissiveTestChartModel::isTransmissiveChartFilter(const QString& filter) const {
  return filter.contains(QLatin1String(".txf"), Qt::CaseInsensitive) ||
         TransmissiveTestChartModel::isTransmissiveChartFilter(filter);
}
