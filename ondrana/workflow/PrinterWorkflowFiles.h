#pragma once
// The printer side of the workflow files (".pwxf" and the print-QA
// workflows): the printer profile model reads and writes them, and the
// workflow model, in the layer below it, asks through this face.

#include <QMap>
#include <QString>

class PrinterQAInfo;
class TestChartInfo;

class PrinterWorkflowFiles {
 public:
  virtual ~PrinterWorkflowFiles() = default;

  // A printer profiling workflow; "ProfileFilename" joins the attributes.
  virtual bool saveWorkflowFile(const QString& path, QMap<QString, QString>& attributes) = 0;
  // Why the last saveWorkflowFile refused to write the workflow, in the
  // user's words; empty when it did not say.
  virtual QString saveRefusal() const { return QString(); }
  // A printer-QA workflow.
  virtual bool saveControlWedgeWorkflowFile(const QString& path, PrinterQAInfo& qa,
                                            const QMap<QString, QString>& attributes) = 0;
  // True when the file was taken over: as a printer profiling workflow, else
  // as a printer-QA workflow.
  virtual bool loadWorkflowFile(const QString& path, PrinterQAInfo& qa, QMap<QString, QString>& attributes) = 0;
  // True when the file is a workflow document damaged in a value, a place
  // list or a count: it is refused, its reason shown, before anything of the
  // current workflow is given up for it.
  virtual bool refusesAsDamaged(const QString& path) {
    (void)path;
    return false;
  }
  // The colour space of the chart the last file read.
  virtual int colorSpace() const = 0;
  // The printer chart the files read into and write from: a reopened print-QA
  // workflow lays its wedge out on it. Null without one.
  virtual TestChartInfo* testChart() const = 0;
};
