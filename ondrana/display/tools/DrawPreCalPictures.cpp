// Draws the pictures at the ends of the brightness and contrast pages'
// quality indicator, 40 x 40: a large and a small sun (more and less
// brightness), a sharply and a softly divided disc (more and less contrast).
//
//   DrawPreCalPictures <output folder>
#include "widgets/tools/DrawPicture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <functional>

namespace {

bool draw(const QString& folder, const char* name, const std::function<void(QPainter&)>& paint) {
  return drawPicture(folder, QString::fromLatin1(name), 40, 40, paint);
}

void sun(QPainter& p, double radius, double rays) {
  const QPointF c(20, 20);
  p.setPen(QPen(QColor(255, 200, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    const QPointF d(std::cos(a), std::sin(a));
    p.drawLine(c + d * (radius + 3), c + d * (radius + 3 + rays));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 210, 60));
  p.drawEllipse(c, radius, radius);
}

void disc(QPainter& p, const QColor& dark, const QColor& light) {
  const QRectF r(5, 5, 30, 30);
  p.setPen(QPen(QColor(230, 230, 230), 1.5));
  p.setBrush(light);
  p.drawEllipse(r);
  p.setPen(Qt::NoPen);
  p.setBrush(dark);
  p.drawPie(r, 90 * 16, 180 * 16);
}

}  // namespace

int main(int argc, char** argv) {
  return pictureToolMain(argc, argv, "DrawPreCalPictures", [](const QString& folder) {
    return draw(folder, "Brightness1.png", [](QPainter& p) { sun(p, 8, 7); }) &&
           draw(folder, "Brightness2.png", [](QPainter& p) { sun(p, 5, 3); }) &&
           draw(folder, "Contrast1.png", [](QPainter& p) { disc(p, QColor(10, 10, 10), Qt::white); }) &&
           draw(folder, "Contrast2.png", [](QPainter& p) { disc(p, QColor(110, 110, 110), QColor(160, 160, 160)); });
  });
}
