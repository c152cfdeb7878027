/*
 * Answers which display option controls and rows a workflow kind shows. The overloads without a
 * kind pass WorkFlow::currentKind() to the virtual ones that take it, so an edition overrides just
 * the latter and both forms follow.
 */
#include "app/Customization.h"

#include "workflow/WorkFlow.h"

bool Customization::isDisplayProfiling(WorkflowKind kind) const {
  return kind == WorkflowKind::DisplayProfile || kind == WorkflowKind::BasicDisplayProfile;
}
bool Customization::isDisplayProfiling() const { return isDisplayProfiling(WorkFlow::currentKind()); }

// Both colour space controls hang on the one virtual answer, so overriding
// colorSpaceControlsVisible() moves them together.
bool Customization::showColorSpaceControlA() const { return colorSpaceControlsVisible(); }
bool Customization::showColorSpaceControlB() const { return colorSpaceControlsVisible(); }
// Stricter than the contrast controls: BasicDisplayProfile gives false here but true in
// showContrastControls(kind).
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
// Goes through the virtual isDisplayProfiling(kind), so an edition that widens that answer widens
// this row and the contrast controls too.
bool Customization::showsAmbientControlRow(WorkflowKind kind) const { return isDisplayProfiling(kind); }
bool Customization::showsAmbientControlRow() const { return showsAmbientControlRow(WorkFlow::currentKind()); }
