/*
 * Draws the scene in immediate-mode OpenGL: triangles in their corner colours or one solid colour,
 * and spheres through GLU. A group is itself a drawable, so groups can nest, and a call on the
 * outer one travels down to the single objects. Those decide in render whether they are shown and
 * then draw in Redraw.
 */
#include "SceneObjects.h"

#include "Errors.h"
#include "GLCalls.h"

namespace {
// Null members fail as the program's null-object failure.
template <typename T>
T& member(const std::shared_ptr<T>& p) {
  if (!p)
    throw vdt::shell::MissingObjectException("a scene object without its member");
  return *p;
}
}  // namespace

CoordinateGL::CoordinateGL(double x, double y, double z, ColourValue colour) : x(x), y(y), z(z) {
  setColour(colour);
}

void CoordinateGL::setColour(ColourValue colour) {
  // Each byte is scaled to 0..1, so 0xFF8000 gives 1, about 0.502 and 0.
  Red = float(double((colour >> 16) & 255) / 255.0);
  green = float(double((colour >> 8) & 255) / 255.0);
  blue = float(double(colour & 255) / 255.0);
}

void ObjectGLBase::render(bool flag) {
  if (visible && handlesRedraw())
    Redraw(flag);
}

TriangleGL::TriangleGL(CoordinateGLPtr c1, CoordinateGLPtr c2, CoordinateGLPtr c3)
    : corner1(std::move(c1)), corner2(std::move(c2)), corner3(std::move(c3)) {}

void TriangleGL::Redraw(bool) {
  const auto& gl = GLCalls::gl();
  gl.Begin(GL_TRIANGLES);
  for (const CoordinateGLPtr* c : {&corner1, &corner2, &corner3}) {
    const CoordinateGL& v = member(*c);
    // The solid colour replaces the corner colours only while drawing; they stay stored and return
    // when it is switched off. Opacity goes out as alpha and shows only with blending enabled.
    if (UseSolid)
      gl.Color4f(float(double((solidColor >> 16) & 255) / 255.0), float(double((solidColor >> 8) & 255) / 255.0),
                 float(double(solidColor & 255) / 255.0), float(opacity));
    else
      gl.Color4f(v.Red, v.green, v.blue, float(opacity));
    gl.Vertex3d(v.x, v.y, v.z);
  }
  gl.End();
}

// One visible member is enough; an empty group counts as not visible.
bool OpenGLGroup::GetIsVisible() const {
  for (const auto& o : objects)
    if (member(o).GetIsVisible())
      return true;
  return false;
}

// The first member speaks for the group, even if others were set differently on their own.
double OpenGLGroup::GetOpacity() const { return objects.isEmpty() ? 1.0 : member(objects.first()).GetOpacity(); }

// 0 is also black, so only GetUsesSolidColor tells whether a solid colour is in use.
ColourValue OpenGLGroup::GetSolidColor() const {
  for (const auto& o : objects)
    if (member(o).GetUsesSolidColor())
      return o->GetSolidColor();
  return 0;
}

bool OpenGLGroup::GetUsesSolidColor() const {
  for (const auto& o : objects)
    if (member(o).GetUsesSolidColor())
      return true;
  return false;
}

void OpenGLGroup::render(bool flag) {
  for (const auto& o : objects)
    member(o).render(flag);
}

void OpenGLGroup::SetIsVisible(bool visible) {
  for (const auto& o : objects)
    member(o).SetIsVisible(visible);
}

// Nothing is stored in the group, so a member added later keeps its own opacity.
void OpenGLGroup::setOpacity(double opacity) {
  for (const auto& o : objects)
    member(o).setOpacity(opacity);
}

void OpenGLGroup::setUseSolidColour(bool use, ColourValue colour) {
  for (const auto& o : objects)
    member(o).setUseSolidColour(use, colour);
}

SphereGL::SphereGL(Point3DPtr centre, double radius) : position(std::move(centre)), radius(radius) {}

void SphereGL::Render() {
  // A sphere without a centre draws nothing.
  if (!position)
    return;
  const auto& gl = GLCalls::gl();
  GLUquadric* q = gl.NewQuadric();
  gl.QuadricNormals(q, GLU_SMOOTH);
  gl.QuadricTexture(q, GL_TRUE);
  gl.QuadricDrawStyle(q, GLU_FILL);
  gl.Translatef(float(position->x), float(position->y), float(position->z));
  gl.Color4f(float(double((foreColor >> 16) & 255) / 255.0), float(double((foreColor >> 8) & 255) / 255.0),
             float(double(foreColor & 255) / 255.0), 1.0f);
  gl.Sphere(q, radius, 32, 32);
  // A quadric is made on each call, so it has to be freed here or every frame would leak one.
  gl.DeleteQuadric(q);
}
