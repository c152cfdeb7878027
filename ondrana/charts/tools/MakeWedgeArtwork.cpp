// Writes the control wedge artwork and preview pictures the control wedge
// page carries as resources: our own drawings of patch strips (CMYK TIFF
// through libtiff, PDF, EPS and PNG previews) under the names the page
// looks up, and the resource list naming them.
//
//   MakeWedgeArtwork <output folder>
//
// writes <output folder>/printerqa/* and <output folder>/WedgeArtwork.qrc.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include "charts/PatchGridTiff.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Cmyk {
  double c, m, y, k;  // percent
};

// The wedges' tone values, in the order the wedge is measured, as the print
// QA lays them out and recognises them (made by the print-QA reference tool).
struct ToneValue {
  double c, m, y, k;
};
#include "printerqa/ControlWedgeTables.inc"

// A wedge drawing: rows × columns of patches whose inks follow the seed, or
// the wedge's own tone values down each column and then along the rows, as
// the print QA lays the wedge out (its rows of the 84-patch wedges and its
// strips of the 72-patch ones place the patches alike), so that a print of
// it reads as the wedge.
struct Strip {
  int rows;
  int columns;
  int seed;
  const ToneValue* tones = nullptr;  // rows × columns records
};

Cmyk patchInks(const Strip& strip, int row, int column) {
  if (strip.tones) {
    const ToneValue& t = strip.tones[column * strip.rows + row];
    return {t.c, t.m, t.y, t.k};
  }
  const int i = row * strip.columns + column;
  const int steps[] = {0, 10, 25, 40, 50, 70, 85, 100};
  const int n = sizeof(steps) / sizeof(steps[0]);
  return {double(steps[(i + strip.seed) % n]), double(steps[(i * 3 + strip.seed) % n]),
          double(steps[(i * 5 + 2 * strip.seed) % n]), i % 7 == 0 ? double(steps[(i / 7 + strip.seed) % n]) : 0.0};
}

QColor screenColor(const Cmyk& ink) {
  return QColor::fromCmykF(ink.c / 100.0, ink.m / 100.0, ink.y / 100.0, ink.k / 100.0).toRgb();
}

void drawStrip(QPainter& painter, const Strip& strip, const QRectF& area) {
  painter.fillRect(area, Qt::white);
  const double w = area.width() / strip.columns;
  const double h = area.height() / strip.rows;
  for (int r = 0; r < strip.rows; ++r)
    for (int c = 0; c < strip.columns; ++c)
      painter.fillRect(QRectF(area.left() + c * w, area.top() + r * h, w, h), screenColor(patchInks(strip, r, c)));
}

bool writePng(const QString& path, const Strip& strip, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  drawStrip(painter, strip, QRectF(0, 0, width, height));
  painter.end();
  return image.save(path, "PNG");
}

// Separated CMYK, 8 bits per ink, 4 pixels per millimetre.
bool writeTiff(const QString& path, const Strip& strip) {
  return patchgridtiff::write(path, strip.rows, strip.columns, [&strip](int row, int column) {
    const Cmyk ink = patchInks(strip, row, column);
    return std::array<double, 4>{ink.c, ink.m, ink.y, ink.k};
  });
}

bool writePdf(const QString& path, const Strip& strip) {
  QPdfWriter pdf(path);
  pdf.setCreator(QStringLiteral("Ondrana"));
  pdf.setTitle(QFileInfo(path).completeBaseName());
  pdf.setPageSize(QPageSize(QSizeF(strip.columns * 6 + 20, strip.rows * 6 + 20), QPageSize::Millimeter));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setResolution(254);
  QPainter painter(&pdf);
  if (!painter.isActive())
    return false;
  const double cell = 60;  // 6 mm at 254 dpi
  drawStrip(painter, strip, QRectF(100, 100, strip.columns * cell, strip.rows * cell));
  return painter.end();
}

// Encapsulated PostScript in CMYK, one filled square per patch, 6 mm each.
bool writeEps(const QString& path, const Strip& strip) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  const double cell = 6 * 72 / 25.4;
  const int width = int(strip.columns * cell + 0.999);
  const int height = int(strip.rows * cell + 0.999);
  QTextStream out(&file);
  out << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " << width << ' ' << height << "\n%%Title: "
      << QFileInfo(path).completeBaseName() << "\n%%Creator: Ondrana\n%%Pages: 1\n%%EndComments\n";
  out << "/p { newpath moveto dup 0 rlineto 0 exch rlineto neg 0 rlineto closepath fill } bind def\n";
  out.setRealNumberNotation(QTextStream::FixedNotation);
  out.setRealNumberPrecision(3);
  for (int r = 0; r < strip.rows; ++r)
    for (int c = 0; c < strip.columns; ++c) {
      const Cmyk ink = patchInks(strip, r, c);
      out << ink.c / 100.0 << ' ' << ink.m / 100.0 << ' ' << ink.y / 100.0 << ' ' << ink.k / 100.0
          << " setcmykcolor " << cell << ' ' << cell << ' ' << c * cell << ' ' << (strip.rows - 1 - r) * cell
          << " p\n";
    }
  out << "showpage\n%%EOF\n";
  out.flush();
  return file.error() == QFile::NoError;
}

struct Picture {
  const char* name;
  Strip strip;
  int width, height;
};

struct Artwork {
  const char* base;
  Strip strip;
  const char* formats;  // t TIFF, p PDF, e EPS
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeWedgeArtwork <output folder>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("printerqa"))) {
    std::fprintf(stderr, "cannot make %s/printerqa\n", argv[1]);
    return 1;
  }
  const Picture pictures[] = {
      {"IDEAlliance-Wedge-2013-(Qe)-900x114.png", {3, 28, 1, kW84A}, 900, 114},
      {"IDEAlliance-Wedge-2013-(Sorta)-900x802.png", {3, 28, 2, kW84A}, 900, 802},
      {"IDEAlliance tc2011_R_Sorta.png", {8, 12, 3}, 900, 600},
      {"Idealliance LFP Digital Control Strip 2019 (ZaDav3 PLUS).png", {6, 14, 4, kW84B}, 900, 150},
      {"IT8.7-4 CMYK random 1P QeSorta-548x900.png", {28, 17, 5}, 548, 900},
      {"P2P25Xa-Wedge-413x900.png", {25, 11, 6}, 413, 900},
      {"FOGRA-Mediaedge3-AED-900x416.png", {3, 24, 7, kW72A}, 900, 416},
      {"FOGRA-Mediaedge3-ED-900x416.png", {3, 24, 8, kW72A}, 900, 416},
      {"FOGRA-Mediaedge3-LFP-900x383.png", {6, 12, 9, kW72B}, 900, 383},
      {"japan_color_control_strip_54_Zadav_pixmap.png", {2, 27, 10}, 900, 67},
      {"japan_color_control_strip_54_QeSorta_pixmap.png", {6, 9, 11}, 900, 600},
      {"JPC974 1.png", {31, 27, 12}, 900, 1033},
      {"JPC974 2.png", {31, 27, 13}, 900, 1033},
  };
  const Artwork artwork[] = {
      {"IDEAlliance ISO 12647-7 Control Wedge 2013 (Qe)", {3, 28, 1, kW84A}, "etp"},
      {"IDEAlliance ISO 12647-7 Control Wedge 2013 (Sorta)", {3, 28, 2, kW84A}, "etp"},
      {"IDEAlliance tc2011_R_Sorta", {8, 12, 3}, "tp"},
      {"Idealliance LFP Digital Control Strip 2019 (ZaDav3 PLUS)", {6, 14, 4, kW84B}, "p"},
      {"IT8.7-4 CMYK random 1P QeSorta", {28, 17, 5}, "tp"},
      {"P2P25Xa", {25, 11, 6}, "t"},
      {"MKV30ATD", {3, 24, 7, kW72A}, "t"},
      {"MKV30AED", {3, 24, 7, kW72A}, "e"},
      {"MKV30_ED", {3, 24, 8, kW72A}, "e"},
      {"MK3LFP_engl", {6, 12, 9, kW72B}, "tp"},
      {"Japan_Color_control_strip_54_ZaDav", {2, 27, 10}, "tp"},
      {"Japan_Color_control_strip_54_QeTarvo", {2, 27, 14}, "tp"},
      {"Japan_Color_control_strip_54_QeSorta", {6, 9, 11}, "tp"},
      {"JPC974 1", {31, 27, 12}, "t"},
      {"JPC974 2", {31, 27, 13}, "t"},
  };

  QStringList files;
  bool ok = true;
  for (const Picture& picture : pictures) {
    const QString name = QString::fromLatin1(picture.name);
    ok = writePng(out.filePath(QStringLiteral("printerqa/") + name), picture.strip, picture.width, picture.height) &&
         ok;
    files << name;
  }
  for (const Artwork& art : artwork)
    for (const char* f = art.formats; *f; ++f) {
      const QString name = QString::fromLatin1(art.base) +
                           (*f == 't' ? QStringLiteral(".tif") : *f == 'p' ? QStringLiteral(".pdf") : QStringLiteral(".eps"));
      const QString path = out.filePath(QStringLiteral("printerqa/") + name);
      ok = (*f == 't' ? writeTiff(path, art.strip) : *f == 'p' ? writePdf(path, art.strip) : writeEps(path, art.strip)) &&
           ok;
      files << name;
    }

  QFile qrc(out.filePath(QStringLiteral("WedgeArtwork.qrc")));
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return 1;
  QTextStream list(&qrc);
  list << "<RCC>\n  <qresource prefix=\"/printerqa\">\n";
  for (const QString& name : files) {
    const QString escaped = name.toHtmlEscaped();
    list << "    <file alias=\"" << escaped << "\">printerqa/" << escaped << "</file>\n";
  }
  list << "  </qresource>\n</RCC>\n";
  list.flush();
  if (!ok)
    std::fprintf(stderr, "some wedge artwork could not be written\n");
  return ok && qrc.error() == QFile::NoError ? 0 : 1;
}
