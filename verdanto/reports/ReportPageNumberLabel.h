#pragma once
// A label that prints the number of the page it stands on, alone.

#include "ReportLabel.h"

namespace Reports {

class ReportPageNumberLabel : public ReportLabel {
 public:
  explicit ReportPageNumberLabel(const QString& name);

 protected:
  void Prepare(PrintContext& context) override;
};

} // namespace Reports
