#include "WorkFlow.h"

#include "Customization.h"
#include "Exception.h"
#include "Logger.h"
#include "MeasurementConditionNames.h"
#include "MeasurementModel.h"
#include "MessagePresenter.h"
#include "OverrideCursor.h"

#include <QApplication>
#include <QMessageBox>

namespace {

WorkFlow* currentWorkflow = nullptr;
int lastConstructedType = 0;

// The OK boxes go through the program's message presenter, so tests and runs
// without a window system never block on them.
void presentMessage(MessagePresenter::Kind kind, const QString& text) {
  OverrideCursor arrow(Qt::ArrowCursor);
  MessagePresenter::show(kind, QApplication::activeWindow(), QCoreApplication::applicationName(), text);
}

QString shortConditionName(int condition) {
  return MeasurementConditionNames::instance()->nameOf(static_cast<eIlluminationMode>(condition), eIllumStringShort,
                                                       QString());
}

} // namespace

WorkFlow::WorkFlow(int workflowType, QObject* parent) : QObject(parent) {
  lastConstructedType = workflowType;
  if (workflowType == 15) {
    dataSetLabel[0] = tr("Measured Data");
    dataSetLabel[1] = tr("Target Data");
  } else if (workflowType == 7) {
    dataSetLabel[0] = tr("Measurements");
    dataSetLabel[1] = tr("Profile");
  } else {
    dataSetLabel[0] = tr("Measurements");
    dataSetLabel[1] = tr("Reference");
  }
}

WorkFlow::~WorkFlow() { currentWorkflow = nullptr; }

WorkFlow* WorkFlow::getInstance() {
  if (!currentWorkflow)
    throw Exception(QStringLiteral("[%1] WorkFlow::getInstance: No WorkFlow object.").arg(LOG_LOCATION));
  return currentWorkflow;
}

WorkFlow* WorkFlow::createInstance(int workflowType) {
  // The destructor clears the pointer.
  delete currentWorkflow;
  // The edition chooses the kind of each type.
  currentWorkflow = Customization::instance()->createWorkflow(workflowType);
  currentWorkflow->setup();
  return currentWorkflow;
}

int WorkFlow::currentType() { return lastConstructedType; }

void WorkFlow::showError(const QString& text) { presentMessage(MessagePresenter::Kind::Critical, text); }

void WorkFlow::showInformation(const QString& text) { presentMessage(MessagePresenter::Kind::Information, text); }

void WorkFlow::showWarning(const QString& text) { presentMessage(MessagePresenter::Kind::Warning, text); }

bool WorkFlow::showQuestion(const QString& text) {
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow(),
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  box.setModal(true);
  OverrideCursor arrow(Qt::ArrowCursor);
  return box.exec() == QMessageBox::Yes;
}

void WorkFlow::setCurrentStep(int) {}

bool WorkFlow::saveCustomAttributes(QMap<QString, QString>&) { return true; }

bool WorkFlow::loadCustomAttributes(const QMap<QString, QString>&) { return true; }

MeasurementModel* WorkFlow::measurementModel() { return gMeasurementModel; }

QString WorkFlow::workflowName() const { return QStringLiteral("Workflow"); }

void WorkFlow::setup() {}

int WorkFlow::measurementCondition(int dataSet) const { return measurementConditions_.value(dataSet, -1); }

void WorkFlow::clearMeasurementCondition(int dataSet) { measurementConditions_.remove(dataSet); }

void WorkFlow::setMeasurementCondition(int dataSet, int condition) {
  changedInDialog_ = false;
  // A recorded condition is replaced only after clearMeasurementCondition.
  if (measurementConditions_.contains(dataSet)) return;
  measurementConditions_.insert(dataSet, condition);
  const int own = measurementCondition(dataSet);
  const int other = measurementCondition(dataSet == 0 ? 1 : 0);
  if (own == -1 || other == -1) return;
  if (own != other)
    checkMeasurementConditionMismatch();
  else
    clearMismatchMessage();
}

void WorkFlow::setCalibrationStandard(int dataSet, int standard) {
  if (!calibrationStandards_.contains(dataSet)) calibrationStandards_.insert(dataSet, standard);
}

int WorkFlow::calibrationStandard(int dataSet) const { return calibrationStandards_.value(dataSet, -1); }

void WorkFlow::setIlluminationModes(int dataSet, const KvCT::IlluminationModeList& modes) {
  illuminationModes_.insert(dataSet, modes);
}

void WorkFlow::illuminationModes(int dataSet, KvCT::IlluminationModeList& modes) {
  if (!illuminationModes_.contains(dataSet)) illuminationModes_.insert(dataSet, KvCT::IlluminationModeList());
  modes = illuminationModes_.value(dataSet);
}

bool WorkFlow::haveCommonIlluminationMode() {
  KvCT::IlluminationModeList setB;
  KvCT::IlluminationModeList setA;
  illuminationModes(1, setB);
  illuminationModes(0, setA);
  for (eIlluminationMode mode : setB)
    if (setA.contains(mode)) return true;
  return false;
}

void WorkFlow::checkMeasurementConditionMismatch() {
  mismatchHeadline = tr("Measurement Condition Mismatch.\n\nThis can increase color deviations on papers that contain "
                        "Optical Brightening Agents.\n");
  mismatchMessage = mismatchHeadline;
  conditionName[0] = shortConditionName(measurementCondition(0));
  conditionName[1] = shortConditionName(measurementCondition(1));

  const QString a = dataSetLabel[0].toLower();
  const QString b = dataSetLabel[1].toLower();
  if (!haveCommonIlluminationMode()) {
    mismatchAdvice = tr("\nFor best results, either use %1 with a matching measurement condition, or select a %2 "
                        "with a matching measurement condition.")
                         .arg(a, b);
    return;
  }
  const int countA = illuminationModes_.value(0).size();
  const int countB = illuminationModes_.value(1).size();
  if (countA > 1 && countB > 1)
    mismatchAdvice = tr("\nFor best results, select a pair of measurement conditions that match.");
  else if (countA > 1)
    mismatchAdvice = tr("\nFor best results, select the measurement condition that matches the %1.").arg(b);
  else if (countB > 1)
    mismatchAdvice = tr("\nFor best results, select the matching %1 measurement condition.").arg(b);
}
