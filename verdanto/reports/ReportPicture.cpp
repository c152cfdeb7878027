#include "ReportPicture.h"

#include "Dataset.h"

#include <QPainter>

namespace Reports {

ReportPicture::ReportPicture(const QString& name) : ReportControl(name) {}

void ReportPicture::Prepare(PrintContext& context) {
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
  // Bytes that are no image draw nothing, like an empty value.
  shown_ = QImage::fromData(bytes);
  if (context.images)
    context.images->insert(bytes, shown_);
}

void ReportPicture::Draw(PrintContext& context) {
  if (shown_.isNull())
    return;
  QPainter& p = context.painter;
  const QRectF box = context.toDots(Left, Top, Width, Height);
  p.fillRect(box, QColor(BackColor));
  if (Stretch) {
    p.drawImage(box, shown_);
    return;
  }
  p.save();
  p.setClipRect(box, Qt::IntersectClip);
  p.drawImage(box.topLeft(), shown_);
  p.restore();
}

} // namespace Reports
