/*
 * Runs the chart page for the scanning table: it listens to the table's controller, keeps the
 * device kind in the chart model and has the light-box template laid. Showing and updating the
 * page both end in setLightTemplate with the value from currentLightTemplate, which does nothing
 * when that template is already laid. Device news refreshes the page only while it is visible.
 */
#include "transmissive/Tarvo3TransmissiveTestChartView.h"

#include "instruments/DeviceController.h"
#include "instruments/QeTarvoDeviceController.h"
#include "transmissive/Tarvo3TransmissiveTestChartModel.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QComboBox>
#include <QPainter>

using KorvelDevice::DeviceController;

namespace tablechartview {

constexpr int kStandardTableKind = 7;
constexpr int kPlusTableKind = 8;

DeviceController* tableController() {
  return DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeTarvo3());
}

}  // namespace tablechartview

using namespace tablechartview;

Tarvo3TransmissiveTestChartView::Tarvo3TransmissiveTestChartView(Tarvo3TransmissiveTestChartModel* model)
    : TransmissiveTestChartView(model, nullptr), tableModel_(model) {}

// Leaves the listener list before the page is gone, so the controller does not go on notifying a
// destroyed object.
Tarvo3TransmissiveTestChartView::~Tarvo3TransmissiveTestChartView() { detachFromDeviceController(); }

int Tarvo3TransmissiveTestChartView::deviceTypeForController(DeviceController* controller) {
  auto* table = dynamic_cast<KorvelDevice::QeTarvo3DeviceController*>(controller);
  int kind = -1;
  if (table) {
    // An unavailable table is not asked for its kind; it counts as 8, as does one that answers -1.
    // Only a controller of another class, or none, gives -1.
    kind = table->isAvailable() ? table->instrumentKind() : kPlusTableKind;
    if (kind == -1) kind = kPlusTableKind;
  }
  // Asking for the type also writes it to the model, so this is more than a query.
  if (tableModel_) tableModel_->setMeasurementDevice(kind);
  return kind;
}

void Tarvo3TransmissiveTestChartView::onDeviceBecameAvailable(DeviceController* controller) {
  // The call has already stored the unfiltered kind in the model, so the filtered one must be
  // stored again: a 9 is first written as 9, then replaced by -1.
  int kind = deviceTypeForController(controller);
  // The PLUS table and the standard one only (9, the M3 head, is neither).
  if (kind != kStandardTableKind && kind != kPlusTableKind) kind = -1;
  if (tableModel_) tableModel_->setMeasurementDevice(kind);
  TransmissiveTestChartView::rememberDevice(kind);
  if (isVisible()) onUpdateView();
}

void Tarvo3TransmissiveTestChartView::attachToDeviceController() {
  if (DeviceController* controller = tableController()) controller->addListener(this);
}

void Tarvo3TransmissiveTestChartView::detachFromDeviceController() {
  if (DeviceController* controller = tableController()) controller->removeListener(this);
}

void Tarvo3TransmissiveTestChartView::updateChartTitle(int page) {
  if (!tableModel_) return;
  // Page 1 is the template; with 200 core patches any other page reads "Chart 200 Patches".
  TestChartInfo* chart = tableModel_->testChartInfo();
  chart->setTitle(page == 1 ? tr("Light Box Template")
                            : tr("Chart %1 Patches").arg(chart->getPatches(KvCT::kPatchKindCore, RunningWorkflow::session()).size()));
}

void Tarvo3TransmissiveTestChartView::applyMeasurementDevice() {
  if (tableModel_) tableModel_->testChartInfo()->setMeasurementDevice(kPlusTableKind);
}

void Tarvo3TransmissiveTestChartView::setupDeviceSelector() {
  // The base class fills the selector first; its entries are then replaced by the single table
  // entry.
  TransmissiveTestChartView::setupDeviceSelector();
  if (auto* combo = findChild<QComboBox*>(QStringLiteral("deviceTypeComboBox"))) {
    combo->clear();
    combo->addItem(QStringLiteral("QeTarvo 3 PLUS"));
  }
}

void Tarvo3TransmissiveTestChartView::drawCutArea(QPainter& painter, const QImage& picture) {
  painter.drawImage(QPoint(62, 60), picture);
}

QImage Tarvo3TransmissiveTestChartView::scaledCutArea(const QImage& picture, int height, int width) {
  // The cast drops the fraction: a width of 800 gives 677, and a height of 600 gives 480. At a
  // width of 121 or less the result is negative and the picture is returned unscaled.
  const int scaledWidth = int(width - 122.4);
  if (scaledWidth < 0) return picture;
  return picture.scaled(scaledWidth, height - 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString Tarvo3TransmissiveTestChartView::defaultTestChartFolder() {
  return WorkspaceUtilities::tableTransmissiveTestChartsPath(RunningWorkflow::testChartColorSpace());
}

QString Tarvo3TransmissiveTestChartView::testChartFileExtension() { return QStringLiteral(".txf"); }

int Tarvo3TransmissiveTestChartView::currentLightTemplate() const {
  if (!tableModel_) return -1;
  const TestChartInfo* chart = tableModel_->testChartInfo();
  // Zero is a valid template; only a negative value falls back to the paper format.
  // setLightTemplate stores what it gets, so the next call returns the same value and nothing is
  // laid again.
  return chart->getLightTemplate() >= 0 ? chart->getLightTemplate() : chart->getPaperFormat();
}

void Tarvo3TransmissiveTestChartView::showEvent(QShowEvent* event) {
  // Each showing starts on the template page, set before the base class handles the event.
  if (tableModel_) tableModel_->setCurrentPage(1);
  TransmissiveTestChartView::showEvent(event);
  for (const char* name : {"_inkLimitingWidget", "_inkLimitingWidget_2"})
    if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name))) widget->hide();
  if (tableModel_) tableModel_->setLightTemplate(currentLightTemplate());
}

void Tarvo3TransmissiveTestChartView::hideEvent(QHideEvent* event) { TransmissiveTestChartView::hideEvent(event); }

void Tarvo3TransmissiveTestChartView::update() { onUpdateView(); }

void Tarvo3TransmissiveTestChartView::onUpdateView() {
  TransmissiveTestChartView::onUpdateView();
  if (!tableModel_) return;
  tableModel_->setLightTemplate(currentLightTemplate());
  emit sgUpdateMetaInfo(QString::number(tableModel_->testChartInfo()->getCorePatches().size()));
  emit sgUpdateGreenCheckMarks();
}

void Tarvo3TransmissiveTestChartView::onLoadInTestChartPage(QString fileName) {
  // The readings go with a chart the file brings, never with one the
  // question kept or the page refused.
  if (loadInTestChartPage(fileName) && tableModel_)
    tableModel_->testChartInfo()->clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindLightTable});
}
