// The film chart measurement page: construction, showing and hiding, the
// refresh, drawing and paging, the instrument's steps, modes and
// calibration.
#include "transmissive/TransmissiveMeasurementView.h"
#include "widgets/WidgetHooks.h"

#include "widgets/ColorChartView.h"
#include "common/ConnectionLists.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "transmissive/LightBoxResources.h"
#include "widgets/PatchGridScene.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/SpectralColorValue.h"
#include "widgets/SpectralCurvePlot.h"
#include "core/TestChartInfo.h"
#include "widgets/TitleWidget.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "measurement/ZaDavCalibration.h"
#include "measurement/MeasurementWidgetForm.h"
#include "ui_TransmissiveMeasurementForm.h"
#include "core/Step.h"

#include <QApplication>

#include <cmath>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initFilmMeasurementImages() { Q_INIT_RESOURCE(FilmMeasurementImages); }

namespace filmmeasurepage {

const char* const kInstrumentName = "ZaDav 3 PLUS";
// Blue marks the banners that call the instrument ready, yellow those that ask the user to connect
// or calibrate it.
const char* const kBlueStyle = "QWidget { background-color : rgb(55,132,233); color : white;border-radius: 5px;}";
const char* const kYellowStyle = "QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}";

int currentStep() { return toNumber(RunningWorkflow::step()); }

}  // namespace filmmeasurepage

using namespace filmmeasurepage;

// The page takes ownership of statusPanel, which the destructor deletes; the model is borrowed and
// is not deleted here. Both may be null: chart() then gives no record, and calls to the panel are
// tested first.
TransmissiveMeasurementView::TransmissiveMeasurementView(DeviceStatusControlBase* statusPanel,
                                                         TransmissiveMeasurementModel* model, QWidget* parent)
    : QWidget(parent), ui_(new Ui::TransmissiveMeasurement1Form), model_(model), statusPanel_(statusPanel) {
  // Both registrations come before setupUi, so that an image path used while the form and its
  // banners are built is already known to Qt.
  initFilmMeasurementImages();
  registerLightBoxImages();
  calibration_ = new ZaDavCalibration;
  scene_ = new PatchGridScene;
  ui_->setupUi(this);
  setAttribute(Qt::WA_StyledBackground);
  plot_ = new SpectralCurvePlot(this);
  ui_->_reflectionContainerWidget->setContentWidget(plot_);

  scene_->setClickSelectionEnabled(true);
  ui_->label_7->setText(tr("Place the ZaDav 3 PLUS on the calibration plate and click \"Calibrate\"."));
  setUpBanners();
  setUpStatusRows();

  ui_->_colorChartView->setInteractive(true);
  ui_->_colorChartView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  ui_->_colorChartView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  setAcceptDrops(true);
  // As a child of the chart view the scene is deleted along with it by Qt, which is why the
  // destructor does not mention it. The plot is owned by this page in the same way.
  scene_->setParent(ui_->_colorChartView);
  ui_->_colorChartView->setScene(scene_);
  // setChecked sends no clicked signal, so choosing the button here does not restart the
  // instrument's steps as a press by the user does.
  ui_->scanModeTransmissive->setChecked(true);
}

// The page stops listening before anything is deleted, so that no callback of the instrument
// reaches a panel or form already gone. After a hide listening_ is false and there is nothing to
// remove. Deleting ui_ frees just the structure of pointers; the widgets themselves are children
// of the page and go with QWidget's destructor.
TransmissiveMeasurementView::~TransmissiveMeasurementView() {
  if (listening_)
    if (DeviceController* controller = currentDeviceController())
      controller->removeListener(this);
  delete calibration_;
  delete statusPanel_;
  delete ui_;
}

void TransmissiveMeasurementView::setUpBanners() {
  const QString ready = tr("ZaDav 3 PLUS connected. Ready to measure.");
  for (TitleWidget* banner : {ui_->measurementTitleWidget, ui_->backSpotTitleWidget, ui_->scanLightSourceTitleWidget}) {
    banner->setDevice(TitleWidget::connectedPicture(), ready);
    banner->setStyleSheet(QString::fromLatin1(kBlueStyle));
  }
  ui_->calibrationTitleWidget->setDevice(TitleWidget::notConnectedPicture(),
                                         tr("ZaDav 3 PLUS connected. Calibration needed."));
  ui_->calibrationTitleWidget->setStyleSheet(QString::fromLatin1(kYellowStyle));
  ui_->reconnectTitleWidget->setDevice(TitleWidget::notConnectedPicture(),
                                       tr("Connect your ZaDav 3 PLUS instrument"));
  ui_->reconnectTitleWidget->setStyleSheet(QString::fromLatin1(kYellowStyle));
}

void TransmissiveMeasurementView::setUpStatusRows() {
  const struct {
    TransmissiveMeasurementsStatusWidget* row;
    QString text;
  } rows[] = {{ui_->reflectiveBackSpotMeasureStatus, tr("Measure substrate (WITHOUT LIGHT BOX)")},
              {ui_->emissiveScanMeasureStatus, tr("Measure test chart (WITH LIGHT BOX)")}};
  for (const auto& r : rows) r.row->setUpMeasurementRow(r.text);
}

// ---- Small helpers

KorvelDevice::ZaDav3DeviceController* TransmissiveMeasurementView::currentDeviceController() {
  // The handheld is looked up at every call and not kept, since it can come and go while the page
  // lives. The result may be null, so test it before use.
  return LightBoxProcessing::handheld();
}

bool TransmissiveMeasurementView::isSpotMode(const std::string& mode) { return LightBoxProcessing::isSpotMode(mode); }

bool TransmissiveMeasurementView::isScanMode(const std::string& mode) { return LightBoxProcessing::isScanMode(mode); }

// Null without a model. The functions here that use the record go on with zero rows, one page or
// an empty text in that case.
TestChartInfo* TransmissiveMeasurementView::chart() const { return model_ ? model_->testChartInfo() : nullptr; }

// Zero also stands for a missing record. It is the value for which onUpdateView hides the
// substrate row and goes straight to the first chart.
int TransmissiveMeasurementView::mediaType() const {
  TestChartInfo* record = chart();
  return record ? record->getMediaType() : 0;
}

// FirstChart alone gives the core list. In the BackSpot phase the result is the second chart's
// list and not the back spot's, so code that has to show the back spot names its list itself, as
// step 3 of deviceControllerStepChanged does.
QString TransmissiveMeasurementView::chartCollection() const {
  return chartPhase_ == FirstChart ? QString(KvCT::kPatchKindCore) : QString(KvCT::kPatchKindSecondChart);
}

bool TransmissiveMeasurementView::anyCorePatchMeasured() const {
  TestChartInfo* record = chart();
  return record && record->hasAnyMeasuredColor(record->getCorePatches());
}

bool TransmissiveMeasurementView::isCalibrated() const {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  return controller && controller->calibrationStatus() == 1;
}

// An empty text means that a reading is due. Any other text is both the message for the user and
// the reason why processMeasurements refuses a scan, so a new reason to wait belongs here, where
// prompt and refusal stay in agreement. The back spot waits for no sheet.
QString TransmissiveMeasurementView::sheetWaitText() const {
  TestChartInfo* record = chart();
  if (!record || chartPhase_ == BackSpot)
    return {};
  // A chart completes once: a new print or a template read again leaves it
  // as it is, and it starts over only when the user asks.
  if (!measuringAgain_ && LightBoxProcessing::readWhole(*record, chartCollection()))
    return LightBoxProcessing::completedText();
  // The second chart does not wait for the template. The test comes after the one for
  // completeness, so a chart read whole says so even while a template is due.
  if (chartPhase_ == FirstChart && LightBoxProcessing::templateDue(*record))
    return LightBoxProcessing::templateFirstText();
  return {};
}

// This changes the page as well as answering: when there is something to wait for, the selection
// is dropped and the text shown. On true a caller must not select a row afterwards, or the page
// would ask for a scan that is going to be refused.
bool TransmissiveMeasurementView::showSheetWait() {
  const QString waits = sheetWaitText();
  if (waits.isEmpty())
    return false;
  scene_->clearSelection();
  ui_->_messageLabel->setText(waits);
  return true;
}

// Turns the row selected on this page into a row of the whole chart for the messages. Without a
// record the page's own row is used.
int TransmissiveMeasurementView::absoluteRow() const {
  TestChartInfo* record = chart();
  const int row = scene_->selectedRow();
  return record ? LightBoxProcessing::absoluteRow(*record, row, currentPage_) : row;
}

// The pages the show counted from the chart's own patches: the record's
// combined list also holds the light box's and substrate's.
int TransmissiveMeasurementView::chartPageCount() const {
  // At least 1, so that page 1 is valid even for an empty chart. showEvent writes the count that
  // is read here.
  TestChartInfo* record = chart();
  return record ? std::max(1, record->getNumberPatchPages()) : 1;
}

// The mode follows from the user's choice and the phase. In a chart phase it is an emission scan
// with scanMode_ set and an emission spot without it. In the BackSpot phase it is a reflectance
// spot, except that with scanMode_ set and a mediaType of 0, which has no substrate reading, it is
// the emission scan. deviceControllerStepChanged compares the instrument's mode with this and
// restarts the steps when they differ, so a change of phase or scanMode_ changes what the
// instrument is asked for.
std::string TransmissiveMeasurementView::wantedMeasurementMode() const {
  if (scanMode_)
    return chartPhase_ != BackSpot || mediaType() == 0 ? KorvelDevice::kKvDeviceModeScanningEmission()
                                                       : KorvelDevice::kKvDeviceModeSpotReflectance();
  return chartPhase_ != BackSpot ? KorvelDevice::kKvDeviceModeSpotEmission()
                                 : KorvelDevice::kKvDeviceModeSpotReflectance();
}

// Each patch takes 100 units, with one extra row in height and 200 units of margin. The minimum
// sizes keep a small chart from being blown up when the view is fitted to the area. Ten rows of 12
// columns give 1200 + 200 = 1400 by 1100 + 200 = 1300; no rows and no columns give 1300 by 1200.
QRectF TransmissiveMeasurementView::sceneArea(int rows, int columns) {
  const int cell = 100;
  return QRectF(0, 0, std::max(columns * cell, 1100) + 200, std::max((rows + 1) * cell, 1000) + 200);
}

void TransmissiveMeasurementView::showPage(QWidget* page) {
  // What the set-up page told of a scan it refused holds while it shows.
  if (page != ui_->scanLightSourcePage)
    ui_->scanNotTakenLabel->hide();
  ui_->stackedWidget->setCurrentWidget(page);
}

void TransmissiveMeasurementView::offerTheRowAgainIfRefused() {
  if (!scanNotAskedRefused_)
    return;
  // Cleared before the tests below, so one refusal leads to one offer at most, even if no row is
  // selected or the instrument is not in a scan mode now.
  scanNotAskedRefused_ = false;
  // The instrument said the scan failed; the row now asked for is set up
  // for it anew, as a row asked again is.
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  TestChartInfo* record = chart();
  if (controller && record && scene_->hasSelection() && isScanMode(controller->mode()))
    controller->offerPatchesPerLineAgain(record->getNumberPatchColumns());
}

void TransmissiveMeasurementView::showPlainMeasurementPage() {
  showPage(ui_->measurementPage);
  onDrawPatchesAndUpdateUI(chartCollection());
}

void TransmissiveMeasurementView::updateBanner(TitleWidget* banner, bool connected, bool calibrated) {
  banner->showInstrumentState(QString::fromLatin1(kInstrumentName), connected, calibrated);
}

void TransmissiveMeasurementView::restartSteps() {
  if (KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController())
    controller->restartSteps();
}

// ---- Showing and hiding

std::vector<NamedConnection> TransmissiveMeasurementView::modelConnections() const {
  // Connecting and disconnecting use this same list, so the two cannot drift apart. The signals
  // and slots are matched by their text at run time: after renaming one or changing its
  // parameters, change the text here too, as the compiler does not check it.
  return {{model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView())},
          {model_, SIGNAL(sgTestChartUpdated(const QString&)), this, SLOT(onDrawPatchesAndUpdateUI(const QString&))}};
}

std::vector<NamedConnection> TransmissiveMeasurementView::shownConnections() const {
  return {{scene_, SIGNAL(sgColorSelected(int, int)), this, SLOT(onColorPatchSelected(int, int))},
          {this, SIGNAL(sgDeviceCalibrationChanged(bool)), this, SLOT(onDeviceCalibrationChanged(bool))},
          {ui_->reflectiveBackSpotMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
           SLOT(onReMeasureBackSpot())},
          {ui_->emissiveScanMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
           SLOT(onReMeasureScanChart())}};
}

void TransmissiveMeasurementView::connectPageSignals() {
  // The flag keeps the model's signals from being connected twice, which would run each slot twice
  // for one signal.
  if (!signalsConnected_ && model_) {
    connectAll(modelConnections());
    signalsConnected_ = true;
  }
  connectAll(shownConnections());
}

void TransmissiveMeasurementView::disconnectPageSignals() {
  if (signalsConnected_ && model_) {
    disconnectAll(modelConnections());
    signalsConnected_ = false;
  }
  disconnectAll(shownConnections());
}

// The order matters. The step settles the phase first, since the list to count and to resume
// depends on it; the chart is then laid out and its pages counted; and the page starts to listen
// before the steps are restarted, so that it hears the answers. The refresh and the drawing come
// last and use all of this.
void TransmissiveMeasurementView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  connectPageSignals();
  TestChartInfo* record = chart();
  // The step decides which chart is measured (the refresh refines the
  // first chart's phase); its own list gives the page count.
  if (toStep(filmmeasurepage::currentStep()) != Step::TransmissiveMeasurement1)
    chartPhase_ = SecondChart;
  else if (chartPhase_ == SecondChart)
    chartPhase_ = FirstChart;
  // A chart left part-way through its read again, its rows as the page left
  // them, goes on being read again on its page and row.
  if (readAgainAt_) {
    const QString list = toStep(filmmeasurepage::currentStep()) == Step::TransmissiveMeasurement1
                             ? QString(KvCT::kPatchKindCore)
                             : QString(KvCT::kPatchKindSecondChart);
    // A place noted on the other chart is left alone, so it is still there when that chart's step
    // is shown again.
    if (readAgainAt_->list == list) {
      if (MeasurementWidgetForm::chartReadAgainInPart(record, list)) {
        measuringAgain_ = true;
        // hideEvent has put the page back to 1, so the page the user left has to be restored
        // before anything is drawn.
        currentPage_ = readAgainAt_->place.page;
      } else {
        // The record no longer holds a chart read again in part, so the noted place has lost its
        // meaning and the page opens as usual.
        readAgainAt_.reset();
      }
    }
  }
  if (model_) {
    // The layout is renewed before the pages are counted, so that the count below is of the lists
    // as they are now.
    model_->regenerateTestChart();
    if (record) {
      // A chart without rows or columns has one page.
      const int perPage = record->getNumberPatchColumns() * record->getNumberPatchRows();
      const QString counted = chartPhase_ == SecondChart ? QString(KvCT::kPatchKindSecondChart)
                                                         : QString(KvCT::kPatchKindCore);
      const int listed = record->getCollectionPatches(counted).size();
      // The division is made in doubles and rounded up, so that a last page partly filled is
      // counted. With 250 patches on pages of 12 rows by 10 columns, 250 / 120 is 2.08 and gives 3
      // pages, where whole-number division would give 2.
      const int pages = perPage > 0 ? int(std::ceil(double(listed) / double(perPage))) : 1;
      // An empty list counts 0 pages and is raised to 1.
      record->setNumberPatchPages(std::max(pages, 1));
    }
    model_->updateView(true);
  }
  if (DeviceController* controller = currentDeviceController()) {
    listening_ = true;
    controller->addListener(this);
  }
  // A provisional phase. onUpdateView below moves it on to FirstChart when the substrate is
  // already read or mediaType is 0, and to SecondChart on the later step.
  if (record && !record->hasAnyMeasuredColor(record->getCorePatches()))
    chartPhase_ = BackSpot;
  // Whole rows are selectable just for scanning a chart; the back spot is a single patch, even
  // when scanMode_ is set.
  scene_->setSelectionMode(scanMode_ && chartPhase_ != BackSpot ? PatchGridScene::kSelectRows : 3);
  LightBoxProcessing::showHandheldState(statusPanel_, ui_->calibrateButton);
  ui_->_paperPrinterWidget->hide();
  ui_->checkBoxShowDeviceStatus->setChecked(TransmissiveUtilities::showDeviceStatusDetails());
  restartSteps();
  onUpdateView();
  drawChartIfReady();
}

void TransmissiveMeasurementView::drawChartIfReady() {
  // From step 61 to 64 the instrument stays ready in the same mode, so no
  // step of its own draws the second chart: the page draws it here.
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (!controller || chartPhase_ == BackSpot || !isCalibrated() || controller->mode() != wantedMeasurementMode())
    return;
  const int step = int(controller->currentStep());
  // Steps 3 and 4 are those in which deviceControllerStepChanged draws the patches to measure. In
  // any other step, or with another page in front, drawing is left to the steps still to come.
  if ((step != 3 && step != 4) || ui_->stackedWidget->currentWidget() != ui_->measurementPage)
    return;
  const QString collection = chartCollection();
  scene_->setSelectionMode(scanMode_ ? PatchGridScene::kSelectRows : 3);
  drawPage(collection);
  // A chart already complete, or one waiting for its template, is drawn but asks for no row, so
  // just the paging buttons are left to set.
  if (showSheetWait()) {
    setPageButtons();
    return;
  }
  TestChartInfo* record = chart();
  // A chart read in part goes on at its first unread patch unless a selection already stands; an
  // untouched one starts at its first place.
  if (record && record->hasAnyMeasuredColor(record->getCollectionPatches(collection)))
    selectFirstToMeasureIfNone(collection);
  else
    scene_->selectFirst();
  if (statusPanel_)
    statusPanel_->setPageProgress(currentPage_, chartPageCount());
  // Called directly, so that the prompt is right even where a standing selection was kept.
  onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
  setPageButtons();
}

void TransmissiveMeasurementView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A read again left part-way stays so: the chart holds rows of two reads
  // until it is read on to its end.
  if (measuringAgain_ && MeasurementWidgetForm::chartReadAgainInPart(chart(), chartCollection()))
    readAgainAt_ = ReadAgainAt{chartCollection(), selectedPlace()};
  // Resetting the page and the selection has to follow the noting of the place above, which reads
  // both.
  currentPage_ = 1;
  scene_->removeAllItems();
  // The row asked for goes with the page: shown again (over a new print, a
  // chart read on elsewhere) it asks anew, never at a row of before.
  scene_->clearSelection();
  if (DeviceController* controller = currentDeviceController())
    controller->removeListener(this);
  // Tells the destructor that the listener is already removed.
  listening_ = false;
  // A hidden page hears no reading: a scan under way is not its own.
  scanBegunAt_.reset();
  filmRowsSetUpDue_ = false;
  scanNotAskedRefused_ = false;
  ui_->scanNotTakenLabel->hide();
  // From here on readAgainAt_ alone remembers a read again left part-way. Were this flag to stay
  // set, sheetWaitText would no longer hold back scans over a finished chart when the page is
  // shown again.
  measuringAgain_ = false;
  disconnectPageSignals();
}

// ---- The refresh

void TransmissiveMeasurementView::onUpdateView() {
  // Brings phase, status rows and the page in front into line with the record. The step and
  // mediaType pick one of three cases: the second chart, a first chart with a substrate to read
  // before it, or a first chart alone. showEvent calls this and the model's sgUpdateView signal
  // runs it, so it must give the same result when run repeatedly.
  const int pages = chartPageCount();
  if (statusPanel_)
    statusPanel_->setPageProgress(currentPage_, pages);
  // A chart laid out anew may have fewer pages than before; a page beyond its end falls back to
  // the first.
  if (currentPage_ > pages)
    currentPage_ = 1;
  ui_->reflectiveBackSpotMeasureStatus->setNotMeasured();
  ui_->emissiveScanMeasureStatus->setNotMeasured();
  TestChartInfo* record = chart();
  const bool calibrated = isCalibrated();
  if (toStep(filmmeasurepage::currentStep()) != Step::TransmissiveMeasurement1) {
    chartPhase_ = SecondChart;
    ui_->reflectiveBackSpotMeasureStatus->hide();
    ui_->emissiveScanMeasureStatus->setDone(false);
    ui_->emissiveScanMeasureStatus->setCurrent();
  } else if (mediaType() != 0) {
    ui_->reflectiveBackSpotMeasureStatus->show();
    ui_->reflectiveBackSpotMeasureStatus->setDone(false);
    ui_->emissiveScanMeasureStatus->setDone(false);
    // The readings in the record decide, not backSpotDone_, so a substrate reading that came from
    // a file counts just like one made on this page.
    if (record && record->hasMeasuredColors(record->getReflectiveBackspotPatches())) {
      chartPhase_ = FirstChart;
      backSpotDone_ = true;
      ui_->reflectiveBackSpotMeasureStatus->setDone(true);
      ui_->emissiveScanMeasureStatus->setCurrent();
      // The light box's set-up page is offered just before the first row. An error text still to
      // be read, a chart already begun or a sheet not due keeps it from covering the measurement
      // page.
      if (calibrated && lastErrorText_.isEmpty() && !anyCorePatchMeasured() && sheetWaitText().isEmpty())
        showPage(ui_->scanLightSourcePage);
    } else {
      chartPhase_ = BackSpot;
      backSpotDone_ = false;
      ui_->reflectiveBackSpotMeasureStatus->setCurrent();
    }
  } else {
    chartPhase_ = FirstChart;
    // Nothing was read, but there is no back spot to wait for: showPageForCalibration then passes
    // over the substrate's page.
    backSpotDone_ = true;
    ui_->reflectiveBackSpotMeasureStatus->hide();
    ui_->reflectiveBackSpotMeasureStatus->showPendingPicture();
    ui_->emissiveScanMeasureStatus->showPendingPicture();
    ui_->emissiveScanMeasureStatus->setCurrent();
  }
  const QString collection = chartCollection();
  if (record && record->hasMeasuredColors(record->getCollectionPatches(collection))) {
    ui_->emissiveScanMeasureStatus->setDone(true);
    if (calibrated) {
      drawPage(collection);
      // The call does the selecting itself and returns false when there is no place to resume;
      // then the first place is taken. Without an instrument neither happens, as no reading can
      // follow.
      if (instrumentConnected_ && !selectWhereTheReadAgainGoesOn())
        scene_->selectFirst();
      if (statusPanel_)
        statusPanel_->setPageProgress(currentPage_, pages);
      showPage(ui_->measurementPage);
      scene_->setSelectionMode(scanMode_ ? PatchGridScene::kSelectRows : 3);
    }
  }
  // Done after the drawing above, which may have selected a row of a chart that is already
  // complete: the selection is taken back and the reason for waiting is shown.
  if (calibrated && showSheetWait())
    showPage(ui_->measurementPage);
  setPageButtons();
  showWhetherTheBackCanBeRead();
}

void TransmissiveMeasurementView::setPageButtons() {
  const int pages = chartPageCount();
  // On page 1 of 3 just the forward button works, on page 3 just the back button, and with a
  // single page neither does.
  ui_->_pageForwardButton->setEnabled(currentPage_ < pages);
  ui_->_pageBackButton->setEnabled(currentPage_ > 1);
}

// ---- Drawing, the row prompt and paging

void TransmissiveMeasurementView::drawPage(const QString& collection) {
  // Clears the scene and fills it with one page of the given list, then fits the view to the area
  // computed for it. Nothing is selected here; callers do that afterwards, since which place is
  // due depends on phase and mode. Without a record the area has its minimum size.
  TestChartInfo* record = chart();
  const int rows = record ? record->getNumberOfRowsOnPage(currentPage_) : 0;
  const int columns = record ? record->getNumberPatchColumns() : 0;
  scene_->clearScene();
  const QRectF area = sceneArea(rows, columns);
  scene_->setSceneRect(area);
  if (model_)
    scene_->drawPage(model_, currentPage_, collection);
  ui_->_colorChartView->fitInView(area, Qt::KeepAspectRatio);
  ui_->_pageLabel->setText(tr("Page %1 of %2").arg(currentPage_).arg(chartPageCount()));
}

void TransmissiveMeasurementView::onDrawPatchesAndUpdateUI(const QString& groupID) {
  drawPage(groupID);
  // Straight onto the first patch without a reading, never by way of the
  // first row: the instrument's answers are heard while the page is drawn,
  // and a scan heard while row 1 showed as selected would be stored there
  // and taken as the chart's white.
  if (instrumentConnected_)
    selectFirstToMeasure(groupID);
  if (statusPanel_)
    statusPanel_->setPageProgress(currentPage_, chartPageCount());
}

void TransmissiveMeasurementView::onColorPatchSelected(int rowIndex, int columnIndex) {
  // With no selection there is no row to name, and a sheet that is not due has its own text, which
  // showSheetWait has just written; the row prompt must not replace it.
  if (!scene_->hasSelection() || showSheetWait())
    return;
  TestChartInfo* record = chart();
  const int rowsPerPage = record ? record->getNumberPatchRows() : 0;
  // The scene counts rows within the page, the user over the whole chart: row 4 on page 3 with 12
  // rows to a page is 4 + 2 * 12 = 28.
  const int row = rowIndex + (currentPage_ - 1) * rowsPerPage;
  // The button is asked and not scanMode_: during the back spot the spot button is checked while
  // scanMode_ still holds the user's choice for the chart.
  if (ui_->spotModeTransmissive->isChecked())
    ui_->_messageLabel->setText(
        tr("Measuring row %1 column %2 on page %3").arg(row).arg(columnLabel(columnIndex - 1)).arg(currentPage_));
  else
    ui_->_messageLabel->setText(
        tr("Measuring row %1 of %2 on page %3").arg(row).arg(chartPageCount() * rowsPerPage).arg(currentPage_));
}

void TransmissiveMeasurementView::on__pageForwardButton_clicked() {
  // The limit is tested here and not left to the button, because deviceControllerError enables
  // both paging buttons whatever the page. processMeasurements also calls this slot to turn the
  // page after its last row.
  if (currentPage_ >= chartPageCount())
    return;
  ++currentPage_;
  onDrawPatchesAndUpdateUI(chartCollection());
  setPageButtons();
}

void TransmissiveMeasurementView::on__pageBackButton_clicked() {
  if (currentPage_ <= 1)
    return;
  --currentPage_;
  onDrawPatchesAndUpdateUI(chartCollection());
  setPageButtons();
}

void TransmissiveMeasurementView::on_continueScanLightSourceBtn_clicked() {
  scene_->setSelectionMode(scanMode_ ? PatchGridScene::kSelectRows : 3);
  showPage(ui_->measurementPage);
  onDrawPatchesAndUpdateUI(chartCollection());
  // The offer comes after the drawing, which selects the row: offerTheRowAgainIfRefused does
  // nothing without a selection.
  if (!showSheetWait())
    offerTheRowAgainIfRefused();
}

// The instrument is set up for the scan while the set-up page is still
// shown, so a row may be read before Continue: the page goes on at the first
// patch without a reading, never back over one it has taken.
void TransmissiveMeasurementView::selectFirstToMeasure(const QString& collection) {
  TestChartInfo* record = chart();
  if (!record || !instrumentConnected_ || selectWhereTheReadAgainGoesOn())
    return;
  // The search covers the current page. Its row and column count from 1 within that page, as the
  // scene's selection does.
  const auto [row, column] = LightBoxProcessing::firstToMeasure(*record, collection, currentPage_);
  if (scanMode_)
    scene_->selectRow(row);
  else
    scene_->selectPatch(row, column);
  onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
}

bool TransmissiveMeasurementView::selectWhereTheReadAgainGoesOn() {
  // A place counts just on the page it was noted on, and a row below 1 means that none was
  // selected when the page was left. The place is not used up here: it holds through further
  // redraws until applyOutcome stores a row of the new read or another read again is started.
  if (!measuringAgain_ || !readAgainAt_ || readAgainAt_->place.page != currentPage_ || readAgainAt_->place.row < 1)
    return false;
  // The place may have been noted in the other mode, so the current mode decides whether a row or
  // a patch is selected. A missing column is raised to 1.
  if (scanMode_)
    scene_->selectRow(readAgainAt_->place.row);
  else
    scene_->selectPatch(readAgainAt_->place.row, std::max(readAgainAt_->place.column, 1));
  onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
  return true;
}

void TransmissiveMeasurementView::selectFirstToMeasureIfNone(const QString& collection) {
  // A standing selection is kept, so an instrument step that comes round again does not take the
  // user off the row they chose.
  if (scene_->selectedRow() >= 0)
    return;
  if (instrumentConnected_)
    selectFirstToMeasure(collection);
  else
    scene_->selectFirst();
}

void TransmissiveMeasurementView::on_instrumentButton_clicked(bool checked) {
  ui_->measurementInstrumentWidget->setVisible(checked);
}

bool TransmissiveMeasurementView::backSpotReadyToMeasure() const {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  // The phase, the step and the mode must all fit, and no command may be under way. The button's
  // state and the press itself both use this one test, so a press that slips in before the button
  // is disabled is caught as well.
  return controller && chartPhase_ == BackSpot && controller->currentStep() == 3 &&
         controller->mode() == KorvelDevice::kKvDeviceModeSpotReflectance() && !controller->isCommandPending();
}

void TransmissiveMeasurementView::showWhetherTheBackCanBeRead() {
  ui_->measureBackSideBtn->setEnabled(backSpotReadyToMeasure());
}

void TransmissiveMeasurementView::on_measureBackSideBtn_clicked() {
  // The back is read only while the page asks for it, the instrument ready
  // for the spot. A press once it is read (the instrument's own button may
  // have taken it a moment before) would be sent in place of the mode
  // change the page asks for next, whose answer the controller then never
  // hears: the page would wait for ever.
  if (!backSpotReadyToMeasure())
    return;
  // The controller needs no null test here, as backSpotReadyToMeasure has just made it.
  currentDeviceController()->measure();
  showWhetherTheBackCanBeRead();
}

void TransmissiveMeasurementView::on_reconnectButton_clicked() {
  auto* panel = new KvDReconnectWidget(&deviceStatus_, ui_->reconnectButton);
  ui_->reconnectLayout->addWidget(panel);
  panel->show();
}

void TransmissiveMeasurementView::on_checkBoxShowDeviceStatus_clicked() {
  TransmissiveUtilities::setShowDeviceStatusDetails(ui_->checkBoxShowDeviceStatus->isChecked());
  if (KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController()) {
    updateBanner(ui_->measurementTitleWidget, instrumentConnected_, controller->calibrationStatus() == 1);
    // The setting chooses between the detailed and the plain pages, so the steps are run again and
    // the page in front is picked anew.
    controller->restartSteps();
  }
}

// ---- Modes

void TransmissiveMeasurementView::on_spotModeTransmissive_clicked() {
  // Set before the restart, because the steps read the wanted mode from this flag.
  scanMode_ = false;
  restartSteps();
}

void TransmissiveMeasurementView::on_scanModeTransmissive_clicked() {
  scanMode_ = true;
  restartSteps();
}

void TransmissiveMeasurementView::applyMeasurementMode(std::string mode) {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (!controller)
    return;
  // The scan button's choice outranks the caller: onReMeasureScanChart asks for an emission scan
  // outright, and a user who measures single patches gets the emission spot in its place.
  if (!scanMode_ && mode == KorvelDevice::kKvDeviceModeScanningEmission())
    mode = KorvelDevice::kKvDeviceModeSpotEmission();
  // With the mode already set there is nothing to change, so the controller is sent straight on to
  // its next step.
  if (controller->mode() != mode)
    controller->selectMode(mode);
  else
    controller->proceed();
  updateModeButtons(mode);
  showWhetherTheBackCanBeRead();
}

void TransmissiveMeasurementView::updateModeButtons(const std::string& mode) {
  QRadioButton* spot = ui_->spotModeTransmissive;
  QRadioButton* scan = ui_->scanModeTransmissive;
  const bool reflective =
      mode == KorvelDevice::kKvDeviceModeSpotReflectance() || mode == KorvelDevice::kKvDeviceModeScanningReflectance();
  // The substrate is read as a spot, so scanning is switched off meanwhile. Checking a button from
  // code sends no clicked signal, so scanMode_ keeps the user's choice, and takeOverBackSpot uses
  // it to set the buttons again for the chart.
  if (reflective) {
    spot->setEnabled(true);
    spot->setChecked(true);
    scan->setEnabled(false);
    spot->setText(tr("Spot (Reflective)"));
    scan->setText(tr("Single Scan (Reflective)"));
  } else if (mode == KorvelDevice::kKvDeviceModeSpotEmission() ||
             mode == KorvelDevice::kKvDeviceModeScanningEmission()) {
    const bool spotWanted = mode == KorvelDevice::kKvDeviceModeSpotEmission();
    spot->setEnabled(true);
    scan->setEnabled(true);
    (spotWanted ? spot : scan)->setChecked(true);
    spot->setText(tr("Spot (Emissive)"));
    scan->setText(tr("Single Scan (Emissive)"));
  } else {
    spot->setEnabled(false);
    scan->setEnabled(false);
  }
}

void TransmissiveMeasurementView::configureScan() {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (!controller)
    return;
  // The model is given the same integration time as the instrument below; change the two together.
  if (model_)
    model_->setIntegrationTime(QStringLiteral("0.15"));
  controller->setEmissionScanIntegrationTime("0.15");
  // The instrument's word that it took the recognition comes after the
  // answers to any scan it made before: until that word, a scan is refused.
  filmRowsSetUpDue_ = !recognisesFilmRows(controller);
  // Asked for after the flag is set. If the instrument's word came during this call and the flag
  // were written afterwards, it would be overwritten and scans would go on being refused.
  controller->setRecognitionPositionDark();
  if (TestChartInfo* record = chart())
    controller->setPatchesPerLine(record->getNumberPatchColumns());
  controller->setEmissionBacklight("0");
}

bool TransmissiveMeasurementView::recognisesFilmRows(DeviceController* controller) {
  // Without a device the answer is no, so the set-up counts as still due.
  KorvelDevice::Device* device = controller ? controller->device() : nullptr;
  return device && device->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeRecognition()) ==
                       KorvelDevice::kKvDeviceZaDavRecognitionPositionDark();
}

void TransmissiveMeasurementView::deviceControllerAttributesChanged(DeviceController* controller,
                                                                    const std::map<std::string, std::string>& changes) {
  // Changes to other attributes leave the flag as it is. It works in both directions: when the
  // instrument leaves this recognition, scans are refused again until it returns.
  const auto recognition = changes.find(KorvelDevice::kKvDeviceZaDavAttributeRecognition());
  if (recognition != changes.end() && controller == currentDeviceController())
    filmRowsSetUpDue_ = recognition->second != KorvelDevice::kKvDeviceZaDavRecognitionPositionDark();
}

// ---- The instrument's steps

void TransmissiveMeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                              KorvelDevice::DeviceControllerStep step) {
  auto* handheld = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller);
  if (!handheld)
    return;
  const std::string wanted = wantedMeasurementMode();
  // As handled here, step 0 means the instrument is gone and 1 that it is there; 200 chooses the
  // mode, 2 asks for calibration, 3 is ready for a spot and 4 for a row scan. The wanted mode is
  // taken once before the switch, from the phase as the step arrives. In steps 2, 3 and 4 an
  // instrument in another mode is sent back to the start, so nothing is calibrated or asked for in
  // a mode the page does not want.
  switch (step) {
    case 0:
      instrumentUnavailable();
      break;
    case 1:
      instrumentAvailable(handheld);
      handheld->proceed();
      break;
    case 201:
      handheld->clearCalibration(false);
      break;
    case 200:
      applyMeasurementMode(wanted);
      // The record is given 1 for an emission scan and 3 for the spot modes, emission and
      // reflectance alike.
      if (TestChartInfo* record = chart())
        record->setMeasurementMode(wanted == KorvelDevice::kKvDeviceModeScanningEmission() ? 1 : 3);
      updateModeButtons(wanted);
      break;
    case 2:
      if (handheld->mode() != wanted) {
        handheld->restartSteps();
        break;
      }
      ui_->_messageLabel->clear();
      // With no row selected, a chart scan that still arrives is refused by processMeasurements
      // and cannot be stored under an old row.
      scene_->clearSelection();
      showPageForCalibration(false);
      if (statusPanel_)
        statusPanel_->setStatusMessage(
            tr("Open the protective slider for the white reference tile and place the ZaDav 3 PLUS device over it. "
               "Press \"Calibrate\" to begin calibration"));
      break;
    case 3:
      showPageForCalibration(true);
      if (handheld->calibrationStatus() != 1 || handheld->mode() != wanted) {
        handheld->restartSteps();
        break;
      }
      scene_->setSelectionMode(3);
      drawPage(chartPhase_ == SecondChart  ? QString(KvCT::kPatchKindSecondChart)
               : chartPhase_ == FirstChart ? QString(KvCT::kPatchKindCore)
                                           : QString(KvCT::kPatchKindReflectiveBackspot));
      if (showSheetWait())
        break;
      // Once the first chart holds a reading, a standing selection is kept; before that the first
      // patch is asked for.
      if (anyCorePatchMeasured())
        scene_->selectFirstIfNone();
      else
        scene_->selectFirst();
      onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
      break;
    case 4:
      showPageForCalibration(true);
      if (handheld->calibrationStatus() != 1 || handheld->mode() != wanted) {
        handheld->restartSteps();
        break;
      }
      scene_->setSelectionMode(PatchGridScene::kSelectRows);
      drawPage(chartCollection());
      // A sheet not due is not set up for: the instrument is not told the
      // film's rows, and the page asks for none.
      if (showSheetWait())
        break;
      // A chart not yet begun gets no row here: on_continueScanLightSourceBtn_clicked selects it
      // when the user goes on from the set-up page.
      if (anyCorePatchMeasured())
        selectFirstToMeasureIfNone(chartCollection());
      if (WidgetHooks::closeDetailPage)
        WidgetHooks::closeDetailPage();
      onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
      configureScan();
      break;
    case 6:
      // An instrument that does not offer the wanted mode is left alone, since no restart could
      // bring it there.
      if (handheld->hasMode(wanted) && handheld->mode() != wanted)
        handheld->restartSteps();
      break;
    default:
      break;
  }
  showWhetherTheBackCanBeRead();
}

void TransmissiveMeasurementView::instrumentAvailable(DeviceController* controller) {
  // selectFirstToMeasure does nothing while this is false, so it is set before the controller is
  // sent on and pages are drawn.
  instrumentConnected_ = true;
  ui_->calibrateButton->setEnabled(true);
  calibration_->refreshCalibration();
  if (auto* handheld = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller)) {
    if (statusPanel_)
      statusPanel_->deviceAvailable(handheld);
    ui_->deviceInfoWidget->setEnabled(true);
    ui_->calibrateButton->setEnabled(true);
    updateBanner(ui_->measurementTitleWidget, true, handheld->calibrationStatus() == 1);
  }
}

void TransmissiveMeasurementView::instrumentUnavailable() {
  // Lifts what showPageForCalibration set when it turned away a ZaDav 3 without the PLUS, so that
  // another instrument can be taken.
  if (KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController())
    controller->setAperture(-1);
  deviceStatus_.setDeviceOnline(false);
  if (TransmissiveUtilities::showDeviceStatusDetails())
    showPage(ui_->reconnectPage);
  else
    showPlainMeasurementPage();
  updateBanner(ui_->measurementTitleWidget, instrumentConnected_, false);
  ui_->deviceInfoWidget->setEnabled(false);
  emit sgDeviceCalibrationChanged(false);
  instrumentConnected_ = false;
  hardwareErrorShown_ = false;
  scanBegunAt_.reset();
  filmRowsSetUpDue_ = false;
  // The drawing above may have selected a row while instrumentConnected_ was still true. Left
  // selected, it would ask for a scan with no instrument there to make it.
  scene_->clearSelection();
  ui_->_messageLabel->clear();
  ui_->calibrateButton->setEnabled(false);
  // Drawn once more because the slot behind the signal above uses instrumentConnected_, which may
  // still have been true at that moment.
  updateBanner(ui_->measurementTitleWidget, false, false);
  // Ends the wait cursor if the instrument went away during a calibration, whose end is then not
  // reported. Without an override cursor Qt ignores the call.
  QApplication::restoreOverrideCursor();
}

void TransmissiveMeasurementView::showPageForCalibration(bool calibrated) {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (controller && controller->modelName() == "ZaDav 3") {
    // Without the PLUS no light is measured: only the PLUS is taken until
    // the instrument goes.
    controller->setAperture(1);
    showPage(ui_->reconnectPage);
    return;
  }
  deviceStatus_.setDeviceOnline(true);
  if (calibrated) {
    // The substrate's page is shown just while its spot is still due. After that the light box's
    // set-up page comes up until the first chart has a reading; an error text or a sheet not due
    // brings the measurement page forward at once, as its label carries the message. With a
    // mediaType of 0 and nothing read, for instance, backSpotDone_ is true and the set-up page
    // appears.
    if (backSpotDone_ || chartPhase_ != BackSpot)
      showPage(!lastErrorText_.isEmpty() || anyCorePatchMeasured() || !sheetWaitText().isEmpty()
                   ? ui_->measurementPage
                   : ui_->scanLightSourcePage);
    else
      showPage(ui_->backSpotMeasurePage);
    ui_->deviceInfoWidget->setEnabled(true);
  } else if (TransmissiveUtilities::showDeviceStatusDetails()) {
    showPage(ui_->calibrationPage1);
  } else {
    showPlainMeasurementPage();
  }
}

// ---- Calibration

void TransmissiveMeasurementView::on_calibrateButton_clicked() {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (!controller)
    return;
  if (statusPanel_)
    statusPanel_->calibrationStarted();
  controller->calibrate();
}

void TransmissiveMeasurementView::on_calibratePage1Btn_clicked() { on_calibrateButton_clicked(); }

void TransmissiveMeasurementView::deviceControllerDidBeginCalibration(DeviceController*) {
  if (statusPanel_)
    statusPanel_->calibrationStarted();
  ui_->calibrateButton->setEnabled(false);
  ui_->deviceInfoWidget->setEnabled(false);
  showWhetherTheBackCanBeRead();
  // Qt keeps override cursors on a stack, so this one needs a restore: at the end of the
  // calibration, or in instrumentUnavailable if the instrument goes first.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TransmissiveMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool, int code) {
  if (statusPanel_)
    statusPanel_->calibrationFinished(controller, code);
  // A code other than 0 is a failure: the banner asks for another try and the steps stay where
  // they are. After success the steps start again and go on, which brings the page to the
  // measuring step in the wanted mode.
  if (code != 0) {
    ui_->calibrationTitleWidget->setDevice(TitleWidget::notConnectedPicture(),
                                           tr("ZaDav 3 PLUS connected. Calibration failed. Please retry."));
    ui_->calibrationTitleWidget->setStyleSheet(QString::fromLatin1(kYellowStyle));
  } else if (auto* handheld = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller)) {
    handheld->restartSteps();
    handheld->proceed();
  }
  // Enabled after a failure too, so that the user can try again.
  ui_->calibrateButton->setEnabled(true);
  ui_->deviceInfoWidget->setEnabled(true);
  showWhetherTheBackCanBeRead();
  emit sgDeviceCalibrationChanged(code == 0);
  QApplication::restoreOverrideCursor();
}

void TransmissiveMeasurementView::onDeviceCalibrationChanged(bool isCalibrated) {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  // In step 0 the instrument is gone and instrumentUnavailable chooses the page; here just a
  // connected instrument that lost its calibration changes it.
  if (controller && controller->currentStep() != 0 && !isCalibrated) {
    if (TransmissiveUtilities::showDeviceStatusDetails())
      showPage(ui_->calibrationPage1);
    else
      showPlainMeasurementPage();
  }
  updateBanner(ui_->measurementTitleWidget, instrumentConnected_, isCalibrated);
  QApplication::restoreOverrideCursor();
}

// ---- Other callbacks

void TransmissiveMeasurementView::deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) {
  // The hand starts on the row the page asks for now; the user may select
  // another while the scan goes on.
  if (scene_->hasSelection())
    scanBegunAt_ = selectedPlace();
  else
    scanBegunAt_.reset();
  // Step 6 does not go on by itself, so the controller is sent on before the reading arrives.
  if (controller && controller->currentStep() == 6)
    controller->proceed();
  // Answered by the same signal with false when the reading is processed, refused or fails; a new
  // way out of a measurement has to send it too.
  emit sgMeasurementInProgress(true);
  showWhetherTheBackCanBeRead();
  if (byButton)
    Utilities::sleepMs(400);
}

void TransmissiveMeasurementView::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  if (statusPanel_)
    statusPanel_->deviceModeChanged(controller, mode);
  // The back can be read in the reflectance spot mode alone, so a change of mode can switch its
  // button on or off.
  showWhetherTheBackCanBeRead();
}

void TransmissiveMeasurementView::deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) {
  if (statusPanel_)
    statusPanel_->calibrationStatusChanged(controller, status);
  showWhetherTheBackCanBeRead();
}
