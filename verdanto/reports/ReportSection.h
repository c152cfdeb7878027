#pragma once
// A band of a report: a height and its items, drawn in the order they were
// added so that a later item covers an earlier one.

#include <QString>

#include <vector>

namespace Reports {

class ReportControl;
struct PrintContext;

class ReportSection {
 public:
  explicit ReportSection(const QString& name);

  QString Name() const { return name_; }
  double Height = 0;

  // The item is not owned; it must outlive the band's use.
  void AddControl(ReportControl* control);
  const std::vector<ReportControl*>& Controls() const { return controls_; }

  void Print(PrintContext& context);

 private:
  QString name_;
  std::vector<ReportControl*> controls_;
};

} // namespace Reports
