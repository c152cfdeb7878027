/*
 * Paints the reference patches of a QA run one after another and passes each usable reading on to
 * the model. startMeasuring sets the model back and starts a timer; from there every patch is
 * painted, left to stand for readingStepMs and then read through measureNextPatch. Readings come
 * back in deviceControllerDidReceiveMeasurement, which paints the next patch until the model
 * reports none left. Timers and readings can arrive after a cancel, so their handlers look at
 * cancelled_ first.
 */
#include "display/DisplayMeasureQAPatchesView.h"

#include "instruments/DeviceController.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayTimings.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "display/MeasuringPageSupport.h"
#include "settings/MessagePresenter.h"
#include "display/ScreenPatchesPainter.h"
#include "settings/Utilities.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using KorvelDevice::DeviceController;

namespace {


// Adds up the widths of the screens however they are arranged: two screens of 1280 give 2560,
// which passes the limit of 2000 for the larger font, even when one stands above the other.
int qaDesktopWidth() {
  int width = 0;
  for (QScreen* screen : QGuiApplication::screens())
    width += screen->geometry().width();
  return width;
}

}  // namespace

DisplayMeasureQAPatchesView::DisplayMeasureQAPatchesView(DisplayMeasureQAPatchesModel* model,
                                                         const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent), model_(model) {
  painter_ = new ScreenPatchesPainter(this);
  setPatchPainter(painter_);
  QPalette black = palette();
  // All three groups are set, so the page stays black when its window loses focus or is disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    black.setColor(group, QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  auto* bar = new QWidget(this);
  bar->setPalette(black);
  bar->setAutoFillBackground(true);
  cancelButton_ = new QPushButton(tr("Cancel"), bar);
  cancelButton_->setObjectName(QStringLiteral("cancelButton"));
  statusLabel_ = new QLabel(bar);
  QPalette white = statusLabel_->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  statusLabel_->setPalette(white);
  if (qaDesktopWidth() > 2000) {
    QFont larger = cancelButton_->font();
    larger.setPointSize(larger.pointSize() + 2);
    cancelButton_->setFont(larger);
    statusLabel_->setFont(larger);
  }
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addSpacing(20);
  row->addWidget(new QWidget(bar));
  row->addWidget(cancelButton_);
  row->addSpacerItem(new QSpacerItem(50, 5, QSizePolicy::Fixed, QSizePolicy::Fixed));
  row->addWidget(statusLabel_);
  row->addSpacing(20);
  auto* barLayout = new QVBoxLayout(bar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->addLayout(row);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The stretch of 1 gives the painter all the height the bar does not need.
  layout->addWidget(painter_, 1);
  layout->addWidget(bar);

  pointer_ = new measuringpage::Pointer(this);
  connect(cancelButton_, &QPushButton::clicked, this, &DisplayMeasureQAPatchesView::cancelProcess);
  connect(model_, &DisplayMeasureQAPatchesModel::sgStatusMessage, this, &DisplayMeasureQAPatchesView::onStatusMessage);
}

DisplayMeasureQAPatchesView::~DisplayMeasureQAPatchesView() = default;

// Undoes what an earlier run left on the page. cancelled_ has to be false before the timer fires,
// or onMeasureNextPatch would return without painting.
void DisplayMeasureQAPatchesView::startMeasuring() {
  cancelButton_->setText(tr("Cancel"));
  cancelButton_->setEnabled(true);
  measuringpage::coverScreen(*this);
  cancelled_ = false;
  // A record without reference patches has nothing to measure: the run
  // ends at once as failed.
  if (!model_->onPageShown()) {
    end(false);
    return;
  }
  QTimer::singleShot(DisplayTimings::current().runStartMs, this,
                     &DisplayMeasureQAPatchesView::onMeasureNextPatch);
}

void DisplayMeasureQAPatchesView::onMeasureNextPatch() {
  if (cancelled_)
    return;
  hideCursor();
  // Serves the first patch of a run; later ones are painted by the reading handler. The wait that
  // follows lets the colour stand on the screen before it is read.
  displayPatch(model_->currentPatchColour());
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                     &DisplayMeasureQAPatchesView::onDelayedMeasureNextPatch);
}

void DisplayMeasureQAPatchesView::onDelayedMeasureNextPatch() {
  if (!cancelled_)
    measureNextPatch();
}

void DisplayMeasureQAPatchesView::deviceControllerDidReceiveMeasurement(
    DeviceController*, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (cancelled_ || measurements.empty())
    return;
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  if (!processMeasurements(measurements.front(), value))
    return;
  // The model has moved on to the next patch when this returns true, so currentPatchColour already
  // gives the colour to paint now.
  if (model_->processMeasurement(value)) {
    displayPatch(model_->currentPatchColour());
    QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                       &DisplayMeasureQAPatchesView::onDelayedMeasureNextPatch);
    return;
  }
  // Every patch was read: stored only when every reading converted.
  end(model_->conversionSucceeded());
}

// The page is hidden before the signals go out, so receivers find it closed. The model's signal
// comes before the page's own.
void DisplayMeasureQAPatchesView::end(bool success) {
  hidePage();
  emit model_->sgMeasurementsDone(success);
  emit sgMeasurementsDone(success);
}

void DisplayMeasureQAPatchesView::deviceControllerStepChanged(DeviceController* controller,
                                                              KorvelDevice::DeviceControllerStep step) {
  if (measuringpage::followStep(*this, controller, step))
    emit sgMeasurementsDone(false);
}

void DisplayMeasureQAPatchesView::cancelProcess() {
  if (cancelled_)
    return;
  // Set before end, so a timer or reading still to come does nothing, and a second click returns
  // above without reporting the end twice.
  cancelled_ = true;
  measuringpage::showCanceling(cancelButton_, statusLabel_, tr("Canceling...."), *pointer_);
  end(false);
}

void DisplayMeasureQAPatchesView::hidePage() {
  painter_->setStartPainting(false);
  statusLabel_->clear();
  hide();
}

void DisplayMeasureQAPatchesView::onStatusMessage(const QString& message) { statusLabel_->setText(message); }

void DisplayMeasureQAPatchesView::hideCursor() { pointer_->hide(); }

void DisplayMeasureQAPatchesView::mouseMoveEvent(QMouseEvent* event) {
  pointer_->moved();
  BaseDeviceView::mouseMoveEvent(event);
}

void DisplayMeasureQAPatchesView::paintEvent(QPaintEvent* event) {
  // Painting is switched on by the first paint after the page is shown, and hidePage switches it
  // off again for the next run.
  if (!painter_->isPainting())
    painter_->setStartPainting(true);
  BaseDeviceView::paintEvent(event);
}
