#pragma once
// What the main window, its navigation and every workflow page agree on: a
// steppable page (WizardStep) and a page told that its workflow came to the
// front (Notification).

#include <QMetaType>
#include <QtGlobal>

class WizardStep {
 public:
  virtual ~WizardStep() = default;
  virtual bool canStepBack() = 0;
  virtual bool canStepBeginning() = 0;
  virtual bool canStepEnd() = 0;
  virtual bool canStepForward() = 0;
  virtual qint64 getSubStepIndex() = 0;
  virtual void setSubStepIndex(qint64 index) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setWorkflowActiveState(bool active) = 0;
};

class Notification {
 public:
  virtual ~Notification() = default;
  // Every page does the same: notify GlobalAccess.notifier with itself.
  virtual void Notify() = 0;
};

Q_DECLARE_METATYPE(WizardStep*)
