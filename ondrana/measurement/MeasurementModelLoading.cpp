// The measurement model's own documents: a measurement file or the data a
// profile carries read into the chart, the page refreshed after a load, the
// measurement condition chosen, and the chart saved as a measurement file.

#include "measurement/MeasurementModel.h"

#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "analysis/DataAnalysisModel.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "patchsets/PatchSetModel.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"

#include <QFileInfo>

#include <memory>

namespace measurementloading {

// The workflow's data set 0 follows the conditions of the chart's first
// core patch and the chart's selected condition; when the workflow chose
// another one with the user, the chart takes it (and, when asked, the
// print-QA reference takes the workflow's data set 1). True when the
// workflow substituted a condition.
bool followChartCondition(TestChartInfo& chart, bool reference, int condition) {
  // Stays false when there is no running workflow; the chart then keeps the condition it has.
  bool substituted = false;
  WorkFlow::withCurrent([&](WorkFlow* workflow) {
    if (!workflow) return;
    workflow->clearMeasurementCondition(0);
    // The chart must have at least one core patch, because first() on an empty QList is undefined.
    // The callers test isEmpty() before they come here.
    workflow->setIlluminationModes(0, chart.getCorePatches().first().mConditionList());
    workflow->setMeasurementCondition(0, condition);
    // Asked only after the modes and the condition were handed over, since it tells whether the
    // workflow replaced that condition. Without a replacement neither the chart nor the print-QA
    // reference is touched.
    if (!workflow->conditionsChangedInDialog()) return;
    substituted = true;
    chart.setSelectedMeasurementCondition(workflow->measurementCondition(0));
    ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
    // The workflow has settled both sets: the reference chart only follows
    // (the model's full setter would settle them again).
    if (reference && qa) qa->referenceChart()->setSelectedMeasurementCondition(workflow->measurementCondition(1));
  });
  return substituted;
}

// The answer is -1 when no workflow is running, so a caller can pass the result on without testing
// for one.
int workflowCondition(int dataSet) {
  int condition = -1;
  WorkFlow::withCurrent([&](WorkFlow* workflow) {
    if (workflow) condition = workflow->measurementCondition(dataSet);
  });
  return condition;
}

// Does nothing without a running workflow. The loading code calls it before a chart's conditions
// are handed over, so that a choice made for the previous chart does not linger in the data set.
void clearWorkflowCondition(int dataSet) {
  WorkFlow::withCurrent([dataSet](WorkFlow* workflow) {
    if (workflow) workflow->clearMeasurementCondition(dataSet);
  });
}

}  // namespace measurementloading

// The document is read straight into the live chart, and each way of failing after that copies the
// backup over it again. Only the wedge check fills errorText; after any other failure it is as the
// caller passed it, so false with an empty text is a normal outcome.
bool MeasurementModel::deSerializeAndUpdate(Cxf3MeasurementFile& document, QString& errorText) {
  if (!chart_) return false;
  const WorkflowKind type = RunningWorkflow::kind();
  document.setSession(RunningWorkflow::session());
  for (Step step : {Step::PatchSet, Step::TestChart, Step::Measurement}) emit sgAnimateUpdate(step);
  // A load that does not go through leaves the chart as it was.
  const TestChartInfo backup(*chart_);
  // Assigns the contents back through the pointer instead of exchanging the record, so other
  // holders of the same TestChartInfo keep a valid pointer.
  auto restore = [this, &backup] {
    *chart_ = backup;
    // The views follow the record again, not the file that was refused.
    emit sgSetMeasurementCalibration(chart_->getCalibrationStandard());
  };
  bool chartRead = false;
  bool attributesRead = false;
  QMap<QString, QString> attributes;
  // An exception counts as an unsuccessful read. If the chart loads but the attributes throw,
  // chartRead is true and attributesRead still false, so the half-read document is refused below.
  try {
    chartRead = document.loadTestChart(*chart_, type);
    attributesRead = document.readCustomAttributes(attributes);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QStringLiteral("Reading %1 failed: %2").arg(document.name(), QString::fromUtf8(caught.what())));
  }
  setChartGeometry(attributes);

  bool result = chartRead && attributesRead;
  if (result) {
    try {
      // A colour setup that does not suit the workflow is reported by an exception. The chart
      // already holds the file's data at this point, so it has to be restored before returning.
      WorkFlow::checkChartColorSpace(chart_);
    } catch (const std::exception&) {
      restore();
      return false;
    }
    measurementloading::clearWorkflowCondition(0);
    if (!updateFromTestChart()) {
      logError(LOG_LOCATION, QStringLiteral("deSerializeAndUpdate() failed. File: %1").arg(document.path()));
      restore();
      return false;
    }
    emit sgSetMeasurementCalibration(chart_->getCalibrationStandard());
    if (type == WorkflowKind::PrinterQA) {
      int wedge = -1;
      if (!recognisePrintQAWedge(errorText, wedge)) {
        // The two refusals end differently. Wedge 17 returns here, before the instrument message
        // further down; an unrecognised wedge (-1) only clears result, so the chart is restored
        // below and the message about an old instrument can still appear.
        if (wedge == 17) {
          restore();
          return false;
        }
        result = false;
      }
    }
  }
  if (!result) restore();

  const QString instrument = Utilities::instrumentNameFromMap(attributes);
  if (!instrument.isNull()) {
    emit sgDisplayDiscontinuedWarning(tr("The file \"%1\" was created by the %2 device, which is no longer supported "
                                         "in Ondrana. The measurement data will be reformatted for the ZaDav 3 device.")
                                          .arg(document.name(), instrument));
    // Only a loaded chart is the file's; a refused one stays the user's.
    if (result) chart_->setMeasurementDevice(0);
  }
  return result;
}

// The wedge is written on failure too, because the caller tells the two refusals apart by it.
// Without a reference model it is -1, the same as for a chart that matches no wedge.
bool MeasurementModel::recognisePrintQAWedge(QString& errorText, int& wedge) {
  ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
  wedge = qa ? qa->identifyControlWedge(chart_, qa->controlWedgeType()) : -1;
  if (wedge == -1) {
    errorText = tr("The patch count and target color values do not match those of a supported control wedge.");
    return false;
  }
  if (wedge == 17) {
    errorText = tr("The IDEAlliance ISO 12647-7 2009 color control wedge is no longer supported.");
    return false;
  }
  // For wedges 11 to 15 the order matters: the paper patches of type 15 go in first, so that the
  // sample names are assigned over the complete list, and the patches are updated last.
  if (wedge >= 11 && wedge <= 15) {
    if (DataAnalysisModel* analysis = DataAnalysisModel::instance()) analysis->setSelectedMeasurementCondition(1, 0);
    if (wedge == 15) insertPaperPatches();
    ReferenceQASettingsModel::assignSampleNames(wedge, patches());
    chart_->updateAllPatches();
  }
  // Hands out the model's own patch list by reference, so a receiver that changes it changes the
  // chart; setSelectedMeasurementCondition() sends a copy instead.
  emit sgControlWedgeMeasurementDropped(wedge, patches());
  return true;
}

// Positions count from 1. For position 5 the neighbour is core.at(3), the fourth patch, and the
// paper patch is inserted at index 4, which makes it the fifth.
void MeasurementModel::insertPaperPatches() {
  for (int position : ReferenceQASettingsModel::paperPatchPositions()) {
    // Fetched again on each pass, so that the size and the neighbour take the paper patches
    // already inserted into account.
    const QList<KvCT::Patch>& core = chart_->getCorePatches();
    // Position 1 is skipped because it has no patch before it to take a place from. Position size
    // + 1 is still allowed and appends.
    if (position - 1 < 1 || position - 1 > core.size()) continue;
    const KvCT::Patch& neighbour = core.at(position - 2);
    KvCT::Patch paper;
    paper.addTargetColor(KvCT::CmykColorValue(std::vector<double>{0, 0, 0, 0}));
    // The paper patch gets readings rather than staying unmeasured: L*a*b* 100, 0, 0 under both M0
    // and M2, an ideal white and not a measured paper.
    for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM2})
      paper.addMeasuredColor(condition, new KvCT::LabColorValue(100, 0, 0, 1, 0));
    paper.location().setPage(neighbour.location().page());
    paper.location().setColumn(neighbour.location().column());
    paper.location().setRow(neighbour.location().row() + 1);
    chart_->insertPatch(position - 1, paper, KvCT::kPatchKindCore);
  }
  chart_->updateAllPatches();
}

// False comes from a missing chart or a profile to optimise that does not load. In the latter case
// the two closing signals are not sent, and deSerializeAndUpdate() puts the old chart back.
bool MeasurementModel::updateFromTestChart() {
  if (!chart_) return false;
  for (Step step : {Step::PatchSet, Step::TestChart, Step::Measurement}) emit sgAnimateUpdate(step);
  const WorkflowKind type = RunningWorkflow::kind();
  // A reference chart keeps the layout it was read with: nothing is laid out again and no
  // condition is passed to the workflow.
  if (type == WorkflowKind::MeasureReferenceChart) {
    emit sgMeasurementFileLoaded();
    emit sgTestChartInfoUpdated();
    return true;
  }
  regenerateTestChart();
  if (type == WorkflowKind::PrinterQA) {
    if (!chart_->getCorePatches().isEmpty()) {
      measurementloading::clearWorkflowCondition(1);
      measurementloading::followChartCondition(*chart_, true, chart_->getSelectedMeasurementCondition());
      if (DataAnalysisModel* analysis = DataAnalysisModel::instance())
        analysis->setSelectedMeasurementCondition(1, measurementloading::workflowCondition(0));
    }
  } else {
    updatePatchLayout();
    if (type == WorkflowKind::PrinterProfileOptimization && !loadOptimisationTargets()) return false;
  }
  emit sgMeasurementFileLoaded();
  emit sgTestChartInfoUpdated();
  return true;
}

bool MeasurementModel::loadOptimisationTargets() {
  emit sgUpdateColorGroupsView(chart_->getSpotPatches().size() > 0, chart_->getImagePatches().size() > 0);
  const QString profile = chart_->getOptimizeProfile();
  {
    // The profile is read by the patch-set model over a record of its own:
    // the measurement just loaded stays the chart's.
    TestChartInfo scratch(*chart_);
    PatchSetModel patchSet(chartWrapper_, CxfWrapper::instance(), &scratch);
    // A profile that cannot be read fails the whole load, whereas a target that cannot be
    // converted further down only leaves the targets as they were and still returns true.
    if (!patchSet.loadFromProfile(profile, false)) return false;
  }
  if (!chart_->getCorePatches().isEmpty()) {
    measurementloading::clearWorkflowCondition(1);
    measurementloading::followChartCondition(*chart_, false, chart_->getSelectedMeasurementCondition());
  }
  // Converted on a copy that replaces the targets only once every one has
  // converted: a chart never mixes L*a*b* and device targets.
  QList<KvCT::Patch> converted = chart_->getCorePatches();
  for (KvCT::Patch& patch : converted) {
    KvCT::ColorValue* target = nullptr;
    // One patch without an L*a*b* target ends the conversion for the whole chart. That is no
    // failure: a chart whose targets are already device values simply keeps them.
    if (!patch.targetColor(KvCT::KvCS_Lab, target) || !target) return true;
    KvCT::LabColorValue lab(target->coordinates().at(0), target->coordinates().at(1), target->coordinates().at(2), 1,
                            0);
    KvCT::ColorValue* device = nullptr;
    if (!lab.convertWithProfile(profile, device) || !device) {
      logError(LOG_LOCATION, QStringLiteral("Could not convert Labs to the colorspace using profile %1").arg(profile));
      return true;
    }
    // convertWithProfile() returns a raw pointer; the unique_ptr frees it at the end of each pass.
    std::unique_ptr<KvCT::ColorValue> owned(device);
    patch.clearTargets();
    patch.setTargetColor(owned.get());
  }
  chart_->setPatches(converted, KvCT::kPatchKindCore);
  return true;
}

void MeasurementModel::setSelectedMeasurementCondition(int condition) {
  if (!chart_) return;
  chart_->setSelectedMeasurementCondition(condition);
  if (!chart_->getCorePatches().isEmpty()) measurementloading::followChartCondition(*chart_, true, condition);
  if (RunningWorkflow::kind() == WorkflowKind::PrinterQA) {
    ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
    if (DataAnalysisModel* analysis = DataAnalysisModel::instance()) {
      // Takes the condition from the chart and not from the parameter, because the workflow may
      // have substituted another one in followChartCondition() above.
      analysis->setSelectedMeasurementCondition(1, chart_->getSelectedMeasurementCondition());
      if (qa) analysis->setSelectedMeasurementCondition(2, qa->referenceMeasurementCondition());
    }
    const int wedge = qa ? qa->identifyControlWedge(chart_, qa->controlWedgeType()) : -1;
    if (wedge != -1) {
      KvCT::PatchList_t copy = patches();
      emit sgControlWedgeMeasurementDropped(wedge, copy);
    }
  }
  emit sgUpdateView();
}

bool MeasurementModel::loadFromProfile(QString profilePath) {
  const QString name = QFileInfo(profilePath).fileName();
  std::unique_ptr<Cxf3MeasurementFile> document;
  try {
    int version = 0;
    document.reset(Cxf3MeasurementFile::openFromProfile(profilePath, version));
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  // Reached both when opening threw and when it returned null, so the exception's own text, if
  // there was one, stands in the log just before this message.
  if (!document) {
    logError(LOG_LOCATION, QStringLiteral("Unsupported version of CxF data in profile %1.").arg(name));
    return false;
  }
  QString ignored;
  if (!deSerializeAndUpdate(*document, ignored)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to deSerialize and update from profile %1.").arg(name));
    return false;
  }
  // Stays -1 if the document sets no standard. This signal follows the one deSerializeAndUpdate()
  // sent from the chart, so the document's value is the last one the views receive.
  int standard = -1;
  document->calibrationStandard(standard);
  emit sgSetMeasurementCalibration(standard);
  return true;
}

// Clearing the reason first keeps an earlier failure from being shown for this attempt. It is
// filled only when the document itself declines to save; after an exception or a missing geometry
// it stays empty and, for exceptions, the log has the cause.
bool MeasurementModel::saveMeasurementFile(const QString& path) {
  saveFailure_.clear();
  if (!chart_) return false;
  std::unique_ptr<Cxf3MeasurementFile> document;
  try {
    document.reset(Cxf3MeasurementFile::create(path, hasDeviceValues(), 3));
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  if (!document) return false;
  document->setSession(RunningWorkflow::session());
  QMap<QString, QString> attributes;
  if (!addChartGeometryAttributes(attributes)) return false;
  try {
    if (document->saveMeasurementModel(*this, attributes))
      return true;
    saveFailure_ = document->saveRefusal();
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  return false;
}
