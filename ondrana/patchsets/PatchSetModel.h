#pragma once
// The printer patch set: the target colours of the chart the printer
// workflows print, kept as the "Core" patches of the process-wide chart
// record. The set follows the workflow's test-chart colour space and the
// patch count the pages ask for, and can be taken from the measurement data
// a printer profile carries.

#include <QObject>
#include <QString>

class TestChartInfo;
class TestChartWrapper;

class PatchSetModel : public QObject {
  Q_OBJECT
  // The frame holds the patch views back under this name.
  Q_PROPERTY(bool colorPatchUpdateHold MEMBER holdPatchViewUpdates)
 public:
  // Neither is owned; both outlive the model.
  PatchSetModel(TestChartWrapper* wrapper, TestChartInfo* record, QObject* parent = nullptr);
  ~PatchSetModel() override;

  // The process-wide model the frame made; null until then. The model
  // leaves that place when it is destroyed.
  static PatchSetModel* instance();
  static void setInstance(PatchSetModel* model);

  TestChartInfo* testChartInfo() const { return record_; }

  // The patch count of the set; in the linearisation workflow the count the
  // record's steps give (steps x 8 - 7).
  int getNumberOfPatches() const;
  // In the linearisation workflow the count is the step count, otherwise
  // the patch count; a count above 0 regenerates the patches.
  virtual void setNumberOfPatches(int count);
  // Copies the workflow's test-chart colour space into the record; when
  // asked, makes the set again as the variable chart of that space and
  // rereads the extra-ink defaults.
  virtual void updateWorkflowColorSpace(bool reinitialise);
  // Takes the chart and its measurements from the CxF3 data embedded in a
  // printer profile. Callers pass 0 for options; no other value is defined.
  // Failures are told to the user; the record is then unchanged.
  bool loadFromProfile(const QString& profilePath, int options = 0);

  // The chart type a set made for a device colour space starts from: the
  // variable chart of that space (-1 for an unknown space).
  static int variableChartTypeForColorSpace(int colorSpace);

  // While set, patch changes do not ask the views to redraw.
  bool holdPatchViewUpdates = false;

 signals:
  void sgUpdateColorPatchesView();
  void sgWorkFlowTypeChanged();

 private:
  // Makes the set again for the current count; false, with the log's line,
  // when the engine made none.
  bool regenerate();
  void patchesChanged();

  TestChartWrapper* wrapper_;
  TestChartInfo* record_;
  int numberOfPatches_ = 0;
};
