// Draws the slider's step arrows, 7 x 9: a dark grey triangle pointing left
// (Tiny_Arrow_Left.png) and one pointing right (Tiny_Arrow_Right.png), dark
// enough to read on the program's light pages; the disabled look is the
// icon's own greying.
//
//   DrawSliderArrows <output folder>
#include "widgets/tools/DrawPicture.h"

#include <QPolygonF>

namespace {

bool arrow(const QString& folder, const char* name, bool right) {
  return drawPicture(folder, QString::fromLatin1(name), 7, 9, [right](QPainter& p) {
    QPolygonF triangle({{6, 0.5}, {6, 8.5}, {0.8, 4.5}});
    if (right)
      for (QPointF& point : triangle)
        point.setX(7 - point.x());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(85, 85, 85));
    p.drawPolygon(triangle);
  });
}

}  // namespace

int main(int argc, char** argv) {
  return pictureToolMain(argc, argv, "DrawSliderArrows", [](const QString& folder) {
    return arrow(folder, "Tiny_Arrow_Left.png", false) && arrow(folder, "Tiny_Arrow_Right.png", true);
  });
}
