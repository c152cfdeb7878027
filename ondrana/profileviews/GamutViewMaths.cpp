/*
 * Pure functions that GamutWindow calls for its camera, drawing order, shading and point colours.
 * They keep no state: the zoom offset and the render list belong to the caller and are changed
 * through references. compareRenderItems supplies the rule for sortRenderOrder, and
 * shadedCornerNormal gets its blend weight from interpolateTable.
 */
#include "profileviews/GamutViewMaths.h"

#include "core/GamutDescription.h"

#include <algorithm>
#include <cmath>

namespace GamutViewMaths {

void scenePoint(double L, double a, double b, double out[3]) {
  out[0] = a;
  out[1] = b;
  out[2] = L - 50;
}

int wrapAngle(int angle) { return (angle + 360) % 360; }

// The sum is cut to a whole degree before wrapping: 350 with a drag of 30 pixels gives 365, then
// 5.
double dragAngle(double angle, int delta) { return wrapAngle(int(angle + delta * 0.5)); }

bool wheelZoom(float& zoomOffset, int delta, double viewExtent, double minViewExtent) {
  // A wheel step of 120 moves the offset by 4.8. A refused step leaves the offset as it was
  // instead of clamping it to the floor.
  const float candidate = float(zoomOffset + delta * 0.04);
  if (candidate + viewExtent > minViewExtent) {
    zoomOffset = candidate;
    return true;
  }
  return false;
}

ProjectionBox projectionBox(int width, int height, float zoomOffset, double viewExtent, double minViewExtent) {
  // Half the visible height; the width follows the aspect ratio. An 800 x 400 view with extent 200
  // and offset 0 gives h = 100 and w = 200.
  const double h = std::max(zoomOffset + viewExtent, minViewExtent) * 0.5;
  const float ratio = height > 0 ? float(width) / float(height) : 1.f;
  const double w = h * ratio;
  return {-w, w, -h, h, -1000, 1000};
}

namespace {
bool translucent(const GamutRenderItem& item) {
  const int mode = item.gamut ? item.gamut->drawMode : 0;
  return (mode & GamutDescription::DrawFaces) && (mode & GamutDescription::DrawTranslucent);
}
} // namespace

int compareRenderItems(const GamutRenderItem& a, const GamutRenderItem& b) {
  const bool ta = translucent(a);
  const bool tb = translucent(b);
  // Two translucent items count as equal, so the sort must be stable to keep them in list order.
  if (ta && tb)
    return 0;
  if (ta != tb)
    return ta ? 1 : -1;
  return a.depth < b.depth ? -1 : a.depth > b.depth ? 1 : 0;
}

void sortRenderOrder(std::vector<GamutRenderItem>& items, int n) {
  n = std::clamp(n, 0, int(items.size()));
  std::stable_sort(items.begin(), items.begin() + n,
                   [](const GamutRenderItem& a, const GamutRenderItem& b) { return compareRenderItems(a, b) < 0; });
}

// Needs at least two knots in ascending order. Bisection narrows lo and hi to the neighbours
// around x; outside the table the first or last pair is used.
double interpolateTable(const double* xs, const double* ys, int n, double x) {
  int lo = 0;
  int hi = n - 1;
  if (x < xs[0]) {
    hi = 1;
  } else if (x > xs[n - 1]) {
    lo = n - 2;
  } else {
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      if (x < xs[mid])
        hi = mid;
      else
        lo = mid;
    }
  }
  const double width = xs[hi] - xs[lo];
  if (width == 0)
    return 0;
  const double u = (x - xs[lo]) / width;
  return (1 - u) * ys[lo] + u * ys[hi];
}

void shadedCornerNormal(const float vertexNormal[3], const float faceNormal[3], float out[3]) {
  // Looked up with three times the distance between the normals: up to 0.1 the vertex normal
  // stays, at about 0.133 the blend is half, and from about 0.167 the face normal takes over.
  static const double xs[] = {0, 0.3, 0.4, 0.5, 1000};
  static const double ys[] = {0, 0, 0.5, 1, 1};
  double d2 = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = double(vertexNormal[k]) - double(faceNormal[k]);
    d2 += d * d;
  }
  const double t = interpolateTable(xs, ys, 5, 3 * std::sqrt(d2));
  for (int k = 0; k < 3; ++k)
    out[k] = float((1 - t) * vertexNormal[k] + t * faceNormal[k]);
}

namespace {
double labInverse(float f) {
  const double f3 = double(f) * f * f;
  // The cube and the straight line meet near f = 0.207, which is L* = 8.
  return f3 > 0.008856 ? f3 : (f - 16.0 / 116.0) / 7.787;
}
double encode(double c) {
  // Clips colours outside sRGB first; a negative base would make pow return NaN.
  c = std::clamp(c, 0.0, 1.0);
  return 255 * (c > 0.0031308 ? 1.055 * std::pow(c, 1 / 2.4) - 0.055 : 12.92 * c);
}
} // namespace

void labToRgb(double L, double a, double b, double& R, double& G, double& B) {
  const float fy = float((L + 16) / 116);
  const float fx = float(a / 500 + fy);
  const float fz = float(fy - b / 200);
  const double Y = labInverse(fy);
  const double X = labInverse(fx) * 0.95047;
  const double Z = labInverse(fz) * 1.08883;
  R = encode(3.2406 * X - 1.5372 * Y - 0.4986 * Z);
  G = encode(-0.9689 * X + 1.8758 * Y + 0.0415 * Z);
  B = encode(0.0557 * X - 0.204 * Y + 1.057 * Z);
}

} // namespace GamutViewMaths
