/*
 * Follows PictureGL from picture to screen: first the bytes made from a QImage, then the GL calls
 * for upload, drawing and release. GLRecorder gives the calls back as text in the order they came,
 * so the checks compare lists, and clear() separates one phase from the next.
 */
#include "GLRecorder.h"
#include "PictureGL.h"

#include <gtest/gtest.h>

using namespace gamuttest;

namespace {

TEST(PictureGL, BufferRunsFromTheTopRowWithOpacityAsAlpha) {
  QImage picture(2, 2, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(10, 20, 30, 255));
  picture.setPixel(1, 0, qRgba(40, 50, 60, 0));
  picture.setPixel(0, 1, qRgba(70, 80, 90, 255));
  picture.setPixel(1, 1, qRgba(100, 110, 120, 255));
  const QByteArray b = PictureGL::pictureToGLtex(picture);
  ASSERT_EQ(b.size(), 16);
  EXPECT_EQ(b.mid(0, 4).toHex(' '), QByteArray("0a 14 1e ff"));
  // Fully masked (transparent): alpha 0.
  EXPECT_EQ(quint8(b.at(7)), 0);
  // Two pixels of four bytes fill bytes 0 to 7, so byte 8 starts the second row with pixel (0, 1):
  // 70, 80, 90 is 46 50 5a in hex.
  EXPECT_EQ(b.mid(8, 4).toHex(' '), QByteArray("46 50 5a ff"));
}

TEST(PictureGL, UploadsOnceAndDrawsTheFloorSquare) {
  GLRecorder gl;
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(QColor(1, 2, 3));
  {
    // The block ends p before the last check, so the calls compared there cover its whole life.
    PictureGL p(one);
    EXPECT_EQ(p.texture, 7u);
    EXPECT_EQ(gl.calls().mid(0, 6),
              QStringList({call("GenTextures", {1}), call("BindTexture", {GL_TEXTURE_2D, 7}),
                           call("TexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}),
                           call("TexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}),
                           call("TexImage2D", {GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE}),
                           QStringLiteral("pixels 01 02 03 ff")}));
    gl.clear();
    p.Render();
    // The square is 256 units wide at y -1. Texture row 0, the picture's top, lies along z -128,
    // and the texture is unbound at the end.
    EXPECT_EQ(gl.calls(),
              QStringList({call("BindTexture", {GL_TEXTURE_2D, 7}), call("Enable", {GL_TEXTURE_2D}),
                           call("Begin", {GL_QUADS}), call("Color4d", {1, 1, 1, 1}), call("Normal3d", {0, 1, 0}),
                           call("TexCoord2f", {0, 0}), call("Vertex3f", {-128, -1, -128}), call("Normal3d", {0, 1, 0}),
                           call("TexCoord2f", {1, 0}), call("Vertex3f", {128, -1, -128}), call("Normal3d", {0, 1, 0}),
                           call("TexCoord2f", {1, 1}), call("Vertex3f", {128, -1, 128}), call("Normal3d", {0, 1, 0}),
                           call("TexCoord2f", {0, 1}), call("Vertex3f", {-128, -1, 128}), call("End"),
                           call("BindTexture", {GL_TEXTURE_2D, 0})}));
    gl.clear();
    p.Destructor();
    // A second call must add nothing: the final list holds one delete of texture 7.
    p.Destructor();
    EXPECT_EQ(p.texture, 0u);
  }
  EXPECT_EQ(gl.calls(), QStringList({call("Flush"), call("DeleteTextures", {1, 7})}));
}

}  // namespace
