/*
 * Keeps a band's items as plain pointers and prints them one after another into the same context.
 */
#include "ReportSection.h"

#include "ReportControl.h"

#include <stdexcept>

namespace Reports {

ReportSection::ReportSection(const QString& name) : name_(name) {}

void ReportSection::AddControl(ReportControl* control) {
  // Refused here because Print calls through each pointer unchecked.
  if (!control)
    throw std::invalid_argument("ReportSection: no item to add");
  controls_.push_back(control);
}

void ReportSection::Print(PrintContext& context) {
  for (ReportControl* c : controls_)
    c->Print(context);
}

} // namespace Reports
