#pragma once
// The display technology table "displayTechTypes.xml" of the product's data
// folder: hardware identifier to the technology key (calibration matrix) of
// a display. Read once per run; never written.

#include <QMap>
#include <QObject>
#include <QString>

class MatrixXMLParser : public QObject {
 public:
  // The run's parser, reading the product's table on first use.
  static MatrixXMLParser* instance();

  // Reads the table at path; a failure is logged and the entries read so far
  // stay.
  explicit MatrixXMLParser(const QString& path, QObject* parent = nullptr);

  // True when the whole file was read without an XML error.
  bool parse(const QString& path, QString& errorText);
  // The table's key for the identifier (case ignored), else the stored
  // choice, else "Generic Type 9".
  QString technologyKey(const QString& hardwareId, const QString& storedChoice) const;
  const QMap<QString, QString>& table() const { return table_; }

 private:
  QMap<QString, QString> table_;
  QString path_;
};
