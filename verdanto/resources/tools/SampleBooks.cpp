// Writes the sample colour books of the bundle's "library" folder through
// libMarluneColor, with a cover for each in the skin's "fandeck covers".
// The colours are made up here: even steps of hue, lightness and chroma, so
// the conversion pages have books to show that span the printable range and
// beyond it.
//
// usage: SampleBooks <Resources folder>; libMarluneColor is found as the
// programs find it (VDT_MARLUNECOLOR_LIBRARY names the build's copy).
#include "Binder.h"
#include "ExportedFunctions.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct SampleColour {
  QString number;
  double L, a, b;
};

struct SampleBook {
  QString file;   // without ".deck"
  QString title;
  std::vector<SampleColour> colours;
};

constexpr double kPi = 3.14159265358979323846;

SampleColour lch(const QString& number, double L, double C, double hueDegrees) {
  const double h = hueDegrees * kPi / 180.0;
  // Rounded to hundredths, as a colour book lists its values.
  auto r = [](double v) { return std::round(v * 100.0) / 100.0; };
  return {number, r(L), r(C * std::cos(h)), r(C * std::sin(h))};
}

// Twelve hues, a page each; down the page lighter to darker, strongest in
// the middle.
SampleBook spectrum() {
  SampleBook book{"Verdanto Solid Spectrum", "Verdanto Solid Spectrum", {}};
  for (int page = 0; page < 12; ++page)
    for (int step = 0; step < 7; ++step) {
      const double L = 86.0 - step * 9.5;
      const double C = 22.0 + 58.0 * std::sin(kPi * (step + 1) / 8.0);
      book.colours.push_back(lch(QString("VS %1").arg((page + 1) * 100 + step + 1), L, C, 8.0 + page * 30.0));
    }
  return book;
}

// Light, soft colours, six hues a page apart.
SampleBook pastels() {
  SampleBook book{"Verdanto Pastel Range", "Verdanto Pastel Range", {}};
  for (int page = 0; page < 6; ++page)
    for (int step = 0; step < 7; ++step)
      book.colours.push_back(
          lch(QString("VP %1").arg((page + 1) * 100 + step + 1), 91.0 - step * 2.5, 8.0 + step * 3.5, 25.0 + page * 60.0));
  return book;
}

// Neutral, warm and cool greys from paper white to near black.
SampleBook neutrals() {
  SampleBook book{"Verdanto Neutrals", "Verdanto Neutrals", {}};
  const double chroma[3] = {0.6, 6.0, 5.0};
  const double hue[3] = {90.0, 75.0, 245.0};
  for (int page = 0; page < 3; ++page)
    for (int step = 0; step < 7; ++step)
      book.colours.push_back(
          lch(QString("VN %1").arg((page + 1) * 100 + step + 1), 94.0 - step * 12.0, chroma[page], hue[page]));
  return book;
}

// Lab (D50) to 8-bit sRGB for the cover chips.
QColor screenColour(const SampleColour& c) {
  const double fy = (c.L + 16.0) / 116.0, fx = fy + c.a / 500.0, fz = fy - c.b / 200.0;
  auto inv = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3.0 * (6.0 / 29.0) * (6.0 / 29.0) * (t - 4.0 / 29.0); };
  const double X = 0.9642 * inv(fx), Y = inv(fy), Z = 0.8249 * inv(fz);
  // Bradford-adapted D50 XYZ straight to linear sRGB.
  const double rgb[3] = {3.1338561 * X - 1.6168667 * Y - 0.4906146 * Z, -0.9787684 * X + 1.9161415 * Y + 0.0334540 * Z,
                         0.0719453 * X - 0.2289914 * Y + 1.4052427 * Z};
  int out[3];
  for (int i = 0; i < 3; ++i) {
    const double v = std::clamp(rgb[i], 0.0, 1.0);
    const double g = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    out[i] = int(std::lround(g * 255.0));
  }
  return QColor(out[0], out[1], out[2]);
}

bool writeCover(const QString& folder, const SampleBook& book) {
  QImage img(450, 82, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(236, 238, 240));
  QPainter p(&img);
  p.setPen(QColor(200, 204, 210));
  p.drawRect(QRect(0, 0, 449, 81));
  const int chips = std::min<int>(int(book.colours.size()), 21);
  for (int i = 0; i < chips; ++i) {
    const SampleColour& c = book.colours[size_t(i) * book.colours.size() / size_t(chips)];
    p.fillRect(QRect(15 + i * 20, 64, 18, 12), screenColour(c));
  }
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(24);
  p.setFont(font);
  p.setPen(QColor(120, 120, 120));
  p.drawText(QRect(15, 8, 425, 50), Qt::AlignLeft | Qt::AlignVCenter, book.title);
  p.end();
  QDir().mkpath(folder);
  return img.save(folder + "/" + book.file + ".png", "PNG");
}

bool writeBook(const QString& folder, const SampleBook& book) {
  auto& library = vdt::binder::marluneColor();
  QDir().mkpath(folder);
  const QString target = folder + "/" + book.file + ".deck";
  const QString part = target + ".part";
  QFile::remove(part);
  void* deck = library.call(VDT_FN(MCFandeckCreateEmpty));
  if (!deck)
    return false;
  library.call(VDT_FN(MCFandeckSetTitle), deck, book.title.toUtf8().constData());
  for (const SampleColour& c : book.colours) {
    void* swatch = library.call(VDT_FN(MCSwatchCreate));
    library.call(VDT_FN(MCSwatchSetNumber), swatch, c.number.toUtf8().constData());
    library.call(VDT_FN(MCSwatchSetName), swatch, c.number.toUtf8().constData());
    library.call(VDT_FN(MCSwatchSetCompanyName), swatch, "Verdanto");
    const double lab[3] = {c.L, c.a, c.b};
    library.call(VDT_FN(MCSwatchSetColor), swatch, 0, 3, lab);
    library.call(VDT_FN(MCSwatchSetHTML), swatch, screenColour(c).name().toUpper().toUtf8().constData());
    library.call(VDT_FN(MCFandeckAppendSwatch), deck, swatch);
  }
  const bool saved =
      library.call(VDT_FN(MCFandeckSaveToDatabase), deck, QFile::encodeName(part).constData());
  library.call(VDT_FN(MCFandeckDestroy), deck);
  if (!saved) {
    QFile::remove(part);
    return false;
  }
  QFile::remove(target);
  return QFile::rename(part, target);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: SampleBooks <Resources folder>\n");
    return 2;
  }
  const QString resources = QString::fromLocal8Bit(argv[1]);
  int failures = 0;
  try {
    for (const SampleBook& book : {spectrum(), pastels(), neutrals()}) {
      if (!writeBook(resources + "/library", book)) {
        std::fprintf(stderr, "cannot write the colour book %s\n", qPrintable(book.file));
        ++failures;
      }
      if (!writeCover(resources + "/graphics/fandeck covers", book)) {
        std::fprintf(stderr, "cannot write the cover of %s\n", qPrintable(book.file));
        ++failures;
      }
    }
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
