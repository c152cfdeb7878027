#pragma once
// The linearisation step of the printer linearisation workflow. It stores the
// measured linearisation chart of the printer measurement model as a result
// file (".rxf", the model's measurement document) in the workspace, takes
// result files and CGATS measurement texts back into the model, and starts
// the printer profiling that builds on the last result.

#include "core/WorkflowKind.h"
#include "core/Step.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class LinearizationForm;
}
class MeasurementModel;
class QResizeEvent;
class QShowEvent;

class LinearizationView : public QWidget {
  Q_OBJECT
 public:
  explicit LinearizationView(MeasurementModel* measurementModel);
  ~LinearizationView() override;

  Ui::LinearizationForm* form() const { return ui_.get(); }

  // The width of the frame's content follows the smaller of the curve
  // area's width and the content's height.
  virtual void fitReflection();

 signals:
  void sgEnableIterativeWorkflow(bool enable);
  void sgWorkflowStepSetGreen(Step step, bool green);
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgStartIterativeProfileWithProfileName(const QString& path, WorkflowKind workflowType);
  void sgEnableStartButton(bool enable);

 public slots:
  void onImportButtonPressed(Step step);
  void onSaveButtonPressed(Step step);
  void onLinearizationMeasurementDropped(const QString& filePath);
  void onIterativeLinearizationClicked();
  void onCreateButtonClicked();
  void onClearLinearizationMessage();
  void onUpdateView();
  void on__linearizationNameButton_clicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Writes the model's measurement; true when written.
  bool saveResults(const QString& path);

  std::unique_ptr<Ui::LinearizationForm> ui_;
  MeasurementModel* measurementModel = nullptr;
  bool nameSectionExpanded = true;
};
