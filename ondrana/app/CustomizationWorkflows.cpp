#include "app/Customization.h"

#include "workflow/LinkProfileWorkflow.h"
#include "workflow/MeasurePrintChartWorkflow.h"
#include "workflow/MeasureReferenceChartWorkflow.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "workflow/WorkFlow.h"

WorkFlow* Customization::createWorkflow(int workflowType) {
  switch (workflowType) {
    case 1: case 2: case 3: case 4: case 10: case 11: case 12:
      return new DisplayWorkflow(workflowType);
    case 16: case 17:
      return new ScannerProfileWorkflow(workflowType);
    case 18:
      return new MeasurePrintChartWorkflow(workflowType);
    case 19:
      return new MeasureReferenceChartWorkflow(workflowType);
    case 20:
      return new LinkProfileWorkflow(workflowType);
    default:
      return new WorkFlow(workflowType);
  }
}

bool Customization::isDisplayProfiling(WorkflowKind kind) const {
  return kind == WorkflowKind::DisplayProfile || kind == WorkflowKind::BasicDisplayProfile;
}
bool Customization::isDisplayProfiling() const { return isDisplayProfiling(WorkFlow::currentKind()); }

bool Customization::showColorSpaceControlA() const { return colorSpaceControlsVisible(); }
bool Customization::showColorSpaceControlB() const { return colorSpaceControlsVisible(); }
bool Customization::showWhitePointControls(WorkflowKind kind) const { return kind == WorkflowKind::DisplayProfile; }
bool Customization::showWhitePointControls() const { return showWhitePointControls(WorkFlow::currentKind()); }
bool Customization::showContrastControls(WorkflowKind kind) const { return isDisplayProfiling(kind); }
bool Customization::showContrastControls() const { return showContrastControls(WorkFlow::currentKind()); }
bool Customization::showFlareControls(WorkflowKind kind) const { return kind == WorkflowKind::DisplayProfile; }
bool Customization::showFlareControls() const { return showFlareControls(WorkFlow::currentKind()); }
bool Customization::showsRgbPrimaries() const { return false; }
bool Customization::offersNativePrimaries() const { return false; }
bool Customization::showsToneCurveRow() const { return true; }
bool Customization::showsContrastRatioRow(WorkflowKind kind) const { return kind == WorkflowKind::DisplayProfile; }
bool Customization::showsContrastRatioRow() const { return showsContrastRatioRow(WorkFlow::currentKind()); }
bool Customization::showsAmbientControlRow(WorkflowKind kind) const { return isDisplayProfiling(kind); }
bool Customization::showsAmbientControlRow() const { return showsAmbientControlRow(WorkFlow::currentKind()); }
