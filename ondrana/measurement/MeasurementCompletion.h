#pragma once
// The measurement pages finish a measured chart through here. When the model
// cannot finish it (its readings could not be brought to the chart's
// calibration standard), the page's message line and a warning box say so,
// and the page must leave its step open: the readings are not the chart's.

#include <QString>

class MeasurementModel;
class QLabel;

namespace MeasurementCompletion {

// True when the model finished the measurement; false (after telling the
// user) when it did not or there is no model.
bool finish(MeasurementModel* model, QLabel* messageLine);

// The message line's text of a measurement that could not be finished.
QString failedText();

}  // namespace MeasurementCompletion
