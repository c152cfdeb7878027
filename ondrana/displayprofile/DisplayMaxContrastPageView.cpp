/*
 * Builds the page and its indicator window once, hidden, and brings both up in showPage when the
 * model asks for the step. Navigation clicks come from the indicator window, and the page turns
 * them into sgChangePage and then hides itself. The page and the window are shown and hidden
 * together, so a change to one side of that pair needs the other.
 */
#include "displayprofile/DisplayMaxContrastPageView.h"

#include "displayprofile/DisplayMaxContrastPageModel.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "display/DisplayPatchLoopPageView.h"
#include "display/InstructionPageParts.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "display/QualityIndicator.h"
#include "settings/Utilities.h"

#include <QLabel>

DisplayMaxContrastPageView::DisplayMaxContrastPageView(DisplayMaxContrastPageModel* model,
                                                       const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent), model_(model) {
  registerDisplayPagesImages();
  InstructionPageParts::paintPageBlack(this);
  indicator_ = new MonitorCalibrationIndicatorWindow(this);
  indicator_->setTitle(tr("Profile My Display"));
  indicator_->qualityIndicator()->setIndicatorImages(":/Contrast1.png", ":/Contrast2.png");
  indicator_->setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(tr("Contrast")));
  instruction_ = InstructionPageParts::addInstructionText(indicator_);
  instruction_->setText(tr("Set the contrast of your display to its maximum using your display's control panel."));
  InstructionPageParts::fitText(instruction_);
  indicator_->setIndicatorVisible(false);
  hide();
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, this,
          &DisplayMaxContrastPageView::onPreviousPageClicked);
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayMaxContrastPageView::onNextPageClicked);
}

void DisplayMaxContrastPageView::showPage(ePageAction action) {
  // The action is passed on unchanged, so a walk backwards through the pages goes on backwards;
  // displayIndex_ keeps its earlier value.
  if (!model_ || !model_->isNeeded()) {
    emit sgChangePage(action);
    return;
  }
  BaseDeviceView::showPage(action);
  setWindowState(Qt::WindowFullScreen);
  displayIndex_ = model_->displayIndex();
  setGeometry(QRect(QPoint(0, 0), Utilities::screenOfMainWindow().size()));
  DisplayMeasurePatchesUtility::instance()->resetIndicatorPosition(indicator_, true);
  indicator_->setImage(DisplayMeasurePatchesUtility::instance()->lcdMonitorPixmap());
  InstructionPageParts::setNavigationEnabled(indicator_, true);
  show();
  indicator_->show();
  activateWindow();
  indicator_->activateWindow();
  // The indicator comes last, so that it ends above the full-screen page activated before it.
  indicator_->raise();
}

void DisplayMaxContrastPageView::onNextPageClicked() {
  // Directly connected receivers run inside the emit, while this page is still visible.
  emit sgChangePage(PageActionNext);
  hidePage();
}

void DisplayMaxContrastPageView::onPreviousPageClicked() {
  emit sgChangePage(PageActionBack);
  hidePage();
}

void DisplayMaxContrastPageView::hidePage() {
  hide();
  // The window has to survive close(), because the next showPage uses the same indicator_ again.
  indicator_->close();
}
