#pragma once
// Every fixed-function OpenGL and GLU call of the programs' gamut views goes
// through this one table, so a view can be driven offscreen with a recording
// table and the exact sequence of calls checked. The default table calls the
// system's libGL and libGLU directly.

#include <GL/gl.h>
#include <GL/glu.h>

struct GLCallTable {
  void (*Begin)(GLenum mode);
  void (*End)();
  void (*Color3f)(GLfloat r, GLfloat g, GLfloat b);
  void (*Color4f)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
  void (*Color4d)(GLdouble r, GLdouble g, GLdouble b, GLdouble a);
  void (*Vertex3d)(GLdouble x, GLdouble y, GLdouble z);
  void (*Vertex3f)(GLfloat x, GLfloat y, GLfloat z);
  void (*Normal3d)(GLdouble x, GLdouble y, GLdouble z);
  void (*TexCoord2f)(GLfloat s, GLfloat t);
  void (*Translatef)(GLfloat x, GLfloat y, GLfloat z);
  void (*Translated)(GLdouble x, GLdouble y, GLdouble z);
  void (*Scaled)(GLdouble x, GLdouble y, GLdouble z);
  void (*Rotated)(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
  void (*MatrixMode)(GLenum mode);
  void (*LoadIdentity)();
  void (*PushMatrix)();
  void (*PopMatrix)();
  void (*Enable)(GLenum cap);
  void (*BlendFunc)(GLenum sfactor, GLenum dfactor);
  void (*Hint)(GLenum target, GLenum mode);
  void (*LineWidth)(GLfloat width);
  void (*Viewport)(GLint x, GLint y, GLsizei w, GLsizei h);
  void (*Ortho)(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
  void (*ClearColor)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
  void (*Clear)(GLbitfield mask);
  void (*FrontFace)(GLenum mode);
  void (*Lightfv)(GLenum light, GLenum pname, const GLfloat* params);
  void (*ColorMaterial)(GLenum face, GLenum mode);
  void (*Materialfv)(GLenum face, GLenum pname, const GLfloat* params);
  void (*Materialf)(GLenum face, GLenum pname, GLfloat param);
  void (*GenTextures)(GLsizei n, GLuint* names);
  void (*BindTexture)(GLenum target, GLuint name);
  void (*TexParameteri)(GLenum target, GLenum pname, GLint param);
  void (*TexImage2D)(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border,
                     GLenum format, GLenum type, const void* pixels);
  void (*DeleteTextures)(GLsizei n, const GLuint* names);
  void (*Flush)();
  GLUquadric* (*NewQuadric)();
  void (*QuadricNormals)(GLUquadric* q, GLenum normals);
  void (*QuadricTexture)(GLUquadric* q, GLboolean texture);
  void (*QuadricDrawStyle)(GLUquadric* q, GLenum style);
  void (*Sphere)(GLUquadric* q, GLdouble radius, GLint slices, GLint stacks);
  void (*DeleteQuadric)(GLUquadric* q);
  void (*Disable)(GLenum cap);
  void (*PolygonMode)(GLenum face, GLenum mode);
  void (*CullFace)(GLenum mode);
  void (*ShadeModel)(GLenum mode);
  void (*PixelStorei)(GLenum pname, GLint param);
  void (*Normal3f)(GLfloat x, GLfloat y, GLfloat z);
  void (*Color4ub)(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
  void (*ColorMask)(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
  void (*VertexPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
  void (*NormalPointer)(GLenum type, GLsizei stride, const void* pointer);
  void (*EnableClientState)(GLenum array);
  void (*DisableClientState)(GLenum array);
  void (*DrawElements)(GLenum mode, GLsizei count, GLenum type, const void* indices);
  void (*GetFloatv)(GLenum pname, GLfloat* params);
  void (*TexEnvi)(GLenum target, GLenum pname, GLint param);
  void (*Disk)(GLUquadric* q, GLdouble inner, GLdouble outer, GLint slices, GLint loops);
};

namespace GLCalls {

// The table in use.
const GLCallTable& gl();
// The table of the system's own functions.
GLCallTable system();
// Replaces the table in use (tests); system() puts the real one back.
void use(const GLCallTable& table);

}  // namespace GLCalls
