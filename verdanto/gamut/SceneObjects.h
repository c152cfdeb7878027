#pragma once
// The drawables of the gamut viewer's scene: points, coloured vertices,
// triangles, groups of drawables and spheres. Scene coordinates are Lab:
// x = a*, y = L*, z = -b*. Everything is shared by reference; a change to a
// shared point or vertex shows wherever it is used at the next frame.

#include <QVector>

#include <cstdint>
#include <memory>

// A colour value: red in bits 16..23, green in 8..15, blue in 0..7; the top
// byte plays no part.
using ColourValue = uint32_t;
constexpr ColourValue colourValue(int r, int g, int b) {
  return (ColourValue(r & 255) << 16) | (ColourValue(g & 255) << 8) | ColourValue(b & 255);
}

class Point3D {
 public:
  Point3D(double x, double y, double z) : x(x), y(y), z(z) {}
  virtual ~Point3D() = default;
  double x;
  double y;
  double z;
};
using Point3DPtr = std::shared_ptr<Point3D>;

class CoordinateGL {
 public:
  CoordinateGL(double x, double y, double z, ColourValue colour);
  virtual ~CoordinateGL() = default;
  virtual void setColour(ColourValue colour);

  float blue = 0;
  float green = 0;
  float Red = 0;
  double x;
  double y;
  double z;
};
using CoordinateGLPtr = std::shared_ptr<CoordinateGL>;

class ObjectGL {
 public:
  virtual ~ObjectGL() = default;
  virtual bool GetIsVisible() const = 0;
  virtual double GetOpacity() const = 0;
  virtual ColourValue GetSolidColor() const = 0;
  virtual bool GetUsesSolidColor() const = 0;
  virtual void render(bool flag) = 0;
  virtual void SetIsVisible(bool visible) = 0;
  virtual void setOpacity(double opacity) = 0;
  virtual void setUseSolidColour(bool use, ColourValue colour) = 0;
};
using ObjectGLPtr = std::shared_ptr<ObjectGL>;

// One drawable with its own visibility, opacity and solid colour; the
// subclass draws itself in Redraw.
class ObjectGLBase : public ObjectGL {
 public:
  bool GetIsVisible() const override { return visible; }
  double GetOpacity() const override { return opacity; }
  ColourValue GetSolidColor() const override { return solidColor; }
  bool GetUsesSolidColor() const override { return UseSolid; }
  void render(bool flag) override;
  void SetIsVisible(bool value) override { visible = value; }
  void setOpacity(double value) override { opacity = value; }
  void setUseSolidColour(bool use, ColourValue colour) override {
    UseSolid = use;
    solidColor = colour;
  }

  double opacity = 1.0;
  ColourValue solidColor = 0;
  bool UseSolid = false;
  bool visible = true;

 protected:
  // False when the class draws nothing of its own.
  virtual bool handlesRedraw() const { return false; }
  virtual void Redraw(bool) {}
};

class TriangleGL : public ObjectGLBase {
 public:
  TriangleGL(CoordinateGLPtr corner1, CoordinateGLPtr corner2, CoordinateGLPtr corner3);
  const CoordinateGLPtr& corner(int index) const { return index == 0 ? corner1 : index == 1 ? corner2 : corner3; }

 protected:
  bool handlesRedraw() const override { return true; }
  void Redraw(bool flag) override;

 private:
  CoordinateGLPtr corner1;
  CoordinateGLPtr corner2;
  CoordinateGLPtr corner3;
};
using TriangleGLPtr = std::shared_ptr<TriangleGL>;

// Members in drawing order; the group answers from its members and hands
// every change on to them.
class OpenGLGroup : public ObjectGL {
 public:
  bool GetIsVisible() const override;
  double GetOpacity() const override;
  ColourValue GetSolidColor() const override;
  bool GetUsesSolidColor() const override;
  void render(bool flag) override;
  void SetIsVisible(bool visible) override;
  void setOpacity(double opacity) override;
  void setUseSolidColour(bool use, ColourValue colour) override;

  QVector<ObjectGLPtr> objects;
};
using OpenGLGroupPtr = std::shared_ptr<OpenGLGroup>;

// A sphere drawn with a GLU quadric. Render leaves its translation in the
// current matrix: callers push and pop around it.
class SphereGL {
 public:
  SphereGL(Point3DPtr centre, double radius);
  virtual ~SphereGL() = default;
  virtual void Render();

  ColourValue foreColor = colourValue(255, 255, 255);
  Point3DPtr position;
  double radius;
};
using SphereGLPtr = std::shared_ptr<SphereGL>;
