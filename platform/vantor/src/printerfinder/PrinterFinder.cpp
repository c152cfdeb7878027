/*
 * Lists printers and answers questions about them through a C interface of handles. A finder is
 * filled once, from a settings file or from CUPS, and its list is const afterwards, so later
 * queries see the same snapshot. Queries by name share two templates that look the entry up and
 * turn exceptions into the error code. Host and address are not stored but worked out from the
 * entry's device URI on each call.
 */
#include "printerfinder/PrinterFinder.h"

#include "VantorPrinting.h"
#include "core/Errors.h"
#include "strings/UniString.h"

#include "Ppd.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <cups/cups.h>
#include <cups/ppd.h>  // cupsGetPPD2

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace vantor {

namespace {

// Both flags come from the parsed PPD text alone, so an entry whose PPD is never read keeps the
// false defaults of PrinterEntry.
void readPpd(const QByteArray& text, PrinterEntry& entry) {
  const vdt::desktop::PpdInfo info = vdt::desktop::parsePpd(text);
  entry.cmyk = info.offersCmyk();
  entry.postScript = info.hasPsVersion;
}

// A file that can't be opened reads as empty bytes, just like an empty file, and no error is
// raised.
QByteArray readWhole(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// An unreadable file therefore gives an empty list. Trimming each line also removes the carriage
// return of a CRLF file.
std::vector<PrinterEntry> printersFromFile(const std::string& path) {
  std::vector<PrinterEntry> out;
  const QString file = QString::fromStdString(path);
  const QDir folder = QFileInfo(file).absoluteDir();
  for (const QByteArray& raw : readWhole(file).split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    const int eq = line.indexOf('=');
    if (eq < 0)
      continue;
    const QByteArray key = line.left(eq).trimmed();
    const QByteArray value = line.mid(eq + 1).trimmed();
    if (key == "printer") {
      // The new entry becomes the target of the settings below it, until the next "printer" line.
      // A key repeated within a block overwrites the earlier value.
      out.push_back({});
      out.back().name = value.toStdString();
    } else if (out.empty()) {
      continue;  // settings before the first printer belong to none
    } else if (key == "driver") {
      out.back().driver = value.toStdString();
    } else if (key == "uri") {
      out.back().uri = value.toStdString();
    } else if (key == "ppd") {
      // QDir::filePath leaves an absolute path as it is; only a relative one is joined to the
      // folder.
      readPpd(readWhole(folder.filePath(QString::fromUtf8(value))), out.back());
    }
  }
  return out;
}

std::vector<PrinterEntry> printersFromCups() {
  std::vector<PrinterEntry> out;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    if (dest.instance)
      continue;  // an instance is a queue's saved options, not a printer
    PrinterEntry entry;
    entry.name = dest.name;
    // cupsGetOption returns null for an option the queue doesn't have; the field then stays empty,
    // as assigning null to a std::string is undefined.
    if (const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options))
      entry.driver = model;
    if (const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options))
      entry.uri = uri;
    // The server hands the queue's PPD out as a temporary file of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (const char* ppd = cupsGetPPD2(CUPS_HTTP_DEFAULT, dest.name)) {
      // The name lies in a buffer that CUPS reuses, so it is copied before the file is read and
      // deleted.
      const std::string file = ppd;
      readPpd(readWhole(QString::fromStdString(file)), entry);
      ::unlink(file.c_str());
    }
#pragma GCC diagnostic pop
    out.push_back(std::move(entry));
  }
  // The names and options belong to this array. The entries hold their own string copies, so they
  // outlive it.
  cupsFreeDests(count, dests);
  return out;
}

std::string hostOfUri(const std::string& uri) {
  // Only the network back ends name a host; a USB URI's first part is the
  // printer's maker.
  static const QStringList network = {QStringLiteral("socket"), QStringLiteral("ipp"), QStringLiteral("ipps"),
                                      QStringLiteral("lpd"), QStringLiteral("http"), QStringLiteral("https"),
                                      QStringLiteral("smb")};
  const QUrl url(QString::fromStdString(uri), QUrl::StrictMode);
  return url.isValid() && network.contains(url.scheme()) ? url.host().toStdString() : std::string();
}

std::string addressOfHost(const std::string& host) {
  if (host.empty())
    return {};
  // Either address family will do. Asking for stream sockets keeps the resolver from repeating an
  // address for each socket type.
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
    return {};
  char text[INET6_ADDRSTRLEN] = {};
  std::string out;
  // NI_NUMERICHOST writes the address as digits instead of looking up a name for it. If the
  // conversion fails, the result stays empty, the same as for an unresolved host.
  if (::getnameinfo(found->ai_addr, found->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
    out = text;
  ::freeaddrinfo(found);
  return out;
}

// Compares exactly, case included, and returns the first match if a name occurs twice. The
// reference points into the finder, so callers copy what they need during the visit.
const PrinterEntry& PrinterFinder::byName(const std::string& name) const {
  for (const PrinterEntry& p : printers)
    if (p.name == name)
      return p;
  fail(KV_ERR_NOT_PRESENT);
}

} // namespace vantor

using namespace vantor;

namespace {

// Runs f on the named entry and returns its result, or the fallback on failure. The name's text is
// fetched before the finder is visited, so the visit itself needs no other handle.
template <typename R, typename F>
R askPrinter(KvHandle finder, KvHandle name, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    const std::string printer = stringText(name);
    return handles().visit<PrinterFinder>(finder, [&](const PrinterFinder& p) { return f(p.byName(printer)); });
  });
}

// Like askPrinter, but wraps the text in a new string handle. The visit hands back a copy first,
// so makeString runs after it has ended.
template <typename F>
KvHandle textOfPrinter(KvHandle finder, KvHandle name, int64_t* error, F&& f) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string printer = stringText(name);
    return makeString(
        handles().visit<PrinterFinder>(finder, [&](const PrinterFinder& p) { return f(p.byName(printer)); }));
  });
}

} // namespace

extern "C" {

KV_EXPORT KvHandle KvPrinterFinderObjectCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // An empty variable counts as unset. Once a path is given, CUPS is not asked, even if the file
    // can't be read and the list stays empty.
    const char* file = std::getenv("VDT_VANTOR_PRINTERS");
    return makeHandle<PrinterFinder>(file && *file ? printersFromFile(file) : printersFromCups());
  });
}

KV_EXPORT int32_t KvPrinterFinderGetNumberOfPrinters(KvHandle finder, int64_t* error) {
  // Failure gives -1, so 0 still means a finder without printers.
  return guarded<int32_t>(error, -1, [&] {
    return handles().visit<PrinterFinder>(finder,
                                          [](const PrinterFinder& p) { return static_cast<int32_t>(p.printers.size()); });
  });
}

KV_EXPORT KvHandle KvPrinterFinderGetPrinterName(KvHandle finder, int32_t index, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string name = handles().visit<PrinterFinder>(finder, [&](const PrinterFinder& p) {
      // With three printers the valid indexes are 0 to 2; 3 and -1 both end in
      // KV_ERR_OUT_OF_RANGE.
      require(index >= 0 && static_cast<size_t>(index) < p.printers.size(), KV_ERR_OUT_OF_RANGE);
      return p.printers[static_cast<size_t>(index)].name;
    });
    return makeString(name);
  });
}

KV_EXPORT KvHandle KvPrinterFinderGetDriverName(KvHandle finder, KvHandle name, int64_t* error) {
  return textOfPrinter(finder, name, error, [](const PrinterEntry& p) { return p.driver; });
}

// A 0 means either no CMYK or a failed lookup; the error code tells them apart.
KV_EXPORT uint8_t KvPrinterFinderIsCMYKPrinter(KvHandle finder, KvHandle name, int64_t* error) {
  return askPrinter<uint8_t>(finder, name, error, 0, [](const PrinterEntry& p) { return p.cmyk ? 1 : 0; });
}

KV_EXPORT uint8_t KvPrinterFinderIsPostscriptPrinter(KvHandle finder, KvHandle name, int64_t* error) {
  return askPrinter<uint8_t>(finder, name, error, 0, [](const PrinterEntry& p) { return p.postScript ? 1 : 0; });
}

// KV_ERR_NOT_PRESENT for a printer whose device URI names no host (or a
// host that does not resolve).
KV_EXPORT KvHandle KvPrinterFinderGetHostName(KvHandle finder, KvHandle name, int64_t* error) {
  return textOfPrinter(finder, name, error, [](const PrinterEntry& p) {
    const std::string host = hostOfUri(p.uri);
    require(!host.empty(), KV_ERR_NOT_PRESENT);
    return host;
  });
}

KV_EXPORT KvHandle KvPrinterFinderGetIPAddress(KvHandle finder, KvHandle name, int64_t* error) {
  const std::string uri = askPrinter<std::string>(finder, name, error, std::string(), [](const PrinterEntry& p) {
    return p.uri;
  });
  // Keeps the error of a failed lookup from being replaced by the second guarded call. If the
  // caller passed no error pointer, the URI is empty here and the code below still ends in 0.
  if (error && *error != KV_OK)
    return 0;
  // Resolved outside the table's lock: a name server may take its time.
  return guarded<int64_t>(error, 0, [&] {
    const std::string address = addressOfHost(hostOfUri(uri));
    require(!address.empty(), KV_ERR_NOT_PRESENT);
    return makeString(address);
  });
}

KV_EXPORT uint8_t KvPrinterFinderObjectRelease(KvHandle finder) {
  return quiet<uint8_t>(0, [&] { return handles().release(finder, Kind::PrinterFinder) ? 1 : 0; });
}

} // extern "C"
