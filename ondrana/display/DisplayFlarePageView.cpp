/*
 * Measures a series of readings from a black screen with the pointer out of the way. A key or
 * button starts the series; after that each accepted reading schedules the next through a timer
 * until the model wants no more. The model's signals drive the progress bar and give the pointer
 * back, while the controller callback leaves the page. Measuring stays set between the readings of
 * a series and is cleared when one is refused or the series ends.
 */
#include "display/DisplayFlarePageView.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "display/DisplayFlarePageModel.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "display/DisplayTimings.h"
#include "core/MeasuredColorValue.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "widgets/NativePainterView.h"
#include "display/ScreenPatchesPainter.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

using KorvelDevice::DeviceController;

// The page's picture and progress bar are laid out inside the painter's native view, so the patch
// fills the page behind them.
DisplayFlarePageView::DisplayFlarePageView(DisplayFlarePageModel* model, const std::string& deviceIdentifier,
                                           QWidget* parent)
    : DisplayReadingPromptView(nullptr, deviceIdentifier, parent), model_(model) {
  auto* painter = new ScreenPatchesPainter(this);
  setPatchPainter(painter);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->addWidget(painter);

  progress_ = new QProgressBar(this);
  progress_->setFixedSize(200, 25);
  progress_->hide();
  // The painter's own layout holds its native view: the page's widgets go
  // over the view.
  auto* inside = new QVBoxLayout(painter->nativeView());
  inside->addStretch();
  auto* pictureRow = new QHBoxLayout;
  pictureRow->addStretch();
  pictureRow->addWidget(pictureLabel());
  pictureRow->addStretch();
  inside->addLayout(pictureRow);
  inside->addStretch();
  auto* progressRow = new QHBoxLayout;
  progressRow->setSpacing(0);
  progressRow->addSpacing(20);
  progressRow->addWidget(progress_);
  progressRow->addSpacing(20);
  inside->addLayout(progressRow);
  inside->addSpacing(10);

  indicatorWindow()->setTask(
      DisplayMeasurePatchesUtility::instance()->captionPixmap(QStringLiteral("Veilguard%1").arg(QChar(0x2122))));
  if (model_) {
    connect(model_, &DisplayFlarePageModel::sgMeasureInProgress, this,
            &DisplayFlarePageView::onFlareMeasurementPartiallyComplete);
    connect(model_, &DisplayFlarePageModel::sgFlareMeasurementCompleted, this,
            &DisplayFlarePageView::onFlareMeasurementCompleted);
  }
}

void DisplayFlarePageView::startPage() {
  presentPage(model_ ? model_->displayIndex() : 0);
  progress_->reset();
  progress_->hide();
  checkDeviceMode();
  showAndGrab();
  // Showing the page again drops a series broken off earlier, so its readings do not count towards
  // the new one.
  if (model_)
    model_->reset();
}

// Called again for each step of the progress, so the blank cursor is pushed only when none is in
// force; a second push would need a second restore.
void DisplayFlarePageView::hidePointer() {
  if (!QApplication::overrideCursor() || QApplication::overrideCursor()->shape() != Qt::BlankCursor) {
    QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    pointerHidden_ = true;
  }
  // Moves the pointer on every call, even when it is already blank. In a page of 1920 by 1080 the
  // corner is (1919, 1079), so it lands at (1819, 979).
  QCursor::setPos(mapToGlobal(rect().bottomRight() - QPoint(100, 100)));
}

void DisplayFlarePageView::restorePointer() {
  // Takes away only a blank cursor that this page has pushed. If another shape now lies on top, it
  // is left alone, and the flag is cleared either way.
  if (pointerHidden_ && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor)
    QApplication::restoreOverrideCursor();
  pointerHidden_ = false;
}

void DisplayFlarePageView::hidePage() {
  // Covers leaving the page in the middle of a series, when no completion signal has restored the
  // pointer.
  restorePointer();
  DisplayReadingPromptView::hidePage();
}

void DisplayFlarePageView::startReading() {
  setDeviceButton(false);
  indicatorWindow()->setPreviousEnabled(false);
  indicatorWindow()->setNextEnabled(false);
  hidePointer();
  pictureLabel()->hide();
  displayPatch(Qt::black);
  progress_->show();
  setMeasuring(true);
  // The wait gives the black patch time to appear before the instrument reads it.
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this, &DisplayFlarePageView::onDelayedMeasureNextPatch);
}

void DisplayFlarePageView::onDelayedMeasureNextPatch() {
  // The page may have been hidden while the timer ran; no reading is asked for then.
  if (isVisible())
    measureNextPatch();
}

void DisplayFlarePageView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!controller || measurements.empty())
    return;
  if (!acceptsReading(controller, measurements, KorvelDevice::kKvDeviceModeSpotEmission())) {
    // Nothing is out now: a key may start the series again.
    setMeasuring(false);
    return;
  }
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  if (!processMeasurements(measurements.front(), value)) {
    setMeasuring(false);
    return;
  }
  // True means that another reading is wanted, so black is set again and the timer restarted. On
  // the last reading the model's completion signal has already filled the bar and restored the
  // pointer by the time this returns false.
  if (model_ && model_->addFlareMeasurement(value)) {
    displayPatch(Qt::black);
    // Each reading is asked for only after the one before has been stored, so two are not
    // requested at once by this chain.
    QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                       &DisplayFlarePageView::onDelayedMeasureNextPatch);
    return;
  }
  setMeasuring(false);
  // The patch goes back to white before the page is hidden, and the page is hidden before the
  // change is announced.
  displayPatch(Qt::white);
  hidePage();
  emit sgChangePage(PageActionNext);
}

// The value runs from 0 to 4 with a maximum of 5, so the bar does not fill here; the completion
// handler fills it.
void DisplayFlarePageView::onFlareMeasurementPartiallyComplete(int value, int maximum) {
  progress_->setMaximum(maximum);
  progress_->setValue(value);
  if (value < maximum)
    hidePointer();
}

void DisplayFlarePageView::onFlareMeasurementCompleted(bool) {
  progress_->setValue(progress_->maximum());
  restorePointer();
}

void DisplayFlarePageView::paintEvent(QPaintEvent* event) {
  // While the picture prompts the user the page paints as a plain widget. Once startReading has
  // hidden it, painting goes to the device view's own handler.
  if (pictureLabel()->isVisible()) {
    QWidget::paintEvent(event);
    return;
  }
  BaseDeviceView::paintEvent(event);
}
