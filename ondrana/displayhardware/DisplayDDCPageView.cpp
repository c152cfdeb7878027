/*
 * Fills the screen with one colour at a time while a monitor is being adjusted, above a black
 * strip with the status text, the current step and a progress bar. activate() resets what is shown
 * and then starts the model, whose signals come back to the private slots: colours go to the
 * painter, texts to the labels. statusesSeen_ and stepCounter_ carry the step numbering from one
 * status to the next until onCalibrationDone clears them. Both ways out, going back and finishing,
 * hide the page before they emit their signal.
 */
#include "displayhardware/DisplayDDCPageView.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "core/DeviceColorValues.h"
#include "core/Logger.h"
#include "core/OverrideCursor.h"
#include "display/ScreenPatchesPainter.h"
#include "settings/Utilities.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ddcpage {

// Opens a row with a 20 pixel margin and a stretch; closeRow adds the mirror image, so what is put
// between the two calls stays centred.
QHBoxLayout* paddedRow() {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addSpacing(20);
  row->addStretch();
  return row;
}

void closeRow(QHBoxLayout* row) {
  row->addStretch();
  row->addSpacing(20);
}

QLabel* whiteLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setStyleSheet(QStringLiteral("color: white;"));
  return label;
}

} // namespace ddcpage

DisplayDDCPageView::DisplayDDCPageView(DisplayDDCPageModel* model, const std::string& deviceIdentifier,
                                       QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent), model_(model) {
  setWindowState(Qt::WindowFullScreen);
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  auto* painter = new ScreenPatchesPainter(this);
  setPatchPainter(painter);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  // Stretch 1 against none for the bottom strip gives the patch all the height that the strip does
  // not need.
  page->addWidget(painter, 1);

  auto* bottom = new QWidget(this);
  bottom->setPalette(black);
  bottom->setAutoFillBackground(true);
  auto* panel = new QVBoxLayout(bottom);
  panel->setContentsMargins(0, 0, 0, 25);
  panel->setSpacing(0);
  page->addWidget(bottom);

  status_ = ddcpage::whiteLabel(bottom);
  status_->setText(tr("Checking for Dispilot..."));
  step_ = ddcpage::whiteLabel(bottom);
  step_->hide();
  progress_ = new QProgressBar(bottom);
  progress_->setMaximumWidth(400);
  progress_->hide();
  if (QApplication::desktop()->width() > 2000) {
    QFont larger = status_->font();
    larger.setPointSize(larger.pointSize() + 2);
    status_->setFont(larger);
    step_->setFont(larger);
  }

  QHBoxLayout* first = ddcpage::paddedRow();
  first->addWidget(status_);
  ddcpage::closeRow(first);
  panel->addSpacing(10);
  panel->addLayout(first);
  QHBoxLayout* second = ddcpage::paddedRow();
  second->addWidget(step_);
  second->addSpacing(10);
  second->addWidget(progress_);
  ddcpage::closeRow(second);
  panel->addSpacing(10);
  panel->addLayout(second);

  // Without a model the page is still built in full, but nothing drives it.
  if (model_) {
    assertConnect(model_, SIGNAL(sgDisplayPatchForDDC(int, int, int)), this,
                  SLOT(onDisplayPatchForDDC(int, int, int)));
    assertConnect(model_, SIGNAL(sgCalibrationDone(eCalibrationResult, int)), this,
                  SLOT(onCalibrationDone(eCalibrationResult, int)));
    // An error leaves the page exactly as the back action does.
    assertConnect(model_, SIGNAL(sgDDCError()), this, SLOT(onPreviousPageClicked()));
    assertConnect(model_, SIGNAL(sgIsAppleDisplay(bool, bool)), this, SLOT(onIsAppleDisplay(bool, bool)));
    assertConnect(model_, SIGNAL(sgDisplayHasInternalLUTs(bool)), this, SLOT(onDisplayHasInternalLUTs(bool)));
    // Qt compares normalised signatures, in which a const reference counts as a plain value, so
    // this text matches the slot's const KvCT::RgbColorValue& parameter.
    assertConnect(model_, SIGNAL(sgDisplayColor(KvCT::RgbColorValue)), this,
                  SLOT(onDisplayColor(KvCT::RgbColorValue)));
  }
}

// The model starts last, so a signal it sends from within start() finds the page shown, the white
// patch set and the bar's range ready.
void DisplayDDCPageView::activate() {
  OverrideCursor wait(Qt::WaitCursor);
  setGeometry(Utilities::screenOfMainWindow());
  setWindowState(Qt::WindowFullScreen);
  show();
  // The label may still hold the text of an earlier run, so it is set again.
  status_->setText(tr("Checking for Dispilot..."));
  onDisplayPatchForDDC(255, 255, 255);
  // No pointer may lie over a patch; hideEvent brings the arrow back.
  setCursor(Qt::BlankCursor);
  progress_->hide();
  progress_->reset();
  progress_->setRange(0, Product::ddcProgressSteps());
  step_->hide();
  if (model_) {
    model_->setPrecalibrationView(this);
    model_->start();
  }
}

void DisplayDDCPageView::onDisplayPatchForDDC(int red, int green, int blue) {
  auto channel = [](int value) { return value >= 0 && value <= 255; };
  // One channel outside 0 to 255 makes the whole colour invalid, with no clamping: (255, 0, 0) is
  // red, but (256, 0, 0) gives an empty QColor. The log line still shows the numbers asked for.
  const QColor color = channel(red) && channel(green) && channel(blue) ? QColor(red, green, blue) : QColor();
  displayPatch(color);
  logDisplayInfo(QStringLiteral("onDisplayPatchForDDC: Done painting %1  %2  %3").arg(red).arg(green).arg(blue));
}

void DisplayDDCPageView::onDisplayColor(const KvCT::RgbColorValue& rgb) {
  // A fractional channel is cut, not rounded: 127.9 would be painted as 127.
  onDisplayPatchForDDC(int(rgb.R()), int(rgb.G()), int(rgb.B()));
}

void DisplayDDCPageView::onIsAppleDisplay(bool isApple, bool isContrastSupported) {
  if (isApple)
    status_->setText(tr("Korvel DPL (Dispilot) is now optimizing the luminance of your display."));
  else if (isContrastSupported)
    status_->setText(
        tr("Korvel DPL (Dispilot) is now optimizing the contrast, color temperature and luminance of your display."));
  else
    status_->setText(tr("Korvel DPL (Dispilot) is now optimizing the color temperature and luminance of your display."));
}

void DisplayDDCPageView::onDisplayHasInternalLUTs(bool) {}

// A repeated status changes nothing. The total is worked out again at each new status: 1 and then
// 2 show "Step 1 of 6" and "Step 2 of 6", while a run that opens with 2 shows "Step 1 of 5".
void DisplayDDCPageView::onPrecalStatus(int status) {
  if (statusesSeen_.contains(status))
    return;
  statusesSeen_.append(status);
  // Setting the contrast is a step only for monitors that report it.
  stepTotal_ = statusesSeen_.contains(1) ? 6 : 5;
  if (step_->isHidden()) {
    step_->clear();
    step_->show();
  }
  QString text;
  switch (status) {
    case 1:
      text = tr("[Step %1 of %2] Setting optimum contrast...");
      break;
    case 2:
      // The bar stays away until the next setPrecalProgress call shows it again.
      progress_->hide();
      text = tr("[Step %1 of %2] Setting target luminance...");
      break;
    case 3:
      text = tr("[Step %1 of %2] Measuring calibration patches...");
      break;
    case 5:
      text = tr("[Step %1 of %2] Building color transform...");
      break;
    case 6:
      text = tr("[Step %1 of %2] Loading input data tables...");
      break;
    case 8:
      text = tr("[Step %1 of %2] Loading output data tables...");
      break;
    default:
      // A status without a text, such as 4, is remembered but not counted, so the numbering goes
      // on without a gap.
      return;
  }
  ++stepCounter_;
  step_->setText(text.arg(stepCounter_).arg(stepTotal_));
}

void DisplayDDCPageView::setPrecalProgress(int count) {
  // isHidden() looks at the bar's own state, so the test also holds while the page itself is not
  // on screen.
  if (progress_->isHidden())
    progress_->show();
  progress_->setValue(count);
}

void DisplayDDCPageView::hideAll() {
  hide();
  progress_->hide();
  step_->hide();
}

void DisplayDDCPageView::onPreviousPageClicked() {
  hideAll();
  emit sgChangePage(PageActionBack);
}

void DisplayDDCPageView::onCalibrationDone(eCalibrationResult calResult, int statusCode) {
  hideAll();
  // Cleared before the signal goes out, so a receiver that starts another run at once begins again
  // at step 1.
  statusesSeen_.clear();
  stepCounter_ = 0;
  emit sgCalibrationDone(calResult, statusCode);
}

void DisplayDDCPageView::paintEvent(QPaintEvent* event) {
  ScreenPatchesPainter* painter = patchPainter();
  // The surface takes the colour only when it changed: its own repaint must
  // not bring the page back here for ever.
  if (!painter->isPainting())
    painter->setStartPainting(true);
  BaseDeviceView::paintEvent(event);
  painter->paintPatch(this, patchColor(), 0, false);
}

void DisplayDDCPageView::hideEvent(QHideEvent* event) {
  setCursor(Qt::ArrowCursor);
  BaseDeviceView::hideEvent(event);
}
