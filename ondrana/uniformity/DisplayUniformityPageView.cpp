#include "DisplayUniformityPageView.h"

#include "ConfirmationMessage.h"
#include "DisplayMeasurePatchesUtility.h"
#include "DisplayTimings.h"
#include "DisplayUniformityMeasurementModel.h"
#include "InstructionPageParts.h"
#include "MeasuredColorValue.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "WorkflowModel.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

DisplayUniformityPageView::DisplayUniformityPageView(DisplayUniformityMeasurementModel* model, int deviceKind,
                                                     const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent), model_(model), deviceKind_(deviceKind) {
  qRegisterMetaType<ConfirmationMessage*>("ConfirmationMessage*");
  indicator_ = new MonitorCalibrationIndicatorWindow(this);
  instruction_ = InstructionPageParts::addInstructionText(indicator_);

  picture_ = new QLabel(this);
  picture_->setObjectName("pictureLabel");
  picture_->setAlignment(Qt::AlignCenter);
  picture_->hide();

  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayUniformityPageView::onNextPageClicked);
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, this,
          &DisplayUniformityPageView::onPreviousPageClicked);
  connect(this, &DisplayUniformityPageView::sgShowConfirmationDialog, this,
          &DisplayUniformityPageView::showConfirmationDialog, Qt::QueuedConnection);
}

DisplayUniformityPageView::~DisplayUniformityPageView() = default;

int DisplayUniformityPageView::gridSize() const {
  const int size = model_ && model_->info() ? model_->info()->gridSize : 3;
  return size == 5 ? 5 : 3;
}

QRect DisplayUniformityPageView::placeRect(int place) const {
  const int n = gridSize();
  const int row = place / n;
  const int column = place % n;
  const int w = width() / n;
  const int h = height() / n;
  return QRect(column * w, row * h, w, h);
}

void DisplayUniformityPageView::showPage(ePageAction action) {
  BaseDeviceView::showPage(action);
  readings_.clear();
  place_ = 0;
  measuring_ = true;
  plainGrey_ = false;
  setReady(true);
  InstructionPageParts::setNavigationEnabled(indicator_, true);
  show();
  indicator_->show();
  indicator_->raise();
  emit sgUniformityCorrectionStart();
  updatePage();
}

void DisplayUniformityPageView::hidePage() {
  measuring_ = false;
  hide();
  indicator_->close();
  picture_->hide();
}

void DisplayUniformityPageView::deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) {}

void DisplayUniformityPageView::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController*, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!measuring_ || isReady())
    return;  // not asked for by this page
  setReady(true);
  auto value = std::make_unique<KvCT::MeasuredColorValue>(eIlluminationEmissive, nullptr);
  if (!measurements.empty() && processMeasurements(measurements.back(), *value)) {
    readings_.push_back(std::move(value));
    ++place_;
  }
  if (place_ >= gridSize() * gridSize()) {
    hidePage();
    emit sgUniformityCorrectionComplete(true);
    emit sgChangePage(PageActionNext, WorkflowModel::workflowType());
    return;
  }
  // The next place: the user moves the instrument and presses Next.
  InstructionPageParts::setNavigationEnabled(indicator_, true);
  placeIndicatorWindow();
  update();
}

ConfirmationMessage* DisplayUniformityPageView::confirmationMessage(QWidget*) { return nullptr; }

void DisplayUniformityPageView::updateIndicatorTitle() {
  indicator_->setTitle(tr("Check My Display For Uniformity"));
  indicator_->setImage(DisplayMeasurePatchesUtility::instance()->lcdMonitorUniformityPixmap());
}

void DisplayUniformityPageView::updatePage() {
  updateIndicatorTitle();
  instruction_->setText(tr("Please place the device at the center of the orange ring and press Next."));
  placeIndicatorWindow();
}

void DisplayUniformityPageView::placeIndicatorWindow() {
  // Grown to its text and kept off the place being measured.
  InstructionPageParts::fitText(instruction_);
  auto place = [this] {
    if (place_ < gridSize() * gridSize())
      indicator_->placeAwayFrom(rect(), placeRect(place_));
  };
  place();
  // Again once the window has taken its title and picture, which reach it
  // through its own queued signals.
  QTimer::singleShot(0, this, place);
}

void DisplayUniformityPageView::resizeEvent(QResizeEvent* event) {
  BaseDeviceView::resizeEvent(event);
  placeIndicatorWindow();
}

void DisplayUniformityPageView::showUniformityMessage(bool show) {
  if (show)
    emit sgShowMessage(tr("Measuring the uniformity of the display."));
  else
    emit sgHideMessage();
}

void DisplayUniformityPageView::setPlainGrey(bool on) {
  plainGrey_ = on;
  update();
}

void DisplayUniformityPageView::showConfirmationDialog(ConfirmationMessage* message) {
  InstructionPageParts::showReminder(message);
  if (measuring_)
    InstructionPageParts::setNavigationEnabled(indicator_, true);
}

void DisplayUniformityPageView::onNextPageClicked() {
  if (!measuring_ || !isReady())
    return;
  InstructionPageParts::setNavigationEnabled(indicator_, false);
  update();
  picture_->hide();
  scheduleMeasurement();
}

void DisplayUniformityPageView::onPreviousPageClicked() {
  const int type = WorkflowModel::workflowType();
  hidePage();
  emit sgUniformityCorrectionComplete(false);
  emit sgChangePage(PageActionBack, type);
}

void DisplayUniformityPageView::onDelayedMeasureNextPatch() {
  if (measuring_)
    measureNextPatch();
}

void DisplayUniformityPageView::scheduleMeasurement() {
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                     &DisplayUniformityPageView::onDelayedMeasureNextPatch);
}

void DisplayUniformityPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (plainGrey_) {
    painter.fillRect(rect(), plainGreyColor());
    return;
  }
  painter.fillRect(rect(), Qt::black);
  const int n = gridSize();
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  for (int place = 0; place < n * n; ++place)
    painter.drawRect(placeRect(place).adjusted(0, 0, -1, -1));
  if (place_ >= n * n)
    return;
  // The place being measured: white, with the ring the instrument goes on.
  const QRect cell = placeRect(place_);
  painter.fillRect(cell, Qt::white);
  const int radius = std::min(cell.width(), cell.height()) / 5;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 140, 0), 6));
  painter.drawEllipse(cell.center(), radius, radius);
}
