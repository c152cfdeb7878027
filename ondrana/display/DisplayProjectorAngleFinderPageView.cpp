/*
 * Runs the projector aiming page: it projects a pattern, waits for the picture to settle, has the
 * instrument read it and hands the reading to the model. A series starts in beginSeries and then
 * feeds itself, since each accepted reading asks for the next in
 * deviceControllerDidReceiveMeasurement. The model answers through four signals, which change the
 * pattern, show a relocation message, report a failed white reading or end the page. pattern_,
 * relocation_ and the patch colour decide what paintEvent draws, so they must be set before a
 * repaint. seriesRunning_ guards the loop: whatever ends a series lowers it, and a reading
 * arriving later is dropped.
 */
#include "display/DisplayProjectorAngleFinderPageView.h"

#include "instruments/DeviceController.h"
#include "settings/DeviceSettings.h"
#include "display/DisplayTimings.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/Utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initProjectorArrowImages() { Q_INIT_RESOURCE(DisplayAngleFinderImages); }

namespace {
// Full-screen ground behind the messages and the relocation arrow.
const QColor kMessageGrey(100, 100, 100);

// Each page constructed calls this, but the once flag lets the registration run a single time.
void registerProjectorArrowImages() {
  static std::once_flag once;
  std::call_once(once, initProjectorArrowImages);
}

// The direction is put in already translated: "left and too high" gives "pointing too far left and
// too high". The class's own tr() is called because a free function has no translation context.
QString farMessage(const QString& direction) {
  return DisplayProjectorAngleFinderPageView::tr(
             "The measurement device is pointing too far %1.  <br>Align the measurement device until the optics are "
             "pointing at the center of the projected image and then try again.")
      .arg(direction);
}
}  // namespace

DisplayProjectorAngleFinderPageView::DisplayProjectorAngleFinderPageView(DisplayProjectorAngleFinderPageModel* model,
                                                                         const std::string& deviceIdentifier,
                                                                         QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent), model_(model) {
  // Must come before the first arrow is painted: QPixmap turns a path it cannot find into a null
  // picture, and nothing would be drawn.
  registerProjectorArrowImages();

  message_ = new QLabel(
      tr("Adjust the measurement device (left/right & up/down) until indicator circle is in the center above, then "
         "click \"Stop\" below."));
  message_->setWordWrap(true);
  message_->setFont(QFont(QStringLiteral("Arial"), 14));
  message_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  continue_ = new QPushButton(tr("Continue without adjustments"));
  cancel_ = new QPushButton(tr("Cancel"));
  tryAgain_ = new QPushButton(tr("Try Again"));

  // One container holds the text and the buttons, so a single show or hide switches them together.
  messageContainer_ = new QWidget(this);
  auto* rows = new QVBoxLayout(messageContainer_);
  auto* labelRow = new QHBoxLayout;
  labelRow->setSpacing(0);
  labelRow->addSpacing(50);
  labelRow->addWidget(message_);
  labelRow->addSpacing(50);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(0);
  buttonRow->addSpacing(20);
  buttonRow->addWidget(new QWidget(messageContainer_));
  buttonRow->addWidget(continue_);
  buttonRow->addWidget(cancel_);
  buttonRow->addWidget(tryAgain_);
  buttonRow->addWidget(new QWidget(messageContainer_));
  buttonRow->addSpacing(20);
  // The label and the buttons were made without a parent. Joining their rows to the container's
  // layout reparents them to the container, which from then on owns them.
  rows->addLayout(labelRow);
  rows->addLayout(buttonRow);
  messageContainer_->hide();

  auto* page = new QVBoxLayout(this);
  // The stretch takes up the free height, which keeps the message near the bottom edge and the
  // middle clear for the arrow.
  page->addStretch();
  page->addWidget(messageContainer_);
  page->addSpacing(50);

  // The page can be built without a model. Uses of model_ further down are guarded for the same
  // reason.
  if (model_) {
    connect(model_, &DisplayProjectorAngleFinderPageModel::sgMeasurementsDone, this,
            &DisplayProjectorAngleFinderPageView::onMeasurementDone);
    connect(model_, &DisplayProjectorAngleFinderPageModel::sgShowNextBarState, this,
            &DisplayProjectorAngleFinderPageView::onNextBarState);
    connect(model_, &DisplayProjectorAngleFinderPageModel::sgRelocateDevice, this,
            &DisplayProjectorAngleFinderPageView::onRelocateDevice);
    connect(model_, &DisplayProjectorAngleFinderPageModel::sgWhitePatchFailed, this,
            &DisplayProjectorAngleFinderPageView::onWhitePatchFailed);
  }
  connect(cancel_, &QPushButton::clicked, this, &DisplayProjectorAngleFinderPageView::cancelProcess);
  connect(tryAgain_, &QPushButton::clicked, this, &DisplayProjectorAngleFinderPageView::onStartProcessAgain);
  connect(continue_, &QPushButton::clicked, this, &DisplayProjectorAngleFinderPageView::onContinueAnyhow);
}

DisplayProjectorAngleFinderPageView::~DisplayProjectorAngleFinderPageView() = default;

// The arrow shows the way to turn the instrument, so it is the opposite of the fault:
// OrientationLeftHigh gives bottomRight. The empty string makes paintEvent draw no arrow.
QString DisplayProjectorAngleFinderPageView::arrowPicture(int outcome) {
  switch (outcome) {
    case OrientationTooFarLeft: return QStringLiteral(":/Projector/right.png");
    case OrientationTooFarRight: return QStringLiteral(":/Projector/left.png");
    case OrientationTooHigh: return QStringLiteral(":/Projector/down.png");
    case OrientationTooLow: return QStringLiteral(":/Projector/up.png");
    case OrientationLeftHigh: return QStringLiteral(":/Projector/bottomRight.png");
    case OrientationRightHigh: return QStringLiteral(":/Projector/bottomLeft.png");
    case OrientationLeftLow: return QStringLiteral(":/Projector/topRight.png");
    case OrientationRightLow: return QStringLiteral(":/Projector/topLeft.png");
    default: return QString();
  }
}

QString DisplayProjectorAngleFinderPageView::messageText() const { return message_->text(); }

// isHidden() reports the container's own state, so the answer does not depend on whether the page
// itself is on the screen.
bool DisplayProjectorAngleFinderPageView::isMessageShown() const { return !messageContainer_->isHidden(); }

void DisplayProjectorAngleFinderPageView::showOnScreen() {
  // Qt hides a widget whose window flags change, so show() has to follow at the end.
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
  const QRect screen = Utilities::screenOfMainWindow();
  // QRect::right() is the last column inside the rectangle, hence the + 1: columns 0 to 1919 make
  // a width of 1920.
  width_ = screen.right() - screen.left() + 1;
  height_ = screen.bottom() - screen.top() + 1;
  setGeometry(screen);
  setWindowState(Qt::WindowFullScreen);
  show();
}

void DisplayProjectorAngleFinderPageView::startMeasuring() {
  showPage(PageActionNext);
  // Pattern and relocation are reset before the page comes up, so that its first paint is one
  // plain colour without an arrow.
  pattern_ = OrientationGood;
  relocation_ = OrientationGood;
  messageContainer_->hide();
  showOnScreen();
  if (model_) {
    // The count is cleared only when the page starts. onStartProcessAgain leaves it alone, so it
    // survives a new try.
    model_->setRetryCount(0);
    model_->onPageShown();
  }
  beginSeries(DisplayTimings::current().pageStartMs);
}

// Puts up the model's first colour, or white without a model, and asks for the first reading after
// the delay. The timer is bound to this object, so it does not fire once the page is destroyed.
void DisplayProjectorAngleFinderPageView::beginSeries(int delayMs) {
  seriesRunning_ = true;
  displayPatch(model_ ? model_->currentPatchColour() : QColor(Qt::white));
  QTimer::singleShot(delayMs, this, &DisplayProjectorAngleFinderPageView::onDelayedMeasureNextPatch);
}

void DisplayProjectorAngleFinderPageView::onDelayedMeasureNextPatch() {
  // A series ended while its first reading waited: nothing more is asked.
  if (seriesRunning_)
    measureNextPatch();
}

void DisplayProjectorAngleFinderPageView::deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                                                      KorvelDevice::DeviceControllerStep step) {
  // The flag goes down before the page is left, so that a reading still on its way is dropped.
  // Steps other than 0, 1 and 6 are ignored.
  if (step == 0 || step == 6) {
    seriesRunning_ = false;
    leavePage();
  } else if (step == 1 && controller) {
    controller->proceed();
  }
}

void DisplayProjectorAngleFinderPageView::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController*, const std::vector<KorvelDevice::Measurement>& measurements) {
  // A reading that comes back after the page was cancelled or its series
  // ended would start a series on a page nobody sees: dropped.
  if (!seriesRunning_) {
    logDisplayInfo("Projector angle finder: a reading outside a series is dropped");
    return;
  }
  // When resumePendingClick() returns true the reading is not judged and no further one is asked
  // for here.
  if (measurements.empty() || resumePendingClick())
    return;
  KvCT::MeasuredColorValue reading(eIlluminationEmissive, nullptr);
  // Only the last measurement of a delivery is used. If processMeasurements turns it down, the
  // series stops and the model never sees it.
  if (!processMeasurements(measurements.back(), reading)) {
    seriesRunning_ = false;
    return;
  }
  if (!model_ || !model_->processMeasurement(reading)) {
    seriesRunning_ = false;
    return;
  }
  // The reading may have ended the series (and the page): then the run's
  // next page owns the instrument.
  if (seriesRunning_ && !isNextPending() && !isPreviousPending())
    measureNextPatch();
}

// repaint() draws at once, where update() would only queue the paint. The sleep then blocks this
// thread until the projected picture has settled; without it the next reading could still catch
// the previous picture. A settle time of 0 skips the sleep.
void DisplayProjectorAngleFinderPageView::displayPatch(const QColor& color) {
  setPatchColor(color);
  repaint();
  Utilities::pumpDeviceEvents();
  if (const int settle = DisplayTimings::current().patchSettleMs; settle > 0)
    QThread::msleep(static_cast<unsigned long>(settle));
}

// Changes the pattern but keeps the patch colour last set by displayPatch, which fills the light
// part of the half-screen patterns. It settles in the same way, so the pattern stands before the
// slot returns.
void DisplayProjectorAngleFinderPageView::onNextBarState(eDeviceOrientationCheck pattern) {
  pattern_ = pattern;
  repaint();
  Utilities::pumpDeviceEvents();
  if (const int settle = DisplayTimings::current().patchSettleMs; settle > 0)
    QThread::msleep(static_cast<unsigned long>(settle));
}

void DisplayProjectorAngleFinderPageView::hidePage() {
  seriesRunning_ = false;
  hide();
}

void DisplayProjectorAngleFinderPageView::cancelProcess() {
  // Lowered ahead of the test below, so the series ends even when the base is the caller and
  // finishes the page itself.
  seriesRunning_ = false;
  // Called by the base while it carries out a page change: the base ends
  // the page itself.
  if (isNextPending() || isPreviousPending())
    return;
  emit sgChangePage(PageActionBack);
  hidePage();
}

void DisplayProjectorAngleFinderPageView::onMeasurementDone(bool success) {
  // The flag goes down before the signal: directly connected receivers run inside the emit and may
  // already bring up another page.
  seriesRunning_ = false;
  emit sgChangePage(success ? PageActionNext : PageActionBack);
  hidePage();
}

void DisplayProjectorAngleFinderPageView::onStartProcessAgain() {
  messageContainer_->hide();
  if (model_)
    model_->onPageShown();
  pattern_ = OrientationGood;
  beginSeries(DisplayTimings::current().readingStepMs);
}

// The model is put back to a new series first, so no readings of the failed one remain when
// continueAnyhow reports success. That report comes back as sgMeasurementsDone, and
// onMeasurementDone then leaves the page.
void DisplayProjectorAngleFinderPageView::onContinueAnyhow() {
  messageContainer_->hide();
  if (model_)
    model_->onPageShown();
  pattern_ = OrientationGood;
  relocation_ = OrientationGood;
  if (model_)
    model_->continueAnyhow();
}

void DisplayProjectorAngleFinderPageView::showMessage(const QString& text) {
  message_->setText(text);
  messageContainer_->show();
}

void DisplayProjectorAngleFinderPageView::onWhitePatchFailed() {
  // Lowered first because displayPatch pumps events, and a reading delivered there must find no
  // series running.
  seriesRunning_ = false;
  displayPatch(kMessageGrey);
  // Only instruments that are not colorimeters get the hint about the shutter.
  if (DeviceSettings::isColorimeterKind(DeviceSettings::instance()->defaultDisplayDeviceKind()))
    showMessage(tr("The measurement device could not detect the projected image. <br>Align the measurement device so "
                   "that the optics are pointing at the center of the projected image and then try again."));
  else
    showMessage(tr("The measurement device could not detect the projected image. <br>Make sure that the shutter is "
                   "open. Align the measurement device so that the optics are pointing at the center of the "
                   "projected image and then try again."));
}

void DisplayProjectorAngleFinderPageView::onRelocateDevice(eDeviceOrientationCheck outcome) {
  seriesRunning_ = false;
  // The full-screen pattern must be back before displayPatch, or the grey would be painted beneath
  // the last dark half.
  pattern_ = OrientationGood;
  displayPatch(kMessageGrey);
  relocation_ = outcome;
  // displayPatch painted before the outcome was stored, so this second paint is the one that draws
  // the new arrow.
  repaint();
  const bool colorimeter = DeviceSettings::isColorimeterKind(DeviceSettings::instance()->defaultDisplayDeviceKind());
  QString text;
  switch (outcome) {
    case OrientationNotOnScreen:
      text = tr("The measurement device is not pointing at the screen.  <br>Align the measurement device until the "
                "optics are pointing at the center of the projected image and then try again.");
      break;
    case OrientationTooFarLeft: text = farMessage(tr("left")); break;
    case OrientationTooFarRight: text = farMessage(tr("right")); break;
    case OrientationLeftHigh: text = farMessage(tr("left and too high")); break;
    case OrientationRightHigh: text = farMessage(tr("right and too high")); break;
    case OrientationLeftLow: text = farMessage(tr("left and too low")); break;
    case OrientationRightLow: text = farMessage(tr("right and too low")); break;
    // High and low on their own do not fit the "too far" sentence of farMessage. They have their
    // own wording, which mentions the holder for instruments that are not colorimeters.
    case OrientationTooHigh:
    case OrientationTooLow: {
      const QString direction = outcome == OrientationTooHigh ? tr("high") : tr("low");
      text = colorimeter ? tr("The measurement device is pointing too %1.  <br>Align the measurement device until the "
                              "optics are pointing at the center of the projected image and then try again.")
                               .arg(direction)
                         : tr("The measurement device is pointing too %1.  <br>Adjust the measurement device's holder "
                              "until the optics are pointing at the center of the projected image and then try again.")
                               .arg(direction);
      break;
    }
    case OrientationTooFarAway:
      text = tr("The measurement device is too far away from the screen.  <br>Move the device closer towards the "
                "center of the projected image and then try again.");
      break;
    case OrientationNoEvaluation: text = tr("Error: Cannot retrieve measurement data."); break;
    default: break;
  }
  showMessage(text);
}

// Draws the pattern in pattern_, with the halves and the centre measured from the screen size that
// showOnScreen stored. An unset patch colour counts as white.
void DisplayProjectorAngleFinderPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width_;
  const int h = height_;
  const QColor current = patchColor().isValid() ? patchColor() : QColor(Qt::white);
  switch (pattern_) {
    case OrientationGood:
    case OrientationWhite: {
      painter.fillRect(rect(), current);
      const QString arrow = arrowPicture(relocation_);
      if (!arrow.isEmpty()) {
        // The arrow sits in a centred square a quarter of the width wide: on 1920 x 1080 the side
        // is 480 and the corner lies at 720, 300.
        const int side = w / 4;
        const QRect square(static_cast<int>((w - side) * 0.5), static_cast<int>((h - side) * 0.5), side, side);
        painter.drawPixmap(square, QPixmap(arrow));
      }
      return;
    }
    case OrientationNotOnScreen:
      painter.fillRect(rect(), current);
      painter.fillRect(rect(), Qt::black);
      break;
    case OrientationCentre:
      painter.fillRect(rect(), Qt::black);
      // A margin of 20 % on each side leaves the middle 60 %: on 1920 x 1080 a field of 1152 x 648
      // at 384, 216. It is pure white whatever the patch colour.
      painter.fillRect(QRect(static_cast<int>(0.2 * w), static_cast<int>(0.2 * h), static_cast<int>(0.6 * w),
                             static_cast<int>(0.6 * h)),
                       Qt::white);
      return;
    case OrientationTooFarLeft:
      painter.fillRect(rect(), current);
      painter.fillRect(QRect(0, 0, w / 2, h), Qt::black);
      break;
    case OrientationTooFarRight:
      painter.fillRect(rect(), current);
      // Starting at w - w / 2 makes the dark half end at the right edge for odd widths too. With w
      // = 1367 it covers 683 columns from 684 on, as many as the left pattern darkens from 0.
      painter.fillRect(QRect(w - w / 2, 0, w / 2, h), Qt::black);
      break;
    case OrientationTooHigh:
      painter.fillRect(rect(), current);
      painter.fillRect(QRect(0, 0, w, h / 2), Qt::black);
      break;
    case OrientationTooLow:
      painter.fillRect(rect(), current);
      // The same rounding as for the right half keeps the top and bottom dark areas equal.
      painter.fillRect(QRect(0, h - h / 2, w, h / 2), Qt::black);
      break;
    // The remaining values are outcomes without a pattern of their own and show the plain colour.
    default:
      painter.fillRect(rect(), current);
      return;
  }
  // Reached after the black and half-screen patterns, not after the centre one: the earlier
  // relocation is forgotten, so the next full-colour paint carries no arrow.
  relocation_ = OrientationGood;
}
