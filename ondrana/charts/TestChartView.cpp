/*
 * Puts the test chart on screen for editing: widget slots pass the user's choices to the model,
 * and the model's signals bring back a refresh that rereads its values into the widgets and
 * redraws the preview. The refresh also writes to the model, for it raises patch sizes that are
 * too small and hands back custom page sizes. Between being shown and hidden the page listens to
 * the instrument controllers, whose reports can set the chart's device. The device code last
 * synchronised, the patch sizes last shown and the controllers already reported are kept between
 * calls and decide what a refresh or report does. Readings belong to one layout, so loading,
 * printing and some settings ask before dropping them.
 */
#include "charts/TestChartView.h"

#include "core/BaseSettings.h"
#include "widgets/ChartFileDialog.h"
#include "widgets/ConfirmationMessage.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceSDKWrapper.h"
#include "engine/EnginePictures.h"
#include "core/FolderUtils.h"
#include "widgets/KvShrinkWidget.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "core/PaperSizes.h"
#include "instruments/QeSortaDeviceController.h"
#include "instruments/QeTarvoDeviceController.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TabDelimitedFileDialog.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "widgets/TestChartPrint.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "widgets/WidgetHooks.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "instruments/ZaDavDeviceController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>

using KorvelDevice::DeviceController;

namespace {

// Import and save requests arrive with the step they are meant for; the handlers compare it with
// this value and ignore requests for other steps.
constexpr Step kPageTestChartStep = Step::TestChart;

// Asked anew at each call and not stored, so one page object follows the running workflow when it
// changes.
WorkflowKind pageWorkflow() { return RunningWorkflow::kind(); }
int pageColorSpace() { return RunningWorkflow::testChartColorSpace(); }
QString pageApplicationName() { return Product::applicationName(); }

// The wait cursor of a model call; always taken off before a box shows.
class PageWaitCursor {
 public:
  // Qt keeps override cursors on a stack: each one set needs exactly one restore, or the wait
  // cursor stays on for the whole application.
  PageWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~PageWaitCursor() { release(); }
  // May be called early and again by the destructor. The flag makes the second call do nothing;
  // otherwise it would take off an override cursor that some outer code had set.
  void release() {
    if (!on_) return;
    on_ = false;
    QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool on_ = true;
};

// The shortest decimal form of a length.
QString shortestLength(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

}  // namespace

// The on_widget_signal slots have no connect call in this code: they rely on Qt's connection by
// object name during setupUi. Renaming a widget or such a slot breaks the link without a compile
// error.
TestChartView::TestChartView(TestChartModel* chartModel, QWidget* parent) : QWidget(parent), model(chartModel) {
  ui.setupUi(this);
  setObjectName(QStringLiteral("_testChartView"));
  ui._easyModePrinterSelectWidget->hide();
  ui._deviceLabel->hide();
  ui.deviceSetupButton->setEnabled(true);
  // Qualified: a variant's override must not run before the variant exists.
  TestChartView::initControlState();
  // The label exists before any preview is drawn into it; updatePreview sets its pixmap without a
  // null check.
  previewLabel = new QLabel(this);
  previewLabel->setAlignment(Qt::AlignCenter);
  ui._reflectionContainerWidget->setContentWidget(previewLabel);
  // Made without a parent, so the destructor has to delete it.
  chartPrinter = new TestChartPrint;
  setAcceptDrops(true);
}

TestChartView::~TestChartView() {
  // A controller outlives the page: it must not call a deleted listener.
  if (listening) TestChartView::disconnectPageSignals();
  delete chartPrinter;
  chartPrinter = nullptr;
}

// Connecting and disconnecting both walk this one list, which keeps the added and removed
// listeners matched. A new instrument goes in here, and needs its own branch in
// measurementDeviceOf to get a device code.
const std::vector<std::string>& TestChartView::listenedDeviceIdentifiers() {
  static const std::vector<std::string> identifiers = {
      KorvelDevice::kKvDeviceIdentifierQeTarvo(), KorvelDevice::kKvDeviceIdentifierQeTarvo3(),
      KorvelDevice::kKvDeviceIdentifierZaDav(), KorvelDevice::kKvDeviceIdentifierZaDav3(),
      KorvelDevice::kKvDeviceIdentifierQeSorta()};
  return identifiers;
}

int TestChartView::imageFormatForFileName(const QString& fileName) {
  return TabDelimitedInfo::chartImageFormatForFileName(fileName);
}

// Gives the names under which the page files of a chart are looked for. One page or fewer keeps
// the name as it is; "chart.tif" with 3 pages gives "chart_1_3.tif", "chart_2_3.tif" and
// "chart_3_3.tif". Printing opens the files by these names, so the pattern has to agree with what
// the model's saveTestChartImages writes.
QStringList TestChartView::pageFileNames(const QString& fileName, int pages) {
  if (pages <= 1) return {fileName};
  // The last dot counts, so "a.b.tif" is split into "a.b" and ".tif".
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot < 0 ? fileName : fileName.left(dot);
  const QString extension = dot < 0 ? QString() : fileName.mid(dot);
  QStringList names;
  for (int page = 1; page <= pages; ++page)
    names << QStringLiteral("%1_%2_%3").arg(stem).arg(page).arg(pages) + extension;
  return names;
}

QWidget* TestChartView::boxParent() const { return MessagePresenter::ownerWindow(); }

QString TestChartView::unitName() const {
  return BaseSettings::paperDimensionUnits().value(model->getDimensionUnit(), QStringLiteral("??"));
}

// ---- Showing and hiding

void TestChartView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!model) return;
  // The instrument list is filled before the controllers are connected, because a controller may
  // report during addListener, and that report can run a whole refresh which looks the device up
  // in this list.
  fillDeviceTypeComboBox();
  showCustomPaperRows(model->getPaperFormat() == 0);
  connectPageSignals();
  // Applies the stored choice again without changing it. It stands after the connection so that
  // signals the model sends meanwhile reach the page.
  model->applyPatchSettings(model->getUsePatchSettingDefaults(), true);
  updateHeightWarningLabel(float(model->getPatchHeight()));
  updateWidthWarningLabel(float(model->getPatchWidth()));
}

void TestChartView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden page takes no model signals and no instrument reports; showEvent brings it up to date
  // again.
  if (listening) disconnectPageSignals();
}

void TestChartView::connectPageSignals() {
  // Being shown twice without a hide between must not connect twice, or each model signal would
  // run its slot twice.
  if (!model || listening) return;
  // Set before the controllers are added, since they can call back into the page while the loop is
  // still running.
  listening = true;
  assertConnect(model, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
  assertConnect(model, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  // Each controller reports its availability at once.
  for (const std::string& identifier : listenedDeviceIdentifiers())
    if (DeviceController* controller = DeviceController::controllerForDevice(identifier)) controller->addListener(this);
}

void TestChartView::disconnectPageSignals() {
  if (!listening) return;
  listening = false;
  if (model) {
    assertDisconnect(model, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
    assertDisconnect(model, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  }
  for (const std::string& identifier : listenedDeviceIdentifiers())
    if (DeviceController* controller = DeviceController::controllerForDevice(identifier))
      controller->removeListener(this);
  // Forgetting the reports makes each controller count as newly available when the page is shown
  // again, so its instrument is looked at afresh.
  reportedAvailable.clear();
}

void TestChartView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The preview is drawn to the size of its container, so a new size needs a new picture; for a
  // hidden page that work is left out.
  if (isVisible()) updatePreview();
}

void TestChartView::keyPressEvent(QKeyEvent* event) {
  // Return is accepted and dropped, so it does not travel on to a parent widget such as a dialog
  // with a default button. Other keys take the usual path.
  if (event->key() == Qt::Key_Return) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- Refresh

void TestChartView::onUpdateView() {
  // Rereads the page from the model. The order matters: the device is synchronised first because
  // the rows below test currentDevice, and the patch rows can end the refresh early, in which case
  // the header length, unit and page fields keep what they showed.
  if (!model) return;
  TestChartInfo* record = model->testChartInfo();
  const WorkflowKind type = pageWorkflow();
  const int colorSpace = pageColorSpace();
  // Unit code 0 is shown in inches and needs finer steps: 0.001 inch is about 0.025 mm, while one
  // decimal is enough for millimetres.
  const int decimals = model->getDimensionUnit() == 0 ? 3 : 1;

  ui._testChartLabel->setText(model->getTitle());
  // Can change currentDevice, and in the optimization workflow the record's device too, so it has
  // to run before the tests on the device below.
  syncDeviceTypeSelection();

  // The scan mode choice is offered for device 6, and for device 7 only with legacy charts; print
  // QA does not show it.
  ui.MModeWidget->setVisible(type != WorkflowKind::PrinterQA &&
                             (currentDevice == 6 || (currentDevice == 7 && model->getUseLegacyTestChart())));
  checkModeRadio(record->getMeasurementMode());
  updateShowLegacyMode(currentDevice);

  // Bar code, tight margins and header length belong to the chart readers, codes 11 to 14, and are
  // left out in the easy workflow even for those.
  const bool barCodeAllowed =
      TestChartModel::isChartReader(currentDevice) && type != WorkflowKind::PrinterProfileEasy;
  for (QWidget* w :
       {static_cast<QWidget*>(ui.dscaBarCodeEnabledCheckBox), static_cast<QWidget*>(ui.labelBarCodeEnable),
        static_cast<QWidget*>(ui.labelTightMarginsEnable), static_cast<QWidget*>(ui.dscaTightMarginsEnabledCheckBox)})
    w->setVisible(barCodeAllowed);
  ui.dscaBarCodeEnabledCheckBox->setChecked(model->getBarCodeEnabled());
  // With tight margins on, the bar code box cannot be changed; the user has to switch tight
  // margins off first.
  ui.dscaBarCodeEnabledCheckBox->setEnabled(!model->getTightMarginsEnabled());
  ui.dscaTightMarginsEnabledCheckBox->setChecked(model->getTightMarginsEnabled());

  // A bar-code chart must be saved before it is printed.
  const bool unsaved = barCodeAllowed && model->getBarCodeEnabled() && !model->isChartSaved();
  ui.barcodeWarningIcon->setVisible(unsaved);
  ui.lblSaveSettings->setVisible(unsaved);
  const bool printable = !unsaved && canPrintChart();
  ui._btnPrint->setEnabled(printable);
  ui._btnSaveAs->setEnabled(printable);

  for (QWidget* w : {static_cast<QWidget*>(ui._unitLabelHeaderLength), static_cast<QWidget*>(ui.lblHeaderLength),
                     static_cast<QWidget*>(ui.headerLengthTss)})
    w->setVisible(barCodeAllowed);

  showCustomPaperRows(model->getPaperFormat() == 0);
  for (TobrenStyleSliderWidget* slider : {ui._paperWidthSlider, ui._paperHeightSlider}) {
    slider->setNumDecimal(decimals);
    slider->setLowerLimit(float(model->getMinimumPageSize()));
    slider->setUpperLimit(float(model->getMaximumPageSize()));
  }
  ui._paperWidthSlider->setData(float(model->getPageWidth()));
  ui._paperHeightSlider->setData(float(model->getPageHeight()));
  if (model->getPaperFormat() == 0) {
    // Hands back the sizes as the sliders hold them after their limits and decimals were set. No
    // notification is asked for, because this already is the refresh.
    model->setCustomPageSize(ui._paperWidthSlider->data(), ui._paperHeightSlider->data(), false);
    updatePaperSizeWarningLabel(ui._paperWidthSlider->data());
  }
  // Filled after the page size is settled, since the custom entry shows that size in its text.
  fillPaperFormatList();
  const QString formatName = PaperSizes::getName(model->getDimensionUnit() != 0, model->getPaperFormat());
  const int formatIndex = formatName.isEmpty()
                              ? -1
                              : ui.paperFormatComboBox->findText(formatName, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Falls back to the first entry when the exact name is not in the list. That also happens for
  // the custom format, whose entry carries the page size behind its name.
  ui.paperFormatComboBox->setCurrentIndex(formatIndex < 0 ? 0 : formatIndex);

  const struct {
    TobrenStyleSliderWidget* slider;
    double value;
  } margins[] = {{ui._topMarginSlider, model->getPrintMarginTop()},
                 {ui._leftMarginSlider, model->getPrintMarginLeft()},
                 {ui._bottomMarginSlider, model->getPrintMarginBottom()},
                 {ui._rightMarginSlider, model->getPrintMarginRight()}};
  // One upper limit serves all four margins. It is set before the value so that the slider judges
  // the value by the current limit.
  const double maximumMargin = model->getMaximumPrintMargin();
  for (const auto& m : margins) {
    m.slider->setNumDecimal(decimals);
    m.slider->setUpperLimit(float(maximumMargin));
    m.slider->setData(float(m.value));
  }
  ui.patchLayoutDefaultCheckBox->setChecked(model->getUsePatchSettingDefaults());

  // Patch height, then width; limits too close together end the refresh.
  // Outside print QA a setting below the instrument's minimum is raised.
  struct PatchRow {
    // A row with shown false was not refreshed at all. In a refreshed row, value is what the
    // slider now shows and previous is what it showed at the refresh before; their difference
    // decides whether the chart is laid out again.
    bool shown = false, raised = false;
    double value = 0, previous = 0;
  };
  // Updates one slider and the member that remembers its value. With a minimum of 6, a scan
  // allowance of 1 and a setting of 6.5, the lower limit is 7: the row is raised and shows 7. In
  // print QA the same numbers keep 6.5.
  const auto refreshPatchRow = [&](TobrenStyleSliderWidget* slider, double minimum, double maximum, double extra,
                                   double setting, double& shown) {
    PatchRow row;
    slider->setNumDecimal(decimals);
    // Limits less than 0.01 apart leave no range to slide in. The slider's limits and value and
    // the remembered size stay untouched, and the caller stops.
    if (std::abs(maximum - minimum) < 0.01) return row;
    const double lower = minimum + extra;
    slider->setLowerLimit(float(lower));
    slider->setUpperLimit(float(maximum));
    row.shown = true;
    // The small tolerance keeps rounding from counting as too small: against a limit of 7, a
    // setting of 6.999995 passes and 6.99 is raised.
    row.raised = type != WorkflowKind::PrinterQA && lower - 0.00001 > setting;
    row.value = row.raised ? lower : setting;
    // Has to be read before the next lines overwrite the remembered size, or no change would ever
    // be seen.
    row.previous = shown;
    slider->setData(float(row.value));
    shown = row.value;
    return row;
  };
  const PatchRow heightRow =
      refreshPatchRow(ui._patchHeightSlider, model->getMinimumPatchHeight(), model->getMaximumPatchHeight(),
                      model->getPatchHeightScanExtra(), model->getPatchHeightSetting(), shownPatchHeight);
  // Stops before the width row, so the remembered width stays as it was too.
  if (!heightRow.shown) return;
  const PatchRow widthRow =
      refreshPatchRow(ui._patchWidthSlider, model->getMinimumPatchWidth(), model->getMaximumPatchWidth(),
                      model->getPatchWidthScanExtra(), model->getPatchWidthSetting(), shownPatchWidth);
  if (!widthRow.shown) return;
  const bool heightRaised = heightRow.raised, widthRaised = widthRow.raised;
  const double height = heightRow.value, width = widthRow.value;
  const double previousHeight = heightRow.previous, previousWidth = widthRow.previous;

  if (heightRaised || widthRaised) {
    // A refresh can run inside a model call that has the wait cursor on; it comes off before the
    // box. Qt ignores the call when no override cursor is set.
    QGuiApplication::restoreOverrideCursor();
    // Choosing an instrument can set off several refreshes, and the user is told once for all of
    // them. Outside such a choice patchRaiseTold goes back to false, so each refresh that raises a
    // size shows the box.
    if (!choosingDevice || !patchRaiseTold) {
      // Set before exec, which runs its own event loop: another refresh arriving while the box is
      // open during an instrument choice then opens no second one.
      patchRaiseTold = choosingDevice;
      ConfirmationMessage box(QMessageBox::Warning, tr("The patch size in the selected test chart is too small."),
                              tr("Ondrana will adjust the patch size of your test chart to meet the device "
                                 "requirements."),
                              QString(), QMessageBox::Ok, Utilities::mainWindow());
      box.exec();
    }
    // Until here only the sliders show the raised sizes; this stores them in the model and updates
    // the warnings.
    applyMinimumPatchSizes();
  } else {
    updateHeightWarningLabel(float(height));
    updateWidthWarningLabel(float(width));
  }
  // Lays the chart out again only when a size differs from the one last shown by more than 0.0001.
  // The remembered sizes are already the new ones, so a refresh caused by this work finds no
  // difference and the chain ends.
  if ((std::abs(height - previousHeight) > 0.0001 || std::abs(width - previousWidth) > 0.0001) &&
      type != WorkflowKind::PrinterQA) {
    model->regenerateTestChart();
    updatePreview();
  }

  ui.headerLengthTss->setNumDecimal(decimals);
  ui.headerLengthTss->setLowerLimit(float(model->getMinimumHeaderLength()));
  ui.headerLengthTss->setUpperLimit(float(model->getMaximumHeaderLength()));
  ui.headerLengthTss->setData(float(model->getHeaderLength()));

  ui.paperDimensionUnitsComboBox->clear();
  const QMap<int, QString> units = BaseSettings::paperDimensionUnits();
  for (const QString& name : units) ui.paperDimensionUnitsComboBox->addItem(name);
  const QString unit = unitName();
  int unitIndex = ui.paperDimensionUnitsComboBox->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (unitIndex < 0) {
    ui.paperDimensionUnitsComboBox->addItem(unit);
    unitIndex = ui.paperDimensionUnitsComboBox->count() - 1;
  }
  ui.paperDimensionUnitsComboBox->setCurrentIndex(unitIndex);
  setUnitLabels(unit);

  // A chart without pages reads "Page 1 of 1".
  const int pages = qMax(1, model->getNumberOfPages());
  ui._pageLabel->setText(tr("Page %1 of %2").arg(model->getCurrentPage()).arg(pages));
  emit sgUpdatePageNumInfo(QString::number(pages));
  emit sgEnableWorkflowButton(1, true);
  emit sgEnableWorkflowButton(2, true);
  ui._btnPrint->setVisible((colorSpace == 0 || colorSpace == 1) && type != WorkflowKind::PrinterQA);
  // Colour spaces 2 to 5 hide the print options altogether, while the print button shows for 0 and
  // 1 only, and not in print QA.
  const bool extraInks = colorSpace >= 2 && colorSpace <= 5;
  ui.printOptionsButton->setVisible(!extraInks);
  ui.printOptionsWidget->setVisible(!extraInks);
}

void TestChartView::onUpdateColorPatchesView() {
  if (!model) return;
  PageWaitCursor wait;
  // The preview comes first because drawing it stores the page count that the buttons and the
  // label below report. While showingGuard is set the picture is left alone, but buttons and label
  // are still updated.
  if (!showingGuard) updatePreview();
  ui.pageBackButton->setEnabled(model->hasPreviousPage());
  ui.pageForwardButton->setEnabled(model->hasNextPage());
  const int pages = qMax(1, model->getNumberOfPages());
  ui._pageLabel->setText(tr("Page %1 of %2").arg(model->getCurrentPage()).arg(pages));
  emit sgUpdatePageNumInfo(QString::number(pages));
}

void TestChartView::onPatchSetChanged() {
  // The film workflows lay their charts out on pages of their own, over the
  // light box's template: this page's layout must not touch their record.
  const WorkflowKind kind = pageWorkflow();
  if (kind == WorkflowKind::PrinterTransmissiveProfile || kind == WorkflowKind::PrinterTarvoTransmissiveProfile)
    return;
  // The page's own refresh: the preview's layout stores the page count it
  // then tells.
  onUpdateColorPatchesView();
}

void TestChartView::updatePreview() {
  if (!model) return;
  // The preview stores its layout in the record: the film workflows' record
  // (reached by a refresh such as a workflow's load) keeps the film pages' own.
  const WorkflowKind kind = pageWorkflow();
  if (kind == WorkflowKind::PrinterTransmissiveProfile || kind == WorkflowKind::PrinterTarvoTransmissiveProfile)
    return;
  const QSize area = ui._reflectionContainerWidget->contentSize();
  // The page is fitted into the container first and then drawn at exactly that size, so the pixmap
  // needs no scaling afterwards.
  const QSize fitted = model->fitPageToArea(area.width(), area.height());
  previewLabel->setPixmap(model->getPageImage(model->getCurrentPage(), fitted.width(), fitted.height()));
  ui._reflectionContainerWidget->updateReflection();
}

// ---- Instrument list

int TestChartView::getOptimizationDevice() {
  if (!model) return -1;
  // The device the chart was made for, in the optimization workflow only; -1 stands for any other
  // workflow, a missing model or a chart without such a device.
  return pageWorkflow() == WorkflowKind::PrinterProfileOptimization ? model->testChartInfo()->profileDevice() : -1;
}

void TestChartView::fillDeviceTypeComboBox() {
  if (!model) return;
  ui.deviceTypeComboBox->clear();
  const MeasurementDeviceMap_t devices = DeviceSDKWrapper::chartInstrumentNamesForWorkflow(pageWorkflow());
  const bool optimizing = pageWorkflow() == WorkflowKind::PrinterProfileOptimization;
  // Charts of an M3 instrument are optimised only with an M3 instrument,
  // and the other way round.
  const int optimizationDevice = getOptimizationDevice();
  // With an optimization device of 9, only entries 2 and 9 stay in the list. With any other, or
  // with -1, those two are the ones left out.
  const bool m3Chart = optimizationDevice == 2 || optimizationDevice == 9;
  for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
    const bool m3 = int(it.key()) == 2 || int(it.key()) == 9;
    if (optimizing && m3 != m3Chart) continue;
    ui.deviceTypeComboBox->addItem(it.value());
  }
  // Rebuilding the list lost the selection, so it is set again from the record.
  syncDeviceTypeSelection();
}

void TestChartView::syncDeviceTypeSelection() {
  if (!model) return;
  TestChartInfo* record = model->testChartInfo();
  if (pageWorkflow() == WorkflowKind::PrinterProfileOptimization) {
    const int optimizationDevice = getOptimizationDevice();
    // Optimization forces the record back to the device its chart was made for. When that is
    // unknown, neither the record nor currentDevice is touched here.
    if (optimizationDevice != -1) {
      record->setMeasurementDevice(optimizationDevice);
      currentDevice = optimizationDevice;
    }
  } else {
    currentDevice = record->getMeasurementDevice();
  }
  const MeasurementDeviceMap_t devices = DeviceSDKWrapper::chartInstrumentNamesForWorkflow(pageWorkflow());
  const QString name = devices.value(MeasurementDevice(currentDevice));
  const int index = ui.deviceTypeComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // An instrument this workflow does not offer has an empty name, which must not be matched
  // against a list entry.
  if (index >= 0 && !name.isEmpty()) {
    ui.deviceTypeComboBox->setCurrentIndex(index);
  } else {
    // The record's device is not in the list, so the code is worked out the other way round, from
    // the name the box shows. The record keeps its own value; currentDevice ends as -1 when that
    // name is unknown as well.
    currentDevice = -1;
    const QString shown = ui.deviceTypeComboBox->currentText();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
      if (it.value() == shown) {
        currentDevice = int(it.key());
        break;
      }
  }
  updateZaDav3Aperture();
}

void TestChartView::updateZaDav3Aperture() {
  // A dynamic_cast of a null pointer gives null, so a missing controller and one of another type
  // are both passed over by the check below.
  auto* handheld = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()));
  if (handheld) handheld->setAperture(currentDevice);
}

void TestChartView::on_deviceTypeComboBox_activated(QString text) {
  if (text.isEmpty() || !model) return;
  TestChartInfo* record = model->testChartInfo();
  const int old = model->getMeasurementDevice();
  int code = 0;
  const MeasurementDeviceMap_t names = DeviceSDKWrapper::chartInstrumentNames();
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    if (it.value() == text) {
      code = int(it.key());
      break;
    }
  // Print QA sets the orientation before the check for an unchanged device, so picking the same
  // instrument again still restores it. Code 12 with a selected wedge of 72 patches gives 0,
  // portrait; the same wedge with another instrument, or another number of patches, gives 1,
  // landscape.
  if (pageWorkflow() == WorkflowKind::PrinterQA) {
    const bool portraitWedge = (code == 5 || code == 10 || code == 12 || code == 14) && record->controlWedgeSelected &&
                               record->getCorePatches().size() == 72;
    model->setPaperOrientation(portraitWedge ? 0 : 1);
  }
  if (code == old) return;
  // Marks the rest of this slot as one instrument choice and clears the mark however the slot is
  // left. The refreshes set off by the calls below then show the patch size box once at most.
  struct Choosing {
    TestChartView& page;
    explicit Choosing(TestChartView& p) : page(p) {
      page.choosingDevice = true;
      page.patchRaiseTold = false;
    }
    ~Choosing() { page.choosingDevice = false; }
  } choosing(*this);
  currentDevice = code;
  // Must come before setMeasurementDevice: in optimization, syncDeviceTypeSelection copies the
  // profile device into the record, so a refresh with the old value still there would undo the
  // user's choice.
  record->setProfileDevice(code);
  model->setMeasurementDevice(code);
  updateZaDav3Aperture();
  ui._patchWidthSlider->setLowerLimit(float(model->getMinimumPatchWidth()));
  updateHeightWarningLabel(float(model->getPatchHeight()));
  updateWidthWarningLabel(float(model->getPatchWidth()));
  // A new instrument starts from the default patch settings; print QA passes false instead.
  model->applyPatchSettings(pageWorkflow() != WorkflowKind::PrinterQA, true);
  // Repeated because the patch settings just applied may have changed the sizes the warnings were
  // judged by.
  updateHeightWarningLabel(float(model->getPatchHeight()));
  updateWidthWarningLabel(float(model->getPatchWidth()));
}

// ---- Options

void TestChartView::updateShowLegacyMode(int device) {
  const WorkflowKind type = pageWorkflow();
  // Two instruments offer legacy charts: device 4 except in the REZ workflow, and device 7 except
  // in print QA. For others the option is hidden.
  if (device == 4 && type != WorkflowKind::PrinterProfileREZ) {
    ui.legacyChartWidget->show();
    auto* handheld = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
        DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
    // The option is locked for second generation hardware without a UV LED once its current step
    // is not 0; measurementDeviceOf has switched such an instrument to legacy charts. Without a
    // controller the option keeps the state it had.
    if (handheld)
      ui.legacyChartWidget->setEnabled(!(handheld->isSecondGenerationHardware(handheld->device()) &&
                                         handheld->currentStep() != 0 && !handheld->hasUVLed()));
  } else if (device == 7 && type != WorkflowKind::PrinterQA) {
    ui.legacyChartWidget->show();
    ui.legacyChartWidget->setEnabled(true);
  } else {
    ui.legacyChartWidget->hide();
  }
  // setChecked does not emit clicked, so showing the stored state does not run the slot that
  // writes it.
  if (model) ui.chbLegacyCharts->setChecked(model->getUseLegacyTestChart());
}

void TestChartView::on_chbLegacyCharts_clicked(bool checked) {
  if (!model) return;
  if (currentDevice == 7) {
    model->setUseLegacyTestChart(checked, true);
    ui.MModeWidget->setVisible(checked);
    // Without legacy charts the mode choice of device 7 is hidden, so the mode goes back to 1,
    // single scan, and no hidden choice stays in force.
    if (!checked) model->testChartInfo()->setMeasurementMode(1);
  } else if (currentDevice == 4) {
    model->setUseLegacyTestChart(checked, true);
  } else {
    return;
  }
  updateHeightWarningLabel(float(model->getPatchHeight()));
  updateWidthWarningLabel(float(model->getPatchWidth()));
}

void TestChartView::setMeasurementModeFromRadio(int mode) {
  if (!model) return;
  TestChartInfo* record = model->testChartInfo();
  const int previous = record->getMeasurementMode();
  // The dual-scan allowance follows the mode: the chart is laid out anew in
  // patches of other sizes, and its readings would stand on other patches.
  // They go only after the question; kept, the mode chosen before is shown
  // again.
  const bool laidOutAnew = (mode == 2) != (previous == 2);
  if (laidOutAnew && !mayLayOutAnew()) {
    // The clicked button is already checked by now, so the old one has to be checked again. This
    // does not emit clicked and so does not ask a second time.
    checkModeRadio(previous);
    return;
  }
  // The mode is stored before the smallest sizes are applied, because the scan allowance added to
  // them depends on it.
  record->setMeasurementMode(mode);
  if (laidOutAnew) applyMinimumPatchSizes();
  model->onTestChartInfoUpdated();
}

void TestChartView::checkModeRadio(int mode) {
  // The mode codes are the same ones the four radio button slots pass on. A value outside 1 to 4
  // leaves the buttons as they are.
  switch (mode) {
    case 1: ui.singleScan->setChecked(true); break;
    case 2: ui.dualScan->setChecked(true); break;
    case 3: ui.spotMode->setChecked(true); break;
    case 4: ui.dualSpotMode->setChecked(true); break;
    default: break;
  }
}

void TestChartView::letTheReadingsGo() {
  TestChartInfo* chart = model ? model->testChartInfo() : nullptr;
  // Without a measured core patch nothing is cleared and the Measurement step keeps its mark.
  if (!chart || !chart->hasAnyMeasuredColor(chart->getCorePatches())) return;
  // Only the core patches are cleared. The signal after it takes the green mark off the
  // Measurement step, which would otherwise claim readings that are gone.
  chart->clearMeasurements({KvCT::kPatchKindCore});
  emit sgWorkflowStepSetGreen(Step::Measurement, false);
}

void TestChartView::on_spotMode_clicked(bool checked) {
  if (checked) setMeasurementModeFromRadio(3);
}
void TestChartView::on_singleScan_clicked(bool checked) {
  if (checked) setMeasurementModeFromRadio(1);
}
void TestChartView::on_dualSpotMode_clicked(bool checked) {
  if (checked) setMeasurementModeFromRadio(4);
}
void TestChartView::on_dualScan_clicked(bool checked) {
  if (checked) setMeasurementModeFromRadio(2);
}

void TestChartView::on_dscaBarCodeEnabledCheckBox_released() {
  if (!model) return;
  // The released signal carries no state; Qt has toggled the box before sending it, so isChecked
  // gives the new value.
  model->setBarCodeEnabled(ui.dscaBarCodeEnabledCheckBox->isChecked());
}

void TestChartView::on_dscaTightMarginsEnabledCheckBox_released() {
  if (!model) return;
  model->setTightMarginsEnabled(ui.dscaTightMarginsEnabledCheckBox->isChecked());
}

// ---- Paper

void TestChartView::fillPaperFormatList() {
  if (!model) return;
  // Clearing also drops the selection, so a caller that needs a certain entry has to select it
  // again afterwards, as onUpdateView does.
  ui.paperFormatComboBox->clear();
  const bool metric = model->getDimensionUnit() != 0;
  // Appended to the custom entry only, for example "  210 x 297 mm". Lengths take their shortest
  // form, so 210.0 is written as 210.
  const QString size = (metric ? QStringLiteral("  %1 x %2 mm") : QStringLiteral("  %1 x %2 in"))
                           .arg(shortestLength(model->getPageWidth()), shortestLength(model->getPageHeight()));
  for (const QString& name : PaperSizes::getNames(metric))
    ui.paperFormatComboBox->addItem(name.contains(QLatin1String("Custom Paper Size")) ? name + size : name);
}

void TestChartView::on_paperFormatComboBox_activated(QString text) {
  if (!model) return;
  if (text.isEmpty()) return;
  // The custom entry carries its size in the text and so matches no bare name; the lookup then
  // gives the default 0, which is the id of the custom format.
  const int id = PaperSizes::getNames(model->getDimensionUnit() != 0).key(text, 0);
  model->setPaperFormat(id);
  showCustomPaperRows(id == 0);
  // The width warning is meant for custom sizes here, so choosing a fixed format takes down one
  // that may still be showing.
  if (id != 0) {
    ui._paperSizeWarningIcon->hide();
    ui._paperSizeWarningLabel->hide();
  }
}

void TestChartView::showCustomPaperRows(bool custom) {
  // The two groups exclude each other: a custom page is described by its width and height sliders,
  // a fixed format by its portrait or landscape button.
  for (QWidget* w : {static_cast<QWidget*>(ui._paperWidthLabel), static_cast<QWidget*>(ui._paperWidthSlider),
                     static_cast<QWidget*>(ui._unitLabelWidth), static_cast<QWidget*>(ui._paperHeightLabel),
                     static_cast<QWidget*>(ui._paperHeightSlider), static_cast<QWidget*>(ui._unitLabelHeight)})
    w->setVisible(custom);
  for (QWidget* w : {static_cast<QWidget*>(ui._portraitButton), static_cast<QWidget*>(ui._landscapeButton),
                     static_cast<QWidget*>(ui.lblPaperOrientation)})
    w->setVisible(!custom);
}

void TestChartView::on__paperWidthSlider_dataChanged(float data) {
  if (!model) return;
  // The model takes both sides at once, so the side that did not move is read from its slider.
  model->setCustomPageSize(data, ui._paperHeightSlider->data(), true);
  fillPaperFormatList();
  updatePaperSizeWarningLabel(ui._paperWidthSlider->data());
}

void TestChartView::on__paperHeightSlider_dataChanged(float data) {
  if (!model) return;
  model->setCustomPageSize(ui._paperWidthSlider->data(), data, true);
  // No size warning is renewed here, since the check for scanning looks at the paper width alone.
  fillPaperFormatList();
}

void TestChartView::updatePaperSizeWarningLabel(float data) {
  const bool tooSmall = model && model->isPaperTooSmallForScanning(data);
  ui._paperSizeWarningIcon->setVisible(tooSmall);
  ui._paperSizeWarningLabel->setVisible(tooSmall);
}

void TestChartView::on__portraitButton_clicked() {
  if (!model) return;
  // Orientation 0 is portrait and 1 is landscape.
  model->setPaperOrientation(0);
}
void TestChartView::on__landscapeButton_clicked() {
  if (!model) return;
  model->setPaperOrientation(1);
}

void TestChartView::on__topMarginSlider_dataChanged(float data) {
  if (!model) return;
  // The model sets the four margins together, in the order top, bottom, left, right. Each margin
  // slot passes its new value in its own place and reads the other three back, so swapping
  // arguments would move margins without any error.
  model->setPrintMargins(data, model->getPrintMarginBottom(), model->getPrintMarginLeft(),
                         model->getPrintMarginRight());
}
void TestChartView::on__bottomMarginSlider_dataChanged(float data) {
  if (!model) return;
  model->setPrintMargins(model->getPrintMarginTop(), data, model->getPrintMarginLeft(), model->getPrintMarginRight());
}
void TestChartView::on__leftMarginSlider_dataChanged(float data) {
  if (!model) return;
  model->setPrintMargins(model->getPrintMarginTop(), model->getPrintMarginBottom(), data, model->getPrintMarginRight());
}
void TestChartView::on__rightMarginSlider_dataChanged(float data) {
  if (!model) return;
  model->setPrintMargins(model->getPrintMarginTop(), model->getPrintMarginBottom(), model->getPrintMarginLeft(), data);
}

bool TestChartView::mayLayOutAnew() {
  TestChartInfo* chart = model ? model->testChartInfo() : nullptr;
  // Without readings there is nothing to lose, so the answer is yes and no question is asked.
  if (!chart || !chart->hasAnyMeasuredColor(chart->getCorePatches())) return true;
  // On false nothing has been changed, but the widget the user touched already shows the new
  // choice; the caller has to set it back.
  if (!WidgetHooks::readingsMayGoForASetting()) return false;
  letTheReadingsGo();
  return true;
}

void TestChartView::on_paperDimensionUnitsComboBox_activated(QString text) {
  if (!model) return;
  const int code = BaseSettings::paperDimensionUnits().key(text, 0);
  // The sizes given again in the other unit round the layout afresh.
  if (code != model->getDimensionUnit() && !mayLayOutAnew()) {
    // The list already shows the refused unit, so the unit still in force is selected again.
    ui.paperDimensionUnitsComboBox->setCurrentIndex(
        ui.paperDimensionUnitsComboBox->findText(unitName(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    return;
  }
  // Comes before the list is filled, since both the format names and the page size in the custom
  // entry depend on the unit.
  model->setDimensionUnit(code);
  // The format is looked up by its id under the new unit, because its name may read differently
  // there.
  const QString formatName = PaperSizes::getName(code != 0, model->getPaperFormat());
  fillPaperFormatList();
  const int index = formatName.isEmpty()
                        ? -1
                        : ui.paperFormatComboBox->findText(formatName, Qt::MatchExactly | Qt::MatchCaseSensitive);
  ui.paperFormatComboBox->setCurrentIndex(index < 0 ? 0 : index);
  setUnitLabels(text);
}

void TestChartView::setUnitLabels(const QString& text) {
  for (QLabel* label :
       {ui._unitLabelWidth, ui._unitLabelHeight, ui._unitLabelTop, ui._unitLabelLeft, ui._unitLabelRight,
        ui._unitLabelBottom, ui._unitLabePatchWidth, ui._unitLabePatchHeight, ui._unitLabelHeaderLength})
    label->setText(text);
}

// ---- Patch layout

void TestChartView::on__patchWidthSlider_dataChanged(float data) {
  if (!model) return;
  model->setPatchWidth(data);
  updateWidthWarningLabel(data);
  // A size set by hand is no longer the default. Unchecking in code does not emit clicked, so the
  // default settings are not applied over the size just chosen.
  ui.patchLayoutDefaultCheckBox->setChecked(false);
}

void TestChartView::on__patchHeightSlider_dataChanged(float data) {
  if (!model) return;
  model->setPatchHeight(data);
  updateHeightWarningLabel(data);
  ui.patchLayoutDefaultCheckBox->setChecked(false);
}

void TestChartView::on_headerLengthTss_dataChanged(float data) {
  if (!model) return;
  model->setHeaderLength(data);
  ui.patchLayoutDefaultCheckBox->setChecked(false);
}

void TestChartView::on_patchLayoutDefaultCheckBox_clicked(bool checked) {
  if (!model) return;
  // The warnings follow only after the settings are applied, because they read the resulting sizes
  // back.
  model->applyPatchSettings(checked, true);
  updateHeightWarningLabel(float(model->getPatchHeight()));
  updateWidthWarningLabel(float(model->getPatchWidth()));
}

void TestChartView::updateHeightWarningLabel(float data) {
  if (!model) return;
  // Only a starting value: the check leaves it alone for an instrument without a smallest size,
  // and the text uses it only when the check reports a problem.
  double minimum = 10;
  const bool shown = model->checkPatchHeightForScanning(data, minimum);
  ui._patchHeightWarningIcon->setVisible(shown);
  ui._patchHeightWarningLabel->setVisible(shown);
  if (shown)
    ui._patchHeightWarningLabel->setText(
        tr("The minimum patch height for scanning with the \"%1\" is %2 %3. For the best measurement results, use "
           "spot mode for the selected patch width.")
            .arg(model->testChartInfo()->getMeasurementDeviceName(), shortestLength(minimum), unitName()));
}

void TestChartView::updateWidthWarningLabel(float data) {
  if (!model) return;
  // As with the height, this value reaches the text only after the check has replaced it with the
  // instrument's smallest width.
  double minimum = 10;
  const bool shown = model->checkPatchWidthForScanning(data, minimum);
  ui._patchWidthWarningIcon->setVisible(shown);
  ui._patchWidthWarningLabel->setVisible(shown);
  if (shown)
    ui._patchWidthWarningLabel->setText(
        tr("The minimum patch width for scanning with the \"%1\" is %2 %3. For the best measurement results, use "
           "spot mode for the selected patch width.")
            .arg(model->testChartInfo()->getMeasurementDeviceName(), shortestLength(minimum), unitName()));
}

void TestChartView::applyMinimumPatchSizes() {
  if (!model) return;
  // The same sum that onUpdateView uses as the lower limit, so the next refresh finds the stored
  // size large enough and does not raise it again. Leaving out the scan allowance would bring the
  // warning back at each refresh.
  const double height = model->getMinimumPatchHeight() + model->getPatchHeightScanExtra();
  model->updatePatchHeightPercent(height);
  model->setPatchHeight(height);
  updateHeightWarningLabel(float(height));
  // Computed after the new height has been stored, so the width limits are those of the model as
  // it then stands.
  const double width = model->getMinimumPatchWidth() + model->getPatchWidthScanExtra();
  model->updatePatchWidthPercent(width);
  model->setPatchWidth(width);
  updateWidthWarningLabel(float(width));
}

// ---- Pages

void TestChartView::on_pageBackButton_clicked() {
  if (!model) return;
  model->setCurrentPage(qMax(1, model->getCurrentPage() - 1));
}

void TestChartView::on_pageForwardButton_clicked() {
  if (!model) return;
  const int pages = model->getNumberOfPages();
  const int page = model->getCurrentPage();
  // Stays on the last page: from 2 of 3 it goes to 3, and on 3 of 3 it stays there.
  model->setCurrentPage(page < pages ? page + 1 : pages);
}

// ---- Drops and loading

void TestChartView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void TestChartView::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
  // Drags of any kind are accepted on entry; the sorting out happens here. Only the first dropped
  // item is looked at, and anything but a local .txf file is ignored without a message.
  if (urls.isEmpty()) return;
  // The local path, decoded: cutting the URL text would keep "%20" and the
  // like in the name.
  const QString path = urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
  if (!path.isEmpty() && path.endsWith(QLatin1String(".txf"), Qt::CaseInsensitive)) onTestChartDropped(path);
}

QString TestChartView::chartFolder() const {
  const int colorSpace = pageColorSpace();
  // The same folder opens the import dialog and is offered for saving. Saving joins it directly to
  // the file name, so each of these paths has to end in a separator.
  switch (pageWorkflow()) {
    case WorkflowKind::PrinterProfileOptimization: return WorkspaceUtilities::optimizationTestChartsPath(colorSpace);
    case WorkflowKind::PrinterProfileLinearization: return WorkspaceUtilities::linearizationTestChartsPath(colorSpace);
    case WorkflowKind::PrinterQA: return WorkspaceUtilities::wedgeLayoutsPath(colorSpace);
    default: return WorkspaceUtilities::testChartsPath(colorSpace);
  }
}

void TestChartView::onTestChartDropped(QString fileName) {
  if (!model) return;
  // Another chart takes the place of the one measured: its readings go.
  if (!WidgetHooks::readingsMayGo()) return;
  const WorkflowKind type = pageWorkflow();
  // Taken after the question above, so that the question does not appear under a wait cursor.
  PageWaitCursor wait;
  const int result = model->loadTestChartFile(fileName);
  wait.release();
  // Leaves before the file is offered to the assets and before a step is marked as done.
  if (result == TestChartModel::NotLoaded) {
    MessagePresenter::warning(boxParent(), pageApplicationName(), tr("Cannot load test chart file"));
    return;
  }
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::testChartsPath(pageColorSpace()), fileName))
    emit sgRebuildAssetView(type);
  if (result == TestChartModel::RefusedForREZ) {
    MessagePresenter::warning(
        boxParent(), pageApplicationName(),
        tr("Cannot load test chart for any other device than Sorta, SortaXL or ZaDav 2 in REZ Workflow."));
    return;
  }
  if (type == WorkflowKind::PrinterProfileOptimization) {
    // The loaded chart may have been made for another instrument, and that decides which entries
    // the optimization list may hold.
    fillDeviceTypeComboBox();
  } else if (type == WorkflowKind::PrinterQA) {
    // The model recognised the wedge while loading; one it did not know it
    // has already told the user about.
    if (model->testChartInfo()->getControlWedgeType() == -1) return;
    emit sgUpdatePatchWedgeView();
  }
  // Cuts only the last extension, so "a.b.txf" is shown as "a.b". Later saves propose this text as
  // the file name.
  ui._testChartLabel->setText(QFileInfo(fileName).completeBaseName());
  emit sgWorkflowStepSetGreen(Step::PatchSet, true);
  emit sgWorkflowStepSetGreen(Step::TestChart, true);
  updateHeightWarningLabel(float(model->getPatchHeight()));
  updateWidthWarningLabel(float(model->getPatchWidth()));
  // Loading can change the paper, so the warning is judged by the loaded chart's paper width and
  // not by the slider.
  const bool tooSmall = model->isPaperTooSmallForScanning(model->getPaperWidth());
  ui._paperSizeWarningIcon->setVisible(tooSmall);
  ui._paperSizeWarningLabel->setVisible(tooSmall);
}

void TestChartView::onLoadInTestChartPage(QString fileName) {
  if (fileName.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
      fileName.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
    onProfileDropped(fileName);
  else
    onTestChartDropped(fileName);
}

void TestChartView::onProfileDropped(QString profileName) {
  if (!model) return;
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  // A profile the engine does not accept for this workflow ends here, before the question about
  // the readings, so it can never cost the user any.
  if (!engine || !engine->checkProfileForWorkflow(profileName, pageColorSpace(), pageWorkflow())) return;
  if (!WidgetHooks::readingsMayGo()) return;
  PageWaitCursor wait;
  const int result = model->loadTestChartFromProfile(profileName);
  wait.release();
  if (result != 0) {
    MessagePresenter::warning(boxParent(), pageApplicationName(), tr("Cannot load test chart file"));
  } else {
    emit sgWorkflowStepSetGreen(Step::PatchSet, true);
    emit sgWorkflowStepSetGreen(Step::TestChart, true);
  }
  // Runs after a failed load as well, so that the warnings agree with whatever sizes the model
  // holds by then.
  updateHeightWarningLabel(float(model->getPatchHeight()));
  updateWidthWarningLabel(float(model->getPatchWidth()));
}

void TestChartView::onImportButtonPressed(Step step) {
  if (step != kPageTestChartStep) return;
  const WorkflowKind type = pageWorkflow();
  const QString caption = type == WorkflowKind::PrinterProfileOptimization ? tr("Select Optimization Test Chart")
                          : type == WorkflowKind::PrinterQA                ? tr("Select Wedge Layout")
                                                                           : tr("Select Test Chart");
  const QString filter =
      type == WorkflowKind::PrinterQA ? tr("Wedge Layouts (*.txf )") : tr("Test Charts (*.txf )");
  const QString name = ChartFileDialog::getOpenFileName(this, caption, chartFolder(), filter);
  // An empty name means a cancelled dialog. A name may also be typed by hand, so existence and
  // extension are checked again here.
  if (!name.isEmpty() && QFileInfo::exists(name) && name.endsWith(QLatin1String(".txf"))) onTestChartDropped(name);
}

// ---- Saving

void TestChartView::onSaveButtonPressed(Step step) {
  if (step != kPageTestChartStep || !model) return;
  QString name = ui._testChartLabel->text();
  if (name.isEmpty()) name = tr("My test chart");
  const QString proposed = chartFolder() + name + QStringLiteral(".txf");
  QString selectedFilter;
  // Three of the formats share the .txt extension, so the path alone cannot tell them apart; the
  // chosen filter is handed to the model along with it.
  const QString path = ChartFileDialog::getSaveFileName(
      this, tr("Save test chart"), proposed,
      tr("Test chart files (*.txf);;CxF files (*.cxf);;Ondrana CGATS(*.txt);;Custom CGATS(*.txt);;Gravenor5 "
         "CGATS(*.txt)"),
      &selectedFilter);
  if (path.isEmpty()) return;
  PageWaitCursor wait;
  if (model->saveTestChart(path, selectedFilter)) {
    // The label takes the saved name, so the next save and the image export propose it again.
    ui._testChartLabel->setText(QFileInfo(path).completeBaseName());
    emit sgWorkflowStepSetGreen(Step::TestChart, true);
    emit sgRebuildAssetView(pageWorkflow());
  } else if (!model->saveCancelled()) {
    // A cancelled export wrote nothing and has nothing to tell.
    wait.release();
    const QString why = model->saveFailure();
    MessagePresenter::show(MessagePresenter::Kind::Information, boxParent(), tr("Error"),
                           why.isEmpty() ? tr("Unable to save test chart") : tr("Unable to save test chart: %1").arg(why));
  }
}

QString TestChartView::getSaveAsFilters() {
  return TabDelimitedInfo::getChartImageFilters(pageColorSpace()).join(QLatin1Char('\n'));
}

bool TestChartView::saveTestChartImage(QString saveFileName, int fileFormat) {
  // Success means at least one page file was written; the model returns their number.
  return model && model->saveTestChartImages(saveFileName, fileFormat) > 0;
}

void TestChartView::on__btnSaveAs_clicked() { onSaveAsImageButtonPressed(); }

void TestChartView::onSaveAsImageButtonPressed() {
  if (!model) return;
  OndranaSettings* settings = OndranaSettings::instance();
  // Repeats only when the user declines to overwrite existing page files. The dialog then opens
  // again, and cancelling it is the way out.
  for (;;) {
    const QString filters = getSaveAsFilters();
    const QString stored = settings->value(QStringLiteral("SaveImagePath")).toString();
    // The remembered folder was stored without a trailing separator and needs one; the workspace
    // path is used as it is.
    const QString folder =
        stored.isEmpty() ? WorkspaceUtilities::testChartsPath(pageColorSpace()) : stored + QDir::separator();
    QString name = pageWorkflow() == WorkflowKind::PrinterProfileEasy ? model->testChartInfo()->defaultTitle()
                                                                      : ui._testChartLabel->text();
    if (name.isEmpty()) name = tr("My test chart image");
    // A chart title may hold characters that a file name cannot.
    name = FolderUtils::cleanFileName(name);
    QString chosenFilter;
    QString answer = ChartFileDialog::getSaveFileName(this, tr("Save test chart image as"), folder + name,
                                                      filters, &chosenFilter);
    if (answer.isEmpty()) return;
    // A name typed bare came back with the chosen filter's extension, and
    // a file of that name was asked about; the pages of several are asked
    // about here.
    const int pages = model->getNumberOfPages();
    // Several pages are written under numbered names the dialog never saw: "wedge.tif" with two
    // pages is checked as "wedge_1_2.tif" and "wedge_2_2.tif". A single page keeps the name the
    // dialog has already asked about.
    if (pages > 1) {
      bool exists = false;
      for (const QString& file : pageFileNames(answer, pages)) exists = exists || QFileInfo::exists(file);
      if (exists && !MessagePresenter::askYesNo(boxParent(), pageApplicationName(),
                                                tr("%1 already exists; over-write?").arg(answer)))
        continue;
    }
    if (saveTestChartImage(answer, imageFormatForFileName(answer)))
      settings->setValue(QStringLiteral("SaveImagePath"), QFileInfo(answer).absolutePath());
    else
      MessagePresenter::show(MessagePresenter::Kind::Information, boxParent(), tr("Error"),
                             tr("Unable to save images to %1.").arg(answer));
    // One attempt ends the loop, whether it went well or not. The folder is remembered only after
    // a successful save.
    return;
  }
}

// ---- Printing

void TestChartView::on__btnPrint_clicked() { onPrintButton_clicked(); }

void TestChartView::onPrintButton_clicked() {
  if (!model) return;
  // A print is a new chart: the readings of the sheets before it are not
  // of its patches.
  if (!WidgetHooks::readingsMayGo()) return;
  // The print files live in a folder of their own, gone once the printer
  // has read them: a fixed name in the shared temporary folder would be
  // open to other users and left behind.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Qechart-XXXXXX"));
  // The QTemporaryDir deletes its files when this function returns, so it has to stay a local here
  // and live until printTestChart is done.
  const QString base = QDir::toNativeSeparators(folder.path() + QStringLiteral("/Qechart"));
  const QString first = base + QStringLiteral(".tif");
  // A folder that could not be made counts as no pages written and ends in the same message.
  const int n = folder.isValid() ? model->saveTestChartImages(first, 0) : 0;
  if (n < 1) {
    MessagePresenter::show(MessagePresenter::Kind::Information, boxParent(), tr("Error"),
                           tr("Unable to save images to %1.").arg(first));
    return;
  }
  // Built from the number of files written, so the list matches what is on disk.
  const QStringList files = pageFileNames(first, n);
  // All pages are mirrored before the first goes to the printer, so a failure on page 2 does not
  // leave page 1 printed.
  if (ui.printMirroredCheckBox->isChecked()) {
    for (const QString& file : files)
      if (!mirrorEnginePicture(file)) {
        // An unmirrored sheet would be wasted: nothing is printed.
        MessagePresenter::show(MessagePresenter::Kind::Information, boxParent(), tr("Error"),
                               tr("Unable to save images to %1.").arg(file));
        return;
      }
  }
  // Readings are dropped only when the printer reports success; after a cancelled or failed print
  // they stay, although the user had agreed to lose them.
  if (chartPrinter->printTestChart(files, pageColorSpace(), model->getPaperOrientation(),
                                   model->testChartInfo()->getPrinterName()) != TestChartPrint::Result::Printed)
    return;
  // The Measurement step starts from none, on the sheets just printed.
  letTheReadingsGo();
}

void TestChartView::onPageSetupButton_clicked() {
  if (!model) return;
  chartPrinter->pageSetup(pageColorSpace(), model->getPaperOrientation(), model->testChartInfo()->getPrinterName());
}

// ---- Instruments

void TestChartView::deviceControllerStepChanged(DeviceController* controller, KorvelDevice::DeviceControllerStep) {
  if (!controller) return;
  const bool available = controller->isAvailable();
  if (available) {
    // A controller changes its step many times while it stays available; only the first of these
    // reports counts as a new instrument.
    if (reportedAvailable.contains(controller)) return;
    // Entered with -1 before the call below, because onDeviceAvailable fills in the device code
    // only for a controller that already has an entry.
    reportedAvailable.insert(controller, -1);
  }
  deviceControllerAvailabilityChanged(controller, available);
  // Removed only after the call, since onDeviceUnavailable reads the remembered code from this
  // entry.
  if (!available) reportedAvailable.remove(controller);
}

void TestChartView::deviceControllerAvailabilityChanged(DeviceController* controller, bool available) {
  if (available)
    onDeviceAvailable(controller);
  else
    onDeviceUnavailable(controller);
}

int TestChartView::measurementDeviceOf(DeviceController* controller) {
  // Turns a controller into a chart device code, or -1 when it cannot. It is not a pure lookup:
  // for second generation hardware without a UV LED it also switches the model to legacy charts,
  // without notifying.
  if (!controller) return -1;
  const std::string identifier = controller->identifier();
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeTarvo3()) {
    auto* table = dynamic_cast<KorvelDevice::QeTarvo3DeviceController*>(controller);
    return table ? table->instrumentKind() : -1;
  }
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeTarvo()) {
    auto* table = dynamic_cast<KorvelDevice::QeTarvoDeviceController*>(controller);
    const bool second = table && table->isSecondGenerationHardware(table->device());
    if (second && !table->hasUVLed() && model) model->setUseLegacyTestChart(true, false);
    // Code 6 is the second generation and 7 stands for the rest, including a controller whose type
    // could not be confirmed.
    return second ? 6 : 7;
  }
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav()) {
    auto* handheld = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller);
    const bool second = handheld && handheld->isSecondGenerationHardware(handheld->device());
    if (second && !handheld->hasUVLed() && model) model->setUseLegacyTestChart(true, false);
    return second ? 4 : 0;
  }
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav3()) {
    auto* handheld = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller);
    return handheld ? handheld->modelKind() : -1;
  }
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeSorta()) {
    auto* reader = dynamic_cast<KorvelDevice::QeSortaDeviceController*>(controller);
    if (!reader) return -1;
    const bool m1 = reader->hasIllumination();
    const bool extended = reader->isXL();
    // Gives 11 for the plain reader, 12 for the XL, 13 with illumination and 14 for both. These
    // are the codes that isChartReader accepts.
    return m1 ? (extended ? 14 : 13) : (extended ? 12 : 11);
  }
  return -1;
}

void TestChartView::onDeviceAvailable(DeviceController* controller) {
  if (!model) return;
  int code = measurementDeviceOf(controller);
  // Remembered so that the code can be taken off the list later, when the departing controller may
  // no longer be able to tell what it was.
  if (reportedAvailable.contains(controller)) reportedAvailable[controller] = code;
  if (code == -1) return;
  const WorkflowKind type = pageWorkflow();
  TestChartInfo* record = model->testChartInfo();
  int proposed = code;
  if (type == WorkflowKind::PrinterProfileREZ) {
    static const QList<int> rezDevices = {0, 1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 14};
    // An instrument unfit for the REZ workflow, such as code 5, is not listed as available, and
    // the chart is set to device 11 in its place if it has none yet.
    if (!rezDevices.contains(code)) {
      code = -1;
      proposed = 11;
    }
  }
  if (type == WorkflowKind::PrinterProfileOptimization) {
    // The chart keeps the device it was made for.
    model->setMeasurementDevice(record->profileDevice());
  } else if (model->deviceAdopted() || record->profileDevice() != -1) {
    model->setMeasurementDevice(currentDevice);
  } else {
    currentDevice = code;
    // Only the first suitable moment adopts a connected instrument; later connections take the
    // branch above.
    model->setDeviceAdopted(true);
    model->setMeasurementDevice(proposed);
  }
  // The list keeps the order of connection without duplicates, and updateDeviceLabel takes its
  // first entry.
  if (code != -1 && !availableDevices.contains(code)) availableDevices << code;
  if (isVisible()) onUpdateView();
}

void TestChartView::onDeviceUnavailable(DeviceController* controller) {
  // Prefers the code remembered at connection and asks the controller only when none was stored.
  // Removing a code that was never listed does nothing.
  const int code = reportedAvailable.value(controller, -1) != -1 ? reportedAvailable.value(controller)
                                                                 : measurementDeviceOf(controller);
  if (code != -1) availableDevices.removeOne(code);
}

void TestChartView::updateDeviceLabel() {
  if (!model) return;
  // Without a usable instrument only the flag changes; label text and chart device stay as they
  // were.
  if (availableDevices.isEmpty() || availableDevices.first() == -1) {
    devicePresent = false;
    return;
  }
  devicePresent = true;
  const int code = availableDevices.first();
  const MeasurementDeviceMap_t devices = DeviceSDKWrapper::chartInstrumentNamesForWorkflow(pageWorkflow());
  // The instrument is connected but not offered in this workflow: devicePresent stays true, while
  // the label and the chart's device are left alone.
  if (!devices.contains(MeasurementDevice(code))) return;
  ui._deviceLabel->setText(devices.value(MeasurementDevice(code)));
  if (code != currentDevice) {
    model->setMeasurementDevice(code);
    currentDevice = code;
  }
}

void TestChartView::initControlState() {
  // Starts the page as for a fixed paper format, with the custom size rows hidden and the
  // orientation buttons shown. showEvent corrects this when the record holds a custom format.
  for (QWidget* w : {static_cast<QWidget*>(ui._paperHeightSlider), static_cast<QWidget*>(ui._paperHeightLabel),
                     static_cast<QWidget*>(ui._unitLabelHeight), static_cast<QWidget*>(ui._paperWidthSlider),
                     static_cast<QWidget*>(ui._unitLabelWidth), static_cast<QWidget*>(ui._paperWidthLabel)})
    w->hide();
  ui._portraitButton->show();
  ui._landscapeButton->show();
  ui.lblPaperOrientation->show();

  WorkflowSettings* settings = WorkflowSettings::instance();
  // Checking a button in code does not emit clicked, so its section has to be opened or closed
  // here directly; it also means that restoring the state does not write the setting again.
  const auto openAsStored = [this](QPushButton* button, KvShrinkWidget* section, bool expanded) {
    button->setChecked(expanded);
    widget_Expander(section, button->isChecked());
  };
  openAsStored(ui.paperSetupButton, ui.paperSetupWidget, settings->paperNodeExpanded());
  openAsStored(ui.deviceSetupButton, ui.deviceSetupWidget, settings->deviceNodeExpanded());
  openAsStored(ui.patchLayoutButton, ui.patchLayoutWidget, settings->patchNodeExpanded());

  ui._patchWidthWarningIcon->hide();
  ui._patchWidthWarningLabel->hide();
  // The print options have no stored state: they start open, and their click slot saves nothing.
  openAsStored(ui.printOptionsButton, ui.printOptionsWidget, true);
  ui._paperSizeWarningIcon->hide();
  ui._paperSizeWarningLabel->hide();
}

void TestChartView::widget_Expander(KvShrinkWidget* widget, bool checked) {
  if (!widget) return;
  if (checked)
    widget->showExpanded();
  else
    widget->hideCollapsed();
}

void TestChartView::on_deviceSetupButton_clicked(bool checked) {
  widget_Expander(ui.deviceSetupWidget, checked);
  // Stored at each click, which is what initControlState reads when the page is next built.
  WorkflowSettings::instance()->setDeviceNodeExpanded(checked);
}

void TestChartView::on_paperSetupButton_clicked(bool checked) {
  widget_Expander(ui.paperSetupWidget, checked);
  WorkflowSettings::instance()->setPaperNodeExpanded(checked);
}

void TestChartView::on_patchLayoutButton_clicked(bool checked) {
  widget_Expander(ui.patchLayoutWidget, checked);
  WorkflowSettings::instance()->setPatchNodeExpanded(checked);
}

void TestChartView::on_printOptionsButton_clicked(bool checked) { widget_Expander(ui.printOptionsWidget, checked); }
