// Draws the icons of the profile page's view buttons, 24 x 16 each:
//   Glossyicon_CIELab.png           the gamut view: a lit hue disc, as the
//                                   gamut solid seen from above;
//   Chromaticity-button_24x16.png   the results view: the spectral locus
//                                   of a chromaticity diagram, filled;
//   Icon_KLCurve.png                the curves view: red, green and blue
//                                   tone curves in a frame.
//
//   DrawViewButtonPictures <output folder>
#include "widgets/tools/DrawPicture.h"

#include <QConicalGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

void hueDisc(QPainter& p) {
  const QPointF centre(12, 8);
  QConicalGradient hues(centre, 0);
  const QColor ring[] = {QColor(230, 40, 60), QColor(240, 200, 30), QColor(60, 180, 70),
                         QColor(30, 170, 200), QColor(50, 70, 210), QColor(200, 50, 170)};
  for (int i = 0; i < 6; ++i)
    hues.setColorAt(i / 6.0, ring[i]);
  hues.setColorAt(1, ring[0]);
  p.setPen(QPen(QColor(70, 70, 70), 0.8));
  p.setBrush(hues);
  p.drawEllipse(centre, 7.2, 7.2);
  // Lighter towards the centre: the neutral axis.
  QRadialGradient light(centre, 7);
  light.setColorAt(0, QColor(255, 255, 255, 230));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawEllipse(centre, 7, 7);
}

void locus(QPainter& p) {
  // The horseshoe of a chromaticity diagram: red at the right, green at the
  // top, blue at the bottom left, closed by the purple line.
  QPainterPath shoe;
  shoe.moveTo(8, 14.5);
  shoe.cubicTo(4, 11, 5, 2, 9.5, 1.5);
  shoe.cubicTo(12, 1.3, 15, 5, 19.5, 10.5);
  shoe.lineTo(8, 14.5);
  QLinearGradient fill(QPointF(6, 14), QPointF(19, 4));
  fill.setColorAt(0, QColor(60, 80, 230));
  fill.setColorAt(0.45, QColor(90, 200, 110));
  fill.setColorAt(0.75, QColor(235, 215, 60));
  fill.setColorAt(1, QColor(230, 60, 50));
  p.setPen(QPen(QColor(70, 70, 70), 0.8));
  p.setBrush(fill);
  p.drawPath(shoe);
  // The white point.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(11, 9.5), 1.4, 1.4);
}

void toneCurves(QPainter& p) {
  const QRectF frame(4.5, 1.5, 15, 13);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawRect(frame);
  const struct {
    QColor colour;
    double gamma;
  } curves[] = {{QColor(220, 40, 40), 0.55}, {QColor(40, 160, 60), 1.0}, {QColor(40, 80, 220), 1.8}};
  for (const auto& curve : curves) {
    QPainterPath path;
    for (int i = 0; i <= 20; ++i) {
      const double x = i / 20.0;
      const QPointF point(frame.left() + 1 + x * (frame.width() - 2),
                          frame.bottom() - 1 - std::pow(x, curve.gamma) * (frame.height() - 2));
      if (i == 0)
        path.moveTo(point);
      else
        path.lineTo(point);
    }
    p.setPen(QPen(curve.colour, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return pictureToolMain(argc, argv, "DrawViewButtonPictures", [](const QString& folder) {
    return drawPicture(folder, QStringLiteral("Glossyicon_CIELab.png"), 24, 16, hueDisc) &&
           drawPicture(folder, QStringLiteral("Chromaticity-button_24x16.png"), 24, 16, locus) &&
           drawPicture(folder, QStringLiteral("Icon_KLCurve.png"), 24, 16, toneCurves);
  });
}
