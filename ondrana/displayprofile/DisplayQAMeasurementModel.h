#pragma once
// The data behind the display QA measurement page: the process-wide QA
// record (reference patches, the display's readings of them) and the
// display options, whose name titles the chart. At the end of a full-screen
// QA run it hands the record to data analysis, or tells it to forget the
// last one.

#include "Patch.h"
#include "TestChartInfo.h"

#include <QList>
#include <QObject>
#include <QString>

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

  // The chart record the frame titles the QA report from: named after the
  // chosen reference.
  Q_INVOKABLE TestChartInfo* testChartInfo() { return &chart_; }

 public slots:
  void onMeasurementsDone(bool success);
  void onReferenceFileSelected(const QString& referenceFile);

 signals:
  void sgClearDisplayQAMeasurements();
  void sgDisplayQAMeasurements(const DisplayQAReferenceInfo& qaReference);

 private:
  DisplayQAReferenceInfo* qaReference_;
  DisplayProfileOptionsInfo* options_;
  TestChartInfo chart_;
};
