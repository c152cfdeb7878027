// Draws the easy-mode guide, Brisk-Mode-Guide-90-104x104.png: the frame the
// workflow pane slides over the current step. Its middle is clear, so the
// step's own picture, check mark and badge show through it; an amber ring
// with a soft glow marks the step, and a small bolt at its upper left says
// which mode put it there.
//
//   DrawBriskGuide <output folder>
#include "widgets/tools/DrawPicture.h"

#include <QPainterPath>
#include <QPolygonF>

#include <utility>

namespace {

const QColor kAmber(250, 176, 32);

bool guide(const QString& folder) {
  return drawPicture(folder, QStringLiteral("Brisk-Mode-Guide-90-104x104.png"), 104, 104, [](QPainter& p) {
    const QRectF ring(6, 6, 92, 92);
    // The glow: wide faint strokes under the ring.
    p.setBrush(Qt::NoBrush);
    for (const auto& [width, alpha] : {std::pair{11.0, 40}, {8.0, 70}, {6.0, 110}}) {
      QColor glow = kAmber;
      glow.setAlpha(alpha);
      p.setPen(QPen(glow, width));
      p.drawRoundedRect(ring, 15, 15);
    }
    p.setPen(QPen(kAmber, 3.5));
    p.drawRoundedRect(ring, 15, 15);
    p.setPen(QPen(QColor(255, 236, 190), 1.2));
    p.drawRoundedRect(ring.adjusted(-1.2, -1.2, 1.2, 1.2), 16, 16);

    // The bolt's disc at the upper left corner, over the ring.
    const QPointF centre(15, 15);
    p.setPen(QPen(QColor(150, 92, 0), 1.2));
    p.setBrush(kAmber);
    p.drawEllipse(centre, 11.5, 11.5);
    QPolygonF bolt({{17.5, 5.5}, {9.5, 16.5}, {14.2, 16.5}, {12.2, 24.5}, {20.5, 13.2}, {15.8, 13.2}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 10));
    p.drawPolygon(bolt);
  });
}

}  // namespace

int main(int argc, char** argv) {
  return pictureToolMain(argc, argv, "DrawBriskGuide", guide);
}
