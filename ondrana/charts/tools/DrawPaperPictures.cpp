// Draws the chart pages' paper pictures:
//   IconTestChartPortrait.png   25 x 30, an upright sheet with patch rows;
//   IconTestChartLandscape.png  30 x 24, the same sheet lying on its side;
//   Margin_Setup.png            180 x 96, a sheet with its margins marked
//                               and the chart area inside them.
//
//   DrawPaperPictures <output folder>
#include "widgets/tools/DrawPicture.h"

#include <algorithm>

namespace {

const QColor kEdge(90, 90, 90);
const QColor kPatches[] = {QColor(0, 160, 220), QColor(220, 0, 130), QColor(250, 210, 0), QColor(60, 60, 60)};

// A sheet with a corner folded and rows of patches.
void sheet(QPainter& p, const QRectF& page, int rows, int columns) {
  // The fold is taken from the shorter side so that it suits either orientation: the 20 x 27 page
  // gets 20 * 0.28 = 5.6.
  const double fold = std::min(page.width(), page.height()) * 0.28;
  QPolygonF outline({page.topLeft(), {page.right() - fold, page.top()}, {page.right(), page.top() + fold},
                     page.bottomRight(), page.bottomLeft()});
  p.setPen(QPen(kEdge, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(outline);
  // The outline already has the slanting cut; these two strokes close it into the triangle of the
  // turned-down corner.
  p.drawPolyline(QPolygonF({{page.right() - fold, page.top()},
                            {page.right() - fold, page.top() + fold},
                            {page.right(), page.top() + fold}}));
  // The patches start 1.5 below the fold, so the top row cannot run into it. For the 20 x 27 page
  // this leaves 14 x 16.9, which 3 columns and 4 rows split into cells of about 4.67 x 4.2.
  const QRectF area = page.adjusted(3, fold + 1.5, -3, -3);
  const double w = area.width() / columns;
  const double h = area.height() / rows;
  p.setPen(Qt::NoPen);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Row plus column moves the colour on by one in both directions, so patches side by side or
      // one above the other differ.
      p.setBrush(kPatches[(r + c) % 4]);
      // Half a unit off each side leaves a white gap of one unit between patches; cells must
      // therefore be larger than one unit.
      p.drawRect(QRectF(area.left() + c * w + 0.5, area.top() + r * h + 0.5, w - 1, h - 1));
    }
}

void margins(QPainter& p) {
  const QRectF page(40, 6, 96, 84);
  p.setPen(QPen(kEdge, 1));
  p.setBrush(Qt::white);
  p.drawRect(page);
  // The side margins are 14 and the others 12, which makes the chart 68 x 60. The inset of 4 below
  // leaves 60 x 52, so each cell is 10 x 13 and each patch 9 x 12.
  const QRectF chart = page.adjusted(14, 12, -14, -12);
  p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(chart);
  const QRectF area = chart.adjusted(4, 4, -4, -4);
  p.setPen(Qt::NoPen);
  const int rows = 4;
  const int columns = 6;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      p.setBrush(kPatches[(r + c) % 4]);
      p.drawRect(QRectF(area.left() + c * area.width() / columns + 0.5, area.top() + r * area.height() / rows + 0.5,
                        area.width() / columns - 1, area.height() / rows - 1));
    }
  // The margins, each with a two-headed arrow between paper edge and chart.
  p.setPen(QPen(QColor(47, 110, 64), 1.2));
  // d points from a to b with length 3 and n is d turned by a right angle, so each head stroke
  // leaves its tip at 45 degrees. The lower bound of 1.0 keeps coinciding ends from dividing by
  // zero.
  const auto arrow = [&](QPointF a, QPointF b) {
    p.drawLine(a, b);
    const QPointF d = (b - a) / std::max(1.0, QLineF(a, b).length()) * 3;
    const QPointF n(-d.y(), d.x());
    p.drawLine(a, a + d + n);
    p.drawLine(a, a + d - n);
    p.drawLine(b, b - d + n);
    p.drawLine(b, b - d - n);
  };
  // Each arrow stops one unit short of both lines it spans; this one runs from y = 7 to y = 17.
  arrow({page.center().x(), page.top() + 1}, {page.center().x(), chart.top() - 1});
  arrow({page.center().x(), chart.bottom() + 1}, {page.center().x(), page.bottom() - 1});
  arrow({page.left() + 1, page.center().y()}, {chart.left() - 1, page.center().y()});
  arrow({chart.right() + 1, page.center().y()}, {page.right() - 1, page.center().y()});
}

}  // namespace

int main(int argc, char** argv) {
  return pictureToolMain(argc, argv, "DrawPaperPictures", [](const QString& folder) {
    // The pictures are drawn in turn, and a false result skips those after it.
    return drawPicture(folder, QStringLiteral("IconTestChartPortrait.png"), 25, 30,
                       [](QPainter& p) { sheet(p, QRectF(2.5, 1.5, 20, 27), 4, 3); }) &&
           drawPicture(folder, QStringLiteral("IconTestChartLandscape.png"), 30, 24,
                       [](QPainter& p) { sheet(p, QRectF(1.5, 2.5, 27, 19), 3, 4); }) &&
           drawPicture(folder, QStringLiteral("Margin_Setup.png"), 180, 96, margins);
  });
}
