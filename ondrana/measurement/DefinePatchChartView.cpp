/*
 * Turns the user's description of a printed chart into workflow data and draws the result as a
 * preview. Edit slots write to the current workflow or its chart record; changes of grid,
 * instrument or definition then end in onUpdateView, which reads the state back into the widgets
 * and redraws the scene. Between showEvent and hideEvent the page also listens to instrument
 * controllers, and an arriving instrument goes through the same slot as a choice made by hand.
 * Refreshing must not look like editing: sliders are set under signal blockers, while the box and
 * check box slots follow activated and clicked, which setCurrentIndex and setChecked do not emit.
 */
#include "measurement/DefinePatchChartView.h"

#include "widgets/ColorChartView.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceSDKWrapper.h"
#include "engine/Exception.h"
#include "widgets/KvShrinkWidget.h"
#include "core/Logger.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "measurement/MeasurementModel.h"
#include "instruments/QeTarvoDeviceController.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"
#include "instruments/ZaDavDeviceController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QLabel>
#include <QSignalBlocker>
#include <QTransform>

DefinePatchChartView* gDefinePatchChartView = nullptr;

using KorvelDevice::DeviceController;

namespace {

constexpr Step kMeasurementStep = Step::Measurement;

// The current workflow, or null when none is current.
WorkFlow* currentWorkflow() {
  // A std::exception from getInstance becomes null, so callers need only a pointer test; anything
  // thrown that is not a std::exception still passes through.
  try {
    return WorkFlow::getInstance();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The chart record of the current measure-chart workflow's model, or null.
TestChartInfo* currentChart() {
  MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance();
  MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
  return model ? model->testChartInfo() : nullptr;
}

// Override cursors stack in Qt, so each set needs its own restore; tying the pair to a scope keeps
// them balanced on early returns and exceptions.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The controllers the page listens to, in attach order.
QList<DeviceController*> listenedControllers() {
  QList<DeviceController*> controllers;
  // An instrument without a controller is left out, so callers can use the entries without a null
  // test.
  for (const std::string* id : {&KorvelDevice::kKvDeviceIdentifierQeTarvo(), &KorvelDevice::kKvDeviceIdentifierZaDav(),
                                &KorvelDevice::kKvDeviceIdentifierZaDav3(), &KorvelDevice::kKvDeviceIdentifierQeTarvo3()})
    if (DeviceController* controller = DeviceController::controllerForDevice(*id))
      controllers << controller;
  return controllers;
}

} // namespace

DefinePatchChartView::DefinePatchChartView() : chartScene(new QGraphicsScene) {
  ui.setupUi(this);
  chartScene->setSceneRect(0, 0, 1000, 1000);
  ui._chartGridView->setScene(chartScene);
  // Without scroll bars the whole viewport is left to the grid, which fitInView scales to that
  // area.
  ui._chartGridView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui._chartGridView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (TobrenStyleSliderWidget* counter : {ui._tssRowCount, ui._tssColCount}) {
    // A value moved by its new limits could otherwise reach the dataChanged slot and rebuild the
    // running workflow's chart while the page is still being built.
    const QSignalBlocker blocker(counter);
    counter->setLowerLimit(1);
    counter->setUpperLimit(100);
    counter->setNumDecimal(0);
  }
  ui._lblRowCount->setText(QStringLiteral("0"));
  ui._lblColumnCount->setText(QStringLiteral("0"));
  for (TobrenStyleSliderWidget* size : {ui._patchHeightSlider, ui._patchWidthSlider}) {
    // Blocked as well: the starting value of 6 is only a display default and must not be written
    // to the model through updateChartGeometry.
    const QSignalBlocker blocker(size);
    size->setNumDecimal(1);
    size->setLowerLimit(6);
    size->setUpperLimit(12);
    size->setData(6);
  }
}

DefinePatchChartView::~DefinePatchChartView() {
  // Controllers outlive the page: none may keep it as listener.
  unregisterListeners();
  // The scene was made without a parent, and a QGraphicsView does not own the scene set on it, so
  // it has to be deleted here.
  delete chartScene;
}

// Swaps which widgets are seen but not their values: showCount fills only the kind in use, so the
// widgets now shown get their numbers at the next onUpdateView.
void DefinePatchChartView::setEditMode(bool mode) {
  editMode = mode;
  ui._lblRowCount->setVisible(mode);
  ui._lblColumnCount->setVisible(mode);
  ui._subPageWidget->setVisible(mode);
  ui._tssRowCount->setVisible(!mode);
  ui._tssColCount->setVisible(!mode);
}

// Both halves are needed, because setChecked does not emit clicked and so does not run the slot
// that tells the workflow.
void DefinePatchChartView::resetLegacyCharts() {
  ui._ckbUseLegacyCharts->setChecked(false);
  if (WorkFlow* workflow = currentWorkflow())
    workflow->setUseLegacyTestChart(false);
}

void DefinePatchChartView::on__btnPatchLayout_clicked(bool checked) { ui._rowColWidget->setVisible(checked); }

void DefinePatchChartView::on__btnDeviceSetup_clicked(bool) {}

void DefinePatchChartView::on__ckbUseLegacyCharts_clicked(bool checked) {
  if (WorkFlow* workflow = currentWorkflow())
    workflow->setUseLegacyTestChart(checked);
}

void DefinePatchChartView::on__tssRowCount_dataChanged(float data) {
  if (MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance()) {
    // The count must be stored before gridChanged, whose refresh reads it back from the workflow
    // and would otherwise return the slider to the old number. The cast drops any fraction, so
    // 12.9 would count as 12.
    workflow->setNumberPatchRows(int(data));
    gridChanged();
  }
}

void DefinePatchChartView::on__tssColCount_dataChanged(float data) {
  if (MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance()) {
    workflow->setNumberPatchColumns(int(data));
    gridChanged();
  }
}

// Uses the workflow without a null test, so callers must have checked that there is one. The
// patches are rebuilt before the refresh because onUpdateView shows their number and draws them.
void DefinePatchChartView::gridChanged() {
  MeasurePrintChartWorkflow::getInstance()->rebuildChartPatches();
  emit sgWorkflowStepSetGreen(kMeasurementStep, false);
  onUpdateView();
}

// A choice of instrument also resets what depends on it: the scan mode goes to the instrument's
// default and legacy charts are switched off. onSetDeviceChoices applies an instrument without
// these resets.
void DefinePatchChartView::on__cbxDeviceType_activated(int idx) {
  const int device = ui._cbxDeviceType->itemData(idx, Qt::UserRole).toInt();
  applyMeasurementDevice(device);
  if (TestChartInfo* chart = currentChart())
    chart->setMeasurementMode(DeviceSDKWrapper::defaultScanMode(MeasurementDevice(device)));
  ui._ckbUseLegacyCharts->setChecked(false);
  if (WorkFlow* workflow = currentWorkflow())
    workflow->setUseLegacyTestChart(false);
  onUpdateView();
}

// The code goes to two places, the chart record if there is one and the ZaDav3 controller as its
// aperture. The cast gives null for a missing controller as well as for one of another type, so
// one test covers both.
void DefinePatchChartView::applyMeasurementDevice(int device) {
  if (TestChartInfo* chart = currentChart())
    chart->setMeasurementDevice(device);
  auto* zadav3 = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()));
  if (zadav3)
    zadav3->setAperture(device);
}

void DefinePatchChartView::on__patchHeightSlider_dataChanged(float) { updateChartGeometry(); }

void DefinePatchChartView::on__patchWidthSlider_dataChanged(float) { updateChartGeometry(); }

void DefinePatchChartView::updateChartGeometry() {
  MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance();
  MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
  if (!model || !model->testChartInfo())
    return;
  // Starting from the stored geometry keeps the values of fields that are not set below.
  ChartReaderGeometry geometry = model->storedChartGeometry();
  const float width = ui._patchWidthSlider->data();
  const float height = ui._patchHeightSlider->data();
  const int columns = model->testChartInfo()->getNumberPatchColumns();
  geometry.PatchSizeX = width;
  geometry.PatchSizeY = height;
  // Widths follow from patch width times columns. With 20 columns of 8 by 10 patches, BarSizeX is
  // 160, ChartSizeX 188 and MarkersDistance 174, while DistBarToFirstLine is 10 * 0.5 + 9 = 14.
  geometry.BarSizeX = width * columns;
  geometry.ChartSizeX = 28 + width * columns;
  geometry.BarSizeY = 6;
  geometry.DistancePaperEdgeToBar = 35;
  geometry.DistBarToFirstLine = float(double(height) * 0.5 + 9);
  geometry.MarkersDistance = width * columns + 14;
  geometry.MarkerPatchDistance = 10.5f;
  model->setChartReaderGeometry(geometry);
}

// Without a chart record the page stays as it was. Safe to call from the edit slots, since nothing
// it sets on the box or the sliders runs them again.
void DefinePatchChartView::onUpdateView() {
  MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance();
  MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
  TestChartInfo* chart = model ? model->testChartInfo() : nullptr;
  if (!chart)
    return;
  const int device = chart->measurementDeviceCode();
  // A code that is not in the box gives index -1, which leaves the box with no selection.
  ui._cbxDeviceType->setCurrentIndex(ui._cbxDeviceType->findData(device, Qt::UserRole));
  // Needs both a code from 11 to 14 and the MeasureChart workflow; code 12 in a reference chart
  // workflow keeps the patch sizes hidden.
  ui._patchLayoutWidget->setVisible(device >= 11 && device <= 14 &&
                                    RunningWorkflow::kind() == WorkflowKind::MeasureChart);
  static const QList<int> kLegacyDevices = {0, 1, 2, 4, 6, 7, 8, 9};
  ui._legacyChartWidget->setVisible(kLegacyDevices.contains(device));

  const WaitCursor wait;
  // The drawing comes before resizeGrid, which fits the view to the chartRect handed over here.
  workflow->drawChartPreview(chartScene, QTransform(), chartRect);
  const QString title = chart->getTitle();
  ui._lblTitle->setText(title.isEmpty() ? tr("Define Chart") : title);
  ui._patchGridCount->setText(QString::number(chart->getCorePatches().size()));
  showRowCount(workflow->numberPatchRows());
  showColumnCount(workflow->numberPatchColumns());
  showPageCount(workflow->numberPatchPages());
  resizeGrid();
}

namespace {

// The number as text in the fixed layout, as the slider's value otherwise.
void showCount(bool fixed, QLabel* label, TobrenStyleSliderWidget* slider, int count) {
  if (fixed) {
    label->setText(QString::number(count));
    return;
  }
  // Without the blocker, setData could run the dataChanged slot, which rebuilds the patches and
  // calls onUpdateView again.
  const QSignalBlocker blocker(slider);
  slider->setData(count);
}

} // namespace

void DefinePatchChartView::showRowCount(int rows) { showCount(editMode, ui._lblRowCount, ui._tssRowCount, rows); }

void DefinePatchChartView::showColumnCount(int columns) {
  showCount(editMode, ui._lblColumnCount, ui._tssColCount, columns);
}

void DefinePatchChartView::showPageCount(int pages) { ui._lblPageCount->setText(QString::number(pages)); }

void DefinePatchChartView::resizeGrid() {
  // Before the first drawing the rectangle is empty and there is nothing to scale to, yet
  // resizeEvent may already call this.
  if (!chartRect.isEmpty())
    ui._chartGridView->fitInView(chartRect, Qt::KeepAspectRatio);
}

void DefinePatchChartView::onSetDeviceChoices(MeasurementDeviceMap_t devMap) {
  ui._cbxDeviceType->clear();
  for (auto it = devMap.constBegin(); it != devMap.constEnd(); ++it)
    ui._cbxDeviceType->addItem(it.value(), int(it.key()));
  // A chart without an instrument holds -1, which is taken as 0; applyMeasurementDevice then
  // writes that 0 back to the chart. With no chart at all, 0 still goes to the ZaDav3 controller.
  int device = 0;
  if (TestChartInfo* chart = currentChart())
    device = chart->measurementDeviceCode() == -1 ? 0 : chart->measurementDeviceCode();
  ui._cbxDeviceType->setCurrentIndex(ui._cbxDeviceType->findData(device, Qt::UserRole));
  applyMeasurementDevice(device);
}

void DefinePatchChartView::onTestChartInfoUpdated() { onUpdateView(); }

// Runs as a slot, and exceptions must not travel through Qt's event dispatch, so all of them end
// here in the log.
void DefinePatchChartView::onDefineChartDropped(QString fileName) {
  try {
    MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance();
    const bool chartFile = fileName.endsWith(QLatin1String(".cmxf"), Qt::CaseInsensitive);
    const bool referenceFile = fileName.endsWith(QLatin1String(".rmxf"), Qt::CaseInsensitive);
    if (!chartFile && !referenceFile)
      return;
    const WorkflowKind type = RunningWorkflow::kind();
    // Stays empty when the file type does not fit the workflow: an .rmxf file dropped in
    // MeasureChart is still imported, but not copied to the assets.
    QString folder;
    if (type == WorkflowKind::MeasureChart && chartFile)
      folder = WorkspaceUtilities::measureChartMeasurementsPath(RunningWorkflow::testChartColorSpace());
    else if (type == WorkflowKind::MeasureReferenceChart && referenceFile)
      folder = WorkspaceUtilities::measureReferenceMeasurementsPath(RunningWorkflow::testChartColorSpace());
    if (!workflow)
      return;
    bool loaded = false;
    {
      const WaitCursor wait;
      loaded = workflow->importChartDefinition(fileName);
    }
    // A refused file leaves the step's state and the page untouched.
    if (!loaded)
      return;
    // Offered for the assets only once read: a broken file must not replace
    // one of the same name there.
    if (!folder.isEmpty() && WorkspaceUtilities::copyFileToAssets(folder, fileName))
      emit sgRebuildAssetView(type);
    emit sgWorkflowStepSetGreen(kMeasurementStep, false);
    onUpdateView();
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
    logError(LOG_LOCATION, QStringLiteral("CMD caught exception; command canceled."));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught unexpected exception; command canceled."));
  }
}

void DefinePatchChartView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (WorkFlow* workflow = MeasurePrintChartWorkflow::getInstance())
    ui._controlWidget->setWhatsThis(workflow->workflowName());
  // The page is filled before listening starts, so an arrival reported from then on selects its
  // instrument on a page that is up to date.
  onUpdateView();
  registerListeners();
}

void DefinePatchChartView::hideEvent(QHideEvent* event) {
  unregisterListeners();
  // Frees the drawn items while the page is hidden; the next showEvent draws them again through
  // onUpdateView.
  chartScene->clear();
  QWidget::hideEvent(event);
}

void DefinePatchChartView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  resizeGrid();
}

void DefinePatchChartView::registerListeners() {
  for (DeviceController* controller : listenedControllers())
    controller->addListener(this);
}

void DefinePatchChartView::unregisterListeners() {
  for (DeviceController* controller : listenedControllers())
    controller->removeListener(this);
  // Forgetting the arrivals makes an instrument that is still connected count as new when the page
  // is shown again.
  reportedAvailable.clear();
}

// Turns a stream of steps into arrivals and departures. Steps that find the controller available,
// available, unavailable and available pass on 1, nothing, 0 and 1.
void DefinePatchChartView::deviceControllerStepChanged(DeviceController* controller, KorvelDevice::DeviceControllerStep) {
  if (!controller)
    return;
  // A controller reports its current step, which need not be the first; the
  // steps of later work are no new arrival.
  if (controller->isAvailable()) {
    if (reportedAvailable.contains(controller))
      return;
    reportedAvailable.insert(controller);
    deviceControllerAvailabilityChanged(controller, 1);
  } else {
    reportedAvailable.remove(controller);
    deviceControllerAvailabilityChanged(controller, 0);
  }
}

void DefinePatchChartView::deviceControllerAvailabilityChanged(DeviceController* controller, int available) {
  if (available == 1)
    onDeviceAvailable(controller);
  else if (available == 0)
    onDeviceUnavailable(controller);
}

void DefinePatchChartView::onDeviceUnavailable(DeviceController*) {}

void DefinePatchChartView::onDeviceAvailable(DeviceController* controller) {
  if (!controller)
    return;
  // Stays -1 when the controller is not of the expected class, or when a QeTarvo or ZaDav is not
  // second generation hardware; the selection then changes only if the workflow names an
  // instrument for -1.
  int code = -1;
  const std::string id = controller->identifier();
  if (id == KorvelDevice::kKvDeviceIdentifierQeTarvo3()) {
    if (auto* tarvo3 = dynamic_cast<KorvelDevice::QeTarvo3DeviceController*>(controller))
      code = tarvo3->instrumentKind();
  } else if (id == KorvelDevice::kKvDeviceIdentifierQeTarvo()) {
    auto* tarvo = dynamic_cast<KorvelDevice::QeTarvoDeviceController*>(controller);
    if (tarvo && tarvo->isSecondGenerationHardware(controller->device()))
      code = 6;
  } else if (id == KorvelDevice::kKvDeviceIdentifierZaDav3()) {
    if (auto* zadav3 = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller))
      code = zadav3->modelKind();
  } else if (id == KorvelDevice::kKvDeviceIdentifierZaDav()) {
    auto* zadav = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller);
    if (zadav && zadav->isSecondGenerationHardware(controller->device()))
      code = 4;
  }
  selectDeviceByCode(code);
}

// Finds the entry by the name the running workflow gives the code, not by item data. A code
// without a name, or a name not in the box, leaves the choice as it is.
void DefinePatchChartView::selectDeviceByCode(int code) {
  const QString name =
      DeviceSDKWrapper::chartInstrumentNamesForWorkflow(RunningWorkflow::kind()).value(MeasurementDevice(code));
  const int index = ui._cbxDeviceType->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (name.isEmpty() || index < 0)
    return;
  ui._cbxDeviceType->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, so the slot is called directly; it takes the code to
  // apply from the item's data.
  on__cbxDeviceType_activated(index);
}
