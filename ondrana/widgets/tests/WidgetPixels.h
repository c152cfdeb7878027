#pragma once
// Reading what a widget painted: its offscreen picture and the pixels of a
// region that pass a colour test.

#include <QDir>
#include <QImage>
#include <QWidget>

#include <functional>

namespace widgetpixels {

inline QImage picture(QWidget& widget) {
  QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // For a look at the widgets: WIDGET_SNAPSHOT_DIR=/some/folder ctest ...
  const QByteArray dir = qgetenv("WIDGET_SNAPSHOT_DIR");
  if (!dir.isEmpty() && !widget.objectName().isEmpty())
    image.save(QDir(QString::fromLocal8Bit(dir)).filePath(widget.objectName() + QStringLiteral(".png")));
  return image;
}

inline int count(const QImage& image, const QRect& region, const std::function<bool(const QColor&)>& test) {
  int n = 0;
  const QRect r = region.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      n += test(image.pixelColor(x, y)) ? 1 : 0;
  return n;
}

inline bool near(const QColor& c, int r, int g, int b, int tolerance = 12) {
  return qAbs(c.red() - r) <= tolerance && qAbs(c.green() - g) <= tolerance && qAbs(c.blue() - b) <= tolerance;
}

inline bool greenish(const QColor& c) { return c.green() > 100 && c.green() > c.red() + 40 && c.green() > c.blue() + 40; }
inline bool reddish(const QColor& c) { return c.red() > 120 && c.red() > c.green() + 60 && c.red() > c.blue() + 60; }

} // namespace widgetpixels
