#pragma once
// A profile whose CxF3 data is missing or not of this program's kind: its
// chart is made from the colours of the profile's A2B table, device values
// as targets and their L*a*b* as the measurements of one condition.

#include "formats/cxf3/Cxf3ProfileFile.h"

class Cxf3ExternalProfileFile : public Cxf3ProfileFile {
 public:
  explicit Cxf3ExternalProfileFile(LogStream* log) : Cxf3ProfileFile(log) {}
  ~Cxf3ExternalProfileFile() override = default;

  // The A2B chart; the measurement condition is asked of the user.
  bool loadTestChart(TestChartInfo& chart, WorkflowKind workflowType) override;
  bool hasCxfData() override { return false; }

  // Replaces the chart's "Core" patches by the A2B colours of the opened
  // profile measured in `condition` (0 M0, 1 M1, 2 M2; -1 asks the user;
  // M3 and above, or a dismissed question's negative answer, become M2) and
  // selects that condition. False, chart unchanged, when the profile has no
  // usable A2B table; the reason goes to the main log.
  bool loadFromAToB(TestChartInfo& chart, int condition);
};
