#pragma once
// The printers the system offers, as the finder hands them out: names,
// drivers, whether each takes CMYK and PostScript, and where it is. Read
// once when a finder is made, from CUPS, or from the test file that the
// environment variable VDT_VANTOR_PRINTERS names (no print server needed).

#include "core/Handles.h"

#include <string>
#include <vector>

namespace vantor {

struct PrinterEntry {
  std::string name;
  std::string driver;  // the printer's make and model
  std::string uri;     // its device URI
  bool cmyk = false;        // its PPD's ColorModel offers CMYK
  bool postScript = false;  // its PPD names a PostScript version
};

// The test file: blocks of "key = value" lines, each printer's starting
// with "printer"; "driver", "uri" and "ppd" (a PPD file, relative to the
// test file's folder) follow. Blank lines and lines starting with "#" are
// passed over; so are unknown keys.
std::vector<PrinterEntry> printersFromFile(const std::string& path);
// The queues CUPS lists, with their PPDs read.
std::vector<PrinterEntry> printersFromCups();

// The host a network device URI names ("socket://10.0.0.5:9100",
// "ipp://host/...", lpd, http, https, smb), empty for any other (a USB
// printer's).
std::string hostOfUri(const std::string& uri);
// The host's first network address in numeric form; empty when it does not
// resolve.
std::string addressOfHost(const std::string& host);

class PrinterFinder : public TypedObject<Kind::PrinterFinder> {
 public:
  explicit PrinterFinder(std::vector<PrinterEntry> printers) : printers(std::move(printers)) {}
  // KV_ERR_NOT_PRESENT for a name the finder does not list.
  const PrinterEntry& byName(const std::string& name) const;
  const std::vector<PrinterEntry> printers;
};

} // namespace vantor
