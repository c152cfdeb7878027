#pragma once
// The model of the display patch-set step: the patches a display run shows
// and measures, kept per kind in the run's measurement info (0 profiling
// and 1 optimisation patches from the engine's preview for the chosen
// size, 2 spot colours, 3 colours taken from an image), and the patch-set
// file (".dptf") that saves and restores them.

#include "core/Patch.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QList>
#include <QObject>
#include <QString>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

class DisplayPatchSetModel : public QObject {
  Q_OBJECT
 public:
  static const char* const kPatchSetExtension;  // ".dptf"
  // The workflow step of the page, and of the measurement it leads to.
  static constexpr Step kPatchSetStep = Step::MonitorPatchSet;
  static constexpr Step kMeasurementStep = Step::DisplayMeasurement;

  // Neither record is owned.
  DisplayPatchSetModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurements);
  ~DisplayPatchSetModel() override;

  DisplayProfileOptionsInfo* options() const { return options_; }
  DisplayMeasurementInfo* measurements() const { return measurements_; }

  // Asks for the calibration to be cleared and tells the page of the kind.
  void notifyWorkflowChanged(bool initData);
  QList<KvCT::Patch>& patches(int kind);
  // Stores the list; the options' set becomes "Default Measurement".
  void setPatches(int kind, const QList<KvCT::Patch>& patches);
  bool hasDefaultMeasurements() const;
  int patchSetSize() const;
  // Also rebuilds kinds 0 and 1 from the engine's preview; a kind whose
  // preview fails keeps its list.
  void setPatchSetSize(int size);
  // Empties the whole run (readings and flare too), then the size's patches.
  void rebuildDefaultPatches();
  // The system's profile of the options' display, else the built-in L*a*b*.
  QString currentDisplayProfilePath() const;

  // Targets of the four kinds with the display parameters; no readings.
  bool savePatchSetFile(const QString& path);
  bool loadPatchSetFile(const QString& path);
  bool loadFromIccProfile(const QString& path);

  QString pageTitle() const { return pageTitle_; }
  void setPageTitle(const QString& title) { pageTitle_ = title; }

 signals:
  void sgWorkflowChanged(WorkflowKind workflow, bool initData);
  void sgAnimateUpdate(Step step);
  void sgSetPageTitle(QString pageTitle);

 private:
  bool loaded(bool ok, const QString& path);

  DisplayProfileOptionsInfo* options_;
  DisplayMeasurementInfo* measurements_;
  QString pageTitle_;
};
