/*
 * Runs the page on which a display's uniformity grid is measured, shown, saved and imported. The
 * model's list of cells is the shared state: runs and imports fill it, and the grid widget is
 * rebuilt over it after each change. connectDeviceMode links the page to the full-screen host, the
 * model and the instrument panel, and disconnectDeviceMode undoes this. Calibration reports from
 * the panel switch between the calibration page and the grid page. Starting a run hands the
 * display to the host, whose end signal either restores the earlier grid or leads on to saving. A
 * save counts only once the written file has been read back.
 */
#include "uniformity/DisplayUniformityMeasurementView.h"

#include "widgets/ChartFileDialog.h"
#include "core/MultiLogger.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3UniformityFile.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "display/FullScreenHost.h"
#include "display/GridWidget.h"
#include "widgets/KvDReconnectWidget.h"
// The reconnect panel hands out its spinner through a guarded pointer.
#include "widgets/KvShrinkWidget.h"
#include "core/Logger.h"
#include "widgets/MeasurementFormParts.h"
#include "settings/MessagePresenter.h"
#include "settings/SlidingStackedWidget.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "widgets/WidgetHooks.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"
#include "instruments/ZaDavDeviceController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <memory>

namespace uniformitymeasurementview {

// The grid's cells as a file gives them back, over the page's plan: every
// cell with its levels and no reading until the file gives one.
class GridReadBack : public UniformityMeasurementSet {
 public:
  // cells_ starts as a copy of the page's list, so it has the same cells and levels. Its readings
  // are cleared because a cell the file leaves out would otherwise still show the page's own
  // reading and look as if it had been read back. Both loops go by reference; clearing copies
  // would leave cells_ as it was.
  explicit GridReadBack(DisplayUniformityMeasurementModel& grid) : grid_(grid), cells_(grid.measurements()) {
    for (QMap<int, KvCT::Patch>& cell : cells_)
      for (KvCT::Patch& patch : cell) patch.clearMeasurements();
  }
  // The loader writes into this copy, so the model's list is not its target.
  QList<QMap<int, KvCT::Patch>>& measurements() override { return cells_; }
  // Levels, file name start, display name and size check come from the model, so the file is read
  // under the same settings it was written with.
  QList<int> grayLevelOrder() const override { return grid_.grayLevelOrder(); }
  QString assetFilePrefix() const override { return grid_.assetFilePrefix(); }
  QString displayName() const override { return grid_.displayName(); }
  bool checkMeasurementSet(const QList<KvCT::Patch*>& patches) const override {
    return grid_.checkMeasurementSet(patches);
  }
  // The current layout alone is written: an older set is no read-back.
  void placeWhiteMeasurements(const QList<KvCT::Patch>&) override {}

 private:
  DisplayUniformityMeasurementModel& grid_;
  QList<QMap<int, KvCT::Patch>> cells_;
};

// The grid file just written, read back as the Import reads it: the grid is
// kept when the file holds every reading by value and place.
bool gridReadsBack(const QString& path, DisplayUniformityMeasurementModel& grid) {
  GridReadBack readBack(grid);
  // Stays false when opening or loading throws, so an exception counts as a file that does not
  // give the grid back.
  bool read = false;
  try {
    int version = 0;
    std::unique_ptr<Cxf3UniformityFile> file(Cxf3UniformityFile1_1::open(path, version));
    // A null file is a failed read as well, not an error of its own.
    read = file && file->loadAssetFile(path, readBack);
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  // The comparison with the held grid is made only after a full load; a failed read never reaches
  // keepGridIfHeldBy.
  return read && grid.info()->keepGridIfHeldBy(readBack.measurements());
}

// The two constants share the value 3 but have nothing to do with each other: the first is
// compared with the device kind in the settings, the second picks the version of the file to
// create. Changing one must not change the other.
constexpr int kZaDavKind = 3;
constexpr int kFileVersion1_1 = 3;

// The button belongs to its parent through Qt's object tree; the caller still has to put it into a
// layout.
QPushButton* formButton(const char* name, const QString& text, QWidget* parent) {
  auto* widget = new QPushButton(text, parent);
  widget->setObjectName(QLatin1String(name));
  widget->setStyleSheet(QStringLiteral("mac_btn_single"));
  return widget;
}

// A title bar of the grid column.
QWidget* titleBar(const char* name, QWidget* parent, QHBoxLayout*& layout) {
  // layout is an out parameter: it comes back as the new bar's row, to which the caller adds its
  // widgets.
  QWidget* bar = measurementform::row(name, parent, layout);
  bar->setStyleSheet(QStringLiteral("minititlebar"));
  bar->setFixedHeight(28);
  return bar;
}

// The second-generation handheld's controller, when that is attached.
KorvelDevice::ZaDavGen2DeviceController* zaDavGen2() {
  // The cast gives null both when no controller is found and when the one found is of another
  // class, so callers test the result before using it.
  return dynamic_cast<KorvelDevice::ZaDavGen2DeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
}

}  // namespace uniformitymeasurementview

using namespace uniformitymeasurementview;

// ---- The form -----------------------------------------------------------------

void DisplayUniformityMeasurementForm::setupUi(QWidget* page) {
  // Both layouts are filled in by setupControlColumn and used from there on, so that call has to
  // come first.
  QHBoxLayout* layout = nullptr;
  QVBoxLayout* left = nullptr;
  lblUniformityMeasurementIcon =
      setupControlColumn(page, "DisplayUniformityMeasurementForm", "lblUniformityMeasurementIcon", layout, left);
  kvdReconnectWidget->setObjectName(QStringLiteral("kvdReconnectwidget"));
  left->addStretch(1);

  // The grid column.
  colorChartWidget = measurementform::addChartColumn(page, layout, colorGridStackWidget);

  ColorGridPage = new QWidget(colorGridStackWidget);
  ColorGridPage->setObjectName(QStringLiteral("ColorGridPage"));
  auto* gridColumn = new QVBoxLayout(ColorGridPage);
  QHBoxLayout* bar = nullptr;
  QWidget* gridTitle = titleBar("widget_8", ColorGridPage, bar);
  cbGreyLevels = new QComboBox(gridTitle);
  cbGreyLevels->setObjectName(QStringLiteral("cbGreyLevels"));
  cbGreyLevels->setMinimumSize(200, 22);
  bar->addWidget(cbGreyLevels);
  bar->addStretch(1);
  gridColumn->addWidget(gridTitle);
  btnRecalibrate = formButton("btnRecalibrate", QObject::tr("Re-calibrate"), ColorGridPage);
  btnStartMeasurement = formButton("btnStartMeasurement", QObject::tr("Start Measurement..."), ColorGridPage);
  measurementform::addButtonRow(ColorGridPage, gridColumn, {btnRecalibrate, btnStartMeasurement});
  measurementGridWidget = new QWidget(ColorGridPage);
  measurementGridWidget->setObjectName(QStringLiteral("measurementGridWidget"));
  measurementGridWidget->setMinimumSize(100, 300);
  measurementGridWidget->setStyleSheet(QStringLiteral("background-color: transparent;"));
  // A layout constructed with a widget installs itself on it. rebuildGrid reaches it through
  // layout(), so it must exist before the first grid is built.
  new QVBoxLayout(measurementGridWidget);
  gridColumn->addWidget(measurementGridWidget, 1);
  // rebuildGrid passes this label to each new grid's reportUnmeasured.
  gridWarningLabel = GridWidget::makeUnmeasuredLabel(ColorGridPage);
  gridColumn->addWidget(gridWarningLabel);

  // Left empty here; the view's constructor hands this page to setDeviceContainers.
  deviceCalibrationPage = new QWidget(colorGridStackWidget);
  deviceCalibrationPage->setObjectName(QStringLiteral("deviceCalibrationPage"));
  auto* calibration = new QGridLayout(deviceCalibrationPage);
  calibration->setContentsMargins(20, 20, 20, 20);

  testPage = new QWidget(colorGridStackWidget);
  testPage->setObjectName(QStringLiteral("testPage"));
  auto* testColumn = new QVBoxLayout(testPage);
  // bar is used a second time: from here it is the test title's row, the grid title being
  // finished.
  QWidget* testTitle = titleBar("widget_7", testPage, bar);
  resultsTypeComboBox = new QComboBox(testTitle);
  resultsTypeComboBox->setObjectName(QStringLiteral("_resultsTypeComboBox"));
  resultsTypeComboBox->addItems({QObject::tr("Luminance"), QObject::tr("White Point")});
  bar->addWidget(resultsTypeComboBox);
  bar->addStretch(1);
  testColumn->addWidget(testTitle);
  testColumn->addStretch(1);

  // Index 0 is the grid page only because it is added first. Later switches go by page pointer and
  // do not depend on this order.
  colorGridStackWidget->addWidget(ColorGridPage);
  colorGridStackWidget->addWidget(deviceCalibrationPage);
  colorGridStackWidget->addWidget(testPage);
  colorGridStackWidget->setCurrentIndex(0);
}

// ---- Construction -----------------------------------------------------------

DisplayUniformityMeasurementView::DisplayUniformityMeasurementView(DisplayUniformityMeasurementModel* model,
                                                                   FullScreenHost* host, QWidget* parent)
    : model_(model), host_(host) {
  // The base is constructed without arguments, so the parent is set here.
  setParent(parent);
  // Everything below uses widgets that setupUi creates, so it runs before the rest of the set-up.
  ui_.setupUi(this);
  setDeviceContainers(ui_.measurementStatusWidget, ui_.deviceCalibrationPage, false);
  ui_.lblBackingStatus->hide();
  ui_.lblMeasurementBacking->hide();
  ui_.selectCalibrationMatrixWidget->hide();
  ui_.controlStackedWidget->setCurrentWidget(ui_.measurementPage);
  ui_.lblUniformityMeasurementIcon->setPixmap(
      QPixmap(Product::workflowButtonResourcePrefix() +
              QStringLiteral("Display-Measurement-75x75.png")));
  fillGreyLevels();
  valueKinds_ = {0, 8};
  reconnect_ = new KvDReconnectWidget(&deviceStatus(), false);
  ui_.kvdReconnectWidgetLayout->addWidget(reconnect_);
  reconnect_->hide();

  // The form's controls reach their slots by name.
  connect(ui_.instrumentButton, &QPushButton::clicked, this,
          &DisplayUniformityMeasurementView::on_instrumentButton_clicked);
  connect(ui_.btnStartMeasurement, &QPushButton::clicked, this,
          &DisplayUniformityMeasurementView::on_btnStartMeasurement_clicked);
  connect(ui_.btnRecalibrate, &QPushButton::clicked, this,
          &DisplayUniformityMeasurementView::on_btnRecalibrate_clicked);
  connect(ui_.chbAcceleratedMode, &QCheckBox::stateChanged, this,
          &DisplayUniformityMeasurementView::on_chbAcceleratedMode_stateChanged);
  // activated is emitted for a user's choice, not for changes made in code, so filling the box
  // does not rebuild the grid.
  connect(ui_.cbGreyLevels, qOverload<int>(&QComboBox::activated), this,
          &DisplayUniformityMeasurementView::on_cbGreyLevels_activated);
  setObjectName(QStringLiteral("_displayUniformityMeasurementView"));
}

// A page destroyed while still connected undoes its links here; after a hide the connected_ flag
// turns this into a no-op. In a destructor the virtual call resolves to this class's own version.
DisplayUniformityMeasurementView::~DisplayUniformityMeasurementView() { disconnectDeviceMode(); }

QPushButton* DisplayUniformityMeasurementView::recalibrateButton() const { return ui_.btnRecalibrate; }

QWidget* DisplayUniformityMeasurementView::spectrophotometerOnlyWidget() { return ui_.btnRecalibrate; }

void DisplayUniformityMeasurementView::fillGreyLevels() {
  // Clearing first keeps a repeated call from listing the levels twice.
  ui_.cbGreyLevels->clear();
  const QMap<int, QString> levels = DisplayUniformityInfo::grayLevels();
  // A QMap is walked in ascending key order, so the entries are sorted by level. Each entry
  // carries its key as item data, which on_cbGreyLevels_activated reads back.
  for (auto it = levels.constBegin(); it != levels.constEnd(); ++it)
    ui_.cbGreyLevels->addItem(it.value(), it.key());
  ui_.cbGreyLevels->setCurrentIndex(0);
}

// ---- Connections --------------------------------------------------------------

void DisplayUniformityMeasurementView::connectDeviceMode() {
  // The flag pairs each connect with one disconnect, so repeated calls in the same state change
  // nothing.
  if (connected_)
    return;
  connected_ = true;
  // The calibration page stands in front until the panel reports a calibrated device through
  // onDeviceCalibrationChanged.
  ui_.colorGridStackWidget->setCurrentWidget(ui_.deviceCalibrationPage);
  if (host_)
    connect(host_, qOverload<bool>(&FullScreenHost::sgMeasurementsDone), this,
            &DisplayUniformityMeasurementView::onMeasurementsDone, Qt::UniqueConnection);
  if (model_)
    connect(model_, &DisplayUniformityMeasurementModel::sgUpdateView, this,
            &DisplayUniformityMeasurementView::onUpdateView, Qt::UniqueConnection);
  DeviceDisplayMeasurementBase* panel = instrumentPanel();
  // Without a panel the links to the host and the model still stand.
  if (!panel)
    return;
  // The page's own slots are connected before panel->connectSignals(), so what the panel reports
  // from then on reaches them.
  connect(panel, &DeviceDisplayMeasurementBase::sgDeviceOnline, this, &DisplayUniformityMeasurementView::onDeviceOnline,
          Qt::UniqueConnection);
  connect(panel, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged, this,
          &DisplayUniformityMeasurementView::onDeviceCalibrationChanged, Qt::UniqueConnection);
  BaseDisplayMeasurementView::connectDeviceMode();
  panel->connectSignals();
}

void DisplayUniformityMeasurementView::disconnectDeviceMode() {
  if (!connected_)
    return;
  connected_ = false;
  // host_ is a QPointer and turns null when the host is destroyed, so a host that went first is
  // skipped.
  if (host_)
    disconnect(host_, qOverload<bool>(&FullScreenHost::sgMeasurementsDone), this,
               &DisplayUniformityMeasurementView::onMeasurementsDone);
  // model_ is a plain pointer that does not notice deletion: the model has to live at least until
  // the page is disconnected.
  if (model_)
    disconnect(model_, &DisplayUniformityMeasurementModel::sgUpdateView, this,
               &DisplayUniformityMeasurementView::onUpdateView);
  DeviceDisplayMeasurementBase* panel = instrumentPanel();
  if (!panel)
    return;
  disconnect(panel, &DeviceDisplayMeasurementBase::sgDeviceOnline, this,
             &DisplayUniformityMeasurementView::onDeviceOnline);
  disconnect(panel, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged, this,
             &DisplayUniformityMeasurementView::onDeviceCalibrationChanged);
  BaseDisplayMeasurementView::disconnectDeviceMode();
  panel->disconnectSignals();
}

// ---- Showing and hiding -------------------------------------------------------

void DisplayUniformityMeasurementView::keepReconnectTextWhole() {
  // The wrapped advice sits in a row that takes its height from the text's
  // one-line minimum; it asks for the lines its width needs.
  auto* text = reconnect_ ? reconnect_->findChild<QLabel*>(QStringLiteral("reconnectLabel")) : nullptr;
  // reconnect_ is null until the constructor has created it, and a resize may come earlier. Text
  // that does not wrap needs no extra height.
  if (!text || !text->wordWrap())
    return;
  constexpr int kNarrowest = 240;  // the control column less the mark and the button
  // A width below 240 is not taken at its word, since a label not yet laid out would ask for far
  // too many lines. At width 100 the height is worked out for 240, at width 300 for 300.
  text->setMinimumHeight(text->heightForWidth(std::max(text->width(), kNarrowest)));
}

void DisplayUniformityMeasurementView::resizeEvent(QResizeEvent* event) {
  BaseDisplayMeasurementView::resizeEvent(event);
  // The number of wrapped lines depends on the width, so the height is worked out again after each
  // resize.
  keepReconnectTextWhole();
}

void DisplayUniformityMeasurementView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  keepReconnectTextWhole();
  connectDeviceMode();
  // Kinds 0, 1, 3 and 4 offer the accelerated mode if their controller supports it, 17 and 18 hide
  // it, and other kinds leave the widget as it was.
  switch (DeviceSettings::instance()->defaultDisplayDeviceKind()) {
    case 0:
    case 1:
    case 3:
    case 4: {
      auto* controller = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
          KorvelDevice::DeviceController::controllerForDevice(
              DeviceSettings::instance()->defaultDisplayDeviceIdentifier()));
      // With no controller of this class, the check box and the device are left alone.
      if (controller) {
        ui_.acceleratedModeWidget->show();
        const bool fast = DisplayUniformityInfo::acceleratedMode();
        // setChecked would otherwise emit stateChanged and run on_chbAcceleratedMode_stateChanged,
        // which stores the setting and may send it to the device. With the signal blocked, the
        // stored value is only shown, and the one call below sends it.
        ui_.chbAcceleratedMode->blockSignals(true);
        ui_.chbAcceleratedMode->setChecked(fast);
        ui_.chbAcceleratedMode->blockSignals(false);
        setAdaptiveMeasurements(controller->mode(), fast);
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
  // The list may have changed while the page was hidden and cut off from the model's signals, so
  // the grid is built afresh on each show.
  rebuildGrid();
}

void DisplayUniformityMeasurementView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  disconnectDeviceMode();
}

// ---- The grid -------------------------------------------------------------------

void DisplayUniformityMeasurementView::rebuildGrid() {
  if (!model_ || model_->measurements().isEmpty())
    return;
  // Deleting the widget also takes it out of its layout, and deleting null does nothing on the
  // first call. A pointer got from grid() is stale after a rebuild and must be fetched again.
  delete grid_;
  // The grid gets the address of the model's list, not a copy, so that list has to outlive it.
  grid_ = new GridWidget(ui_.measurementGridWidget, &model_->measurements());
  grid_->setValueKinds(valueKinds_);
  grid_->greyLevel = greyLevel_;
  grid_->setBasePatch();
  ui_.measurementGridWidget->layout()->addWidget(grid_);
  grid_->reportUnmeasured(ui_.gridWarningLabel);
}

void DisplayUniformityMeasurementView::onUpdateView() { rebuildGrid(); }

void DisplayUniformityMeasurementView::on_cbGreyLevels_activated(int index) {
  // The level is the entry's stored key, not its position: index 2 means the third entry, whatever
  // level that is.
  greyLevel_ = ui_.cbGreyLevels->itemData(index).toInt();
  rebuildGrid();
}

// ---- Instrument ---------------------------------------------------------------------

void DisplayUniformityMeasurementView::on_instrumentButton_clicked(bool checked) {
  checked ? ui_.measurementInstrumentWidget->showExpanded() : ui_.measurementInstrumentWidget->hideCollapsed();
}

void DisplayUniformityMeasurementView::onDeviceCalibrationChanged(bool isCalibrated) {
  // Losing the calibration also takes the start button out of reach, because it sits on the grid
  // page.
  if (!isCalibrated) {
    ui_.colorGridStackWidget->setCurrentWidget(ui_.deviceCalibrationPage);
    return;
  }
  ui_.colorGridStackWidget->setCurrentWidget(ui_.ColorGridPage);
  rebuildGrid();
}

void DisplayUniformityMeasurementView::on_btnRecalibrate_clicked() {
  if (DeviceDisplayMeasurementBase* panel = instrumentPanel())
    panel->clearCalibration();
  // The page is switched at once, without waiting for the panel to report the change, and also
  // when there is no panel.
  ui_.colorGridStackWidget->setCurrentWidget(ui_.deviceCalibrationPage);
}

void DisplayUniformityMeasurementView::on_chbAcceleratedMode_stateChanged(int state) {
  auto* gen2 = zaDavGen2();
  // Without this controller the change is neither sent nor stored.
  if (!gen2)
    return;
  // Only a full check counts as on; a partial state would be off.
  const bool on = state == Qt::Checked;
  setAdaptiveMeasurements(gen2->mode(), on);
  DisplayUniformityInfo::setAcceleratedMode(on);
}

void DisplayUniformityMeasurementView::onDeviceOnline(bool online) {
  deviceStatus().setDeviceOnline(online);
  // Runs for devices coming online and going offline alike: any other kind hides the accelerated
  // mode.
  if (DeviceSettings::instance()->defaultDisplayDeviceKind() != kZaDavKind) {
    ui_.acceleratedModeWidget->hide();
    return;
  }
  if (auto* gen2 = zaDavGen2()) {
    ui_.acceleratedModeWidget->show();
    // The check box's state is sent again, so the device follows what the page shows.
    setAdaptiveMeasurements(gen2->mode(), ui_.chbAcceleratedMode->isChecked());
  }
}

void DisplayUniformityMeasurementView::onDeviceModeChanged(const QString& deviceMode) {
  // Both must hold: the controller is present and its kind is the chosen display device. Otherwise
  // only the label below changes.
  if (zaDavGen2() && DeviceSettings::instance()->defaultDisplayDeviceKind() == kZaDavKind) {
    const bool on = ui_.chbAcceleratedMode->isChecked();
    DisplayUniformityInfo::setAcceleratedMode(on);
    // The mode comes from the signal's argument rather than from the controller, so the setting
    // goes with the mode just announced.
    setAdaptiveMeasurements(deviceMode.toStdString(), on);
  }
  ui_.lblBackingStatus->setText(deviceMode);
}

// ---- Runs and files ----------------------------------------------------------------

void DisplayUniformityMeasurementView::on_btnStartMeasurement_clicked() {
  if (!host_ || !model_)
    return;
  // The run's own Next key lands here once a run has ended: a complete grid
  // is measured over only when the user says so, and stays until the new
  // run has measured every cell.
  keptMeasurements_.clear();
  // An incomplete grid is measured over without a question, and nothing is kept of it.
  if (model_->info()->hasAllMeasurements()) {
    if (!MessagePresenter::askYesNoOverActiveWindow(
            tr("Every area of the grid is measured. Measure the grid again?\n\nThe present results are kept "
               "unless the new run measures every area.")))
      return;
    // A copy is needed because the run measures into the model's own list. A non-empty copy also
    // tells onMeasurementsDone that there is a grid to restore.
    keptMeasurements_ = model_->measurements();
  }
  // Noted before the host is called, so runDisplayIndex() already names the display when the host
  // starts; it is -1 until the first run.
  runDisplayIndex_ = model_->displayIndex();
  host_->showOnScreen(runDisplayIndex_);
}

// Tells three ends apart. A run left over a complete grid restores that grid without saving. A run
// left over an incomplete grid gets a new plan, and the completeness check in saveMeasurements
// decides the step. A run that ended well is saved.
void DisplayUniformityMeasurementView::onMeasurementsDone(bool success) {
  if (!model_)
    return;
  if (!success && !keptMeasurements_.isEmpty()) {
    // A run left over a complete grid gives the earlier results back; they
    // were saved when they were measured.
    model_->measurements() = keptMeasurements_;
    // The model holds its own copy by now, so clearing this one does not touch the restored grid.
    keptMeasurements_.clear();
    rebuildGrid();
    emit sgWorkflowStepSetGreen(kMeasuringStep, true);
    return;
  }
  // The earlier grid is given up here, so a later end signal cannot bring it back over newer
  // results.
  keptMeasurements_.clear();
  // A run that did not end drops its partial readings.
  if (!success)
    model_->info()->createUniformityPatches(RunningWorkflow::kind() == kUniformityWorkflow ? 1 : 0);
  rebuildGrid();
  saveMeasurements();
}

void DisplayUniformityMeasurementView::onSaveButtonPressed(Step) { saveMeasurements(); }

void DisplayUniformityMeasurementView::saveMeasurements() {
  // An incomplete grid is not written and brings up no message; the step just loses its green
  // mark.
  if (!model_ || !model_->info()->hasAllMeasurements()) {
    emit sgWorkflowStepSetGreen(kMeasuringStep, false);
    rebuildGrid();
    return;
  }
  std::unique_ptr<Cxf3UniformityFile1_1> file(Cxf3UniformityFile1_1::create(kFileVersion1_1));
  // The grid counts as kept only once its file reads it back; until then
  // leaving asks, and a file that does not give the grid back is a failed
  // save.
  if (file && file->saveAssetFile(*model_)) {
    // The path is taken before the reset, because the file object that knows it is gone
    // afterwards.
    const QString path = file->assetFilePath();
    // The writer is destroyed before the same path is opened for reading, so the read-back does
    // not run beside it.
    file.reset();
    // Sent as soon as the file is written, and so also when the read-back then fails.
    emit sgRebuildAssetView(RunningWorkflow::kind());
    if (uniformitymeasurementview::gridReadsBack(path, *model_)) {
      emit sgWorkflowStepSetGreen(kMeasuringStep, true);
      rebuildGrid();
      return;
    }
  }
  // Three failures end here with one message: no file object, a failed write, and a file that does
  // not give the grid back.
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                         Product::applicationName(), tr("Unable to save the measurements."));
  emit sgWorkflowStepSetGreen(kMeasuringStep, false);
  rebuildGrid();
}

void DisplayUniformityMeasurementView::onImportButtonPressed(Step workflowStep) {
  // Import requests for other workflow steps are ignored.
  if (workflowStep == kMeasuringStep)
    importMeasurements();
}

void DisplayUniformityMeasurementView::importMeasurements() {
  if (!model_)
    return;
  // A cancelled dialog gives an empty path, which ends the import before the question about held
  // readings is asked.
  const QString path = ChartFileDialog::getOpenFileName(
      this, tr("Select Display Uniformity Measurements"), WorkspaceUtilities::displayUniformityMeasurementsPath(),
      tr("Measurements (*%1)").arg(QString::fromLatin1(Cxf3UniformityFile::kAssetFileExtension)));
  // The file's grid takes the place of the one held: over a grid no file
  // keeps, the question first.
  if (path.isEmpty() || !WidgetHooks::readingsMayGo())
    return;
  // A file is read by the kind of its version: the current layout with every
  // grey level, or the older one with the white cells only.
  bool loaded = false;
  try {
    // A file that is no CxF document at all is refused here with the one
    // message below.
    QFile probe(path);
    // A file that cannot be opened gives an empty text, which goes through the same version check
    // as any other.
    const QString text = probe.open(QIODevice::ReadOnly) ? QString::fromUtf8(probe.readAll()) : QString();
    // The exception is caught below, so a refused file is logged with its path and then reported
    // like any other failed load.
    if (Cxf3UniformityFile::fileVersionOfText(text) == Cxf3UniformityFile::kVersionUnknown)
      throw std::runtime_error("Not a uniformity file: " + path.toStdString());
    int version = 0;
    std::unique_ptr<Cxf3UniformityFile> file(Cxf3UniformityFile1_1::open(path, version));
    // A null result means the current layout's reader did not take the file; the base class then
    // reads it instead.
    if (!file)
      file = std::make_unique<Cxf3UniformityFile>(KvCT::ColorToolsLogger::getStream(0));
    // The model itself is the target here, whereas gridReadsBack loads into a separate copy.
    loaded = file->loadAssetFile(path, *model_);
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  if (loaded) {
    // The readings shown are the file's.
    model_->info()->keepGridAsItStands();
    rebuildGrid();
    emit sgWorkflowStepSetGreen(kMeasuringStep, true);
    return;
  }
  // A thrown error and a plain false from the loader both end here; the details of a thrown one
  // are only in the log.
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                         tr("Unable to load the measurements."));
  emit sgWorkflowStepSetGreen(kMeasuringStep, false);
}
