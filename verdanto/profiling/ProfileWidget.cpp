#include "ProfileWidget.h"

#include "GlobalAccess.h"
#include "MenuBar1.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "NavigationNotifier.h"
#include "ProfileConfiguration.h"
#include "ProfileReview.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TheDeviceSelection.h"
#include "Vantor.h"

#include <QAction>

std::function<void(ProfileWidget*)> ProfileWidget::chooseSession = [](ProfileWidget* host) {
  RebuildProfileSelectionWindow chooser(host, host->window());
  chooser.exec();
};

namespace {
const QString kRebuildItem = QStringLiteral("FileRebuildProfile");
constexpr int kPageCount = 4;

// Each page sits on its own page of the step panel.
QWidget* stepPage(RefreshingPanel* panel) {
  auto* page = new QWidget(panel);
  panel->addWidget(page);
  return page;
}
} // namespace

ProfileWidget::ProfileWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(617, 454);
  subStepPanel_ = new RefreshingPanel(this);
  subStepPanel_->setGeometry(0, 0, 617, 454);
  profileTargetSelection_ = new TargetSelectionByDeviceWidget(stepPage(subStepPanel_));
  profileTargetSelection_->setGeometry(20, 14, 577, 420);
  targetMeasurementViewer_ = new MeasurementWidget(stepPage(subStepPanel_));
  targetMeasurementViewer_->setGeometry(20, 14, 577, 420);
  profConfigure_ = new ProfileConfiguration(stepPage(subStepPanel_));
  profConfigure_->setGeometry(20, 14, 577, 426);
  theReview_ = new ProfileReview(stepPage(subStepPanel_));
  theReview_->setGeometry(20, 14, 577, 420);
  subStepPanel_->DoSetPanel(0);

  connect(profileTargetSelection_, &kvContainerControl::Opened, this, [this] {
    profileTargetSelection_->setTargetType(0);
    update();
  });
  connect(profileTargetSelection_, &TargetSelectionByDeviceWidget::targetSelected, this, [this] { Notify(); });
  targetMeasurementViewer_->myWorkflowActive = [this] { return isActive; };
  targetMeasurementViewer_->setWorkflowStep(this, 1);
  targetMeasurementViewer_->MeasurementUpdated = [this] { Notify(); };
  targetMeasurementViewer_->faked = [this] { Notify(); };
  profConfigure_->ProfileBuilt = [this](const KvProfileRefPtr& profile) { ProfConfigure_ProfileBuilt(profile); };
  profConfigure_->goHomeRequested = [this] { setSubStepIndex(0); };
  connect(subStepPanel_, &RefreshingPanel::Change, this, [this] { pageChanged(); });

  MenuBar1::instance().setHandler(kRebuildItem, [this] { return FileRebuildProfile_Action(); }, this);
  // The enabling pass goes with a helper that dies first: the focus moves
  // while the host's widgets are torn down, and the menu bar must not call
  // into a host that is no longer whole.
  enablerOwner_ = new QObject(this);
  MenuBar1::instance().addEnabler([this] { FileRebuildProfile_Enable(); }, enablerOwner_);
}

ProfileWidget::~ProfileWidget() { delete enablerOwner_; }

void ProfileWidget::Open() {
  // Every page opens with the host, shown or not: Rebuild Profile and the
  // averaging workflow fill the build page before it was ever shown, and its
  // pop-ups must hold their rows by then.
  profileTargetSelection_->Event_Open();
  targetMeasurementViewer_->Event_Open();
  profConfigure_->Event_Open();
  theReview_->Event_Open();
  MenuBar1::instance().enableMenuItems();
  update();
}

bool ProfileWidget::canStepForward() {
  switch (getSubStepIndex()) {
    case 0:
      return profileTargetSelection_->selectedDeviceActive() && profileTargetSelection_->getHasTargetSelection();
    case 1:
      return targetMeasurementViewer_->MeasurementComplete();
    case 2: {
      // The review shows the profile of the last build: after a failed or
      // cancelled one there is nothing new to review.
      const KvProfileRefPtr built = profConfigure_->getBuiltProfile();
      return profConfigure_->getProfileHasBeenBuilt() && built && built->Valid();
    }
    default:
      return getSubStepIndex() < kPageCount - 1;
  }
}

void ProfileWidget::setSubStepIndex(qint64 index) {
  if (index < 0 || index > kPageCount - 1)
    return;
  const qint64 current = getSubStepIndex();
  if (current == 0 && index == 1) {
    TheDeviceSelection::ChangeSpotMode(false, true);
    // The measuring page works on the chosen chart object itself.
    targetMeasurementViewer_->setTarget(profileTargetSelection_->getMeasurementGrid());
  } else if (current == 1 && index == 2) {
    const auto chart = targetMeasurementViewer_->getTarget();
    profConfigure_->setMeasurementData(chart ? chart->getMeasuredPatches(true) : QVector<kvMeasuredPatchPtr>());
  } else if (current >= 1 && index == 0) {
    // Back or Home to the chart choice leaves the measured chart, as every
    // other way out does: readings no file keeps are asked about first, and
    // the chart (the chosen chart object itself) then holds none, so that a
    // print chosen next starts from no reading.
    if (!targetMeasurementViewer_->leaveChart())
      return;
  } else if (current == 2 && index == 1) {
    profConfigure_->Reset();
    // After Rebuild Profile there is no chart to measure: back to the choice.
    if (!targetMeasurementViewer_->getTarget()) {
      subStepPanel_->DoSetPanel(0);
      return;
    }
  }
  if (current == 1 && index != 1)
    targetMeasurementViewer_->setMeasurementActive(false);
  subStepPanel_->DoSetPanel(int(index));
}

void ProfileWidget::setWorkflowActiveState(bool active) {
  isActive = active;
  // Only the Measure step on screen takes readings: one made on the chart
  // step would land on the chart before its print is handed over.
  targetMeasurementViewer_->setMeasurementActive(active && getSubStepIndex() == 1);
}

void ProfileWidget::Notify() {
  if (GlobalAccess::notifier)
    GlobalAccess::notifier->notify(this);
}

void ProfileWidget::pageChanged() {
  // Arriving on the measuring step always shows the viewer, never a
  // calibration or table set-up left open.
  if (getSubStepIndex() == 1)
    targetMeasurementViewer_->showPage(0);
  targetMeasurementViewer_->setMeasurementActive(isActive && getSubStepIndex() == 1);
  Notify();
}

void ProfileWidget::ProfConfigure_ProfileBuilt(const KvProfileRefPtr& profile) {
  if (!profile || !profile->Valid())
    return;
  // A built profile keeps the readings it was built from.
  targetMeasurementViewer_->viewer()->markKept();
  Vantor::importedProfile(profile);
  theReview_->SetProfile(profile);
  Notify();
}

void ProfileWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  // Every page is locked to all four sides: it grows and shrinks with the
  // host from its place in the 617 x 454 layout.
  const int w = width(), h = height();
  subStepPanel_->setGeometry(0, 0, w, h);
  profileTargetSelection_->setGeometry(20, 14, w - 40, h - 34);
  targetMeasurementViewer_->setGeometry(20, 14, w - 40, h - 34);
  profConfigure_->setGeometry(20, 14, w - 40, h - 28);
  theReview_->setGeometry(20, 14, w - 40, h - 34);
}

bool ProfileWidget::FileRebuildProfile_Action() {
  aSession.reset();
  if (chooseSession)
    chooseSession(this);
  if (!aSession)
    return true;
  profConfigure_->setSession(aSession);
  aSession.reset();
  targetMeasurementViewer_->setTarget(nullptr);
  subStepPanel_->DoSetPanel(2);
  return true;
}

void ProfileWidget::FileRebuildProfile_Enable() {
  if (QAction* item = MenuBar1::instance().item(kRebuildItem))
    item->setEnabled(isActive && getSubStepIndex() == 0);
}
