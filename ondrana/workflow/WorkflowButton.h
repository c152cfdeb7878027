#pragma once
// The glossy step button of the workflow pane. Besides being pressed it takes
// dropped asset files: from the current workflow kind, its own step and the
// file's extension it decides what the file is and emits one typed signal
// carrying the file's path. A saved workflow file of the current kind is
// recognised on any step and offered for copying into the workspace.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "widgets/KvGlossyButton.h"

#include <QString>
#include <QStringList>

class QDragEnterEvent;
class QDropEvent;

class WorkflowButton : public KvGlossyButton {
  Q_OBJECT
 public:
  explicit WorkflowButton(QWidget* parent = nullptr);

  // The workflow step the button stands for; Unknown until the pane assigns
  // it.
  Step step = Step::Unknown;
  // The pane's container holding the button; not owned, null until the pane
  // registers the container.
  QWidget* stepContainer = nullptr;

  // True when this button's left edge (in its parent) lies left of the other's.
  virtual bool isLeftOf(const WorkflowButton* other) const;

 signals:
  void sgPatchSetDropped(const QString& path);
  // A file dropped on a scanning-table film step (68 to 76), by its full
  // path; the frame hands it to that workflow's assets.
  void sgTarvo3TransmissiveDropped(const QString& path, Step workflowStep);
  void sgTestChartDropped(const QString& path);
  void sgMeasurementDropped(const QString& path);
  void sgDataSetADropped(const QString& path);
  void sgDataSetBDropped(const QString& path);
  void sgMeasurementsDropped(const QStringList& paths);
  void sgLinearizationResultsDropped(const QString& path);
  void sgProfileSettingsDropped(const QString& path);
  void sgLightingParametersDropped(const QString& path);
  void sgIccProfileDropped(const QString& path);
  void sgDeviceLinkProfileSettingsDropped(const QString& path);
  void sgSourceProfileDropped(const QString& path);
  void sgDestinationProfileDropped(const QString& path);
  void sgDefineChartDropped(const QString& path);
  void sgDisplayProfileOptionsDropped(const QString& path);
  void sgDisplayProfileSettingsDropped(const QString& path);
  void sgDisplayMeasurementsDropped(const QString& path);
  void sgWorkflowDropped(const QString& path);
  // Asks the pane to play the drop animation of the step.
  void sgAnimateUpdate(Step step);
  // A dropped workflow file was copied into the workspace.
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgTransmissiveDragNdropped(const QString& path, Step step);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // True when the drop is finished with the workflow file.
  bool takeWorkflowFile(const QString& path, bool singleLocalFile);
  void applyStepRules(const QString& path, const QStringList& allPaths);
};
