#pragma once
// The running workflow. Exactly one workflow object is current at a time;
// pages, models and file readers reach it through WorkFlow::getInstance or a
// kind's own getInstance. It keeps what belongs to the run rather than to a
// page: the two data sets it compares (0 the user's measurements, 1 what they
// are compared with), their available and recorded measurement conditions,
// their calibration standards and the mismatch warning.

#include "IlluminationModeList.h"

#include <QMap>
#include <QObject>
#include <QString>

class MeasurementModel;

class WorkFlow : public QObject {
  Q_OBJECT
 public:
  explicit WorkFlow(int workflowType, QObject* parent = nullptr);
  // Clears the process-wide current-workflow pointer, whatever it points to.
  ~WorkFlow() override;

  // ---- The current workflow
  // The current workflow; throws Exception "[<location>] WorkFlow::
  // getInstance: No WorkFlow object." when there is none.
  static WorkFlow* getInstance();
  // Replaces the current workflow by a new one of the type (the old one is
  // deleted first) and runs its setup; returns the new current workflow.
  static WorkFlow* createInstance(int workflowType);
  // The type of the most recently constructed workflow object.
  static int currentType();

  // ---- Message boxes: modal, titled with the application name, over the
  // active window, with the arrow cursor while open. The OK boxes go through
  // the message presenter.
  static void showError(const QString& text);
  static void showInformation(const QString& text);
  static void showWarning(const QString& text);
  // Yes/No; true only for Yes.
  static bool showQuestion(const QString& text);

  // ---- Virtual operations the kinds override
  virtual void setCurrentStep(int step);
  // Writes the workflow's custom attributes into the map; the base adds none.
  virtual bool saveCustomAttributes(QMap<QString, QString>& attributes);
  virtual bool loadCustomAttributes(const QMap<QString, QString>& attributes);
  // The process-wide printer measurement model (gMeasurementModel); kinds
  // with a model of their own return theirs.
  virtual MeasurementModel* measurementModel();
  // Records a data set's condition unless one is recorded already; when
  // both sets then hold different conditions it composes the mismatch texts
  // the pages show, when they agree it clears them. No resolve dialog is
  // offered yet.
  virtual void setMeasurementCondition(int dataSet, int condition);
  virtual QString workflowName() const;
  // Runs once right after createInstance made the object current.
  virtual void setup();
  void setUsesPrinterAndPaper(bool uses) { usesPrinterAndPaper_ = uses; }
  bool usesPrinterAndPaper() const { return usesPrinterAndPaper_; }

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
  // The per-set maps; kinds read them when they refresh their charts.
  QMap<int, KvCT::IlluminationModeList> illuminationModes_;
  QMap<int, int> measurementConditions_;
  QMap<int, int> calibrationStandards_;

 private:
  bool changedInDialog_ = false;
  bool checkEnabled_ = true;
  bool dialogBlocked_ = false;
  bool usesPrinterAndPaper_ = true;
};

// The kind of the display and projector types; it adds nothing.
class DisplayWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  using WorkFlow::WorkFlow;
};
