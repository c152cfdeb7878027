#pragma once
// One workflow of the main window: its title, navigation caption, sub-step
// names and documentation topic, and the page that answers every step
// question. The sub-step and the active state live in the page.

#include "WizardStep.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class WorkFlowTracker : public WizardStep {
 public:
  WorkFlowTracker(const QString& workflowName, const QString& navigationTitle, const QStringList& stepNames,
                  const QString& documentationSubFolder);
  ~WorkFlowTracker() override;
  WorkFlowTracker(const WorkFlowTracker&) = delete;
  WorkFlowTracker& operator=(const WorkFlowTracker&) = delete;

  bool canStepBack() override;
  bool canStepBeginning() override;
  bool canStepEnd() override;
  bool canStepForward() override;
  qint64 getSubStepIndex() override;
  void setSubStepIndex(qint64 index) override;
  // A workflow does not show or hide its page.
  void setVisible(bool visible) override { Q_UNUSED(visible) }
  void setWorkflowActiveState(bool active) override;

  QString getDocumentationName() const { return documentationSubFolder_; }
  QString getName() const { return workflowName_; }
  QString getNavigationTitle() const { return navigationTitle_; }
  QString getStepNameAtIndex(qint64 index) const;
  QStringList getStepNames() const { return stepNames_; }
  // The page, or none; it is a container widget that implements WizardStep.
  WizardStep* getWidget() const;
  QWidget* getPageWidget() const { return page_; }
  // Whether the workflow switches the instruments to spot measuring by itself
  // while it is active (the colour library and the colour comparison).
  virtual bool takesSpotReadings() const { return false; }

 protected:
  // The page must be a QWidget implementing WizardStep (and Notification).
  // The workflow panel takes it over when it embeds it; a page never
  // embedded is deleted with the workflow.
  void setWidget(QWidget* page);

 private:
  QString documentationSubFolder_;
  QString navigationTitle_;
  QStringList stepNames_;
  QPointer<QWidget> page_;
  WizardStep* step_ = nullptr;
  QString workflowName_;
};

Q_DECLARE_METATYPE(std::shared_ptr<WorkFlowTracker>)
