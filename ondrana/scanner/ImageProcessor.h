#pragma once
// The pixel side of a scanned target: decodes image 0 of a TIFF (8- or
// 16-bit RGB(A) kept at full depth), reports its resolution and compression,
// reads single pixels for patch sampling, rotates into the bounding box by
// nearest sample, writes the image back as TIFF without metadata and finds
// the four crop marks of an IT8-style target.
//
// The decoded image is kept as premultiplied RGBA, four samples a pixel,
// rows following each other directly: the bitmap that pixel reads and the
// mark search work on is that buffer, prepared once.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include "Vantor.h"

#include <optional>

class ImageProcessor {
 public:
  // The engine's limits (Vantor.h), so that the page takes what the engine
  // and the target recognition take, and both are checked from the file's
  // header before a pixel is decoded. Images with more pixels than this in
  // either direction are refused: patch sampling carries image points as
  // signed 16-bit values.
  static constexpr int kMaxSide = KV_IMAGE_MAX_SIDE;
  // Images of more pixels than this are refused too: the bitmap takes 4 or
  // 8 bytes a pixel, beside the picture shown. The targets the program asks
  // for fit many times over: a 35 mm slide at 800 ppi or a 4x5 at 300 ppi
  // has under 2 million, an A4 reflective target at 200 ppi under 4
  // million, and a whole A4 scanner bed at 800 ppi under 62 million.
  static constexpr qint64 kMaxPixels = KV_IMAGE_MAX_PIXELS;
  // Resolutions above this (pixels per inch) are no scan's: a file that
  // gives one has no usable resolution.
  static constexpr double kMaxResolution = KV_IMAGE_MAX_RESOLUTION;
  // Whether an image of that size is within both limits.
  static constexpr bool fitsTheLimits(qint64 width, qint64 height) {
    return width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
  }

  explicit ImageProcessor(const QString& path);
  ImageProcessor(const ImageProcessor&) = delete;
  ImageProcessor& operator=(const ImageProcessor&) = delete;

  bool isValid() const { return hasImage_; }
  int width() const { return hasImage_ ? width_ : 0; }
  int height() const { return hasImage_ ? height_ : 0; }
  // Bits per colour sample of the image, -1 without image.
  int bitsPerComponent() const { return hasImage_ ? bits_ : -1; }
  // Horizontal and vertical resolution in whole ppi; false (outputs
  // untouched) without both values in the file or when one is beyond
  // kMaxResolution.
  bool resolution(double& x, double& y) const;
  // Why the file gave no image although it is one (it is too large), or why
  // its resolution is not used; empty when nothing was refused.
  QString refusal() const { return refusal_; }
  QString resolutionRefusal() const { return resolutionRefusal_; }
  // True unless the file is a TIFF stored without compression: a file that
  // is no TIFF counts as compressed.
  bool isCompressedTiff() const { return compression_ != 1; }
  // Channels as fractions of full scale, alpha 1; invalid without a bitmap
  // or outside the image.
  QColor pixelColor(const QPoint& point);
  // Clockwise on screen, into the bounding box, nearest sample, no
  // smoothing; the corners left over are transparent black.
  bool rotate(double degrees);
  // The image as the only image of an uncompressed TIFF, no resolution or
  // other metadata.
  bool saveAsTiff(const QString& path) const;
  // The crop marks of blocks top-left, top-right, bottom-left and
  // bottom-right; false (corners untouched) when one is not found.
  bool autoCrop(QList<QPoint>& corners, int threshold);
  // The decoded bitmap for display (a null image without one).
  QImage toImage();

  bool edgeMode = false;
  int markThreshold = 175;
  int markDistance = 10;

 private:
  bool createBitmapContext();
  const uchar* sampleRow(int y) const;
  bool isMarkPixel16(const uchar* bits, int x, int y, int stride) const;
  bool isMarkPixel8(const uchar* bits, int x, int y, int stride) const;
  // Searches of one block of the bitmap; the point is in block coordinates.
  bool findMarkFromBottomRight(const QRect& block, QPoint& point) const;
  bool findMarkFromBottomLeft(const QRect& block, QPoint& point) const;
  bool findMarkFromTopRight(const QRect& block, QPoint& point) const;
  bool findMarkFromTopLeft(const QRect& block, QPoint& point) const;
  bool findMark(const QRect& block, QPoint& point, bool bottomUp, bool rightToLeft) const;
  bool isMarkPixel(const QRect& block, int x, int y) const;

  void loadTiff(const QString& path);
  void loadOther(const QString& path);

  // Properties of the file.
  bool hasProperties_ = false;
  std::optional<double> xResolution_, yResolution_;
  int compression_ = -1;
  QString refusal_, resolutionRefusal_;

  // The decoded image.
  bool hasImage_ = false;
  int width_ = 0, height_ = 0;
  int bits_ = -1;
  bool hasAlpha_ = false;
  QImage pixels_;  // RGBA8888 or RGBA64, premultiplied; null for depths a bitmap cannot take
  bool bitmapReady_ = false;
};
