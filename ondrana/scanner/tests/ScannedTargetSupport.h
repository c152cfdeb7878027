#pragma once
// The scanner stand-in's synthetic scans as the scanner pages meet them: the
// test data's files, scans made on the spot at another resolution, and the
// program's surroundings a target image needs (the bundled libraries, the
// images folder, a current scanner workflow).

#include "charts/PathHandler.h"
#include "workflow/WorkFlow.h"
#include "settings/WorkspaceUtilities.h"

#include "scantargets/BundledEngines.h"
#include "scantargets/Render.h"
#include "scantargets/TiffFiles.h"

#include "TestSupport.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace scantargettest {

// "scans/<code>_<kind>_<variant>.tif" of the test data.
inline QString scanFile(int code, const char* variant) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d_", code);
  return QString::fromStdString(std::string(VANTOR_SCAN_DATA "/scans/") + name + scantargets::kindOf(code).slug +
                                "_" + variant + ".tif");
}

// "references/<the kind's reference file>" of the test data.
inline QString referenceFile(int code) {
  return QString::fromStdString(std::string(VANTOR_SCAN_DATA "/references/") +
                                scantargets::kindOf(code).referenceFile);
}

// "references/<name>" of the test data.
inline QString referencePath(const char* name) { return QStringLiteral(VANTOR_SCAN_DATA "/references/") + name; }

// The stand-in's mean of the square around a patch's centre, 0..1.
inline scantargets::Rgb standInMean(const scantargets::Picture& p, const scantargets::Point& c, double half) {
  scantargets::Rgb sum{0, 0, 0};
  int n = 0;
  for (int y = static_cast<int>(std::ceil(c.y - half)); y <= static_cast<int>(std::floor(c.y + half)); ++y)
    for (int x = static_cast<int>(std::ceil(c.x - half)); x <= static_cast<int>(std::floor(c.x + half)); ++x, ++n)
      for (int ch = 0; ch < 3; ++ch)
        sum[ch] += p.at(x, y)[ch] / 65535.0;
  return {sum[0] / n, sum[1] / n, sum[2] / n};
}

// A scan of a kind rendered at a resolution (0: the kind's own) into a
// fresh file; `toPicture` maps the design into it.
struct FreshScan {
  QString path;
  scantargets::Target target;
  scantargets::Scan scan;
};

// Scans `s.target` into a fresh file.
inline void scanIntoFreshFile(FreshScan& s, const scantargets::RenderOptions& options, int bits) {
  s.scan = scantargets::render(s.target, scantargets::bundledEngines(), options);
  s.path = vdt::test::makeTempFolder(QStringLiteral("scan")) + QStringLiteral("/") +
           QString::fromLatin1(s.target.kind->slug) + QStringLiteral(".tif");
  scantargets::writeTiff(s.path.toStdString(), s.scan.picture, {bits, false});
}

inline FreshScan freshScan(int code, double ppi, int bits = 16, double rotation = 0) {
  FreshScan s;
  s.target = scantargets::makeTarget(code);
  scantargets::RenderOptions options;
  options.ppi = ppi;
  options.rotation = rotation;
  options.seed = 300 + static_cast<uint64_t>(code);
  scanIntoFreshFile(s, options, bits);
  return s;
}

// A scan of a kind whose first field patches are printed in other colours:
// the target as drawn, the same scanner, another set of colours.
inline FreshScan scanOfColours(int code, const std::vector<scantargets::Cmyk>& colours, double ppi = 0,
                               int bits = 16) {
  FreshScan s;
  s.target = scantargets::makeTarget(code);
  for (scantargets::Element& element : s.target.design.elements) {
    if (element.shape != scantargets::Element::Grid)
      continue;
    size_t next = 0;
    for (int cell : element.cells)
      if (cell >= 0 && next < colours.size()) {
        s.target.design.inks[size_t(cell)].cmyk = colours[next];
        s.target.patches[next].cmyk = colours[next];
        ++next;
      }
    break;
  }
  scantargets::RenderOptions options;
  options.ppi = ppi;
  options.seed = 700 + static_cast<uint64_t>(code);
  scanIntoFreshFile(s, options, bits);
  return s;
}

// An HCT reference of a hundred patches at scattered places: every fifth
// line of the stand-in's reference, written into `folder`; `kept` gets the
// data lines in their order.
inline QString scatteredHctReference(const QString& folder, QStringList* kept = nullptr) {
  QFile full(referenceFile(13));
  if (!full.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  const QStringList lines = QString::fromUtf8(full.readAll()).split(QLatin1Char('\n'));
  const int begin = lines.indexOf(QStringLiteral("BEGIN_DATA"));
  const int end = lines.indexOf(QStringLiteral("END_DATA"));
  QStringList data;
  for (int i = begin + 1; begin >= 0 && i < end && data.size() < 100; i += 5)
    data << lines[i];
  if (data.size() != 100)
    return {};
  QStringList header = lines.mid(0, begin + 1);
  header.replaceInStrings(QStringLiteral("PATCHES_ACTIVE\t540"), QStringLiteral("PATCHES_ACTIVE\t100"));
  header.replaceInStrings(QStringLiteral("NUMBER_OF_SETS\t540"), QStringLiteral("NUMBER_OF_SETS\t100"));
  const QString path = folder + QStringLiteral("/HCT_scattered.txt");
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
    return {};
  out.write((header + data + QStringList{QStringLiteral("END_DATA"), QString()}).join(QLatin1Char('\n')).toUtf8());
  if (kept)
    *kept = data;
  return path;
}

// The libraries the program finds in its bundle, and the images folder
// its start registers.
inline void useBundledLibraries() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_VANTORDIGITALCAMERA_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantorDigitalCamera.so", 1);
  PathHandler::setPath("IMAGES", WorkspaceUtilities::resourcesPath() + QStringLiteral("/Images"));
}

} // namespace scantargettest
