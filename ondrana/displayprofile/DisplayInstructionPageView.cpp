#include "DisplayInstructionPageView.h"

#include "ConfirmationMessage.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayTimings.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "WorkflowModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
bool isProjectorKind(int kind) { return kind == 2 || kind == 4 || kind == 12; }

// The width of the indicator window's text.
constexpr int kTextWidth = 260;

// A wrapped text as high as its lines need.
void fitText(QLabel* label) {
  label->setMinimumWidth(kTextWidth);
  label->setMinimumHeight(label->heightForWidth(kTextWidth));
}

QLabel* stepLabel(const QString& number, const QString& text, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2").arg(number, text), parent);
  label->setWordWrap(true);
  fitText(label);
  return label;
}
}  // namespace

DisplayInstructionPageView::DisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind,
                                                       const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent), model_(model), deviceKind_(deviceKind) {
  qRegisterMetaType<ConfirmationMessage*>("ConfirmationMessage*");
  setAutoFillBackground(true);
  QPalette dark = palette();
  dark.setColor(QPalette::Window, Qt::black);
  setPalette(dark);

  indicator_ = new MonitorCalibrationIndicatorWindow(this);
  auto* panel = new QWidget(indicator_);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(10, 6, 10, 6);
  instruction_ = new QLabel(panel);
  instruction_->setObjectName("instructionLabel");
  instruction_->setWordWrap(true);
  layout->addWidget(instruction_);
  step1_ = stepLabel("1", tr("Reset your display to its factory settings."), panel);
  step2_ = stepLabel("2", tr("Let the display warm up for at least half an hour."), panel);
  layout->addWidget(step1_);
  layout->addWidget(step2_);
  indicator_->addIndicatorWidget(panel);
  indicator_->setNextEnabled(true);
  indicator_->setPreviousEnabled(true);

  // The instrument's picture lies on the screen beside the window.
  picture_ = new QLabel(this);
  picture_->setObjectName("pictureLabel");
  picture_->setAlignment(Qt::AlignCenter);
  picture_->hide();

  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayInstructionPageView::onNextPageClicked);
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, this,
          &DisplayInstructionPageView::onPreviousPageClicked);
  connect(this, &DisplayInstructionPageView::sgShowConfirmationDialog, this,
          &DisplayInstructionPageView::showConfirmationDialog, Qt::QueuedConnection);
}

DisplayInstructionPageView::~DisplayInstructionPageView() = default;

QString DisplayInstructionPageView::titleForWorkflow(int workflowType) {
  switch (workflowType) {
    case 2:
    case 12:
      return tr("Profile My Projector");
    case 3:
      return tr("Check My Display");
    case 4:
      return tr("Check My Projector");
    default:
      return tr("Profile My Display");
  }
}

void DisplayInstructionPageView::showPage(ePageAction action) {
  BaseDeviceView::showPage(action);
  projector_ = isProjectorKind(WorkflowModel::workflowType());
  firstReading_.reset();
  checking_ = true;
  setReady(true);
  indicator_->setNextEnabled(true);
  indicator_->setPreviousEnabled(true);
  step1_->setVisible(hasDisplaySettingsSteps());
  step2_->setVisible(hasDisplaySettingsSteps());
  show();
  indicator_->show();
  indicator_->raise();
  updatePage();
}

void DisplayInstructionPageView::hidePage() {
  checking_ = false;
  indicator_->setMinimumHeight(100);
  hide();
  indicator_->close();
  picture_->hide();
}

void DisplayInstructionPageView::deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) {
  if (checking_)
    checkDeviceMode();
}

void DisplayInstructionPageView::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController*, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!checking_ || isReady())
    return;  // not asked for by this page
  setReady(true);
  auto value = std::make_unique<KvCT::MeasuredColorValue>(eIlluminationEmissive, nullptr);
  if (measurements.empty() || !processMeasurements(measurements.back(), *value)) {
    // Nothing usable came: the user may try again.
    indicator_->setNextEnabled(true);
    indicator_->setPreviousEnabled(true);
    return;
  }
  firstReading_ = std::move(value);
  const int type = WorkflowModel::workflowType();
  hidePage();
  emit sgChangePage(PageActionNext, type);
}

ConfirmationMessage* DisplayInstructionPageView::confirmationMessage(QWidget*) { return nullptr; }

void DisplayInstructionPageView::checkDeviceMode() {}

bool DisplayInstructionPageView::hasDisplaySettingsSteps() const {
  return !projector_ && (!model_ || model_->isNotUniformityRun());
}

void DisplayInstructionPageView::updateIndicatorTitle() {
  indicator_->setTitle(titleForWorkflow(WorkflowModel::workflowType()));
  indicator_->setImage(QPixmap(projector_ ? ":/Projector.png" : ":/LCD_Monitor.png"));
}

void DisplayInstructionPageView::updatePage() {
  updateIndicatorTitle();
  setInstructionText(projector_ ? tr("Please place the device in front of the projector screen, pointing at the "
                                     "centre of the projected image, and press Next.")
                                : tr("Please place the device flat at the centre of the display and press Next."));
  showPicture(devicePicture());
  checkDeviceMode();
}

void DisplayInstructionPageView::showConfirmationDialog(ConfirmationMessage* message) {
  if (message) {
    message->exec();
    message->deleteLater();
  }
  if (checking_) {
    indicator_->setNextEnabled(true);
    indicator_->setPreviousEnabled(true);
  }
}

void DisplayInstructionPageView::onNextPageClicked() {
  if (!checking_ || !isReady())
    return;
  indicator_->setNextEnabled(false);
  indicator_->setPreviousEnabled(false);
  picture_->hide();
  scheduleMeasurement();
}

void DisplayInstructionPageView::onPreviousPageClicked() {
  if (model_)
    model_->restoreDisplayProfile();
  emit sgChangePage(PageActionBack, WorkflowModel::workflowType());
  hidePage();
}

void DisplayInstructionPageView::onDelayedMeasureNextPatch() {
  if (checking_)
    measureNextPatch();
}

void DisplayInstructionPageView::scheduleMeasurement() {
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                     &DisplayInstructionPageView::onDelayedMeasureNextPatch);
}

void DisplayInstructionPageView::setInstructionText(const QString& text) {
  instruction_->setText(text);
  fitText(instruction_);
  indicator_->adjustSize();
}

void DisplayInstructionPageView::showPicture(const QString& path) {
  picture_->setPixmap(QPixmap(path));
  picture_->adjustSize();
  picture_->move((width() - picture_->width()) / 2, (height() - picture_->height()) / 2);
  picture_->show();
}

void DisplayInstructionPageView::resizeEvent(QResizeEvent* event) {
  BaseDeviceView::resizeEvent(event);
  picture_->move((width() - picture_->width()) / 2, (height() - picture_->height()) / 2);
  indicator_->placeAwayFrom(rect(), picture_->geometry());
}
