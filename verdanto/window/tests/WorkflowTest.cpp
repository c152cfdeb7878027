// The workflow tracker, the notifier and the workflow panel.
#include "Errors.h"
#include "FakeWorkflow.h"
#include "WizardTracker.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// Tests the tracker, the notifier and the panel without a main window, using fake workflows whose
// pages record what they are asked and told. Where order matters, several fakes write to one log,
// which is cleared just before the step under test so that the setup does not show. That log is
// declared before the panel and so outlives it. A workflow without a page gives neutral answers on
// its own, but the panel refuses it.
TEST(WorkFlowTracker, StepNamesAreCopies) {
  QStringList names = {"A", "B", "C"};
  FakeWorkflow w("Profiling", "Profile", names);
  names.clear();
  QStringList got = w.getStepNames();
  EXPECT_EQ(got, QStringList({"A", "B", "C"}));
  got << "D";
  EXPECT_EQ(w.getStepNames().size(), 3);
  EXPECT_EQ(w.getStepNameAtIndex(0), "A");
  EXPECT_EQ(w.getStepNameAtIndex(2), "C");
  EXPECT_EQ(w.getStepNameAtIndex(-1), "");
  EXPECT_EQ(w.getStepNameAtIndex(3), "");
  EXPECT_EQ(w.getName(), "Profiling");
  EXPECT_EQ(w.getNavigationTitle(), "Profile");
  EXPECT_EQ(w.getDocumentationName(), "Topic");
  FakeWorkflow empty("E", "E", {});
  EXPECT_TRUE(empty.getStepNames().isEmpty());
  EXPECT_EQ(empty.getStepNameAtIndex(0), "");
}

TEST(WorkFlowTracker, AnswersThroughItsPage) {
  // Made without a page, so each answer is the tracker's own: false, 0 or null.
  FakeWorkflow bare("Bare", "Bare", {"x"});
  EXPECT_FALSE(bare.canStepForward());
  EXPECT_FALSE(bare.canStepBack());
  EXPECT_EQ(bare.getSubStepIndex(), 0);
  bare.setSubStepIndex(2);  // no page: nothing happens
  EXPECT_EQ(bare.getWidget(), nullptr);

  auto w = FakeWorkflow::withPage("Paged");
  w->page()->subStep = 2;
  w->page()->forward = false;
  EXPECT_EQ(w->getSubStepIndex(), 2);
  EXPECT_FALSE(w->canStepForward());
  EXPECT_TRUE(w->canStepBack());
  // Passed on to the page as it is: the tracker does not check the range.
  w->setSubStepIndex(-1);
  EXPECT_EQ(w->page()->lastStepAsked, -1);
}

TEST(NavigationNotifier, NotifyRaisesWithTheStepOrNone) {
  NavigationNotifier notifier;
  notifier.notify(nullptr);  // nobody listening: nothing
  QSignalSpy spy(&notifier, &NavigationNotifier::WorkflowOptionsUpdated);
  // The signal is raised even without a step, so a listener has to expect null.
  notifier.notify(nullptr);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.last().at(0).value<WizardStep*>(), nullptr);
}

TEST(WizardTracker, FindsWorkflowsByNameIgnoringCase) {
  WizardTracker panel;
  panel.addWorkflowWidget(FakeWorkflow::withPage("Profiling"));
  panel.addWorkflowWidget(FakeWorkflow::withPage("Averaging"));
  // Two workflows share this name, and the search returns the one added first.
  auto second = FakeWorkflow::withPage("Averaging");
  panel.addWorkflowWidget(second);
  EXPECT_EQ(panel.getWorkflowByName("PROFILING"), panel.workflows()[0]);
  EXPECT_EQ(panel.getWorkflowByName("averaging"), panel.workflows()[1]);
  EXPECT_EQ(panel.getWorkflowByName("Compare"), nullptr);
  EXPECT_EQ(panel.count(), 3);
}

TEST(WizardTracker, ActiveStatesInListOrderThenTheCurrentOne) {
  QStringList log;
  WizardTracker panel;
  for (int i = 0; i < 7; ++i)
    panel.addWorkflowWidget(FakeWorkflow::withPage(QString("W%1").arg(i), {}, {"a"}, &log));
  // A current workflow from the middle of the list shows the order: 2 is left out of the run of
  // false and told true at the end.
  panel.setValue(2);
  log.clear();
  panel.setWorkflowActiveState();
  EXPECT_EQ(log, QStringList({"W0=false", "W1=false", "W3=false", "W4=false", "W5=false", "W6=false", "W2=true"}));
}

TEST(WizardTracker, ChangeAnnouncesThenNotifiesThePage) {
  QStringList log;
  WizardTracker panel;
  panel.addWorkflowWidget(FakeWorkflow::withPage("A", {}, {"a"}, &log));
  panel.addWorkflowWidget(FakeWorkflow::withPage("B", {}, {"a"}, &log));
  // The listener writes to the same log as the pages, so the log shows that the announcement comes
  // before the page's Notify.
  QObject::connect(&panel, &WizardTracker::WorkflowChanged,
                   [&](const std::shared_ptr<WorkFlowTracker>& w) { log << "Changed " + w->getName(); });
  log.clear();
  panel.setValue(1);
  EXPECT_EQ(log, QStringList({"Changed B", "Notify B"}));
  EXPECT_EQ(panel.getCurrentWorkflow()->getName(), "B");
}

TEST(WizardTracker, PagesWithoutNotificationAndPanelsWithoutHandlers) {
  WizardTracker panel;
  auto silent = std::make_shared<FakeWorkflow>("Silent", "Silent", QStringList{"a"}, new SilentPage);
  auto loud = FakeWorkflow::withPage("Loud");
  panel.addWorkflowWidget(silent);
  panel.addWorkflowWidget(loud);
  QSignalSpy changed(&panel, &WizardTracker::WorkflowChanged);
  // Two changes, to 1 and back to 0. Both are announced, though the page at 0 takes no
  // notification.
  panel.setValue(1);
  EXPECT_EQ(loud->page()->notified, 1);  // no handler needed for Notify
  panel.setValue(0);
  EXPECT_EQ(changed.count(), 2);  // announced without a Notify
}

TEST(WizardTracker, AddingNoneOrAPagelessWorkflowLeavesAnEmptyPage) {
  WizardTracker panel;
  EXPECT_EQ(panel.getCurrentWorkflow(), nullptr);
  // Both calls throw, yet each leaves a page behind: two pages and no workflows. A page's number
  // therefore need not be a position in workflows(), and looking up the current workflow has to
  // allow for a page that has none.
  EXPECT_THROW(panel.addWorkflowWidget(nullptr), vdt::shell::MissingObjectException);
  EXPECT_THROW(panel.addWorkflowWidget(std::make_shared<FakeWorkflow>("No page", "N", QStringList{})),
               vdt::shell::MissingObjectException);
  EXPECT_EQ(panel.count(), 2);
  EXPECT_TRUE(panel.workflows().isEmpty());
  EXPECT_EQ(panel.getCurrentWorkflow(), nullptr);  // page 0 has no workflow
  QSignalSpy changed(&panel, &WizardTracker::WorkflowChanged);
  // The page does change, but without a workflow there is nothing to announce.
  panel.setValue(1);
  EXPECT_EQ(changed.count(), 0);
  panel.setWorkflowActiveState();  // nothing current: nobody is told
}
