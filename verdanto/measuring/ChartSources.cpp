#include "ChartSources.h"

#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "Vantor.h"
#include "kvChartMeasurementGrid.h"

#include <QFileInfo>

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

QString configurationTolerancesFolder() {
  const QString configuration = ConfigurationUtilities::getConfigurationFolder();
  return configuration.isEmpty() ? QString() : configuration + QStringLiteral("/tolerances");
}

QString userTolerancesFolder() { return Extensions::GetSupportFolder(QStringLiteral("VIZi3")) + QStringLiteral("/tolerances"); }

QString GetQCFileByName(const QString& name, bool inConfiguration) {
  const QString first = inConfiguration ? configurationTolerancesFolder() : userTolerancesFolder();
  const QString second = inConfiguration ? userTolerancesFolder() : configurationTolerancesFolder();
  for (const QString& folder : {first, second}) {
    const QString file = Extensions::ChildFileByName(folder, name, QStringLiteral(".qet"));
    if (!file.isEmpty() && QFileInfo(file).isFile())
      return file;
  }
  return QString();
}

} // namespace vdt::measuring
