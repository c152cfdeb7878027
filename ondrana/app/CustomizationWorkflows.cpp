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

bool Customization::isDisplayProfiling() const {
  const WorkflowKind type = WorkFlow::currentKind();
  return type == WorkflowKind::DisplayProfile || type == WorkflowKind::BasicDisplayProfile;
}

bool Customization::showColorSpaceControlA() const { return colorSpaceControlsVisible(); }
bool Customization::showColorSpaceControlB() const { return colorSpaceControlsVisible(); }
bool Customization::showWhitePointControls() const { return WorkFlow::currentKind() == WorkflowKind::DisplayProfile; }
bool Customization::showContrastControls() const { return isDisplayProfiling(); }
bool Customization::showFlareControls() const { return WorkFlow::currentKind() == WorkflowKind::DisplayProfile; }
bool Customization::showsRgbPrimaries() const { return false; }
bool Customization::offersNativePrimaries() const { return false; }
bool Customization::showsToneCurveRow() const { return true; }
bool Customization::showsContrastRatioRow() const { return WorkFlow::currentKind() == WorkflowKind::DisplayProfile; }
bool Customization::showsAmbientControlRow() const { return isDisplayProfiling(); }
