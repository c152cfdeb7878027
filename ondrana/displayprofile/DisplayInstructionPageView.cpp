#include "DisplayInstructionPageView.h"

#include "ConfirmationMessage.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayMeasurePatchesUtility.h"
#include "DisplayTimings.h"
#include "InstructionPageParts.h"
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

QLabel* stepLabel(const QString& number, const QString& text, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2").arg(number, text), parent);
  label->setWordWrap(true);
  InstructionPageParts::fitText(label);
  return label;
}
}  // namespace

DisplayInstructionPageView::DisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind,
                                                       const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent), model_(model), deviceKind_(deviceKind) {
  qRegisterMetaType<ConfirmationMessage*>("ConfirmationMessage*");
  InstructionPageParts::paintPageBlack(this);
  indicator_ = new MonitorCalibrationIndicatorWindow(this);
  QVBoxLayout* layout = nullptr;
  instruction_ = InstructionPageParts::addInstructionText(indicator_, &layout);
  step1_ = stepLabel("1", tr("Reset your display to its factory settings."), instruction_->parentWidget());
  step2_ = stepLabel("2", tr("Let the display warm up for at least half an hour."), instruction_->parentWidget());
  layout->addWidget(step1_);
  layout->addWidget(step2_);
  InstructionPageParts::setNavigationEnabled(indicator_, true);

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
  InstructionPageParts::setNavigationEnabled(indicator_, true);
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
    InstructionPageParts::setNavigationEnabled(indicator_, true);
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
  DisplayMeasurePatchesUtility* pictures = DisplayMeasurePatchesUtility::instance();
  indicator_->setImage(projector_ ? pictures->projectorPixmap() : pictures->lcdMonitorPixmap());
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
  InstructionPageParts::showReminder(message);
  if (checking_)
    InstructionPageParts::setNavigationEnabled(indicator_, true);
}

void DisplayInstructionPageView::onNextPageClicked() {
  if (!checking_ || !isReady())
    return;
  InstructionPageParts::setNavigationEnabled(indicator_, false);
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
  InstructionPageParts::fitText(instruction_);
  indicator_->adjustSize();
}

void DisplayInstructionPageView::showPicture(const QString& path) { showPicture(QPixmap(path)); }

void DisplayInstructionPageView::showPicture(const QPixmap& picture) {
  picture_->setPixmap(picture);
  picture_->adjustSize();
  picture_->move((width() - picture_->width()) / 2, (height() - picture_->height()) / 2);
  picture_->show();
}

void DisplayInstructionPageView::resizeEvent(QResizeEvent* event) {
  BaseDeviceView::resizeEvent(event);
  picture_->move((width() - picture_->width()) / 2, (height() - picture_->height()) / 2);
  indicator_->placeAwayFrom(rect(), picture_->geometry());
}
