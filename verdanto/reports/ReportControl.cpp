/*
 * Fixes the order of printing: the handler runs after Prepare and before Draw, so its changes are
 * drawn.
 */
#include "ReportControl.h"

namespace Reports {

ReportControl::ReportControl(const QString& name) : name_(name) {}

ReportControl::~ReportControl() = default;

void ReportControl::Prepare(PrintContext&) {}

void ReportControl::Print(PrintContext& context) {
  Prepare(context);
  if (BeforePrinting)
    BeforePrinting(*this);
  Draw(context);
}

} // namespace Reports
