/*
 * Answers questions about installed printers by calling the engine's printer finder through
 * vdt::binder. One shared object holds the list: getPrinterList fills it through queryPrinters
 * while it is empty, and the name filters and isListedCMYKPrinter work on copies of it.
 * getNumberOfPrinters, isCMYKPrinter and isPostscriptPrinter bypass the list and open a finder of
 * their own. A finder created here is released on every return path, and error is cleared before
 * each call because it is tested right after.
 */
#include "charts/PrinterListUtil.h"
#include "ExportedFunctions.h"

#include "core/Logger.h"
#include "core/UniStringHolder.h"
#include "Binder.h"

#include <QRegularExpression>

#include <functional>

namespace {
using Handle = int64_t;

Handle createFinder(int64_t& error) {
  error = 0;
  return vdt::binder::vantor().call(VDT_FN(KvPrinterFinderObjectCreate), &error);
}

// Accepts 0, so failure paths can release whatever createFinder gave without testing it first.
void releaseFinder(Handle finder) {
  if (finder)
    vdt::binder::vantor().call(VDT_FN(KvPrinterFinderObjectRelease), finder);
}

void releaseString(Handle text) {
  if (text)
    vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), text);
}

// A question about one printer on a new finder; false unless every step
// succeeds.
bool askFinder(const QString& printerName, vdt::binder::Exported<uint8_t(Handle, Handle, int64_t*)> call) {
  if (!vdt::binder::vantor().available())
    return false;
  int64_t error = 0;
  const Handle finder = createFinder(error);
  // Allows for a handle that arrives together with an error: both are tested, and the handle is
  // still released.
  if (!finder || error != 0) {
    releaseFinder(finder);
    return false;
  }
  UniStringHolder name(printerName);
  const Handle nameHandle = name.handle();
  bool answer = false;
  if (nameHandle) {
    error = 0;
    answer = vdt::binder::vantor().call(call, finder, nameHandle, &error) != 0 &&
             error == 0;
  }
  releaseFinder(finder);
  return answer;
}
}  // namespace

// Created on first use and never deleted, so the list also outlives static destruction at program
// exit.
PrinterListUtil* PrinterListUtil::instance() {
  static PrinterListUtil* util = new PrinterListUtil();
  return util;
}

// Setting an empty list makes the next getPrinterList ask the finder again.
void PrinterListUtil::setPrinters(const QList<PrinterInfo>& printers) { instance()->printers = printers; }

// Appends to printers without clearing it, so it must run only while the list is empty, as
// getPrinterList sees to. A printer whose name cannot be read is left out; one whose driver or
// flags cannot be read stays, with an empty driver name or false flags.
void PrinterListUtil::queryPrinters() {
  if (!vdt::binder::vantor().available())
    return;
  auto& engine = vdt::binder::vantor();
  int64_t error = 0;
  const Handle finder = createFinder(error);
  if (!finder || error != 0) {
    releaseFinder(finder);
    return;
  }
  error = 0;
  const int count = engine.call(VDT_FN(KvPrinterFinderGetNumberOfPrinters), finder, &error);
  if (error != 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to get number of printers. Error Code: %1").arg(error));
    releaseFinder(finder);
    return;
  }
  // With three printers and a failed name at index 1, the list holds printers 0 and 2, so a list
  // position is not a finder index. A count of 0 leaves the list empty, and the next
  // getPrinterList asks again.
  for (int i = 0; i < count; ++i) {
    error = 0;
    const Handle nameHandle =
        engine.call(VDT_FN(KvPrinterFinderGetPrinterName), finder, i, &error);
    if (!nameHandle || error != 0) {
      logError(LOG_LOCATION,
               QStringLiteral("Failed to get printer name (index: %1). Error Code: %2").arg(i).arg(error));
      releaseString(nameHandle);
      continue;
    }
    PrinterInfo info;
    info.printerName = UniStringHolder(nameHandle).text();
    logInfo(QStringLiteral("%1 PrinterName: %2").arg(i).arg(info.printerName));
    error = 0;
    const Handle driverHandle = engine.call(VDT_FN(KvPrinterFinderGetDriverName), finder,
                                            nameHandle, &error);
    if (!driverHandle || error != 0) {
      logError(LOG_LOCATION,
               QStringLiteral("Failed to get driver name (index: %1). Error Code: %2").arg(i).arg(error));
    } else {
      info.driverName = UniStringHolder(driverHandle).text();
      logInfo(QStringLiteral("%1 DriverName: %2").arg(i).arg(info.driverName));
    }
    error = 0;
    const bool cmyk =
        engine.call(VDT_FN(KvPrinterFinderIsCMYKPrinter), finder, nameHandle, &error);
    if (error != 0)
      logError(LOG_LOCATION,
               QStringLiteral("Failed to query printer %1 for CMYK. Error Code: %2").arg(info.printerName).arg(error));
    info.isCMYK = cmyk && error == 0;
    error = 0;
    const bool postScript = engine.call(VDT_FN(KvPrinterFinderIsPostscriptPrinter),
                                        finder, nameHandle, &error);
    if (error != 0)
      logError(LOG_LOCATION,
               QStringLiteral("Failed to query printer %1 for PS. Error Code: %2").arg(info.printerName).arg(error));
    info.isPostscript = postScript && error == 0;
    printers.append(info);
    // Released only here because the driver, CMYK and PostScript calls above all take the name
    // handle.
    releaseString(nameHandle);
    releaseString(driverHandle);
  }
  releaseFinder(finder);
}

QList<PrinterInfo> PrinterListUtil::getPrinterList() {
  if (printers.isEmpty())
    queryPrinters();
  return printers;
}

namespace {
QStringList namesOf(const QList<PrinterInfo>& printers, const std::function<bool(const PrinterInfo&)>& take) {
  QStringList names;
  for (const PrinterInfo& printer : printers)
    if (take(printer))
      names << printer.printerName;
  return names;
}
}  // namespace

QStringList PrinterListUtil::getPrinterNames() {
  return namesOf(getPrinterList(), [](const PrinterInfo&) { return true; });
}

QStringList PrinterListUtil::getCMYKPrinterNames() {
  return namesOf(getPrinterList(), [](const PrinterInfo& p) { return p.isCMYK; });
}

// Takes in every listed printer not known to be CMYK, including those whose CMYK query failed.
QStringList PrinterListUtil::getRGBPrinterNames() {
  return namesOf(getPrinterList(), [](const PrinterInfo& p) { return !p.isCMYK; });
}

QStringList PrinterListUtil::getLanternaPrinterNames() {
  return namesOf(getPrinterList(), [](const PrinterInfo& p) { return isLanternaPrinter(p.driverName); });
}

// Sorted by printer name; of two entries with the same name the later one stays.
QMap<QString, PrinterInfo> PrinterListUtil::getLanternaPrinters() {
  QMap<QString, PrinterInfo> found;
  for (const PrinterInfo& printer : getPrinterList())
    if (isLanternaPrinter(printer.driverName))
      found.insert(printer.printerName, printer);
  return found;
}

bool PrinterListUtil::isLanternaPrinter(const QString& text) {
  // Matches anywhere in the text and ignores case: "lanterna7800 v3 ps" matches, "Lanterna 7800
  // PCL" does not, as no PS follows the number. An empty driver name never matches.
  static const QRegularExpression pattern(QStringLiteral("Lanterna\\s*7800.*PS"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern.match(text).hasMatch();
}

// Counts afresh, so the result can differ from the list's length, which leaves out unnamed
// printers. 0 is a valid answer and not a failure.
int PrinterListUtil::getNumberOfPrinters() const {
  if (!vdt::binder::vantor().available())
    return -1;
  int64_t error = 0;
  const Handle finder = createFinder(error);
  if (!finder || error != 0) {
    releaseFinder(finder);
    return -1;
  }
  error = 0;
  const int count =
      vdt::binder::vantor().call(VDT_FN(KvPrinterFinderGetNumberOfPrinters), finder, &error);
  releaseFinder(finder);
  return error == 0 ? count : -1;
}

bool PrinterListUtil::isCMYKPrinter(const QString& printerName) const {
  return askFinder(printerName, VDT_FN(KvPrinterFinderIsCMYKPrinter));
}

bool PrinterListUtil::isPostscriptPrinter(const QString& printerName) const {
  return askFinder(printerName, VDT_FN(KvPrinterFinderIsPostscriptPrinter));
}

// Follows setPrinters, unlike isCMYKPrinter, which asks the finder. The first entry of that name
// decides.
bool PrinterListUtil::isListedCMYKPrinter(const QString& printerName) {
  for (const PrinterInfo& printer : getPrinterList())
    if (printer.printerName == printerName)
      return printer.isCMYK;
  return false;
}

// The caller brings an open finder and the name's handle; only the answer string is released here,
// on failure as well as on success.
QString PrinterListUtil::getHostNameOrIPAddress(bool hostName, int64_t finder, int64_t printerName) const {
  const QString name = UniStringHolder(printerName).text();
  int64_t error = 0;
  const Handle answer = vdt::binder::vantor().call(
      hostName ? VDT_FN(KvPrinterFinderGetHostName) : VDT_FN(KvPrinterFinderGetIPAddress), finder, printerName, &error);
  if (!answer || error != 0) {
    logError(LOG_LOCATION,
             QStringLiteral("Failed to get host name / ip address for %1). Error Code: %2").arg(name).arg(error));
    releaseString(answer);
    return QString();
  }
  const QString text = UniStringHolder(answer).text();
  releaseString(answer);
  logInfo(QStringLiteral("Printer: %1 -> IP address: %2").arg(name, text));
  return text;
}
