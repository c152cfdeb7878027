#include "DisplayMaxContrastPageView.h"

#include "DisplayInstructionPageView.h"
#include "DisplayMeasurePatchesUtility.h"
#include "InstructionPageParts.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "WorkflowModel.h"

#include <QLabel>

DisplayMaxContrastPageView::DisplayMaxContrastPageView(const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent) {
  InstructionPageParts::paintPageBlack(this);
  indicator_ = new MonitorCalibrationIndicatorWindow(this);
  instruction_ = InstructionPageParts::addInstructionText(indicator_);
  instruction_->setText(tr("Using the buttons on your display, set its contrast to the maximum, then press Next."));
  InstructionPageParts::fitText(instruction_);
  // No reading runs on this page: a click goes through at once.
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayMaxContrastPageView::onNextPageClicked);
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, this,
          &DisplayMaxContrastPageView::onPreviousPageClicked);
}

void DisplayMaxContrastPageView::showPage(ePageAction action) {
  BaseDeviceView::showPage(action);
  setReady(true);
  indicator_->setTitle(DisplayInstructionPageView::titleForWorkflow(WorkflowModel::workflowType()));
  indicator_->setImage(DisplayMeasurePatchesUtility::instance()->lcdMonitorPixmap());
  InstructionPageParts::setNavigationEnabled(indicator_, true);
  show();
  indicator_->show();
  indicator_->raise();
  indicator_->placeAwayFrom(rect(), QRect(width() / 2, height() / 2, 1, 1));
}

void DisplayMaxContrastPageView::hidePage() {
  hide();
  indicator_->close();
}
