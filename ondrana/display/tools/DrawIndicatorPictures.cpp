// Draws the pictures of the full-screen pages' indicator window: the device
// pictures (LCD monitor 53 x 70, with a uniformity grid, projector 53 x 40),
// the navigation icons (16 x 11), the quality bar (30 x 200) with its thumb
// (30 x 20), the arrows and check mark (24 x 24) and the RGB and CMYK
// pictures.
//
//   DrawIndicatorPictures <output folder>
#include "widgets/tools/DrawPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <functional>

namespace {

// Paints each indicator picture from plain shapes and writes it as a PNG into the folder given on
// the command line. main() hands draw() a file name, a pixel size and a painting function, and
// draw() passes them on and returns whether it worked. The helpers set their own pen and brush and
// use fixed coordinates in picture pixels, so a new size needs new numbers. The exit code is 0
// when all pictures succeed, 1 when one fails and 2 for a wrong call.
bool draw(const QString& folder, const char* name, int w, int h, const std::function<void(QPainter&)>& paint) {
  return drawPicture(folder, QString::fromLatin1(name), w, h, paint);
}

// Body, screen, stand and foot are all centred on x = 26.5, half the picture's width of 53; the
// body, for instance, runs from 2 to 51.
void monitor(QPainter& p, bool grid) {
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(70, 70, 75));
  p.drawRoundedRect(QRectF(2, 4, 49, 40), 3, 3);
  QLinearGradient screen(0, 7, 0, 41);
  screen.setColorAt(0, QColor(120, 170, 230));
  screen.setColorAt(1, QColor(40, 80, 160));
  p.setPen(Qt::NoPen);
  p.setBrush(screen);
  const QRectF s(6, 8, 41, 32);
  p.drawRect(s);
  // Two lines each way cut the screen into nine fields. The upright ones lie at 6 + 41/3 = 19.7
  // and 6 + 82/3 = 33.3.
  if (grid) {
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    for (int i = 1; i < 3; ++i) {
      p.drawLine(QPointF(s.left() + s.width() * i / 3, s.top()), QPointF(s.left() + s.width() * i / 3, s.bottom()));
      p.drawLine(QPointF(s.left(), s.top() + s.height() * i / 3), QPointF(s.right(), s.top() + s.height() * i / 3));
    }
  }
  // Clears the white pen the grid leaves behind, which would otherwise outline the stand. The
  // stand starts at y = 44, where the body ends, and meets the foot at 58.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 90, 95));
  p.drawRect(QRectF(23, 44, 7, 14));
  p.drawRoundedRect(QRectF(10, 58, 33, 6), 2, 2);
}

// The left arrow mirrors the right one, each x becoming w - x. The head starts 9 pixels from the
// tail side and the tip lies 1 pixel from the other, so w must be above 10 for the head to point
// outward. At 16 x 11 the right tip is at (15, 5.5).
void arrow(QPainter& p, double w, double h, bool right, const QColor& colour) {
  QPolygonF shape;
  if (right)
    shape << QPointF(1, 3.5) << QPointF(9, 3.5) << QPointF(9, 0.5) << QPointF(w - 1, h / 2) << QPointF(9, h - 0.5)
          << QPointF(9, h - 3.5) << QPointF(1, h - 3.5);
  else
    shape << QPointF(w - 1, 3.5) << QPointF(w - 9, 3.5) << QPointF(w - 9, 0.5) << QPointF(1, h / 2)
          << QPointF(w - 9, h - 0.5) << QPointF(w - 9, h - 3.5) << QPointF(w - 1, h - 3.5);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(shape);
}

void bigArrow(QPainter& p, bool up) {
  QPolygonF shape;
  shape << QPointF(12, 2) << QPointF(22, 13) << QPointF(16, 13) << QPointF(16, 22) << QPointF(8, 22)
        << QPointF(8, 13) << QPointF(2, 13);
  // Flips the shape within its 24 pixel height: the tip moves from y = 2 to 22 and the tail from
  // 22 to 2.
  if (!up)
    for (QPointF& pt : shape)
      pt.setY(24 - pt.y());
  p.setPen(QPen(QColor(120, 60, 0), 1));
  p.setBrush(QColor(255, 160, 20));
  p.drawPolygon(shape);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Checked after the application object is built, because Qt takes its own options, such as
  // -platform offscreen, out of argc first.
  if (argc != 2) {
    std::fprintf(stderr, "usage: DrawIndicatorPictures <output folder>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // Also succeeds when the folder is already there, so the tool can be run again over its own
  // output.
  QDir().mkpath(out);
  bool ok = true;
  // The &= always evaluates its right side, so a picture that fails does not keep the later ones
  // from being drawn.
  ok &= draw(out, "LCD_Monitor.png", 53, 70, [](QPainter& p) { monitor(p, false); });
  ok &= draw(out, "LCD_MonitorUniformity.png", 53, 70, [](QPainter& p) { monitor(p, true); });
  ok &= draw(out, "Projector.png", 53, 40, [](QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(QRectF(3, 12, 47, 22), 4, 4);
    p.setBrush(QColor(60, 60, 70));
    p.drawEllipse(QPointF(15, 23), 7, 7);
    p.setBrush(QColor(150, 200, 255));
    p.drawEllipse(QPointF(15, 23), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 95));
    p.drawRect(QRectF(8, 34, 5, 4));
    p.drawRect(QRectF(40, 34, 5, 4));
    // Drawn after the body and partly transparent, because the beam starts at y = 17, inside the
    // body, which begins at 12.
    p.setBrush(QColor(255, 240, 150, 160));
    p.drawPolygon(QPolygonF() << QPointF(14, 17) << QPointF(24, 2) << QPointF(8, 2));
    p.setBrush(QColor(60, 200, 90));
    p.drawEllipse(QPointF(42, 18), 2, 2);
  });
  ok &= draw(out, "IconNextEnabled.png", 16, 11, [](QPainter& p) { arrow(p, 16, 11, true, QColor(255, 255, 255)); });
  ok &= draw(out, "IconNextDisabled.png", 16, 11, [](QPainter& p) { arrow(p, 16, 11, true, QColor(110, 110, 110)); });
  ok &= draw(out, "IconBackEnabled.png", 16, 11, [](QPainter& p) { arrow(p, 16, 11, false, QColor(255, 255, 255)); });
  ok &= draw(out, "IconBackDisabled.png", 16, 11, [](QPainter& p) { arrow(p, 16, 11, false, QColor(110, 110, 110)); });
  ok &= draw(out, "QualityIndicatorBckgrndV.png", 30, 200, [](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    // The colours mirror around the middle: green at y = 100, yellow at 80 and 120, red at both
    // ends.
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0.0, QColor(190, 40, 40));
    g.setColorAt(0.4, QColor(200, 180, 40));
    g.setColorAt(0.5, QColor(40, 170, 60));
    g.setColorAt(0.6, QColor(200, 180, 40));
    g.setColorAt(1.0, QColor(190, 40, 40));
    p.fillRect(QRect(9, 0, 12, 200), g);
    p.setPen(QColor(30, 30, 30));
    // An outline covers one pixel more than the given width and height, so 11 x 199 frames the 12
    // x 200 fill exactly.
    p.drawRect(QRect(9, 0, 11, 199));
    // Ten ticks from y = 10 to 190, left of the bar. The green middle at 100 falls between two of
    // them.
    for (int y = 10; y < 200; y += 20)
      p.drawLine(3, y, 7, y);
  });
  ok &= draw(out, "QualityIndicatorThumbV.png", 30, 20, [](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, 30, 20), QColor(235, 235, 235));
    p.setPen(QColor(40, 40, 40));
    p.drawRect(QRect(0, 0, 29, 19));
    p.drawLine(4, 10, 25, 10);
  });
  ok &= draw(out, "Arrow1_UP.png", 24, 24, [](QPainter& p) { bigArrow(p, true); });
  ok &= draw(out, "Arrow1_Down.png", 24, 24, [](QPainter& p) { bigArrow(p, false); });
  ok &= draw(out, "OK2.png", 24, 24, [](QPainter& p) {
    // The round ends reach 2 pixels past the points, still inside the 24 pixel square: the right
    // end stops at x = 22.
    p.setPen(QPen(QColor(40, 190, 70), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF() << QPointF(4, 13) << QPointF(10, 19) << QPointF(20, 5));
  });
  ok &= draw(out, "RGB.png", 40, 40, [](QPainter& p) {
    // Overlapping circles add up like light: red and green give yellow, and all three give white
    // around (20, 22).
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QPointF(20, 14), 11, 11);
    p.setBrush(QColor(0, 255, 0));
    p.drawEllipse(QPointF(13, 26), 11, 11);
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(QPointF(27, 26), 11, 11);
  });
  ok &= draw(out, "CMYK.png", 40, 40, [](QPainter& p) {
    // Overlaps darken like ink: the first two circles, (0, 174, 239) and (236, 0, 140), multiply
    // to about (0, 0, 131).
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(0, 0, 40, 40), Qt::transparent);
    p.setBrush(QColor(0, 174, 239));
    p.drawEllipse(QPointF(14, 14), 10, 10);
    p.setBrush(QColor(236, 0, 140));
    p.drawEllipse(QPointF(26, 14), 10, 10);
    p.setBrush(QColor(255, 242, 0));
    p.drawEllipse(QPointF(14, 26), 10, 10);
    p.setBrush(QColor(35, 31, 32));
    p.drawEllipse(QPointF(26, 26), 10, 10);
  });
  return ok ? 0 : 1;
}
