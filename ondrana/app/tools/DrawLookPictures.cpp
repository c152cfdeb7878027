// Draws the pictures the program's style sheet and its shared scroll bars
// ask for:
//   wizardbuttons/{Next,Back,Home}{,-hover,-pressed,-disabled}-39x39.png
//     the action bar's step buttons: a round button with an arrow or a house;
//   minibuttons/{Plus,Minus}{,-pressed,-disabled}-14x14.png
//     the add and remove buttons without text;
//   Divider.png, the separator line (3 pixels high, repeated sideways);
//   scroll-{background,selector}-{vertical,horizontal}.png and
//   scroll-button-{top,bottom,left,right}.png, the pieces of the drawn
//   scroll bars (18 pixels thick, the handle cut 9 pixels from its ends).
//
//   DrawLookPictures <output folder>
#include "widgets/tools/DrawPicture.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

struct Tone {
  QColor top, bottom, rim, glyph;
};

// The step buttons' states: the program's green, lighter under the
// pointer, darker while pressed, grey when the step cannot be taken.
const Tone kNormal{QColor(86, 158, 104), QColor(47, 110, 64), QColor(36, 88, 50), Qt::white};
const Tone kHover{QColor(110, 182, 128), QColor(62, 132, 80), QColor(40, 100, 56), Qt::white};
const Tone kPressed{QColor(40, 96, 55), QColor(30, 78, 44), QColor(24, 64, 36), QColor(225, 235, 228)};
const Tone kDisabled{QColor(214, 214, 214), QColor(190, 190, 190), QColor(175, 175, 175), QColor(245, 245, 245)};

void roundButton(QPainter& p, const Tone& tone) {
  const QRectF disc(2.5, 2.5, 34, 34);
  QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
  fill.setColorAt(0, tone.top);
  fill.setColorAt(1, tone.bottom);
  p.setPen(QPen(tone.rim, 1.2));
  p.setBrush(fill);
  p.drawEllipse(disc);
}

void arrow(QPainter& p, const QColor& colour, bool forward) {
  // A shaft and a head, pointing right; mirrored for back.
  QPolygonF shape({{10, 17}, {19, 17}, {19, 11.5}, {28.5, 19.5}, {19, 27.5}, {19, 22}, {10, 22}});
  if (!forward)
    for (QPointF& point : shape)
      point.setX(39 - point.x());
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(shape);
}

void house(QPainter& p, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({{19.5, 9}, {30, 18.5}, {27, 18.5}, {27, 29}, {22, 29}, {22, 23}, {17, 23}, {17, 29},
                           {12, 29}, {12, 18.5}, {9, 18.5}}));
}

bool stepButtons(const QString& folder) {
  const struct {
    const char* suffix;
    const Tone* tone;
  } states[] = {{"", &kNormal}, {"-hover", &kHover}, {"-pressed", &kPressed}, {"-disabled", &kDisabled}};
  bool ok = true;
  for (const auto& state : states) {
    const Tone& tone = *state.tone;
    const QString suffix = QString::fromLatin1(state.suffix) + QStringLiteral("-39x39.png");
    ok &= drawPicture(folder, QStringLiteral("wizardbuttons/Next") + suffix, 39, 39, [&](QPainter& p) {
      roundButton(p, tone);
      arrow(p, tone.glyph, true);
    });
    ok &= drawPicture(folder, QStringLiteral("wizardbuttons/Back") + suffix, 39, 39, [&](QPainter& p) {
      roundButton(p, tone);
      arrow(p, tone.glyph, false);
    });
    ok &= drawPicture(folder, QStringLiteral("wizardbuttons/Home") + suffix, 39, 39, [&](QPainter& p) {
      roundButton(p, tone);
      house(p, tone.glyph);
    });
  }
  return ok;
}

// A plus or minus in a rounded square, for the 22-pixel buttons without text.
bool signButtons(const QString& folder) {
  const struct {
    const char* suffix;
    QColor colour;
  } states[] = {{"", QColor(90, 90, 90)}, {"-pressed", QColor(47, 110, 64)}, {"-disabled", QColor(190, 190, 190)}};
  bool ok = true;
  for (const auto& state : states) {
    for (const bool plus : {true, false}) {
      const QString name = QStringLiteral("minibuttons/%1%2-14x14.png")
                               .arg(plus ? QStringLiteral("Plus") : QStringLiteral("Minus"),
                                    QString::fromLatin1(state.suffix));
      ok &= drawPicture(folder, name, 14, 14, [&](QPainter& p) {
        p.setPen(QPen(state.colour, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.6, 0.6, 12.8, 12.8), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(state.colour);
        p.drawRect(QRectF(3.5, 6, 7, 2));
        if (plus)
          p.drawRect(QRectF(6, 3.5, 2, 7));
      });
    }
  }
  return ok;
}

bool divider(const QString& folder) {
  return drawPicture(folder, QStringLiteral("Divider.png"), 16, 3, [](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 1, 16, 1), QColor(188, 188, 188));
    p.fillRect(QRect(0, 2, 16, 1), QColor(255, 255, 255, 200));
  });
}

// The scroll bar pieces, drawn for the vertical bar and turned for the
// horizontal one.
bool scrollPieces(const QString& folder) {
  const QColor groove(0, 0, 0, 40);
  const QColor handle(120, 120, 120, 220);
  const QColor button(110, 110, 110);
  const auto turned = [](QPainter& p, bool horizontal, int length) {
    if (horizontal) {
      // Draw as if vertical: x along the thickness, y along the length.
      p.translate(length, 0);
      p.rotate(90);
    }
  };
  bool ok = true;
  for (const bool horizontal : {false, true}) {
    const QString side = horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    const int tile = 8;
    ok &= drawPicture(folder, QStringLiteral("scroll-background-") + side + QStringLiteral(".png"),
                      horizontal ? tile : 18, horizontal ? 18 : tile, [&](QPainter& p) {
                        turned(p, horizontal, tile);
                        p.setRenderHint(QPainter::Antialiasing, false);
                        p.fillRect(QRect(6, 0, 6, tile), groove);
                      });
    const int handleLength = 28;
    ok &= drawPicture(folder, QStringLiteral("scroll-selector-") + side + QStringLiteral(".png"),
                      horizontal ? handleLength : 18, horizontal ? 18 : handleLength, [&](QPainter& p) {
                        turned(p, horizontal, handleLength);
                        p.setPen(Qt::NoPen);
                        p.setBrush(handle);
                        p.drawRoundedRect(QRectF(5, 1, 8, handleLength - 2), 4, 4);
                      });
  }
  // The end buttons: a small triangle pointing out of the bar.
  const struct {
    const char* name;
    int w, h;
    QPolygonF triangle;
  } ends[] = {{"scroll-button-top.png", 18, 20, QPolygonF({{9, 7}, {13.5, 13}, {4.5, 13}})},
              {"scroll-button-bottom.png", 18, 20, QPolygonF({{9, 13}, {13.5, 7}, {4.5, 7}})},
              {"scroll-button-left.png", 20, 18, QPolygonF({{7, 9}, {13, 4.5}, {13, 13.5}})},
              {"scroll-button-right.png", 20, 18, QPolygonF({{13, 9}, {7, 4.5}, {7, 13.5}})}};
  for (const auto& end : ends)
    ok &= drawPicture(folder, QString::fromLatin1(end.name), end.w, end.h, [&](QPainter& p) {
      p.setPen(Qt::NoPen);
      p.setBrush(button);
      p.drawPolygon(end.triangle);
    });
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  return pictureToolMain(argc, argv, "DrawLookPictures", [](const QString& folder) {
    return stepButtons(folder) && signButtons(folder) && divider(folder) && scrollPieces(folder);
  });
}
