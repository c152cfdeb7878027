/*
 * Computes what each patch of a target measures, sets the values out as the kind's reference text
 * and writes that text to disk. Control runs from referencesOf through referenceText to writeText
 * or writeGzip. The patches handed to referenceText must come from the same target, because the
 * target picks the dialect and header while the patches supply the counts and rows. Dates and
 * serials are fixed strings or follow from the kind's code, so they do not change from run to run.
 * Both writers fill a ".part" file beside the destination and rename it only once it is complete.
 */
#include "References.h"

#include "Render.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace scantargets {

namespace {

// std::to_chars ignores the locale, so the decimal sign is a point on every machine. Trailing
// zeros stay: 41.5 with two decimals gives "41.50".
std::string number(double v, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

// Only asked for transmissive HCT kinds, which are 14 and 15, so whatever is not 14 is the 35mm
// one.
const char* mediaSize(int code) { return code == 14 ? "4x5" : "35mm"; }

std::string it8Text(const Target& t, const std::vector<ReferencePatch>& patches) {
  const KindInfo& k = *t.kind;
  std::string s = k.transmissive ? "IT8.7/1\n" : "IT8.7/2\n";
  s += "ORIGINATOR\t\"" + std::string(k.maker) + "\"\n";
  std::string descriptor;
  switch (k.code) {
    case 2: descriptor = "IT8.7/2 reflective target"; break;
    case 3: descriptor = "IT8.7/1 transparency target, 4x5"; break;
    case 4: descriptor = "Q60R1 reflective target"; break;
    case 5: descriptor = "Q60E1 transparency target, 4x5"; break;
    case 6: descriptor = "Q60E3 transparency target, 35mm"; break;
    default:
      // Named by the originator: the readers know these makers' targets by
      // the file identifier alone.
      descriptor = std::string(k.maker) + (k.transmissive ? " transparency target" : " reflective target");
      break;
  }
  s += "DESCRIPTOR\t\"" + descriptor + "\"\n";
  s += "MANUFACTURER\t\"" + std::string(k.maker) + "\"\n";
  s += "CREATED\t\"2023-01-16\"\n";
  s += "PROD_DATE\t\"2023:01\"\n";
  // Gives each kind its own serial: code 4 becomes "2301-1004".
  s += "SERIAL\t\"2301-" + std::to_string(1000 + k.code) + "\"\n";
  s += "MATERIAL\t\"" + std::string(k.transmissive ? "synthetic film" : "synthetic paper") + "\"\n";
  s += "KEYWORD\t\"SAMPLE_NAME\"\n";
  // The field count must match the names listed and the columns of each row below: two for the
  // sample, three for XYZ and three for L*a*b*.
  s += "NUMBER_OF_FIELDS\t8\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B\n"
       "END_DATA_FORMAT\n";
  // Counts data rows only, not the "#ID" line that may follow. A full field has 12 * 22 + 24 = 288
  // sets; the kinds lacking 8 * 3 cells have 264.
  s += "NUMBER_OF_SETS\t" + std::to_string(patches.size()) + "\nBEGIN_DATA\n";
  if (k.code >= 2 && k.code <= 6)
    s += "#ID\tSAMPLE_NAME\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B\n";
  for (size_t i = 0; i < patches.size(); ++i) {
    const ReferencePatch& p = patches[i];
    s += std::to_string(i + 1) + "\t" + p.name;
    for (double v : p.xyz)
      s += "\t" + number(v, 2);
    s += "\t" + number(p.lab.L, 2) + "\t" + number(p.lab.a, 2) + "\t" + number(p.lab.b, 2) + "\n";
  }
  return s + "END_DATA\n";
}

std::string hctText(const Target& t, const std::vector<ReferencePatch>& patches) {
  const KindInfo& k = *t.kind;
  std::string s = "HCT\n";
  s += "ORIGINATOR\t\"HutchColor\"\n";
  s += "DESCRIPTOR\t\"HCT target\"\n";
  s += std::string("MEDIA_TYPE\t") + (k.transmissive ? "TRANSMISSION" : "REFLECTION") + "\n";
  if (k.transmissive)
    s += std::string("MEDIA_SIZE\t") + mediaSize(k.code) + "\n";
  // Must agree with the number of rows the HCT design is laid out with.
  s += "ROWS_ALPHA\t22\n";
  s += "PATCHES_ACTIVE\t" + std::to_string(patches.size()) + "\n";
  s += "DAY\t16\nMONTH\t1\nYEAR\t2023\n";
  s += "NUMBER_OF_FIELDS\t7\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n";
  s += "NUMBER_OF_SETS\t" + std::to_string(patches.size()) + "\nBEGIN_DATA\n";
  // The patch name itself is the sample identifier here, without a running number, which makes
  // seven fields instead of eight.
  for (const ReferencePatch& p : patches) {
    s += p.name;
    for (double v : p.xyz)
      s += "\t" + number(v, 2);
    s += "\t" + number(p.lab.L, 2) + "\t" + number(p.lab.a, 2) + "\t" + number(p.lab.b, 2) + "\n";
  }
  return s + "END_DATA\n";
}

std::string tabulaText(const Target& t, const std::vector<ReferencePatch>& patches) {
  const bool small = t.kind->code == 0;
  // The number of patch rows in the field: 4 for the card of 24, 10 for the one of 140.
  std::string s = "LGOROWLENGTH\t" + std::to_string(small ? 4 : 10) + "\n";
  s += std::string("ORIGINATOR\t\"") + (small ? "Tabula24" : "TabulaSG") + "\"\n";
  s += "CREATED\t\"01/16/2023\t#Time:\t10:00:00\"\n";
  s += "ILLUMINATION_NAME\t\"D50\"\nOBSERVER_ANGLE\t\"2\"\n";
  s += "KEYWORD\t\"SampleID\"\nKEYWORD\t\"SAMPLE_NAME\"\n";
  s += "\nNUMBER_OF_FIELDS\t41\nBEGIN_DATA_FORMAT\nSampleID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\t";
  // Gives 36 bands, which with the five columns before them make the 41 fields announced. The
  // spectrum's values must come in this order.
  for (int nm = 380; nm <= 730; nm += 10)
    s += "nm" + std::to_string(nm) + "\t";
  s += "\nEND_DATA_FORMAT\n\n";
  // No line break here: each row below starts with its own, and the return adds the one before
  // END_DATA.
  s += "NUMBER_OF_SETS\t" + std::to_string(patches.size()) + "\nBEGIN_DATA";
  for (size_t i = 0; i < patches.size(); ++i) {
    const ReferencePatch& p = patches[i];
    s += "\n" + std::to_string(i + 1) + "\t" + p.name + "\t" + number(p.lab.L, 2) + "\t" + number(p.lab.a, 2) +
         "\t" + number(p.lab.b, 2) + "\t";
    for (double v : p.spectrum)
      s += number(v, 4) + "\t";
  }
  return s + "\nEND_DATA\n";
}

} // namespace

std::vector<ReferencePatch> referencesOf(const Target& target, Engines& engines) {
  std::vector<ReferencePatch> out;
  for (const TargetPatch& p : target.patches) {
    Ink ink;
    ink.cmyk = p.cmyk;
    ReferencePatch r;
    r.name = p.name;
    r.row = p.row;
    r.column = p.column;
    // The same function supplies the spectra that render scans, so the reference and the picture
    // of a target describe the same colours. Lab and XYZ are taken from the full spectrum;
    // rounding happens only in the text.
    r.spectrum = inkSpectrum(target, ink, engines);
    r.lab = engines.lab(r.spectrum);
    r.xyz = engines.xyz(r.spectrum);
    out.push_back(r);
  }
  return out;
}

std::string referenceText(const Target& target, const std::vector<ReferencePatch>& patches) {
  switch (target.kind->family) {
    case Family::Tabula: return tabulaText(target, patches);
    case Family::Hct: return hctText(target, patches);
    case Family::It8: return it8Text(target, patches);
  }
  // Reached only by a family value outside the three cases; the text is then empty.
  return {};
}

void writeText(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  {
    // Binary mode keeps the line ends as they were built. The block closes the stream before the
    // file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush())
      throw std::runtime_error("cannot write: " + temporary);
  }
  // The temporary file lies in the same folder, so the rename replaces the destination in one
  // step, and a reader finds either the old text or the whole new one.
  if (std::rename(temporary.c_str(), path.c_str()) != 0)
    throw std::runtime_error("cannot write: " + path);
}

void writeGzip(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  gzFile f = gzopen(temporary.c_str(), "wb9");
  if (!f)
    throw std::runtime_error("cannot write: " + temporary);
  // gzwrite returns the number of uncompressed bytes it took, so a short count marks a failure.
  const bool ok = gzwrite(f, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
  // The order matters: gzclose comes first because it writes out the remaining data and releases f
  // even after a failed write. The rename runs only if both succeeded.
  if (gzclose(f) != Z_OK || !ok || std::rename(temporary.c_str(), path.c_str()) != 0)
    throw std::runtime_error("cannot write: " + path);
}

} // namespace scantargets
