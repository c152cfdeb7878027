// Draws the eight arrows of the projector angle finder page, 598 x 598
// pixels each, into the folder given: an arrow from the centre towards the
// direction of the file's name, on a transparent ground.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <cstdio>

namespace {
constexpr int kSide = 598;

void drawArrow(const QString& path, double degrees) {
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(kSide / 2.0, kSide / 2.0);
  // Screen y grows downwards: 0 degrees points right, 90 up.
  p.rotate(-degrees);
  QPainterPath arrow;
  arrow.moveTo(-230, -45);
  arrow.lineTo(60, -45);
  arrow.lineTo(60, -130);
  arrow.lineTo(250, 0);
  arrow.lineTo(60, 130);
  arrow.lineTo(60, 45);
  arrow.lineTo(-230, 45);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(20, 20, 20), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 170, 0));
  p.drawPath(arrow);
  p.end();
  if (!image.save(path))
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}
}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const struct {
    const char* name;
    double degrees;
  } arrows[] = {{"right", 0},       {"topRight", 45},   {"up", 90},        {"topLeft", 135},
                {"left", 180},      {"bottomLeft", 225}, {"down", 270},    {"bottomRight", 315}};
  for (const auto& a : arrows)
    drawArrow(folder + QLatin1Char('/') + QLatin1String(a.name) + QStringLiteral(".png"), a.degrees);
  return 0;
}
