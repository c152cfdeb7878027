/*
 * Converts a colour once, in SetColour, and paints the stored result; without a transformer the
 * swatch goes blank.
 */
#include "ReviewSwatch.h"

#include "Extensions.h"
#include "Vantor.h"

#include <QPainter>

ReviewSwatch::ReviewSwatch(QWidget* parent) : kvCanvas(parent) { setTransparent(true); }

void ReviewSwatch::SetColour(const KvColorRefPtr& colour) {
  const int screen = Extensions::DisplayIndexForControlRect(this);
  const std::shared_ptr<KvDisplayTransformer> transformer = Vantor::getTransformerForDisplayAtIndex(screen);
  // A failing conversion raises before ref changes.
  ref = transformer ? transformer->GetDisplayRGB(colour) : nullptr;
  redraw();
}

void ReviewSwatch::Paint(QPainter& g) {
  if (!ref)
    return;
  const QRect all(0, 0, width(), height());
  g.fillRect(all, ref->getDisplayColour());
  g.setPen(QPen(QColor(0, 0, 0), 1));
  g.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel beyond the rectangle's size, so it is shrunk to keep the
  // right and bottom edges visible.
  g.drawRect(all.adjusted(0, 0, -1, -1));
}
