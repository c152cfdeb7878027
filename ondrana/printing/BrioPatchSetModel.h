#pragma once
// The patch-set model of the compact spectrophotometer's printer workflow:
// its chart is the engine's first chart for the printer's colour space
// (BrioChartGenerator), made and laid out whenever the chart page reports a
// new colour space, for the compact spectrophotometer and in fixed order.

#include "patchsets/PatchSetModel.h"

class BrioPatchSetModel : public PatchSetModel {
  Q_OBJECT
 public:
  // The record's code of the compact spectrophotometer.
  static constexpr int kDeviceCode = 16;

  using PatchSetModel::PatchSetModel;

 public slots:
  // The record takes the workflow's chart colour space; with reset the
  // defaults apply and the first chart is made. No sgWorkFlowTypeChanged.
  void updateWorkflowType(bool reset) override;
  // 50 for every workflow.
  int getMinimumNumberOfPatches() override;
  // The first chart as the record's "Core" patches (stored even when the
  // engine failed), laid out; the number of "Core" patches.
  int generatePatches() override;
  // RGB: type 0, limit 300; CMYK: type 4, limit 400; any other colour space
  // is logged and made as CMYK with type -1 and the record's least limit.
  void applyColorSpaceDefaults() override;
  // The count is not used: the record reset (colour space and chart type
  // and the ink limit kept), the device and fixed order set, the chart made.
  void initializePatchSet(int count) override;
};
