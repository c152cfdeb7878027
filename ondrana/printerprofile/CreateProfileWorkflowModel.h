#pragma once
// Writes and reads the workflow files of the printer workflows: one file
// holds the test chart with its measurements, the REZ record, the printer
// profile settings and the viewing light, so a profiling workflow can be
// saved and reopened by dropping the file. The workflow model chooses the
// kind of file and runs the surrounding steps; it hands the printer cases
// here.

#include "workflow/PrinterWorkflowFiles.h"

#include <memory>
#include <QMap>
#include <QObject>
#include <QString>

class CxfWrapper;
class LightingInfo;
class MeasurementModel;
class PrinterQAInfo;
struct PrintQAWorkflowCharts;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

// The charts the print-QA workflow files travel with: the print-QA
// reference's chart and the printer measurement chart of the process.
PrintQAWorkflowCharts currentPrintQAWorkflowCharts();
// A loaded print-QA workflow's lists offer the conditions their first patch
// was read under: the wedge's to data set 0 of the workflow and role 1 of the
// data analysis, the reference's to data set 1 and role 2. Each role selects
// the condition recorded for it when its list holds it (-1: none recorded),
// else the first patch's first. An empty list leaves its data set and role
// alone.
void offerPrintQAListConditions(PrinterQAInfo& qa, int wedgeCondition = -1, int referenceCondition = -1);

class CreateProfileWorkflowModel : public QObject, public PrinterWorkflowFiles {
  Q_OBJECT
 public:
  // None is owned.
  CreateProfileWorkflowModel(TestChartInfo* chart, REZInfo* rez, ProfileSettingsInfo* settings,
                             LightingInfo* lighting, MeasurementModel* measurementModel, CxfWrapper* cxf);
  ~CreateProfileWorkflowModel() override;

  // A printer profiling workflow; "ProfileFilename" joins the attributes.
  bool saveWorkflowFile(const QString& path, QMap<QString, QString>& attributes) override;
  QString saveRefusal() const override { return saveRefusal_; }
  // A printer-QA workflow.
  bool saveControlWedgeWorkflowFile(const QString& path, PrinterQAInfo& qa,
                                    const QMap<QString, QString>& attributes) override;
  // True when the file was taken over: as a printer profiling workflow, else
  // as a printer-QA workflow. A file made with a discontinued instrument is
  // refused with sgDisplayDiscontinuedWarning.
  bool loadWorkflowFile(const QString& path, PrinterQAInfo& qa, QMap<QString, QString>& attributes) override;
  bool refusesAsDamaged(const QString& path) override;

  int colorSpace() const override;
  TestChartInfo* testChart() const override { return chart_; }
  QString profileFileName() const;

 signals:
  void sgUpdateIndependentTitleString(QString titleString);
  void sgUpdateView();
  void sgDisplayDiscontinuedWarning(QString warningText);

 private:
  // The film routes keep every list of the chart in their workflow file.
  static bool isFilmWorkflow();
  bool addEveryFilmList(const QString& path);
  // Every list of a film workflow file in the film layout, into `lists`
  // (none for a file of the earlier form); false when it is refused.
  bool readEveryFilmList(const QString& path, std::unique_ptr<TestChartInfo>& lists);
  // What decides the film route's next reading, as the file's lists (read
  // by readEveryFilmList) hold it.
  void restoreFilmRouteState(const TestChartInfo& lists);

  TestChartInfo* chart_;
  REZInfo* rez_;
  ProfileSettingsInfo* settings_;
  LightingInfo* lighting_;
  MeasurementModel* measurementModel_;
  CxfWrapper* cxf_;
  QString saveRefusal_;
};
