#pragma once
// The engine display profile object of a display profiling run, built from
// the run's options: the options keep it (and release it when they are
// reset or destroyed), this side makes and updates it, so the options
// themselves call no engine object.

#include "core/WorkflowKind.h"

#include <cstdint>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

class DisplayProfileEngine {
 public:
  // The options' display profile object for the workflow type: created
  // from fresh parameters the first time, later handed them; 0 when none
  // could be made. The options keep and release it.
  static int64_t updateDisplayProfileObject(DisplayProfileOptionsInfo& options, WorkflowKind workflowType);
  // A fresh object from the store's measured types (0 to 3, each tried) and
  // its flare readings; false when a type or the flare was refused. Without
  // measurements the options are left without an object.
  static bool buildDisplayProfile(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& store,
                                  WorkflowKind workflowType);
};
