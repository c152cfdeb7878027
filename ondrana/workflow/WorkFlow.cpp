#include "WorkFlow.h"

#include "Customization.h"
#include "Exception.h"
#include "Logger.h"
#include "MeasurementConditionNames.h"
#include "MeasurementModel.h"
#include "MessagePresenter.h"
#include "OverrideCursor.h"
#include "Settings.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QMessageBox>

IccProfileModel* gPrinterIccProfileModel = nullptr;
IccProfileModel* gDisplayIccProfileModel = nullptr;

namespace {

WorkFlow* currentWorkflow = nullptr;
int lastConstructedType = 0;
WorkFlow::AttachMeasurementView attachMeasurementView;
WorkFlow::DetachMeasurementView detachMeasurementView;

// The device colour space of a chart's "Core" targets, -1 when it has none
// or they are not of a printer kind.
int coreTargetColorSpace(TestChartInfo& chart) {
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    KvCT::ColorValue* target = nullptr;
    if (patch.targetColor(target) && target) return deviceColorSpaceForColorSpace(target->colorSpace());
  }
  return -1;
}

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

WorkFlow::~WorkFlow() {
  if (currentWorkflow == this) currentWorkflow = nullptr;
}

WorkFlow* WorkFlow::getInstance() {
  if (!currentWorkflow)
    throw Exception(QStringLiteral("[%1] WorkFlow::getInstance: No WorkFlow object.").arg(LOG_LOCATION));
  return currentWorkflow;
}

WorkFlow* WorkFlow::createInstance(int workflowType) {
  if (currentWorkflow) {
    currentWorkflow->detachViews();
    // Detaching may already have replaced it; the destructor clears the pointer.
    delete currentWorkflow;
  }
  // The edition chooses the kind of each type.
  currentWorkflow = Customization::instance()->createWorkflow(workflowType);
  if (!currentWorkflow) return nullptr;
  currentWorkflow->setup();
  currentWorkflow->attachViews();
  return currentWorkflow;
}

void WorkFlow::setMeasurementViewHost(AttachMeasurementView attach, DetachMeasurementView detach) {
  attachMeasurementView = std::move(attach);
  detachMeasurementView = std::move(detach);
}

bool WorkFlow::checkChartColorSpace(TestChartInfo* chart) {
  const int workflowSpace = WorkflowModel::testChartColorSpace();
  int chartSpace = chart->colorSpace;
  if (chartSpace == -1) {
    chartSpace = coreTargetColorSpace(*chart);
    if (chartSpace == -1) {
      if (!confirmChartColorSpace(workflowSpace)) throw Exception(tr("Command canceled."));
      chart->colorSpace = workflowSpace;
      chartSpace = workflowSpace;
    }
  }
  if (chartSpace == workflowSpace) return true;
  showError(tr("Chart not loaded.\n\nChart colorspace (%1) does not match the current workflow colorspace (%2).")
                .arg(Settings::deviceColorSpaceChoices.value(chartSpace),
                     Settings::deviceColorSpaceChoices.value(workflowSpace)));
  throw Exception(tr("Command canceled."));
}

bool WorkFlow::confirmChartColorSpace(int colorSpace) {
  return showQuestion(tr("The colorspace of this workflow is set to %1.\nThe chart does not contain a colorspace "
                         "setting.\nDoes it contain measurements of %1 patches?")
                          .arg(Settings::deviceColorSpaceChoices.value(colorSpace)));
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

bool WorkFlow::saveAttributes(const QString&, QMap<QString, QString>& attributes) {
  return saveCustomAttributes(attributes);
}

bool WorkFlow::loadAttributes(const QString&, QMap<QString, QString>& attributes) {
  return loadCustomAttributes(attributes);
}

bool WorkFlow::saveCustomAttributes(QMap<QString, QString>&) { return true; }

bool WorkFlow::loadCustomAttributes(const QMap<QString, QString>&) { return true; }

MeasurementModel* WorkFlow::measurementModel() { return gMeasurementModel; }

IccProfileModel* WorkFlow::iccProfileModel() {
  switch (currentType()) {
    case 5:
    case 6:
    case 8:
    case 29:
    case 30:
      return gPrinterIccProfileModel;
    case 1:
    case 2:
    case 3:
    case 4:
      return gDisplayIccProfileModel;
    default:
      return nullptr;
  }
}

void WorkFlow::setUseLegacyTestChart(bool legacy) {
  MeasurementModel* model = measurementModel();
  if (!model) {
    logInfo(QStringLiteral("%1: Internal error - MeasurementModel not defined in Workflow.").arg(LOG_LOCATION));
    return;
  }
  if (TestChartInfo* chart = model->testChartInfo()) chart->setUseLegacyTestChart(legacy);
}

bool WorkFlow::canImport(int) { return false; }

void WorkFlow::drawChartPreview(QGraphicsScene*, const QTransform&, QRectF&) {}

void WorkFlow::extensionHook() {}

void WorkFlow::setUsesPrinterAndPaper(bool uses) { usesPrinterAndPaper_ = uses; }

bool WorkFlow::usesPrinterAndPaper() const { return usesPrinterAndPaper_; }

QString WorkFlow::workflowName() const { return QStringLiteral("Workflow"); }

bool WorkFlow::checkImport(TestChartInfo* chart) { return checkColorSpace(chart) && checkPatchSize(chart); }

bool WorkFlow::checkColorSpace(TestChartInfo* chart) {
  if (Settings::printerTypeNames().contains(chart->colorSpace)) return true;
  showError(tr("Cannot import this file.\n\nColorspace setting not found or not supported."));
  return false;
}

bool WorkFlow::checkPatchSize(TestChartInfo* chart) {
  if (currentType() == 26) return true;
  if (chart->getPatchSizeHeightValue() < 0.01 || chart->getPatchSizeWidthValue() < 0.01)
    showInformation(tr("This file does not contain patch size information.\n\nDefault values for the patch size "
                       "will be applied.\nAll patches will be imported, but the layout on the page may change."));
  return true;
}

void WorkFlow::setup() {}

void WorkFlow::attachViews() {
  if (attachMeasurementView) attachMeasurementView(measurementModel());
}

void WorkFlow::detachViews() {
  if (detachMeasurementView) detachMeasurementView();
}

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

DisplayWorkflow* DisplayWorkflow::getInstance() {
  DisplayWorkflow* display = nullptr;
  try {
    display = qobject_cast<DisplayWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    // No current workflow counts as one of another kind.
  }
  if (!display) logError(LOG_LOCATION, QStringLiteral("DisplayWorkflow error."));
  return display;
}
