#pragma once
// Reading the pictures the engine writes: TIFF files that Qt's own readers
// may not know (CMYK included) are read through libtiff, CMYK shown naively.

#include <QFile>
#include <QImage>
#include <QString>

#include <tiffio.h>

#include <cstdint>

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
