/*
 * Settles at construction which parser is used and passes each key lookup straight to it; the
 * parser is not owned and must be non-null when a key is asked for.
 */
#include "display/DeviceMatrixSelector.h"

#include "settings/DeviceProfileRecordManager.h"
#include "display/MatrixXMLParser.h"

DeviceMatrixSelector::DeviceMatrixSelector(QObject* parent)
    : QObject(parent), parser_(MatrixXMLParser::instance()) {}

DeviceMatrixSelector::DeviceMatrixSelector(MatrixXMLParser* parser, QObject* parent)
    : QObject(parent), parser_(parser) {}

QString DeviceMatrixSelector::technologyKey(const DeviceProfileRecord& record, const QString& hardwareId) const {
  return parser_->technologyKey(hardwareId, record.calibrationMatrix);
}
