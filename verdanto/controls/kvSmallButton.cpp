/*
 * Loads the four state pictures of a small icon button once, at open, and paints the one for the
 * current state stretched over the whole button. Open raises Opened before it reads the type, so a
 * handler can still choose it there; Paint works only from the images loaded then.
 */
#include "kvSmallButton.h"

#include "GraphicsLibrary.h"

#include <QPainter>

kvSmallButton::kvSmallButton(QWidget* parent) : kvPressableCanvas(parent) {}

QStringList kvSmallButton::pictureNames(qint64 type) {
  static const char* const bases[] = {"add", "delete", "clear", "left", "right", "import", "export"};
  if (type < 0 || type > 6)
    return {};
  const QString base = QString::fromLatin1(bases[type]);
  return {base, base + QStringLiteral("_hover"), base + QStringLiteral("_pressed"), base + QStringLiteral("_disabled")};
}

void kvSmallButton::Open() {
  setTransparent(true);
  emit Opened();
  const QStringList names = pictureNames(buttonType_);
  // A type outside 0 to 6 gives an empty list, so the four images stay as they were, null on a new
  // button.
  if (names.size() == 4) {
    const QString group = QStringLiteral("smallbuttons");
    StandardImage = GraphicsLibrary::NamedImage(names[0], group);
    HoverImage = GraphicsLibrary::NamedImage(names[1], group);
    PushedImage = GraphicsLibrary::NamedImage(names[2], group);
    DisabledImage = GraphicsLibrary::NamedImage(names[3], group);
  }
  redraw();
}

QImage kvSmallButton::statePicture() const {
  return pictureForState(StandardImage, HoverImage, PushedImage, DisabledImage);
}

void kvSmallButton::Paint(QPainter& g) {
  QImage P = transparentPictureFor(g);
  const QImage S = statePicture();
  // With a null picture the canvas goes out as it came.
  if (!S.isNull()) {
    QPainter p(&P);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, P.width(), P.height()), S, QRectF(0, 0, S.width(), S.height()));
  }
  g.drawImage(0, 0, P);
}

