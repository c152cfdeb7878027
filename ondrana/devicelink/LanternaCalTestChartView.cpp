#include "devicelink/LanternaCalTestChartView.h"

#include "printing/BrioPatchSetModel.h"
#include "instruments/DeviceSDKWrapper.h"
#include "charts/TestChartModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

LanternaCalTestChartView::LanternaCalTestChartView(BrioPatchSetModel* patchSetModel, TestChartModel* testChartModel,
                                                   QWidget* parent)
    : BrioTestChartView(patchSetModel, testChartModel, parent) {
  // The table is ordered by device type, the order the list shows.
  const MeasurementDeviceMap_t instruments = DeviceSDKWrapper::linkWorkflowInstrumentNames();
  for (const QString& name : instruments) form().cbMeasurementDevices->addItem(name);
  // The form bound its slots by name while only the base page existed.
  connect(form().pageBackButton, &QPushButton::clicked, this, [this] { turnPage(-1); });
  connect(form().pageForwardButton, &QPushButton::clicked, this, [this] { turnPage(1); });
  on_cbMeasurementDevices_activated(0);
}

void LanternaCalTestChartView::onUpdateView() {
  BrioTestChartView::onUpdateView();
  Ui::BrioTestChartForm& ui = form();
  const int pages = testChartModel() ? testChartModel()->getNumberOfPages() : 0;
  const int current = testChartModel() ? testChartModel()->getCurrentPage() : 0;
  ui._pageLabel->setText(tr("Page %1 of %2").arg(pages > 0 ? current : 0).arg(pages));
  ui.pageBackButton->setEnabled(current > 1);
  ui.pageForwardButton->setEnabled(current < pages);
}

void LanternaCalTestChartView::turnPage(int step) {
  if (!testChartModel()) return;
  const int page = testChartModel()->getCurrentPage() + step;
  if (page < 1 || page > testChartModel()->getNumberOfPages()) return;
  testChartModel()->setCurrentPage(page);  // redraws through the model's signal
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
  // Panels shown while the page itself is being shown are not laid out
  // by the pending layout pass; lay them out now.
  if (layout()) layout()->activate();
  onUpdateView();
}
