/*
 * Makes, loads, previews, exports and prints the second film chart. Showing the page connects the
 * signals of the model and the generator and applies the patch settings; hiding it disconnects
 * them. New patches are computed from the first chart's readings, or come from a chart file or a
 * profile, and are kept in the chart record. The preview is made from real page files: the chart
 * is titled, laid out by the model, written as images to a temporary folder, and the file for the
 * model's current page is read back and scaled. Printing writes its own files in the same folder.
 */
#include "transmissive/TransmissiveTestChart2View.h"

#include "ui_TransmissiveTestChart2Form.h"

#include "core/AssetFileNames.h"
#include "core/BaseSettings.h"
#include "widgets/ChartFileDialog.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "engine/EnginePictures.h"
#include "core/FolderUtils.h"
#include "widgets/KvShrinkWidget.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "core/PaperSizes.h"
#include "core/PatchCollection.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TabDelimitedFileDialog.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartPrint.h"
#include "widgets/WidgetHooks.h"
#include "charts/TestChartView.h"
#include "transmissive/TransmissiveChartGenerator.h"
#include "transmissive/TransmissiveResources.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

using KorvelDevice::DeviceController;

namespace secondfilmchart {

constexpr Step kSecondChartStep = Step::TransmissiveTestChart2;
// The type number for the one instrument deviceTypeForController() knows; -1 stands for any other
// or none.
constexpr int kSecondChartDevice = 1;
constexpr int kDefaultSecondPatches = 100;

// Restores the cursor on every way out of its scope, early returns included. Where a message box
// may follow, the guard sits in an inner block, so the wait cursor is gone before the box opens.
// Override cursors stack in Qt, so nested guards each take back only their own.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QWidget* boxParent() { return MessagePresenter::ownerWindow(); }
QString applicationName() { return Product::applicationName(); }

// Free functions have no tr() of their own, so the texts are looked up in the view's translation
// context.
QString statusText(int status) {
  switch (status) {
    case 0: return TransmissiveTestChart2View::tr("Optimized Test Chart successfully generated.");
    case 127: return TransmissiveTestChart2View::tr("There is too much variation between identical patches.");
    case 128: return TransmissiveTestChart2View::tr("The gamut of this device is not supported.");
    case 129: return TransmissiveTestChart2View::tr("The test chart is missing the white patch.");
    case 130: return TransmissiveTestChart2View::tr("The test chart's white patch is darker than other patches.");
    case 131:
      return TransmissiveTestChart2View::tr("The test chart's white patch is darker than the target's black patch.");
    default: return QStringLiteral("lastError");
  }
}

}  // namespace secondfilmchart

using namespace secondfilmchart;

TransmissiveTestChart2View::TransmissiveTestChart2View(TransmissiveTestChartModel* model,
                                                       PrinterProfileSettingsModel* settingsModel, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TransmissiveTestChart2Form>()),
      model_(model),
      settingsModel_(settingsModel) {
  // Before setupUi(), so that the pictures are registered by the time the form is built. A second
  // page may call it again: the once flag lets the work run a single time.
  registerTransmissiveImages();
  ui_->setupUi(this);
  ui_->line->hide();
  ui_->patchCountButton->hide();
  ui_->patchCountWidget->hide();
  setObjectName(QStringLiteral("_TransmissiveTestChart2View"));
  // The generator and the printer are held by plain pointers and deleted in the destructor.
  generator_ = new TransmissiveChartGenerator(settingsModel_);
  chartPrinter_ = new TestChartPrint;
  initControls();
  previewLabel_ = new QLabel;
  previewLabel_->setAlignment(Qt::AlignCenter);
  ui_->_reflectionContainerWidget->setContentWidget(previewLabel_);
  // With tracking on, mouse moves arrive without a button held down. Qt keeps the setting for each
  // widget and does not pass it to children, so the three are named one by one.
  for (QWidget* tracked : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui_->stackedWidget),
                           static_cast<QWidget*>(ui_->_reflectionContainerWidget)})
    tracked->setMouseTracking(true);
}

TransmissiveTestChart2View::~TransmissiveTestChart2View() {
  delete chartPrinter_;
  delete generator_;
}

// ---- The instrument (the page registers with no controller)

void TransmissiveTestChart2View::deviceControllerStepChanged(DeviceController* controller,
                                                             KorvelDevice::DeviceControllerStep step) {
  // Step 0 counts as the instrument being gone and any other step as present, so one instrument
  // can be reported present several times in a row.
  if (step != 0)
    onDeviceBecameAvailable(controller);
  else
    onDeviceBecameUnavailable(controller);
}

void TransmissiveTestChart2View::onDeviceBecameUnavailable(DeviceController* controller) {
  const int type = deviceTypeForController(controller);
  // A type of -1 is never put on the list, so there is nothing to take off for it.
  if (type != -1) availableDevices_.removeOne(type);
}

void TransmissiveTestChart2View::onDeviceBecameAvailable(DeviceController* controller) {
  const int type = deviceTypeForController(controller);
  // The model and currentDeviceType_ follow the latest controller even when its type is -1. The
  // list takes known types only, and each once, however often the same instrument is reported.
  if (model_) model_->setMeasurementDevice(type);
  currentDeviceType_ = type;
  if (type != -1 && !availableDevices_.contains(type)) availableDevices_ << type;
}

void TransmissiveTestChart2View::selectFirstAvailableDevice() {
  if (availableDevices_.isEmpty() || !model_) return;
  const int first = availableDevices_.first();
  // Nothing changes unless the first listed type is this chart's instrument and is not already the
  // current one.
  if (first == -1 || first == currentDeviceType_ || first != kSecondChartDevice) return;
  model_->setMeasurementDevice(first);
  currentDeviceType_ = first;
  deviceFound_ = true;
}

int TransmissiveTestChart2View::deviceTypeForController(DeviceController* controller) {
  // The controller is tested before its identifier is read, so a null controller gives -1 like an
  // unknown instrument.
  return controller && controller->identifier() == KorvelDevice::kKvDeviceIdentifierZaDav3() ? kSecondChartDevice : -1;
}

// Called from showEvent() and undone by disconnectSignals() from hideEvent(), so a hidden page is
// not refreshed. The two lists must match: Qt calls a slot once per connection, and one left out
// of the other list would run once more after every showing.
void TransmissiveTestChart2View::connectSignals() {
  assertConnect(generator_, SIGNAL(sgOptimizedTestChartGenerationStart()), this,
                SLOT(onOptimizedTestChartGenerationStart()));
  assertConnect(generator_, SIGNAL(sgOptimizedTestChartGenerationEnd(int)), this,
                SLOT(onOptimizedTestChartGenerationEnd(int)));
  if (model_) {
    assertConnect(model_, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
    assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  }
}

void TransmissiveTestChart2View::disconnectSignals() {
  assertDisconnect(generator_, SIGNAL(sgOptimizedTestChartGenerationStart()), this,
                   SLOT(onOptimizedTestChartGenerationStart()));
  assertDisconnect(generator_, SIGNAL(sgOptimizedTestChartGenerationEnd(int)), this,
                   SLOT(onOptimizedTestChartGenerationEnd(int)));
  if (model_) {
    assertDisconnect(model_, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
    assertDisconnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  }
}

bool TransmissiveTestChart2View::showsSecondChart() { return true; }

// ---- Showing and refreshing

void TransmissiveTestChart2View::initControls() {
  // A starting figure; onUpdateColorPatchesView() replaces it with the number of page files
  // written.
  if (model_) model_->testChartInfo()->setNumberPatchPages(2);
  // The four choices are one choice, though the custom one sits in a row
  // of its own.
  auto* counts = new QButtonGroup(this);
  for (QAbstractButton* button :
       {static_cast<QAbstractButton*>(ui_->rbPatchCount50), static_cast<QAbstractButton*>(ui_->rbPatchCount100),
        static_cast<QAbstractButton*>(ui_->rbPatchCount200), static_cast<QAbstractButton*>(ui_->rbPatchCountCustom)})
    counts->addButton(button);
  ui_->customPatchWidget->setNumDecimal(0);
  // The custom count runs from 100 to 600 whole patches; 50 is offered only as a fixed choice.
  ui_->customPatchWidget->setLowerLimit(100);
  ui_->customPatchWidget->setUpperLimit(600);
  ui_->deviceLabel->setText(QStringLiteral("ZaDav 3 PLUS"));
  // setChecked() emits no clicked(), so the slot that would store the count does not run. The
  // record is set here by hand to match the button checked below.
  if (model_) model_->testChartInfo()->setNumberOfSecondaryPatchesToGenerate(kDefaultSecondPatches);
  ui_->rbPatchCount100->setChecked(true);
  updateCustomSlider();
}

void TransmissiveTestChart2View::updateCustomSlider() {
  // The custom field is open only while none of the three fixed counts is checked.
  ui_->customPatchWidget->setEnabled(!ui_->rbPatchCount50->isChecked() && !ui_->rbPatchCount100->isChecked() &&
                                     !ui_->rbPatchCount200->isChecked());
}

void TransmissiveTestChart2View::showPaperLabels() {
  if (!model_) return;
  TestChartInfo* chart = model_->testChartInfo();
  ui_->pageSizeLabel->setText(PaperSizes::getName(model_->getDimensionUnit() != 0, chart->getPaperFormat()));
  // value() gives an empty text for a unit that is not among the known ones, so the label is then
  // blank.
  ui_->paperDimensionUnitsLabel->setText(BaseSettings::paperDimensionUnits().value(chart->getDimensionUnit()));
}

void TransmissiveTestChart2View::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Starts from the first stacked page; onUpdateView() turns to the preview when the record
  // already holds a second chart.
  ui_->stackedWidget->setCurrentIndex(0);
  if (!model_) return;
  model_->testChartInfo()->setNumberPatchPages(2);
  showPaperLabels();
  // Connected before the settings are applied, so that a refresh the model signals during that
  // call reaches the page.
  connectSignals();
  model_->applyPatchSettings(model_->getUsePatchSettingDefaults(), true);
}

void TransmissiveTestChart2View::hideEvent(QHideEvent* event) {
  disconnectSignals();
  QWidget::hideEvent(event);
}

void TransmissiveTestChart2View::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The picture is scaled to the container, so a new size needs a new picture. This lays out the
  // chart and writes its page files again, work that a hidden page is spared.
  if (isVisible()) showCurrentPage();
}

void TransmissiveTestChart2View::keyPressEvent(QKeyEvent* event) {
  // Return reaches no default button of the page.
  if (event->key() == Qt::Key_Return) {
    // Accepting the event also keeps it from going up to the parent widget. The keypad's Enter is
    // another key code in Qt and takes the usual way below.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TransmissiveTestChart2View::onUpdateView() {
  if (!model_) return;
  TestChartInfo* chart = model_->testChartInfo();
  // Brings the buttons in line with the record by clicking them, so that their slots also store
  // the count and set the custom field's state. A count of 200 clicks the 200 button, which writes
  // 200 back; a count of 150 matches no button and goes through the custom field.
  const int count = chart->getNumberOfSecondaryPatchesToGenerate();
  if (count == 200)
    ui_->rbPatchCount200->click();
  else if (count == 100)
    ui_->rbPatchCount100->click();
  else if (count == 50)
    ui_->rbPatchCount50->click();
  else {
    // Filled before the click, because the custom button's slot reads the count from this field.
    // In the other order the field's old value would overwrite the count in the record.
    ui_->customPatchWidget->setData(float(count));
    ui_->rbPatchCountCustom->click();
  }
  showPaperLabels();
  // The second set is computed from the first chart's readings, so without them the button is off
  // and the label says why.
  const bool measured = chart->hasMeasuredColors(chart->getCorePatches());
  ui_->generateFirstPatchSetButton->setEnabled(measured);
  ui_->messageLabel->setText(measured ? QString()
                                      : tr("No measurements are available for creating a second patch set"));
  if (!chart->getSecondChartPatches().isEmpty()) {
    // A second chart already in the record is opened at its first page, with no need to generate
    // it again.
    model_->setCurrentPage(1);
    ui_->stackedWidget->setCurrentWidget(ui_->generateNextPatchSetPage);
    showCurrentPage();
  } else {
    ui_->stackedWidget->setCurrentIndex(0);
  }
}

// ---- Patch count (the controls are hidden; the refresh clicks them)

void TransmissiveTestChart2View::on_rbPatchCount50_clicked() {
  if (model_) model_->testChartInfo()->setNumberOfSecondaryPatchesToGenerate(50);
  // setChecked() does not emit clicked(), so the slot does not call itself.
  ui_->rbPatchCount50->setChecked(true);
  updateCustomSlider();
}

void TransmissiveTestChart2View::on_rbPatchCount100_clicked() {
  if (model_) model_->testChartInfo()->setNumberOfSecondaryPatchesToGenerate(100);
  ui_->rbPatchCount100->setChecked(true);
  updateCustomSlider();
}

void TransmissiveTestChart2View::on_rbPatchCount200_clicked() {
  if (model_) model_->testChartInfo()->setNumberOfSecondaryPatchesToGenerate(200);
  ui_->rbPatchCount200->setChecked(true);
  updateCustomSlider();
}

void TransmissiveTestChart2View::on_rbPatchCountCustom_clicked(bool) {
  // The field is opened or closed first, then its present value becomes the record's count,
  // without waiting for the user to change it.
  updateCustomSlider();
  if (model_) model_->testChartInfo()->setNumberOfSecondaryPatchesToGenerate(int(ui_->customPatchWidget->data()));
}

void TransmissiveTestChart2View::on_customPatchWidget_dataChanged(float data) {
  if (model_) model_->testChartInfo()->setNumberOfSecondaryPatchesToGenerate(int(data));
}

void TransmissiveTestChart2View::on_patchCountButton_clicked(bool) {}

void TransmissiveTestChart2View::widget_Expander(KvShrinkWidget* widget, bool expand) {
  if (!widget) return;
  if (expand)
    widget->showExpanded();
  else
    widget->hideCollapsed();
}

void TransmissiveTestChart2View::on_patchLayoutDefaultCheckBox_clicked(bool checked) {
  if (model_) model_->applyPatchSettings(checked, true);
}

// ---- Generation

void TransmissiveTestChart2View::on_generateFirstPatchSetButton_clicked() { generateSecondPatchSet(); }
void TransmissiveTestChart2View::on_generateNewPatchSetButton_clicked() { generateSecondPatchSet(); }

void TransmissiveTestChart2View::generateSecondPatchSet() {
  // The chart comes from the settings model here, not from model_, so both models and that chart
  // must be there.
  if (!model_ || !settingsModel_ || !settingsModel_->testChart()) return;
  TestChartInfo* chart = settingsModel_->testChart();
  QList<KvCT::Patch> out;
  bool made = false;
  {
    // The block ends before the warning below, so the box does not open under the wait cursor.
    WaitCursor wait;
    const QList<KvCT::Patch> core = chart->getPatches(KvCT::kPatchKindCore, RunningWorkflow::session());
    const int count = chart->getNumberOfSecondaryPatchesToGenerate();
    // Only RGB and CMYK films have a second chart: any other colour space
    // is refused and the second chart already made is kept.
    switch (RunningWorkflow::testChartColorSpace()) {
      case 0: made = generator_->generateOptimizedRgbTestChart(core, count, out); break;
      case 1: made = generator_->generateOptimizedCmykTestChart(core, count, out); break;
      default: made = false; break;
    }
  }
  // The patches were gathered in a local list, so a failed run has not touched the record and an
  // earlier second chart stays.
  if (!made) {
    MessagePresenter::warning(boxParent(), applicationName(), tr("Optimized Test Chart generation failure"));
    logError(LOG_LOCATION, QStringLiteral("Optimized Test Chart generation failure."));
    return;
  }
  // Stored under the second chart's own kind; the core patches they were computed from are a
  // separate kind and are needed for the next run.
  chart->setPatches(out, KvCT::kPatchKindSecondChart);
  // The new set may have fewer pages than the old one, so the preview goes back to the first.
  model_->setCurrentPage(1);
  ui_->stackedWidget->setCurrentWidget(ui_->generateNextPatchSetPage);
}

void TransmissiveTestChart2View::onOptimizedTestChartGenerationStart() {
  ui_->messageLabel->setText(tr("Optimized Test Chart generation in progress. Please wait"));
}

void TransmissiveTestChart2View::onOptimizedTestChartGenerationEnd(int status) {
  // Only the message changes here. Whether the patches are taken is decided in
  // generateSecondPatchSet() by the generator's return value.
  ui_->messageLabel->setText(statusText(status));
}

// ---- Preview

QStringList TransmissiveTestChart2View::renderPageImages() {
  // Made on first use and kept with the page, so later renderings write over the same file names.
  // QTemporaryDir puts a unique ending in place of the X's and removes the folder when it is
  // destroyed.
  if (!pageFolder_) pageFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Qechart-XXXXXX"));
  if (!pageFolder_->isValid() || !model_) return {};
  const QString first = QDir::toNativeSeparators(pageFolder_->path() + QStringLiteral("/Qechart.tif"));
  // The result is taken as the number of pages written. Less than 1 gives an empty list, on which
  // both callers return and leave the picture already shown.
  const int written = model_->saveTestChartImages(first, 0);
  return written < 1 ? QStringList() : TestChartView::pageFileNames(first, written);
}

void TransmissiveTestChart2View::onUpdateColorPatchesView() {
  if (!model_) return;
  WaitCursor wait;
  // The title must be in the record before the chart is laid out and written, since the pages
  // carry it.
  titleSecondChart();
  model_->createTestChart(2);
  const QStringList files = renderPageImages();
  if (files.isEmpty()) return;
  TestChartInfo* chart = model_->testChartInfo();
  // The number of files written is the true page count: with three files the label reads "Page 1
  // of 3".
  chart->setNumberPatchPages(int(files.size()));
  // A page number left from a longer chart may no longer exist. With the model on page 4 and three
  // files written, the preview returns to page 1.
  if (model_->getCurrentPage() > chart->getNumberPatchPages()) model_->setCurrentPage(1);
  showCurrentPage();
  // Keeps the label from saying "of 0" if the record reports no pages.
  const int pages = qMax(chart->getNumberPatchPages(), 1);
  ui_->pageBackButton->setEnabled(model_->hasPreviousPage());
  ui_->pageForwardButton->setEnabled(model_->hasNextPage());
  ui_->_pageLabel->setText(tr("Page %1 of %2").arg(model_->getCurrentPage()).arg(pages));
  emit sgUpdatePageNumInfo(QStringLiteral("%1").arg(pages));
}

void TransmissiveTestChart2View::showCurrentPage() {
  if (!model_) return;
  TestChartInfo* chart = model_->testChartInfo();
  const QList<KvCT::Patch> second = chart->getSecondChartPatches();
  // Without a second chart the preview is left as it is; this also covers a resize before any
  // chart was made.
  if (second.isEmpty()) return;
  // Makes the second chart the record's current list.
  chart->setSecondChartPatches(second);
  const int page = model_->getCurrentPage();
  titleSecondChart();
  model_->createTestChart(page);
  const QStringList files = renderPageImages();
  if (files.isEmpty()) return;
  // Pages count from 1 and the list from 0, and the index is held inside the list. With three
  // files, page 2 takes index 1, page 5 takes index 2 and page 0 takes index 0.
  const QImage image = enginePictureFromFile(files.at(qBound(0, page - 1, int(files.size()) - 1)));
  if (image.isNull()) return;
  const QSize area = ui_->_reflectionContainerWidget->contentSize();
  // A container with no size yet gets the picture unscaled. Otherwise the proportions are kept:
  // 2000 by 1000 pixels in an area of 500 by 500 become 500 by 250.
  const QImage shown = area.isEmpty() ? image : image.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  previewLabel_->setPixmap(QPixmap::fromImage(shown));
  ui_->_reflectionContainerWidget->repaintReflection();
}

void TransmissiveTestChart2View::titleSecondChart() {
  // The pages carry the second chart's own title, not the one the first
  // chart's page left in the record.
  TestChartInfo* chart = model_->testChartInfo();
  // With 100 patches the title reads "Chart 100 Patches (Set 2)".
  chart->setTitle(tr("Chart %1 Patches").arg(chart->getSecondChartPatches().size()) + tr(" (Set 2)"));
}

void TransmissiveTestChart2View::onDisplaySecondTestChart() {
  if (model_) model_->setCurrentPage(1);
  ui_->stackedWidget->setCurrentIndex(1);
}

void TransmissiveTestChart2View::on_pageBackButton_clicked() {
  if (!model_) return;
  const int page = model_->getCurrentPage();
  // Stops at the first page: 3 goes to 2, and 1 stays 1.
  model_->setCurrentPage(page < 2 ? 1 : page - 1);
}

void TransmissiveTestChart2View::on_pageForwardButton_clicked() {
  if (!model_) return;
  const int pages = model_->testChartInfo()->getNumberPatchPages();
  const int page = model_->getCurrentPage();
  // Stops at the last page: of three pages, 2 goes to 3, and 3 stays 3.
  model_->setCurrentPage(page < pages ? page + 1 : pages);
}

// ---- Loading and export

QString TransmissiveTestChart2View::testChartFolder() const {
  // Each colour space has its charts folder looked up separately, so the folder offered follows
  // the running workflow.
  return WorkspaceUtilities::testChartsPath(RunningWorkflow::testChartColorSpace());
}

void TransmissiveTestChart2View::onLoadInTestChartPage(QString fileName) {
  // Sorted by file name alone. What the file holds is tested later, by the engine's check for a
  // profile and by the loading itself for a chart.
  if (isIccProfileFileName(fileName))
    onProfileDropped(fileName);
  else
    onTestChartDropped(fileName);
}

void TransmissiveTestChart2View::onTestChartDropped(QString fileName) {
  // The file's chart records take the place of the ones measured: the
  // question first.
  if (!model_ || !WidgetHooks::readingsMayGo()) return;
  int result = 1;
  {
    WaitCursor wait;
    result = model_->loadChartFile(fileName, toStep(toNumber(kSecondChartStep)));
  }
  if (result != TestChartModel::Loaded) {
    // A chart of another colour space has had its box with the reason.
    if (result != TestChartModel::RefusedForColorSpace)
      MessagePresenter::warning(boxParent(), applicationName(), tr("Cannot load test chart file"));
    return;
  }
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(testChartFolder(), fileName))
    emit sgRebuildAssetView(RunningWorkflow::kind());
  TestChartInfo* chart = model_->testChartInfo();
  const struct {
    const char* file;
    const QString& kind;
  } logs[] = {{"TestChart2_Chart1_import.csv", KvCT::kPatchKindCore},
              {"TestChart2_Chart2_import.csv", KvCT::kPatchKindSecondChart}};
  // Written after the load, one log for each patch kind, so they show what the record holds once
  // the file has been read.
  for (const auto& log : logs) {
    QString name = QString::fromLatin1(log.file);
    Utilities::writeMeasurementLog(chart->getCollectionPatches(log.kind), name, false);
  }
  // Reached only after a successful load; a refused or broken file returns earlier and leaves the
  // step's mark alone.
  emit sgWorkflowStepSetGreen(kSecondChartStep, true);
}

void TransmissiveTestChart2View::onProfileDropped(QString profileName) {
  if (!model_) return;
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  // The order matters: the engine checks the profile first, so the user is not asked to give up
  // readings for one that does not suit the workflow.
  if (!engine ||
      !engine->checkProfileForWorkflow(profileName, RunningWorkflow::testChartColorSpace(), RunningWorkflow::kind()) ||
      !WidgetHooks::readingsMayGo())
    return;
  bool failed = true;
  {
    WaitCursor wait;
    // This call answers true on failure, the other way round from what its name suggests next to
    // loadChartFile(), which returns a result code.
    failed = model_->loadChartFromProfile(profileName, toStep(toNumber(kSecondChartStep)));
  }
  if (failed)
    MessagePresenter::warning(boxParent(), applicationName(), tr("Cannot load test chart from profile"));
  else
    emit sgWorkflowStepSetGreen(kSecondChartStep, true);
}

void TransmissiveTestChart2View::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void TransmissiveTestChart2View::dropEvent(QDropEvent* event) {
  // Reached only were drops enabled on the page: files come through the frame.
  const QString path = FolderUtils::filePathFromDrop(event);
  if (!path.isEmpty() && path.endsWith(QLatin1String(".txf"), Qt::CaseInsensitive)) onTestChartDropped(path);
}

void TransmissiveTestChart2View::on_importTestChartDataBtn_clicked() {
  const QString filter = tr("Test Chart Files (*%1 )").arg(QStringLiteral(".t2xf"));
  const QString name = ChartFileDialog::getOpenFileName(this, tr("Select Test Chart"), testChartFolder(), filter);
  // An empty name means the dialog was cancelled. A name that does not exist or lacks the ending
  // is passed over without a message.
  if (!name.isEmpty() && QFileInfo::exists(name) && name.endsWith(QLatin1String(".t2xf"))) onTestChartDropped(name);
}

void TransmissiveTestChart2View::on_exportTestChartDataBtn_clicked() {
  if (!model_) return;
  const QString filter = tr("Test Chart  Files ") + QStringLiteral("(*%1)").arg(QStringLiteral(".t2xf"));
  QString folder = testChartFolder();
  // A separator is added only where one is missing, so "charts" becomes "charts/" and "charts/"
  // stays. An empty folder is left empty, as a lone "/" would point at the root.
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
    folder += QLatin1Char('/');
  QString selected = filter;
  const QString fileName = ChartFileDialog::getSaveFileName(
      this, tr("Save test chart"), folder + tr("Transmissive Test Chart 2") + QStringLiteral(".t2xf"), filter,
      &selected);
  if (fileName.isEmpty()) return;
  bool saved = false;
  {
    WaitCursor wait;
    saved = model_->saveTestChart(fileName, selected);
  }
  if (saved) {
    emit sgWorkflowStepSetGreen(kSecondChartStep, true);
    // The asset view is rebuilt wherever the chart was saved, so a file put in the charts folder
    // can appear there.
    emit sgRebuildAssetView(RunningWorkflow::kind());
  } else {
    MessagePresenter::show(MessagePresenter::Kind::Information, boxParent(), tr("Error"),
                           tr("Unable to save test chart"));
  }
}

// ---- Images and printing

QStringList TransmissiveTestChart2View::pageFileNames(const QString& name) const {
  // Without a model there are no pages to name.
  const int pages = model_ ? model_->testChartInfo()->getNumberPatchPages() : 0;
  return TestChartView::pageFileNames(name, pages);
}

// One existing page file is enough for the overwrite question in on__btnSaveAs_clicked().
bool TransmissiveTestChart2View::anyPageFileExists(const QString& name) const {
  for (const QString& file : pageFileNames(name))
    if (QFileInfo::exists(file)) return true;
  return false;
}

QString TransmissiveTestChart2View::getSaveAsFilters() {
  return TabDelimitedInfo::getChartImageFilters(RunningWorkflow::testChartColorSpace()).join(QLatin1Char('\n'));
}

bool TransmissiveTestChart2View::saveTestChartImage(QString saveFileName, int fileFormat) {
  // Saved means at least one page was written.
  return model_ && model_->saveTestChartImages(saveFileName, fileFormat) > 0;
}

void TransmissiveTestChart2View::on__btnSaveAs_clicked() {
  if (!model_) return;
  // Goes round again only when the user declines to overwrite. A cancelled dialog ends it, and so
  // does one attempt to save, whether or not it succeeds.
  for (;;) {
    const QString filters = getSaveAsFilters();
    const QString stored = OndranaSettings::instance()->value(QStringLiteral("SaveImagePath")).toString();
    const QString folder = stored.isEmpty() ? testChartFolder() : stored + QDir::separator();
    const QString name = ChartFileDialog::getSaveFileName(
        this, tr("Save test chart image as"), folder + FolderUtils::cleanFileName(tr("Transmissive Chart Image")),
        filters);
    if (name.isEmpty()) return;
    // A chart of several pages is written under names derived from the chosen one, so those files
    // are looked for here. With a single page this question is not asked.
    if (model_->testChartInfo()->getNumberPatchPages() >= 2 && anyPageFileExists(name) &&
        !MessagePresenter::askYesNo(boxParent(), applicationName(), tr("%1 already exists; over-write?").arg(name)))
      continue;
    // "chart.PDF" is a PDF as much as "chart.pdf" is.
    const int format = TabDelimitedInfo::chartImageFormatForFileName(name, Qt::CaseInsensitive);
    // The folder is remembered only after a successful save, so a place that could not be written
    // to is not offered next time.
    if (saveTestChartImage(name, format))
      OndranaSettings::instance()->setValue(QStringLiteral("SaveImagePath"), QFileInfo(name).absolutePath());
    else
      MessagePresenter::show(MessagePresenter::Kind::Information, boxParent(), tr("Error"),
                             tr("Unable to save images to %1.").arg(name));
    return;
  }
}

void TransmissiveTestChart2View::on__btnPrint_clicked() {
  if (!model_) return;
  TestChartInfo* chart = model_->testChartInfo();
  QStringList files;
  if (chart->getNumberPatchPages() > 0) {
    // The folder is shared with the preview and made here if nothing was previewed yet. The print
    // files have another stem, so they do not overwrite the preview's.
    if (!pageFolder_) pageFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Qechart-XXXXXX"));
    // The chart's pages in one writing; each name handed on names a page
    // that was written.
    const QString stem = QDir::toNativeSeparators(pageFolder_->path() + QStringLiteral("/Qechart-print.tif"));
    // Laid out again from page 1, since the preview may have left the layout at a later page.
    model_->createTestChart(1);
    // A folder that could not be created counts as nothing written and ends in the error message
    // below.
    const int written = pageFolder_->isValid() ? model_->saveTestChartImages(stem, 0) : 0;
    files = written < 1 ? QStringList() : TestChartView::pageFileNames(stem, written);
    for (const QString& file : files)
      if (!QFileInfo::exists(file)) files.clear();
    if (files.isEmpty()) {
      MessagePresenter::show(MessagePresenter::Kind::Information, boxParent(), tr("Error"),
                             tr("Unable to save images to %1.").arg(stem));
      return;
    }
  }
  chartPrinter_->printTestChart(files, RunningWorkflow::testChartColorSpace(), model_->getPaperOrientation(),
                                chart->getPrinterName());
}

void TransmissiveTestChart2View::onPageSetupButton_clicked() {
  if (!model_) return;
  TestChartInfo* chart = model_->testChartInfo();
  chartPrinter_->pageSetup(RunningWorkflow::testChartColorSpace(), chart->getPaperOrientation(), chart->getPrinterName());
}

// ---- Progress (nothing in the program starts it)

void TransmissiveTestChart2View::onRunProgressTimer(bool run) {
  if (run) {
    // A second start replaces the running timer, so there are never two ticking at once. Deleting
    // null on the first start does no harm.
    delete progressTimer_;
    progressTimer_ = new QTimer(this);
    assertConnect(progressTimer_, SIGNAL(timeout()), this, SLOT(onTimeout()));
    progressTimer_->start(1000);
    return;
  }
  // Stopping when nothing runs sends no signals, so a repeated stop goes unnoticed by the
  // listeners.
  if (!progressTimer_) return;
  emit sgUpdateMetaInfo(QString());
  emit sgUpdateProgressValue(-1);
  progressTimer_->stop();
  delete progressTimer_;
  // Cleared so that the next stop, or the delete on the next start, does not meet a dead pointer.
  progressTimer_ = nullptr;
}

void TransmissiveTestChart2View::onTimeout() {
  emit sgUpdateProgressValue(100);
  emit sgUpdateMetaInfo(QStringLiteral("%1%").arg(100));
}
