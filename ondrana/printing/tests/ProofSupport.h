#pragma once
// What the proof tests share: a saved proof page read back (its samples,
// patch grid and embedded profile), the worst difference of its patches from
// LittleCMS's own rendering of the target, and a drop of files on a page.
#include "widgets/ChartEngineCalls.h"
#include "ExportedFunctions.h"
#include "printing/HoleyCheckerChart.h"
#include "printing/HoleyCheckerModel.h"
#include "VantorChartPlacement.h"

#include <QApplication>
#include <QByteArray>
#include <QDropEvent>
#include <QFile>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace prooftest {

inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline std::array<double, 3> labOf(int64_t color) {
  std::array<double, 3> lab{};
  int64_t status = 0;
  chartengine::engine().call(VDT_FN(KvColorGetCoordinates), color, lab.data(), &status);
  return lab;
}

// The saved page: its samples, its patch grid and its embedded profile.
struct SavedProof {
  explicit SavedProof(const QString& path) {
    TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!t) return;
    uint32_t height = 0, imageWidth = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &imageWidth);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    width = int(imageWidth);
    float xres = 0;
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres);
    dpi = xres;
    const char* text = nullptr;
    if (TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &text) && text)
      std::sscanf(text, "patch-grid/1 rows=%d columns=%d left=%lf top=%lf cell-width=%lf cell-height=%lf", &rows,
                  &columns, &left, &top, &cellWidth, &cellHeight);
    uint32_t size = 0;
    void* data = nullptr;
    if (TIFFGetField(t, TIFFTAG_ICCPROFILE, &size, &data) == 1)
      icc = QByteArray(static_cast<const char*>(data), int(size));
    for (uint32_t y = 0; y < height; ++y) {
      lines.emplace_back(size_t(TIFFScanlineSize(t)));
      TIFFReadScanline(t, lines.back().data(), y, 0);
    }
    TIFFClose(t);
  }
  int height() const { return int(lines.size()); }
  // The pixel in the middle of patch i, by the engine's placement rule for
  // the proof target.
  std::pair<int, int> centre(int i) const {
    KvChartCell cell{};
    if (!KvChartPatchCell(HoleyCheckerChart::kTargetLayout, rows, columns, 1, rows * columns, i, &cell)) return {-1, -1};
    const double x = left + (double(cell.column) + 0.5) * cellWidth, y = top + (double(cell.row) + 0.5) * cellHeight;
    return {int(x * dpi), int(y * dpi)};
  }
  // The samples in the middle of patch i, in percent.
  std::vector<double> patch(int i) const {
    const auto [x, y] = centre(i);
    const auto& line = lines.at(size_t(y));
    std::vector<double> out;
    for (int s = 0; s < samples; ++s) out.push_back(line.at(size_t(x) * samples + size_t(s)) * 100.0 / 255.0);
    return out;
  }
  uint16_t samples = 0;
  int width = 0;
  double dpi = 0, left = 0, top = 0, cellWidth = 0, cellHeight = 0;
  int rows = 0, columns = 0;
  QByteArray icc;
  std::vector<std::vector<uint8_t>> lines;
};

// LittleCMS's absolute colorimetric rendering of the target's L*a*b* in the
// printer profile, CMYK in percent, one entry a patch; empty when LittleCMS
// cannot use the profile.
inline std::vector<std::array<double, 4>> littleCmsInks(const HoleyCheckerModel& model, const QString& profilePath) {
  std::vector<std::array<double, 4>> inks;
  cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
  cmsHPROFILE printer = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
  cmsHTRANSFORM transform =
      cmsCreateTransform(lab, TYPE_Lab_DBL, printer, TYPE_CMYK_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  if (transform) {
    for (int i = 0; i < model.patchCount(); ++i) {
      const auto l = labOf(model.labColors()[size_t(i)]);
      const cmsCIELab in{l[0], l[1], l[2]};
      std::array<double, 4> cmyk{};
      cmsDoTransform(transform, &in, cmyk.data(), 1);
      inks.push_back(cmyk);
    }
    cmsDeleteTransform(transform);
  }
  cmsCloseProfile(lab);
  if (printer) cmsCloseProfile(printer);
  return inks;
}

// The worst difference, in percent of ink, between the saved patches and
// LittleCMS's absolute colorimetric rendering of the target's L*a*b*.
inline double worstAgainstLittleCms(const HoleyCheckerModel& model, const SavedProof& saved,
                                    const QString& profilePath) {
  const std::vector<std::array<double, 4>> inks = littleCmsInks(model, profilePath);
  if (inks.empty() || saved.samples < 4) return 1e9;
  double worst = 0;
  for (int i = 0; i < int(inks.size()); ++i) {
    const std::vector<double> got = saved.patch(i);
    for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(got[size_t(k)] - inks[size_t(i)][size_t(k)]));
  }
  return worst;
}

inline void dropFiles(QWidget* page, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  // The drop reaches the widget that took the drag's entry.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page, &event);
}

}  // namespace prooftest
