#pragma once
// The measurement page of the printer workflows: it holds the instrument view
// of the current chart, keeps it bound to the current workflow's measurement
// model, relays the view's signals to the main frame and hands it the
// frame's import, save, drop and load requests. The main frame makes the one
// form at start and keeps it.

#include "core/WorkflowKind.h"
#include "core/Step.h"
#include "widgets/WidgetHooks.h"

#include <QWidget>

#include <memory>

class DisplayMeasurementInfo;
class DisplayQAReferenceInfo;
class DisplayUniformityInfo;
class MeasurementModel;
class MeasurementViewBase;
class MeasurementViewRegistry;
class QGridLayout;
class TestChartInfo;

class MeasurementWidgetForm : public QWidget {
  Q_OBJECT
 public:
  explicit MeasurementWidgetForm(QWidget* parent = nullptr);
  ~MeasurementWidgetForm() override;

  // The one form the workflows bind their model to; null while none exists.
  static MeasurementWidgetForm* instance();

  MeasurementViewBase* currentView() const { return currentView_; }
  // Null until an update found a workflow.
  MeasurementViewRegistry* registry() const { return registry_.get(); }
  QWidget* contentWidget() const { return contentWidget_; }

  // The current workflow's chart holds readings of some of its patches but
  // not of all, or is being read again part-way: leaving the workflow drops
  // it, and Next from it asks.
  static bool measurementUnfinished();
  // So of that list of the chart (the film route's second chart).
  static bool measurementUnfinished(const QString& list);
  // Before the workflow is left (Home, or the window closed): with readings
  // that no file or profile keeps as they stand (a chart measured in part or
  // whole, a finished display run, a uniformity grid whose file could not be
  // saved) the user is asked whether to keep them;
  // true when the workflow may be left. Asked too before a page puts
  // another chart, measurement or print in their place (a chart, patch set,
  // measurement, REZ or light-box file loaded, a new print); false leaves
  // the readings and the page as they were.
  // A page's setting that drops the readings asks the same question, in
  // the words of a setting changed rather than of a workflow left; a page
  // that puts other readings in their place (a load, a print, a new run)
  // asks in words of going on, as nothing is left. The readings held are the
  // chart's and, on the film routes, the light box's; a door that drops only
  // one of them asks only about those.
  enum class ReadingsDoor { Leave, Setting, Replace };
  using ReadingsOf = WidgetHooks::ReadingsOf;
  static bool confirmLeaving(ReadingsDoor door = ReadingsDoor::Leave, ReadingsOf dropped = ReadingsOf::Everything);
  // The one question every page asks before readings are dropped: what is
  // lost, then whether to keep the measurement and stay (or keep the
  // setting as it was); true when the user lets the readings go.
  static bool askToKeepReadings(const QString& whatIsLost, ReadingsDoor door = ReadingsDoor::Leave);
  // How many times that question has been asked: a door that asks its own
  // question only where leaving asks none compares the count.
  static int readingsQuestionsAsked();
  // Next from a chart measured in part: whether the user stays on it (the
  // readings go on with the workflow either way); true to stay. A chart
  // completed while it is asked takes the question away: Next goes on.
  static bool askToStayOnUnfinishedChart();
  // So over that list of the chart.
  static bool askToStayOnUnfinishedChart(const QString& list);
  // Next from the film route's light box with its template not read whole
  // (the film charts are read over it): whether the user stays to measure
  // it; true to stay. A template completed while it is asked takes the
  // question away.
  static bool askToStayOnUnreadLightBox();
  // Print QA's measurement step: true when the control wedge holds a reading
  // of every patch; else tells the user that the step needs the whole wedge
  // measured and answers false (Next and the later steps wait for it).
  static bool askForTheWholeWedgeIfNotRead();
  // The chart a page is reading again from its first row, some rows read
  // anew in that list and the rest still of the read before: it holds every
  // row, but is measured only in part, and leaving and Next say so, after
  // the page is left too, as long as the list holds what the page read into
  // it. Null: no chart is.
  static void followChartReadAgain(TestChartInfo* chart, const QString& list = {});
  // The chart is being read again part-way, in that list (empty: any).
  static bool chartReadAgainInPart(TestChartInfo* chart, const QString& list = {});
  // The records whose finished runs and checks leaving asks about: the
  // frame's display run and display check, which its display models
  // measure into; and the uniformity grid, whose unsaved run leaving asks
  // about too. The question reads what they hold each time it is asked.
  static void followDisplayRuns(const DisplayMeasurementInfo* run, const DisplayQAReferenceInfo* check,
                                DisplayUniformityInfo* uniformity = nullptr);
  // The records of that run go: nothing is followed any more.
  static void stopFollowingDisplayRuns(const DisplayMeasurementInfo* run);
  // The files just written, read back: each list of the current chart that
  // they hold by value and place is kept as it stands; the kinds of the
  // lists with readings they do not hold are answered (an earlier file may
  // keep them still). `path` is the file they were read back from: a list
  // it keeps stays kept while that file, or another that keeps it, is
  // where it was written (empty: a file no move follows).
  static QStringList keepWhatReadsBack(const QList<const TestChartInfo*>& readBack, const QString& path = QString());
  // A file moved through the asset pane (Rename File, Save As), or deleted
  // there (`to` empty): the lists it kept are kept at the new path, and a
  // list no other file keeps is kept no more: the next way out asks.
  static void onAssetFileMoved(const QString& from, const QString& to);
  // A page's file just written at `path`, read back as that page opens it
  // (null: the reader refused it): each list it holds by value and place is
  // kept, as above. The lists the page writes the file for, `own`, must come
  // back held; where one does not, or the file does not read back, the save
  // failed, and the user is told. True when they came back.
  static bool keepWhatAPageFileReadsBack(const QString& path, const TestChartInfo* readBack,
                                         const QStringList& own);
  // A profile of the current workflow saved or opened: the measurements it
  // carries, read back as the program reads a profile's, keep each list
  // they hold by value and place. A profile built here with its measurements
  // (`builtWithThem`) that does not give back every list is told to the user.
  static void keepWhatAProfileReadsBack(const QString& path, bool builtWithThem);
  // Those kinds in the user's words ("the chart", "the light box", ...).
  static QString listsInWords(const QStringList& kinds);

 signals:
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgEnableIterativeWorkflow(bool enable);
  void sgMeasurementInProgress(bool inProgress);
  void sgUpdatePatchWedgeView();
  void sgEnableWorkflowButton(int button, bool enable);

 public slots:
  void onImportButtonPressed(Step step);
  void onProfileDropped(QString profileName);
  void onMeasurementDropped(QString fileName);
  void onMeasurementsDropped(QStringList fileNames);
  void onLoadInMeasurementPage(QString fileName);
  void onSaveButtonPressed(Step step);
  void onUpdateDeviceView();
  void onUpdateView();
  void onLaunchConfirmationDialog(bool result);
  // A workflow file read: the current chart's readings as they stand now
  // are kept in it, until another reading or another workflow.
  void onWorkflowFileKept(bool kept);
  // A workflow file written: it is read back, and each list it holds by
  // value and place is kept; one it does not hold, or a file that does not
  // read back, is told to the user and stays unkept.
  void onWorkflowSaved(bool saved);
  // The current chart's readings (the light box's with them) written to a
  // file or into a saved profile, or read from one.
  void onReadingsKept();

 public:
  // The workflow's begin and finish: the current view takes the model (the
  // current workflow's when null) and connects its model signals, or
  // disconnects them.
  virtual void attachCurrentView(MeasurementModel* model = nullptr);
  virtual void detachCurrentView();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void connectViewSignals(MeasurementViewBase* view);
  void disconnectViewSignals(MeasurementViewBase* view);

  QGridLayout* gridLayout_ = nullptr;
  QWidget* contentWidget_ = nullptr;
  QGridLayout* contentLayout_ = nullptr;
  std::unique_ptr<MeasurementViewRegistry> registry_;
  MeasurementViewBase* currentView_ = nullptr;
};
