#pragma once
// The arithmetic of the gamut window, free of OpenGL so each rule stands on
// its own: scene placement, camera angles and zoom, the projection box, the
// order gamuts are drawn in, the shading blend and the colour of a point.

#include <vector>

class GamutDescription;

namespace GamutViewMaths {

// A gamut and its nearest depth at this paint.
struct GamutRenderItem {
  GamutDescription* gamut = nullptr;
  float depth = 0;
};

// Where an L*a*b* colour lies in the scene: (a*, b*, L* - 50).
void scenePoint(double L, double a, double b, double out[3]);

// (angle + 360) remainder 360 on integers: the remainder keeps the
// dividend's sign, so -400 gives -40.
int wrapAngle(int angle);
// An angle after a drag of delta pixels at half a degree per pixel.
double dragAngle(double angle, int delta);
// The wheel: accepts the new offset only while the visible height stays
// above the floor. True when it changed.
bool wheelZoom(float& zoomOffset, int delta, double viewExtent, double minViewExtent);

struct ProjectionBox {
  double left, right, bottom, top, nearPlane, farPlane;
};
// The orthographic box of a width x height view.
ProjectionBox projectionBox(int width, int height, float zoomOffset, double viewExtent, double minViewExtent);

// Opaque gamuts first, by depth (the farthest nearest triangle first);
// translucent ones after them, in list order. -1, 0 or 1.
int compareRenderItems(const GamutRenderItem& a, const GamutRenderItem& b);
// Sorts the first n items by compareRenderItems, equal items keeping their
// order.
void sortRenderOrder(std::vector<GamutRenderItem>& items, int n);

// Piecewise-linear lookup; the end segments extend beyond the knots and a
// zero-width segment gives 0.
double interpolateTable(const double* xs, const double* ys, int n, double x);
// A corner's normal: its averaged vertex normal near the face normal, the
// face normal far from it, blended between.
void shadedCornerNormal(const float vertexNormal[3], const float faceNormal[3], float out[3]);

// CIELAB to sRGB (D65 white), each channel 0 to 255, not rounded.
void labToRgb(double L, double a, double b, double& R, double& G, double& B);

} // namespace GamutViewMaths
