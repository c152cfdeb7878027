#include "MeasurementCompletion.h"

#include "MeasurementModel.h"
#include "MessagePresenter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

namespace MeasurementCompletion {

QString failedText() {
  return QCoreApplication::translate("MeasurementCompletion",
                                     "Measurement not completed: the measurements could not be converted to the "
                                     "chart's calibration standard. Please measure the chart again.");
}

bool finish(MeasurementModel* model, QLabel* messageLine) {
  if (model && model->finalizeMeasurement()) return true;
  if (messageLine) messageLine->setText(failedText());
  MessagePresenter::show(MessagePresenter::Kind::Warning, QApplication::activeWindow(),
                         QCoreApplication::translate("MeasurementCompletion", "Measurement not completed"),
                         failedText());
  return false;
}

}  // namespace MeasurementCompletion
