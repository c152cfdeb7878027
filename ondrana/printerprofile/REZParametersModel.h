#pragma once
// The model of the optical-brightener-compensation (REZ) step: the REZ
// record (grey patches, gloss level, the four matching indices) and the
// state of its grey chart: -1 none, 0 being computed, 1 available.

#include <QObject>
#include <QString>

class CxfWrapper;
class REZInfo;
class TestChartInfo;
class TestChartWrapper;

class REZParametersModel : public QObject {
  Q_OBJECT
 public:
  // None of the four is owned.
  REZParametersModel(CxfWrapper* cxf, TestChartWrapper* chartWrapper, TestChartInfo* chart, REZInfo* rezInfo);
  ~REZParametersModel() override;

  REZInfo* rezInfo() const { return rezInfo_; }
  TestChartInfo* testChartInfo() const { return chart_; }

  int greyChartState() const { return greyChartState_; }
  void resetGreyChartState() { greyChartState_ = -1; }
  bool hasGreyPatches() const;
  bool hasN8Selection() const;

  // Called back by an REZ document when it has filled the records: emits
  // sgAnimateUpdate with 6, 7, 8 and 11, then sgTestChartInfoUpdated, sets
  // the state to 1, emits sgREZGreyChartThreadFinished(true) and
  // sgUpdateView. Always true.
  bool dataLoaded();
  // After a workflow of type 8 was loaded: state 1 with grey patches, else
  // -1, then sgTestChartInfoUpdated.
  void workflowLoaded();
  // Writes the chart record's measured patches, the REZ record's grey
  // patches and both records' settings as REZ CxF3 text (the file version
  // 1.0 layout) to `path` in UTF-8, after naming the REZ record after the
  // file. Failures are logged and answered false.
  bool saveMeasurementFileWithREZ(const QString& path);

 public slots:
  // State 1 with grey patches, else -1, then sgUpdateView.
  void onTestChartInfoUpdated();

 signals:
  void sgREZGreyChartThreadFinished(bool ok);
  void sgRunProgressTimer(bool running);
  void sgUpdateProgressValue(int value);
  void sgUpdateMetaInfo(const QString& text);
  void sgTestChartInfoUpdated();
  void sgAnimateUpdate(int step);
  void sgUpdateView();

 private:
  CxfWrapper* cxf_;
  TestChartWrapper* chartWrapper_;
  TestChartInfo* chart_;
  REZInfo* rezInfo_;
  int greyChartState_ = -1;
};

// The process-wide REZ parameters model that the main frame made; null until
// then.
extern REZParametersModel* gREZParametersModel;
