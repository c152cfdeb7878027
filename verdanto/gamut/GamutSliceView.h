#pragma once
// The flat a*b* cut at one lightness beside the gamut solids: the plane in
// display colours (a 50 x 50 picture, rebuilt only when the lightness is
// written), the a* and b* axes with their labels, and the owner's drawing on
// top through Paint.

#include "KvColorRef.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class GamutSliceView : public QWidget {
  Q_OBJECT
 public:
  explicit GamutSliceView(QWidget* parent = nullptr);

  double luminance() const { return lValue; }
  // Drops the cached plane (also for the same value) and repaints.
  void setLuminance(double value);
  void CacheImageForLuminance();
  // The pixel of the colour's a* and b* on this canvas; may lie outside it.
  virtual QPoint PixelLocationForColor(const KvColorRefPtr& colour) const;

  // Raised at the end of every paint with the painter in use.
  std::function<void(GamutSliceView*, QPainter&)> Paint;

  const std::optional<QImage>& cachedPicture() const { return cachedImage; }
  int planeBuilds() const { return builds; }

  // The whole cut drawn into a painter of the canvas's size.
  void paintCut(QPainter& g);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QImage> cachedImage;
  double lValue = 50;
  int builds = 0;
};

// The a*b* square of a canvas W x H: side s = max(W, H), centred, offsets
// truncated toward zero.
struct SliceSquare {
  int s;
  int x0;
  int y0;
  static SliceSquare of(int width, int height);
  QPoint pixel(double a, double b) const;
};
