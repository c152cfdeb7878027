#pragma once
// The process-wide state of the current workflow: its kind and test-chart
// colour space (plain program-wide values, usable without the object), the
// current step of the main window, and the workflow attributes that travel
// with every workflow file.

#include <QMap>
#include <QObject>
#include <QString>

class CreateProfileWorkflowModel;
class DisplayWorkflowModel;
class PrinterQAInfo;

class WorkflowModel : public QObject {
  Q_OBJECT
 public:
  // The main frame makes the one object at start-up; none of the three
  // records is owned.
  WorkflowModel(PrinterQAInfo* printerQAInfo, DisplayWorkflowModel* displayModel,
                CreateProfileWorkflowModel* printerModel);
  ~WorkflowModel() override;

  // The object the main frame made; null before and after its lifetime.
  static WorkflowModel* instance();

  // The current workflow kind (eWorkflowType); 0 while none has started.
  static int workflowType();
  // The current test chart's colour space: 0 RGB, 1 CMYK, 2 to 5 CMYK with
  // one to four extra inks; -1 while none is set.
  static int testChartColorSpace();
  // Makes kind and colour space the current ones; emits nothing.
  static void setWorkflowType(int workflowType, int testChartColorSpace);

  // ---- Name tables of the kinds and steps written into workflow files
  // The name of a kind or step; empty when it has none.
  static QString workflowTypeName(int workflowType);
  static QString stepName(int step);
  // The lowest kind or step whose name equals the text exactly; 0 when none.
  static int workflowTypeForName(const QString& name);
  static int stepForName(const QString& name);
  // The usage-statistics label of the current kind; "unknown" for a kind
  // without one.
  static QString workflowUsageName();
  // The measurements folder of the current kind in the current chart colour
  // space (made when missing).
  static QString currentMeasurementsPath();

  int currentStep() const { return currentStep_; }
  void setCurrentStep(int step) { currentStep_ = step; }

  PrinterQAInfo* printerQAInfo() const { return printerQAInfo_; }

 public slots:
  // Applies "WorkflowType", "WorkflowStep", "ControlWedgeType" and
  // "ReferenceFileName" of a workflow file's attributes; other keys are
  // ignored, absent keys leave their values. Emits nothing.
  bool updateFromAttributeMap(const QMap<QString, QString>& attributes);

 private:
  PrinterQAInfo* printerQAInfo_;
  DisplayWorkflowModel* displayModel_;
  CreateProfileWorkflowModel* printerModel_;
  int currentStep_ = 0;
};
