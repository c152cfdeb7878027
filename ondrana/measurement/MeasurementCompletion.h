#pragma once
// The measurement pages finish a measured chart through here. When the model
// cannot finish it (its readings could not be brought to the chart's
// calibration standard, or it refused them as another chart's), the page's
// message line and a warning box say so, and the page must leave its step
// open: the readings are not the chart's.

#include "core/Patch.h"

#include <QList>
#include <QString>

class MeasurementModel;
class QLabel;

namespace MeasurementCompletion {

// True when the model finished the measurement; false (after telling the
// user) when it did not or there is no model.
bool finish(MeasurementModel* model, QLabel* messageLine);

// The message line's text of a measurement that could not be finished.
QString failedText();

// The rows of the chart (page and row) that hold a reading of at least one
// of these patches: what a cancelled run keeps.
int rowsRead(const QList<KvCT::Patch>& patches);

// ---- Readings against the chart's colours: whether the chart measured is
// the one laid out.
// ΔE*ab between the patch's first reading and the L*a*b* its device target
// is estimated to print as; 0 for targets of more than four channels, -1
// when the target or the reading is missing or does not convert.
double targetToReadingDeltaE(KvCT::Patch& patch);
// The mean ΔE*ab from their targets above which readings are plainly of
// another chart: 40 for CMYK targets, 50 for others.
double wrongChartLimit(const QList<KvCT::Patch>& patches);
// The readings of patches against the colours their targets are estimated
// to print as. The mean is over the patches compared only; a patch whose
// target or reading is missing or does not convert, or whose target has
// more than four channels (no estimate to compare with), is counted apart.
struct TargetComparison {
  double meanDeltaE = 0;  // 0 when none was compared
  int compared = 0;
  int failed = 0;          // target or reading missing or not convertible (logged)
  int beyondEstimate = 0;  // targets of more than four channels
};
TargetComparison compareToTargets(const QList<KvCT::Patch*>& patches);
// Over the patches holding a reading.
TargetComparison compareToTargets(QList<KvCT::Patch>& patches);

}  // namespace MeasurementCompletion
