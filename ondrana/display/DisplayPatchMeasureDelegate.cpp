/*
 * Decides whether a single reading fits the patch it was taken for: white point readings are
 * judged by chromaticity, black and white luminance readings by one shared limit.
 */
#include "display/DisplayPatchMeasureDelegate.h"

#include "core/RunningWorkflow.h"
#include "core/YxyColorValue.h"

namespace {
// Below it a reading is a black, above it a white.
constexpr double kLuminanceLimit = 10.0;
}  // namespace

DisplayPatchMeasureDelegate::DisplayPatchMeasureDelegate() : QObject(nullptr) {}
DisplayPatchMeasureDelegate::~DisplayPatchMeasureDelegate() = default;

bool DisplayPatchMeasureDelegate::isWorkflowType3() {
  return RunningWorkflow::kind() == WorkflowKind::BasicDisplayProfile;
}

// Luminance is filled in even when the reading is refused.
bool WhitePatchMeasureDelegate::acceptsMeasurement(const KvCT::YxyColorValue& value, double& luminance) const {
  luminance = value.Y();
  return value.x() > 0 && value.y() > 0;
}

BlackLuminanceMeasureDelegate::BlackLuminanceMeasureDelegate() { setSaveEnabled(false); }

// Both luminance comparisons are strict: 0.3 passes as a black and 120 as a white, but exactly 10
// passes as neither.
bool BlackLuminanceMeasureDelegate::acceptsMeasurement(const KvCT::YxyColorValue& value, double& luminance) const {
  luminance = value.Y();
  return luminance < kLuminanceLimit;
}

bool WhiteLuminanceMeasureDelegate::acceptsMeasurement(const KvCT::YxyColorValue& value, double& luminance) const {
  luminance = value.Y();
  return luminance > kLuminanceLimit;
}
