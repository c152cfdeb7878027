#pragma once
// Reading the pictures the engine writes: TIFF files that Qt's own readers
// may not know (CMYK included) are read through libtiff, CMYK shown naively.
// Mirroring one in place goes through libtiff too, so that CMYK pages keep
// their inks, ink names and resolution (Qt 5's images have no CMYK).

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

inline QImage enginePictureFromFile(const QString& path) {
  QImage picture(path);
  if (!picture.isNull())
    return picture;
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!tif)
    return QImage();
  uint32_t width = 0, height = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  QImage image;
  if (width > 0 && height > 0 && width < 30000 && height < 30000) {
    QImage rgba(int(width), int(height), QImage::Format_ARGB32);
    if (!rgba.isNull() && TIFFReadRGBAImageOriented(tif, width, height, reinterpret_cast<uint32_t*>(rgba.bits()),
                                                    ORIENTATION_TOPLEFT, 0))
      image = rgba.rgbSwapped();  // libtiff gives ABGR words
  }
  TIFFClose(tif);
  return image;
}

namespace engine_pictures_detail {

// The tags of a page that mirroring carries over unchanged.
struct PageTags {
  uint32_t width = 0, height = 0;
  uint16_t bits = 8, samples = 1, photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG;
  uint16_t compression = COMPRESSION_NONE, predictor = 0, resolutionUnit = RESUNIT_NONE, inkSet = 0;
  uint16_t inks = 0, extraCount = 0;
  std::vector<uint16_t> extra;
  bool hasResolution = false, hasInkSet = false, hasInks = false;
  float xResolution = 0, yResolution = 0;
  QByteArray inkNames, icc;
  // The page's texts (the description names its patch grid).
  std::vector<std::pair<uint32_t, QByteArray>> texts;
  int inkNamesLength = 0;
};

inline bool readPageTags(TIFF* tif, PageTags& t) {
  if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &t.width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &t.height))
    return false;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &t.bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &t.samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &t.planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &t.compression);
  TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &t.photometric);
  TIFFGetField(tif, TIFFTAG_PREDICTOR, &t.predictor);
  t.hasResolution = TIFFGetField(tif, TIFFTAG_XRESOLUTION, &t.xResolution) &&
                    TIFFGetField(tif, TIFFTAG_YRESOLUTION, &t.yResolution);
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &t.resolutionUnit);
  t.hasInkSet = TIFFGetField(tif, TIFFTAG_INKSET, &t.inkSet);
  t.hasInks = TIFFGetField(tif, TIFFTAG_NUMBEROFINKS, &t.inks);
  const char* names = nullptr;
  if (TIFFGetField(tif, TIFFTAG_INKNAMES, &names) && names) {
    // The names are NUL-separated: as many as there are inks.
    const char* end = names;
    const int count = t.hasInks ? t.inks : t.samples;
    for (int i = 0; i < count; ++i) end += std::strlen(end) + 1;
    t.inkNames = QByteArray(names, int(end - names));
  }
  uint16_t* extra = nullptr;
  if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &t.extraCount, &extra) && extra)
    t.extra.assign(extra, extra + t.extraCount);
  for (uint32_t tag : {uint32_t(TIFFTAG_IMAGEDESCRIPTION), uint32_t(TIFFTAG_DOCUMENTNAME), uint32_t(TIFFTAG_SOFTWARE),
                       uint32_t(TIFFTAG_DATETIME), uint32_t(TIFFTAG_ARTIST), uint32_t(TIFFTAG_PAGENAME)}) {
    const char* text = nullptr;
    if (TIFFGetField(tif, tag, &text) && text) t.texts.emplace_back(tag, QByteArray(text));
  }
  uint32_t iccLength = 0;
  void* icc = nullptr;
  if (TIFFGetField(tif, TIFFTAG_ICCPROFILE, &iccLength, &icc) && icc)
    t.icc = QByteArray(static_cast<const char*>(icc), int(iccLength));
  return t.width > 0 && t.height > 0 && t.bits % 8 == 0 && t.samples > 0;
}

inline void writePageTags(TIFF* tif, const PageTags& t) {
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, t.width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, t.height);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, t.bits);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, t.samples);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, t.photometric);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, t.planar);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, t.compression);
  if (t.predictor) TIFFSetField(tif, TIFFTAG_PREDICTOR, t.predictor);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  if (t.hasResolution) {
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, t.xResolution);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, t.yResolution);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, t.resolutionUnit);
  }
  if (t.hasInkSet) TIFFSetField(tif, TIFFTAG_INKSET, t.inkSet);
  if (t.hasInks) TIFFSetField(tif, TIFFTAG_NUMBEROFINKS, t.inks);
  if (!t.inkNames.isEmpty()) TIFFSetField(tif, TIFFTAG_INKNAMES, t.inkNames.size(), t.inkNames.constData());
  if (!t.extra.empty()) TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, t.extraCount, t.extra.data());
  for (const auto& [tag, text] : t.texts) TIFFSetField(tif, tag, text.constData());
  if (!t.icc.isEmpty()) TIFFSetField(tif, TIFFTAG_ICCPROFILE, uint32_t(t.icc.size()), t.icc.constData());
}

// Reverses the pixels of one scan line of `pixel`-byte pixels.
inline void mirrorLine(std::vector<uint8_t>& line, uint32_t width, size_t pixel) {
  for (uint32_t left = 0, right = width - 1; left < right; ++left, --right)
    std::swap_ranges(line.begin() + left * pixel, line.begin() + (left + 1) * pixel, line.begin() + right * pixel);
}

}  // namespace engine_pictures_detail

// Mirrors the first page of a TIFF file left to right in place, keeping its
// samples, colour space, ink names, resolution and compression. False, the
// file left as it was, when it cannot be read or written.
inline bool mirrorEnginePicture(const QString& path) {
  using namespace engine_pictures_detail;
  TIFFSetWarningHandler(nullptr);
  TIFF* in = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!in) return false;
  PageTags tags;
  bool ok = !TIFFIsTiled(in) && readPageTags(in, tags);
  const bool separate = tags.planar == PLANARCONFIG_SEPARATE;
  const size_t pixel = separate ? tags.bits / 8 : size_t(tags.samples) * tags.bits / 8;
  const uint16_t planes = separate ? tags.samples : 1;
  const tmsize_t lineSize = ok ? TIFFScanlineSize(in) : 0;
  std::vector<std::vector<uint8_t>> lines;
  if (ok && lineSize >= tmsize_t(pixel * tags.width)) {
    lines.resize(size_t(tags.height) * planes, std::vector<uint8_t>(size_t(lineSize)));
    for (uint16_t plane = 0; ok && plane < planes; ++plane)
      for (uint32_t row = 0; ok && row < tags.height; ++row) {
        std::vector<uint8_t>& line = lines[size_t(plane) * tags.height + row];
        ok = TIFFReadScanline(in, line.data(), row, plane) >= 0;
        if (ok) mirrorLine(line, tags.width, pixel);
      }
  } else {
    ok = false;
  }
  TIFFClose(in);
  if (!ok) return false;

  // Written beside the page first: a failed write must not cost the page.
  const QString written = path + QStringLiteral(".mirrored");
  TIFF* out = TIFFOpen(QFile::encodeName(written).constData(), "w");
  if (!out) return false;
  writePageTags(out, tags);
  for (uint16_t plane = 0; ok && plane < planes; ++plane)
    for (uint32_t row = 0; ok && row < tags.height; ++row)
      ok = TIFFWriteScanline(out, lines[size_t(plane) * tags.height + row].data(), row, plane) >= 0;
  TIFFClose(out);
  if (!ok || std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(written);
    return false;
  }
  return true;
}
