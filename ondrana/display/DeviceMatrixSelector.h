#pragma once
// Chooses the technology type (calibration matrix key) of each connected
// display from the product's technology table and the choice stored for the
// display. The engine wrapper owns the one the customisation makes.

#include <QObject>
#include <QString>

class MatrixXMLParser;
struct DeviceProfileRecord;

class DeviceMatrixSelector : public QObject {
 public:
  explicit DeviceMatrixSelector(QObject* parent = nullptr);
  // Uses the given parser instead of the run's one.
  DeviceMatrixSelector(MatrixXMLParser* parser, QObject* parent);

  // The key for the display with that stored record and hardware
  // identifier; the record's stored calibration matrix is the fallback.
  QString technologyKey(const DeviceProfileRecord& record, const QString& hardwareId) const;
  // The display list's word for the same answer.
  QString technologyType(const DeviceProfileRecord& record, const QString& hardwareId) const {
    return technologyKey(record, hardwareId);
  }

 protected:
  MatrixXMLParser* parser_;
};

// The selector of red-green phosphor products.
class RGPhosphorMatrixSelector : public DeviceMatrixSelector {
 public:
  using DeviceMatrixSelector::DeviceMatrixSelector;
  virtual QString defaultTechnologyKey() const { return QStringLiteral("Generic Type 18"); }
};
