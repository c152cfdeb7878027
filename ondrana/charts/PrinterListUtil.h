#pragma once
// The printers of the system as the engine's printer finder reports them:
// names, drivers, and whether each is a CMYK and a PostScript printer. The
// first query that finds printers fixes the list for the rest of the run.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

struct PrinterInfo {
  QString printerName;
  QString driverName;  // empty when the finder gave none
  bool isPostscript = false;
  bool isCMYK = false;
};

class PrinterListUtil {
 public:
  static PrinterListUtil* instance();

  // The printers in the finder's order; asks the finder while the list is
  // empty.
  QList<PrinterInfo> getPrinterList();
  QStringList getPrinterNames();
  QStringList getCMYKPrinterNames();
  QStringList getRGBPrinterNames();
  // Printers whose driver names the PostScript drivers of the Lanterna 7800.
  QStringList getLanternaPrinterNames();
  QMap<QString, PrinterInfo> getLanternaPrinters();
  static bool isLanternaPrinter(const QString& text);

  // Each asks a new finder: -1 when the count cannot be had; false unless
  // every step succeeds and the finder says so.
  int getNumberOfPrinters() const;
  bool isCMYKPrinter(const QString& printerName) const;
  bool isPostscriptPrinter(const QString& printerName) const;
  // Whether the listed printer of that name is a CMYK printer (the list as
  // read once; an unlisted name is not).
  bool isListedCMYKPrinter(const QString& printerName);
  // The printer's host name or network address; empty on failure. Both
  // handles stay the caller's.
  QString getHostNameOrIPAddress(bool hostName, int64_t finder, int64_t printerName) const;

  // Replaces the list the finder gave (the tests' seam).
  static void setPrinters(const QList<PrinterInfo>& printers);

 private:
  PrinterListUtil() = default;
  void queryPrinters();

  QList<PrinterInfo> printers;
};
