/*
 * Leads the user through five pages: choosing a profile, choosing a chart, measuring it, building
 * the optimised profile and reviewing it. setSubStepIndex() checks and prepares a move before it
 * switches the panel; the panel's Change signal then turns measuring on or off and tells the
 * notifier. canStepForward() keeps no state of its own but asks the page in front. The chart
 * passes from the selection page to the measuring page, from which the build step fetches it, and
 * the built profile goes on to the review. The profile to optimise is looked up in the list
 * whenever it is needed, so a changed selection takes effect at once.
 */
#include "OptimizeWidget.h"

#include "GlobalAccess.h"
#include "Localize.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "NavigationNotifier.h"
#include "OptimizationProfileList.h"
#include "ProfileOptimizingSteps.h"
#include "ProfileReview.h"
#include "ReviewHooks.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TheDeviceSelection.h"
#include "Vantor.h"
#include "Wallpaper.h"
#include "kvPushButton.h"

namespace {
// The page index is also the step index: 0 profile list, 1 chart selection, 2 measuring, 3 build,
// 4 review. canStepForward(), setSubStepIndex() and the constructor rely on this order, so a new
// or moved page means changing all three.
constexpr int kOptimizePages = 5;

// Each sub-step's page of the step panel.
QWidget* optimizeStepPage(RefreshingPanel* panel, int index) {
  return panel->widget(index);
}
} // namespace

OptimizeWidget::OptimizeWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(617, 454);
  subStepPanel_ = new RefreshingPanel(this);
  subStepPanel_->setGeometry(0, 0, 617, 454);
  // The empty pages must exist before the controls below, which are created as their children, in
  // an order that differs from the page order.
  for (int i = 0; i < kOptimizePages; ++i)
    subStepPanel_->addWidget(new QWidget(subStepPanel_));

  targetSelection_ = new TargetSelectionByDeviceWidget(optimizeStepPage(subStepPanel_, 1));
  targetSelection_->setGeometry(20, 14, 577, 420);
  QWidget* listPage = optimizeStepPage(subStepPanel_, 0);
  sourceProfileList_ = new OptimizationProfileList(listPage);
  sourceProfileList_->setGeometry(20, 14, 520, 382);
  openInViewer_ = new kvPushButton(listPage);
  openInViewer_->setGeometry(346, 408, 194, 31);
  // Nothing is selected yet; SourceProfileList_Change() enables this button and the info button
  // together.
  openInViewer_->setEnabled(false);
  refreshButton_ = new kvPushButton(listPage);
  refreshButton_->setGeometry(20, 408, 134, 31);
  wallpaper1_ = new Wallpaper(listPage);
  wallpaper1_->setGeometry(544, 14, 64, 425);
  targetMeasurementViewer_ = new MeasurementWidget(optimizeStepPage(subStepPanel_, 2));
  targetMeasurementViewer_->setGeometry(20, 14, 577, 420);
  theReview_ = new ProfileReview(optimizeStepPage(subStepPanel_, 4));
  theReview_->setGeometry(20, 14, 577, 420);
  optimizing_ = new ProfileOptimizingSteps(optimizeStepPage(subStepPanel_, 3));
  optimizing_->setGeometry(20, 14, 577, 420);
  openInInfo_ = new kvPushButton(listPage);
  openInInfo_->setGeometry(166, 408, 168, 31);
  openInInfo_->setEnabled(false);
  // Done before the signals are connected, so subStepPanel_Change() does not run while the object
  // is still being set up.
  subStepPanel_->DoSetPanel(0);

  setTabOrder(sourceProfileList_, refreshButton_);
  setTabOrder(refreshButton_, openInViewer_);
  setTabOrder(openInViewer_, wallpaper1_);
  setTabOrder(wallpaper1_, openInInfo_);

  connect(subStepPanel_, &RefreshingPanel::Change, this, [this] { subStepPanel_Change(); });
  connect(targetSelection_, &kvContainerControl::Opened, this, [this] { TargetSelection_Open(); });
  connect(targetSelection_, &TargetSelectionByDeviceWidget::advanceNow, this, [this] { TargetSelection_advanceNow(); });
  connect(targetSelection_, &TargetSelectionByDeviceWidget::hasPrintedChecked, this,
          [this](bool printed) { TargetSelection_hasPrintedChecked(printed); });
  connect(targetSelection_, &TargetSelectionByDeviceWidget::targetSelected, this,
          [this] { TargetSelection_targetSelected(); });
  // The child needs an answer back, so this is a function member to be called and not a signal;
  // several of the links below work the same way.
  targetSelection_->getOptimizationProfile = [this] { return TargetSelection_getOptimizationProfile(); };
  connect(sourceProfileList_, &kvListBox::Change, this, [this] { SourceProfileList_Change(); });
  connect(openInViewer_, &kvPushButton::Initialization, this, [this] { OpenInViewer_Initialization(); });
  connect(openInViewer_, &kvPushButton::Action, this, [this] { OpenInViewer_Action(); });
  connect(refreshButton_, &kvPushButton::Initialization, this, [this] { RefreshButton_Initialization(); });
  connect(refreshButton_, &kvPushButton::Action, this, [this] { RefreshButton_Action(); });
  connect(openInInfo_, &kvPushButton::Initialization, this, [this] { OpenInInfo_Initialization(); });
  connect(openInInfo_, &kvPushButton::Action, this, [this] { OpenInInfo_Action(); });
  wallpaper1_->backgroundColour = [this] { return Wallpaper1_backgroundColour(); };
  targetMeasurementViewer_->myWorkflowActive = [this] { return targetMeasurementViewer_myWorkflowActive(); };
  // The number is the index of the measuring page in the step panel and must change with it.
  targetMeasurementViewer_->setWorkflowStep(this, 2);
  targetMeasurementViewer_->MeasurementUpdated = [this] { targetMeasurementViewer_MeasurementUpdated(); };
  targetMeasurementViewer_->faked = [this] { targetMeasurementViewer_faked(); };
  optimizing_->GetTarget = [this] { return optimizing_GetTarget(); };
  optimizing_->getSourceProfileLocation = [this] { return optimizing_getSourceProfileLocation(); };
  optimizing_->goHome = [this] { optimizing_goHome(); };
  optimizing_->ProfileBuilt = [this](const KvProfileRefPtr& profile) { optimizing_ProfileBuilt(profile); };
}

OptimizeWidget::~OptimizeWidget() = default;

void OptimizeWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  // From their places in the 617 x 454 layout: the chart page needs the
  // room the host gives it for its three instrument pictures and the strip
  // beside them.
  const int w = width(), h = height();
  // The margins below reproduce the constructor's layout at 617 x 454: pages of 577 x 420, a list
  // 382 high, buttons at 408 and a wallpaper of 64 x 425. A change to one set of numbers needs the
  // other changed too, or the layout jumps at the first resize.
  subStepPanel_->setGeometry(0, 0, w, h);
  for (QWidget* page : {static_cast<QWidget*>(targetSelection_), static_cast<QWidget*>(targetMeasurementViewer_),
                        static_cast<QWidget*>(theReview_), static_cast<QWidget*>(optimizing_)})
    page->setGeometry(20, 14, w - 40, h - 34);
  // The list keeps its width of 520 and grows in height only; extra width goes to the wallpaper
  // beside it.
  sourceProfileList_->setGeometry(20, 14, 520, h - 72);
  // The buttons stay at their horizontal places and follow the bottom edge.
  for (QWidget* button : {static_cast<QWidget*>(refreshButton_), static_cast<QWidget*>(openInInfo_),
                          static_cast<QWidget*>(openInViewer_)})
    button->move(button->x(), h - 46);
  wallpaper1_->setGeometry(544, 14, w - 553, h - 29);
}

void OptimizeWidget::Open() {
  // Every page opens with the host, shown or not, so the list is filled and
  // registered and the chart selection lists the optimisation charts before
  // the user first comes here.
  sourceProfileList_->Event_Open();
  refreshButton_->Event_Open();
  openInViewer_->Event_Open();
  wallpaper1_->Event_Open();
  openInInfo_->Event_Open();
  targetSelection_->Event_Open();
  targetMeasurementViewer_->Event_Open();
  optimizing_->Event_Open();
  theReview_->Event_Open();
  update();
}

// ---------------------------------------------------------------- handlers

void OptimizeWidget::TargetSelection_Open() { targetSelection_->setTargetType(1); }

KvProfileRefPtr OptimizeWidget::TargetSelection_getOptimizationProfile() const {
  return sourceProfileList_->getSelectedProfile();
}

void OptimizeWidget::SourceProfileList_Change() {
  // canStepForward() on the first page depends on this selection, so the notifier hears of each
  // change.
  Notify();
  // The index is -1 when no row is selected.
  const bool selected = sourceProfileList_->ListIndex() > -1;
  openInViewer_->setEnabled(selected);
  openInInfo_->setEnabled(selected);
}

void OptimizeWidget::OpenInViewer_Initialization() {
  openInViewer_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  openInViewer_->setCaption(Localize::klOpenInProfileViewer());
}

void OptimizeWidget::OpenInViewer_Action() {
  const KvProfileRefPtr profile = sourceProfileList_->getSelectedProfile();
  // The hook may be unset, and the list may have lost its selection; in either case the click does
  // nothing.
  if (profile && ReviewHooks::showProfileInGamutViewer)
    ReviewHooks::showProfileInGamutViewer(profile);
}

void OptimizeWidget::RefreshButton_Initialization() {
  refreshButton_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  refreshButton_->setCaption(Localize::klRefreshList());
}

void OptimizeWidget::RefreshButton_Action() {
  // A profile put into a profile folder while the program runs is listed too.
  Vantor::LoadNewProfiles();
  // The list shows what the engine has loaded, so loading has to come first for a new file to
  // appear.
  sourceProfileList_->refreshList();
}

void OptimizeWidget::OpenInInfo_Initialization() {
  openInInfo_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  openInInfo_->setCaption(Localize::klShowProfileInfo());
}

void OptimizeWidget::OpenInInfo_Action() {
  const KvProfileRefPtr profile = sourceProfileList_->getSelectedProfile();
  if (profile && ReviewHooks::showProfileInfo)
    ReviewHooks::showProfileInfo(profile);
}

QColor OptimizeWidget::Wallpaper1_backgroundColour() const { return GlobalAccess::workflowBackgroundColour(); }

// Takes the chart from the measuring page, which holds the readings, and not from the selection
// page.
kvChartMeasurementGridPtr OptimizeWidget::optimizing_GetTarget() const { return targetMeasurementViewer_->getTarget(); }

QString OptimizeWidget::optimizing_getSourceProfileLocation() const {
  // No selected row (its profile vanished on a refresh): no file, and the
  // build step says so instead of optimising nothing.
  const KvProfileRefPtr profile = sourceProfileList_->getSelectedProfile();
  return profile ? profile->GetLocation() : QString();
}

void OptimizeWidget::optimizing_ProfileBuilt(const KvProfileRefPtr& profile) {
  // The optimised profile keeps the readings it was made from.
  if (profile && profile->Valid())
    targetMeasurementViewer_->viewer()->markKept();
  Vantor::importedProfile(profile);
  // The review gets its profile here, before the notifier is told, so the page is filled by the
  // time the user can step to it.
  theReview_->SetProfile(profile);
  Notify();
}

// ---------------------------------------------------------------- steps

bool OptimizeWidget::canStepForward() {
  // Answers for the page in front. The review is the last page and falls to the default, so there
  // is no step after it.
  switch (getSubStepIndex()) {
    case 0:
      return sourceProfileList_->ListIndex() >= 0;
    case 1:
      // A chart alone is not enough: the device chosen for it must be active as well.
      return targetSelection_->selectedDeviceActive() && targetSelection_->getHasTargetSelection();
    case 2:
      return targetMeasurementViewer_->MeasurementComplete();
    case 3:
      // The review shows the profile of the last build: after a failed or
      // cancelled one there is nothing new to review.
      return optimizing_->getProfileHasBeenBuilt() && optimizing_->getBuiltProfile() != nullptr;
    default:
      return false;
  }
}

// Moves to another page, or stays put when the index is out of range or the measured chart may not
// be left. The preparations depend on both the old and the new page, so they run before the panel
// switches. Stepping from 1 to 2 hands over the chart, and from 2 to 3 passes the names to the
// build step.
void OptimizeWidget::setSubStepIndex(qint64 index) {
  if (index < 0 || index > subStepPanel_->count() - 1)
    return;
  // Kept from before the switch, as the tests below compare the old page with the new one.
  const qint64 current = getSubStepIndex();
  // Back or Home before the measuring step leaves the measured chart.
  if (current >= 2 && index < 2 && !targetMeasurementViewer_->leaveChart())
    return;
  if (current == 1 && index == 2) {
    TheDeviceSelection::ChangeSpotMode(false, true);
    // Only the step from 1 to 2 sets the chart. Coming back from 3 or 4 leaves the measuring
    // page's chart and readings as they are.
    targetMeasurementViewer_->setTarget(targetSelection_->getMeasurementGrid());
  }
  // Going back to measuring makes no sense without a profile to optimise, so the move ends on
  // chart selection instead: from 3, a request for 2 lands on 1. The check above let this pass
  // because the requested index is not below 2, so leaveChart() has to be asked here.
  if ((current == 3 || current == 4) && index == 2 && !sourceProfileList_->getSelectedProfile()) {
    if (!targetMeasurementViewer_->leaveChart())
      return;
    subStepPanel_->DoSetPanel(1);
    return;
  }
  if (current == 2 && index == 3) {
    // Without a selected profile the build step keeps the names it had; without a chart it gets
    // the description and an empty chart name.
    if (const KvProfileRefPtr profile = sourceProfileList_->getSelectedProfile()) {
      const kvChartMeasurementGridPtr chart = targetSelection_->getSelectedTarget();
      optimizing_->SetInfo(profile->GetDescription(), chart ? chart->getTestChartName() : QString());
    }
  }
  // Measuring stops before the page disappears, so no reading arrives for a page that is being
  // left.
  if (current == 2 && index != 2)
    targetMeasurementViewer_->setMeasurementActive(false);
  subStepPanel_->DoSetPanel(int(index));
}

void OptimizeWidget::subStepPanel_Change() {
  // The measuring step opens at its own first page on each arrival, whichever one was showing
  // before.
  if (getSubStepIndex() == 2)
    targetMeasurementViewer_->showPage(0);
  // Two conditions must hold: this workflow is active and the measuring page is in front.
  // setWorkflowActiveState() applies the same test when the first one changes.
  targetMeasurementViewer_->setMeasurementActive(isActive && getSubStepIndex() == 2);
  Notify();
}

void OptimizeWidget::Notify() {
  // The notifier may not exist, in which case the change goes unreported.
  if (GlobalAccess::notifier)
    GlobalAccess::notifier->notify(this);
}

void OptimizeWidget::setWorkflowActiveState(bool active) {
  // Stored first, because the tests below and later page changes read it.
  isActive = active;
  // Only the Measure step on screen takes readings (as Profile's).
  targetMeasurementViewer_->setMeasurementActive(isActive && getSubStepIndex() == 2);
  // Charts may have changed while another workflow was in front, so the list is read again if the
  // chart page is the one showing.
  if (isActive && getSubStepIndex() == 1)
    targetSelection_->RefreshList();
}
