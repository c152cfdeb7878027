/*
 * Draws a target's design as a scanner would see it. render first works out the scanner's response
 * to each ink, then builds one projective map from design to picture out of scale, perspective,
 * rotation and a final shift. It walks the picture's pixels through the inverse of that map, looks
 * up the ink under each sample and turns the averaged response into 16-bit values. The map is
 * returned with the picture, so callers can find a design point in it through mapped. The turns at
 * the end work on finished pictures and know nothing of that map.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace scantargets {

namespace {

// Transparency units are set so that clear film reads this much of full
// scale.
constexpr double kFilmExposure = 0.9;

// The product applies b first and then a, so a later step goes on the left. The sums rely on out
// starting at zero.
Homography multiply(const Homography& a, const Homography& b) {
  Homography out{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k)
        out[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
  return out;
}

// Adjugate over determinant, row by row. A map that flattens the plane throws instead of yielding
// infinities.
Homography inverse(const Homography& m) {
  const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
  const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  if (std::abs(det) < 1e-300)
    throw std::invalid_argument("the map has no inverse");
  return {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
          (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
          (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
}

// The projective map that takes the unit square's corners (0, 0), (1, 0),
// (0, 1), (1, 1) to the four points.
Homography squareTo(const std::array<Point, 4>& q) {
  const double x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y, x2 = q[2].x, y2 = q[2].y, x3 = q[3].x,
               y3 = q[3].y;
  // sx and sy measure how far the four points are from a parallelogram. For a parallelogram both
  // are 0, so g and h vanish and the map is affine. The points 1, 2 and 3 must not lie on one
  // line, or det is 0.
  const double dx1 = x1 - x3, dx2 = x2 - x3, sx = x0 - x1 - x2 + x3;
  const double dy1 = y1 - y3, dy2 = y2 - y3, sy = y0 - y1 - y2 + y3;
  const double det = dx1 * dy2 - dx2 * dy1;
  const double g = (sx * dy2 - dx2 * sy) / det, h = (dx1 * sy - sx * dy1) / det;
  return {x1 - x0 + g * x1, x2 - x0 + h * x2, x0, y1 - y0 + g * y1, y2 - y0 + h * y2, y0, g, h, 1};
}

} // namespace

Point mapped(const Homography& h, const Point& p) {
  // The division by w makes far parts shrink; for affine maps w is 1.
  const double w = h[6] * p.x + h[7] * p.y + h[8];
  return {(h[0] * p.x + h[1] * p.y + h[2]) / w, (h[3] * p.x + h[4] * p.y + h[5]) / w};
}

ScannerSettings scannerFor(const KindInfo& kind, double exposure) {
  ScannerSettings s;
  // The caller's factor comes on top of the film setting: 1.1 gives 0.99 for a transmissive kind
  // and 1.1 for a reflective one.
  s.exposure = exposure * (kind.transmissive ? kFilmExposure : 1.0);
  return s;
}

Spectrum inkSpectrum(const Target& target, const Ink& ink, Engines& engines) {
  // A flat ink has the same level at every wavelength and needs no press or film model.
  if (ink.type == Ink::Flat) {
    Spectrum s;
    s.fill(ink.level);
    return s;
  }
  return target.kind->transmissive ? engines.film(ink.cmyk) : engines.print(ink.cmyk);
}

double overexposure(const Target& target, Engines& engines) {
  const VirtualScanner scanner(engines.d50(), scannerFor(*target.kind));
  const Rgb white = scanner.sensor(scanner.response(inkSpectrum(target, Ink{}, engines)));
  // The factor is meant for RenderOptions::exposure, which scannerFor applies to the same base
  // setting as here. If the darkest channel reads 0.8, the result is 1.03 / 0.8 = 1.2875.
  return 1.03 / *std::min_element(white.begin(), white.end());
}

Scan render(const Target& target, Engines& engines, const RenderOptions& options) {
  const Design& d = target.design;
  const VirtualScanner scanner(engines.d50(), scannerFor(*target.kind, options.exposure));
  // One entry per ink, in the order of d.inks, because inkAt returns an index into that list.
  // Doing this ahead spares the spectral work for each pixel.
  std::vector<Rgb> response;
  for (const Ink& ink : d.inks)
    response.push_back(scanner.response(inkSpectrum(target, ink, engines)));

  const double scale = (options.ppi > 0 ? options.ppi : target.kind->ppi) / target.kind->ppi;
  const double w = d.width * scale, h = d.height * scale;
  Homography map{scale, 0, 0, 0, scale, 0, 0, 0, 1};
  if (options.perspective) {
    // Photographed from below the card's centre: its top edge the shorter.
    const Homography unitToDesign{w, 0, 0, 0, h, 0, 0, 0, 1};
    // The top edge runs from 0.05 w to 0.93 w, the bottom edge over the full width. The inverse
    // below first brings the scaled design to the unit square that squareTo starts from.
    const Homography keystone = squareTo({{{0.05 * w, 0.02 * h}, {0.93 * w, 0}, {0, h}, {w, 0.97 * h}}});
    map = multiply(multiply(keystone, inverse(unitToDesign)), map);
  }
  if (options.rotation != 0) {
    const double t = options.rotation * M_PI / 180, c = std::cos(t), s = std::sin(t);
    // Turns about the middle (w / 2, h / 2). As y grows downwards, a positive angle looks
    // clockwise: at 90 degrees the top left corner goes to the top right.
    const Homography turn{c, -s, w / 2 - c * w / 2 + s * h / 2, s, c, h / 2 - s * w / 2 - c * h / 2, 0, 0, 1};
    map = multiply(turn, map);
  }
  // The four corners are enough to find the extent, since a projective map keeps straight edges
  // straight.
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const Point& p : {Point{0, 0}, Point{d.width, 0}, Point{0, d.height}, Point{d.width, d.height}}) {
    const Point q = mapped(map, p);
    left = std::min(left, q.x);
    top = std::min(top, q.y);
    right = std::max(right, q.x);
    bottom = std::max(bottom, q.y);
  }
  // Moves the smallest coordinates to 0 so that nothing is cut off. The inverse has to be taken
  // after this step, or samples would be looked up out of place.
  map = multiply(Homography{1, 0, -left, 0, 1, -top, 0, 0, 1}, map);
  const Homography back = inverse(map);

  Scan scan;
  scan.toPicture = map;
  Picture& pic = scan.picture;
  pic.width = static_cast<int>(std::lround(right - left));
  pic.height = static_cast<int>(std::lround(bottom - top));
  pic.ppi = target.kind->ppi * scale;
  pic.rgb.resize(static_cast<size_t>(pic.width) * pic.height * 3);
  // The noise is drawn pixel by pixel and channel by channel, so a seed gives the same picture
  // only as long as the loop order stays.
  Noise noise(options.seed);
  const double offsets[2] = {0.25, 0.75};
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      // The sensor integrates the light of the pixel: four samples.
      Rgb sum{0, 0, 0};
      for (double oy : offsets)
        for (double ox : offsets) {
          const Point p = mapped(back, {x + ox, y + oy});
          const bool inside = p.x >= 0 && p.y >= 0 && p.x < d.width && p.y < d.height;
          // Points off the design, such as the wedges a rotation leaves, take the background ink.
          const Rgb& r = response[static_cast<size_t>(inside ? d.inkAt(p.x, p.y) : d.background)];
          for (int c = 0; c < 3; ++c)
            sum[c] += r[c] / 4;
        }
      // The samples are averaged as light, before the encoding; averaging encoded values would
      // give edges another tone.
      const Rgb v = scanner.encode(scanner.sensor(sum));
      uint16_t* out = pic.at(x, y);
      for (int c = 0; c < 3; ++c) {
        const double n = options.noise ? scanner.settings().noise * noise.normal() : 0.0;
        // Without the clamp, noise near black or white would leave the 16-bit range.
        out[c] = static_cast<uint16_t>(std::lround(std::clamp(v[c] + n, 0.0, 1.0) * 65535));
      }
    }
  return scan;
}

Picture turnedClockwise(const Picture& p) {
  Picture out;
  out.width = p.height;
  out.height = p.width;
  out.ppi = p.ppi;
  out.rgb.resize(p.rgb.size());
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      std::copy_n(p.at(x, y), 3, out.at(p.height - 1 - y, x));
  return out;
}

// A half turn, not a flip: both coordinates are reversed, so text stays readable once turned back.
// Reading from p, not from the copy, keeps pixels from being overwritten before use.
Picture upsideDown(const Picture& p) {
  Picture out = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      std::copy_n(p.at(x, y), 3, out.at(p.width - 1 - x, p.height - 1 - y));
  return out;
}

// Reverses the columns only, which no turn can undo.
Picture mirrored(const Picture& p) {
  Picture out = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      std::copy_n(p.at(x, y), 3, out.at(p.width - 1 - x, y));
  return out;
}

} // namespace scantargets
