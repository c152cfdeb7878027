// Draws the pictures of the chromaticity widget from the CIE 1931 2° colour
// matching functions: the xy diagram (500 × 640), the u'v' diagram
// (600 × 600) and the two 10 × 10 legend reticles. The widget places its
// markers with fixed constants, so the locus and grid here are drawn with
// exactly those mappings. At 500 × 640 the widget's proportional xy mapping
// equals the pixel mapping of the custom white point dialog, which marks the
// picture unscaled at (31 + 466.667 x, 619 - 618.889 y).
//
//   DrawChromaticityDiagrams <cie1931_2deg_cmf_5nm.csv> <output folder>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

struct Chromaticity {
  int nm;
  double x;
  double y;
};

QVector<Chromaticity> readLocus(const QString& path) {
  QVector<Chromaticity> locus;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return locus;
  QTextStream in(&file);
  in.readLine();
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split(',');
    if (f.size() < 4) continue;
    const int nm = f[0].toInt();
    const double X = f[1].toDouble(), Y = f[2].toDouble(), Z = f[3].toDouble();
    const double sum = X + Y + Z;
    // Beyond 700 nm the locus folds back on itself; the tail adds nothing.
    if (sum <= 0 || nm > 700) continue;
    locus.push_back({nm, X / sum, Y / sum});
  }
  return locus;
}

// An approximate display colour of a chromaticity: sRGB at the brightest
// level that keeps every channel in range, desaturated where out of gamut.
QRgb displayColour(double x, double y) {
  if (y <= 1e-6) return qRgb(0, 0, 0);
  const double X = x / y, Y = 1.0, Z = (1.0 - x - y) / y;
  double r = 3.2406 * X - 1.5372 * Y - 0.4986 * Z;
  double g = -0.9689 * X + 1.8758 * Y + 0.0415 * Z;
  double b = 0.0557 * X - 0.2040 * Y + 1.0570 * Z;
  const double low = std::min({r, g, b});
  if (low < 0) r -= low, g -= low, b -= low;
  const double high = std::max({r, g, b});
  if (high > 0) r /= high, g /= high, b /= high;
  auto encode = [](double c) {
    c = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return std::clamp(int(std::lround(c * 255)), 0, 255);
  };
  return qRgb(encode(r), encode(g), encode(b));
}

using ToPixel = std::function<QPointF(double, double)>;
using FromPixel = std::function<QPointF(double, double)>;

// Fills the locus (closed by the purple line) pixel by pixel.
void fillLocus(QImage& image, const QPolygonF& outline, const FromPixel& toChromaticity,
               const std::function<QPointF(QPointF)>& toXy) {
  const QRectF box = outline.boundingRect();
  for (int py = std::max(0, int(box.top())); py <= std::min(image.height() - 1, int(box.bottom()) + 1); ++py)
    for (int px = std::max(0, int(box.left())); px <= std::min(image.width() - 1, int(box.right()) + 1); ++px) {
      const QPointF centre(px + 0.5, py + 0.5);
      if (!outline.containsPoint(centre, Qt::OddEvenFill)) continue;
      const QPointF xy = toXy(toChromaticity(centre.x(), centre.y()));
      image.setPixel(px, py, displayColour(xy.x(), xy.y()));
    }
}

QPolygonF outlineOf(const QVector<Chromaticity>& locus, const ToPixel& toPixel) {
  QPolygonF outline;
  for (const Chromaticity& c : locus) outline << toPixel(c.x, c.y);
  return outline;
}

// The outward normal of the locus at point i (the locus runs anticlockwise
// on screen with y growing downwards, so outward is to the left of travel).
QPointF outwardNormal(const QPolygonF& outline, int i) {
  const QPointF a = outline[std::max(0, i - 1)];
  const QPointF b = outline[std::min(int(outline.size()) - 1, i + 1)];
  QPointF d = b - a;
  const double length = std::hypot(d.x(), d.y());
  if (length == 0) return {0, 0};
  d /= length;
  return QPointF(d.y(), -d.x());
}

bool drawXy(const QVector<Chromaticity>& locus, const QString& path) {
  const int W = 500, H = 640;
  // Text sizes and offsets were laid out for a picture 800 pixels wide.
  const double s = W / 800.0;
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(QColor(64, 64, 64));
  // The widget's mapping: origin and scales of its placement constants.
  const int ox = int(float(W) * 0.062f), oy = int(float(H) * 0.9671875f);
  const double kx = 0.9333333373069763 * W, ky = 0.9670138955116272 * H;
  const ToPixel toPixel = [&](double x, double y) { return QPointF(ox + x * kx, oy - y * ky); };
  const FromPixel toXy = [&](double px, double py) { return QPointF((px - ox) / kx, (oy - py) / ky); };

  const QPolygonF outline = outlineOf(locus, toPixel);
  fillLocus(image, outline, toXy, [](QPointF p) { return p; });

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(230, 230, 230), 1));
  painter.drawPolygon(outline);
  QFont font("DejaVu Sans");
  font.setPixelSize(int(18 * s));
  painter.setFont(font);
  painter.setPen(QPen(Qt::white, 1));
  for (int i = 0; i <= 9; ++i) {
    const double v = i / 10.0;
    painter.drawLine(toPixel(v, 0), toPixel(v, 0.9));
    painter.drawLine(toPixel(0, v), toPixel(0.9, v));
    const QString label = QString::number(v, 'f', 1);
    painter.drawText(QRectF(toPixel(v, 0) + QPointF(-20, 6) * s, QSizeF(40, 22) * s), Qt::AlignCenter, label);
    painter.drawText(QRectF(toPixel(0, v) + QPointF(-48, -11) * s, QSizeF(40, 22) * s), Qt::AlignRight | Qt::AlignVCenter,
                     label);
  }
  font.setPixelSize(int(24 * s));
  font.setItalic(true);
  painter.setFont(font);
  // The axis names sit past the ends of the axes, clear of the tick values.
  painter.drawText(QRectF(toPixel(0.9, 0) + QPointF(14, -36) * s, QSizeF(30, 30) * s), Qt::AlignCenter, "x");
  painter.drawText(QRectF(toPixel(0, 0.9) + QPointF(-15, -48) * s, QSizeF(30, 30) * s), Qt::AlignCenter, "y");

  font.setPixelSize(int(15 * s));
  font.setItalic(false);
  painter.setFont(font);
  const QList<int> labelled = {380, 460, 470, 480, 490, 500, 520, 540, 560, 580, 600, 620, 700};
  for (int i = 0; i < locus.size(); ++i) {
    if (!labelled.contains(locus[i].nm)) continue;
    QPointF n = outwardNormal(outline, i);
    const QPointF at = outline[i];
    // Near the y axis an outside label would cover the tick values.
    if ((at + n * 26 * s).x() < ox + 20 * s) n = -n;
    painter.drawLine(at, at + n * 8 * s);
    const QPointF centre = at + n * 26 * s;
    painter.drawText(QRectF(centre - QPointF(20, 10) * s, QSizeF(40, 20) * s), Qt::AlignCenter,
                     QString::number(locus[i].nm));
  }
  painter.end();
  return image.save(path, "PNG");
}

bool drawUv(const QVector<Chromaticity>& locus, const QString& path) {
  const int W = 600, H = 600;
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(Qt::black);
  const double sx = W / 365.0, sy = H / 350.0;
  auto toUv = [](double x, double y) {
    const double d = -2 * x + 12 * y + 3;
    return QPointF(4 * x / d, 9 * y / d);
  };
  auto uvToXy = [](QPointF uv) {
    const double d = 6 * uv.x() - 16 * uv.y() + 12;
    return QPointF(9 * uv.x() / d, 4 * uv.y() / d);
  };
  const ToPixel uvToPixel = [&](double u, double v) { return QPointF((u * 550 + 18) * sx, (333 - v * 527) * sy); };
  const ToPixel toPixel = [&](double x, double y) {
    const QPointF uv = toUv(x, y);
    return uvToPixel(uv.x(), uv.y());
  };
  const FromPixel toUvPoint = [&](double px, double py) {
    return QPointF((px / sx - 18) / 550, (333 - py / sy) / 527);
  };
  const QPolygonF outline = outlineOf(locus, toPixel);
  fillLocus(image, outline, toUvPoint, uvToXy);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 1.5));
  for (int i = 0; i < locus.size(); ++i) {
    if (locus[i].nm < 420 || locus[i].nm > 680 || locus[i].nm % 10 != 0) continue;
    const QPointF n = outwardNormal(outline, i);
    painter.drawLine(outline[i], outline[i] + n * (locus[i].nm % 50 == 0 ? 12 : 6));
  }
  painter.end();
  return image.save(path, "PNG");
}

bool drawReticle(const QColor& colour, const QString& path) {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(colour);
  painter.drawEllipse(1, 1, 7, 7);
  painter.drawLine(0, 5, 9, 5);
  painter.drawLine(5, 0, 5, 9);
  painter.end();
  return image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <cmf csv> <output folder>\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QVector<Chromaticity> locus = readLocus(QString::fromLocal8Bit(argv[1]));
  if (locus.size() < 10) {
    std::fprintf(stderr, "cannot read the colour matching functions from %s\n", argv[1]);
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  const bool ok = drawXy(locus, out.filePath("ShoeSole.png")) && drawUv(locus, out.filePath("uprimevprime.png")) &&
                  drawReticle(Qt::black, out.filePath("blackReticle.png")) &&
                  drawReticle(Qt::red, out.filePath("redReticle.png"));
  if (!ok) std::fprintf(stderr, "cannot write the pictures into %s\n", argv[2]);
  return ok ? 0 : 1;
}
