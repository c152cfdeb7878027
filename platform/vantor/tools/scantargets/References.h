#pragma once
// The reference files of the synthetic targets: the measured colours of
// their patches, in the CGATS dialect the profiling program's readers take
// for each kind:
// - IT8.7 (Korvel, Kodak, Varnholt, LaserSoft): the file identifier line
//   "IT8.7/2" or "IT8.7/1", the maker as ORIGINATOR, a DESCRIPTOR naming the
//   target ("IT8.7/2 ...", "Q60R1 ..." for Kodak; the other makers by
//   originator), SAMPLE_ID, SAMPLE_NAME, XYZ and L*a*b*; the Korvel and
//   Kodak readers take the data after a "#ID" line.
// - HCT: "HCT", MEDIA_TYPE and MEDIA_SIZE, ROWS_ALPHA, PATCHES_ACTIVE and
//   the date in DAY, MONTH, YEAR; each patch named by its row letter and
//   column number.
// - The earlier product's dialect (Tabula 24 and Tabula SG, the built-in
//   references): LGOROWLENGTH, ORIGINATOR "Tabula24" or "TabulaSG",
//   SampleID, SAMPLE_NAME (column letter and row number), L*a*b* and the
//   spectrum 380 to 730 nm.

#include "Targets.h"
#include "VirtualScanner.h"

#include <string>
#include <vector>

namespace scantargets {

struct ReferencePatch {
  std::string name;
  int row = 0, column = 0;
  Lab lab;
  std::array<double, 3> xyz{};
  Spectrum spectrum{};
};

// The reference of every patch, in the target's patch order.
std::vector<ReferencePatch> referencesOf(const Target& target, Engines& engines);

// The file's text for the kind.
std::string referenceText(const Target& target, const std::vector<ReferencePatch>& patches);

// Text files written whole; ".qorf" files compressed with gzip.
void writeText(const std::string& path, const std::string& text);
void writeGzip(const std::string& path, const std::string& text);

} // namespace scantargets
