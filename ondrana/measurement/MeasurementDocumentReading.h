#pragma once
// Reading a measurement document into a printer measurement model, shared by
// the pages that take measurement files.

#include <QString>

#include <functional>

class Cxf3MeasurementFile;
class MeasurementModel;

namespace measurementfiles {

// The document the opener gives for the file at path, read by the model;
// exceptions of the opener or the reader (damaged, foreign files) are
// failures. A failure the model gave no text for gets the reason the file
// cannot be read ("The file cannot be read: ..."), when it has one. `told`
// (when given) is set when the document's own box already told the user why
// it refused the file, which the page then leaves at that one box.
bool readMeasurementDocument(MeasurementModel& model, const std::function<Cxf3MeasurementFile*()>& open,
                             QString& errorText, const QString& path, bool* told = nullptr);

}  // namespace measurementfiles
