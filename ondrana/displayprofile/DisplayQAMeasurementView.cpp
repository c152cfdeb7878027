/*
 * Runs the display QA page: it charts the reference patches, starts the full-screen run and shows
 * the outcome. The model's QA record is the shared state. drawPatchView() and updateStartButton()
 * read it afresh on each call, so it must be up to date before they run. showEvent() connects the
 * page to the host and the instrument panel, and hideEvent() undoes both. A run leads from
 * on_btnStartMeasurement_clicked(), which disconnects the panel and shows the host, to
 * onMeasurementsDone(), which redraws and reconnects. lastResult_ carries the outcome and picks
 * the button's text.
 */
#include "displayprofile/DisplayQAMeasurementView.h"
#include "common/Pictures.h"

#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "core/ColorValue.h"
#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/FullScreenHost.h"
#include "widgets/KvDReconnectWidget.h"
// The reconnect panel hands out its spinner through a guarded pointer.
#include "widgets/WaitingSpinnerWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "core/Logger.h"
#include "widgets/MeasurementFormParts.h"
#include "core/MeasuredColorValue.h"
#include "settings/SlidingStackedWidget.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "instruments/ZaDavDeviceController.h"
#include "widgets/WidgetHooks.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace displayqameasurementview {
// Compared with the default display device kind of the settings; case 3 in showEvent() is the same
// value.
constexpr int kZaDavKind = 3;
// Wait between a show event and the second fit of the chart.
constexpr int kResizeDelayMs = 500;

using measurementform::label;
using measurementform::row;

// The form's separators are at least 10 high.
QFrame* separator(const char* name, QWidget* parent) {
  // The qualification matters: a plain separator() here would call this function again without
  // end.
  QFrame* line = measurementform::separator(name, parent);
  line->setMinimumHeight(10);
  return line;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
  auto* widget = new QPushButton(text, parent);
  widget->setObjectName(QLatin1String(name));
  widget->setStyleSheet(QStringLiteral("mac_btn_single"));
  return widget;
}

// The second-generation handheld's controller, when that is attached.
KorvelDevice::ZaDavGen2DeviceController* zaDavGen2() {
  // The cast gives null for a missing controller as well as for one of another class, so callers
  // test the result before use.
  return dynamic_cast<KorvelDevice::ZaDavGen2DeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
}

// The accelerated-mode choice is the QA record's fast mode.
bool fastMode() { return DisplayQAReferenceInfo::fastMode(); }
// The flag is static on the record's class, so it does not belong to one record and reset() leaves
// it as it is.
void setFastMode(bool on) { DisplayQAReferenceInfo::setFastMode(on); }

}  // namespace displayqameasurementview

using namespace displayqameasurementview;

// ---- The form ---------------------------------------------------------------

void DisplayQAMeasurementForm::setupUi(QWidget* page) {
  // Both layouts are filled in by setupControlColumn(), so that call has to come before anything
  // is added to them: left takes the option rows, layout the chart column.
  QHBoxLayout* layout = nullptr;
  QVBoxLayout* left = nullptr;
  lblDisplayMeasurementIcon =
      setupControlColumn(page, "DisplayQAMeasurementForm", "lblDisplayMeasurementIcon", layout, left);
  page->setWindowTitle(QStringLiteral("Form"));
  QHBoxLayout* line = nullptr;

  measurementOptionsButtonWidget = row("measurementOptionsButtonWidget", measurementPage, line);
  left->addWidget(measurementOptionsButtonWidget);
  measurementOptionsWidget = new KvShrinkWidget(measurementPage);
  measurementOptionsWidget->setObjectName(QStringLiteral("measurementOptionsWidget"));
  left->addWidget(measurementOptionsWidget);
  left->addWidget(separator("line_2", measurementPage));
  calibrationWidget = new QWidget(measurementPage);
  calibrationWidget->setObjectName(QStringLiteral("calibrationWidget"));
  left->addWidget(calibrationWidget);
  // The stretch takes the spare height, which keeps the option rows together at the top.
  left->addStretch(1);

  // The chart column.
  colorChartWidget = measurementform::addChartColumn(page, layout, colorGridStackWidget);
  // addChartColumn() has set colorGridStackWidget by now; the two pages made below need it as
  // their parent.
  ColorGridPage = new QWidget(colorGridStackWidget);
  ColorGridPage->setObjectName(QStringLiteral("ColorGridPage"));
  auto* grid = new QVBoxLayout(ColorGridPage);
  grid->setContentsMargins(20, 20, 20, 20);
  auto* chartArea = new QWidget(ColorGridPage);
  chartArea->setObjectName(QStringLiteral("widget"));
  chartArea->setMinimumSize(200, 200);
  auto* chartLayout = new QVBoxLayout(chartArea);
  btnRecalibrate = button("btnRecalibrate", QObject::tr("Re-calibrate"), chartArea);
  btnStartMeasurement = button("btnStartMeasurement", QObject::tr("Start Measurement..."), chartArea);
  measurementform::addButtonRow(chartArea, chartLayout, {btnRecalibrate, btnStartMeasurement});
  colorChartView = new ColorChartView(chartArea);
  colorChartView->setObjectName(QStringLiteral("_colorChartView"));
  colorChartView->setFocusPolicy(Qt::NoFocus);
  colorChartView->setFrameShape(QFrame::NoFrame);
  colorChartView->setStyleSheet(QStringLiteral("background-color: transparent;"));
  // resizeView() fits the whole scene into the view, so there is nothing to scroll to, and bars
  // that came and went would change the area the fit is worked out from.
  colorChartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  colorChartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chartLayout->addWidget(colorChartView, 1);
  grid->addWidget(chartArea, 1);
  lblInstructions = label("lblInstructions", QString(), ColorGridPage);
  lblInstructions->setAlignment(Qt::AlignCenter);
  lblInstructions->setStyleSheet(QStringLiteral("gray_text"));
  grid->addWidget(lblInstructions);
  deviceCalibrationPage = new QWidget(colorGridStackWidget);
  deviceCalibrationPage->setObjectName(QStringLiteral("deviceCalibrationPage"));
  auto* calibration = new QGridLayout(deviceCalibrationPage);
  calibration->setContentsMargins(20, 20, 20, 20);
  // The order of adding gives the index: the chart page is 0 and so the one shown first, the
  // calibration page is 1.
  colorGridStackWidget->addWidget(ColorGridPage);
  colorGridStackWidget->addWidget(deviceCalibrationPage);
  colorGridStackWidget->setCurrentIndex(0);
}

// ---- Construction -----------------------------------------------------------

DisplayQAMeasurementView::DisplayQAMeasurementView(DisplayQAMeasurementModel* model, FullScreenHost* host,
                                                   QWidget* parent)
    : model_(model), host_(host) {
  setParent(parent);
  ui_.setupUi(this);

  // Made without a parent, so no Qt object deletes it; the destructor does.
  chart_ = new ColorChart(nullptr);
  // Samples are laid out anew on every redraw; an index would only be
  // rebuilt each time.
  chart_->setItemIndexMethod(QGraphicsScene::NoIndex);
  ui_.colorChartView->setScene(chart_);
  ui_.colorChartView->setInteractive(true);
  ui_.colorChartView->setAlignment(Qt::AlignCenter);
  ui_.colorChartView->setRenderHint(QPainter::Antialiasing);
  // A fixed scene rectangle keeps the scale the same however many patches are drawn; left unset,
  // it would grow with the items.
  ui_.colorChartView->setSceneRect(0, 0, kChartSide, kChartSide);

  setDeviceContainers(ui_.measurementStatusWidget, ui_.deviceCalibrationPage, true);

  // Stays disabled until the first showEvent() has checked the record through updateStartButton().
  ui_.btnStartMeasurement->setEnabled(false);
  ui_.lblBackingStatus->hide();
  ui_.lblMeasurementBacking->hide();
  ui_.selectCalibrationMatrixWidget->hide();
  ui_.lblDisplayMeasurementIcon->setPixmap(QPixmap(Product::workflowButtonResourcePrefix() +
                                                   QStringLiteral("Display-Measurement-75x75.png")));
  ui_.controlStackedWidget->setCurrentWidget(ui_.measurementPage);
  reconnect_ = new KvDReconnectWidget(&deviceStatus(), true);
  reconnect_->setObjectName(QStringLiteral("kvdReconnectPanel"));
  ui_.kvdReconnectWidgetLayout->addWidget(reconnect_);
  reconnect_->hide();

  // The form's controls reach their slots by name.
  connect(ui_.instrumentButton, &QPushButton::clicked, this, &DisplayQAMeasurementView::on_instrumentButton_clicked);
  connect(ui_.chbAcceleratedMode, &QCheckBox::stateChanged, this,
          &DisplayQAMeasurementView::on_chbAcceleratedMode_stateChanged);
  // The slot and object names also fit Qt's automatic matching, so calling connectSlotsByName() on
  // this page as well would run the slot twice for one click.
  connect(ui_.btnStartMeasurement, &QPushButton::clicked, this,
          &DisplayQAMeasurementView::on_btnStartMeasurement_clicked);
  connect(ui_.btnRecalibrate, &QPushButton::clicked, this, &DisplayQAMeasurementView::on_btnRecalibrate_clicked);
  setObjectName(QStringLiteral("_displayQAMeasurementView"));
}

// Connections go first, so that no signal reaches a half-destroyed page. The view is a child
// widget and outlives this body, which is why it has to let go of the scene before the scene is
// deleted.
DisplayQAMeasurementView::~DisplayQAMeasurementView() {
  connectHost(false);
  disconnectDeviceMode();
  // The view goes with the page; the scene is the page's own.
  ui_.colorChartView->setScene(nullptr);
  delete chart_;
}

QWidget* DisplayQAMeasurementView::spectrophotometerOnlyWidget() { return ui_.btnRecalibrate; }

// ---- Connections --------------------------------------------------------------

void DisplayQAMeasurementView::connectHost(bool on) {
  // The flag makes repeated calls harmless. A host that is gone reads as null here, and Qt dropped
  // its connections when it was destroyed.
  if (on == hostConnected_ || !host_)
    return;
  hostConnected_ = on;
  if (on)
    connect(host_, qOverload<bool>(&FullScreenHost::sgMeasurementsDone), this,
            &DisplayQAMeasurementView::onMeasurementsDone, Qt::UniqueConnection);
  else
    disconnect(host_, qOverload<bool>(&FullScreenHost::sgMeasurementsDone), this,
               &DisplayQAMeasurementView::onMeasurementsDone);
}

// Called on showing the page and again after a run, so it must stand being called while already
// connected. Without a panel connected_ stays false, and a later call can still connect.
void DisplayQAMeasurementView::connectDeviceMode() {
  DeviceDisplayMeasurementBase* panel = instrumentPanel();
  if (connected_ || !panel)
    return;
  connected_ = true;
  connect(panel, &DeviceDisplayMeasurementBase::sgDeviceOnline, this, &DisplayQAMeasurementView::onDeviceOnline);
  connect(panel, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged, this,
          &DisplayQAMeasurementView::onDeviceCalibrationChanged);
  // The base and the panel come after this page's own connections, so a signal set off by
  // connectSignals() already finds the slots in place.
  BaseDisplayMeasurementView::connectDeviceMode();
  panel->connectSignals();
}

// Mirrors connectDeviceMode(). The flag is cleared before the panel is looked up: if the panel is
// gone, there is nothing left to disconnect, but the next connectDeviceMode() must not take the
// page for connected.
void DisplayQAMeasurementView::disconnectDeviceMode() {
  if (!connected_)
    return;
  connected_ = false;
  DeviceDisplayMeasurementBase* panel = instrumentPanel();
  if (!panel)
    return;
  disconnect(panel, &DeviceDisplayMeasurementBase::sgDeviceOnline, this, &DisplayQAMeasurementView::onDeviceOnline);
  disconnect(panel, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged, this,
             &DisplayQAMeasurementView::onDeviceCalibrationChanged);
  BaseDisplayMeasurementView::disconnectDeviceMode();
  panel->disconnectSignals();
}

// ---- Showing and hiding -------------------------------------------------------

void DisplayQAMeasurementView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The device kind decides whether the accelerated-mode box is offered. Kinds without a case
  // leave its visibility as it was.
  const int kind = DeviceSettings::instance()->defaultDisplayDeviceKind();
  switch (kind) {
    case 0:
    case 1:
    case 3:
    case 4: {
      auto* controller = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
          KorvelDevice::DeviceController::controllerForDevice(
              DeviceSettings::instance()->defaultDisplayDeviceIdentifier()));
      if (controller) {
        ui_.acceleratedModeWidget->show();
        // Signals are blocked because the stored mode is just being shown; otherwise setChecked()
        // could run the state slot, which writes the mode back. The controller is told directly
        // below.
        ui_.chbAcceleratedMode->blockSignals(true);
        ui_.chbAcceleratedMode->setChecked(fastMode());
        ui_.chbAcceleratedMode->blockSignals(false);
        setAdaptiveMeasurements(controller->mode(), fastMode());
      }
      break;
    }
    case 17:
    case 18:
      ui_.acceleratedModeWidget->hide();
      break;
    default:
      break;
  }
  const WorkflowKind type = RunningWorkflow::kind();
  if (type == WorkflowKind::ProjectorQA || type == WorkflowKind::ProjectorProfile)
    ui_.lblDisplayMeasurementIcon->setPixmap(pictures::pixmap(QStringLiteral(":/ProjectorLarge.png")));
  drawPatchView();
  // The fit depends on the size the view has at the moment of the call, so it is repeated after
  // the delay to catch a layout that settles after the show event.
  QTimer::singleShot(kResizeDelayMs, this, &DisplayQAMeasurementView::resizeView);
  // Reverses hideEvent(): while the page is hidden, neither the host's end of run nor the panel's
  // signals reach it.
  connectHost(true);
  connectDeviceMode();
  setReady();
  // The record's readings go when the display or its reference is chosen
  // anew (so after another instrument on Home): without them the run is
  // no longer done, whatever the last one did.
  const DisplayQAReferenceInfo* qa = model_->qaReference();
  // For example, after a good run lastResult_ is true; choosing another reference empties
  // displayPatches, and the next show puts back the start text and takes the green off the step.
  if (lastResult_ && (!qa || qa->displayPatches.isEmpty())) {
    lastResult_ = false;
    ui_.btnStartMeasurement->setText(tr("Start Measurement..."));
    emit sgWorkflowStepSetGreen(kQAMeasurementStep, false);
  }
  if (lastResult_)
    ui_.btnStartMeasurement->setText(tr("Remeasure"));
  // Comes last and works from the record alone, so the button's state does not depend on
  // lastResult_.
  updateStartButton();
}

void DisplayQAMeasurementView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  connectHost(false);
  disconnectDeviceMode();
  clearReady();
}

// All four conditions must hold: a record, at least one reference patch, a profile file that
// exists on disk, and criteria met. An empty profile path counts as not existing, so a record
// fresh from reset() keeps the button disabled.
void DisplayQAMeasurementView::updateStartButton() {
  const DisplayQAReferenceInfo* qa = model_->qaReference();
  ui_.btnStartMeasurement->setEnabled(qa && !qa->referencePatches.isEmpty() &&
                                      QFileInfo::exists(qa->activeProfilePath) && qa->criteriaMet);
}

// ---- The chart ------------------------------------------------------------------

void DisplayQAMeasurementView::chartLayout(int patchCount, int& columns, int& side) {
  // One column more than the whole root means the grid has room for every patch, as patchCount is
  // below (c + 1) squared. 24 patches give c = 4, so 5 columns of side 2000. Zero or a negative
  // count gives one column of side 10000, so the division never meets a zero.
  const int c = int(std::sqrt(double(std::max(patchCount, 0))));
  columns = c + 1;
  // Whole-number division: with 3 columns the side is 3333, which leaves one unit of the scene
  // unused at the edge.
  side = kChartSide / (c + 1);
}

// Rebuilds the chart from nothing. References and readings are paired by position, so both lists
// have to keep the same patch order. Without a record or references the chart stays empty.
void DisplayQAMeasurementView::drawPatchView() {
  // Deletes the samples of the last drawing, which the scene owns.
  chart_->clear();
  if (model_->options())
    ui_.displayMeasurementTitleLabel->setText(model_->options()->name);
  const DisplayQAReferenceInfo* qa = model_->qaReference();
  if (!qa || qa->referencePatches.isEmpty())
    return;
  const QList<KvCT::Patch>& references = qa->referencePatches;
  const QList<KvCT::Patch>& readings = qa->displayPatches;
  int columns = 0;
  int side = 0;
  chartLayout(references.size(), columns, side);
  for (int i = 0; i < references.size(); ++i) {
    KvCT::Patch patch;
    // The patch keeps a copy of what it is given; the reference's own value
    // is left alone.
    KvCT::ColorValue* target = nullptr;
    // The patch copies the target colour, so this one stays ours and is freed at the end of the
    // pass.
    std::unique_ptr<KvCT::ColorValue> copy;
    if (references[i].targetColor(target) && target)
      copy.reset(KvCT::ColorValue::colorValueFactory(target));
    // A failure is logged and the sample is drawn all the same, so the patches after it keep their
    // places.
    if (!copy || !patch.setTargetColor(copy.get()))
      logError(QStringLiteral("Sources/Display/DisplayQAMeasurementView:305"),
               QStringLiteral("DisplayQAMeasurementView::drawPatchView(): Couldn't set target color %1.").arg(i));
    // A run that measured fewer patches than the reference holds leaves the
    // rest without a reading.
    if (!readings.isEmpty() && i < readings.size()) {
      KvCT::MeasuredColorValue* measured = nullptr;
      std::unique_ptr<KvCT::MeasuredColorValue> reading;
      // Copied because the patch will own what it gets, while the record keeps its own reading.
      if (readings[i].measuredColor(eIlluminationEmissive, measured) && measured)
        reading = std::make_unique<KvCT::MeasuredColorValue>(*measured);
      // The patch takes the reading it is given.
      if (!reading || !patch.setMeasuredColor(reading.get()))
        logError(QStringLiteral("Sources/Display/DisplayQAMeasurementView:311"),
                 QStringLiteral("DisplayQAMeasurementView::drawPatchView(): Couldn't set emissive measured color %1.")
                     .arg(i));
      else
        reading.release();
    }
    auto* sample = new ColorSample(patch, side, ui_.colorChartView);
    // Fills row by row. With 24 patches (5 columns, side 2000), patch 7 lands in column 2 of row
    // 1, at 4000, 2000.
    sample->setPos((i % columns) * side, (i / columns) * side);
    chart_->addItem(sample);
  }
}

void DisplayQAMeasurementView::resizeView() {
  // Scales the full square into the view whatever its shape; the aspect ratio is kept so that the
  // patches stay square.
  ui_.colorChartView->fitInView(QRectF(0, 0, kChartSide, kChartSide), Qt::KeepAspectRatio);
}

void DisplayQAMeasurementView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  resizeView();
}

// ---- Runs ------------------------------------------------------------------------

void DisplayQAMeasurementView::on_btnStartMeasurement_clicked() {
  // The host is held by a guarded pointer, so this covers a host destroyed since construction as
  // well as one never given.
  if (!host_)
    return;
  // Re-Measure over a check read whole: one that no report or trend keeps
  // goes only after the question (Yes keeps it, and nothing starts). Let go,
  // it goes at once, so that a run stopped before its patches leaves none.
  // One they keep is set aside, and a run stopped brings it back.
  if (const DisplayQAReferenceInfo* qa = model_->qaReference(); qa && qa->checkReadWhole()) {
    if (!WidgetHooks::readingsMayGo())
      return;
    // The branch decides what a stopped run leaves. A check let go cannot come back, so the page
    // is put in its start state now; one set aside may return, so text, chart and step stay as
    // they are.
    if (qa->holdsUnkeptCheck()) {
      model_->letTheCheckGo();
      lastResult_ = false;
      ui_.btnStartMeasurement->setText(tr("Start Measurement..."));
      drawPatchView();
      emit sgWorkflowStepSetGreen(kQAMeasurementStep, false);
    } else {
      model_->setTheCheckAside();
    }
  }
  // The panel is disconnected before the host appears, so its signals do not reach this page
  // during the run; onMeasurementsDone() connects it again.
  disconnectDeviceMode();
  clearReady();
  // Paired with the call in onMeasurementsDone() that lets the machine sleep again.
  Utilities::keepMachineAwake(true);
  model_->onMeasuringStarted();
  // Kept in a member so that runDisplayIndex() can tell which display the run was put on.
  displayIndex_ = model_->displayIndex();
  host_->showOnScreen(displayIndex_);
}

void DisplayQAMeasurementView::onMeasurementsDone(bool success) {
  Utilities::keepMachineAwake(false);
  // A stopped run gives back the check it set aside: the page offers
  // Remeasure over it again, as before the run.
  model_->runEnded(success);
  const DisplayQAReferenceInfo* qa = model_->qaReference();
  // Success is not the whole test: a stopped run (success false) whose earlier check came back
  // whole still gives true, so the button says Remeasure and the step is green.
  lastResult_ = success || (qa && qa->checkReadWhole());
  ui_.btnStartMeasurement->setText(lastResult_ ? tr("Remeasure") : tr("Start Measurement..."));
  drawPatchView();
  emit sgWorkflowStepSetGreen(kQAMeasurementStep, lastResult_);
  // Takes up again what the start button's slot let go: first the panel's signals, then the ready
  // state.
  connectDeviceMode();
  setReady();
  refreshDeviceController();
}

// ---- Instrument and options -------------------------------------------------------

void DisplayQAMeasurementView::on_instrumentButton_clicked(bool checked) {
  checked ? ui_.measurementInstrumentWidget->showExpanded() : ui_.measurementInstrumentWidget->hideCollapsed();
}

// The calibration page comes up even without a panel to clear; onDeviceCalibrationChanged(true) is
// what brings the chart back.
void DisplayQAMeasurementView::on_btnRecalibrate_clicked() {
  if (DeviceDisplayMeasurementBase* panel = instrumentPanel())
    panel->clearCalibration();
  ui_.colorGridStackWidget->setCurrentWidget(ui_.deviceCalibrationPage);
}

void DisplayQAMeasurementView::onDeviceCalibrationChanged(bool isCalibrated) {
  if (!isCalibrated) {
    ui_.colorGridStackWidget->setCurrentWidget(ui_.deviceCalibrationPage);
    return;
  }
  ui_.colorGridStackWidget->setCurrentWidget(ui_.ColorGridPage);
  // The chart may have missed a change of size while the calibration page was in front, so it is
  // fitted again.
  resizeView();
}

// Without the second-generation controller nothing happens, and the stored mode keeps its value
// too. A partly checked state counts as off.
void DisplayQAMeasurementView::on_chbAcceleratedMode_stateChanged(int state) {
  auto* gen2 = zaDavGen2();
  if (!gen2)
    return;
  const bool on = state == Qt::Checked;
  setAdaptiveMeasurements(gen2->mode(), on);
  setFastMode(on);
}

// Passes the status on first, whatever the device. The box is hidden for other kinds; for the
// matching kind without its controller it is left alone. The mode sent is the box's state, which
// is not stored here.
void DisplayQAMeasurementView::onDeviceOnline(bool deviceIsOnline) {
  deviceStatus().setDeviceOnline(deviceIsOnline);
  auto* gen2 = zaDavGen2();
  if (DeviceSettings::instance()->defaultDisplayDeviceKind() != kZaDavKind) {
    ui_.acceleratedModeWidget->hide();
  } else if (gen2) {
    ui_.acceleratedModeWidget->show();
    setAdaptiveMeasurements(gen2->mode(), ui_.chbAcceleratedMode->isChecked());
  }
}

void DisplayQAMeasurementView::onDeviceModeChanged(const QString& deviceMode) {
  auto* gen2 = zaDavGen2();
  if (DeviceSettings::instance()->defaultDisplayDeviceKind() == kZaDavKind && gen2) {
    const bool on = ui_.chbAcceleratedMode->isChecked();
    setFastMode(on);
    // Uses the mode from the signal rather than asking the controller, and, unlike
    // onDeviceOnline(), has stored the box's state as the fast mode just before.
    setAdaptiveMeasurements(deviceMode.toStdString(), on);
  }
  ui_.lblBackingStatus->setText(deviceMode);
}

// The file name is not used: the chart comes from the record, which must already hold the new
// reference patches when this runs.
void DisplayQAMeasurementView::onReferenceFileSelected(const QString&) { drawPatchView(); }
