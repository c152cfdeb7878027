/*
 * Renders the synthetic targets without noise and cuts the pictures out of the scans. The logo set
 * starts from target 0: the card is cropped from its scan, the logo is cropped from the card, and
 * the small picture is the card halved. Its two grey masks hold 255 for pixels that count and 0
 * for the rest, and come from the card's constants, not from the pixels. The corner set goes
 * through the kinds outside the Tabula family and uses each scan's own map to find the crop
 * corners. A failed PNG save throws and leaves the pictures already written in place.
 */
#include "Pictures.h"

#include "Render.h"
#include "TiffFiles.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace scantargets {

namespace {

// A clean scan: no noise.
Scan cleanScan(int code, Engines& engines, double ppi = 0) {
  RenderOptions o;
  o.noise = false;
  o.ppi = ppi;
  return render(makeTarget(code), engines, o);
}

// A window that reaches past the picture repeats the nearest edge pixel, so the result has the
// size asked for in any case. With left = -2, columns 0 to 2 of the result all show source column
// 0.
Picture crop(const Picture& p, int left, int top, int width, int height) {
  Picture out;
  out.width = width;
  out.height = height;
  out.ppi = p.ppi;
  out.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int sx = std::clamp(left + x, 0, p.width - 1), sy = std::clamp(top + y, 0, p.height - 1);
      std::copy_n(p.at(sx, sy), 3, out.at(x, y));
    }
  return out;
}

// Averages blocks of 2 by 2 pixels; the integer division drops an odd last column or row.
Picture halved(const Picture& p) {
  Picture out;
  out.width = p.width / 2;
  out.height = p.height / 2;
  out.ppi = p.ppi / 2;
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const int sum = p.at(2 * x, 2 * y)[c] + p.at(2 * x + 1, 2 * y)[c] + p.at(2 * x, 2 * y + 1)[c] +
                        p.at(2 * x + 1, 2 * y + 1)[c];
        // Adding 2 rounds to the nearest value: 10, 10, 11 and 11 sum to 42 and give 11, where the
        // bare division would give 10.
        out.at(x, y)[c] = static_cast<uint16_t>((sum + 2) / 4);
      }
  return out;
}

// Whether a point of the card lies within `guard` of the patch field.
bool nearField(double x, double y, double guard) {
  // The corners run top left, top right, bottom left, bottom right. Taking the outer one of each
  // pair gives the rectangle round a slightly skewed field. Coordinates count from the card's
  // corner, not the scan's.
  const auto& c = kTabulaCorners;
  return x > std::min(c[0].x, c[2].x) - guard && x < std::max(c[1].x, c[3].x) + guard &&
         y > std::min(c[0].y, c[1].y) - guard && y < std::max(c[2].y, c[3].y) + guard;
}

} // namespace

void writeLogoPictures(const std::string& folder, Engines& engines) {
  // The reference frame is the card's own, at the Tabula kinds' 300 ppi.
  const Scan scan = cleanScan(0, engines);
  // At the kind's own resolution and without a turn, design and picture pixels coincide, so the
  // card's constants serve directly as crop positions. Another ppi in the scan would shift every
  // cut.
  const int o = static_cast<int>(kCardOrigin);
  const Picture card = crop(scan.picture, o, o, static_cast<int>(kCardWidth), static_cast<int>(kCardHeight));
  const int logoWidth = static_cast<int>(kLogoRight - kLogoLeft), logoHeight = static_cast<int>(kLogoBottom - kLogoTop);
  const Picture logo = crop(card, static_cast<int>(kLogoLeft), static_cast<int>(kLogoTop), logoWidth, logoHeight);
  writeTiff(folder + "/tabulaMirvel_logo.tif", logo);
  // The logo's first columns touch the field, whose colours differ from
  // card to card.
  std::vector<uint8_t> mask(static_cast<size_t>(logoWidth) * logoHeight, 0);
  for (int y = 0; y < logoHeight; ++y)
    for (int x = 3; x < logoWidth; ++x)
      mask[static_cast<size_t>(y) * logoWidth + x] = 255;
  writeGreyTiff(folder + "/tabulaMirvel_mask.tif", logoWidth, logoHeight, mask, logo.ppi);

  const Picture small = halved(card);
  writeTiff(folder + "/tabulaMirvel_small.tif", small);
  std::vector<uint8_t> neutral(static_cast<size_t>(small.width) * small.height, 0);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      const double cx = 2 * x + 1, cy = 2 * y + 1;  // the pixel's centre on the card
      // Six card pixels are three small ones: x = 2 has its centre at 5 and stays 0, x = 3 has it
      // at 7 and can count.
      const bool border = cx < 6 || cy < 6 || cx > kCardWidth - 6 || cy > kCardHeight - 6;
      if (!border && !nearField(cx, cy, 6))
        neutral[static_cast<size_t>(y) * small.width + x] = 255;
    }
  writeGreyTiff(folder + "/tabulaMirvel_neutralmask.tif", small.width, small.height, neutral, small.ppi);
}

std::string cornerPrefix(int code) {
  switch (code) {
    case 0:
    case 2: return "refl-";
    case 3: return "trans-";
    case 4: return "kodak-refl-";
    case 5: return "kodak-trans-";
    case 6: return "kodak-35mm-";
    case 7: return "Varnholt-refl-";
    case 8: return "Varnholt-trans-";
    case 9: return "Varnholt-trans-35mm-";
    case 10: return "LaserSoft-refl-";
    case 11: return "LaserSoft-trans-";
    case 12: return "LaserSoft-trans-35mm-";
    case 13: return "HCT-refl-";
    case 14: return "HCT-trans-";
    case 15: return "HCT-35mm-";
    default: return "";
  }
}

void writeCornerPictures(const std::string& it8Folder, Engines& engines) {
  // The order must follow that of the target's corners, since one index picks both.
  const char* names[4] = {"top-left.png", "top-right.png", "bottom-left.png", "bottom-right.png"};
  constexpr int kSide = 96;
  for (const KindInfo& kind : kinds()) {
    if (kind.family == Family::Tabula)
      continue;
    const Target target = makeTarget(kind.code);
    const Scan scan = cleanScan(kind.code, engines);
    for (int corner = 0; corner < 4; ++corner) {
      const Point at = mapped(scan.toPicture, target.corners[static_cast<size_t>(corner)]);
      // Puts the crop corner on pixel (48, 48) of the piece.
      const Picture piece = crop(scan.picture, static_cast<int>(at.x) - kSide / 2, static_cast<int>(at.y) - kSide / 2,
                                 kSide, kSide);
      QImage image(kSide, kSide, QImage::Format_RGB888);
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          const uint16_t* px = piece.at(x, y);
          // Rounds 16 bits to 8, as 65535 = 255 * 257: 128 becomes 0, 129 becomes 1 and 65535
          // becomes 255.
          image.setPixel(x, y, qRgb((px[0] + 128) / 257, (px[1] + 128) / 257, (px[2] + 128) / 257));
        }
      const std::string path = it8Folder + "/" + cornerPrefix(kind.code) + names[corner];
      if (!image.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write: " + path);
    }
  }
}

} // namespace scantargets
