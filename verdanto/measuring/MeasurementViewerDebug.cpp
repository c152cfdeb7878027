// Simulated measurements without an instrument, and the hidden debug buttons.
#include "MeasurementViewer.h"

#include "MeasurementChart.h"
#include "TheDeviceSelection.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QPushButton>

// Fills the current chart with simulated readings for the selected device and condition, then
// reports through the same callbacks the host widget listens to; without a chart nothing is
// reported.
void MeasurementViewer::fakeMeasurements() {
  const auto chart = getTarget();
  if (!chart)
    return;
  numberOfAveragingPasses_->setListIndex(0);
  const int64_t condition = TheDeviceSelection::GetCurrentMMode();
  // Condition 2 gives "1"; every other value, 1 for instance, gives "0".
  const QString uvMode = condition == 2 ? QStringLiteral("1") : QStringLiteral("0");
  chart->fakeAllMeasurements(devControl_->GetDeviceName(), condition, uvMode);
  // MeasurementWidget drops a message repeated within 5 seconds, so a quick second run reaches it
  // only through faked.
  if (DeviceMessage)
    DeviceMessage(0);
  measureDisplay_->ping();
  if (faked)
    faked();
}

void MeasurementViewer::fakeMeasurementButton_Initialization() { fakeMeasurementButton_->hide(); }

void MeasurementViewer::fakeMeasurementButton_Action() { fakeMeasurements(); }

void MeasurementViewer::PB_DebugFindWorstPatch_Open() { pbDebugFindWorstPatch_->hide(); }

void MeasurementViewer::PB_DebugFindWorstPatch_Action() {}
