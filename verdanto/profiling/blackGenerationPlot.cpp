/*
 * Turns a profile into five lists with one entry per grey step and paints them as curves with a
 * hover readout. SetProfile does the colour conversions; painting just reads the lists, so a
 * repaint converts nothing. The mouse handlers change the hovered step and ask for a redraw, and
 * topBarText picks the list entries of that step. DrawBackgroundGrid works out the pixels per
 * percent on both axes, which the curves and axis numbers drawn after it depend on, so it has to
 * run first.
 */
#include "blackGenerationPlot.h"

#include "Extensions.h"
#include "KvTransformRef.h"
#include "Localize.h"
#include "Vantor.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr Vantor::KvRenderingIntent kPlotIntent = 3;

QFont plotFont(bool bold) {
  // Sizes of the skin are a point a pixel.
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  font.setBold(bold);
  return font;
}

int plotTrunc(double v) { return int(std::trunc(v)); }
} // namespace

blackGenerationPlot::blackGenerationPlot(QWidget* parent) : kvCanvas(parent) {
  setMouseTracking(true);
  setTransparent(true);
}

void blackGenerationPlot::SetProfile(const KvProfileRefPtr& profile) {
  c.clear();
  m.clear();
  y.clear();
  k.clear();
  L.clear();
  // A step hovered earlier would point into the lists just cleared.
  mouseOverX = -1;
  if (!profile) {
    redraw();
    return;
  }
  const KvProfileRefPtr lab = Vantor::getLabProfile();
  // The order of the two profiles gives the direction: Lab to ink here, ink back to Lab in the
  // next one.
  const KvTransformRef forward(QVector<KvProfileRefPtr>{lab, profile}, {kPlotIntent, kPlotIntent}, false);
  const KvTransformRef reverse(QVector<KvProfileRefPtr>{profile, lab}, {kPlotIntent, kPlotIntent}, false);
  for (int i = 0; i < kSteps; ++i) {
    const auto grey = std::make_shared<KvColorRef>(QVector<double>{100.0 - i, 0, 0}, Vantor::kvColorSpaceLab);
    const KvColorRefPtr device = forward.DoTransform(grey);
    if (!device)
      Vantor::missing("blackGenerationPlot: no device colour");
    const QVector<double> ink = device->getCoordinates();
    if (ink.isEmpty())
      Vantor::outOfRange("blackGenerationPlot: device colour without coordinates");
    if (ink.size() < 4) {
      // Not a four-channel device space: nothing to plot.
      c.clear();
      m.clear();
      y.clear();
      k.clear();
      L.clear();
      redraw();
      return;
    }
    // The inks are stored before the way back to Lab is tried. If that fails at step 100, c has
    // 101 entries and L has 100, and hovering still works; a failure at an earlier step leaves c
    // short of kSteps, which MouseMove treats as no plot.
    c << ink[0];
    m << ink[1];
    y << ink[2];
    k << ink[3];
    const KvColorRefPtr back = reverse.DoTransform(device);
    if (!back)
      Vantor::missing("blackGenerationPlot: no Lab colour");
    const QVector<double> lc = back->getCoordinates();
    if (lc.isEmpty())
      Vantor::outOfRange("blackGenerationPlot: Lab colour without coordinates");
    L << lc[0];
  }
  redraw();
}

void blackGenerationPlot::MouseEnter() {
  mouseOverX = -1;
  redraw();
}

void blackGenerationPlot::MouseExit() {
  mouseOverX = -1;
  redraw();
}

void blackGenerationPlot::mouseMoveEvent(QMouseEvent* event) {
  MouseMove(event->pos().x(), event->pos().y());
  kvCanvas::mouseMoveEvent(event);
}

void blackGenerationPlot::MouseMove(int x, int yPos) {
  const int W = width(), H = height();
  // Both edges of the plot count as inside. The test for a plot area also keeps the divisor below
  // above zero.
  if (hasPlotArea() && c.size() == kSteps && x >= kMargin && x <= W - kMargin && yPos >= kMargin &&
      yPos <= H - kMargin) {
    // At a width of 270 the plot spans 200 pixels, so x = 115 gives 80 / 200 * 100 = step 40.
    const int64_t s = qRound64(double(x - kMargin) / double(W - 2 * kMargin) * 100.0);
    if (s >= 0 && s <= 100) {
      mouseOverX = s;
      redraw();
    }
    return;
  }
  // Outside the plot a single redraw takes the old numbers away; further moves there trigger none.
  if (mouseOverX != -1) {
    mouseOverX = -1;
    redraw();
  }
}

QString blackGenerationPlot::topBarText() const {
  if (mouseOverX < 0)
    return Localize::klBlackGeneration();
  const int s = int(mouseOverX);
  // Rounds for display, 39.6 to 40, and gives an empty text past the end of a list.
  auto value = [s](const QVector<double>& list) {
    return s < list.size() ? QString::number(qRound64(list.at(s))) : QString();
  };
  QStringList parts;
  parts << Localize::klInput() + QLatin1Char(' ') + QString::number(s) + QLatin1Char('%')
        << Localize::klCMYK_C() + value(c) << Localize::klCMYK_M() + value(m) << Localize::klCMYK_Y() + value(y)
        << Localize::klCMYK_K() + value(k);
  // The reverse conversion may have stopped one step short of the others.
  if (s < L.size())
    parts << QStringLiteral("  L*") + value(L);
  return parts.join(QLatin1Char(' '));
}

void blackGenerationPlot::Paint(QPainter& g) {
  double xs = 0, ys = 0;
  DrawBackgroundGrid(g, xs, ys);
  DrawPerformanceGraph(g, xs, ys);
  // The thick, square-capped curves can reach over the edge of the plot, and whitening the margins
  // afterwards trims them. The axis numbers stand in those margins, so they have to come later.
  CoverBorders(g);
  DrawInputValues(g, xs, ys);
  const int W = width(), H = height();
  g.setPen(QPen(QColor(0, 0, 0), 1));
  g.setBrush(Qt::NoBrush);
  // A one-pixel outline covers one pixel more than the size given; the - 1 keeps its right and
  // bottom lines inside the control.
  g.drawRect(0, 0, W - 1, H - 1);
  DrawTopBar(g);
}

void blackGenerationPlot::DrawBackgroundGrid(QPainter& g, double& xs, double& ys) {
  const int W = width(), H = height();
  g.fillRect(0, 0, W, H, QColor(255, 255, 255));
  // Set before the early return, so the caller gets both scales in either case. A 270-pixel side
  // gives 200 / 100 = 2 pixels per percent.
  xs = plotTrunc(W - 2 * kMargin) / 100.0;
  ys = plotTrunc(H - 2 * kMargin) / 100.0;
  if (!hasPlotArea())
    return;
  g.setPen(QPen(QColor(200, 200, 200), 1));
  for (int n = 1; n <= 9; ++n) {
    const int x = plotTrunc(kMargin + n * xs * 10);
    const int yy = plotTrunc(kMargin + n * ys * 10);
    g.drawLine(x, kMargin, x, H - kMargin);
    g.drawLine(kMargin, yy, W - kMargin, yy);
  }
}

void blackGenerationPlot::DrawPerformanceGraph(QPainter& g, double xs, double ys) {
  if (!hasPlotArea() || L.isEmpty() || L.size() > kSteps)
    return;
  const int H = height();
  struct Curve {
    const QVector<double>* values;
    QColor colour;
    bool darkness;
  };
  // Later curves cover earlier ones where they meet, so the order of this table decides what stays
  // visible.
  const Curve curves[] = {{&L, QColor(200, 200, 200), true},
                          {&k, QColor(0, 0, 0), false},
                          {&y, QColor(255, 255, 0), false},
                          {&m, QColor(255, 0, 255), false},
                          {&c, QColor(0, 255, 255), false}};
  for (const Curve& curve : curves) {
    QPen pen(curve.colour, 2);
    pen.setCapStyle(Qt::SquareCap);
    g.setPen(pen);
    const QVector<double>& v = *curve.values;
    auto point = [&](int j) {
      // Lightness is turned into darkness, L* 60 into 40, so that it rises with the inks.
      const double value = curve.darkness ? 100.0 - v.at(j) : v.at(j);
      // Pixel rows count downward, so the value is taken off the bottom edge: 50 at a height of
      // 270 lands at 270 - 35 - 100 = 135.
      return QPoint(plotTrunc(kMargin + j * xs), plotTrunc(H - kMargin - value * ys));
    };
    for (int j = 1; j < v.size() && j < kSteps; ++j)
      g.drawLine(point(j - 1), point(j));
  }
  g.setPen(QPen(QColor(0, 0, 0), 1));
}

void blackGenerationPlot::CoverBorders(QPainter& g) {
  const int W = width(), H = height();
  const QColor white(255, 255, 255);
  g.fillRect(0, 0, kMargin, H, white);
  g.fillRect(0, 0, W, kMargin, white);
  g.fillRect(W - kMargin, 0, kMargin, H, white);
  g.fillRect(0, H - kMargin, W, kMargin, white);
  if (!hasPlotArea())
    return;
  g.setPen(QPen(QColor(0, 0, 0), 1));
  g.setBrush(Qt::NoBrush);
  g.drawRect(kMargin, kMargin, W - 2 * kMargin - 1, H - 2 * kMargin - 1);
}

void blackGenerationPlot::DrawInputValues(QPainter& g, double xs, double ys) {
  if (!hasPlotArea())
    return;
  const int W = width(), H = height();
  g.setFont(plotFont(false));
  g.setPen(QColor(0, 0, 0));
  const QFontMetricsF metrics(g.font(), g.device());
  for (int v = 10; v <= 100; v += 10) {
    const QString text = QString::number(v);
    const int w = plotTrunc(metrics.horizontalAdvance(text));
    g.drawText(plotTrunc(kMargin + v * xs) - w / 2, Extensions::VerticalCenterPosition(&g, H - kMargin, H), text);
    const int yc = plotTrunc(H - kMargin - v * ys);
    const int baseline = Extensions::VerticalCenterPosition(&g, yc - 10, yc + 10);
    // Left numbers end at x = 31 and right ones start 31 pixels before the right edge, which
    // leaves 4 pixels to the plot on both sides.
    g.drawText(31 - w, baseline, text);
    g.drawText(W - 31, baseline, text);
  }
}

void blackGenerationPlot::DrawTopBar(QPainter& g) {
  // Bold marks the title, regular the hover numbers. The font is set before the text is measured,
  // since the width used for centring depends on it.
  g.setFont(plotFont(mouseOverX < 0));
  g.setPen(QColor(0, 0, 0));
  const QString text = topBarText();
  const int w = plotTrunc(QFontMetricsF(g.font(), g.device()).horizontalAdvance(text));
  g.drawText(plotTrunc(width() / 2.0 - w / 2), Extensions::VerticalCenterPosition(&g, 0, kMargin), text);
  g.setFont(plotFont(false));
}
