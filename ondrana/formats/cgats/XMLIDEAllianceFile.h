#pragma once
// The result of a print-QA measurement as quality-report XML: the job
// information, one fixed measurement condition, a reference per measured
// sample and the samples with their difference to it.

#include "formats/cgats/IDEAllianceOptionsInfo.h"

#include <QString>

#include <vector>

class Logger;
class PrinterQAInfo;

class XMLIDEAllianceFile {
 public:
  // The namespaces the document declares, in one place: the prefix used in
  // the document (empty for the default namespace), the URI and where its
  // schema document lies (empty for the schema-instance namespace).
  struct XmlNamespace {
    const char* prefix;
    const char* uri;
    const char* schemaLocation;
  };
  enum NamespaceRole { kSchemaInstance = 0, kQualityReport = 1, kEpq = 2 };
  static const XmlNamespace kNamespaces[3];

  // Neither is owned; both must outlive the object.
  XMLIDEAllianceFile(PrinterQAInfo* printerQAInfo, Logger* logger);
  virtual ~XMLIDEAllianceFile();

  // Writes the whole document, atomically: on any failure an existing file
  // keeps its content and no new file appears. False when the file cannot be
  // opened or the data does not make a report (logged). The instrument is
  // the measuring device's name ("Unknown" when empty).
  bool saveFile(const QString& fileName, const QString& instrument, IDEAllianceOptionsInfo* chosen);

  // "name,type" of a CMYK patch that no G7 name table knows; empty unless
  // four values are given.
  static QString sampleNameAndType(std::vector<double> cmyk);

 private:
  Logger* logger;
  PrinterQAInfo* printerQAInfo;
  IDEAllianceOptionsInfo options;
};
