/*
 * Shows the page where the measuring device and layout of a chart are chosen, and passes each
 * choice straight to the current workflow. Device choices go to the chart record of
 * MeasurePrintChartWorkflow, while the legacy switch and the preview go through WorkFlow. The page
 * keeps no chart data of its own, so a redraw asks the workflow to draw again. Without a current
 * workflow the handlers do nothing.
 */
#include "DefinePatchChartView.h"

#include "MeasurePrintChartWorkflow.h"
#include "WorkFlow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// The current workflow, or null when none is current.
WorkFlow* definePageWorkflow() {
  // getInstance() reports a missing workflow by throwing; turning that into null lets the slots
  // test a pointer.
  try {
    return WorkFlow::getInstance();
  } catch (const std::exception&) {
    return nullptr;
  }
}

} // namespace

DefinePatchChartView::DefinePatchChartView()
    : deviceCombo_(new QComboBox(this)),
      legacyCheckBox_(new QCheckBox(tr("Legacy chart layout"), this)),
      previewView_(new QGraphicsView(this)),
      previewScene_(new QGraphicsScene(this)) {
  setObjectName(QStringLiteral("DefinePatchChartView"));
  deviceCombo_->setObjectName(QStringLiteral("deviceCombo"));
  legacyCheckBox_->setObjectName(QStringLiteral("legacyCheckBox"));
  previewView_->setObjectName(QStringLiteral("previewView"));
  previewView_->setScene(previewScene_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(deviceCombo_);
  layout->addWidget(legacyCheckBox_);
  layout->addWidget(previewView_, 1);
  // toggled() also fires when code changes the box, which is why clearLegacyLayout() blocks it.
  connect(legacyCheckBox_, &QCheckBox::toggled, this, [](bool legacy) {
    if (WorkFlow* workflow = definePageWorkflow())
      workflow->setUseLegacyTestChart(legacy);
  });
  // activated() fires for a user's choice only, so the selection made in fillChartCombo() is not
  // written back to the chart record.
  connect(deviceCombo_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    if (MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance())
      workflow->testChartInfo().setMeasurementDevice(deviceCombo_->itemData(index).toInt());
  });
}

void DefinePatchChartView::setEditMode(bool reference) {
  reference_ = reference;
  legacyCheckBox_->setVisible(!reference);
}

void DefinePatchChartView::fillChartCombo(const MeasurementDeviceMap_t& devices) {
  deviceCombo_->clear();
  for (auto it = devices.constBegin(); it != devices.constEnd(); ++it)
    deviceCombo_->addItem(it.value(), int(it.key()));
  if (MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance()) {
    const int index = deviceCombo_->findData(workflow->testChartInfo().measurementDeviceCode());
    // A code missing from the new list gives -1 and leaves the box on its own default.
    if (index >= 0)
      deviceCombo_->setCurrentIndex(index);
  }
}

void DefinePatchChartView::onTestChartInfoUpdated() { onUpdateView(); }

void DefinePatchChartView::onSetDeviceChoices(MeasurementDeviceMap_t devices) { fillChartCombo(devices); }

void DefinePatchChartView::onUpdateView() {
  WorkFlow* workflow = definePageWorkflow();
  if (!workflow)
    return;
  QRectF fit;
  workflow->drawChartPreview(previewScene_, QTransform(), fit);
  fitRect_ = fit;
  // An empty rectangle gives no scale to fit to: the view keeps its transform, though fitRect_
  // records the empty result.
  if (!fit.isEmpty())
    previewView_->fitInView(fit, Qt::KeepAspectRatio);
}

void DefinePatchChartView::onDefineChartDropped(const QString& path) {
  MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance();
  // A failed import leaves the preview as it was and emits nothing.
  if (!workflow || !workflow->importChartDefinition(path))
    return;
  onUpdateView();
  emit sgRebuildAssetView(workflow->workflowType());
}

void DefinePatchChartView::clearLegacyLayout() {
  // With the signal blocked, the workflow is told once by the call below, even when the box was
  // already unchecked and would emit nothing.
  const QSignalBlocker blocker(legacyCheckBox_);
  legacyCheckBox_->setChecked(false);
  if (WorkFlow* workflow = definePageWorkflow())
    workflow->setUseLegacyTestChart(false);
}
