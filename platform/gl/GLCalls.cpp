/*
 * Holds one process-wide table of OpenGL and GLU function pointers and lets callers read or
 * replace it. The table starts out filled by system(); gl() hands out a read-only reference to it,
 * and use() overwrites its contents in place. Since the object itself stays put, a reference
 * obtained earlier from gl() sees a later replacement too.
 */
#include "GLCalls.h"

namespace GLCalls {

GLCallTable system() {
  // Value-initialisation leaves an entry that is not assigned below null, so a new member of
  // GLCallTable needs its line here as well as in the recording table.
  GLCallTable t{};
  t.Begin = ::glBegin;
  t.End = ::glEnd;
  t.Color3f = ::glColor3f;
  t.Color4f = ::glColor4f;
  t.Color4d = ::glColor4d;
  t.Vertex3d = ::glVertex3d;
  t.Vertex3f = ::glVertex3f;
  t.Normal3d = ::glNormal3d;
  t.TexCoord2f = ::glTexCoord2f;
  t.Translatef = ::glTranslatef;
  t.Translated = ::glTranslated;
  t.Scaled = ::glScaled;
  t.Rotated = ::glRotated;
  t.MatrixMode = ::glMatrixMode;
  t.LoadIdentity = ::glLoadIdentity;
  t.PushMatrix = ::glPushMatrix;
  t.PopMatrix = ::glPopMatrix;
  t.Enable = ::glEnable;
  t.BlendFunc = ::glBlendFunc;
  t.Hint = ::glHint;
  t.LineWidth = ::glLineWidth;
  t.Viewport = ::glViewport;
  t.Ortho = ::glOrtho;
  t.ClearColor = ::glClearColor;
  t.Clear = ::glClear;
  t.FrontFace = ::glFrontFace;
  t.Lightfv = ::glLightfv;
  t.ColorMaterial = ::glColorMaterial;
  t.Materialfv = ::glMaterialfv;
  t.Materialf = ::glMaterialf;
  t.GenTextures = ::glGenTextures;
  t.BindTexture = ::glBindTexture;
  t.TexParameteri = ::glTexParameteri;
  t.TexImage2D = ::glTexImage2D;
  t.DeleteTextures = ::glDeleteTextures;
  t.Flush = ::glFlush;
  t.NewQuadric = ::gluNewQuadric;
  t.QuadricNormals = ::gluQuadricNormals;
  t.QuadricTexture = ::gluQuadricTexture;
  t.QuadricDrawStyle = ::gluQuadricDrawStyle;
  t.Sphere = ::gluSphere;
  t.DeleteQuadric = ::gluDeleteQuadric;
  t.Disable = ::glDisable;
  t.PolygonMode = ::glPolygonMode;
  t.CullFace = ::glCullFace;
  t.ShadeModel = ::glShadeModel;
  t.PixelStorei = ::glPixelStorei;
  t.Normal3f = ::glNormal3f;
  t.Color4ub = ::glColor4ub;
  t.ColorMask = ::glColorMask;
  t.VertexPointer = ::glVertexPointer;
  t.NormalPointer = ::glNormalPointer;
  t.EnableClientState = ::glEnableClientState;
  t.DisableClientState = ::glDisableClientState;
  t.DrawElements = ::glDrawElements;
  t.GetFloatv = ::glGetFloatv;
  t.TexEnvi = ::glTexEnvi;
  t.Disk = ::gluDisk;
  return t;
}

namespace {
GLCallTable& current() {
  // Built on the first call, so it is ready even for static initialisers elsewhere.
  static GLCallTable table = system();
  return table;
}
}  // namespace

const GLCallTable& gl() { return current(); }

// Copies the table, so the argument may be a temporary.
void use(const GLCallTable& table) { current() = table; }

}  // namespace GLCalls
