/*
 * Asks the model to finish a chart measurement and tells the user when that fails, and works out
 * how far readings lie from the colours their targets are estimated to print as. The comparison
 * runs from a list of patches through a difference for each patch to a mean, which can be held
 * against the limit for the chart's kind of target. No state is kept between calls.
 */
#include "measurement/MeasurementCompletion.h"

#include "core/ColorValue.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "engine/VantorSDKWrapper.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPair>
#include <QSet>

namespace MeasurementCompletion {

QString failedText() {
  return QCoreApplication::translate("MeasurementCompletion",
                                     "Measurement not completed: the measurements could not be converted to the "
                                     "chart's calibration standard. Please measure the chart again.");
}

bool finish(MeasurementModel* model, QLabel* messageLine) {
  if (model && model->finalizeMeasurement()) return true;
  // A measurement refused for what was read says why; any other failure is
  // the conversion's.
  const QString text = model && !model->refusal().isEmpty() ? model->refusal() : failedText();
  // The message line may be null; the warning box is shown either way.
  if (messageLine) messageLine->setText(text);
  MessagePresenter::show(MessagePresenter::Kind::Warning, MessagePresenter::ownerWindow(),
                         QCoreApplication::translate("MeasurementCompletion", "Measurement not completed"), text);
  return false;
}

double targetToReadingDeltaE(KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target || target->coordinates().size() <= 2) {
    logError(LOG_LOCATION, QStringLiteral("targetToReadingDeltaE(): Couldn't get target color."));
    return -1;
  }
  const std::vector<double> coordinates = target->coordinates();
  // Only targets of three or four coordinates go on to the estimate. This 0 means "not
  // comparable", not a perfect match, so a caller that averages must sort such targets out first.
  if (coordinates.size() > 4) return 0;
  KvCT::LabColorValue estimated;
  if (!VantorSDKWrapper::instance()->convertTargetColorToEstimatedLab(coordinates, estimated)) {
    logError(LOG_LOCATION, QStringLiteral("targetToReadingDeltaE(): Couldn't get estimated Lab"));
    return -1;
  }
  KvCT::MeasuredColorValue* reading = nullptr;
  KvCT::LabColorValue measured;
  if (!patch.measuredColorByIndex(0, reading) || !reading || !reading->convertToDefaultLab(measured)) {
    logError(LOG_LOCATION, QStringLiteral("targetToReadingDeltaE(): Couldn't get Lab values."));
    return -1;
  }
  return estimated.deltaE(eDeltaE76, measured);
}

double wrongChartLimit(const QList<KvCT::Patch>& patches) {
  KvCT::ColorValue* target = nullptr;
  // The first patch decides for the whole list; an empty list or a missing target gives 50.
  if (!patches.isEmpty() && patches.first().targetColor(target) && target)
    return target->coordinates().size() == 4 ? 40.0 : 50.0;
  return 50.0;
}

TargetComparison compareToTargets(const QList<KvCT::Patch*>& patches) {
  TargetComparison comparison;
  double sum = 0;
  for (KvCT::Patch* patch : patches) {
    KvCT::ColorValue* target = nullptr;
    // Tested before the difference is taken, because its 0 for such targets would pull the mean
    // down: differences of 4 and 8 beside one five-channel target give 6, not 4.
    if (patch->targetColor(target) && target && target->coordinates().size() > 4) {
      ++comparison.beyondEstimate;
      continue;
    }
    const double d = targetToReadingDeltaE(*patch);
    if (d < 0) {
      ++comparison.failed;
      continue;
    }
    sum += d;
    ++comparison.compared;
  }
  if (comparison.compared > 0) comparison.meanDeltaE = sum / comparison.compared;
  return comparison;
}

TargetComparison compareToTargets(QList<KvCT::Patch>& patches) {
  // The pointers lead into the caller's list, so they hold only while that list is unchanged.
  QList<KvCT::Patch*> read;
  for (KvCT::Patch& patch : patches)
    if (patch.measuredColorCount() > 0) read << &patch;
  return compareToTargets(read);
}

int rowsRead(const QList<KvCT::Patch>& patches) {
  // The set counts a row once however many of its patches were read; with the page in the key, row
  // 2 on two pages counts as two.
  QSet<QPair<int, int>> rows;
  for (const KvCT::Patch& patch : patches)
    if (patch.measuredColorCount() > 0)
      rows.insert({patch.location().page(), patch.location().row()});
  return int(rows.size());
}

}  // namespace MeasurementCompletion
