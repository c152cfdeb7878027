#include "LanternaCalTestChartView.h"

#include "BrioPatchSetModel.h"
#include "DeviceSDKWrapper.h"
#include "TestChartModel.h"

#include <QComboBox>

LanternaCalTestChartView::LanternaCalTestChartView(BrioPatchSetModel* patchSetModel, TestChartModel* testChartModel,
                                                   QWidget* parent)
    : BrioTestChartView(patchSetModel, testChartModel, parent) {
  // The table is ordered by device type, the order the list shows.
  const MeasurementDeviceMap_t instruments = DeviceSDKWrapper::linkWorkflowInstrumentNames();
  for (const QString& name : instruments) form().cbMeasurementDevices->addItem(name);
  on_cbMeasurementDevices_activated(0);
}

int LanternaCalTestChartView::patchCountOfSize(int index) {
  if (index == 0) return 400;
  if (index == 2) return 1600;
  return 800;
}

void LanternaCalTestChartView::on_cbMeasurementDevices_activated(int index) {
  const QString name = form().cbMeasurementDevices->itemText(index);
  const MeasurementDeviceMap_t instruments = DeviceSDKWrapper::linkWorkflowInstrumentNames();
  int device = 0;
  for (auto it = instruments.constBegin(); it != instruments.constEnd(); ++it)
    if (it.value() == name) {
      device = int(it.key());
      break;
    }
  if (testChartModel()) testChartModel()->setMeasurementDevice(device);
}

void LanternaCalTestChartView::on_cbTestChartSize_currentIndexChanged(int index) {
  const int count = patchCountOfSize(index);
  if (!patchSetModel() || patchSetModel()->getNumberOfPatches() == count) return;
  patchSetModel()->setNumberOfPatches(count);
}

void LanternaCalTestChartView::showEvent(QShowEvent* event) {
  // The base page's show handling is replaced, not extended.
  QWidget::showEvent(event);
  Ui::BrioTestChartForm& ui = form();
  ui.testChartWidget->show();
  ui.measurementDeviceWidget->show();
  ui.pageNumberWidget->show();
  ui.paperNameWidget->hide();
}
