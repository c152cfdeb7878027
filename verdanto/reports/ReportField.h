#pragma once
// A label bound by name to a field of the data source: each time it prints
// its text becomes the source's value for that name, also when empty; the
// text it is built with is a placeholder only.

#include "ReportLabel.h"

namespace Reports {

class ReportField : public ReportLabel {
 public:
  explicit ReportField(const QString& name);

  QString DataField;
  // The number format of values the source types as numbers; the reports'
  // sources type every value as text.
  QString OutputFormat;

 protected:
  void Prepare(PrintContext& context) override;
};

} // namespace Reports
