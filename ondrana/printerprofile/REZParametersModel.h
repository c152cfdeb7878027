#pragma once
// The model of the optical-brightener-compensation (REZ) step: the REZ
// record (grey patches, gloss level, the four matching indices) and the
// state of its grey chart: -1 none, 0 being computed, 1 available.

#include "core/Step.h"
#include "formats/cxf3/REZParametersAccess.h"

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QThread>

#include <memory>

class Cxf3REZParametersFile;
class CxfWrapper;
class REZInfo;
class TestChartInfo;
class TestChartWrapper;

// Computes the grey patches of the REZ grey chart from the chart's M0 and M2
// readings on a worker thread. It works on its own copy of the REZ record,
// so the record keeps the grey chart it had until a computation succeeds and
// the interface thread may read it meanwhile; the model takes the result.
class CreateREZGreyChartThread : public QThread {
  Q_OBJECT
 public:
  // None is owned; the REZ record is copied here, on the creating thread.
  CreateREZGreyChartThread(TestChartWrapper* chartWrapper, TestChartInfo* chart, REZInfo* rezInfo);
  ~CreateREZGreyChartThread() override;

  // The computed grey patches, once the thread has finished successfully.
  const REZInfo& result() const { return *result_; }

 signals:
  void sgREZGreyChartThreadFinished(bool ok);

 protected:
  void run() override;

 private:
  TestChartWrapper* chartWrapper_;
  TestChartInfo* chart_;
  std::unique_ptr<REZInfo> result_;
};

class REZParametersModel : public QObject, public REZParametersAccess {
  Q_OBJECT
 public:
  // None of the four is owned.
  REZParametersModel(CxfWrapper* cxf, TestChartWrapper* chartWrapper, TestChartInfo* chart, REZInfo* rezInfo);
  // Waits for a running computation.
  ~REZParametersModel() override;

  REZInfo* rezInfo() const override { return rezInfo_; }
  // What the REZ documents read of the program beside the record: the
  // printer measurement model's chart (not this model's), the running
  // workflow kind and its first data set's measurement condition.
  TestChartInfo* measurementChart() const override;
  WorkflowKind runningWorkflowType() const override;
  void clearRunningMeasurementCondition() override;
  TestChartInfo* testChartInfo() const { return chart_; }

  TestChartWrapper* chartWrapper() const { return chartWrapper_; }

  int greyChartState() const { return greyChartState_; }
  void resetGreyChartState() { greyChartState_ = -1; }
  bool hasGreyPatches() const;
  bool hasN8Selection() const;
  // The chart has M0 readings and no computation runs.
  bool canGenerateGreyChart() const;
  bool isGenerating() const { return worker_ != nullptr; }

  // Starts the grey-chart computation unless one runs; always true.
  bool generateGreyChart();

  // The chart record's paper and printer names.
  void getPaperAndPrinterNames(QString& paper, QString& printer) const;
  // The largest size of the grey chart's paper aspect inside the box, after
  // preparing the generator's paper for the record's grey chart type.
  QSize fitChartSize(int width, int height);
  // Names the REZ record after the chart, lays the grey chart out in the
  // generator (its current chart from then on) and renders page 1.
  QPixmap createGreyChartImage(int width, int height);
  int numberOfChartPages();
  // The generator's current chart as image files (0 TIFF, 1 PDF, 2 EPS); the
  // number of files written, 0 on failure.
  int saveChartImages(const QString& basePath, int format);

  // An opened REZ parameters document (or none) read into the records.
  bool loadMeasurementFileWithREZ(Cxf3REZParametersFile* document);
  // The REZ data a profile embeds read into the records.
  bool loadREZFromProfile(const QString& profilePath);
  // The main frame's call for a profile dropped in the REZ workflow.
  Q_INVOKABLE bool loadFromProfile(const QString& profilePath) { return loadREZFromProfile(profilePath); }
  bool updateFromProfile(Cxf3REZParametersFile* document);

  // Called back by an REZ document when it has filled the records: emits
  // sgAnimateUpdate with 6, 7, 8 and 11, then sgTestChartInfoUpdated, sets
  // the state to 1, emits sgREZGreyChartThreadFinished(true) and
  // sgUpdateView. Always true.
  bool dataLoaded() override;
  // After a workflow of type 8 was loaded: state 1 with grey patches, else
  // -1, then sgTestChartInfoUpdated.
  void workflowLoaded();
  // Writes the chart record's measured patches, the REZ record's grey
  // patches and both records' settings as REZ CxF3 text (the file version
  // 1.0 layout) to `path` in UTF-8, after naming the REZ record after the
  // file. Failures are logged and answered false.
  bool saveMeasurementFileWithREZ(const QString& path) override;

 public slots:
  // State 1 with grey patches, else -1, then sgUpdateView.
  void onTestChartInfoUpdated();
  // Takes the worker's result: the grey patches on success.
  void onREZGreyChartThreadFinished(bool ok);

 signals:
  void sgREZGreyChartThreadFinished(bool ok);
  void sgRunProgressTimer(bool running);
  void sgUpdateProgressValue(int value);
  void sgUpdateMetaInfo(const QString& text);
  void sgTestChartInfoUpdated();
  void sgAnimateUpdate(Step step);
  void sgUpdateView();

 private:
  CxfWrapper* cxf_;
  TestChartWrapper* chartWrapper_;
  TestChartInfo* chart_;
  REZInfo* rezInfo_;
  int greyChartState_ = -1;
  CreateREZGreyChartThread* worker_ = nullptr;
};

// The process-wide REZ parameters model that the main frame made; null until
// then.
extern REZParametersModel* gREZParametersModel;

// What an REZ build started now is handed of the running program
// (build/PrinterProfileBuild.h): what a printer build is handed
// (runningPrinterBuild) and the record of that model. Read on the
// user-interface thread at the start.
struct PrinterBuildRunning;
PrinterBuildRunning runningREZBuild();
