#pragma once
// The one routine the display pages' picture tools draw with: a transparent
// antialiased PNG of the given size, its folder made when missing.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

inline bool drawPicture(const QString& folder, const QString& name, int w, int h,
                        const std::function<void(QPainter&)>& paint) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  p.end();
  const QString path = QDir(folder).filePath(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  return image.save(path, "PNG");
}
