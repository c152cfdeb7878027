/*
 * Provides pages and a workflow for tests that need no real workflow subsystem. A test sets the
 * answers in the public fields of FakePage, hands the page to a FakeWorkflow, and reads back the
 * recorded calls. Several pages can write to one shared log, which then shows the order of calls
 * across workflows.
 */
#pragma once
// A workflow page that answers the step questions as told and records what
// it was asked and told, and a workflow around it.

#include "GlobalAccess.h"
#include "NavigationNotifier.h"
#include "WizardStep.h"
#include "WorkFlowTracker.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class FakePage : public QWidget, public WizardStep, public Notification {
 public:
  bool back = true, beginning = true, end = true, forward = true;
  qint64 subStep = 0;
  // Starts at -99, which is no step index, so a page never asked can be told from one asked for
  // step 0.
  qint64 lastStepAsked = -99;
  // Not owned: the list must outlive every page that writes to it.
  QStringList* log = nullptr;
  QString name;
  int notified = 0;

  bool canStepBack() override { return back; }
  bool canStepBeginning() override { return beginning; }
  bool canStepEnd() override { return end; }
  bool canStepForward() override { return forward; }
  qint64 getSubStepIndex() override { return subStep; }
  // Only records the request; subStep stays as the test set it.
  void setSubStepIndex(qint64 index) override { lastStepAsked = index; }
  // Overrides the function of both bases; the qualified call reaches the widget's own version
  // instead of calling itself.
  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  void setWorkflowActiveState(bool active) override {
    if (log)
      *log << QString("%1=%2").arg(name, active ? "true" : "false");
  }
  void Notify() override {
    ++notified;
    if (log)
      *log << "Notify " + name;
    // Tests without a notifier leave the pointer null, and the call is still counted and logged.
    if (GlobalAccess::notifier)
      GlobalAccess::notifier->notify(this);
  }
};

// A page without Notification.
class SilentPage : public QWidget, public WizardStep {
 public:
  bool canStepBack() override { return false; }
  bool canStepBeginning() override { return false; }
  bool canStepEnd() override { return false; }
  bool canStepForward() override { return false; }
  qint64 getSubStepIndex() override { return 0; }
  void setSubStepIndex(qint64) override {}
  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  void setWorkflowActiveState(bool) override {}
};

class FakeWorkflow : public WorkFlowTracker {
 public:
  FakeWorkflow(const QString& name, const QString& title, const QStringList& steps, QWidget* page = nullptr)
      : WorkFlowTracker(name, title, steps, "Topic") {
    if (page)
      setWidget(page);
  }
  static std::shared_ptr<FakeWorkflow> withPage(const QString& name, const QString& title = QString(),
                                                const QStringList& steps = {"One", "Two", "Three"},
                                                QStringList* log = nullptr) {
    // Created without a parent, so the workflow deletes it unless a panel has taken it over.
    auto* page = new FakePage;
    page->name = name;
    page->log = log;
    return std::make_shared<FakeWorkflow>(name, title.isEmpty() ? name : title, steps, page);
  }
  FakePage* page() const { return dynamic_cast<FakePage*>(getPageWidget()); }
  // Set for a workflow that measures spots itself (the colour library, the
  // comparison).
  bool spots = false;
  bool takesSpotReadings() const override { return spots; }
};
