// Draws the skin pictures of the main program into <output>/graphics/<group>/.
// Every picture that a window or control asks GraphicsLibrary for is made
// here, so none is missing at run time. Run at build time on the offscreen
// platform: SkinPainter <output folder>.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPageSize>
#include <QPdfWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <tiffio.h>

namespace {
// Set by main before the first picture is saved; save and saveTiff put their folders below it. The
// chart mode does not use it and passes its own folder along instead.
QString outRoot;
// Counts the files that could not be written. The work goes on after a failure, and main turns the
// count into the exit code at the end.
int failures = 0;

const QColor accent(46, 160, 67);      // the product's green
const QColor dark(40, 44, 52);         // workflow background
const QColor mid(70, 76, 88);
const QColor light(225, 228, 232);

// The fill is needed even for a transparent picture, because a new QImage holds uninitialised
// pixels. The premultiplied format keeps alpha and is one that QPainter draws on quickly.
QImage canvas(int w, int h, QColor fill = Qt::transparent) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

// Writes one PNG and replaces a file of the same name. An empty group means the root folder
// itself. The folder is made on each call, which does no harm when it exists already, so callers
// may save groups in any order.
void save(const QString& group, const QString& name, const QImage& img) {
  const QString folder = group.isEmpty() ? outRoot : outRoot + "/" + group;
  QDir().mkpath(folder);
  const QString path = folder + "/" + name + ".png";
  if (!img.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++failures;
  }
}

// The TIFF counterpart of save, for opaque pictures: the conversion to RGB888 drops alpha and
// leaves three bytes a pixel, which is what the sample, bit depth and planar tags below declare.
// Change the format and those tags together.
void saveTiff(const QString& group, const QString& name, const QImage& source) {
  const QString folder = outRoot + "/" + group;
  QDir().mkpath(folder);
  const QString path = folder + "/" + name + ".tif";
  const QImage img = source.convertToFormat(QImage::Format_RGB888);
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  if (!tif) {
    ++failures;
    return;
  }
  // TIFFSetField takes variable arguments, so the compiler does not convert them to the type a tag
  // expects; the casts give the 32-bit tags their exact type. The layout tags must be set before
  // the first row is written.
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // Each strip is compressed on its own. A picture of 190 rows gives eleven strips of 16 rows and
  // a last one of 14.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
  // Rows go in from top to bottom, since LZW strips have to be written in sequence. libtiff takes
  // only the bytes it needs from each row: 750 for a width of 250, while QImage pads its row to
  // 752. The first failed row ends the loop, so a broken file counts once and is still closed.
  for (int y = 0; y < img.height(); ++y) {
    if (TIFFWriteScanline(tif, const_cast<uchar*>(img.constScanLine(y)), uint32_t(y), 0) < 0) {
      ++failures;
      break;
    }
  }
  TIFFClose(tif);
}

// Centres the text in the rectangle. The size is in pixels, so it does not depend on the
// resolution of the paint device. The painter keeps the new font and pen afterwards, so a caller
// that draws outlines later must set its pen again.
void label(QPainter& p, const QRect& r, const QString& text, QColor colour, int size, bool bold = true) {
  QFont f = p.font();
  f.setPixelSize(size);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
}

// A rounded face in one of the states normal, down, hover, disabled.
QImage face(int w, int h, const QString& state, double radius) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The normal face runs from lighter at the top to darker at the bottom. The down state turns
  // that round, which makes the button look pressed in. Both "down" and "pressed" are accepted
  // because the button groups name their files differently; an unknown state gets the normal face.
  QColor top = QColor(96, 104, 118), bottom = QColor(62, 68, 80);
  if (state == "down" || state == "pressed") {
    top = QColor(44, 48, 58);
    bottom = QColor(70, 76, 88);
  } else if (state == "hover") {
    top = QColor(112, 122, 138);
    bottom = QColor(76, 84, 98);
  } else if (state == "disabled") {
    top = QColor(80, 84, 92, 160);
    bottom = QColor(64, 68, 76, 160);
  }
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setBrush(g);
  p.setPen(QPen(QColor(20, 22, 26, state == "disabled" ? 90 : 200), 1));
  // The half pixel inset puts the middle of the one pixel outline on pixel centres, so it stays
  // sharp and is not cut off: at width 100 it runs from 0.5 to 99.5.
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
  return img;
}

// Corner and glyph scale with the button: size 30 gives a radius of 6 and an 18 pixel glyph, size
// 24 gives 4.8 and 14. The state goes on to face, and here it only decides whether the glyph is
// greyed.
QImage glyphButton(int size, const QString& glyph, const QString& state) {
  QImage img = face(size, size, state, size / 5.0);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  label(p, img.rect(), glyph, state == "disabled" ? QColor(170, 170, 170, 150) : light, int(size * 0.62));
  return img;
}

// Only "hover" and "disabled" change the drawing; other states look normal. Hover lightens the
// fill, disabled dulls the outline and the tick. The outline is 1.2 wide around a box from 1 to
// 15, so it ends within the 16 pixels.
QImage checkbox(bool checked, const QString& state) {
  QImage img = canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const bool disabled = state == "disabled";
  p.setPen(QPen(disabled ? QColor(120, 120, 120) : QColor(210, 214, 220), 1.2));
  p.setBrush(state == "hover" ? QColor(80, 88, 100) : QColor(50, 54, 62));
  p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
  if (checked) {
    p.setPen(QPen(disabled ? QColor(120, 140, 120) : accent.lighter(120), 2.2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(4, 8.5);
    tick.lineTo(7, 11.5);
    tick.lineTo(12, 4.5);
    // Without this the open tick would be filled with the brush of the box, since drawPath closes
    // a path for filling.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
  return img;
}

// Both pictures share the same ring, so switching between them moves nothing; the dot spans 4.5 to
// 11.5 and is centred at 8 like the ring.
QImage radio(bool on) {
  QImage img = canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(210, 214, 220), 1.2));
  p.setBrush(QColor(50, 54, 62));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  if (on) {
    p.setPen(Qt::NoPen);
    p.setBrush(accent.lighter(120));
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
  }
  return img;
}

// Shapes are placed by fractions of the width and height, so one drawing serves the 160 x 120
// buttons, the 96 x 96 icons and the 250 x 190 calibration pictures. The table flag chooses a flat
// bed with a bar on two posts instead of an upright body with a round button.
QImage instrument(int w, int h, const QString& name, bool table) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(235, 238, 242));
  g.setColorAt(1, QColor(160, 168, 180));
  p.setBrush(g);
  p.setPen(QPen(QColor(60, 64, 72), 2));
  if (table) {
    p.drawRoundedRect(QRectF(w * 0.08, h * 0.35, w * 0.84, h * 0.45), 8, 8);
    p.setBrush(QColor(60, 64, 72));
    p.drawRect(QRectF(w * 0.15, h * 0.22, w * 0.08, h * 0.2));
    p.drawRect(QRectF(w * 0.77, h * 0.22, w * 0.08, h * 0.2));
    p.drawRect(QRectF(w * 0.15, h * 0.2, w * 0.7, h * 0.06));
  } else {
    QPainterPath body;
    body.addRoundedRect(QRectF(w * 0.3, h * 0.08, w * 0.4, h * 0.84), w * 0.12, w * 0.12);
    p.drawPath(body);
    p.setBrush(accent);
    p.drawEllipse(QPointF(w * 0.5, h * 0.3), w * 0.07, w * 0.07);
  }
  // Drawn last because the handheld body reaches down to 0.92 of the height while the caption
  // starts at 0.8. The text is a twelfth of the height but at least 8 pixels: 15 for 190, 10 for
  // 120, 8 for 96.
  label(p, QRect(0, int(h * 0.8), w, int(h * 0.2)), name, QColor(30, 30, 30), std::max(8, h / 12));
  return img;
}

// The light fades to nothing at a distance equal to the longer side. With a centre in one corner
// of a 20 x 20 picture, the opposite corner is about 28 away and stays fully transparent.
QImage glow(int w, int h, QPointF centre) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  QRadialGradient g(centre, std::max(w, h));
  g.setColorAt(0, QColor(120, 200, 255, 200));
  g.setColorAt(1, QColor(120, 200, 255, 0));
  p.fillRect(img.rect(), g);
  return img;
}

// Draws a sheet of 8 x 5 patches with a caption below. A marker of 0, 1 or 2 rings the top left,
// bottom left or bottom right corner, and a negative one draws no ring. Larger values are not
// allowed, as the marker indexes the corner array directly.
QImage chartPage(int w, int h, const QString& caption, int marker) {
  QImage img = canvas(w, h, QColor(245, 245, 245));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const int cols = 8, rows = 5;
  // At 265 x 190 the step is 25.625 across and 22 down, with 2 pixels left free between patches.
  // Hue stays at 348 or less, saturation runs from 90 to 210 and value from 230 down to 146, all
  // within the ranges of fromHsv. Larger grids need these factors checked again.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      p.fillRect(QRectF(30 + c * (w - 60.0) / cols, 30 + r * (h - 80.0) / rows, (w - 60.0) / cols - 2,
                        (h - 80.0) / rows - 2),
                 QColor::fromHsv((c * 40 + r * 17) % 360, 90 + r * 30, 230 - c * 12));
  if (marker >= 0) {
    // These are the outer corners of the patch block, not patch centres: the block starts at 30
    // and ends 30 before the right edge and 50 before the bottom. They follow the margins used in
    // the loop above.
    const QPointF corners[] = {{30, 30}, {30, h - 50.0}, {w - 30.0, h - 50.0}};
    p.setPen(QPen(QColor(220, 40, 40), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(corners[marker], 12, 12);
  }
  label(p, QRect(0, h - 40, w, 36), caption, QColor(40, 40, 40), 13);
  return img;
}

// The four ink bars are the same for every number; only the caption differs, with 0 standing for
// the composite. The bars start at 10, 50, 90 and 130, so the last ends at 164, just above the
// caption at 168.
QImage separationSample(int number) {
  QImage img = canvas(250, 190, Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 4; ++i) {
    QLinearGradient g(0, 0, 250, 0);
    const QColor inks[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 242, 0), QColor(30, 30, 30)};
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, inks[i]);
    p.fillRect(QRectF(10, 10 + i * 40, 230, 34), g);
  }
  label(p, QRect(0, 168, 250, 20), number == 0 ? "Composite" : QString("Sample %1").arg(number), Qt::black, 12);
  return img;
}
// A printable test chart: rows of patches with row letters and column
// numbers, sized for the instrument family.
void writeChart(const QString& path, const QString& title, QPageSize::PageSizeId page, int rows, int cols,
                double patchMm) {
  // Page size and resolution are set before the painter starts, so they hold for the first and
  // only page.
  QPdfWriter pdf(path);
  pdf.setTitle(title);
  pdf.setCreator(QStringLiteral("Verdanto"));
  pdf.setPageSize(QPageSize(page));
  pdf.setResolution(300);
  QPainter p(&pdf);
  // Painter units per millimetre: at 300 dots per inch that is about 11.8, so an 8 mm patch is
  // about 94.5 units wide. It must follow the resolution set above.
  const double mm = 300 / 25.4;
  QFont f = p.font();
  f.setPointSizeF(9);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(QPointF(15 * mm, 15 * mm), title);
  const double left = 20 * mm, top = 25 * mm, size = patchMm * mm;
  for (int r = 0; r < rows; ++r) {
    // The letters start again after Z, so the 28 rows of the QeSorta chart end with A and B.
    p.drawText(QRectF(left - 6 * mm, top + r * size, 5 * mm, size), Qt::AlignCenter, QString(QChar('A' + r % 26)));
    for (int c = 0; c < cols; ++c) {
      // A ramp through cyan, magenta, yellow and black tints.
      const int ink = (r * cols + c) % 4;
      // Four neighbouring patches share one tint, one for each ink, and the tint rises by a tenth
      // from group to group. Patches 0 to 3 are at 10 %, 36 to 39 at 100 %, and patch 40 starts
      // again at 10 %.
      const double t = double((r * cols + c) / 4 % 10 + 1) / 10.0;
      const QColor inks[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 242, 0), QColor(35, 31, 32)};
      const QColor base = inks[ink];
      // Mixes from white towards the ink: cyan has red 0, so at 10 % its red is 229 and at 100 %
      // it is 0.
      const QColor tint(int(255 - (255 - base.red()) * t), int(255 - (255 - base.green()) * t),
                        int(255 - (255 - base.blue()) * t));
      p.fillRect(QRectF(left + c * size, top + r * size, size, size), tint);
    }
  }
  for (int c = 0; c < cols; ++c)
    p.drawText(QRectF(left + c * size, top + rows * size + 1 * mm, size, 5 * mm), Qt::AlignCenter,
               QString::number(c + 1));
}

// Writes one PDF for each pair of region and instrument family, six in all, into the "targets"
// folders of the given Resources folder. It relies on a running QGuiApplication for the fonts.
void writeCharts(const QString& resources) {
  const struct {
    const char* region;
    QPageSize::PageSizeId page;
    const char* pageName;
  } regions[] = {{"1 EU", QPageSize::A4, "A4"}, {"2 NA", QPageSize::Letter, "Letter"}};
  // Rows, columns and patch size in millimetres. Each grid has to fit on one page because
  // writeChart never starts a second: ZaDav needs 20 + 21 x 8 = 188 mm from the drawing origin to
  // its right edge.
  const struct {
    const char* folder;
    const char* name;
    int rows, cols;
    double patch;
  } families[] = {{"Za Dav Charts", "ZaDav", 20, 21, 8},
                  {"Qe Tarvo Charts", "QeTarvo", 22, 28, 6},
                  {"Qe Sorta Charts", "QeSorta", 28, 22, 7}};
  for (const auto& r : regions)
    for (const auto& f : families) {
      const QString folder = resources + "/versions/" + r.region + "/targets/" + f.folder;
      QDir().mkpath(folder);
      // The patch count comes from the grid, so name and contents agree: 20 x 21 gives "ZaDav 420
      // Patches A4.pdf".
      const QString path = folder + QString("/%1 %2 Patches %3.pdf").arg(f.name).arg(f.rows * f.cols).arg(r.pageName);
      writeChart(path, QString("Verdanto Test Chart %1, %2 patches").arg(f.name).arg(f.rows * f.cols), r.page, f.rows,
                 f.cols, f.patch);
      // writeChart returns nothing, so the result is judged by whether the file is there.
      if (!QFileInfo(path).isFile())
        ++failures;
    }
}
} // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin while it is being
  // built.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The chart mode is separate: it writes only the PDFs and returns before any skin picture is
  // drawn. Its folder is the one that holds "versions", whereas the normal mode adds "graphics" to
  // the folder it is given.
  if (argc == 3 && QString::fromLatin1(argv[1]) == QLatin1String("--charts")) {
    writeCharts(QString::fromLocal8Bit(argv[2]));
    return failures == 0 ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: SkinPainter [--charts] <output folder>\n");
    return 2;
  }
  outRoot = QString::fromLocal8Bit(argv[1]) + "/graphics";
  QDir().mkpath(outRoot);

  // application: the title bar logo and the main window's wallpaper.
  {
    // The window shows the logo in a 119 x 38 place: circle and name must
    // both fit into it.
    QImage t = canvas(119, 38);
    QPainter p(&t);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(accent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 6, 26, 26));
    const QRect nameBox(32, 0, 119 - 32, 38);
    int size = 20;
    // Looks for the largest bold size at which the name fits into 85 pixels, the 87 of the box
    // less 2 to spare. If none from 20 down to 9 fits, the loop ends at 8 and that size is used
    // unmeasured. The measured font must match the one label sets, in bold and pixel size.
    for (; size > 8; --size) {
      QFont f = p.font();
      f.setPixelSize(size);
      f.setBold(true);
      if (QFontMetrics(f).horizontalAdvance("Verdanto") <= nameBox.width() - 2)
        break;
    }
    label(p, nameBox, "Verdanto", light, size);
    save("application", "titlebar", t);
    QImage w = canvas(1024, 768);
    QPainter q(&w);
    QLinearGradient g(0, 0, 0, 768);
    g.setColorAt(0, QColor(52, 57, 66));
    g.setColorAt(1, QColor(30, 33, 39));
    q.fillRect(w.rect(), g);
    save("application", "wallpaper", w);
  }
  // background: the nine pieces of the framed step strip, and the gamut
  // slice's blend picture.
  {
    const struct {
      const char* name;
      int w, h;
    } pieces[] = {{"topleft", 20, 20},          {"topcenter", 20, 20},        {"topright", 20, 20},
                  {"bottomleft", 20, 20},       {"bottomfill", 20, 20},       {"bottomedge", 20, 20},
                  {"bottomrightedge", 20, 20},  {"bottomleftcorner", 20, 20}, {"bottomrightcorner", 20, 20}};
    // The name decides which edges get a line, so renaming a piece changes its look. For example,
    // "topleft" gets the top and left lines, "bottomleft" only the left, "bottomleftcorner" the
    // left and bottom, and "bottomfill" none.
    for (const auto& piece : pieces) {
      QImage img = canvas(piece.w, piece.h, mid);
      QPainter p(&img);
      p.setPen(QColor(30, 33, 39));
      const QString n = piece.name;
      if (n.startsWith("top"))
        p.drawLine(0, 0, piece.w, 0);
      if (n.contains("left"))
        p.drawLine(0, 0, 0, piece.h);
      if (n.contains("right"))
        p.drawLine(piece.w - 1, 0, piece.w - 1, piece.h);
      // The side pieces are stretched down the whole strip: a bottom line in
      // them would become a block. The corners and the bottom edge close it.
      if (n == "bottomedge" || n.endsWith("corner"))
        p.drawLine(0, piece.h - 1, piece.w, piece.h - 1);
      save("background", n, img);
    }
    QImage blend = canvas(256, 256);
    // White throughout, with alpha growing with the distance from the middle: almost 0 at the
    // centre, 179 at the middle of an edge and 254 in the corners. The corners are about 180.3
    // away, so dividing by 181 keeps alpha within 255.
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        blend.setPixelColor(x, y, QColor(255, 255, 255, int(255 * std::hypot(x - 127.5, y - 127.5) / 181.0)));
    save("background", "Lab_Slice_blend_alpha_b_sw", blend);
  }
  // checkbox and radio.
  save("checkbox", "Checkbox", checkbox(false, "normal"));
  save("checkbox", "CheckboxChecked", checkbox(true, "normal"));
  save("checkbox", "CheckboxHover", checkbox(false, "hover"));
  save("checkbox", "CheckboxDisabled", checkbox(false, "disabled"));
  save("checkbox", "CheckboxDisabledChecked", checkbox(true, "disabled"));
  save("radio", "RadiobuttonOn", radio(true));
  save("radio", "RadiobuttonOff", radio(false));
  // device: the large instrument pictures of the instrument buttons.
  {
    const struct {
      const char* name;
      const char* caption;
      bool table;
    } devices[] = {{"ZaDavBig", "Za Dav", false},       {"ZaDav2Big", "Za Dav 2", false},
                   {"ZaDav3Big", "Za Dav 3", false},    {"QeTarvoBig", "Qe Tarvo", true},
                   {"QeTarvo2Big", "Qe Tarvo 2", true}, {"QeSortaBig", "Qe Sorta", true},
                   {"QeSorta2xlBig", "Qe Sorta 2 XL", true}};
    for (const auto& d : devices)
      save("device", d.name, instrument(160, 120, d.caption, d.table));
  }
  // deviceconnection.
  for (const bool on : {true, false}) {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(on ? accent : QColor(200, 60, 50));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    save("deviceconnection", on ? "connected" : "disconnected", img);
  }
  // fandeck covers: the generic cover, one row of the book list (82 high),
  // light enough for the grey title the program draws from x 15, up to 425
  // wide, with a band of colour chips along the bottom below the title.
  {
    QImage img = canvas(450, 82, QColor(236, 238, 240));
    QPainter p(&img);
    p.setPen(QColor(200, 204, 210));
    p.drawRect(QRect(0, 0, 449, 81));
    for (int i = 0; i < 14; ++i)
      p.fillRect(QRect(15 + i * 30, 68, 28, 8), QColor::fromHsv(i * 25, 150, 215));
    save("fandeck covers", "FandeckGeneric", img);
  }
  // gamut.
  {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor inks[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 242, 0), QColor(30, 30, 30)};
    // Column is i % 2 and row is i / 2: cyan and magenta on top, yellow and black below.
    for (int i = 0; i < 4; ++i)
      p.fillRect(QRect((i % 2) * 12, (i / 2) * 12, 12, 12), inks[i]);
    save("gamut", "cmyk", img);
  }
  // deck: the colour-book button's icon, a fanned colour deck.
  {
    QImage img = canvas(18, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor leaves[] = {QColor(230, 60, 50), QColor(250, 190, 40), QColor(60, 170, 90), QColor(40, 110, 200)};
    // Saving and restoring the painter keeps the turns from adding up: the leaves stand at -10,
    // 12, 34 and 56 degrees around the same point (4, 15). Later leaves cover earlier ones, and
    // the rivet is drawn on that point after the loop to cover the pivot.
    for (int i = 0; i < 4; ++i) {
      p.save();
      p.translate(4, 15);
      p.rotate(-10 + i * 22);
      p.setPen(QPen(QColor(40, 40, 40), 1));
      p.setBrush(leaves[i]);
      p.drawRoundedRect(QRectF(-2, -13, 5, 14), 1.5, 1.5);
      p.restore();
    }
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(4, 15), 1.5, 1.5);
    save("", "deck", img);
  }
  // QeTarvo: the scanning table's set-up pictures, 265 x 190.
  save("QeTarvo", "pageplaced", chartPage(265, 190, "Place the chart on the table", -1));
  save("QeTarvo", "topleft", chartPage(265, 190, "Top left patch", 0));
  save("QeTarvo", "bottomleft", chartPage(265, 190, "Bottom left patch", 1));
  save("QeTarvo", "bottomright", chartPage(265, 190, "Bottom right patch", 2));
  save("QeTarvo", "measureready", chartPage(265, 190, "Ready to measure", -1));
  // measurement display.
  {
    const QString g = "measurement display";
    QImage shadow = canvas(14, 600);
    {
      QPainter p(&shadow);
      QLinearGradient lg(0, 0, 14, 0);
      lg.setColorAt(0, QColor(0, 0, 0, 120));
      lg.setColorAt(1, QColor(0, 0, 0, 0));
      p.fillRect(shadow.rect(), lg);
    }
    save(g, "PageShadow", shadow);
    // Mirrored left to right only, so the dark side lies at the right edge. The inner block above
    // ends its painter before the picture is read here.
    save(g, "PageShadowRight", shadow.mirrored(true, false));
    for (const bool pass : {true, false}) {
      QImage img = canvas(64, 64);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(pass ? accent : QColor(200, 50, 45));
      p.drawEllipse(QRectF(2, 2, 60, 60));
      label(p, img.rect(), pass ? QString::fromUtf8("\u2713") : QStringLiteral("\u00d7"), Qt::white, 40);
      save(g, pass ? "pass" : "fail", img);
    }
    {
      // The panel a tolerance set's result is written on below the measured
      // chart: the verdict's icon at the left, the group, the verdict and the
      // hint to the right of it; as wide as the verification page's chart
      // leaves room for.
      QImage img = canvas(560, 140);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(QColor(236, 238, 240));
      p.setPen(QPen(QColor(120, 124, 130), 1.5));
      p.drawRoundedRect(QRectF(1, 1, 558, 138), 10, 10);
      save(g, "validationstatus", img);
    }
    // The light sits on the side that faces the glowing object, so the top left piece has it in
    // its bottom right corner and the top piece in the middle of its bottom edge. All centres
    // follow from the 20 x 20 size and must change with it.
    save(g, "TopLeftGlow", glow(20, 20, {20, 20}));
    save(g, "TopRightGlow", glow(20, 20, {0, 20}));
    save(g, "BottomLeftGlow", glow(20, 20, {20, 0}));
    save(g, "BottomRightGlow", glow(20, 20, {0, 0}));
    save(g, "TopGlow", glow(20, 20, {10, 20}));
    save(g, "BottomGlow", glow(20, 20, {10, 0}));
    save(g, "LeftGlow", glow(20, 20, {20, 10}));
    save(g, "RightGlow", glow(20, 20, {0, 10}));
    const struct {
      const char* name;
      const char* caption;
      bool table;
    } icons[] = {{"ZaDavIcon", "Za Dav", false},
                 {"ZaDav2Icon", "Za Dav 2", false},
                 {"ZaDav3Icon", "Za Dav 3", false},
                 {"QeTarvoIcon", "Qe Tarvo", true},
                 {"QeSortaIcon", "Qe Sorta", true}};
    for (const auto& i : icons)
      save(g, i.name, instrument(96, 96, i.caption, i.table));
    const char* calibrations[] = {"QeCalibration", "Qe2Calibration", "Qe3Calibration"};
    for (int i = 0; i < 3; ++i) {
      QImage img = instrument(250, 190, QString("Place on the calibration tile (%1)").arg(i + 1), false);
      QPainter p(&img);
      p.setBrush(Qt::white);
      p.setPen(QPen(QColor(60, 60, 60), 2));
      p.drawRect(QRectF(70, 150, 110, 18));
      save(g, calibrations[i], img);
    }
  }
  // navigation: Home, Next and Back in three states, and the lock.
  {
    const struct {
      const char* name;
      const char* glyph;
    } buttons[] = {{"Home", "\u2302"}, {"Next", "\u25b6"}, {"Back", "\u25c0"}};
    // Gives nine files with names such as Btn_Home_normal and Btn_Back_disabled. The state is part
    // of the file name and also selects the face, so its spelling matters to both.
    for (const auto& b : buttons)
      for (const char* state : {"normal", "down", "disabled"})
        save("navigation", QString("Btn_%1_%2").arg(b.name, state),
             glyphButton(30, QString::fromUtf8(b.glyph), state));
    QImage lock = canvas(16, 16);
    QPainter p(&lock);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(light, 1.6));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse. It ends at y
    // 5.5, half way down its box, where the two short lines take over and lead to the body at y 7.
    p.drawArc(QRectF(4, 1, 8, 9), 0, 180 * 16);
    p.drawLine(QPointF(4, 5.5), QPointF(4, 7));
    p.drawLine(QPointF(12, 5.5), QPointF(12, 7));
    p.setBrush(light);
    p.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
    save("navigation", "lock", lock);
  }
  // popup: left cap, fill and handle, normal and selected.
  for (const bool sel : {false, true}) {
    const QString s = sel ? "Sel" : "";
    // The cap is cut from a wider face, which keeps the rounded corners on its left and leaves the
    // right side open. The fill comes from the inside of a square-cornered face, so its columns
    // are all alike and show no side line. The handle keeps the right end in the same way. All
    // three are 20 high and share a gradient, so they join without a step.
    QImage left = face(24, 20, sel ? "down" : "normal", 5).copy(0, 0, 8, 20);
    save("popup", "PopupLeft" + s, left);
    save("popup", "PopupFill" + s, face(40, 20, sel ? "down" : "normal", 0).copy(10, 0, 4, 20));
    QImage handle = face(40, 20, sel ? "down" : "normal", 5).copy(20, 0, 20, 20);
    {
      QPainter p(&handle);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(light);
      p.drawPolygon(QPolygonF({QPointF(6, 8), QPointF(14, 8), QPointF(10, 13)}));
    }
    save("popup", "PopupHandle" + s, handle);
  }
  // progress: thirteen frames of the working indicator.
  for (int i = 1; i <= 13; ++i) {
    QImage img = canvas(128, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(64, 64);
    // Draws thirteen spokes, turning the painter by a thirteenth of a circle after each, so the
    // spokes of all frames lie in the same places and only their opacity differs.
    for (int k = 0; k < 13; ++k) {
      QColor c = accent;
      // Opacity rises from 0.15 to 1 around the circle. In frame 1 spoke 12 is the brightest, in
      // frame 2 spoke 0, in frame 3 spoke 1, so the light moves one spoke a frame and frame 13
      // leads back to frame 1. Adding 13 keeps the left side of the remainder positive: its
      // smallest value is 13 + 0 - 12 = 1.
      c.setAlphaF(0.15 + 0.85 * ((13 + k - (i - 1)) % 13) / 12.0);
      p.setPen(QPen(c, 8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(0, -30), QPointF(0, -52));
      p.rotate(360.0 / 13);
    }
    // Padded to two digits, from progress01 to progress13.
    save("progress", QString("progress%1").arg(i, 2, 10, QLatin1Char('0')), img);
  }
  // pushbutton.
  for (const char* state : {"normal", "down", "disabled"})
    save("pushbutton", state, face(100, 31, state, 6));
  // separation: the composite preview and four sample images (TIFF).
  saveTiff("separation", "composite", separationSample(0));
  // Starts at 1 because 0 is the composite; the files are 1_separation.tif to 4_separation.tif.
  for (int n = 1; n <= 4; ++n)
    saveTiff("separation", QString("%1_separation").arg(n), separationSample(n));
  // smallbuttons.
  {
    const struct {
      const char* name;
      const char* glyph;
    } small[] = {{"add", "+"},        {"clear", "\u2715"}, {"delete", "\u2212"}, {"export", "\u2197"},
                 {"import", "\u2199"}, {"left", "\u25c0"},  {"right", "\u25b6"}};
    for (const auto& b : small) {
      // The normal picture has no suffix while the other three states add theirs, so each button
      // gives four files, such as add, add_hover, add_pressed and add_disabled.
      save("smallbuttons", b.name, glyphButton(24, QString::fromUtf8(b.glyph), "normal"));
      save("smallbuttons", QString(b.name) + "_hover", glyphButton(24, QString::fromUtf8(b.glyph), "hover"));
      save("smallbuttons", QString(b.name) + "_pressed", glyphButton(24, QString::fromUtf8(b.glyph), "pressed"));
      save("smallbuttons", QString(b.name) + "_disabled", glyphButton(24, QString::fromUtf8(b.glyph), "disabled"));
    }
  }
  // targetdisplay: the row pictures of the lists of profiles and charts: a
  // cover at the left, room for a title and a subtitle from x 42 on.
  {
    const struct {
      const char* name;
      const char* caption;
      QColor colour;
    } covers[] = {{"iccprofile", "ICC", QColor(90, 120, 200)},
                  {"verificationcover", "QC", QColor(200, 140, 40)},
                  {"profilecover", "CMYK", accent},
                  {"spot", "Spot", QColor(200, 60, 120)}};
    for (const auto& c : covers) {
      QImage img = canvas(500, 76);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(c.colour);
      p.setPen(QPen(c.colour.darker(150), 1));
      // Ends at x 37, which leaves 5 pixels before the text.
      const QRectF cover(3, 14, 34, 48);
      p.drawRoundedRect(cover, 4, 4);
      // The first letter picks out "CMYK", the widest caption, for the smaller 8 pixel text on the
      // 34 pixel cover; the others get 11. A new caption that begins with C would be small as
      // well.
      label(p, cover.toRect(), c.caption, Qt::white, c.caption[0] == 'C' ? 8 : 11);
      save("targetdisplay", c.name, img);
    }
  }
  // verification: the logo printed on labels.
  {
    QImage img = canvas(240, 64, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(accent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 8, 48, 48));
    label(p, QRect(64, 0, 176, 64), "Verdanto", QColor(30, 30, 30), 30);
    save("verification", "VerdantoLogo", img);
  }
  // workflow: the information button.
  {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(90, 140, 220));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, 22, 22));
    label(p, img.rect(), "i", Qt::white, 16);
    save("workflow", "getinfo", img);
  }
  // Reached after all pictures have been tried, so one run reports each failed PNG by name and the
  // build still sees a non-zero code.
  return failures == 0 ? 0 : 1;
}
