/*
 * Runs the blocking controller calls on worker threads and reports each outcome through
 * sgConnectFinished. The connection run selects the options' monitor and keeps its status code;
 * the firmware run scans for monitors and selects them in turn until one offers hue and
 * saturation. Both turn an Exception into a log entry and a false result.
 */
#include "displayhardware/DisplayControllerThreads.h"

#include "display/AdvancedEditorWorkflow.h"
#include "display/BaseDisplayController.h"
#include "core/Product.h"
#include "engine/Exception.h"
#include "core/Logger.h"

#include <QDebug>

#include <vector>

void DisplayControllerThread::run() { emit sgConnectFinished(true); }

void ConnectionThread::run() {
  qDebug() << "ConnectionThread::run()";
  bool connected = false;
  // A run that never reaches the controller must not show an earlier run's
  // code.
  connectionError_ = -1;
  try {
    if (!controller())
      throw Exception(QStringLiteral("No controller."));
    // The status is written straight into the member, so it is set before the signal goes out;
    // with no controller it stays -1.
    connected = controller()->setCurrentDisplay(connectionError_);
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
    connected = false;
  }
  emit sgConnectFinished(connected);
}

void FirmwareVersionThread::run() {
  BaseDisplayController* display = controller();
  // Without a controller there is nothing to ask, and nothing to close.
  if (!display) {
    emit sgConnectFinished(false);
    return;
  }
  bool supported = false;
  try {
    QString key = Product::hardwareCalibrationDisplayFilter();
    std::vector<unsigned short> indices;
    if (!display->scan(key, indices))
      throw Exception(QStringLiteral("No Halvern displays connected."));
    for (unsigned short index : indices) {
      // A monitor that cannot be selected does not end the search: with indices 0 and 1, a failure
      // on 0 still lets 1 decide the result.
      if (!display->setCurrentDisplayDirect(key, index)) {
        logDisplayError(LOG_LOCATION, QStringLiteral("Could not set display index %1. Skipping.").arg(index));
        continue;
      }
      AdvancedEditorWorkflow* workflow = AdvancedEditorWorkflow::getInstance();
      if (workflow && workflow->isHueSaturationSupported(display)) {
        supported = true;
        break;
      }
    }
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
    supported = false;
  }
  // Reached after a match, a fruitless search and a caught Exception alike, and placed before the
  // signal so that listeners hear the result after the close request.
  display->closeCurrentDisplay();
  emit sgConnectFinished(supported);
}
