/*
 * Prepare chooses the image for the current record and leaves it in shown_, which Draw then
 * paints, so Prepare has to run first. When the context carries an image cache, decoded pictures
 * are shared through it, keyed by their encoded bytes.
 */
#include "ReportPicture.h"

#include "Dataset.h"


namespace Reports {

namespace {

// Whether every pixel of the picture has one colour, and which.
bool oneColour(const QImage& image, QRgb* colour) {
  // A null image has no first pixel to compare with, and transparency could let the background
  // show through.
  if (image.isNull() || image.hasAlphaChannel())
    return false;
  const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  const QRgb first = rgb.pixel(0, 0);
  const int width = rgb.width(), height = rgb.height();
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (line[x] != first)
        return false;
  }
  *colour = first;
  return true;
}

} // namespace

ReportPicture::ReportPicture(const QString& name) : ReportControl(name) {}

void ReportPicture::Prepare(PrintContext& context) {
  // Cleared first, so that an empty value does not leave the previous record's picture standing.
  shown_ = QImage();
  if (DataField.isEmpty() || !context.data) {
    shown_ = Image;
    return;
  }
  const QVariant value = context.data->Field(DataField);
  const QByteArray bytes = value.toByteArray();
  if (bytes.isEmpty())
    return;
  if (context.images) {
    auto it = context.images->constFind(bytes);
    if (it != context.images->constEnd()) {
      shown_ = *it;
      return;
    }
  }
  // Bytes that cannot be decoded give a null image, which is cached too and so not tried again.
  shown_ = QImage::fromData(bytes);
  if (context.images)
    context.images->insert(bytes, shown_);
}

void ReportPicture::Draw(PrintContext& context) {
  if (shown_.isNull())
    return;
  Ink& ink = context.ink;
  const QRectF box = context.toDots(Left, Top, Width, Height);
  QRgb colour = 0;
  if (Stretch && oneColour(shown_, &colour)) {
    ink.fill(box, colour);
    return;
  }
  ink.fill(box, BackColor);
  if (Stretch) {
    ink.painter.drawImage(box, shown_);
    return;
  }
  // The saved state keeps the clip from reaching items drawn later.
  QPainter& p = ink.painter;
  p.save();
  p.setClipRect(box, Qt::IntersectClip);
  p.drawImage(box.topLeft(), shown_);
  p.restore();
}

} // namespace Reports
