#pragma once
// Reading a measurement document into a printer measurement model, shared by
// the pages that take measurement files.

#include <QString>

#include <functional>

class Cxf3MeasurementFile;
class MeasurementModel;

namespace measurementfiles {

// The document the opener gives, read by the model; exceptions of the
// opener or the reader (damaged, foreign files) are failures. No document
// is a failure with errorText untouched.
bool readMeasurementDocument(MeasurementModel& model, const std::function<Cxf3MeasurementFile*()>& open,
                             QString& errorText);

}  // namespace measurementfiles
