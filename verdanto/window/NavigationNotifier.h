#pragma once
// The main window's one messenger: a page (or the navigation lock, with no
// page) reports that what Back, Next and Home may do has changed.

#include "WizardStep.h"

#include <QObject>

class NavigationNotifier : public QObject {
  Q_OBJECT
 public:
  explicit NavigationNotifier(QObject* parent = nullptr) : QObject(parent) { qRegisterMetaType<WizardStep*>(); }
  // Raises WorkflowOptionsUpdated with the step; nothing without a handler.
  void notify(WizardStep* step) { emit WorkflowOptionsUpdated(step); }

 signals:
  void WorkflowOptionsUpdated(WizardStep* step);
};
