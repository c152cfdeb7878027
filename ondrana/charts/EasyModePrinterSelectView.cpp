/*
 * Runs the reduced chart page on top of TestChartView's form, turning three user choices and the
 * attached instrument into settings of the chart and patch set models. Showing the page connects
 * the signals, brings printer, size, paper and colour space up to date and then draws the preview
 * once; hiding it disconnects. A chosen printer decides the colour space, which goes to
 * RunningWorkflow before the patch set model is told to update. Instrument reports maintain
 * availableDevices, whose last entry drives the label and the next button.
 */
#include "charts/EasyModePrinterSelectView.h"

#include "common/ConnectionHelpers.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceSDKWrapper.h"
#include "core/PaperSizes.h"
#include "patchsets/PatchSetModel.h"
#include "charts/PrinterListUtil.h"
#include "charts/TestChartModel.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkflowModel.h"
#include "widgets/KvShrinkWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

using KorvelDevice::DeviceController;

EasyModePrinterSelectView::EasyModePrinterSelectView(WorkflowModel* workflowModel, PatchSetModel* patchSetModel,
                                                     TestChartModel* testChartModel)
    : TestChartView(testChartModel, nullptr),
      workflowModel(workflowModel),
      patchSetModel(patchSetModel),
      testChartModel(testChartModel) {
  setObjectName(QStringLiteral("_easyModePrinterSelectView"));
  ui.paperFormatComboBox->hide();
  ui._easyModePrinterSelectWidget->show();
  ui._deviceLabel->show();
  for (QWidget* hidden : std::initializer_list<QWidget*>{
           ui.deviceTypeComboBox, ui.labelBarCodeEnable, ui.dscaBarCodeEnabledCheckBox, ui.paperSetupButton,
           ui.paperSetupWidget, ui.paperSetupLine, ui.enableTightMarginsWidget, ui.enableBarcodeWidget})
    hidden->hide();
  // Filled before the first show.
  fillPaperFormatList();
}

EasyModePrinterSelectView::~EasyModePrinterSelectView() {
  // A controller outlives the page: it must not call a deleted listener.
  for (const std::string& identifier : easyModeDeviceIdentifiers())
    if (DeviceController* controller = DeviceController::controllerForDevice(identifier))
      controller->removeListener(this);
  // A page destroyed while still shown has had no hideEvent() to disconnect it. Inside the
  // destructor this virtual call runs this class's own version.
  if (listening) disconnectPageSignals();
}

int EasyModePrinterSelectView::patchCountForChartSize(int index) {
  switch (index) {
    case 0: return 400;
    case 2: return 1600;
  }
  return 800;
}

const std::vector<std::string>& EasyModePrinterSelectView::easyModeDeviceIdentifiers() {
  // The entry-level spectrophotometer is offered by this page only.
  static const std::vector<std::string> identifiers = [] {
    // The list starts as a copy of the base page's, and the extra instrument must stay last:
    // connectPageSignals() and disconnectPageSignals() pick it with back().
    std::vector<std::string> list = TestChartView::listenedDeviceIdentifiers();
    list.push_back(KorvelDevice::kKvDeviceIdentifierColorBrio());
    return list;
  }();
  return identifiers;
}

// Without a chart model the answer is false, which selects the inch names.
bool EasyModePrinterSelectView::metricUnits() const { return testChartModel && testChartModel->getDimensionUnit() == 2; }

// ---- Showing and hiding

void EasyModePrinterSelectView::showEvent(QShowEvent* event) {
  // Calls QWidget's handler directly, so TestChartView::showEvent() does not run; what this page
  // needs is done below.
  QWidget::showEvent(event);
  if (!testChartModel) return;
  showingGuard = true;
  connectPageSignals();
  if (patchSetModel) patchSetModel->easyModeSetupPending = false;
  testChartModel->setColorPatchUpdateHold(false);
  fillPrinterList();
  applyChartSize(true);
  fillPaperFormatList();
  // On later shows fillPrinterList() returns at once, so a colour space left different by another
  // workflow is put right here. By now printerColorSpace has been decided, either by a printer or
  // by the RGB fallback.
  if (printerColorSpace != RunningWorkflow::testChartColorSpace()) {
    RunningWorkflow::set(WorkflowKind::PrinterProfileEasy, printerColorSpace);
    if (patchSetModel) patchSetModel->updateWorkflowType(true);
  }
  updateDeviceLabel();
  ui.label_4->hide();
  ui._testChartLabel->setText(QObject::tr("Create and print profiling test chart"));
  ui.chbLegacyCharts->setChecked(testChartModel->getUseLegacyTestChart());
  updateHeightWarningLabel(float(testChartModel->getPatchHeight()));
  updateWidthWarningLabel(float(testChartModel->getPatchWidth()));
  showingGuard = false;
  // The refreshes above left the preview alone: drawn once, for the chart
  // as it now is.
  onUpdateColorPatchesView();
}

void EasyModePrinterSelectView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (listening) disconnectPageSignals();
}

void EasyModePrinterSelectView::connectPageSignals() {
  // Connecting the same signal and slot twice would run the slot twice for each signal, hence the
  // test of listening.
  if (!testChartModel || listening) return;
  assertConnect(ui._printerComboBox, SIGNAL(activated(QString)), this, SLOT(on__printerComboBox_activated(QString)));
  assertConnect(ui._paperComboBox, SIGNAL(activated(QString)), this, SLOT(on__paperComboBox_activated(QString)));
  assertConnect(ui._testChartSizeComboBox, SIGNAL(currentIndexChanged(int)), this,
                SLOT(on__testChartSizeComboBox_currentIndexChanged(int)));
  if (patchSetModel)
    assertConnect(patchSetModel, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
  // The chart model's rows and the printer page's controllers, then the one
  // only this page listens to.
  TestChartView::connectPageSignals();
  // back() is the one identifier that the base page's list lacks.
  if (DeviceController* controller = DeviceController::controllerForDevice(easyModeDeviceIdentifiers().back()))
    controller->addListener(this);
}

void EasyModePrinterSelectView::disconnectPageSignals() {
  // The counterpart of connectPageSignals(): each connection made there needs its match here, or
  // it would stay active while the page is hidden.
  if (!listening) return;
  assertDisconnect(ui._printerComboBox, SIGNAL(activated(QString)), this,
                   SLOT(on__printerComboBox_activated(QString)));
  assertDisconnect(ui._paperComboBox, SIGNAL(activated(QString)), this, SLOT(on__paperComboBox_activated(QString)));
  assertDisconnect(ui._testChartSizeComboBox, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(on__testChartSizeComboBox_currentIndexChanged(int)));
  if (patchSetModel)
    assertDisconnect(patchSetModel, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
  TestChartView::disconnectPageSignals();
  if (DeviceController* controller = DeviceController::controllerForDevice(easyModeDeviceIdentifiers().back()))
    controller->removeListener(this);
}

// ---- Printer, paper and chart size

void EasyModePrinterSelectView::showColorSpacePicture() {
  // Any value other than 1, including the undecided -1, shows the RGB picture.
  const QPixmap picture(printerColorSpace == 1 ? QStringLiteral(":/CMYK.png") : QStringLiteral(":/RGB.png"));
  // The row is as high as the label; the picture is drawn larger.
  const int height = ui._colorSpaceLabel->minimumHeight();
  // Pictures are only scaled down; one that already fits keeps its size.
  ui._colorSpaceLabel->setPixmap(picture.height() > height ? picture.scaledToHeight(height, Qt::SmoothTransformation)
                                                           : picture);
}

void EasyModePrinterSelectView::fillPrinterList() {
  // Once per run, on the first show that finds printers.
  if (printersFound) return;
  const QStringList names = PrinterListUtil::instance()->getPrinterNames();
  if (!names.isEmpty()) {
    ui._printerComboBox->clear();
    ui._printerComboBox->addItems(names);
    printersFound = true;
    // A programmatic selection emits no activated().
    on__printerComboBox_activated(names.first());
    return;
  }
  // With no printers the page falls back to an RGB chart. As printersFound stays false, the next
  // show asks for the list again.
  printersFound = false;
  printerColorSpace = 0;
  showColorSpacePicture();
  RunningWorkflow::set(WorkflowKind::PrinterProfileEasy, 0);
  if (patchSetModel) patchSetModel->updateWorkflowType(true);
}

void EasyModePrinterSelectView::applyChartSize(bool selectItem) {
  // Changing the item can emit currentIndexChanged() and so re-enter this method through the size
  // slot with false. That nested call selects nothing, which ends the recursion.
  if (selectItem) ui._testChartSizeComboBox->setCurrentIndex(chartSizeIndex);
  // A combo box without a selection reports -1, which becomes 1 here and so gives 800 patches.
  if (chartSizeIndex < 0 || chartSizeIndex > 2) chartSizeIndex = 1;
  const int count = patchCountForChartSize(chartSizeIndex);
  // The count is set only when it differs, so that repeated calls for the same size leave the
  // patch set alone. Item 2 with a model at 800 patches, for instance, sets 1600.
  if (patchSetModel && patchSetModel->getNumberOfPatches() != count) patchSetModel->setNumberOfPatches(count);
}

void EasyModePrinterSelectView::on__printerComboBox_activated(QString text) {
  // Choosing the current printer again changes nothing. On the first fill printerName is still
  // empty, so the first printer found passes this test.
  if (text.isEmpty() || text == printerName || !testChartModel) return;
  printerName = text;
  // Read before the printer changes, so that a switch between RGB and CMYK printers can set the
  // same paper format again afterwards.
  const int paperFormat = testChartModel->getPaperFormat();
  testChartModel->setPrinterName(text);
  const int space = PrinterListUtil::instance()->isCMYKPrinter(text) ? 1 : 0;
  if (printerColorSpace != space) {
    printerColorSpace = space;
    testChartModel->setPaperFormat(paperFormat);
  }
  showColorSpacePicture();
  RunningWorkflow::set(WorkflowKind::PrinterProfileEasy, printerColorSpace);
  if (patchSetModel) patchSetModel->updateWorkflowType(true);
}

void EasyModePrinterSelectView::fillPaperFormatList() {
  ui._paperComboBox->clear();
  if (!testChartModel) return;
  const bool metric = metricUnits();
  const QMap<int, QString> names = PaperSizes::getNames(metric);
  const QString custom = tr("Custom Paper Size");
  for (auto name = names.constBegin(); name != names.constEnd(); ++name)
    if (!name.value().contains(custom)) ui._paperComboBox->addItem(name.value());
  // The custom size was left out of the box, so a chart with custom paper finds no item and the
  // selection is not set here.
  const QString current = PaperSizes::getNames(metric).value(testChartModel->getPaperFormat());
  const int item = ui._paperComboBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item >= 0) ui._paperComboBox->setCurrentIndex(item);
}

void EasyModePrinterSelectView::on__paperComboBox_activated(QString text) {
  if (text.isEmpty() || !testChartModel) return;
  // The box holds texts without identifiers, so the choice is looked up by its text, in the unit
  // the list was filled with. For example, the metric A4 text leads to identifier 2.
  const QMap<int, QString> names = PaperSizes::getNames(metricUnits());
  for (auto name = names.constBegin(); name != names.constEnd(); ++name) {
    if (name.value() != text) continue;
    // Identifier 0 is the custom size, which this page does not apply.
    if (name.key() != 0) testChartModel->setPaperFormat(name.key());
    return;
  }
}

void EasyModePrinterSelectView::on__testChartSizeComboBox_currentIndexChanged(int index) {
  chartSizeIndex = index;
  applyChartSize(false);
}

// ---- Instruments

void EasyModePrinterSelectView::onDeviceAvailable(DeviceController* controller) {
  if (!testChartModel) return;
  const int device = measurementDeviceOf(controller);
  // Keeps the code of a controller already on record current, because onDeviceUnavailable() reads
  // it from there once the instrument is gone.
  if (reportedAvailable.contains(controller)) reportedAvailable[controller] = device;
  testChartModel->setMeasurementDevice(device);
  currentDevice = device;
  // The orientation that goes with the new instrument.
  testChartModel->setPaperFormat(testChartModel->getPaperFormat());
  // Each known instrument is listed once, so a single removeOne() is enough to take it out; -1 is
  // not added.
  if (device != -1 && !availableDevices.contains(device)) availableDevices << device;
  updateDeviceLabel();
  // Sets the chosen patch count again if the model has a different one after the change of
  // instrument.
  applyChartSize(true);
}

void EasyModePrinterSelectView::onDeviceUnavailable(DeviceController* controller) {
  // A controller that lost its instrument can no longer tell which it was.
  const int device = reportedAvailable.value(controller, -1) != -1 ? reportedAvailable.value(controller)
                                                                   : measurementDeviceOf(controller);
  if (device != -1) availableDevices.removeOne(device);
  updateDeviceLabel();
}

void EasyModePrinterSelectView::updateDeviceLabel() {
  // Instrument reports can arrive while another workflow is running; its chart must not be changed
  // from here.
  if (RunningWorkflow::kind() != WorkflowKind::PrinterProfileEasy || !testChartModel) return;
  if (availableDevices.isEmpty() || availableDevices.last() == -1) {
    devicePresent = false;
    emit sgEnableGoNextButton(false);
    ui._deviceLabel->setText(tr("No instrument detected"));
    return;
  }
  const int code = availableDevices.last();
  const MeasurementDeviceMap_t devices =
      DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterProfileEasy);
  if (devices.contains(MeasurementDevice(code))) {
    ui._deviceLabel->setText(devices.value(MeasurementDevice(code)));
    // Matters when the newest instrument leaves. If the list was 4, 7 and 7 is removed, the last
    // entry is 4 while currentDevice is still 7, so the chart is switched back to 4.
    if (currentDevice != code) {
      testChartModel->setMeasurementDevice(code);
      if (TestChartModel::isChartReader(code)) testChartModel->setBarCodeEnabled(false);
    }
    currentDevice = code;
  }
  devicePresent = true;
  emit sgEnableGoNextButton(true);
  // The step turns green only with both an instrument and a found printer, whereas the next button
  // needs just the instrument.
  emit sgWorkflowStepSetGreen(Step::EasyModePrinterSelect, devicePresent && printersFound);
}
