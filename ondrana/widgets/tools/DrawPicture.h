#pragma once
// The one routine the picture tools draw with: a transparent antialiased
// PNG of the given size, its folder made when missing; and the tools' main,
// which takes the output folder as its one argument.

#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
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

// Runs `draw` over the folder named on the command line on the offscreen
// platform: 0 when every picture was written, 1 when one was not, 2 without
// a folder.
inline int pictureToolMain(int argc, char** argv, const char* tool,
                           const std::function<bool(const QString& folder)>& draw) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", tool);
    return 2;
  }
  if (!draw(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "%s: could not write the pictures into %s\n", tool, argv[1]);
    return 1;
  }
  return 0;
}
