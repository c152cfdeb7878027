// Writes the built-in pictures of the display profile page's before / after
// preview: our own drawings (an evening harbour, a colour wheel with a grey
// scale, an orchard), 8-bit RGB TIFFs with an embedded sRGB profile, so
// that the engine can convert them to a display's profile.
//
//   MakePreviewImages <output folder>
//
// writes <output folder>/<name>.tif for each picture.

#include <QColor>
#include <QConicalGradient>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <lcms2.h>
#include <tiffio.h>

#include <cstdio>
#include <vector>

namespace {

// Most shapes are placed as fractions of these two, but some sizes are plain pixels, such as the
// sun's radius of 60 and the 90 pixel tree trunks, and do not scale with them.
constexpr int kWidth = 720;
constexpr int kHeight = 480;

// Returns the profile's bytes, or an empty vector on any failure, which main takes as a reason to
// stop.
std::vector<unsigned char> srgbProfile() {
  std::vector<unsigned char> bytes;
  cmsHPROFILE profile = cmsCreate_sRGBProfile();
  cmsUInt32Number size = 0;
  // With a null buffer lcms only reports the size needed; the second call fills the buffer.
  if (profile && cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
    bytes.resize(size);
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
      bytes.clear();
  }
  if (profile)
    cmsCloseProfile(profile);
  return bytes;
}

// Painted from back to front, so the order matters: the sun reaches down to about y = 310, and the
// sea, drawn later from y = 288, cuts it off at the horizon.
void drawHarbour(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kHeight * 0.6);
  sky.setColorAt(0.0, QColor(22, 38, 92));
  sky.setColorAt(0.55, QColor(190, 92, 110));
  sky.setColorAt(1.0, QColor(252, 176, 72));
  p.fillRect(QRectF(0, 0, kWidth, kHeight * 0.6), sky);
  QRadialGradient sun(kWidth * 0.68, kHeight * 0.52, 60);
  sun.setColorAt(0.0, QColor(255, 246, 210));
  sun.setColorAt(0.6, QColor(255, 214, 120));
  // Alpha 0 at the rim lets the disc fade into the sky without an edge.
  sun.setColorAt(1.0, QColor(255, 170, 80, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QPointF(kWidth * 0.68, kHeight * 0.52), 60, 60);
  QPainterPath hills;
  hills.moveTo(0, kHeight * 0.6);
  hills.cubicTo(kWidth * 0.15, kHeight * 0.42, kWidth * 0.3, kHeight * 0.5, kWidth * 0.45, kHeight * 0.6);
  hills.lineTo(0, kHeight * 0.6);
  p.setBrush(QColor(40, 30, 52));
  p.drawPath(hills);
  QLinearGradient sea(0, kHeight * 0.6, 0, kHeight);
  sea.setColorAt(0.0, QColor(120, 70, 96));
  sea.setColorAt(1.0, QColor(12, 24, 56));
  p.fillRect(QRectF(0, kHeight * 0.6, kWidth, kHeight * 0.4), sea);
  // The sun's reflection: strips that get narrower and fainter towards the viewer. The last one, i
  // = 13, is 42 wide with alpha 44 at y = 453.6. The alpha would turn negative from i = 17,
  // outside the range QColor accepts.
  for (int i = 0; i < 14; ++i) {
    const double y = kHeight * 0.62 + i * 12.0;
    const double w = 120.0 - i * 6.0;
    p.fillRect(QRectF(kWidth * 0.68 - w / 2, y, w, 3), QColor(255, 200, 110, 200 - i * 12));
  }
  // A boat's hull and mast.
  p.setBrush(QColor(20, 16, 20));
  QPainterPath hull;
  hull.moveTo(kWidth * 0.2, kHeight * 0.7);
  hull.lineTo(kWidth * 0.34, kHeight * 0.7);
  hull.lineTo(kWidth * 0.31, kHeight * 0.74);
  hull.lineTo(kWidth * 0.23, kHeight * 0.74);
  hull.closeSubpath();
  p.drawPath(hull);
  // The mast runs from y = 240 to 336, exactly where the top edge of the hull lies.
  p.fillRect(QRectF(kWidth * 0.265, kHeight * 0.5, 3, kHeight * 0.2), QColor(20, 16, 20));
}

void drawColourWheel(QPainter& p) {
  p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(128, 128, 128));
  const QPointF centre(kHeight * 0.45, kHeight * 0.45);
  const double radius = kHeight * 0.4;
  // Thirteen stops for twelve hues: at i = 12 the hue wraps from 360 to 0, so the gradient ends on
  // the red it began with and the wheel has no seam.
  QConicalGradient hues(centre, 0);
  for (int i = 0; i <= 12; ++i)
    hues.setColorAt(i / 12.0, QColor::fromHsv((i * 30) % 360, 255, 255));
  p.setPen(Qt::NoPen);
  p.setBrush(hues);
  p.drawEllipse(centre, radius, radius);
  // White laid over the hues, opaque in the centre and clear at the rim, turns the distance from
  // the centre into saturation.
  QRadialGradient white(centre, radius);
  white.setColorAt(0.0, QColor(255, 255, 255, 255));
  white.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(white);
  p.drawEllipse(centre, radius, radius);
  // A grey scale of eleven steps and a row of skin, sky and foliage tones.
  const double left = kHeight * 0.95;
  // With left = 456 this gives (720 - 456 - 20) / 4 = 61 pixels per cell, drawn 57 wide to leave a
  // gap. The wheel ends at x = 408, so the two do not touch.
  const double cell = (kWidth - left - 20) / 4.0;
  // Eleven steps in rows of four fill rows 0 to 2, the last with three cells, which leaves row 3
  // for the tones. Step 5 is 127.5, rounded to 128.
  for (int i = 0; i <= 10; ++i) {
    const int v = qRound(255.0 * i / 10.0);
    p.fillRect(QRectF(left + (i % 4) * cell, 20 + (i / 4) * cell, cell - 4, cell - 4), QColor(v, v, v));
  }
  const QColor tones[] = {QColor(115, 82, 68), QColor(194, 150, 130), QColor(98, 122, 157), QColor(87, 108, 67)};
  for (int i = 0; i < 4; ++i)
    p.fillRect(QRectF(left + i * cell, 20 + 3 * cell, cell - 4, cell - 4), tones[i]);
}

void drawOrchard(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kHeight * 0.5);
  sky.setColorAt(0.0, QColor(70, 130, 210));
  sky.setColorAt(1.0, QColor(200, 226, 246));
  p.fillRect(QRectF(0, 0, kWidth, kHeight * 0.5), sky);
  QLinearGradient grass(0, kHeight * 0.45, 0, kHeight);
  grass.setColorAt(0.0, QColor(120, 170, 60));
  grass.setColorAt(1.0, QColor(40, 90, 30));
  QPainterPath field;
  field.moveTo(0, kHeight * 0.5);
  // The curve never drops below half the height: after its start it gets no lower than about
  // 0.494. The field therefore overlaps the lower edge of the sky and no white shows between them.
  field.cubicTo(kWidth * 0.3, kHeight * 0.4, kWidth * 0.7, kHeight * 0.56, kWidth, kHeight * 0.46);
  field.lineTo(kWidth, kHeight);
  field.lineTo(0, kHeight);
  field.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(grass);
  p.drawPath(field);
  // The trunks stand at x = 108, 273.6, 439.2 and 604.8, every second one 19.2 pixels lower. The
  // crown is drawn after the trunk to cover its top, and the fruit after the crown.
  for (int t = 0; t < 4; ++t) {
    const double x = kWidth * (0.15 + 0.23 * t);
    const double y = kHeight * (0.5 + 0.04 * (t % 2));
    p.fillRect(QRectF(x - 6, y, 12, 90), QColor(92, 60, 34));
    p.setBrush(QColor(46 + 10 * t, 120, 40));
    p.drawEllipse(QPointF(x, y - 10), 62, 52);
    for (int a = 0; a < 6; ++a) {
      p.setBrush(a % 3 == 0 ? QColor(236, 196, 40) : QColor(200, 24, 30));
      // The remainder scatters the heights without a random source (0, 37, 34, 31, 28, 25), so
      // each run draws the same picture.
      p.drawEllipse(QPointF(x - 40 + a * 16, y - 22 + ((a * 37) % 40)), 7, 7);
    }
  }
}

bool writeTiff(const QString& path, const QImage& picture, const std::vector<unsigned char>& profile) {
  // The picture is drawn with four bytes per pixel. The rows handed to libtiff must have three, as
  // the tags below declare.
  const QImage image = picture.convertToFormat(QImage::Format_RGB888);
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  if (!tif)
    return false;
  // The tags describe the layout of the rows, so they have to be set before the first scanline is
  // written.
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, image.width());
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, image.height());
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
  // TIFFSetField takes variable arguments and reads the count of this tag as 32 bits, so the cast
  // from size_t is needed.
  TIFFSetField(tif, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(profile.size()), profile.data());
  bool ok = true;
  // The loop stops at the first row that fails, and the file is closed either way.
  for (int row = 0; row < image.height() && ok; ++row)
    ok = TIFFWriteScanline(tif, const_cast<uchar*>(image.constScanLine(row)), row, 0) >= 0;
  TIFFClose(tif);
  return ok;
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when the folder, the profile or a picture fails,
// and 0 when all are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakePreviewImages <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // mkpath also succeeds when the folder already exists, so the tool can be run again on the same
  // one.
  if (!QDir().mkpath(folder))
    return 1;
  const std::vector<unsigned char> profile = srgbProfile();
  if (profile.empty())
    return 1;
  struct Picture {
    const char* name;
    void (*draw)(QPainter&);
  };
  const Picture pictures[] = {
      {"Colour Wheel.tif", drawColourWheel}, {"Harbour Evening.tif", drawHarbour}, {"Orchard.tif", drawOrchard}};
  for (const Picture& picture : pictures) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture.draw(painter);
    // The painter is still in scope here, so it is ended explicitly before writeTiff reads the
    // image.
    painter.end();
    // The first failure ends the run; pictures written before it stay in the folder.
    if (!writeTiff(folder + QLatin1Char('/') + QLatin1String(picture.name), image, profile)) {
      std::fprintf(stderr, "MakePreviewImages: cannot write %s\n", picture.name);
      return 1;
    }
  }
  return 0;
}
