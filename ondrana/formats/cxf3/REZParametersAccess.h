#pragma once
// What the REZ documents read and fill of the program's REZ data: the REZ
// record, the printer measurement chart it goes with and the running
// workflow. The REZ parameters model provides it, so the documents know no
// page model or workflow.

#include "core/WorkflowKind.h"

#include <QString>

#include <functional>

class REZInfo;
class TestChartInfo;

class REZParametersAccess {
 public:
  virtual ~REZParametersAccess() = default;

  // The REZ record; null for none.
  virtual REZInfo* rezInfo() const = 0;
  // The chart of the printer measurement model; null without the model.
  virtual TestChartInfo* measurementChart() const = 0;
  // The running workflow kind; Unknown while none runs.
  virtual WorkflowKind runningWorkflowType() const = 0;
  // The running workflow forgets the measurement condition of its first
  // data set; nothing while none runs.
  virtual void clearRunningMeasurementCondition() = 0;
  // Called when a document has filled the records; the model's answer.
  virtual bool dataLoaded() = 0;
  // Version 1.0 files are written whole by the model.
  virtual bool saveMeasurementFileWithREZ(const QString& path) = 0;
};

namespace REZHooks {

// The program's REZ data (the REZ parameters model), for the REZ profile
// documents' build and workflow files, whose operations are handed only the
// records they write. Circle otherwise: the model is the printer-profile
// pages' (formats -> printerprofile -> formats). While unset those
// operations find no REZ data and fail.
extern std::function<REZParametersAccess*()> programREZParameters;

// The hook's answer, or none while it is not set.
inline REZParametersAccess* programREZ() { return programREZParameters ? programREZParameters() : nullptr; }

}  // namespace REZHooks
