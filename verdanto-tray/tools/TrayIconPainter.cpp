// Draws the tray reminder's two status pictures, 15 x 15: a green and a red
// round mark with a light rim, readable on light and dark panels.
//   tray_icon_painter <resources folder>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>

namespace {
bool paintMark(const QString& file, const QColor& colour) {
  QImage image(15, 15, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient fill(QPointF(6, 5.5), 8);
  fill.setColorAt(0, colour.lighter(150));
  fill.setColorAt(1, colour.darker(120));
  p.setBrush(fill);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
  p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
  p.end();
  return image.save(file, "PNG");
}
} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: tray_icon_painter <resources folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  const bool ok = paintMark(folder + QStringLiteral("/Greencolorbrio.png"), QColor(40, 170, 70)) &&
                  paintMark(folder + QStringLiteral("/Redcolorbrio.png"), QColor(210, 40, 40));
  return ok ? 0 : 1;
}
