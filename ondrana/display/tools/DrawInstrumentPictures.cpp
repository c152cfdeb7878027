// Draws the instrument pictures of the instruction and uniformity pages: the
// display colorimeter (a round puck on its cable) and the handheld
// spectrophotometer placed on a display or aimed at a projector screen
// (200 x 150), the colorimeter with its diffuser over the lens, resting
// flat, the placement targets (120 x 120) and the display picker's monitor
// (64 x 64).
//
//   DrawInstrumentPictures <output folder>
#include "widgets/tools/DrawPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

bool draw(const QString& folder, const QString& name, int w, int h, const std::function<void(QPainter&)>& paint) {
  return drawPicture(folder, name, w, h, paint);
}

const QColor kBody(45, 45, 50);
const QColor kAccent(240, 130, 20);

void monitor(QPainter& p) {
  p.setPen(QPen(QColor(30, 30, 30), 3));
  p.setBrush(QColor(70, 70, 75));
  p.drawRoundedRect(QRectF(20, 10, 160, 105), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(225, 230, 240));
  p.drawRect(QRectF(28, 18, 144, 89));
  p.setBrush(QColor(70, 70, 75));
  p.drawRect(QRectF(90, 115, 20, 18));
  p.drawRoundedRect(QRectF(60, 131, 80, 8), 3, 3);
}

void projectorScene(QPainter& p) {
  // The screen on its stand, the projector in front throwing its light.
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(QColor(245, 245, 245));
  p.drawRect(QRectF(70, 10, 120, 80));
  p.drawLine(QPointF(130, 90), QPointF(130, 140));
  QPainterPath beam;
  beam.moveTo(40, 110);
  beam.lineTo(70, 10);
  beam.lineTo(70, 90);
  beam.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 240, 150, 110));
  p.drawPath(beam);
  p.setBrush(kBody);
  p.drawRoundedRect(QRectF(10, 100, 45, 22), 4, 4);
  p.setBrush(QColor(180, 200, 230));
  p.drawEllipse(QPointF(45, 111), 6, 6);
}

// The colorimeter seen from above: its lens ring and the cable.
void puck(QPainter& p, const QPointF& c, double r, bool diffuserOver) {
  p.setPen(QPen(kBody, 3));
  p.drawLine(c + QPointF(0, -r), c + QPointF(0, -r - 30));
  p.setPen(QPen(QColor(20, 20, 20), 2));
  p.setBrush(kBody);
  p.drawEllipse(c, r, r);
  p.setBrush(QColor(120, 140, 170));
  p.drawEllipse(c, r * 0.45, r * 0.45);
  if (diffuserOver) {
    p.setBrush(QColor(250, 250, 250, 220));
    p.drawEllipse(c + QPointF(r * 0.2, 0), r * 0.75, r * 0.75);
    // Turn it away: the arrow round the body.
    p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - r - 10, c.y() - r - 10, 2 * r + 20, 2 * r + 20), 20 * 16, 140 * 16);
    const QPointF tip = c + QPointF(-(r + 10) * 0.94, -(r + 10) * 0.34);
    p.drawLine(tip, tip + QPointF(2, -12));
    p.drawLine(tip, tip + QPointF(12, -2));
  }
}

// The handheld spectrophotometer from the side, its aperture down.
void handheld(QPainter& p, const QPointF& foot, double angle) {
  p.save();
  p.translate(foot);
  p.rotate(angle);
  QPainterPath body;
  body.moveTo(-14, 0);
  body.lineTo(14, 0);
  body.cubicTo(20, -30, 16, -60, 8, -80);
  body.lineTo(-8, -80);
  body.cubicTo(-16, -60, -20, -30, -14, 0);
  p.setPen(QPen(QColor(20, 20, 20), 2));
  p.setBrush(QColor(235, 235, 238));
  p.drawPath(body);
  p.setBrush(kBody);
  p.drawRoundedRect(QRectF(-8, -62, 16, 24), 3, 3);
  p.setBrush(kAccent);
  p.drawEllipse(QPointF(0, -70), 4, 4);
  p.restore();
}

void target(QPainter& p, int size, bool withPuck) {
  const QPointF c(size / 2.0, size / 2.0);
  p.setPen(QPen(kAccent, 8));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, size * 0.38, size * 0.38);
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.drawLine(QPointF(c.x() - 10, c.y()), QPointF(c.x() + 10, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - 10), QPointF(c.x(), c.y() + 10));
  if (withPuck)
    puck(p, c, size * 0.22, false);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  bool ok = true;
  auto onDisplay = [](bool diffuser) {
    return [diffuser](QPainter& p) {
      monitor(p);
      puck(p, QPointF(100, 62), 20, diffuser);
    };
  };
  ok &= draw(out, "QeD3-MonitorCal_place_sm.png", 200, 150, onDisplay(false));
  ok &= draw(out, "QeD3-DisplayMeasure01_sm.png", 200, 150, onDisplay(true));
  ok &= draw(out, "QeD3-ProjectorScreen_sm.png", 200, 150, [](QPainter& p) {
    projectorScene(p);
    puck(p, QPointF(130, 50), 14, false);
  });
  ok &= draw(out, "QeD3-ProjectorMeasure01_sm.png", 200, 150, [](QPainter& p) {
    projectorScene(p);
    puck(p, QPointF(130, 50), 14, true);
  });
  ok &= draw(out, "QeD3-MeasureResting01_sm.png", 64, 64, [](QPainter& p) {
    // From the side: flat on the screen, no gap.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 75));
    p.drawRect(QRectF(4, 44, 56, 8));
    p.setBrush(kBody);
    p.drawRoundedRect(QRectF(14, 28, 36, 16), 6, 6);
    p.setPen(QPen(kBody, 3));
    p.drawLine(QPointF(32, 28), QPointF(32, 8));
  });
  auto handheldOnDisplay = [](QPainter& p) {
    monitor(p);
    handheld(p, QPointF(100, 100), 0);
  };
  auto handheldAtProjector = [](QPainter& p) {
    projectorScene(p);
    handheld(p, QPointF(40, 80), 70);
  };
  ok &= draw(out, "ZaDav3_Calibrate_Screen1.png", 200, 150, handheldOnDisplay);
  ok &= draw(out, "ZaDav3_Projector_Measure.png", 200, 150, handheldAtProjector);
  ok &= draw(out, "ZaDavMonitorCal_place_sm.png", 200, 150, handheldOnDisplay);
  ok &= draw(out, "ProjectorScreen_sm.png", 200, 150, handheldAtProjector);
  ok &= draw(out, "QeP_DisplaySetup_sm.png", 200, 150, handheldOnDisplay);
  ok &= draw(out, "QeP_ProjectorScreen_sm.png", 200, 150, handheldAtProjector);
  ok &= draw(out, "QeD3PositionDevice.png", 120, 120, [](QPainter& p) { target(p, 120, true); });
  ok &= draw(out, "CircleTarget.png", 120, 120, [](QPainter& p) { target(p, 120, false); });
  // The display picker's button.
  ok &= draw(out, "LCD_MonitorLarge.png", 64, 64, [](QPainter& p) {
    p.scale(0.32, 0.32);
    p.translate(0, 30);
    monitor(p);
  });
  return ok ? 0 : 1;
}
