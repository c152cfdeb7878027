/*
 * Converts a picture to RGBA bytes, uploads them as a texture on construction and draws that
 * texture on a fixed square at each Render. Construction, drawing and deletion all issue OpenGL
 * calls, so each needs a current context in which the texture name is valid.
 */
#include "PictureGL.h"

#include "GLCalls.h"

namespace {
const float textureCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}  // namespace

PictureGL::PictureGL(const QImage& picture) : inputPicture(picture) {
  const QByteArray buffer = pictureToGLtex(picture);
  texture = initTexture(buffer, picture.width(), picture.height());
  // Same order as textureCorners, since Render pairs them by index. The scene's z is -b*, so z =
  // -128 is the b* = +128 edge, where the picture's first row goes.
  Vertices = {std::make_shared<Point3D>(-128, -1, -128), std::make_shared<Point3D>(128, -1, -128),
              std::make_shared<Point3D>(128, -1, 128), std::make_shared<Point3D>(-128, -1, 128)};
}

// Inside a destructor the virtual call resolves to this class, so a subclass's override of
// Destructor is not reached from here.
PictureGL::~PictureGL() { Destructor(); }

QByteArray PictureGL::pictureToGLtex(const QImage& picture) {
  // The mask of a picture with an alpha channel is its transparency, so the
  // alpha written (255 minus the mask) is the pixel's own opacity.
  const QImage rgba = picture.convertToFormat(QImage::Format_ARGB32);
  // Left uninitialised because the loop writes each byte. Four bytes per pixel also satisfy
  // OpenGL's default row alignment without padding.
  QByteArray buffer(rgba.width() * rgba.height() * 4, Qt::Uninitialized);
  char* out = buffer.data();
  for (int y = 0; y < rgba.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgba.constScanLine(y));
    for (int x = 0; x < rgba.width(); ++x) {
      const QRgb p = line[x];
      *out++ = char(qRed(p));
      *out++ = char(qGreen(p));
      *out++ = char(qBlue(p));
      *out++ = char(qAlpha(p));
    }
  }
  return buffer;
}

GLuint PictureGL::initTexture(const QByteArray& buffer, int width, int height) {
  const auto& gl = GLCalls::gl();
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would be
  // incomplete without this.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, buffer.constData());
  return name;
}

void PictureGL::Render() {
  const auto& gl = GLCalls::gl();
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.Enable(GL_TEXTURE_2D);
  gl.Begin(GL_QUADS);
  gl.Color4d(1, 1, 1, 1);
  for (int i = 0; i < 4; ++i) {
    gl.Normal3d(0, 1, 0);
    gl.TexCoord2f(textureCorners[i][0], textureCorners[i][1]);
    gl.Vertex3f(float(Vertices[i]->x), float(Vertices[i]->y), float(Vertices[i]->z));
  }
  gl.End();
  // Unbinds the picture so that geometry drawn later does not sample it.
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

void PictureGL::Destructor() {
  if (texture == 0)
    return;
  const auto& gl = GLCalls::gl();
  gl.Flush();
  gl.DeleteTextures(1, &texture);
  texture = 0;
}
