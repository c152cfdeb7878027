/*
 * Takes the label's text afresh from the data in Prepare, before the handler runs; without data
 * the text is cleared.
 */
#include "ReportField.h"

#include "Dataset.h"

namespace Reports {

ReportField::ReportField(const QString& name) : ReportLabel(name) {}

void ReportField::Prepare(PrintContext& context) {
  if (!context.data) {
    Text.clear();
    return;
  }
  const QVariant value = context.data->Field(DataField);
  context.data->Type(DataField);
  Text = value.toString();
}

} // namespace Reports
