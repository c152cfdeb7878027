#pragma once
// The running workflow. Exactly one workflow object is current at a time;
// pages, models and file readers reach it through WorkFlow::getInstance or a
// kind's own getInstance. It keeps what belongs to the run rather than to a
// page: the two data sets it compares (0 the user's measurements, 1 what they
// are compared with), their available and recorded measurement conditions,
// their calibration standards and the mismatch warning.

#include "core/IlluminationModeList.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QMap>
#include <QObject>
#include <QRectF>
#include <QString>

#include <functional>

class IccProfileModel;
class MeasurementModel;
class MeasurementDocumentModel;
class QGraphicsScene;
class QTransform;
class TestChartInfo;

// The profile models of the printer and display pages, made and kept by the
// main frame; null until it has made them.
extern IccProfileModel* gPrinterIccProfileModel;
extern IccProfileModel* gDisplayIccProfileModel;

class WorkFlow : public QObject {
  Q_OBJECT
 public:
  explicit WorkFlow(WorkflowKind workflowType, QObject* parent = nullptr);
  // Clears the process-wide current-workflow pointer when this object is the
  // current workflow; a short-lived workflow of its own never unsets another.
  ~WorkFlow() override;

  // ---- The current workflow
  // The current workflow; throws Exception "[<location>] WorkFlow::
  // getInstance: No WorkFlow object." when there is none.
  static WorkFlow* getInstance();
  // Replaces the current workflow: detaches and deletes the old one, makes a
  // workflow of the type (make) and makes it current, then runs its setup
  // and attachViews. Returns the new
  // current workflow, or null.
  static WorkFlow* createInstance(WorkflowKind workflowType);
  // A new workflow of the type's kind, the caller's: display, scanner,
  // print-chart measurement, reference-chart measurement and device-link
  // types have kinds of their own, every other type is a plain workflow.
  // Never null; throws Exception when a scanner, device-link or
  // measure-chart type is asked for before the program's start handed over
  // the maker of those kinds.
  static WorkFlow* make(WorkflowKind workflowType);
  // The workflows of the scanner, device-link and measure-chart kinds stand
  // with their pages in the scanner, devicelink and measurement folders,
  // which include this one (naming them here would close that loop); the
  // program's start hands over their maker.
  using PageFolderWorkflowMaker = std::function<WorkFlow*(WorkflowKind workflowType)>;
  static void setPageFolderWorkflowMaker(PageFolderWorkflowMaker maker);
  static bool hasPageFolderWorkflowMaker();
  // The type of the most recently constructed workflow object.
  static int currentType();
  // The same kind, named.
  static WorkflowKind currentKind() { return toWorkflowKind(currentType()); }
  // Runs `use` with the current workflow (null when none) under the lock
  // that guards which workflow is current: meanwhile no workflow becomes
  // current or stops being current, so a thread other than the interface
  // thread may register its work with the workflow before the lock is let
  // go. The lock is recursive: `use` may call getInstance.
  static void withCurrent(const std::function<void(WorkFlow*)>& use);
  // The condition recorded for the first data set of the current workflow;
  // -1 when none is recorded or no workflow is current (read under the
  // lock).
  static int currentMeasurementCondition();
  // The current workflow of the kind with a build registered in it, or
  // null. Both happen under the current-workflow lock: a workflow replaced
  // after that waits in its destructor for the build instead of going away
  // under it.
  template <typename Kind>
  static Kind* currentForBuild() {
    Kind* workflow = nullptr;
    withCurrent([&workflow](WorkFlow*) {
      workflow = Kind::getInstance();
      if (workflow)
        workflow->registerBuild();
    });
    return workflow;
  }
  // Reads a workflow file into a new workflow of the type that is current
  // only while it reads, so that the file's reader reaches it as the
  // current workflow. Afterwards the workflow that was current is current
  // again, untouched and with its views attached, the trial is gone and
  // currentType answers as before. True when the file read. The trial asks
  // the user nothing about measurement conditions; setup must therefore
  // leave the pages alone (attachViews prepares them).
  static bool tryLoadAttributes(WorkflowKind workflowType, const QString& path);

  // The measurement page host binds the current instrument's measurement
  // view to a model and disconnects it again. It registers these once it
  // exists; until then attachViews and detachViews do nothing.
  using AttachMeasurementView = std::function<void(MeasurementModel*)>;
  using DetachMeasurementView = std::function<void()>;
  static void setMeasurementViewHost(AttachMeasurementView attach, DetachMeasurementView detach);
  static bool hasMeasurementViewHost();
  // The main frame connects a workflow's signals to the frame's own pages
  // and signals where the kind asks for it (attached true), and cuts them
  // (false); the frame's folder includes this one, so the program's start
  // hands the frame's connector over. Until then a kind's pages in the
  // frame are left alone.
  using FramePagesConnector = std::function<void(WorkFlow& workflow, bool attached)>;
  static void setFramePagesConnector(FramePagesConnector connector);
  static bool hasFramePagesConnector();

  // ---- Checks of a chart read from a file
  // Makes the chart agree with the workflow's test-chart colour space. A
  // chart without a colour space takes the one of its "Core" targets; when
  // that is unknown too the user is asked, and a Yes stores the workflow's
  // space in the chart. True, or Exception "Command canceled." after an
  // error box (different spaces) or a No.
  static bool checkChartColorSpace(TestChartInfo* chart);
  // Asks whether the chart holds measurements of the colour space.
  static bool confirmChartColorSpace(int colorSpace);

  // ---- Message boxes: modal, titled with the application name, over the
  // active window, with the arrow cursor while open. The OK boxes go through
  // the message presenter.
  static void showError(const QString& text);
  static void showInformation(const QString& text);
  static void showWarning(const QString& text);
  // Yes/No; true only for Yes.
  static bool showQuestion(const QString& text);
  static bool askQuestion(const QString& text) { return showQuestion(text); }

  // ---- Virtual operations the kinds override
  virtual void setCurrentStep(Step step);
  // saveCustomAttributes / loadCustomAttributes of the attributes; the base
  // does not use the path.
  virtual bool saveAttributes(const QString& path, QMap<QString, QString>& attributes);
  virtual bool loadAttributes(const QString& path, QMap<QString, QString>& attributes);
  // Writes the workflow's custom attributes into the map; the base adds none.
  virtual bool saveCustomAttributes(QMap<QString, QString>& attributes);
  virtual bool loadCustomAttributes(const QMap<QString, QString>& attributes);
  // The process-wide printer measurement model (gMeasurementModel); kinds
  // with a model of their own return theirs.
  virtual MeasurementModel* measurementModel();
  // That model as the documents and the print-QA reference see it; the
  // base answers the process-wide model through CoreHooks::
  // measurementDocument, and kinds with a model of their own answer theirs.
  virtual MeasurementDocumentModel* measurementDocument();
  // The chart record of that model; null without one.
  TestChartInfo* measurementChart();
  // By currentType: the printer profile model for 5, 6, 8, 29 and 30, the
  // display profile model for 1 to 4, else null.
  virtual IccProfileModel* iccProfileModel();
  // Stops a profile build the workflow runs itself (the device link's); true
  // when the engine took the stop or no such build runs.
  virtual bool cancelProfileBuild();
  // Lays a measurement-only file's chart on the workflow's grid (the
  // print-chart workflows rebuild theirs from its rows and columns and copy
  // it); the base leaves the chart as it is.
  virtual void layChartOnGrid(TestChartInfo& chart);
  // The running workflow's layChartOnGrid; the chart stays as it is while
  // none runs. Handed to the measurement-only files as their grid.
  static void layOnCurrentGrid(TestChartInfo& chart);
  // Sets the legacy-layout flag of the measurement model's chart; without a
  // measurement model it only logs.
  virtual void setUseLegacyTestChart(bool legacy);
  // Records a data set's condition unless one is recorded already; when
  // both sets then hold different conditions it composes the mismatch texts
  // and offers the resolve dialog, when they agree it clears the texts.
  virtual void setMeasurementCondition(int dataSet, int condition);
  // Whether the chart-definition step offers its Load button; the base
  // imports nothing.
  virtual bool canImport(Step step);
  // Kinds with a chart of their own draw its preview; the base draws none.
  virtual void drawChartPreview(QGraphicsScene* scene, const QTransform& transform, QRectF& sceneRect);
  virtual void extensionHook();
  virtual void setUsesPrinterAndPaper(bool uses);
  virtual bool usesPrinterAndPaper() const;
  // The help key of the chart-definition step.
  virtual QString workflowName() const;
  // checkColorSpace, and checkPatchSize only when the colour space passed.
  virtual bool checkImport(TestChartInfo* chart);
  // False, after an error box, unless the chart's colour space is one of the
  // printer kinds (0 to 5).
  virtual bool checkColorSpace(TestChartInfo* chart);
  // Tells the user that default patch sizes apply when the chart stores
  // none (below 0.01); always true. The patch-set editor (26) never asks.
  virtual bool checkPatchSize(TestChartInfo* chart);
  // Runs once right after createInstance made the object current, and on
  // the trial of tryLoadAttributes: the workflow's own state only.
  virtual void setup();
  // Binds the measurement page to measurementModel() / disconnects it.
  virtual void attachViews();
  virtual void detachViews();
  // Has the frame connect (or cut) this workflow to its pages.
  void connectFramePages(bool attached);

  // ---- Measurement conditions and calibration standards per data set
  // The recorded condition of the set (0 M0 .. 3 M3 ...), -1 when none.
  int measurementCondition(int dataSet) const;
  // Removes the recorded condition of the set.
  void clearMeasurementCondition(int dataSet);
  // Records the standard only when none is recorded for the set yet.
  void setCalibrationStandard(int dataSet, int standard);
  // The recorded standard, -1 when none.
  int calibrationStandard(int dataSet) const;
  // Replaces the set's list of available conditions.
  void setIlluminationModes(int dataSet, const KvCT::IlluminationModeList& modes);
  // Copies the set's list into modes; a set without a list gets an empty
  // one recorded first.
  void illuminationModes(int dataSet, KvCT::IlluminationModeList& modes);
  // True when some condition of set 1 is also one of set 0.
  bool haveCommonIlluminationMode();
  // Composes the mismatch headline, condition names and advice.
  void checkMeasurementConditionMismatch();
  // Lets the user pick one available condition per set in a modal dialog.
  // Not offered while the check is disabled or within 2000 ms of the last
  // dialog closing; an accepted choice that changes a set's condition
  // records it and emits sgUpdateIllumination once for that set.
  void resolveMismatch();
  // The milliseconds clock the 2000 ms block is measured on; tests set their
  // own, an empty function restores the steady clock.
  static void setMismatchDialogClock(std::function<qint64()> msecsNow);
  void clearMismatchMessage() { mismatchMessage.clear(); }
  // Callers clear the check around their own batches of changes.
  void setMismatchCheckEnabled(bool enabled) { checkEnabled_ = enabled; }
  bool mismatchCheckEnabled() const { return checkEnabled_; }
  // True after the resolve step changed a recorded condition; cleared at the
  // start of every setMeasurementCondition.
  bool conditionsChangedInDialog() const { return changedInDialog_; }

  // Read by the pages directly.
  QString mismatchHeadline;
  QString mismatchAdvice;
  QString mismatchMessage;
  QString dataSetLabel[2];
  QString conditionName[2];

 signals:
  void sgUpdateIllumination(int condition);

 public slots:
  void onUnblockMconditionDialog() { dialogBlocked_ = false; }

 protected:
  // The first step of the destructor of a kind whose builds run on the
  // profile-building thread: from here on that thread no longer finds this
  // object as the current workflow (see withCurrent).
  void withdraw();

  // The per-set maps; kinds read them when they refresh their charts.
  QMap<int, KvCT::IlluminationModeList> illuminationModes_;
  QMap<int, int> measurementConditions_;
  QMap<int, int> calibrationStandards_;

 private:
  bool changedInDialog_ = false;
  bool checkEnabled_ = true;
  bool dialogBlocked_ = false;
  qint64 dialogBlockedUntil_ = 0;
  bool usesPrinterAndPaper_ = true;
};

// The kind of the display and projector types; it adds nothing.
class DisplayWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  using WorkFlow::WorkFlow;
  // The current workflow when it is a display workflow; else null, with
  // "DisplayWorkflow error." in the general log.
  static DisplayWorkflow* getInstance();
};

// The process-wide printer measurement model that the main frame made, the
// base's measurementModel; null until then.
extern MeasurementModel* gMeasurementModel;
