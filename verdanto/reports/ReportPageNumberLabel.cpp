/*
 * Puts the context's page number into the label's text whenever the item is prepared.
 */
#include "ReportPageNumberLabel.h"

namespace Reports {

ReportPageNumberLabel::ReportPageNumberLabel(const QString& name) : ReportLabel(name) {}

void ReportPageNumberLabel::Prepare(PrintContext& context) { Text = QString::number(context.pageNumber); }

} // namespace Reports
