#pragma once
// The scanner stand-in's scans and references as the tests find them, and
// the stand-in's own reading of a patch.

#include "scantargets/Render.h"
#include "scantargets/TiffFiles.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <string>

namespace standinscans {

inline QString scanFile(int code, const char* variant) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d_", code);
  return QString::fromStdString(std::string(VANTOR_SCAN_DATA "/scans/") + name + scantargets::kindOf(code).slug +
                                "_" + variant + ".tif");
}

inline QString referenceFile(int code) {
  return QString::fromStdString(std::string(VANTOR_SCAN_DATA "/references/") +
                                scantargets::kindOf(code).referenceFile);
}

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

}  // namespace standinscans
