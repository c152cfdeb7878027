#pragma once
// The data behind the display QA measurement page: the process-wide QA
// record (reference patches, the display's readings of them) and the
// display options, whose name titles the chart. At the end of a full-screen
// QA run it hands the record to data analysis, or tells it to forget the
// last one.

#include "core/Patch.h"
#include "core/TestChartInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class DataAnalysisDocumentModel;
class DisplayProfileOptionsInfo;
class DisplayQAReferenceInfo;

class DisplayQAMeasurementModel : public QObject {
  Q_OBJECT
 public:
  // Neither record is owned; both outlive the model.
  DisplayQAMeasurementModel(DisplayQAReferenceInfo* qaReference, DisplayProfileOptionsInfo* options);
  ~DisplayQAMeasurementModel() override;

  DisplayQAReferenceInfo* qaReference() const { return qaReference_; }
  DisplayProfileOptionsInfo* options() const { return options_; }

  int displayIndex() const;
  QList<KvCT::Patch> referencePatches() const;
  QList<KvCT::Patch> measuredPatches() const;
  void onMeasuringStarted();
  // The check held goes (the user let it go before a new run): the record's
  // readings, and the report's results of them.
  void letTheCheckGo();
  // A new run over the check held that a saved report or the trend keeps:
  // the check is set aside, and comes back if the run ends without one.
  void setTheCheckAside();
  // The run ended, as its window tells: after a success the check set aside
  // is no longer needed; otherwise it is the record's again, and the
  // report's. True when a check came back.
  bool runEnded(bool success);

  // The analysis model of the report page that judges the run (not owned):
  // after a run it learns the conditions of both data sets, the display's
  // readings as emissive and the references' as they were measured.
  // Any object that is an analysis document: the report page's model.
  template <class Model>
  void setReportModel(Model* model) {
    reportObject_ = model;
    reportModel_ = model;
  }
  // Null once the report model is gone.
  DataAnalysisDocumentModel* reportModel() const { return reportObject_ ? reportModel_ : nullptr; }
  // The condition of the first reference reading; emissive when the
  // references carry none.
  static int referenceCondition(const QList<KvCT::Patch>& references);

  // The chart record the frame titles the QA report from: named after the
  // chosen reference.
  Q_INVOKABLE TestChartInfo* testChartInfo() { return &chart_; }

 public slots:
  void onMeasurementsDone(bool success);
  void onReferenceFileSelected(const QString& referenceFile);
  // The check's report saved or its result added to the trend: leaving
  // the workflow no longer loses it.
  void onResultsKept();

 signals:
  void sgClearDisplayQAMeasurements();
  void sgDisplayQAMeasurements(const DisplayQAReferenceInfo& qaReference);

 private:
  // The record's check to the report, under the conditions it was read in.
  void publishTheCheck();

  DisplayQAReferenceInfo* qaReference_;
  DisplayProfileOptionsInfo* options_;
  // Guarded: the frame may go before the factory that owns this model.
  QPointer<QObject> reportObject_;
  DataAnalysisDocumentModel* reportModel_ = nullptr;
  TestChartInfo chart_;
  std::optional<QList<KvCT::Patch>> checkSetAside_;
};
