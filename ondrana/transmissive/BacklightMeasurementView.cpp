// The light-box page: construction, showing and hiding, the refresh, the
// user's steps, the instrument's steps, modes, calibration and errors.
#include "transmissive/BacklightMeasurementView.h"
#include "widgets/TestChartWrapper.h"
#include "widgets/WidgetHooks.h"

#include "widgets/ColorChartView.h"
#include "common/ConnectionLists.h"
#include "instruments/DeviceErrorMessage.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "engine/Exception.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "core/Logger.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "widgets/PatchGridScene.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/SpectralCurvePlot.h"
#include "core/TestChartInfo.h"
#include "widgets/TitleWidget.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "measurement/ZaDavCalibration.h"
#include "ui_BacklightMeasurementForm.h"

#include <QApplication>
#include <QResizeEvent>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initLightBoxPageImages() { Q_INIT_RESOURCE(LightBoxPageImages); }

namespace backlightpage {

// Used by updateTitleBanner() alone. The other texts of this page spell the name out inside tr(),
// so a change here does not reach them.
const char* const kInstrumentName = "ZaDav 3 PLUS";
const char* const kBlueLabelStyle =
    "QLabel{background-color=rgb(55,132,233);}QWidget { background-color : rgb(55,132,233); color : "
    "white;border-radius: 5px;}";
const char* const kBlueStyle = "QWidget { background-color : rgb(55,132,233); color : white;border-radius: 5px;}";
// Marks the banners that ask the user to do something: calibrate, retry a calibration or connect
// the instrument.
const char* const kYellowStyle = "QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}";

}  // namespace backlightpage

using namespace backlightpage;

// The model may be null, and later methods test it before use. The page takes over statusPanel and
// deletes it in the destructor. Listening to the instrument and the signals in the two connection
// lists wait for showEvent().
BacklightMeasurementView::BacklightMeasurementView(DeviceStatusControlBase* statusPanel,
                                                   TransmissiveMeasurementModel* model, QWidget* parent)
    : QWidget(parent), ui_(new Ui::BacklightMeasurementForm), model_(model), statusPanel_(statusPanel) {
  // Runs before setupUi(), so that pictures the form names by resource path are registered when it
  // is built.
  initLightBoxPageImages();
  calibration_ = new ZaDavCalibration;
  scene_ = new PatchGridScene(parent);
  ui_->setupUi(this);
  setAttribute(Qt::WA_StyledBackground);
  plot_ = new SpectralCurvePlot(this);
  if (model_)
    model_->setSelectedMeasurementCondition(-1);

  ui_->_colorChartView->setInteractive(true);
  ui_->_colorChartView->setAlignment(Qt::AlignCenter);
  ui_->_colorChartView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // QGraphicsView::setScene() does not take ownership, so the view is made the scene's parent here
  // and the scene is deleted with it.
  scene_->setParent(ui_->_colorChartView);
  ui_->_colorChartView->setScene(scene_);
  ui_->_messageLabel->clear();
  ui_->calibrationContent->layout()->addWidget(calibration_);
  ui_->measurementCondWidget->setEnabled(false);
  ui_->scanModeTransmissive->setChecked(true);
  ui_->deviceInfoWidget->setEnabled(false);

  plot_->spectrumBackground = true;
  plot_->setupPlot(1, true);
  const QString ready = tr("ZaDav 3 PLUS connected. Ready to measure.");
  // These banners start with the ready text. updateTitleBanner() is called for lightBoxTitleWidget
  // alone, so the others keep what they are given here.
  for (TitleWidget* banner : {ui_->lightBoxTitleWidget, ui_->lightSourceMeasurementTitleWidget, ui_->lightOffTitleWidget}) {
    banner->setDevice(TitleWidget::connectedPicture(), ready);
    banner->setStyleSheet(QString::fromLatin1(kBlueLabelStyle));
  }
  for (TitleWidget* banner : {ui_->lightOnTitleWidget, ui_->scanLightSourceTitleWidget}) {
    banner->setDevice(TitleWidget::connectedPicture(), ready);
    banner->setStyleSheet(QString::fromLatin1(kBlueStyle));
  }
  ui_->illuminantTitleWidget->setDevice(TitleWidget::connectedPicture(), tr("Measurement done"));
  ui_->illuminantTitleWidget->setStyleSheet(TitleWidget::doneStyleSheet());
  ui_->calibrationTitleWidget->setDevice(TitleWidget::notConnectedPicture(),
                                         tr("ZaDav 3 PLUS connected. Calibration needed."));
  ui_->calibrationTitleWidget->setStyleSheet(QString::fromLatin1(kYellowStyle));
  ui_->reconnectTitleWidget->setDevice(TitleWidget::notConnectedPicture(),
                                       tr("Connect your ZaDav 3 PLUS instrument"));
  ui_->reconnectTitleWidget->setStyleSheet(QString::fromLatin1(kYellowStyle));
  ui_->measureBtn->hide();
  ui_->spotModeTransmissive->show();
  // Only the button is hidden for this workflow. updateModeButtons() still checks and names it,
  // and the scan step itself is unchanged.
  ui_->scanModeTransmissive->setVisible(RunningWorkflow::kind() != WorkflowKind::PrinterProfileREZ);
  scene_->setClickSelectionEnabled(true);

  // A local table, so that the three status rows are set up alike; their order is the order of the
  // steps 1, 2 and 3.
  const struct {
    TransmissiveMeasurementsStatusWidget* row;
    QString text;
  } rows[] = {{ui_->reflectiveSpotMeasureStatus, tr("Light box surface (LIGHT OFF)")},
              {ui_->emissiveSpotMeasureStatus, tr("Light box surface (LIGHT ON)")},
              {ui_->emissiveScanMeasureStatus, tr("Scan light box row by row")}};
  for (const auto& r : rows) r.row->setUpMeasurementRow(r.text);
  ui_->spotModeTransmissive->setText(tr("Spot (Reflective)"));
  ui_->scanModeTransmissive->setText(tr("Single Scan (Reflective)"));
  ui_->lightOffLabel->setText(tr("TURN LIGHT BOX OFF"));
  ui_->lightOnLabel->setText(tr("TURN LIGHT BOX ON"));
  ui_->label_7->setText(tr("Place the ZaDav 3 PLUS on the calibration plate and click \"Calibrate\"."));

  ui_->_reflectionContainerWidget->setContentWidget(plot_);
  setAcceptDrops(true);
  scene_->setDoubleClickSelectsPatch(false);

  // Made once for the page's lifetime, unlike the connections that come and go with showing and
  // hiding.
  assertConnect(ui_->stackedWidget, SIGNAL(currentChanged(int)), this, SLOT(onStackedWidgetPageChanged(int)));
}

BacklightMeasurementView::~BacklightMeasurementView() {
  // The controller is not owned here and may live on, so it must not keep a pointer to a deleted
  // page. hideEvent() clears the flag when it has already removed the listener.
  if (listening_)
    if (DeviceController* controller = currentDeviceController())
      controller->removeListener(this);
  // The layout made this widget a child of the form. Deleted here, it leaves its parent, so the
  // base class does not delete it a second time with the remaining children.
  delete calibration_;
  // Handed in by the creator but owned by the page from then on: nobody else may delete it.
  delete statusPanel_;
  delete ui_;
}

// ---- Small helpers

KorvelDevice::ZaDav3DeviceController* BacklightMeasurementView::currentDeviceController() {
  // Asked for at each use and not stored. Null when there is no such controller, so the callers
  // here test it first.
  return LightBoxProcessing::handheld();
}

bool BacklightMeasurementView::isSpotMode(const std::string& mode) { return LightBoxProcessing::isSpotMode(mode); }

bool BacklightMeasurementView::isScanMode(const std::string& mode) { return LightBoxProcessing::isScanMode(mode); }

// Step kind 2 is the spot with the light on and 3 the emission scan; everything else, 0 and 1
// included, gives the reflective spot. The step callbacks compare the instrument's mode with this
// to see whether it is ready for the page's step.
std::string BacklightMeasurementView::modeOfStepKind(int stepKind) {
  if (stepKind == 2)
    return KorvelDevice::kKvDeviceModeSpotEmission();
  if (stepKind == 3)
    return KorvelDevice::kKvDeviceModeScanningEmission();
  return KorvelDevice::kKvDeviceModeSpotReflectance();
}

// Every film measuring page shows the same choice.
bool BacklightMeasurementView::showDeviceStatusDetails() { return TransmissiveUtilities::showDeviceStatusDetails(); }
void BacklightMeasurementView::setShowDeviceStatusDetails(bool on) { TransmissiveUtilities::setShowDeviceStatusDetails(on); }

// Null without a model, and possibly with one that has no chart, so each user of the record checks
// it.
TestChartInfo* BacklightMeasurementView::chart() const { return model_ ? model_->testChartInfo() : nullptr; }

// Only status 1 counts as calibrated; without an instrument the answer is false.
bool BacklightMeasurementView::isCalibrated() const {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  return controller && controller->calibrationStatus() == 1;
}

// The scene counts rows on the page, while messages name the row of the whole chart. Without a
// record the page's row is given unchanged.
int BacklightMeasurementView::absoluteRow() const {
  TestChartInfo* record = chart();
  const int row = scene_->selectedRow();
  return record ? LightBoxProcessing::absoluteRow(*record, row, currentPage_) : row;
}

void BacklightMeasurementView::showPage(QWidget* page) { ui_->stackedWidget->setCurrentWidget(page); }

// Stands in for the calibration and reconnect pages when the user has switched the status details
// off.
void BacklightMeasurementView::showPlainMeasurementPage() {
  showPage(ui_->measurementPage);
  onDrawPatchesAndUpdateUI(KvCT::kPatchKindLightTable);
}

void BacklightMeasurementView::updateTitleBanner(TitleWidget* banner, bool connected, bool calibrated) {
  banner->showInstrumentState(QString::fromLatin1(kInstrumentName), connected, calibrated);
}

// ---- Showing and hiding

std::vector<NamedConnection> BacklightMeasurementView::modelConnections() const {
  // Connecting and disconnecting both read this list, so a signal added here is also taken off
  // again.
  return {{model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView())},
          {model_, SIGNAL(sgTestChartUpdated(const QString&)), this, SLOT(onDrawPatchesAndUpdateUI(const QString&))}};
}

std::vector<NamedConnection> BacklightMeasurementView::shownConnections() const {
  return {{scene_, SIGNAL(sgColorSelected(int, int)), this, SLOT(onColorPatchSelected(int, int))},
          {this, SIGNAL(sgDeviceCalibrationChanged(bool)), this, SLOT(onDeviceCalibrationChanged(bool))},
          {ui_->reflectiveSpotMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
           SLOT(onReMeasureSpotLightOff())},
          {ui_->emissiveSpotMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
           SLOT(onReMeasureSpotLightOn())},
          {ui_->emissiveScanMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
           SLOT(onReMeasureScanLight())}};
}

void BacklightMeasurementView::connectSignals() {
  // The flag keeps the model's signals from being connected twice. The shown connections below
  // have no flag and rely on each show being followed by a hide.
  if (!signalsConnected_ && model_) {
    connectAll(modelConnections());
    // The page belongs to a running workflow; without one it still works,
    // and the fault is logged rather than thrown out of the show event.
    try {
      WorkFlow::getInstance();
    } catch (const Exception& error) {
      logError(LOG_LOCATION, error.message());
    }
    // Set even when the workflow was not found: the connections above are made by then, and
    // disconnectSignals() undoes them only with the flag set.
    signalsConnected_ = true;
  }
  connectAll(shownConnections());
}

void BacklightMeasurementView::disconnectSignals() {
  if (signalsConnected_ && model_) {
    disconnectAll(modelConnections());
    signalsConnected_ = false;
  }
  disconnectAll(shownConnections());
}

void BacklightMeasurementView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Before the model is touched, so that an update it signals from here on reaches the page.
  connectSignals();
  TestChartInfo* record = chart();
  if (model_) {
    model_->regenerateTestChart();
    if (record) {
      TestChartWrapper printed;
      // Kept for later: each row is placed by processRow() with this cell size and the positions
      // the instrument sends.
      templateCellMm_ = printed.templateCellMm(*record);
      // The template's grid as it was printed: the record holds the grid of
      // the step shown last, a film chart's when its step came before.
      if (templateCellMm_ > 0 && printed.getNumberPatchRows() > 0 && printed.getNumberPatchColumns() > 0) {
        // Both counts and the cell size have to be positive; otherwise the record keeps the grid
        // it has.
        record->setNumberPatchRows(printed.getNumberPatchRows());
        record->setNumberPatchColumns(printed.getNumberPatchColumns());
      }
      // The template is a single page, whatever the record held for another chart. The page label
      // and the progress display count on 1 as well.
      record->setNumberPatchPages(1);
    }
    ui_->spotModeTransmissive->show();
    model_->updateView(true);
  }
  if (DeviceController* controller = currentDeviceController()) {
    // Set together with addListener(), so that the destructor knows whether there is a listener to
    // remove.
    listening_ = true;
    controller->addListener(this);
  }
  // Until the light-off spot is measured the page starts at step 1. With it measured, the step is
  // left for onUpdateView() to choose from the record.
  if (record && !record->hasMeasuredColors(record->getCollectionPatches(KvCT::kPatchKindReflectiveSpot)))
    stepKind_ = 1;
  LightBoxProcessing::showHandheldState(statusPanel_, ui_->calibrateButton);
  ui_->checkBoxShowDeviceStatus->setChecked(showDeviceStatusDetails());
  // Comes last, as it picks the page from the step, the calibration and the record settled above.
  onUpdateView();
}

void BacklightMeasurementView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  currentPage_ = 1;
  // Leaving the page gives up a repeated measurement: on the next show, a template read whole
  // counts as finished again.
  measuringAgain_ = false;
  scene_->removeAllItems();
  scene_->clearScene();
  if (DeviceController* controller = currentDeviceController())
    controller->removeListener(this);
  listening_ = false;
  // A hidden page hears no reading: a scan under way is not its own.
  scanBegunAt_.reset();
  disconnectSignals();
}

void BacklightMeasurementView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // fitInView() sets the scale once and does not follow the view's size, so it is repeated on each
  // resize.
  ui_->_colorChartView->fitInView(sceneArea(), Qt::KeepAspectRatio);
}

// ---- The refresh

void BacklightMeasurementView::showScanInstructionsIfDue() {
  TestChartInfo* record = chart();
  // One measured colour in each of the two collections is enough. The user has then been past the
  // set-up page, and a refresh in the middle of the template must not bring it back.
  const bool bothMeasured =
      record && record->hasAnyMeasuredColor(record->getCollectionPatches(KvCT::kPatchKindReflectiveSpot)) &&
      record->hasAnyMeasuredColor(record->getCollectionPatches(KvCT::kPatchKindLightTable));
  // A pending error also keeps the present page, so that its message stays in view.
  if (pendingMessage_.isEmpty() && !bothMeasured)
    showPage(ui_->scanLightSourcePage);
}

// Marks the status rows from the record and then resumes at the furthest collection measured:
// template, light-on spot, light-off spot, tried in that order. Without a valid calibration only
// the marks change; no page is shown and the instrument is not moved on.
void BacklightMeasurementView::onUpdateView() {
  if (statusPanel_)
    statusPanel_->setPageProgress(currentPage_, 1);
  if (currentPage_ > 1)
    currentPage_ = 1;
  const bool calibrated = isCalibrated();
  if (calibrated) {
    // A first choice only: the branches below may show another page once the record is found to be
    // further along.
    if (stepKind_ == 1)
      showPage(ui_->instructionsPage1);
    else
      showScanInstructionsIfDue();
  }
  // All rows are set back first, so the marks follow the record even when readings have been
  // replaced or removed.
  for (TransmissiveMeasurementsStatusWidget* row :
       {ui_->reflectiveSpotMeasureStatus, ui_->emissiveSpotMeasureStatus, ui_->emissiveScanMeasureStatus})
    row->setNotMeasured();
  ui_->reflectiveSpotMeasureStatus->setCurrent();

  if (TestChartInfo* record = chart()) {
    // Tested first, because a whole template ends the job: all three rows are then marked done
    // without looking at the two spots.
    if (record->hasMeasuredColors(record->getCollectionPatches(KvCT::kPatchKindLightTable))) {
      for (TransmissiveMeasurementsStatusWidget* row :
           {ui_->reflectiveSpotMeasureStatus, ui_->emissiveSpotMeasureStatus, ui_->emissiveScanMeasureStatus})
        row->setDone(true);
      if (calibrated) {
        // Has to be set before the two calls below: one compares the instrument's mode with this
        // step, the other uses it to tell a finished template from one still asking for rows.
        stepKind_ = 3;
        continueDeviceSteps();
        onDrawPatchesAndUpdateUI(KvCT::kPatchKindLightTable);
        showPage(ui_->measurementPage);
        scene_->setSelectionMode(0);
      }
    } else if (record->hasMeasuredColors(record->getCollectionPatches(KvCT::kPatchKindEmissiveSpot))) {
      ui_->reflectiveSpotMeasureStatus->setDone(true);
      ui_->emissiveSpotMeasureStatus->setDone(true);
      if (calibrated) {
        // Called before the step is entered; it leaves the present page alone when template rows
        // are already measured or an error is pending.
        showScanInstructionsIfDue();
        enterLightScanStep();
        continueDeviceSteps();
      }
    } else if (record->hasMeasuredColors(record->getCollectionPatches(KvCT::kPatchKindReflectiveSpot))) {
      ui_->reflectiveSpotMeasureStatus->setDone(true);
      if (calibrated) {
        showPage(ui_->measureSpotLightOnPage);
        enterLightOnSpotStep();
        // proceed() is used if the instrument is already in the emission spot mode; otherwise its
        // steps start over until the mode is chosen.
        continueDeviceSteps();
      }
    }
  }
  setPageButtons();
}

void BacklightMeasurementView::setPageButtons() {
  ui_->_pageForwardButton->setEnabled(currentPage_ < 1);
  ui_->_pageBackButton->setEnabled(currentPage_ > 1);
}

// ---- Drawing and the row prompt

QRectF BacklightMeasurementView::sceneArea() const {
  TestChartInfo* record = chart();
  const int rows = record ? record->getNumberOfRowsOnPage(currentPage_) : 0;
  const int columns = record ? record->getNumberPatchColumns() : 0;
  const int cell = 100;
  // A cell is 100 units, with one row more than the chart has and 200 units added each way. 12
  // rows of 20 columns give 2200 by 1500; 5 rows of 10 columns fall under the minimum and give
  // 1300 by 1200, as does a page without a record.
  return QRectF(0, 0, std::max(columns * cell, 1100) + 200, std::max((rows + 1) * cell, 1000) + 200);
}

void BacklightMeasurementView::drawPatches(const QString& collection) {
  // Cleared even without a model, so no patches of an earlier collection stay behind. This method
  // only draws; choosing the place to measure is left to the caller.
  scene_->clearScene();
  const QRectF area = sceneArea();
  scene_->setSceneRect(area);
  if (model_)
    scene_->drawPage(model_, currentPage_, collection);
  ui_->_colorChartView->fitInView(area, Qt::KeepAspectRatio);
  ui_->_pageLabel->setText(tr("Page %1 of %2").arg(currentPage_).arg(1));
}

void BacklightMeasurementView::onDrawPatchesAndUpdateUI(const QString& groupID) {
  // Redraws first and then settles the selection, which is what sets this method apart from
  // drawPatches().
  drawPatches(groupID);
  // A template read whole asks for no row, whenever the page is drawn again
  // (its last scan stored as Continue was clicked, the calibration heard).
  if (stepKind_ == 3 && !asksForTemplateRow()) {
    scene_->clearSelection();
    ui_->_messageLabel->setText(LightBoxProcessing::completedText());
  } else if (instrumentConnected_) {
    // A row is asked for only while an instrument is connected to read it.
    scene_->selectFirst();
  }
  if (statusPanel_)
    statusPanel_->setPageProgress(currentPage_, 1);
}

void BacklightMeasurementView::onColorPatchSelected(int rowIndex, int columnIndex) {
  // Clearing the selection must not write a prompt, so a finished template keeps its completed
  // text.
  if (!scene_->hasSelection())
    return;
  TestChartInfo* record = chart();
  const int row = record ? LightBoxProcessing::absoluteRow(*record, rowIndex, currentPage_) : rowIndex;
  // An error message outranks the prompt. It stays through redraws and new selections until the
  // next reading arrives and clears it.
  if (!pendingMessage_.isEmpty()) {
    ui_->_messageLabel->setText(pendingMessage_);
    return;
  }
  // The wording follows the checked button, not the step, so updateModeButtons() has to run before
  // a redraw that selects a patch. Columns are counted from 1 here and from 0 in columnLabel():
  // column 1 asks for label 0.
  if (ui_->spotModeTransmissive->isChecked())
    ui_->_messageLabel->setText(
        tr("Measuring row %1 column %2 on page %3").arg(row).arg(columnLabel(columnIndex - 1)).arg(currentPage_));
  else
    ui_->_messageLabel->setText(tr("Measuring row %1 of %2 on page %3")
                                    .arg(row)
                                    .arg(record ? record->getNumberPatchRows() : 0)
                                    .arg(currentPage_));
}

void BacklightMeasurementView::on__pageForwardButton_clicked() {
  if (currentPage_ < 1) {
    ++currentPage_;
    onDrawPatchesAndUpdateUI(KvCT::kPatchKindLightTable);
  }
  setPageButtons();
}

void BacklightMeasurementView::on__pageBackButton_clicked() {
  if (currentPage_ > 1) {
    --currentPage_;
    onDrawPatchesAndUpdateUI(KvCT::kPatchKindLightTable);
  }
  setPageButtons();
}

// ---- The user's steps

void BacklightMeasurementView::on_tapeTemplateContinueBtn_clicked() {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (!controller)
    return;
  // Without a calibration the step is not begun; the user calibrates first, and the step kind
  // stays as it was.
  if (controller->calibrationStatus() != 1) {
    showPage(ui_->calibrationPage1);
    return;
  }
  // Set before restartSteps(), because the step callbacks read it to learn which mode the page
  // needs.
  stepKind_ = 1;
  showPage(ui_->measureSpotLightOffPage);
  controller->restartSteps();
  updateModeButtons(controller->mode());
  ui_->reflectiveSpotMeasureStatus->setCurrent();
  continueDeviceSteps();
}

// Moves on to the spot with the light on. It is reached after a light-off reading and from a
// refresh that finds that spot already measured.
void BacklightMeasurementView::enterLightOnSpotStep() {
  ui_->reflectiveSpotMeasureStatus->setDone(true);
  ui_->emissiveSpotMeasureStatus->setCurrent();
  // Must come before the restart: deviceControllerStepChanged() compares the instrument's mode
  // with this step and would otherwise hold on to the mode of the step before.
  stepKind_ = 2;
  restartDeviceSteps();
  // Shows the mode being asked for at once, without waiting for the instrument to report it.
  updateModeButtons(KorvelDevice::kKvDeviceModeSpotEmission());
  drawPatches(KvCT::kPatchKindEmissiveSpot);
}

// Moves on to the scan of the template. Unlike the step before, it draws with
// onDrawPatchesAndUpdateUI(), so that a row is selected, or the completed text shown if no row is
// wanted.
void BacklightMeasurementView::enterLightScanStep() {
  ui_->emissiveSpotMeasureStatus->setDone(true);
  ui_->emissiveScanMeasureStatus->setCurrent();
  stepKind_ = 3;
  restartDeviceSteps();
  updateModeButtons(KorvelDevice::kKvDeviceModeScanningEmission());
  onDrawPatchesAndUpdateUI(KvCT::kPatchKindLightTable);
}

void BacklightMeasurementView::on_continueScanLightSourceBtn_clicked() {
  scene_->setSelectionMode(0);
  showPage(ui_->measurementPage);
  drawPatches(KvCT::kPatchKindLightTable);
  if (statusPanel_)
    statusPanel_->setPageProgress(currentPage_, 1);
  TestChartInfo* record = chart();
  // The page is shown all the same, but no row is asked for without a record or an instrument.
  if (!record || !instrumentConnected_)
    return;
  // The scan is set up while the set-up page is still shown: a row read
  // before Continue is kept and the page asks for the first one without a
  // reading, selected at once. Moving the row cursor lets the instrument's
  // waiting callbacks run, so a scan the user began before Continue is taken
  // here, and it belongs to the row asked for, never to a first row passed
  // on the way.
  if (asksForTemplateRow())
    scene_->selectRow(LightBoxProcessing::firstToMeasure(*record, KvCT::kPatchKindLightTable, currentPage_).first);
  // Read whole, before Continue or by the scan just taken: nothing is asked.
  if (!asksForTemplateRow()) {
    showTemplateReadWhole();
    return;
  }
  // Writes the prompt for the place selected now, which a scan taken during selectRow() may have
  // moved on.
  onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
}

// Shared by Continue and the instrument's scan step. With the selection cleared,
// onColorPatchSelected() returns early and does not replace the completed text with a row prompt.
void BacklightMeasurementView::showTemplateReadWhole() {
  showPage(ui_->measurementPage);
  scene_->clearSelection();
  scene_->setSelectionMode(0);
  ui_->emissiveScanMeasureStatus->setDone(true);
  ui_->_messageLabel->setText(LightBoxProcessing::completedText());
}

void BacklightMeasurementView::on_measureLightOffBtn_clicked() {
  // Only starts the reading. The values come back later through
  // deviceControllerDidReceiveMeasurement(), which stores them and moves the step on.
  if (DeviceController* controller = currentDeviceController())
    controller->measure();
}

void BacklightMeasurementView::on_measureLightOnBtn_clicked() {
  if (DeviceController* controller = currentDeviceController())
    controller->measure();
}

// Only shows the page; the calibration starts with the button there.
void BacklightMeasurementView::on_calibrateAgainLightOffPageBtn_clicked() { showPage(ui_->calibrationPage1); }
void BacklightMeasurementView::on_calibrateAgainLightOnPageBtn_clicked() { showPage(ui_->calibrationPage1); }

// Does nothing, but the constructor connects to it by name, so the slot has to exist.
void BacklightMeasurementView::onStackedWidgetPageChanged(int) {}

// Goes back to the first step. Nothing in the record is cleared here, so the earlier reading stays
// until another takes its place.
void BacklightMeasurementView::onReMeasureSpotLightOff() {
  // Set first, since changing the mode sets off step callbacks that choose their page by it.
  stepKind_ = 1;
  selectMeasurementMode(KorvelDevice::kKvDeviceModeSpotReflectance());
  showPage(ui_->measureSpotLightOffPage);
  ui_->reflectiveSpotMeasureStatus->setCurrent();
}

void BacklightMeasurementView::onReMeasureSpotLightOn() {
  stepKind_ = 2;
  selectMeasurementMode(KorvelDevice::kKvDeviceModeSpotEmission());
  showPage(ui_->measureSpotLightOnPage);
  ui_->emissiveSpotMeasureStatus->setCurrent();
}

void BacklightMeasurementView::onReMeasureScanLight() {
  stepKind_ = 3;
  // Has to be set before enterLightScanStep(). With the template read whole, only this flag makes
  // asksForTemplateRow() true; without it the redraw would show the completed text and scans would
  // be refused. It is cleared when the scan is completed or the page is hidden.
  measuringAgain_ = true;
  enterLightScanStep();
  scene_->setSelectionMode(0);
  // Shown directly, because showScanInstructionsIfDue() would skip the page when the earlier
  // readings are still in the record.
  showPage(ui_->scanLightSourcePage);
}

void BacklightMeasurementView::on_checkBoxShowDeviceStatus_clicked() {
  setShowDeviceStatusDetails(ui_->checkBoxShowDeviceStatus->isChecked());
  if (KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController()) {
    updateTitleBanner(ui_->lightBoxTitleWidget, instrumentConnected_, controller->calibrationStatus() == 1);
    // The steps are run again so that their callbacks choose the page anew under the changed
    // setting.
    controller->restartSteps();
  }
}

void BacklightMeasurementView::on_reconnectButton_clicked() {
  auto* panel = new KvDReconnectWidget(&deviceStatus_, ui_->reconnectButton);
  ui_->reconnectLayout->addWidget(panel);
  panel->show();
}

// ---- Instrument modes

void BacklightMeasurementView::selectMeasurementMode(const std::string& mode) {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (!controller)
    return;
  // An instrument already in the wanted mode has no mode change to make, so it is told to go on
  // instead.
  if (controller->mode() != mode)
    controller->selectMode(mode);
  else
    controller->proceed();
}

void BacklightMeasurementView::continueDeviceSteps() {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (!controller)
    return;
  // With step kind 3 and the instrument still in the emission spot mode, for example, the steps
  // start over, and step 200 then selects the scanning mode. If the modes agree, the instrument
  // simply goes on.
  if (controller->mode() == modeOfStepKind(stepKind_))
    controller->proceed();
  else
    controller->restartSteps();
}

void BacklightMeasurementView::restartDeviceSteps() {
  if (KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController())
    controller->restartSteps();
}

// Sets the two buttons only and sends nothing to the instrument. The button that does not belong
// to the mode is disabled, so the user cannot pick a way of measuring that the step does not
// expect.
void BacklightMeasurementView::updateModeButtons(const std::string& mode) {
  QRadioButton* spot = ui_->spotModeTransmissive;
  QRadioButton* scan = ui_->scanModeTransmissive;
  const bool reflective =
      mode == KorvelDevice::kKvDeviceModeSpotReflectance() || mode == KorvelDevice::kKvDeviceModeScanningReflectance();
  if (reflective || mode == KorvelDevice::kKvDeviceModeSpotEmission()) {
    spot->setEnabled(true);
    spot->setChecked(true);
    spot->setText(reflective ? QStringLiteral("Spot (Reflective)") : QStringLiteral("Spot (Emissive)"));
    scan->setText(reflective ? QStringLiteral("Single Scan (Reflective)") : QStringLiteral("Single Scan (Emissive)"));
    scan->setEnabled(false);
  } else if (mode == KorvelDevice::kKvDeviceModeScanningEmission()) {
    scan->setEnabled(true);
    scan->setChecked(true);
    spot->setText(QStringLiteral("Spot (Emissive)"));
    scan->setText(QStringLiteral("Single Scan (Emissive)"));
    spot->setEnabled(false);
  } else {
    // For a mode not known here both buttons are disabled, and their checks and texts stay as they
    // were.
    spot->setEnabled(false);
    scan->setEnabled(false);
  }
}

// The integration time goes to the model and to the instrument as the same text; the two literals
// have to be changed together.
void BacklightMeasurementView::prepareEmissionScan() {
  if (model_)
    model_->setIntegrationTime(QStringLiteral("0.15"));
  if (KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController()) {
    controller->setEmissionScanIntegrationTime("0.15");
    // Emission scans are held until their positions arrive and are placed by them, hence
    // recognition by position.
    controller->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionPosition());
    controller->setEmissionBacklight("1");
  }
}

void BacklightMeasurementView::prepareReflectanceScan() {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  // Does nothing in another mode, which lets step 4 call it before the instrument's mode has been
  // checked.
  if (!controller || controller->mode() != KorvelDevice::kKvDeviceModeScanningReflectance())
    return;
  controller->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionPosition());
  if (TestChartInfo* record = chart())
    controller->setPatchesPerLine(record->getNumberPatchColumns());
}

// ---- The instrument's steps

void BacklightMeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                           KorvelDevice::DeviceControllerStep step) {
  // Steps of any other kind of controller are ignored.
  auto* handheld = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller);
  if (!handheld)
    return;
  // The mode the page's step needs; the instrument may still be in another one, which several of
  // the cases below test.
  const std::string stepMode = modeOfStepKind(stepKind_);
  switch (step) {
    case 0:
      deviceBecameUnavailable();
      break;
    case 1:
      deviceBecameAvailable(handheld);
      handheld->proceed();
      break;
    case 2:
      // Starts over first, so that the user is not asked to calibrate while the instrument is in a
      // mode this step does not use.
      if (handheld->mode() != stepMode) {
        handheld->restartSteps();
        break;
      }
      ui_->_messageLabel->clear();
      scene_->clearSelection();
      showStepPage(false);
      if (statusPanel_)
        statusPanel_->setStatusMessage(tr("Place the %1 on the calibration plate and click \"Calibrate\".")
                                           .arg(QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav3())));
      break;
    // Both steps mean ready to measure, and share the checks and the selection. Step 3 redraws the
    // step's own patches, while step 4 goes on to set up a scan.
    case 3:
    case 4: {
      showStepPage(true);
      if (step == 4)
        prepareReflectanceScan();
      // Nothing may be asked of the user before this check: a reading in the wrong mode would not
      // belong to the step shown. The restart leads back here once mode and calibration are right.
      if (handheld->calibrationStatus() != 1 || handheld->mode() != stepMode) {
        handheld->restartSteps();
        break;
      }
      if (step == 4 && stepKind_ == 3 && !asksForTemplateRow()) {
        // Read whole: no row is asked for and no scan set up until the user
        // asks to measure the template again.
        showTemplateReadWhole();
        break;
      }
      if (step == 3) {
        // Draws the collection of the present step, so that a spot step shows its own patch and
        // not the template.
        onDrawPatchesAndUpdateUI(LightBoxProcessing::collectionForStepKind(stepKind_));
        scene_->setSelectionMode(3);
      }
      TestChartInfo* record = chart();
      // Once the core patches are measured, a place the user has selected is kept; before that,
      // measuring starts at the first patch.
      if (record && record->hasMeasuredCorePatches(RunningWorkflow::session()))
        scene_->selectFirstIfNone();
      else
        scene_->selectFirst();
      if (step == 4) {
        if (WidgetHooks::closeDetailPage)
          WidgetHooks::closeDetailPage();
        scene_->setSelectionMode(0);
      }
      // Writes the prompt outright for the selected place, so it is there even if the selection
      // did not change.
      onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
      // Done last, after the tests for a finished template and a wrong mode have had their chance
      // to leave.
      if (step == 4)
        prepareEmissionScan();
      break;
    }
    case 6:
      // Restarted only when the instrument offers the wanted mode; otherwise starting over could
      // not bring it there.
      if (handheld->hasMode(stepMode) && handheld->mode() != stepMode)
        handheld->restartSteps();
      break;
    // This is where a restart gets its mode: the one belonging to the page's current step is
    // selected.
    case 200:
      selectMeasurementMode(stepMode);
      break;
    case 201:
      handheld->clearCalibration(false);
      break;
    default:
      break;
  }
}

void BacklightMeasurementView::showStepPage(bool calibrated) {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  // The whole name is compared, so "ZaDav 3 PLUS" does not match. A plain "ZaDav 3" is sent to the
  // reconnect page and gets no further.
  if (controller && controller->modelName() == "ZaDav 3") {
    controller->setAperture(1);
    showPage(ui_->reconnectPage);
    return;
  }
  deviceStatus_.setDeviceOnline(true);
  if (calibrated) {
    // The page follows the step kind. For kind 3 the call may leave the present page, so a refresh
    // does not interrupt a template being scanned.
    switch (stepKind_) {
      case 0: showPage(ui_->instructionsPage1); break;
      case 1: showPage(ui_->measureSpotLightOffPage); break;
      case 2: showPage(ui_->measureSpotLightOnPage); break;
      case 3: showScanInstructionsIfDue(); break;
      default: break;
    }
    ui_->deviceInfoWidget->setEnabled(true);
  } else if (showDeviceStatusDetails()) {
    showPage(ui_->calibrationPage1);
  } else {
    showPlainMeasurementPage();
  }
}

void BacklightMeasurementView::deviceBecameAvailable(DeviceController* controller) {
  // Set before the rest, since drawing selects a row only while this flag is on.
  instrumentConnected_ = true;
  ui_->calibrateButton->setEnabled(true);
  calibration_->refreshCalibration();
  if (auto* handheld = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller)) {
    if (statusPanel_)
      statusPanel_->deviceAvailable(handheld);
    ui_->deviceInfoWidget->setEnabled(true);
    ui_->calibrateButton->setEnabled(true);
    // The instrument may arrive with a valid calibration, so the banner takes its status and does
    // not assume one is needed.
    updateTitleBanner(ui_->lightBoxTitleWidget, true, handheld->calibrationStatus() == 1);
  }
}

void BacklightMeasurementView::deviceBecameUnavailable() {
  if (KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController())
    controller->setAperture(-1);
  deviceStatus_.setDeviceOnline(false);
  if (showDeviceStatusDetails())
    showPage(ui_->reconnectPage);
  else
    showPlainMeasurementPage();
  updateTitleBanner(ui_->lightBoxTitleWidget, true, false);
  ui_->deviceInfoWidget->setEnabled(false);
  if (statusPanel_)
    statusPanel_->showDeviceNotFound();
  // Reaches onDeviceCalibrationChanged(), which leaves the page alone when the controller is at
  // step 0, so the reconnect page shown above is not replaced.
  emit sgDeviceCalibrationChanged(false);
  instrumentConnected_ = false;
  // The reading begun will not come from an instrument that is gone; a kept place would be taken
  // for that of the next reading.
  scanBegunAt_.reset();
  // The flag is handed to showHardwareError(), so an instrument connected later starts with it
  // cleared.
  hardwareErrorShown_ = false;
  scene_->clearSelection();
  ui_->_messageLabel->clear();
  ui_->calibrateButton->setEnabled(false);
  // The signal above drew the banner while the connected flag was still set; this call gives it
  // its final state.
  updateTitleBanner(ui_->lightBoxTitleWidget, false, false);
  // An instrument lost during its calibration does not report the end of it, so the wait cursor is
  // taken off here. Qt ignores the call when no override cursor is set.
  QApplication::restoreOverrideCursor();
}

// ---- Calibration

void BacklightMeasurementView::on_calibrateButton_clicked() { onCalibrateDevice(); }
void BacklightMeasurementView::on_calibratePage1Btn_clicked() { onCalibrateDevice(); }

void BacklightMeasurementView::onCalibrateDevice() {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  if (!controller)
    return;
  if (statusPanel_)
    statusPanel_->calibrationStarted();
  // Only starts the calibration; its end is reported to deviceControllerDidCalibrate().
  controller->calibrate();
}

void BacklightMeasurementView::deviceControllerDidBeginCalibration(DeviceController*) {
  if (statusPanel_)
    statusPanel_->calibrationStarted();
  // Keeps the button from starting a second calibration while this one runs.
  // deviceControllerDidCalibrate() enables both widgets again, whatever the outcome.
  ui_->calibrateButton->setEnabled(false);
  ui_->deviceInfoWidget->setEnabled(false);
  calibrating_ = true;
  // Taken off again when the calibration ends or the instrument is lost.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void BacklightMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool, int code) {
  if (statusPanel_)
    statusPanel_->calibrationFinished(controller, code);
  // Code 0 is success; any other code asks for a retry on the calibration banner, and the
  // instrument is not moved on.
  if (code != 0) {
    ui_->calibrationTitleWidget->setDevice(TitleWidget::notConnectedPicture(),
                                           tr("ZaDav 3 PLUS  connected. Calibration failed. Please retry."));
    ui_->calibrationTitleWidget->setStyleSheet(QString::fromLatin1(kYellowStyle));
  } else if (controller) {
    controller->proceed();
  }
  ui_->calibrateButton->setEnabled(true);
  ui_->deviceInfoWidget->setEnabled(true);
  calibrating_ = false;
  // After a failure this brings back the calibration page, or the plain one if the status details
  // are off.
  emit sgDeviceCalibrationChanged(code == 0);
  QApplication::restoreOverrideCursor();
  // Comes last, so that the page and the step are chosen with the new calibration status.
  onUpdateView();
}

void BacklightMeasurementView::onDeviceCalibrationChanged(bool isCalibrated) {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  // At step 0 there is no instrument to calibrate, so the page shown for a lost one stays.
  if (controller && controller->currentStep() != 0 && !isCalibrated) {
    if (showDeviceStatusDetails())
      showPage(ui_->calibrationPage1);
    else
      showPlainMeasurementPage();
  }
  updateTitleBanner(ui_->lightBoxTitleWidget, instrumentConnected_, isCalibrated);
  QApplication::restoreOverrideCursor();
}

// ---- Other callbacks

void BacklightMeasurementView::deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) {
  // The hand starts on the row the page asks for now; the user may select
  // another while the scan goes on.
  if (scene_->hasSelection())
    scanBegunAt_ = selectedPlace();
  else
    scanBegunAt_.reset();
  // An instrument that begins a reading at step 6 is told to go on, so that its steps continue
  // with the measurement.
  if (controller && controller->currentStep() == 6)
    controller->proceed();
  emit sgMeasurementInProgress(true);
  if (byButton)
    Utilities::sleepMs(400);
}

void BacklightMeasurementView::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  // A change of mode ends whatever reading was announced, so listeners are told that none is in
  // progress.
  emit sgMeasurementInProgress(false);
  if (statusPanel_)
    statusPanel_->deviceModeChanged(controller, mode);
}

void BacklightMeasurementView::deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) {
  if (statusPanel_)
    statusPanel_->calibrationStatusChanged(controller, status);
}

QString BacklightMeasurementView::rowScanErrorText(int code, int row) {
  // The row is the one in the whole chart, as the caller passes absoluteRow(). Code 66 for row 4
  // asks to rescan row 4 at a slower speed; codes 63, 64 and 67 share one text, and a code not
  // listed gets the general device text.
  switch (code) {
    case 20:
      return tr("Error: The scan was started before the light box was ready. Press the scan button and wait 2 "
                "seconds before reading the row. Please scan row %1 again")
          .arg(row);
    case 25:
      return tr("Error reading strip. Make sure the printed target matches the number of columns expected to be "
                "measured. Please rescan row %1 again.")
          .arg(row);
    case 27:
      return tr("Error: An internal error has occurred. Please rescan row %1 again.").arg(row);
    case 63:
    case 64:
    case 67:
      return tr("Error: Incomplete measurement. Do not release the scan button until the entire row is read. Please "
                "scan row %1 again.")
          .arg(row);
    case 66:
      return tr("Error: Incomplete measurement. Please rescan row %1 at a slower speed.").arg(row);
    default:
      return deviceErrorMessage(code);
  }
}

QString BacklightMeasurementView::hardwareErrorText(int code) { return LightBoxProcessing::hardwareErrorText(code); }

void BacklightMeasurementView::deviceControllerError(DeviceController* controller, int code) {
  emit sgMeasurementInProgress(false);
  // The scan failed: no reading of it is to come.
  scanBegunAt_.reset();
  // At step 2 the instrument is waiting for its calibration, so the error goes to the status panel
  // and no row is named.
  if (controller && controller->currentStep() == 2) {
    if (statusPanel_)
      statusPanel_->deviceError(controller, code);
  } else {
    // Kept as well as shown, so that onColorPatchSelected() repeats it and does not cover it with
    // the next prompt.
    pendingMessage_ = rowScanErrorText(code, absoluteRow());
    ui_->_messageLabel->setText(pendingMessage_);
    const QString hardware = hardwareErrorText(code);
    // The text is empty for a code that is no hardware fault, and the error then counts as a
    // failed reading of the row.
    if (!hardware.isEmpty()) {
      handleHardwareError(code, hardware);
      // Returns before the widgets below are enabled, as these same widgets have just been handed
      // to showHardwareError().
      return;
    }
    Utilities::playAlertSound();
  }
  ui_->_pageForwardButton->setEnabled(true);
  ui_->_pageBackButton->setEnabled(true);
  ui_->deviceInfoWidget->setEnabled(true);
  // The other widgets are enabled in any case, but calibrating needs an instrument.
  if (instrumentConnected_)
    ui_->calibrateButton->setEnabled(true);
}

void BacklightMeasurementView::handleHardwareError(int code, const QString&) {
  // The shown flag and the widgets belong to this page and are passed on, so the handling itself
  // can be shared. The text is not passed, only the code.
  LightBoxProcessing::showHardwareError(code, statusPanel_, hardwareErrorShown_, this,
                                        {ui_->_pageForwardButton, ui_->_pageBackButton, ui_->deviceInfoWidget,
                                         ui_->calibrateButton});
}
