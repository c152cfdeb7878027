#pragma once
// A picture uploaded once as an OpenGL texture and drawn as the 256 x 256
// floor square of the scene, just below L* 0 (y = -1), its top edge at
// b* = +128 and its left edge at a* = -128.

#include "GLCalls.h"
#include "SceneObjects.h"

#include <QByteArray>
#include <QImage>

#include <array>

class PictureGL {
 public:
  // Needs the current OpenGL context; the picture's transparency becomes the
  // texture's alpha.
  explicit PictureGL(const QImage& picture);
  virtual ~PictureGL();
  PictureGL(const PictureGL&) = delete;
  PictureGL& operator=(const PictureGL&) = delete;

  // Deletes the texture once; later calls do nothing.
  virtual void Destructor();
  virtual void Render();

  // Row by row from the top, red, green, blue, alpha per pixel.
  static QByteArray pictureToGLtex(const QImage& picture);

  QImage inputPicture;
  GLuint texture = 0;
  std::array<Point3DPtr, 4> Vertices;

 private:
  static GLuint initTexture(const QByteArray& buffer, int width, int height);
};
