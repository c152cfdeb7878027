// Draws the patch-set editor's icons at build time: our own simple
// drawings, written with a resource list for rcc. The extra-ink panel
// backgrounds and the drop-area picture it shares with the patch-set page
// are the page's (PatchSetPageImages.qrc).
// Usage: ondrana_make_editor_artwork <output folder>; writes the images and
// <output folder>/PatchSetEditorArtwork.qrc.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Artwork {
  // Also the source of the image's file name, so two entries must not differ only in "/" against
  // "_".
  const char* alias;  // the resource path below ":/"
  int width, height;
  // Receives the painter and the image's width and height; the drawings scale from these two.
  std::function<void(QPainter&, int, int)> paint;
};

const QColor kIconGrey(90, 90, 90);

// Both bars are centred: each starts at 0.44 of its short side and is 0.12 thick, so its middle
// lies at 0.5.
void plus(QPainter& p, int w, int h) {
  p.fillRect(QRectF(w * 0.2, h * 0.44, w * 0.6, h * 0.12), kIconGrey);
  p.fillRect(QRectF(w * 0.44, h * 0.2, w * 0.12, h * 0.6), kIconGrey);
}

void minus(QPainter& p, int w, int h) { p.fillRect(QRectF(w * 0.2, h * 0.44, w * 0.6, h * 0.12), kIconGrey); }

void refresh(QPainter& p, int w, int h) {
  p.setPen(QPen(kIconGrey, 2));
  const QRectF ring(w * 0.2, h * 0.2, w * 0.6, h * 0.6);
  // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. Starting at 60
  // and spanning 300 degrees leaves the gap at the upper right, where the arrow head goes.
  p.drawArc(ring, 60 * 16, 300 * 16);
  QPainterPath head;
  head.moveTo(w * 0.62, h * 0.08);
  head.lineTo(w * 0.86, h * 0.26);
  head.lineTo(w * 0.58, h * 0.36);
  head.closeSubpath();
  p.fillPath(head, kIconGrey);
}

// y grows downwards: with `up` the base lies at 0.7 of the height and the tip at 0.3, otherwise
// the reverse.
void triangle(QPainter& p, int w, int h, bool up) {
  QPainterPath path;
  path.moveTo(w * 0.2, up ? h * 0.7 : h * 0.3);
  path.lineTo(w * 0.8, up ? h * 0.7 : h * 0.3);
  path.lineTo(w * 0.5, up ? h * 0.3 : h * 0.7);
  path.closeSubpath();
  p.fillPath(path, kIconGrey);
}

void holeyChecker(QPainter& p, int w, int h) {
  // A small chart of patches, one of them cut out.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The skipped middle cell keeps the transparent background, which makes the hole.
      if (r == 1 && c == 1) continue;
      // At 25 pixels a cell is (25 - 4) / 3 = 7 wide: squares of 6 start at 2, 9 and 16 with a gap
      // of 1. The hue steps by 40 up to 320, so no two patches share one.
      p.fillRect(QRectF(2 + c * (w - 4) / 3.0, 2 + r * (h - 4) / 3.0, (w - 4) / 3.0 - 1, (h - 4) / 3.0 - 1),
                 QColor::fromHsv((r * 3 + c) * 40, 160, 210));
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const std::vector<Artwork> artworks = {
      {"IconHoleyChecker_mini.png", 25, 25, holeyChecker},
      {"Qeg2style/Plus_Normal.png", 16, 16, plus},
      {"Qeg2style/Minus_Normal.png", 16, 16, minus},
      {"Qeg2style/Refresh-Icon-pressed-16x16.png", 16, 16, refresh},
      {"Qeg2style/tree_up.png", 16, 16, [](QPainter& p, int w, int h) { triangle(p, w, h, true); }},
      {"Qeg2style/tree_open.png", 16, 16, [](QPainter& p, int w, int h) { triangle(p, w, h, false); }},
  };
  QString list = QStringLiteral("<RCC>\n  <qresource prefix=\"/\">\n");
  for (const Artwork& art : artworks) {
    const QString alias = QString::fromLatin1(art.alias);
    // Flattens the alias into one folder: "Qeg2style/tree_up.png" becomes
    // "editor-art/Qeg2style_tree_up.png". The replacement works on a copy because the list below
    // still needs the alias with its slash.
    const QString file = QStringLiteral("editor-art/") + QString(alias).replace(QLatin1Char('/'), QLatin1Char('_'));
    // Saving an image creates no folders. mkpath also makes the output folder itself and succeeds
    // when both exist.
    if (!out.mkpath(QStringLiteral("editor-art"))) return 1;
    QImage image(art.width, art.height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    {
      // The inner block ends the painter before the image is saved.
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      art.paint(painter, art.width, art.height);
    }
    if (!image.save(out.filePath(file), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(file)));
      return 1;
    }
    // rcc resolves the file path relative to the .qrc, which is written next to the editor-art
    // folder.
    list += QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(alias, file);
  }
  list += QStringLiteral("  </qresource>\n</RCC>\n");
  // Written after the images, so a failed image ends the run before the list is touched.
  QFile qrc(out.filePath(QStringLiteral("PatchSetEditorArtwork.qrc")));
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  // The temporary stream flushes into the file when this statement ends.
  QTextStream(&qrc) << list;
  return 0;
}
