/*
 * Runs the measurement page of a sheet-fed chart reader, with an instruction page in front of it,
 * as a listener to the reader's controller. Measure starts a pass; the reader then reports steps,
 * and the view answers with what each needs: geometry, a prescan, a mode or the order to read
 * rows. With a bar code in use, the prescan first settles chart and page. Deliveries are filed
 * into the model's patches by current page, row and column. A few flags shared by the buttons and
 * the callbacks carry a cancel, a refused delivery or a finished pass from one step to the next.
 */
#include "measurement/QeSortaMeasurementView.h"
#include "widgets/WidgetHooks.h"
#include "common/Pictures.h"

#include "widgets/ChartFileDialog.h"
#include "core/ChartReaderGeometry.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControls.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "measurement/TableRows.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "widgets/PatchGridScene.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/RunningWorkflow.h"
#include "instruments/MeasurementColorValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace sortaview {

// The reader fed a sheet, drawn here: a desktop reader with a sheet
// entering its slot and an arrow.
QPixmap drawFeedPicture() {
  QPixmap picture(700, 400);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 4));
  p.setBrush(QColor(200, 203, 208));
  // Painted from back to front, since later shapes cover earlier ones: the body, the slot, the
  // sheet over both, then the swatches on the sheet.
  p.drawRoundedRect(QRectF(90, 180, 520, 150), 24, 24);
  p.setBrush(QColor(40, 40, 40));
  p.drawRect(QRectF(150, 200, 400, 14));
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(90, 90, 90), 3));
  // The lower edge at y 206 lies inside the slot, which spans y 200 to 214, so the sheet seems to
  // go into the reader; the upper edge is shifted 40 to the right to make it lean.
  const QPolygonF sheet({QPointF(180, 206), QPointF(520, 206), QPointF(560, 40), QPointF(220, 40)});
  p.drawPolygon(sheet);
  const QColor swatches[] = {QColor(0, 160, 230), QColor(230, 0, 126), QColor(255, 230, 0), QColor(30, 30, 30)};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(swatches[i]);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(250 + 66 * i, 80, 50, 30));
    // The second row sits 10 further left than the first, roughly following the slant of the
    // sheet.
    p.drawRect(QRectF(240 + 66 * i, 130, 50, 30));
  }
  p.setPen(QPen(QColor(30, 144, 255), 10, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(630, 60), QPointF(630, 170));
  p.drawLine(QPointF(600, 140), QPointF(630, 170));
  p.drawLine(QPointF(660, 140), QPointF(630, 170));
  return picture;
}

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The condition a reading names, or none of M0, M1 and M2.
bool conditionOf(const std::string& illumination, eIlluminationMode& condition) {
  using namespace KorvelDevice;
  // With no match the condition is left untouched and the answer is false. applyMeasurements
  // relies on that: it fills its list with eIlluminationNone beforehand, so an unknown
  // illumination stays none.
  if (illumination == KorvelDevice::kKvDeviceIlluminationM0()) condition = eIlluminationM0;
  else if (illumination == KorvelDevice::kKvDeviceIlluminationM1()) condition = eIlluminationM1;
  else if (illumination == KorvelDevice::kKvDeviceIlluminationM2()) condition = eIlluminationM2;
  else return false;
  return true;
}

using PatchPlace = std::tuple<int, int, int>;

}  // namespace sortaview

// ---- Instruction page

QeSortaInstructions::QeSortaInstructions(QWidget* parent) : QWidget(parent) {
  if (objectName().isEmpty()) setObjectName(QStringLiteral("QeSortaInstructionWidget"));
  setWindowTitle(QStringLiteral("Form"));
  resize(458, 501);
  auto* outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("verticalLayout_2"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* mainWidget = new QWidget(this);
  mainWidget->setObjectName(QStringLiteral("mainWidget"));
  outer->addWidget(mainWidget);
  auto* mainLayout = new QVBoxLayout(mainWidget);
  mainLayout->setObjectName(QStringLiteral("verticalLayout"));
  mainLayout->setSpacing(0);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QVBoxLayout;
  inner->setObjectName(QStringLiteral("verticalLayout_6"));
  inner->setSpacing(0);
  mainLayout->addLayout(inner);
  auto* holder = new QWidget(mainWidget);
  holder->setObjectName(QStringLiteral("widget"));
  holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  holder->setMinimumSize(0, 0);
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setObjectName(QStringLiteral("verticalLayout_3"));
  container_ = new ReflectionContainerWidget(holder);
  container_->setObjectName(QStringLiteral("QeSortaMeasureReflWidget"));
  // The same 350 by 200 serves as the fallback size in resizeEvent; change the two together.
  container_->setMinimumSize(350, 200);
  holderLayout->addWidget(container_);
  inner->addWidget(holder);
  instructionsLabel_ = new QLabel(mainWidget);
  instructionsLabel_->setObjectName(QStringLiteral("secondDisplayInstructionsLabel"));
  instructionsLabel_->setProperty("styleSheet", QStringLiteral("gray_text"));
  instructionsLabel_->setScaledContents(false);
  instructionsLabel_->setAlignment(Qt::AlignCenter);
  instructionsLabel_->setWordWrap(true);
  instructionsLabel_->setText(tr("Click the Measure button and insert the profiling chart."));
  inner->addWidget(instructionsLabel_);
  inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

  source_ = pictures::pixmap(QStringLiteral(":/deviceimages/QeSorta_feed_sm.png"));
  // source_ must hold a picture, because resizeEvent scales from it; the drawn one steps in when
  // the resource cannot be loaded.
  if (source_.isNull()) source_ = sortaview::drawFeedPicture();
  pictureLabel_ = new QLabel;
  pictureLabel_->setAlignment(Qt::AlignCenter);
  container_->setContentWidget(pictureLabel_);
}

void QeSortaInstructions::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QSize size = container_->contentSize();
  // One side below the minimum replaces both: an area of 600 by 150 is treated as 350 by 200.
  if (size.width() < 350 || size.height() < 200) size = QSize(350, 200);
  // Scaled from the full-size source each time, so repeated resizing does not add up losses. The
  // drawn picture of 700 by 400 in an area of 500 by 200 becomes 350 by 200.
  scaled_ = source_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  pictureLabel_->setPixmap(scaled_);
  // Comes after the new pixmap is set, so that the reflection is made from the picture now shown.
  container_->updateReflection();
}

// ---- Measurement view

QeSortaMeasurementView::QeSortaMeasurementView(MeasurementModel* model)
    : MeasurementViewBase(model, new QeSortaDeviceStatusControl(model), new PatchGridScene, new QeSortaInstructions,
                          nullptr) {
  // The unchecked cast rests on the base class being given a QeSortaInstructions in the
  // initializer list above; another widget there would make it invalid.
  instructions_ = static_cast<QeSortaInstructions*>(instructionsWidget());
  setUpControls();
  assertConnect(ui_.measureBtn, SIGNAL(clicked()), this, SLOT(onMeasureButtonFromInstructions()));
}

QeSortaMeasurementView::~QeSortaMeasurementView() {
  // The controller is not owned by the view and can outlive it, so the view takes itself off the
  // listeners before it goes; otherwise a later step would call into a destroyed object.
  if (KorvelDevice::QeSortaDeviceController* reader = readerController()) reader->removeListener(this);
}

KorvelDevice::QeSortaDeviceController* QeSortaMeasurementView::readerController() {
  // Looked up anew on each call instead of being stored. The cast gives null when there is no
  // controller or it is of another type, so callers have to test the result.
  return dynamic_cast<KorvelDevice::QeSortaDeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeSorta()));
}

QeSortaDeviceStatusControl* QeSortaMeasurementView::sortaPanel() const {
  // Holds as long as the constructor passes a QeSortaDeviceStatusControl as the status panel.
  return static_cast<QeSortaDeviceStatusControl*>(statusPanel());
}

void QeSortaMeasurementView::showMessage(const QString& text) { ui_._messageLabel->setText(text); }

// Run by the constructor and again each time the page is shown, because the visible controls
// depend on the workflow running at that moment. showEvent adjusts the scan buttons afterwards, so
// this has to come first there.
void QeSortaMeasurementView::setUpControls() {
  ui_.singleScan->setText(tr("Single scan (M2)"));
  // Default wording for when no reader is found; with one, showDualScanText names the conditions
  // it can deliver.
  ui_.dualScan->setText(tr("Dual scan (M0,M1,M2 and REZ)"));
  for (QWidget* hidden :
       {static_cast<QWidget*>(ui_.dualSpotMode), static_cast<QWidget*>(ui_.calibrateButton),
        static_cast<QWidget*>(ui_.lblLowResolutionTestChart), static_cast<QWidget*>(ui_.lowResolutionTestChartCheckBox),
        static_cast<QWidget*>(ui_.lblMpp), static_cast<QWidget*>(ui_.numberOfMeasurementPerPatch),
        static_cast<QWidget*>(ui_.averagingButton)})
    hidden->hide();
  if (QWidget* line = findChild<QWidget*>(QStringLiteral("_averageMeasurementLineFrame"))) line->hide();
  // The easy profile workflow offers no bar code; showEvent also switches it off in the model when
  // a reader is present, so a hidden check box cannot leave it on.
  const bool barcode = RunningWorkflow::kind() != WorkflowKind::PrinterProfileEasy;
  ui_.lblBarcode->setVisible(barcode);
  ui_.barcodeCheckBox->setVisible(barcode);
  if (scene_) scene_->setSelectionMode(PatchGridScene::kSelectRowPairs);
}

void QeSortaMeasurementView::attachToController() {
  if (KorvelDevice::QeSortaDeviceController* reader = readerController()) reader->addListener(this);
}

void QeSortaMeasurementView::detachFromController() {
  if (KorvelDevice::QeSortaDeviceController* reader = readerController()) reader->removeListener(this);
}

// The record's mode is what the reader is later told: buildChartInfo and step 303 both read it
// back, with 2 meaning a dual scan and other values a single one. The REZ workflow shows its own
// picture whatever the mode.
void QeSortaMeasurementView::setMeasurementMode(int mode) {
  if (TestChartInfo* record = chart()) record->setMeasurementMode(mode);
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ)
    sortaPanel()->showRezPicture();
  else
    sortaPanel()->showConditionPicture(mode);
}

void QeSortaMeasurementView::setMeasuringUi(bool running) {
  for (QWidget* w : {static_cast<QWidget*>(ui_._pageForwardButton), static_cast<QWidget*>(ui_._pageBackButton),
                     static_cast<QWidget*>(ui_.barcodeCheckBox),
                     static_cast<QWidget*>(ui_.numberOfMeasurementPerPatch),
                     static_cast<QWidget*>(ui_.measureButton)})
    w->setEnabled(!running);
  // Linearization keeps this panel disabled even between passes, as its scan mode is fixed.
  ui_.deviceInfoWidget->setEnabled(!running &&
                                   RunningWorkflow::kind() != WorkflowKind::PrinterProfileLinearization);
  // Off both when a pass starts and when it ends. Steps 301 and 4 enable it again, the two points
  // where the reader waits for a sheet or reads rows.
  ui_.cancelButton->setEnabled(false);
  emit sgMeasurementInProgress(running);
}

void QeSortaMeasurementView::showEvent(QShowEvent* event) {
  MeasurementViewBase::showEvent(event);
  setUpControls();
  const WorkflowKind type = RunningWorkflow::kind();
  ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
  const bool specialWedge = qa && qa->usesSpecialWedge(true);
  // Without a chart the page behaves as for a single scan.
  int mode = chart() ? chart()->getMeasurementMode() : 1;
  // REZ and the special wedge need the dual scan, so the single one is hidden and the mode forced
  // to 2. Under REZ the button cannot be changed; for a wedge in another workflow it stays
  // enabled.
  if (type == WorkflowKind::PrinterProfileREZ || specialWedge) {
    ui_.singleScan->hide();
    ui_.dualScan->setVisible(supportsDualScan());
    ui_.dualScan->setChecked(true);
    ui_.dualScan->setEnabled(specialWedge && type != WorkflowKind::PrinterProfileREZ);
    mode = 2;
  } else if (type == WorkflowKind::PrinterProfileLinearization) {
    // The mirror case: linearization reads with the single scan only, shown checked but locked.
    ui_.dualScan->hide();
    ui_.singleScan->show();
    ui_.singleScan->setChecked(true);
    ui_.singleScan->setEnabled(false);
    mode = 1;
  } else {
    ui_.singleScan->show();
    ui_.dualScan->show();
    ui_.singleScan->setEnabled(true);
    ui_.dualScan->setEnabled(true);
    (mode == 1 ? ui_.singleScan : ui_.dualScan)->setChecked(true);
  }
  ui_.spotMode->hide();
  // Showing the page can change the chart record: a linearization chart stored with mode 2 is set
  // to 1 here, and a REZ chart stored with 1 is set to 2.
  setMeasurementMode(mode);
  if (KorvelDevice::QeSortaDeviceController* reader = readerController()) {
    showDualScanText(reader);
    if (type == WorkflowKind::PrinterProfileEasy && model_) model_->setUseBarcode(false);
    const auto step = reader->currentStep();
    // Only an offline or ready reader has its buttons set here. In the middle of a pass they keep
    // the state the steps gave them, so coming back to the page does not enable Measure while rows
    // are read.
    if (step == 0 || step == 1) {
      ui_.measureButton->setEnabled(deviceStatus_.isDeviceOnline());
      ui_.cancelButton->setEnabled(false);
    }
  } else {
    ui_.measureButton->setEnabled(false);
    ui_.cancelButton->setEnabled(false);
  }
}

void QeSortaMeasurementView::showDualScanText(KorvelDevice::QeSortaDeviceController* reader) {
  ui_.dualScan->setText(reader->hasIllumination() ? tr("Dual scan (M0,M1,M2 and REZ)")
                                                  : tr("Dual scan (M0,M2 and REZ)"));
}

void QeSortaMeasurementView::onUpdateView() {
  MeasurementViewBase::onUpdateView();
  // Passes the model's own flag through the slot, which brings the check box and the status panel
  // into line with it.
  on_barcodeCheckBox_toggled(model_ && model_->useBarcode());
  const int mode = chart() ? chart()->getMeasurementMode() : 1;
  (mode == 1 ? ui_.singleScan : ui_.dualScan)->setChecked(true);
  setMeasurementMode(mode);
}

void QeSortaMeasurementView::on_barcodeCheckBox_toggled(bool checked) {
  if (model_) model_->setUseBarcode(checked);
  // The model has the last word, so the flag is read back after being set. A model whose
  // useBarcode answers false regardless, such as NoTestChartMeasurementModel, makes the box spring
  // back to unchecked.
  const bool use = model_ && model_->useBarcode();
  // Without the blocker, correcting the check box would emit toggled and enter this slot again.
  const QSignalBlocker blocker(ui_.barcodeCheckBox);
  ui_.barcodeCheckBox->setChecked(use);
  sortaPanel()->showBarCode(use);
}

void QeSortaMeasurementView::on_measureButton_clicked() {
  KorvelDevice::QeSortaDeviceController* reader = readerController();
  if (!reader) {
    showMessage(tr("Error initializing device. Please restart"));
    return;
  }
  // A reader still standing in one of these steps, 305 being the end of a completed pass, is moved
  // on first; the proceed at the end of this method then starts the new pass.
  if (reader->currentStep() == 6 || reader->currentStep() == 305) reader->proceed();
  MeasurementViewBase::on_measureButton_clicked();
  if (WidgetHooks::closeDetailPage) WidgetHooks::closeDetailPage();
  if (scene_) {
    scene_->setSelectionMode(PatchGridScene::kSelectRowPairs);
    // The selection marks the rows being read: measuringRowsText names them from it and each
    // finished delivery advances it, so a pass has to begin at the first.
    scene_->selectFirst();
  }
  showMessage(tr("Analyzing test chart...."));
  setMeasuringUi(true);
  // Both flags are cleared before proceed, since the steps it leads to act on them; a cancel left
  // over from the last pass would stop this one. ignoreMeasurements_ and refusedText_ are reset
  // later, when step 4 begins.
  cancelRequested_ = false;
  cancelSent_ = false;
  reader->proceed();
}

void QeSortaMeasurementView::onMeasureButtonFromInstructions() {
  showMeasurementPage();
  on_measureButton_clicked();
}

void QeSortaMeasurementView::on_cancelButton_clicked() {
  KorvelDevice::QeSortaDeviceController* reader = readerController();
  // Cancelled while it waits for a sheet, the pass has read nothing: the
  // reader is ready again at once, every reading filed before it kept.
  if (reader && reader->currentStep() == 301) {
    reader->markReady();
    cancelRequested_ = false;
    // Follows markReady, so that the text about the cancel is the one left standing even if the
    // reader reports its ready step at once.
    endPass(TableRows::cancelledText(model_ ? model_->patches() : QList<KvCT::Patch>(), currentPage_));
    return;
  }
  MeasurementViewBase::on_cancelButton_clicked();
  ui_.cancelButton->setEnabled(false);
  // Reading its rows, the pass may wait for rows that never come (a sheet
  // shorter than the chart): the reader is told at once, and what it still
  // delivers of the pass is dropped. Before, the pass waits for an answer
  // that brings it to its rows, where the cancel is sent.
  if (reader && reader->currentStep() == 4) {
    cancelRequested_ = false;
    ignoreMeasurements_ = true;
    cancelSent_ = true;
    reader->cancelMeasurement();
    return;
  }
  // Picked up by step 4, which cancels instead of measuring, or by the next delivery if that comes
  // first.
  cancelRequested_ = true;
}

QString QeSortaMeasurementView::decodeError(int responseCode) {
  // The same code is explained in two ways: with a bar code in use the likely cause is the code on
  // the sheet, otherwise a sheet that does not match the chosen chart. Other codes go to the base
  // class.
  if (responseCode == 43) {
    if (model_ && model_->useBarcode())
      return tr("Unable to identify the barcode for this chart, please ensure that a barcode is printed on the sheet "
                "and try again.");
    return tr("Unable to read the chart. Please make sure the target matches the specified test chart and try "
              "again.");
  }
  return MeasurementViewBase::decodeError(responseCode);
}

QString QeSortaMeasurementView::measuringRowsText() const {
  // No selection reads as the first row.
  const int row = scene_ ? std::max(0, scene_->selectedRow()) : 0;
  return tr("Measuring rows %1 and %2 on page %3").arg(row).arg(row + 1).arg(currentPage_);
}

// ---- Chart record

SortaChartGeometry QeSortaMeasurementView::buildChartInfo() {
  SortaChartGeometry info;
  info.dualScan = chart() && chart()->getMeasurementMode() == 2;
  info.barcodeChart = model_ && model_->useBarcode();
  // With a bar code only the two flags are filled in and the measurements keep their defaults. The
  // same partial record goes to the reader when the geometry cannot be had, after an error is
  // logged.
  if (info.barcodeChart || !model_) return info;
  ChartReaderGeometry geometry;
  if (!model_->chartGeometry(geometry)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Unable to get QeSorta testchart info."));
    return info;
  }
  info.rowCount = geometry.NumberOfRows;
  info.columnCount = geometry.NumberOfColumns;
  info.chartWidth = geometry.ChartSizeX;
  info.largeBarWidth = geometry.BarSizeX;
  info.largeBarHeight = geometry.BarSizeY;
  info.distanceToLargeBar = geometry.DistancePaperEdgeToBar;
  info.distanceToFirstLineY = geometry.DistBarToFirstLine;
  info.markerDistance = geometry.MarkersDistance;
  info.patchWidth = geometry.PatchSizeX;
  info.patchHeight = geometry.PatchSizeY;
  info.distanceToFirstField = geometry.MarkerPatchDistance;
  logMeasurementInfo(chartInfoText(info));
  return info;
}

QString QeSortaMeasurementView::chartInfoText(const SortaChartGeometry& info) {
  // Six significant digits at most: 1234.5678 is logged as 1234.57, and 210 stays 210.
  auto number = [](double value) { return QString::number(value, 'g', 6); };
  return QStringLiteral("QeSorta testchart info: \n") +
         QStringLiteral("barcodeOnChart        \t: %1 \n").arg(sortaview::yesNo(info.barcodeChart)) +
         QStringLiteral("scanningIncludingUV   \t: %1 \n").arg(sortaview::yesNo(info.dualScan)) +
         QStringLiteral("ChartSizeX           \t: %1 \n").arg(number(info.chartWidth)) +
         QStringLiteral("DistToFirstField  \t: %1 \n").arg(number(info.distanceToFirstField)) +
         QStringLiteral("DistToFirstLineY \t: %1 \n").arg(number(info.distanceToFirstLineY)) +
         QStringLiteral("DistToLargeBar    \t: %1 \n").arg(number(info.distanceToLargeBar)) +
         QStringLiteral("LargeBarSizeX        \t: %1 \n").arg(number(info.largeBarWidth)) +
         QStringLiteral("LargeBarSizeY        \t: %1 \n").arg(number(info.largeBarHeight)) +
         QStringLiteral("MarkerDistance        \t: %1 \n").arg(number(info.markerDistance)) +
         QStringLiteral("NumberOfColumns       \t: %1 \n").arg(info.columnCount) +
         QStringLiteral("NumberOfRows          \t: %1 \n").arg(info.rowCount) +
         QStringLiteral("PatchSizeX           \t: %1 \n").arg(number(info.patchWidth)) +
         QStringLiteral("PatchSizeY           \t: %1 \n").arg(number(info.patchHeight));
}

// ---- Steps

void QeSortaMeasurementView::deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                                         KorvelDevice::DeviceControllerStep step) {
  // Null when the controller is of another type, so the cases test it before giving orders that
  // only this reader knows.
  auto* reader = dynamic_cast<KorvelDevice::QeSortaDeviceController*>(controller);
  switch (step) {
    case 0:
      showDeviceOffline();
      sortaPanel()->showDeviceNotFound();
      if (scene_) scene_->hideSelection();
      // Forgets a finished pass, so that the prompt to press Measure appears when the reader comes
      // back.
      measurementDone_ = false;
      ui_.cancelButton->setEnabled(false);
      ui_.measureButton->setEnabled(false);
      emit sgMeasurementInProgress(false);
      return;
    case 1:
      // The reader is ready: no pass is under way, cancelled or not.
      cancelSent_ = false;
      // A reader found after the page was shown names its conditions now.
      if (reader) showDualScanText(reader);
      setMeasurementMode(chart() ? chart()->getMeasurementMode() : 1);
      showDeviceOnline(true);
      sortaPanel()->deviceAvailable(controller);
      // The result of the last pass outlives one ready report: with measurementDone_ set the
      // prompt is skipped, and the flag is then cleared so that the following report shows it.
      if (!measurementDone_) showMessage(tr("Please press \"Measure\" to begin measuring"));
      measurementDone_ = false;
      ui_.cancelButton->setEnabled(false);
      ui_.measureButton->setEnabled(true);
      return;
    case 301:
      showMessage(tr("Please insert test chart paper in device to start measurement"));
      // The pass waits for a sheet: the user who has none cancels it.
      ui_.cancelButton->setEnabled(true);
      return;
    case 302:
      // The geometry is built at the moment the reader asks, so it reflects the mode and page
      // layout the chart has now.
      if (reader) reader->setChartGeometry(buildChartInfo());
      return;
    case 300:
      showMessage(tr("Analyzing test chart...."));
      if (reader) {
        reader->prescan();
        // Picking patches by double click is off while a pass runs; the completed, cancelled and
        // unlisted steps turn it on again.
        if (scene_) scene_->setDoubleClickSelectsPatch(false);
      }
      return;
    case 303:
      if (reader)
        reader->setMode(chart() && chart()->getMeasurementMode() == 2
                            ? KorvelDevice::kKvDeviceModeScanningReflectanceDual()
                            : KorvelDevice::kKvDeviceModeScanningReflectance());
      return;
    case 4:
      showMessage(measuringRowsText());
      ui_.cancelButton->setEnabled(true);
      ui_.measureButton->setEnabled(false);
      // Cleared as the rows begin, so a refusal or cancel in an earlier pass does not swallow this
      // one's readings. The branch for a cancel already sent sets it again, which is why the reset
      // has to come first.
      ignoreMeasurements_ = false;
      refusedText_.clear();
      // Three cases: a cancel asked for earlier is sent now in place of measure; one already sent
      // means this step is reported for a dying pass, whose readings are dropped; otherwise the
      // rows are read.
      if (cancelRequested_) {
        if (reader) reader->cancelMeasurement();
        cancelRequested_ = false;
        cancelSent_ = true;
      } else if (cancelSent_) {
        // The pass told to cancel reads no rows.
        ignoreMeasurements_ = true;
      } else if (reader) {
        reader->measure();
      }
      if (scene_) scene_->setDoubleClickSelectsPatch(false);
      return;
    case 305:
      // A refused delivery leaves its text here. The reader still reports a normal end, but
      // treating it as complete would replace the error and could move on to another page.
      if (!refusedText_.isEmpty())
        endPass(refusedText_);
      else
        onMeasurementComplete(controller);
      if (scene_) scene_->setDoubleClickSelectsPatch(true);
      return;
    case 304:
      // A cancelled pass keeps every reading filed before it, the pages read
      // before among them, as the tables keep their rows; a pass the page
      // ended itself (a reference not found or not loaded) keeps its word.
      if (measurementDone_)
        setMeasuringUi(false);
      else
        endPass(TableRows::cancelledText(model_ ? model_->patches() : QList<KvCT::Patch>(), currentPage_));
      // Comes after endPass, which sets measurementDone_: the ready step this may lead to then
      // keeps the text about the cancel instead of the prompt.
      controller->proceed();
      onUpdateView();
      if (scene_) scene_->setDoubleClickSelectsPatch(true);
      return;
    default:
      if (scene_) scene_->setDoubleClickSelectsPatch(true);
      return;
  }
}

// Answers 0 when no page is left to read, and also without a model or pages. A single patch
// without a colour is enough to make its page count as unread.
int QeSortaMeasurementView::nextUnreadPage() const {
  if (!model_) return 0;
  const int pages = model_->numberOfPages();
  if (pages <= 0) return 0;
  QSet<int> unread;
  const QList<KvCT::Patch>& patches = model_->patches();
  for (const KvCT::Patch& patch : patches)
    if (patch.measuredColors().count() == 0) unread.insert(patch.location().page());
  // The page after this one first, as the sheets come in order; then any
  // earlier page left out (a bar-code chart may be read in any order), and
  // last this page again when its pass filed nothing.
  for (int k = 1; k <= pages; ++k) {
    // Walks once round the pages, starting after the current one. With 4 pages and page 3 current,
    // k from 1 to 4 gives 4, 1, 2 and 3.
    const int page = (currentPage_ - 1 + k) % pages + 1;
    if (unread.contains(page)) return page;
  }
  return 0;
}

void QeSortaMeasurementView::onMeasurementComplete(KorvelDevice::DeviceController* controller) {
  // The chart is complete only when every page was read, not merely when the
  // last page was.
  const int unread = nextUnreadPage();
  if (unread > 0) {
    showMessage(tr("Please insert page %1 into device and press \"Measure\" to continue...").arg(unread));
    // More than display: applyMeasurements files into the patches of the current page only, so the
    // next sheet's readings depend on this being set before the pass.
    setCurrentPage(unread);
    updatePageButtons();
  } else if (!MeasurementCompletion::finish(model_, ui_._messageLabel)) {
    sortaPanel()->deviceAvailable(controller);
    if (scene_) scene_->hideSelection();
  } else {
    const int condition = chart() ? chart()->getSelectedMeasurementCondition() : -1;
    // A condition of -1, also used when there is no chart, skips the check and counts as good; 4
    // is verified as condition 0, and other values as they are.
    const bool ok = condition == -1 || verifyMeasurementData(condition == 4 ? 0 : condition);
    sortaPanel()->deviceAvailable(controller);
    if (scene_) scene_->hideSelection();
    showMessage(ok ? tr("Measurement completed successfully. Double Click to view Patch Data.")
                   : tr("Measurement completed with errors. Please verify all measurements and re-measure if "
                        "necessary"));
    emit sgLaunchConfirmationDialog(ok);
    // The step turns green even when the check found errors; the result decides only the message
    // and what the confirmation dialog is told.
    emit sgWorkflowStepSetGreen(Step::Measurement, true);
    measurementDone_ = true;
    // The hint is given only for a REZ chart read with the dual scan, after the message and
    // signals for the finished chart have gone out.
    if (chart() && chart()->getMeasurementMode() == 2 &&
        RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ && model_ &&
        !model_->isOpticalBrightenerPresent())
      MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                             tr("No optical brighteners detected"), tr("REZ is not necessary for this paper."));
  }
  // Reached from all three outcomes, so the controls are released whether another page is due or
  // the chart is done.
  setMeasuringUi(false);
}

// ---- Readings

bool QeSortaMeasurementView::applyMeasurements(const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!model_) return false;
  // One index of the current page's patches by row and column, so a
  // delivery of a whole page files in one pass. The readings are written
  // into this chart's own list: one it still shares with another chart (the
  // print-QA wedge lays its patches out in the chart measured) is copied
  // first, so the other never takes readings meant for this one. The scene
  // finds its patches by index, not by pointers into the list.
  QList<KvCT::Patch>& patches = model_->patches();
  // Holds pointers into the patch list, which stay valid only while nothing is added to or removed
  // from it; this method changes just the patches themselves.
  QHash<quint64, KvCT::Patch*> byPlace;
  byPlace.reserve(patches.size());
  // Row in the upper 32 bits, column in the lower: row 2, column 5 gives 2 * 4294967296 + 5 =
  // 8589934597. Going through quint32 keeps a negative column from spilling its sign into the row
  // half.
  auto key = [](int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); };
  for (KvCT::Patch& patch : patches) {
    const KvCT::PatchLocation& at = patch.location();
    if (at.page() != currentPage_) continue;
    const quint64 k = key(at.row(), at.column());
    // Should two patches share a place, the first in the list takes the reading.
    if (!byPlace.contains(k)) byPlace.insert(k, &patch);
  }
  const bool dual = chart() && chart()->getMeasurementMode() == 2;
  const std::string spectral = "Spectral";
  const std::string& illuminationKey = KorvelDevice::kKvDeviceAttributeIllumination();
  // Checked whole before anything is filed, so a refused delivery leaves the
  // chart as it was. Each representation's colour space and illumination
  // are read once.
  struct Filing {
    KvCT::Patch* patch;
    const KorvelDevice::Measurement* measurement;
    // The conditions in the order of their spectra, and each
    // representation's condition (none for another illumination).
    std::vector<eIlluminationMode> conditions;
    std::vector<eIlluminationMode> ofRepresentation;
  };
  std::vector<Filing> filings;
  filings.reserve(measurements.size());
  for (const KorvelDevice::Measurement& measurement : measurements) {
    const size_t count = measurement.representationCount();
    std::vector<std::string> illuminations(count);
    const KorvelDevice::MeasurementRep* first = nullptr;
    Filing filing{nullptr, &measurement, {}, std::vector<eIlluminationMode>(count, eIlluminationNone)};
    for (size_t i = 0; i < count; ++i) {
      const KorvelDevice::MeasurementRep& rep = measurement.representationAtIndex(i);
      illuminations[i] = rep.attributeForKey(illuminationKey);
      // Only spectra decide which conditions are filed, and only they must name M0, M1 or M2.
      // Another colour space under an unknown illumination is let through and later matches no
      // condition.
      if (rep.colorspace() != spectral) continue;
      if (!first) first = &rep;
      eIlluminationMode condition = eIlluminationNone;
      if (!sortaview::conditionOf(illuminations[i], condition))
        throw Exception(QStringLiteral("QeSorta: unsupported illumination mode."));
      filing.conditions.push_back(condition);
    }
    // Place and conditions are both taken from spectra, so a reading without one cannot be filed;
    // the exception refuses the whole delivery.
    if (!first) throw Exception(QStringLiteral("QeSorta: reading without a spectrum."));
    // Take spectra under M0 and M2 plus a second colour space under M0: conditions holds M0, M2
    // and this list M0, M2, M0. The first value filed then takes representations 0 and 2, the
    // second takes 1.
    for (size_t i = 0; i < count; ++i) sortaview::conditionOf(illuminations[i], filing.ofRepresentation[i]);
    // The first spectrum's row and column stand for the whole reading. A place that has no patch
    // on the current page gives null, and that reading is left out without an error.
    filing.patch = byPlace.value(key(first->intAttributeForKey("Row"), first->intAttributeForKey("Column")));
    if (filing.patch) filings.push_back(std::move(filing));
  }
  bool secondPass = false;
  for (const Filing& filing : filings) {
    for (const eIlluminationMode condition : filing.conditions) {
      // Each condition takes the colours read under its illumination.
      auto* value = new KvCT::MeasuredColorValue(condition, nullptr);
      for (size_t i = 0; i < filing.ofRepresentation.size(); ++i)
        if (filing.ofRepresentation[i] == condition) KorvelDevice::setColorValue(*value, filing.measurement->representationAtIndex(i));
      // Added only once its colours are set, so the patch receives a complete value.
      filing.patch->addMeasuredColor(value);
      // Tells the caller that this was the M1 or M2 part of a dual scan. In a single scan the same
      // M2 reading leaves it false, because dual is false.
      if (dual && (condition == eIlluminationM1 || condition == eIlluminationM2)) secondPass = true;
    }
  }
  return secondPass;
}

void QeSortaMeasurementView::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  auto* reader = dynamic_cast<KorvelDevice::QeSortaDeviceController*>(controller);
  // Drops what a cancelled or refused pass still delivers, before startMeasurement could clear the
  // chart for it.
  if (!reader || ignoreMeasurements_) return;
  // The first delivery of a measurement clears the chart, whose patch list
  // is then a new one: the scene draws the page again so that it does not
  // keep patches of the old list.
  const bool clears = chart() && chart()->getCalibrationStandard() != 1;
  // The test above has to be made before this call, while the record still shows whether the chart
  // is about to be cleared.
  startMeasurement();
  if (clears) {
    drawCurrentPage();
    if (scene_) scene_->selectFirst();
  }
  if (cancelRequested_) {
    reader->cancelMeasurement();
    cancelRequested_ = false;
    ignoreMeasurements_ = true;
    if (scene_) scene_->selectFirst();
    return;
  }
  bool secondPass = false;
  try {
    secondPass = applyMeasurements(measurements);
  } catch (const std::exception& error) {
    // Inside the reader's callback: the delivery is refused, the reader
    // stopped and the user told, instead of the error leaving the callback.
    // The rest of the pass is dropped and its end is no completion.
    logMeasurementError(LOG_LOCATION, QString::fromUtf8(error.what()));
    ignoreMeasurements_ = true;
    // Kept beyond this message: step 305 finds it and repeats it in place of reporting a completed
    // measurement.
    refusedText_ = tr("The readings of this page could not be used (%1). Please measure the page again.")
                       .arg(QString::fromUtf8(error.what()));
    endPass(refusedText_);
    return;
  }
  // The chart's full list, which a save writes, follows the readings filed
  // now: a pass cancelled later never finishes the chart, and a save of it
  // would find no reading there.
  if (TestChartInfo* record = chart())
    record->refreshFullList();
  // The M1 or M2 delivery of a dual scan covers rows already counted, so the selection stays where
  // it is and the method returns after noting the instrument. Other deliveries move the selection
  // on.
  if (secondPass) {
    if (TestChartInfo* record = chart()) {
      bool number = false;
      const int serial = QString::fromStdString(reader->serialNumber()).toInt(&number);
      // The record takes a number, so a serial such as 12345 is stored as it is and one containing
      // letters is stored as 0.
      record->setMeasurementDeviceSerialNumber(number ? serial : 0);
    }
    return;
  }
  advancePatchSelection();
  showMessage(measuringRowsText());
}

// ---- Chart identification

void QeSortaMeasurementView::deviceControllerDidPrescan(KorvelDevice::DeviceController* controller) {
  chartName_.clear();
  auto* reader = dynamic_cast<KorvelDevice::QeSortaDeviceController*>(controller);
  // Without a bar code there is nothing to identify: the pass goes straight on with the chart and
  // page on screen.
  if (!reader || !model_ || !model_->useBarcode()) {
    if (controller) controller->proceed();
    return;
  }
  // Remembered because loadChart and cancelOnController take no controller of their own, yet must
  // let this pass go on or stop it.
  controller_ = reader;
  splitBarcode(QString::fromUtf8(reader->barcodeText().c_str()), barcodePage_, chartName_);
  if (model_->findTestChartByBarcode(chartName_).exists()) {
    loadChart(chartName_);
    return;
  }
  // Ends the pass for the page before the question opens, so the text stands and the controls are
  // free. If a file is then found, loadChart locks the controls again.
  endPass(fileNotFoundText());
  const bool locate = MessagePresenter::askOkCancel(
      MessagePresenter::ownerWindow(), Product::applicationName(),
      tr("The reference file for the test chart %1 could not be found in the test chart folder.").arg(chartName_) +
          QStringLiteral("\n\n") + tr("Press 'OK' to locate the reference file in your file system.") +
          tr(" Without the corresponding reference file the measurement of this test chart is not possible."));
  // Declined, the reader must not stay half-way through the pass with the
  // sheet inside: the pass is cancelled as after a failed load.
  if (!locate || !tryToLoadChart()) {
    // Only a declined question is cancelled here; a load that was tried and failed has already
    // cancelled the reader inside loadChart.
    if (!locate) cancelOnController();
  }
}

// The page number stands before the first blank, the chart name after it: "2 Chart A" gives page 2
// and "Chart A". Text without a blank is all name and gives page 0, which loadChart takes as no
// page named.
void QeSortaMeasurementView::splitBarcode(const QString& text, int& page, QString& name) {
  const int blank = text.indexOf(QLatin1Char(' '));
  page = 0;
  if (blank < 0) {
    name = text;
    return;
  }
  bool number = false;
  const int value = text.left(blank).toInt(&number, 10);
  page = number ? value : 0;
  name = text.mid(blank + 1);
}

bool QeSortaMeasurementView::tryToLoadChart() {
  const QString path = ChartFileDialog::getOpenFileName(
      this, tr("Find Reference"), MeasurementModel::testChartFolder(),
      tr("Test Chart Reference Files (*%1)").arg(QStringLiteral(".txf")));
  // An empty path needs no test here, as loadChart turns it down and cancels the pass.
  return loadChart(path, true);
}

void QeSortaMeasurementView::cancelOnController() {
  // The controller is set only once a bar-code prescan has come in, hence the test.
  if (controller_) controller_->cancelMeasurement();
}

void QeSortaMeasurementView::endPass(const QString& text) {
  showMessage(text);
  // Set for a failed or cancelled pass as well: it keeps the text through the next ready or
  // cancelled step, which would otherwise replace it.
  measurementDone_ = true;
  setMeasuringUi(false);
}

QString QeSortaMeasurementView::fileNotFoundText() const {
  return tr("File not found: '%1'. Make sure you have saved the test chart you are trying to read.").arg(chartName_);
}

// Must leave the waiting reader with an answer: proceed on success, or a cancel with a text for
// the user on failure. The one exception is a missing model, which the prescan has ruled out
// before coming here.
bool QeSortaMeasurementView::loadChart(const QString& nameOrPath, bool isPath) {
  if (!model_) return false;
  const QFileInfo file = isPath ? QFileInfo(nameOrPath) : model_->findTestChartByBarcode(nameOrPath);
  if (nameOrPath.isEmpty() || !file.isFile()) {
    cancelOnController();
    endPass(fileNotFoundText());
    return false;
  }
  // A sheet of the chart already on screen skips the load, so the readings of its earlier pages
  // are kept while the next page is read.
  if (!model_->isTestChartTitle(file.completeBaseName())) {
    // The sheet is of another chart: it takes the place of the chart on
    // screen only after the one question over readings no file keeps.
    if (!MeasurementWidgetForm::confirmLeaving(MeasurementWidgetForm::ReadingsDoor::Replace,
                                               MeasurementWidgetForm::ReadingsOf::TheChart)) {
      cancelOnController();
      endPass(TableRows::cancelledText(model_->patches(), currentPage_));
      return false;
    }
    // Noted before the load, since the file can bring its own mode. With mode 1 chosen and a file
    // holding 2, the single scan button is checked again and 1 is written back into the new chart.
    const int mode = chart() ? chart()->getMeasurementMode() : 0;
    if (!model_->loadTestChartFile(file)) {
      cancelOnController();
      endPass(tr("Test chart '%1' could not be loaded. Recreate and save the test chart and try again.")
                  .arg(nameOrPath));
      return false;
    }
    if (chart() && chart()->getMeasurementMode() != mode) {
      switch (mode) {
        case 1: ui_.singleScan->setChecked(true); break;
        case 4: ui_.dualSpotMode->setChecked(true); break;
        case 3: ui_.spotMode->setChecked(true); break;
        default: ui_.dualScan->setChecked(true); break;
      }
      setMeasurementMode(mode);
    }
  }
  // A page of 0 or one beyond the chart's last leaves the current page as it is; with 3 pages,
  // only 1 to 3 are taken.
  if (barcodePage_ > 0 && barcodePage_ <= model_->numberOfPages()) {
    setCurrentPage(barcodePage_);
    for (QWidget* w : {static_cast<QWidget*>(ui_._pageForwardButton), static_cast<QWidget*>(ui_._pageBackButton),
                       static_cast<QWidget*>(ui_.deviceInfoWidget), static_cast<QWidget*>(ui_.barcodeCheckBox),
                       static_cast<QWidget*>(ui_.numberOfMeasurementPerPatch),
                       static_cast<QWidget*>(ui_.measureButton), static_cast<QWidget*>(ui_.cancelButton)})
      w->setEnabled(false);
    emit sgMeasurementInProgress(true);
  }
  // Last, so that chart, mode and page are settled before the reader goes on; the steps that
  // follow read all three.
  if (controller_) controller_->proceed();
  return true;
}

void QeSortaMeasurementView::deviceControllerModeChanged(KorvelDevice::DeviceController* controller,
                                                         const std::string&) {
  // The mode was chosen in step 303 and needs no further work, but the reader has to be told to go
  // on.
  if (controller) controller->proceed();
}

void QeSortaMeasurementView::deviceControllerError(KorvelDevice::DeviceController*, int code) {
  // Code 0 carries no detail and gets a general text; the others are put into words by
  // decodeError. Either way the pass ends and the controls are released.
  endPass(code == 0 ? tr("Internal device error. Could not measure selected row") : decodeError(code));
}
