#pragma once
// The printers installed on the machine, as the printer choices list them.
// Read once per process from the platform's printer list.

#include <QList>
#include <QString>

struct PrinterListEntry {
  QString name;
  QString driverName;
  bool isCMYK = false;
  bool isPostScript = false;
};

class PrinterListUtil {
 public:
  // The installed printers in the order the system lists them; read on the
  // first call.
  static const QList<PrinterListEntry>& printers();
  // True when the named printer (exact name) is listed as a CMYK printer;
  // an unknown name is not.
  static bool isCMYKPrinter(const QString& name);
  // Replaces the list read from the system (tests, and a platform whose
  // printers were read some other way).
  static void setPrinters(const QList<PrinterListEntry>& printers);
};
