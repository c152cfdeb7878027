#pragma once
// The uniformity selection page's model: writes the display and grid the
// user picks into the shared uniformity settings.

#include "core/WorkflowKind.h"

#include <QObject>
#include <QString>

class DisplayUniformityInfo;
struct DisplayInfo;

class DisplayUniformitySelectModel : public QObject {
  Q_OBJECT
 public:
  // The settings are not owned.
  explicit DisplayUniformitySelectModel(DisplayUniformityInfo* info, QObject* parent = nullptr);

  DisplayUniformityInfo* info() const { return info_; }
  // Three grey levels per cell; earlier measurements are dropped.
  void rebuildPatches();
  void setGridType(int key);
  // The file name, without folder, of the profile in use on the display.
  QString profileFileName() const;
  void setDisplay(const DisplayInfo& display, int displayIndex);
  void notifyWorkflowChanged();

 signals:
  void sgUpdateView();
  void sgWorkflowChanged(WorkflowKind workflowType);

 private:
  DisplayUniformityInfo* info_;
};
