#pragma once
// The process-wide state of the current workflow: its kind and test-chart
// colour space (plain program-wide values, usable without the object), the
// current step of the main window, and the workflow files that save and
// reopen a workflow. The writer of a file is chosen by the current kind, the
// reader by the file's suffix; the models that own the data write and read
// the content.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "core/WorkflowSession.h"
#include "formats/cxf3/MeasurementDocumentModel.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class DisplayWorkflowModel;
class PrinterWorkflowFiles;
class PrinterQAInfo;
class TestChartInfo;

class WorkflowModel : public QObject, public WorkflowAttributesModel {
  Q_OBJECT
 public:
  // The main frame makes the one object at start-up; none of the three
  // records is owned.
  WorkflowModel(PrinterQAInfo* printerQAInfo, DisplayWorkflowModel* displayModel,
                PrinterWorkflowFiles* printerModel);
  ~WorkflowModel() override;

  // The object the main frame made; null before and after its lifetime.
  static WorkflowModel* instance();

  // The current workflow kind; Unknown while none has started.
  static WorkflowKind workflowKind();
  // The current kind and the step of the main window (Unknown while no
  // object exists): what the pages hand to the records that ask.
  static WorkflowSession session();
  // The current test chart's colour space: 0 RGB, 1 CMYK, 2 to 5 CMYK with
  // one to four extra inks; -1 while none is set.
  static int testChartColorSpace();
  // Makes kind and colour space the current ones; emits nothing.
  static void setWorkflowType(WorkflowKind kind, int testChartColorSpace);

  // ---- Name tables of the kinds and steps written into workflow files
  // The name of a kind or step; empty when it has none.
  static QString workflowTypeName(WorkflowKind workflowType);
  static QString stepName(Step step);
  // The lowest kind or step whose name equals the text exactly; Unknown when
  // none.
  static WorkflowKind workflowTypeForName(const QString& name);
  static Step stepForName(const QString& name);
  // The usage-statistics label of the current kind; "unknown" for a kind
  // without one.
  static QString workflowUsageName();
  // The measurements folder of the current kind in the current chart colour
  // space (made when missing).
  static QString currentMeasurementsPath();
  // The file the last Save Workflow wrote to (or tried to).
  const QString& savedFile() const { return savedFile_; }

  // The step of the main window; Unknown before the first.
  Step step() const { return currentStep_; }
  void setCurrentStep(Step step);

  PrinterQAInfo* printerQAInfo() const { return printerQAInfo_; }

  // Emits sgWorkFlowTypeChangedUpdateView with the current kind and colour space.
  void announceWorkflowType();
  // "WorkflowType", "WorkflowStep", "ControlWedgeType" and "ReferenceFileName"
  // of the current state, as a workflow file carries them.
  QMap<QString, QString> workflowAttributes() const;
  // Why the last save refused to write the workflow, in the user's words
  // (the save's box adds it); empty when it did not say.
  QString saveRefusal() const { return saveRefusal_; }
  // True when the last open refused its file and the file's own box already
  // told the user why: the open's failure needs no box of its own.
  bool loadRefusalTold() const { return loadRefusalTold_; }
  // Rows and columns per page of the printer-QA chart of a control-wedge
  // kind; 2 by 27 for -1 and every kind beyond the table.
  static void printerQAChartGeometry(int controlWedgeType, int& rows, int& columns);
  // Has `write` produce the file under a temporary name beside it and moves
  // it into place in one step; a failed write leaves an existing file as it
  // was, and a writer that wrote nothing leaves it alone.
  // `why`, where given, says which file could not be written and why.
  static bool saveReplacing(const QString& filePath, const std::function<bool(const QString&)>& write,
                            QString* why = nullptr);

  // The writer and reader of the display workflow files (".dwxf", ".pjxf"),
  // given by the display workflow model, which lives in another folder;
  // they count only while `owner` lives. Without them those files are
  // refused.
  using WorkflowFileAccess = std::function<bool(const QString& filePath, QMap<QString, QString>& attributes)>;
  static void setDisplayWorkflowFiles(QObject* owner, WorkflowFileAccess writer, WorkflowFileAccess reader);

 signals:
  void sgWorkFlowTypeChanged(WorkflowKind workflowType, int colorSpace);
  void sgWorkFlowTypeChangedUpdateView(WorkflowKind workflowType, int colorSpace);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgRebuildWorkflowSelector(bool show);
  void sgWorkflowSaved(bool success);
  void sgWorkflowLoaded(bool success);
  void sgJumpToWorkflowStep(Step step);
  void sgQAReferenceFileSelected(TestChartInfo* chart);
  void sgReferenceFileSelected(const QString& fileName);
  void sgUpdatePageNumInfo(const QString& pages);
  void sgInitializePatches(bool initialize);
  void sgPrinterQAInfoChanged();
  void sgAnimateUpdate(Step step);
  void sgCheckForSaved();

 public slots:
  // Saves the current workflow into the file; ends with sgWorkflowSaved.
  // The file is replaced only by a complete new one.
  void onSaveWorkFlow(const QString& filePath);
  // Opens a workflow file by its suffix (".dwxf", ".pjxf", ".pwxf", ".cwxf",
  // ".rwxf", ".lwxf", compared case-sensitively); any other suffix does
  // nothing. A file that is no readable CxF3 document leaves the current
  // workflow, its views and this model's values as they were. The other
  // kinds replace the current workflow only once the file has read as a
  // workflow file of its kind; a printer file (".pwxf") is read into the
  // program's printer records and a fresh workflow of the current kind,
  // announced before the read, so a printer document that does not read
  // leaves that fresh workflow; one of another kind goes on in a workflow of
  // its own kind. A print-QA file ends with the wedge on the printer chart,
  // the record handed to the pages and the done steps marked.
  void onWorkflowDropped(const QString& filePath);
  void onLoadWorkFlow(const QString& filePath);

 public:
  // Asked before a workflow file replaces the current workflow, whichever
  // way it came (Load Workflow, a drop, the asset tree, the saved
  // workflows): false keeps the current one and reads nothing. The main
  // frame sets it as it wires the model: the question is the measuring
  // form's, and the measurement library links this one, not the reverse.
  void setReplaceQuestion(std::function<bool()> mayReplace) { mayReplace_ = std::move(mayReplace); }

  // Applies "WorkflowType", "WorkflowStep", "ControlWedgeType" and
  // "ReferenceFileName" of a workflow file's attributes; other keys are
  // ignored, absent keys leave their values. Emits nothing.
  bool updateFromAttributeMap(const QMap<QString, QString>& attributes) override;

 private:
  bool writeWorkflowFile(const QString& filePath, QMap<QString, QString>& attributes);
  // The write by kind; `unwritten` says which file its folder did not take.
  bool writeWorkflowFileReplacing(const QString& filePath, QMap<QString, QString>& attributes, QString& unwritten);
  // Whether the file reads as a CxF3 document; logged when not.
  static bool isCxfDocument(const QString& filePath);
  // A printer file is read into a workflow of the kind current before it; a
  // file of another kind (print QA opened from printer profiling) goes on in
  // a workflow of its own kind, which takes over what the read recorded of
  // the two data sets' conditions.
  void continueInKindRead();
  // After a print-QA workflow was read: the printer chart takes the wedge
  // the record read, laid out in the rows and columns of its kind (before
  // the load is announced, so that what the file read is what the chart
  // holds then).
  void layPrinterQAWedge();
  // Then the pages take the record and its reference, and the steps done
  // are marked.
  void completePrinterQA();
  // Opens a file of the kinds whose workflow object reads it itself.
  bool readWithWorkflowObject(const QString& filePath, WorkflowKind workflowType, QMap<QString, QString>& attributes);
  // Whether the file reads into a workflow of the kind, tried without
  // replacing the current one (WorkFlow::tryLoadAttributes); the kind,
  // colour space, step and printer-QA values stay as they were.
  bool readsAsWorkflowFile(const QString& filePath, WorkflowKind workflowType);

  PrinterQAInfo* printerQAInfo_;
  DisplayWorkflowModel* displayModel_;
  PrinterWorkflowFiles* printerModel_;
  std::function<bool()> mayReplace_;
  Step currentStep_ = Step::Unknown;
  QString saveRefusal_;
  QString savedFile_;
  bool loadRefusalTold_ = false;
};

// The main frame's workflow model (the same object as instance()); set and
// cleared by the main frame, null outside its lifetime.
extern WorkflowModel* gWorkflowModel;
