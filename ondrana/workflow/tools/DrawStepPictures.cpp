// Draws the pictures of the workflow pane in images/:
//   the 75 x 75 step pictures, one per step button: a rounded tile in the
//   step's own colour with a white pictogram (dark grey on the lightest
//   tiles) that says what the step is:
//     IconPatchSet            a 3 x 3 grid of colour patches;
//     IconTestChart           a sheet with rows of patches;
//     TestChart-icon          a film sheet with patches, for the light box;
//     ControlWedge            a print with a wedge strip across it;
//     IconMeasurementData     a handheld instrument on a row of patches;
//     PrinterQA-reference     a swatch fan, the reference to meet;
//     Linearization-icons     a bent response curve and the straight line;
//     IconREZParameters       a lamp shining on a sheet that sparkles back;
//     Lighting-settings       a light bulb (both workflows);
//     Profile-settings        three sliders (both workflows);
//     Profile-icon            a sheet with a hue wheel and "ICC" (both);
//     QAreport-icon           a report sheet with "QA" and a tick;
//     IconQAReport            a sheet with a 3 x 3 map of measured zones;
//     Trending-icon           a chart with a rising line through points;
//     Data-Comparision-{A,B}icon   a swatch card with "A" or "B";
//     Data-Comparision-icon   the two swatches overlapping;
//     Display-Measurement     a monitor with a colorimeter on its screen;
//     Display-Profiling-Opt   a monitor with sliders on its screen;
//     PhotoButtonDisplayHover a monitor with the pointer on it (choose it);
//     PhotoButtonPrinterHover a printer with the pointer on it;
//     PrinterIconSmall        a printer;
//     Projector-Measurement   a projector before a screen of patches;
//     Projector-Profiling-Opt a projector with sliders;
//     Scanner-Target          a chart going onto a flatbed scanner;
//     Scanner-reference       a data sheet: patches and their values;
//     IconHoleyChecker        a card with holes showing the print beneath;
//     Lanterna tools          a wrench and a screwdriver;
//     Save&Load_C             a disk with a tone curve on its label;
//     Measure-LightBoxLight   an instrument on a lit light box;
//     Measure-LightBoxChart   an instrument on a chart on a light box;
//     Backlight-icon          an eye over a lit light box (viewing light);
//     tarvo_with_*            the light-box table with its arm and head,
//                             a blank sheet, a template or a chart on it;
//   the 16 x 16 workflow kind icons, a glyph in the kind's colour with a
//   darker outline, for white and dark lists alike: printers with CMYK or
//   RGB dots, a monitor, a monitor with a tick, a printer with a tick, a
//   projector, two swatches, a bulb, a disk, a film frame, a sheet with a
//   tick.
// The 20 x 20 arrows and the link button are not drawn here: they stay as
// they are.
// The button lays its check mark over the lower right corner and its number
// badge over the top right edge: the pictograms keep their detail clear of
// both.
//
//   DrawStepPictures <output folder>
#include "widgets/tools/DrawPicture.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <functional>

namespace {

using Glyph = std::function<void(QPainter&, const QColor& ink)>;

constexpr int kSize = 75;

// ---- Drawing on the glyph layer: fill in ink, or cut back to the tile.

void fill(QPainter& p, const QPainterPath& path, const QColor& colour, qreal opacity = 1) {
  p.save();
  p.setOpacity(opacity);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(path);
  p.restore();
}

// Takes the shape out of what the layer holds, fully or partly: the tile
// shows through, so a cut reads as the tile's own colour under a white or
// a grey glyph alike.
void cut(QPainter& p, const QPainterPath& path, qreal strength = 1) {
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  p.setOpacity(strength);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(path);
  p.restore();
}

QPainterPath stroked(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap,
                     Qt::PenJoinStyle join = Qt::RoundJoin) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(join);
  return stroker.createStroke(path).simplified();
}

QPainterPath line(QPointF a, QPointF b) {
  QPainterPath path(a);
  path.lineTo(b);
  return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& point : points) {
    if (first)
      path.moveTo(point);
    else
      path.lineTo(point);
    first = false;
  }
  return path;
}

QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal radius = 0) {
  QPainterPath path;
  if (radius > 0)
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
  else
    path.addRect(QRectF(x, y, w, h));
  return path;
}

QPainterPath circle(QPointF centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  path.closeSubpath();
  return path;
}

// A short word in a bold sans, as outlines centred on `centre`: the same
// shapes whatever the screen or the style.
QPainterPath word(const QString& text, int pixelSize, QPointF centre) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(true);
  QPainterPath path;
  path.addText(0, 0, font, text);
  return path.translated(centre - path.boundingRect().center());
}

QPainterPath tick(QPointF start, QPointF bend, QPointF end, qreal width) {
  return stroked(polyline({start, bend, end}), width);
}

// A sheet with its top right corner folded over.
QPainterPath sheet(qreal x, qreal y, qreal w, qreal h, qreal fold) {
  return polygon({{x, y}, {x + w - fold, y}, {x + w, y + fold}, {x + w, y + h}, {x, y + h}});
}

void foldedSheet(QPainter& p, const QColor& ink, qreal x, qreal y, qreal w, qreal h, qreal fold = 9) {
  fill(p, sheet(x, y, w, h, fold), ink);
  // The fold's crease, and the back of the flap a shade off the sheet.
  cut(p, stroked(polyline({{x + w - fold, y}, {x + w - fold, y + fold}, {x + w, y + fold}}), 1.6));
  cut(p, polygon({{x + w - fold + 0.8, y + 0.8}, {x + w - fold + 0.8, y + fold - 0.8}, {x + w - 0.8, y + fold - 0.8}}),
      0.35);
}

// A grid of patches cut into the glyph, each a step lighter or darker, so
// it reads as a chart of tones under any ink.
void patchGrid(QPainter& p, qreal x, qreal y, int columns, int rows, qreal patch, qreal gap, qreal radius = 1) {
  static const qreal tones[] = {1.0, 0.55, 0.8, 0.3, 0.95, 0.65, 0.4, 0.85, 0.5, 0.7, 0.25, 0.9};
  int n = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c, ++n)
      cut(p, rect(x + c * (patch + gap), y + r * (patch + gap), patch, patch, radius), tones[(n * 5 + r) % 12]);
}

// ---- The shared objects.

// A monitor on its stand; the screen is cut, so what the screen shows is
// drawn afterwards.
QRectF monitor(QPainter& p, const QColor& ink) {
  fill(p, rect(9, 13, 57, 39, 4), ink);
  fill(p, rect(33, 51, 9, 7), ink);
  fill(p, rect(23, 57, 29, 4.5, 2), ink);
  const QRectF screen(13, 17, 49, 30);
  cut(p, rect(screen.x(), screen.y(), screen.width(), screen.height(), 1.5));
  return screen;
}

// A printer seen from the front, paper waiting on top and a printed sheet
// coming out below.
void printer(QPainter& p, const QColor& ink) {
  fill(p, rect(21, 12, 33, 20, 1), ink);  // the paper waiting
  cut(p, stroked(line({18, 30.5}, {57, 30.5}), 2.2));
  fill(p, rect(9, 29, 57, 24, 5), ink);  // the body
  cut(p, rect(16, 44, 43, 3.2, 1.6));    // the output slot
  cut(p, circle({56.5, 36.5}, 2.4));     // the power light
  cut(p, rect(15, 35, 18, 2.4, 1.2), 0.6);
  // The printed sheet, a row of inks on it.
  fill(p, rect(20, 45.5, 35, 16), ink);
  cut(p, stroked(line({18, 45.2}, {57, 45.2}), 1.2));
  const QColor inks[] = {QColor(0, 170, 230), QColor(230, 30, 140), QColor(250, 215, 0), QColor(40, 40, 40)};
  for (int i = 0; i < 4; ++i)
    fill(p, rect(24 + i * 7.2, 50, 5.6, 5.6, 1), inks[i]);
}

// The mouse pointer, its tip at `tip`.
void pointer(QPainter& p, const QColor& ink, QPointF tip, const QColor& edge) {
  QPainterPath arrow = polygon({{0, 0}, {0, 17}, {4.2, 13}, {7.2, 19.5}, {10.2, 18.2}, {7.3, 11.8}, {12.5, 11.8}});
  arrow.translate(tip);
  // An edge in the other colour keeps it apart from what it lies on.
  fill(p, stroked(arrow, 3), edge);
  fill(p, arrow, ink);
}

// The handheld spectrophotometer, upright: a body a little fuller towards
// its foot, the display near the top, the measuring head and its nose at
// the foot. `foot` is the point measured; a gap around it keeps it clear of
// what it stands on.
void handheld(QPainter& p, const QColor& ink, QPointF foot, qreal scale = 1) {
  QTransform t;
  t.translate(foot.x(), foot.y());
  t.scale(scale, scale);
  QPainterPath body;
  body.moveTo(-10, -4);
  body.lineTo(10, -4);
  body.cubicTo(14, -18, 12, -30, 7, -40);
  body.quadTo(0, -43, -7, -40);
  body.cubicTo(-12, -30, -14, -18, -10, -4);
  body.closeSubpath();
  const QPainterPath whole = t.map(body.united(polygon({{-6, -4.5}, {6, -4.5}, {4, 0}, {-4, 0}})));
  cut(p, stroked(whole, 3.4));
  fill(p, whole, ink);
  cut(p, t.map(stroked(line({-11, -8}, {11, -8}), 1.3)));
  cut(p, t.map(rect(-5, -33, 10, 11, 1.8)), 0.85);
  cut(p, t.map(circle({0, -15}, 2.6)), 0.85);
}

// A light box in perspective: its lit top and its front edge. Returns the
// top face, for what lies on it.
QPolygonF lightBox(QPainter& p, const QColor& ink, qreal top = 43) {
  const QPolygonF face({{18, top}, {57, top}, {66, top + 11}, {9, top + 11}});
  QPainterPath facePath;
  facePath.addPolygon(face);
  facePath.closeSubpath();
  fill(p, facePath, ink);
  fill(p, rect(9, top + 11, 57, 5, 1), ink, 0.8);
  cut(p, stroked(line({9, top + 11}, {66, top + 11}), 1.1));
  return face;
}

// A point on the face: u across (0..1), v from back to front (0..1).
QPointF onFace(const QPolygonF& face, qreal u, qreal v) {
  const QPointF back = face[0] + (face[1] - face[0]) * u;
  const QPointF front = face[3] + (face[2] - face[3]) * u;
  return back + (front - back) * v;
}

QPainterPath faceCell(const QPolygonF& face, qreal u0, qreal v0, qreal u1, qreal v1) {
  return polygon({onFace(face, u0, v0), onFace(face, u1, v0), onFace(face, u1, v1), onFace(face, u0, v1)});
}

void raysUp(QPainter& p, const QColor& ink, qreal from, qreal to, std::initializer_list<qreal> xs) {
  for (const qreal x : xs)
    fill(p, stroked(line({x, from}, {x, to}), 2.6), ink);
}

// Horizontal sliders, each knob at its own place (0..1 along the track).
void sliders(QPainter& p, const QColor& ink, qreal x0, qreal x1, std::initializer_list<std::pair<qreal, qreal>> rows) {
  for (const auto& [y, at] : rows) {
    fill(p, stroked(line({x0, y}, {x1, y}), 2), ink);
    fill(p, circle({x0 + (x1 - x0) * at, y}, 4.2), ink);
  }
}

// A projector from the front: its body, the lens at the left, vents at
// the right.
void projectorFront(QPainter& p, const QColor& ink, qreal x, qreal y, qreal w, qreal h) {
  fill(p, rect(x, y, w, h, 5), ink);
  fill(p, rect(x + 5, y + h - 1, 6, 3.5, 1.2), ink);
  fill(p, rect(x + w - 11, y + h - 1, 6, 3.5, 1.2), ink);
  const QPointF lens(x + h * 0.55, y + h / 2);
  cut(p, circle(lens, h * 0.36));
  fill(p, circle(lens, h * 0.25), ink);
  cut(p, circle(lens, h * 0.15), 0.7);
  for (int i = 0; i < 4; ++i)
    cut(p, rect(x + w - 16, y + h * 0.22 + i * h * 0.16, 10, h * 0.07, 1));
}

// ---- The step pictures.

void patchSet(QPainter& p, const QColor& ink) {
  const QColor patches[] = {QColor(0, 165, 225),  QColor(225, 35, 135), QColor(250, 210, 20),
                            QColor(220, 45, 40),  QColor(40, 165, 75),  QColor(45, 70, 190),
                            QColor(35, 35, 35),   QColor(140, 140, 140), QColor(250, 250, 250)};
  for (int i = 0; i < 9; ++i) {
    const qreal x = 14 + (i % 3) * 16.5, y = 14 + (i / 3) * 16.5;
    fill(p, rect(x - 1.5, y - 1.5, 16, 16, 3.5), ink);
    fill(p, rect(x + 0.5, y + 0.5, 12, 12, 2), patches[i]);
  }
}

void testChart(QPainter& p, const QColor& ink) {
  foldedSheet(p, ink, 16, 12, 43, 51, 10);
  patchGrid(p, 21.5, 25, 4, 4, 6.8, 2.4);
  cut(p, rect(21.5, 18, 16, 2.4, 1.2), 0.6);
}

void filmChart(QPainter& p, const QColor& ink) {
  fill(p, rect(14, 12, 47, 51, 2), ink);
  for (int i = 0; i < 7; ++i) {
    cut(p, rect(16.2, 15 + i * 6.8, 3.4, 3.6, 0.8));
    cut(p, rect(55.4, 15 + i * 6.8, 3.4, 3.6, 0.8));
  }
  patchGrid(p, 24.6, 16.5, 3, 5, 7.4, 1.8);
}

void controlWedge(QPainter& p, const QColor& ink) {
  // A landscape print: a picture at the top, the wedge strip below.
  fill(p, rect(9, 15, 57, 42, 2), ink);
  cut(p, polygon({{14, 37}, {25, 24}, {32, 31}, {39, 22}, {52, 37}}), 0.55);
  cut(p, circle({49, 24.5}, 3.6), 0.55);
  fill(p, rect(8, 41, 59, 12, 2), ink);
  const QColor inks[] = {QColor(0, 165, 225), QColor(225, 35, 135), QColor(250, 210, 20), QColor(35, 35, 35)};
  for (int i = 0; i < 7; ++i) {
    const QRectF cell(11 + i * 7.8, 43, 6.6, 8);
    if (i < 4)
      fill(p, rect(cell.x(), cell.y(), cell.width(), cell.height(), 0.8), inks[i]);
    else
      cut(p, rect(cell.x(), cell.y(), cell.width(), cell.height(), 0.8), 1.0 - (i - 4) * 0.3);
  }
}

void measurement(QPainter& p, const QColor& ink) {
  // The instrument stands on the middle one of a row of patches.
  for (int i = 0; i < 5; ++i)
    fill(p, rect(10 + i * 11.2, 50.5, 9.6, 9.6, 1.2), ink, 0.4 + 0.15 * i);
  fill(p, stroked(rect(31.8, 49.3, 12, 12, 2), 1.4), ink);
  handheld(p, ink, {37.8, 49.5}, 0.86);
}

void qaReference(QPainter& p, const QColor& ink) {
  // A swatch fan opened about its pin, the front strip upright.
  const QPointF pin(22, 57);
  const qreal angles[] = {-28, -48, -68, -90};
  for (const qreal angle : angles) {
    QTransform t;
    t.translate(pin.x(), pin.y());
    t.rotate(angle + 90);
    const QPainterPath strip = t.map(rect(-6.5, -43, 13, 49, 3));
    cut(p, stroked(strip, 3.2));
    fill(p, strip, ink);
    for (int i = 0; i < 3; ++i)
      cut(p, t.map(rect(-4, -40 + i * 11.5, 8, 9, 1.2)), 0.35 + 0.25 * i);
  }
  cut(p, circle(pin, 2));
}

void linearization(QPainter& p, const QColor& ink) {
  fill(p, stroked(polyline({{14, 13}, {14, 59}, {61, 59}}), 3, Qt::RoundCap, Qt::MiterJoin), ink);
  QPainterPath bent(QPointF(14, 59));
  bent.cubicTo(QPointF(20, 30), QPointF(32, 18), QPointF(57, 15));
  fill(p, stroked(bent, 2.6), ink, 0.5);
  fill(p, stroked(line({14, 59}, {54, 19}), 3.6), ink);
  // Arrows from the bend to the line.
  for (const auto& [from, to] : {std::pair<QPointF, QPointF>{{25, 32}, {31, 38}}, {{38, 21}, {42, 27}}}) {
    fill(p, stroked(line(from, to), 1.8), ink);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    fill(p, polygon({to + d * 2.5, to - d * 2 + n * 3, to - d * 2 - n * 3}), ink);
  }
}

void rez(QPainter& p, const QColor& ink) {
  // A lamp under its hood shines down onto a sheet, which sparkles back:
  // the brightener in the paper lit by the ultraviolet.
  fill(p, polygon({{20, 12.5}, {46, 12.5}, {53, 21}, {13, 21}}), ink);
  fill(p, rect(15, 22.5, 36, 4, 2), ink, 0.75);
  const std::pair<QPointF, QPointF> rays[] = {{{22, 31}, {18, 42}}, {{33, 31}, {33, 42}}, {{44, 31}, {48, 42}}};
  for (const auto& [from, to] : rays) {
    fill(p, stroked(line(from, from + (to - from) * 0.4), 2.6), ink);
    fill(p, stroked(line(from + (to - from) * 0.65, to), 2.6), ink);
  }
  fill(p, polygon({{19, 46}, {58, 46}, {52, 58}, {11, 58}}), ink);
  const auto sparkle = [&](QPointF c, qreal s) {
    const QPainterPath star = polygon({{c.x(), c.y() - s}, {c.x() + s * 0.26, c.y() - s * 0.26}, {c.x() + s, c.y()},
                                       {c.x() + s * 0.26, c.y() + s * 0.26}, {c.x(), c.y() + s},
                                       {c.x() - s * 0.26, c.y() + s * 0.26}, {c.x() - s, c.y()},
                                       {c.x() - s * 0.26, c.y() - s * 0.26}});
    cut(p, stroked(star, 2.4));
    fill(p, star, ink);
  };
  sparkle({57, 36}, 6.5);
  sparkle({62.5, 25}, 3.8);
}

void bulb(QPainter& p, const QColor& ink) {
  // A pixel lower, the upper rays clear of the badge.
  p.translate(0, 1);
  const QPointF centre(37.5, 33);
  QPainterPath glass;
  glass.moveTo(31, 47);
  glass.cubicTo(31, 42, 24, 39, 24, 32);
  glass.cubicTo(24, 24.5, 30, 19.5, 37.5, 19.5);
  glass.cubicTo(45, 19.5, 51, 24.5, 51, 32);
  glass.cubicTo(51, 39, 44, 42, 44, 47);
  glass.closeSubpath();
  fill(p, glass, ink);
  // The filament.
  cut(p, stroked(polyline({{33.5, 46}, {33.5, 36}, {35.5, 32}, {37.5, 36}, {39.5, 32}, {41.5, 36}, {41.5, 46}}), 1.6),
      0.75);
  // The screw base.
  for (int i = 0; i < 3; ++i)
    fill(p, rect(30.5, 48.5 + i * 3.6, 14, 2.6, 1.3), ink);
  fill(p, rect(34, 59, 7, 2.5, 1.2), ink);
  // The rays.
  for (const qreal degrees : {-180.0, -145.0, -110.0, -70.0, -35.0, 0.0}) {
    const qreal a = degrees * M_PI / 180;
    const QPointF d(std::cos(a), std::sin(a));
    fill(p, stroked(line(centre + d * 18, centre + d * 23), 2.6), ink);
  }
}

void profileSettings(QPainter& p, const QColor& ink) {
  const qreal xs[] = {22, 37.5, 53};
  const qreal knobs[] = {26, 45, 33};
  for (int i = 0; i < 3; ++i) {
    fill(p, stroked(line({xs[i], 15}, {xs[i], 60}), 3), ink);
    fill(p, rect(xs[i] - 7, knobs[i] - 4.5, 14, 9, 2.5), ink);
    cut(p, stroked(line({xs[i] - 3.5, knobs[i]}, {xs[i] + 3.5, knobs[i]}), 1.4), 0.8);
  }
}

void iccProfile(QPainter& p, const QColor& ink) {
  foldedSheet(p, ink, 15, 11, 45, 53, 11);
  const QPointF centre(37.5, 30);
  cut(p, circle(centre, 12.4));
  QConicalGradient hues(centre, 90);
  const QColor ring[] = {QColor(230, 40, 60),  QColor(235, 60, 190), QColor(60, 80, 225), QColor(30, 180, 215),
                         QColor(60, 185, 80), QColor(245, 210, 30), QColor(230, 40, 60)};
  for (int i = 0; i < 7; ++i)
    hues.setColorAt(i / 6.0, ring[i]);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(hues);
  p.drawEllipse(centre, 11, 11);
  p.restore();
  QRadialGradient neutral(centre, 11);
  neutral.setColorAt(0, QColor(255, 255, 255, 235));
  neutral.setColorAt(0.25, QColor(255, 255, 255, 150));
  neutral.setColorAt(1, QColor(255, 255, 255, 0));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(neutral);
  p.drawEllipse(centre, 11, 11);
  p.restore();
  cut(p, word(QStringLiteral("ICC"), 15, {37.5, 52.5}));
}

void qaReport(QPainter& p, const QColor& ink) {
  foldedSheet(p, ink, 16, 12, 43, 51, 10);
  cut(p, word(QStringLiteral("QA"), 13, {29, 22}));
  for (int i = 0; i < 2; ++i)
    cut(p, rect(22, 32 + i * 5, 31, 2.2, 1.1), 0.55);
  cut(p, tick({24, 48}, {31, 55}, {48, 40}, 5));
}

void uniformityResults(QPainter& p, const QColor& ink) {
  foldedSheet(p, ink, 16, 12, 43, 51, 10);
  static const qreal tones[] = {0.55, 0.8, 0.6, 0.85, 1.0, 0.75, 0.5, 0.7, 0.6};
  for (int i = 0; i < 9; ++i)
    cut(p, rect(21 + (i % 3) * 11.3, 18 + (i / 3) * 11.3, 10.3, 10.3, 1), tones[i]);
  for (int i = 0; i < 2; ++i)
    cut(p, rect(21, 53 + i * 4.2, i == 0 ? 32 : 22, 2, 1), 0.55);
}

void trend(QPainter& p, const QColor& ink) {
  fill(p, stroked(polyline({{14, 13}, {14, 59}, {61, 59}}), 3, Qt::RoundCap, Qt::MiterJoin), ink);
  for (int i = 0; i < 3; ++i)
    fill(p, stroked(line({19, 22 + i * 12.3}, {58, 22 + i * 12.3}), 1), ink, 0.4);
  const QPointF points[] = {{20, 49}, {29, 41}, {38, 45}, {47, 31}, {56, 24}};
  QPainterPath path(points[0]);
  for (int i = 1; i < 5; ++i)
    path.lineTo(points[i]);
  fill(p, stroked(path, 3.2), ink);
  for (const QPointF& point : points) {
    cut(p, circle(point, 5));
    fill(p, circle(point, 3.6), ink);
  }
}

void swatchCard(QPainter& p, const QColor& ink, const QRectF& card, const QString& letter, int size, QPointF at) {
  fill(p, rect(card.x(), card.y(), card.width(), card.height(), 5), ink);
  cut(p, word(letter, size, at));
}

void dataSet(QPainter& p, const QColor& ink, const QString& letter) {
  // A card of measured data on two more behind it, each apart from the
  // next by a gap, the ones behind paler.
  const qreal opacities[] = {0.45, 0.7};
  for (int i = 0; i < 2; ++i) {
    const QPainterPath card = rect(23 - 4 * i, 12 + 4 * i, 36, 36, 4);
    cut(p, stroked(card, 2.4));
    cut(p, card);
    fill(p, card, ink, opacities[i]);
  }
  cut(p, stroked(rect(15, 20, 36, 36, 4), 2.4));
  swatchCard(p, ink, QRectF(15, 20, 36, 36), letter, 28, {33, 38});
}

void comparison(QPainter& p, const QColor& ink) {
  swatchCard(p, ink, QRectF(10, 13, 33, 33), QStringLiteral("A"), 19, {23.5, 26.5});
  cut(p, stroked(rect(32, 31, 32, 32, 5), 3.4));
  swatchCard(p, ink, QRectF(32, 31, 32, 32), QStringLiteral("B"), 19, {47, 46});
}

void displayMeasurement(QPainter& p, const QColor& ink) {
  monitor(p, ink);
  // A patch on the screen, the colorimeter on it hanging by its cable
  // over the top of the monitor.
  fill(p, rect(25, 23, 25, 20, 1.5), ink, 0.35);
  QPainterPath cable(QPointF(37.5, 25));
  cable.lineTo(37.5, 14);
  cable.cubicTo(QPointF(37.5, 9.5), QPointF(33, 8.5), QPointF(26, 9.5));
  fill(p, stroked(cable, 2.4), ink);
  cut(p, circle({37.5, 33}, 10.4));
  fill(p, circle({37.5, 33}, 8.6), ink);
  cut(p, circle({37.5, 33}, 4.4), 0.8);
  fill(p, circle({37.5, 33}, 2.2), ink);
}

void displaySettings(QPainter& p, const QColor& ink) {
  const QRectF screen = monitor(p, ink);
  sliders(p, ink, screen.left() + 7, screen.right() - 7, {{24.5, 0.25}, {32, 0.7}, {39.5, 0.45}});
}

void chooseDisplay(QPainter& p, const QColor& ink, const QColor& tile) {
  monitor(p, ink);
  // A picture on the screen: hills under a sun.
  fill(p, polygon({{15, 45}, {27, 30}, {35, 38}, {44, 27}, {60, 45}}), ink, 0.45);
  fill(p, circle({23, 24}, 3.5), ink, 0.45);
  pointer(p, ink, {40, 27}, tile);
}

void choosePrinter(QPainter& p, const QColor& ink, const QColor& tile) {
  printer(p, ink);
  pointer(p, ink, {40, 22}, tile);
}

void projectorMeasurement(QPainter& p, const QColor& ink) {
  // The screen with the patches to measure, the projector before it.
  fill(p, rect(11, 12.5, 53, 3.5, 1.75), ink);
  fill(p, rect(14, 15, 47, 26), ink);
  static const qreal tones[] = {0.95, 0.5, 0.75, 0.35, 0.6, 1.0, 0.4, 0.8};
  for (int i = 0; i < 8; ++i)
    cut(p, rect(17.5 + (i % 4) * 10.3, 18.5 + (i / 4) * 10.3, 8.5, 8.5, 1), tones[i]);
  // The beam from the lens back up to the screen.
  fill(p, polygon({{22, 41.5}, {53, 41.5}, {31, 49}, {23, 49}}), ink, 0.3);
  cut(p, stroked(rect(16, 45, 43, 15, 4), 3));
  projectorFront(p, ink, 16, 45, 43, 15);
}

void projectorSettings(QPainter& p, const QColor& ink) {
  projectorFront(p, ink, 11, 14, 53, 27);
  sliders(p, ink, 15, 53, {{51, 0.3}, {60, 0.7}});
}

void printerPicture(QPainter& p, const QColor& ink) { printer(p, ink); }

void scannerTarget(QPainter& p, const QColor& ink) {
  // The chart goes down onto the glass of the scanner.
  fill(p, rect(17, 12, 41, 25, 2), ink);
  patchGrid(p, 20.5, 15.5, 5, 3, 5.8, 1.8, 0.8);
  for (const qreal x : {27.0, 48.0}) {
    fill(p, stroked(line({x, 39}, {x, 42}), 2.2), ink);
    fill(p, polygon({{x - 3.6, 42}, {x + 3.6, 42}, {x, 45.5}}), ink);
  }
  fill(p, rect(9, 47, 57, 12, 3), ink);
  cut(p, rect(13, 50, 42, 2.6, 1.3), 0.85);  // the glass, lit by its lamp
  cut(p, circle({60, 53}, 1.8));
}

void scannerReference(QPainter& p, const QColor& ink) {
  foldedSheet(p, ink, 16, 12, 43, 51, 10);
  for (int i = 0; i < 5; ++i) {
    const qreal y = 19 + i * 8.5;
    cut(p, rect(21, y, 6.5, 6.5, 1), 0.45 + 0.13 * i);
    cut(p, rect(30.5, y + 2.1, i % 2 ? 17 : 21, 2.3, 1.1), 0.6);
  }
}

void holeyChecker(QPainter& p, const QColor& ink) {
  // The printed sheet under the card, peeking out at the lower left.
  fill(p, polygon({{11, 22}, {50, 16}, {56, 58}, {17, 64}}), ink, 0.5);
  cut(p, stroked(rect(19, 15, 40, 44, 4), 3));
  fill(p, rect(19, 15, 40, 44, 4), ink);
  static const qreal tones[] = {0.9, 0.5, 0.75, 0.6, 1.0, 0.4};
  for (int i = 0; i < 6; ++i) {
    const QPointF centre(28 + (i % 3) * 11, 25 + (i / 3) * 11);
    cut(p, circle(centre, 4.2), tones[i]);
  }
  cut(p, tick({28.5, 47}, {33.5, 52}, {45, 41}, 3.4));
}

void tools(QPainter& p, const QColor& ink) {
  // A screwdriver from the upper left to its tip at the lower right...
  {
    QTransform t;
    t.translate(18, 17);
    t.rotate(45);
    QPainterPath handle = rect(0, -5, 16, 10, 4);
    fill(p, t.map(handle), ink);
    for (int i = 0; i < 2; ++i)
      cut(p, t.map(rect(3.5, -2.6 + i * 3.8, 9, 1.4, 0.7)), 0.8);
    fill(p, t.map(rect(16, -2, 26, 4, 1)), ink);
    fill(p, t.map(polygon({{41, -2}, {47, -1}, {47, 1}, {41, 2}})), ink);
  }
  // ...under a wrench from the lower left to its open jaw at the upper right.
  {
    QTransform t;
    t.translate(17, 58);
    t.rotate(-45);
    const QPainterPath bar = rect(0, -3.6, 40, 7.2, 3.6);
    QPainterPath head = circle({44, 0}, 9.5);
    head = head.subtracted(rect(46, -3.6, 12, 7.2)).subtracted(circle({46, 0}, 3.6));
    const QPainterPath wrench = t.map(bar.united(head));
    cut(p, stroked(wrench, 3.2));
    fill(p, wrench, ink);
    cut(p, t.map(circle({5, 0}, 1.8)));
  }
}

void saveLoad(QPainter& p, const QColor& ink) {
  // A disk with the calibration's tone curve on its label.
  fill(p, polygon({{14, 13}, {55, 13}, {62, 20}, {62, 61}, {14, 61}}), ink);
  cut(p, rect(24, 13, 26, 16, 1.5));
  fill(p, rect(27, 13, 20, 13, 1), ink);
  cut(p, rect(40, 16, 4.5, 7.5, 1));
  cut(p, rect(20, 35, 36, 26, 2));
  QPainterPath curve(QPointF(23, 57));
  curve.cubicTo(QPointF(32, 55), QPointF(38, 40), QPointF(53, 38));
  fill(p, stroked(curve, 2.6), ink);
  fill(p, stroked(polyline({{23, 38}, {23, 57}, {53, 57}}), 1.2), ink, 0.6);
}

void lightBoxLight(QPainter& p, const QColor& ink) {
  // The instrument stands on the lit face, measuring its light.
  lightBox(p, ink);
  raysUp(p, ink, 30, 38, {16, 24, 51, 59});
  handheld(p, ink, {37.5, 49}, 0.8);
}

void lightBoxChart(QPainter& p, const QColor& ink) {
  const QPolygonF face = lightBox(p, ink);
  static const qreal tones[] = {1.0, 0.5, 0.8, 0.35, 0.65, 0.9, 0.45, 0.75, 0.55, 1.0};
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 2; ++r)
      cut(p, faceCell(face, 0.08 + c * 0.175, 0.14 + r * 0.42, 0.08 + c * 0.175 + 0.15, 0.14 + r * 0.42 + 0.34),
          tones[c * 2 + r]);
  handheld(p, ink, {37.5, 49}, 0.8);
}

void viewingLight(QPainter& p, const QColor& ink) {
  lightBox(p, ink);
  raysUp(p, ink, 33, 39, {22, 32, 42, 52});
  // The eye that looks at the film on it.
  QPainterPath eye;
  eye.moveTo(17, 23);
  eye.quadTo(37.5, 6, 58, 23);
  eye.quadTo(37.5, 40, 17, 23);
  fill(p, eye, ink);
  cut(p, circle({37.5, 23}, 7.2));
  fill(p, circle({37.5, 23}, 4.2), ink);
}

// The light-box table: a base plate, the column at the back left and the
// arm that carries the measuring head over the plate.
QPolygonF tarvoTable(QPainter& p, const QColor& ink) {
  const QPolygonF face = lightBox(p, ink, 42);
  fill(p, rect(13, 14, 6, 34, 2), ink);
  fill(p, rect(13, 14, 37, 6, 2), ink);
  fill(p, rect(41, 19, 10, 9, 1.5), ink);
  fill(p, polygon({{43, 28}, {49, 28}, {47.5, 32}, {44.5, 32}}), ink);
  cut(p, rect(43.5, 21.5, 5, 1.4, 0.7), 0.7);
  return face;
}

void tarvoBlank(QPainter& p, const QColor& ink) {
  const QPolygonF face = tarvoTable(p, ink);
  cut(p, stroked(faceCell(face, 0.16, 0.12, 0.84, 0.88), 1.4));
}

void tarvoTemplate(QPainter& p, const QColor& ink) {
  const QPolygonF face = tarvoTable(p, ink);
  cut(p, stroked(faceCell(face, 0.1, 0.1, 0.9, 0.9), 1.4));
  for (int c = 0; c < 3; ++c)
    cut(p, faceCell(face, 0.18 + c * 0.23, 0.28, 0.18 + c * 0.23 + 0.18, 0.72));
}

void tarvoChart(QPainter& p, const QColor& ink) {
  const QPolygonF face = tarvoTable(p, ink);
  static const qreal tones[] = {1.0, 0.5, 0.8, 0.35, 0.65, 0.9, 0.45, 0.75, 0.55, 1.0};
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 2; ++r)
      cut(p, faceCell(face, 0.1 + c * 0.165, 0.14 + r * 0.42, 0.1 + c * 0.165 + 0.14, 0.14 + r * 0.42 + 0.34),
          tones[c * 2 + r]);
}

// ---- The tile.

qreal luminance(const QColor& c) {
  const auto linear = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// White on the step's colour; dark grey where the tile is too light for
// white to stand out.
QColor inkOn(const QColor& tile) { return luminance(tile) > 0.47 ? QColor(58, 58, 58) : QColor(Qt::white); }

void tileBackground(QPainter& p, const QColor& colour) {
  const QRectF square(0.5, 0.5, kSize - 1, kSize - 1);
  QLinearGradient shade(0, 0, 0, kSize);
  shade.setColorAt(0, colour.lighter(114));
  shade.setColorAt(1, colour.darker(112));
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(shade);
  p.drawRoundedRect(square, 11, 11);
  // A faint light along the upper inner edge.
  QLinearGradient gleam(0, 0, 0, kSize / 2.0);
  gleam.setColorAt(0, QColor(255, 255, 255, 80));
  gleam.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(QPen(QBrush(gleam), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(square.adjusted(1, 1, -1, -1), 10, 10);
}

bool tile(const QString& folder, const char* name, const QColor& colour, const Glyph& glyph) {
  return drawPicture(folder, QString::fromLatin1(name), kSize, kSize, [&](QPainter& p) {
    tileBackground(p, colour);
    const QColor ink = inkOn(colour);
    // The glyph on a layer of its own, so its cuts show the tile.
    QImage layer(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter g(&layer);
    g.setRenderHint(QPainter::Antialiasing);
    glyph(g, ink);
    g.end();
    // A soft shadow under white, a faint light under grey.
    QImage under = layer;
    QPainter s(&under);
    s.setCompositionMode(QPainter::CompositionMode_SourceIn);
    const bool white = ink == QColor(Qt::white);
    s.fillRect(under.rect(), white ? QColor(0, 0, 0) : QColor(255, 255, 255));
    s.end();
    p.save();
    p.setOpacity(white ? 0.3 : 0.35);
    p.drawImage(QPointF(0, 1), under);
    p.restore();
    p.drawImage(0, 0, layer);
  });
}

struct Step {
  const char* file;
  QColor colour;  // each step keeps the colour its button always had
  Glyph glyph;
};

bool stepPictures(const QString& folder) {
  const auto withTile = [](void (*draw)(QPainter&, const QColor&, const QColor&), QColor colour) {
    return [draw, colour](QPainter& p, const QColor& ink) { draw(p, ink, colour); };
  };
  const auto dataSetA = [](QPainter& p, const QColor& ink) { dataSet(p, ink, QStringLiteral("A")); };
  const auto dataSetB = [](QPainter& p, const QColor& ink) { dataSet(p, ink, QStringLiteral("B")); };
  const QColor displayHover(93, 135, 91), printerHover(72, 107, 153);
  const Step steps[] = {
      {"Qeg2style_workflowbuttons_IconPatchSet.png", QColor(110, 85, 97), patchSet},
      {"IconTestChart.png", QColor(100, 137, 80), testChart},
      {"WorkflowIcons_TestChart-icon-75x75.png", QColor(77, 200, 63), filmChart},
      {"ControlWedge-75x75.png", QColor(153, 175, 72), controlWedge},
      {"IconMeasurementData.png", QColor(104, 151, 159), measurement},
      {"Qeg2style_workflowbuttons_PrinterQA-reference-75x75.png", QColor(90, 192, 106), qaReference},
      {"Linearization-icons-75x75.png", QColor(110, 102, 80), linearization},
      {"IconREZParameters.png", QColor(213, 117, 60), rez},
      {"Qeg2style_workflowbuttons_Lighting-settings-75x75.png", QColor(118, 187, 83), bulb},
      {"WorkflowIcons_Lighting-settings-75x75.png", QColor(65, 141, 177), bulb},
      {"Qeg2style_workflowbuttons_Profile-settings-75x75.png", QColor(138, 96, 195), profileSettings},
      {"WorkflowIcons_Profile-settings-75x75.png", QColor(200, 219, 133), profileSettings},
      {"Qeg2style_workflowbuttons_Profile-icon-75x75.png", QColor(104, 128, 87), iccProfile},
      {"WorkflowIcons_Profile-icon-75x75.png", QColor(135, 85, 147), iccProfile},
      {"Qeg2style_workflowbuttons_QAreport-icon-75x75.png", QColor(104, 179, 68), qaReport},
      {"Qeg2style_workflowbuttons_IconQAReport.png", QColor(100, 215, 153), uniformityResults},
      {"Qeg2style_workflowbuttons_Trending-icon-75x75.png", QColor(79, 73, 160), trend},
      {"Data-Comparision-Aicon-75x75.png", QColor(79, 160, 135), dataSetA},
      {"Data-Comparision-Bicon-75x75.png", QColor(89, 71, 77), dataSetB},
      {"Qeg2style_workflowbuttons_Data-Comparision-icon-75x75.png", QColor(177, 150, 84), comparison},
      {"Qeg2style_workflowbuttons_Display-Measurement-75x75.png", QColor(88, 217, 218), displayMeasurement},
      {"Qeg2style_workflowbuttons_Display-Profiling-Opt-75x75.png", QColor(191, 212, 149), displaySettings},
      {"Qeg2style_workflowbuttons_PhotoButtonDisplayHover.png", displayHover, withTile(chooseDisplay, displayHover)},
      {"Qeg2style_workflowbuttons_PhotoButtonPrinterHover.png", printerHover, withTile(choosePrinter, printerHover)},
      {"PrinterIconSmall.png", QColor(66, 60, 146), printerPicture},
      {"Qeg2style_Projector-Measurement-75x75.png", QColor(106, 105, 106), projectorMeasurement},
      {"Qeg2style_Projector-Profiling-Opt-75x75.png", QColor(197, 95, 94), projectorSettings},
      {"Scanner_Scanner-Target-75x75.png", QColor(169, 126, 91), scannerTarget},
      {"Scanner_Scanner-reference-75x75.png", QColor(96, 115, 201), scannerReference},
      {"IconHoleyChecker.png", QColor(214, 155, 194), holeyChecker},
      {"Lanterna_tools.png", QColor(197, 125, 88), tools},
      {"Halvern_Save_Load_C_75x75png.png", QColor(106, 125, 130), saveLoad},
      {"WorkflowIcons_Measure-LightBoxLight-icon-75x75.png", QColor(153, 199, 139), lightBoxLight},
      {"WorkflowIcons_Measure-LightBoxChart-icon-75x75.png", QColor(75, 129, 118), lightBoxChart},
      {"WorkflowIcons_Backlight-icon-75x75.png", QColor(149, 99, 118), viewingLight},
      {"deviceimages_Tarvo_tarvo_with_blank_substrate.png", QColor(67, 188, 67), tarvoBlank},
      {"deviceimages_Tarvo_tarvo_with_lightbox_template.png", QColor(90, 204, 63), tarvoTemplate},
      {"deviceimages_Tarvo_tarvo_with_lightbox_chart.png", QColor(146, 209, 206), tarvoChart},
  };
  bool ok = true;
  for (const Step& step : steps)
    ok &= tile(folder, step.file, step.colour, step.glyph);
  return ok;
}

// ---- The kind icons, 16 x 16: the kind's colour with an outline a good
// deal darker, and white details.

struct Kind {
  QColor body, edge;
};

Kind kindOf(const QColor& colour) { return {colour, colour.darker(190)}; }

void outlined(QPainter& p, const Kind& k, const QPainterPath& path) {
  p.setPen(QPen(k.edge, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(k.body);
  p.drawPath(path);
}

void whiteShape(QPainter& p, const QPainterPath& path, const Kind& k) {
  p.setPen(QPen(k.edge, 0.8));
  p.setBrush(Qt::white);
  p.drawPath(path);
}

void smallPrinter(QPainter& p, const Kind& k, std::initializer_list<QColor> dots) {
  whiteShape(p, rect(4, 1, 8, 4.5), k);
  outlined(p, k, rect(0.5, 4.5, 15, 8, 1.8));
  whiteShape(p, rect(4, 11, 8, 4.5), k);
  // The inks on a pale panel of the body, clear on any background.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawRoundedRect(QRectF(2, 6.2, 12, 3.6), 1.2, 1.2);
  const int n = int(dots.size());
  const qreal step = n == 4 ? 2.8 : 3.6;
  qreal x = 8 - step * (n - 1) / 2;
  for (const QColor& dot : dots) {
    p.setBrush(dot);
    p.drawEllipse(QPointF(x, 8), 1.3, 1.3);
    x += step;
  }
}

void smallMonitor(QPainter& p, const Kind& k) {
  outlined(p, k, rect(1, 2, 14, 10, 1.5));
  whiteShape(p, rect(3, 4, 10, 6, 0.5), k);
  p.setPen(Qt::NoPen);
  p.setBrush(k.edge);
  p.drawRect(QRectF(7, 12.5, 2, 1.5));
  outlined(p, k, rect(4.5, 13.5, 7, 1.5, 0.7));
}

void smallTick(QPainter& p, const QColor& colour, qreal width, std::initializer_list<QPointF> points) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(polyline(points));
}

bool kindIcons(const QString& folder) {
  const QColor cyan(0, 170, 230), magenta(230, 30, 140), yellow(250, 215, 0), black(30, 30, 30);
  const QColor red(230, 40, 40), green(40, 180, 70), blue(50, 80, 230);
  struct Icon {
    const char* file;
    QColor colour;
    std::function<void(QPainter&, const Kind&)> draw;
  };
  const Icon icons[] = {
      {"Printer-CMYK-icon-16x16.png", QColor(103, 61, 180),
       [&](QPainter& p, const Kind& k) { smallPrinter(p, k, {cyan, magenta, yellow, black}); }},
      {"Printer-RGB-icon-16x16.png", QColor(75, 161, 113),
       [&](QPainter& p, const Kind& k) { smallPrinter(p, k, {red, green, blue}); }},
      {"Display-icon-16x16.png", QColor(187, 210, 106), [](QPainter& p, const Kind& k) { smallMonitor(p, k); }},
      {"DisplayQA-icon-16x16.png", QColor(141, 62, 190),
       [](QPainter& p, const Kind& k) {
         smallMonitor(p, k);
         smallTick(p, k.body, 1.8, {{5, 7}, {7.2, 9}, {11, 5}});
       }},
      {"PrinterQA-icon-16x16.png", QColor(130, 77, 113),
       [](QPainter& p, const Kind& k) {
         whiteShape(p, rect(4, 1.5, 8, 4), k);
         outlined(p, k, rect(1, 5, 14, 6, 1.5));
         whiteShape(p, rect(3.5, 9.5, 9, 6, 0.5), k);
         smallTick(p, k.body, 1.8, {{5.5, 12.5}, {7.5, 14.2}, {10.8, 10.8}});
       }},
      {"Projector-icon-16x16.png", QColor(60, 63, 148),
       [](QPainter& p, const Kind& k) {
         outlined(p, k, rect(1, 5, 14, 7.5, 2));
         p.setPen(QPen(k.edge, 0.8));
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(5.2, 8.75), 2.5, 2.5);
         p.setBrush(k.edge);
         p.drawEllipse(QPointF(5.2, 8.75), 1, 1);
         p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(9.5, 7.3), QPointF(12.8, 7.3));
         p.drawLine(QPointF(9.5, 10.2), QPointF(12.8, 10.2));
         p.setPen(Qt::NoPen);
         p.setBrush(k.edge);
         p.drawRect(QRectF(2.5, 12.5, 2, 1.6));
         p.drawRect(QRectF(11.5, 12.5, 2, 1.6));
       }},
      {"Data-Comparision-icon-16x16.png", QColor(70, 146, 110),
       [](QPainter& p, const Kind& k) {
         outlined(p, {k.body.lighter(145), k.edge}, rect(1.5, 1.5, 8.5, 8.5, 1.5));
         p.setPen(QPen(Qt::white, 2.2));
         p.setBrush(Qt::NoBrush);
         p.drawRoundedRect(QRectF(6, 6, 8.5, 8.5), 1.5, 1.5);
         outlined(p, k, rect(6, 6, 8.5, 8.5, 1.5));
       }},
      {"Lighting-Param-icon-16x16.png", QColor(194, 72, 115),
       [](QPainter& p, const Kind& k) {
         QPainterPath glass;
         glass.moveTo(6, 11);
         glass.cubicTo(6, 9, 3, 8, 3, 5.8);
         glass.cubicTo(3, 3, 5.3, 1, 8, 1);
         glass.cubicTo(10.7, 1, 13, 3, 13, 5.8);
         glass.cubicTo(13, 8, 10, 9, 10, 11);
         glass.closeSubpath();
         outlined(p, k, glass);
         smallTick(p, QColor(255, 255, 255, 230), 0.9, {{6.8, 9.8}, {6.8, 6.5}, {8, 5}, {9.2, 6.5}, {9.2, 9.8}});
         outlined(p, k, rect(5.8, 11.2, 4.4, 1.9, 0.6));
         outlined(p, k, rect(6.3, 13.2, 3.4, 1.7, 0.8));
       }},
      {"Halvern_Save_Load_C_16x16.png", QColor(164, 131, 211),
       [](QPainter& p, const Kind& k) {
         outlined(p, k, polygon({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
         whiteShape(p, rect(4, 1.5, 7, 4, 0.3), k);
         p.setPen(Qt::NoPen);
         p.setBrush(k.edge);
         p.drawRect(QRectF(8.5, 2.3, 1.6, 2.6));
         whiteShape(p, rect(3.5, 8, 9, 6.5, 0.6), k);
       }},
      {"Transmissive_TransmissiveIcon_16x16.png", QColor(118, 124, 183),
       [](QPainter& p, const Kind& k) {
         outlined(p, k, rect(1, 1.5, 14, 13, 1));
         whiteShape(p, rect(3.5, 4.5, 9, 7, 0.5), k);
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         for (int i = 0; i < 4; ++i) {
           p.drawRect(QRectF(2.4 + i * 3.2, 2.3, 1.8, 1.4));
           p.drawRect(QRectF(2.4 + i * 3.2, 12.3, 1.8, 1.4));
         }
       }},
      {"Tabula-PROOF-icon-16x16.png", QColor(199, 147, 92),
       [](QPainter& p, const Kind& k) {
         p.setPen(QPen(k.edge, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
         p.setBrush(Qt::white);
         p.drawPath(sheet(2.5, 1, 11, 14, 3.5));
         smallTick(p, k.body, 2.2, {{4.8, 8.6}, {7.2, 11}, {11.4, 5.6}});
         smallTick(p, k.edge, 0.7, {{4.8, 8.6}, {7.2, 11}, {11.4, 5.6}});
       }},
  };
  bool ok = true;
  for (const Icon& icon : icons)
    ok &= drawPicture(folder, QString::fromLatin1(icon.file), 16, 16, [&](QPainter& p) {
      QImage glyph(16, 16, QImage::Format_ARGB32_Premultiplied);
      glyph.fill(Qt::transparent);
      QPainter g(&glyph);
      g.setRenderHint(QPainter::Antialiasing);
      icon.draw(g, kindOf(icon.colour));
      g.end();
      // A faint pale rim around the glyph: nothing on a white list, but it
      // keeps a dark glyph apart from a dark one.
      QImage rim = glyph;
      QPainter r(&rim);
      r.setCompositionMode(QPainter::CompositionMode_SourceIn);
      r.fillRect(rim.rect(), Qt::white);
      r.end();
      p.save();
      p.setOpacity(0.3);
      for (const QPoint& d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        p.drawImage(d, rim);
      p.restore();
      p.drawImage(0, 0, glyph);
    });
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  return pictureToolMain(argc, argv, "DrawStepPictures",
                         [](const QString& folder) { return stepPictures(folder) && kindIcons(folder); });
}
