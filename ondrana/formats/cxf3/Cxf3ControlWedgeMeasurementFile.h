#pragma once
// Print-QA workflow files: the control wedge's patches and the reference
// chart's patches (targets and the measurements of each), the QA record's
// settings, the reference chart's attributes and the current workflow's
// custom attributes. Only the 1.1 layout holds a workflow; the 1.0 document
// opens but neither saves nor loads one. The charts come from the caller;
// the conditions the lists were read under are the caller's to offer.

#include "formats/cxf3/Cxf3MeasurementFile.h"

#include <QList>
#include <QMap>
#include <QString>

class PrinterQAInfo;
class TestChartInfo;

// The charts a print-QA workflow file is written from and read into beside
// the QA record: the reference chart (its attributes travel with the file)
// and the printer measurement chart (the lists' colour space). A null chart
// fails the save or the load.
struct PrintQAWorkflowCharts {
  TestChartInfo* reference = nullptr;
  TestChartInfo* printer = nullptr;
};

class Cxf3ControlWedgeMeasurementFile : public Cxf3MeasurementFile1_1 {
 public:
  explicit Cxf3ControlWedgeMeasurementFile(LogStream* log) : Cxf3MeasurementFile1_1(log) {}
  ~Cxf3ControlWedgeMeasurementFile() override = default;

  // Factories; the caller owns the document. Version 3 gives the 1.1
  // document, 2 the 1.0 one, anything else null. `open` detects the file's
  // version (raising Exception as fileVersion does) and names the document
  // after the file.
  static Cxf3ControlWedgeMeasurementFile* create(const QString& path, int version);
  static Cxf3ControlWedgeMeasurementFile* open(const QString& path, int& version);

  using Cxf3MeasurementFile1_1::loadWorkflow;
  using Cxf3MeasurementFile1_1::saveWorkflow;
  // The 1.0 layout has no place for a workflow: both refuse.
  virtual bool saveWorkflow(PrinterQAInfo& qa, const QMap<QString, QString>& attributes,
                            const PrintQAWorkflowCharts& charts);
  virtual bool loadWorkflow(PrinterQAInfo& qa, QMap<QString, QString>& attributes,
                            const PrintQAWorkflowCharts& charts);
};

class Cxf3ControlWedgeMeasurementFile1_1 : public Cxf3ControlWedgeMeasurementFile {
 public:
  explicit Cxf3ControlWedgeMeasurementFile1_1(LogStream* log) : Cxf3ControlWedgeMeasurementFile(log) {}
  ~Cxf3ControlWedgeMeasurementFile1_1() override = default;

  // Writes the QA record's and the caller's attributes, the reference
  // chart's attributes, both patch lists ("TargetNotYetDefined" when both
  // are empty) and the file.
  bool saveWorkflow(PrinterQAInfo& qa, const QMap<QString, QString>& attributes,
                    const PrintQAWorkflowCharts& charts) override;
  // Reads the attributes (into `attributes`, the QA record, the reference
  // chart and the workflow model) and both lists into the QA record. A list
  // that cannot be read whole keeps what was read and the load goes on.
  bool loadWorkflow(PrinterQAInfo& qa, QMap<QString, QString>& attributes,
                    const PrintQAWorkflowCharts& charts) override;

  // One list as targets of `targetObjectType` and its measurements under
  // `measurementBaseName`, one group per condition the first patch holds in
  // a print measurement space. An empty list writes nothing.
  virtual bool savePatchList(QList<KvCT::Patch>& patches, const QString& targetObjectType,
                             const QString& measurementBaseName, TestChartInfo* printerChart);
  // The list's targets, then the measurements of every condition found;
  // true when at least one condition was read.
  virtual bool loadPatchList(QList<KvCT::Patch>& patches, const QString& targetObjectType,
                             const QString& measurementBaseName);
  // Appends the targets of `targetObjectType`; a file holding the
  // "TargetNotYetDefined" placeholder adds none and answers true.
  virtual bool readWedgeTargets(const QString& targetObjectType, QList<KvCT::Patch>& patches);
  // The QA record's settings from the attributes last read.
  virtual bool loadPrinterQAAttributes(PrinterQAInfo& qa);
};
