/*
 * Turns GL and GLU calls into lines of text in one process-wide list. Constructing a GLRecorder
 * empties the list and installs a table whose entries format their arguments and append a line;
 * the query methods read that same list, and destruction puts the system table back. The table
 * holds plain function pointers, so its lambdas cannot capture a recorder, which is why the list
 * is not a member. Recorders therefore share their state: a second one empties the first one's
 * log, and whichever is destroyed first ends recording for both.
 */
#include "GLRecorder.h"

#include <QByteArray>

namespace gamuttest {

namespace {

QStringList& recorded() {
  static QStringList log;
  return log;
}

// Six significant digits hide the difference between float and double arguments: 0.1f widens to
// 0.100000001 and is still written as 0.1.
QString num(double v) { return QString::number(v, 'g', 6); }

// Each value is widened to double before formatting, so a GLubyte or GLboolean is logged as a
// number and not as a character. Without values the line is the bare name.
template <typename... T>
void rec(const char* name, T... values) {
  QStringList parts{QString::fromLatin1(name)};
  ((parts << num(double(values))), ...);
  recorded() << parts.join(' ');
}

// Only its address is used: it gives NewQuadric a non-null result, and the quadric entries below
// ignore the pointer they receive.
char quadricStorage;

GLCallTable recordingTable() {
  GLCallTable t{};
  t.Begin = [](GLenum m) { rec("Begin", m); };
  t.End = [] { rec("End"); };
  t.Color3f = [](GLfloat r, GLfloat g, GLfloat b) { rec("Color3f", r, g, b); };
  t.Color4f = [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) { rec("Color4f", r, g, b, a); };
  t.Color4d = [](GLdouble r, GLdouble g, GLdouble b, GLdouble a) { rec("Color4d", r, g, b, a); };
  t.Vertex3d = [](GLdouble x, GLdouble y, GLdouble z) { rec("Vertex3d", x, y, z); };
  t.Vertex3f = [](GLfloat x, GLfloat y, GLfloat z) { rec("Vertex3f", x, y, z); };
  t.Normal3d = [](GLdouble x, GLdouble y, GLdouble z) { rec("Normal3d", x, y, z); };
  t.TexCoord2f = [](GLfloat s, GLfloat u) { rec("TexCoord2f", s, u); };
  t.Translatef = [](GLfloat x, GLfloat y, GLfloat z) { rec("Translatef", x, y, z); };
  t.Translated = [](GLdouble x, GLdouble y, GLdouble z) { rec("Translated", x, y, z); };
  t.Scaled = [](GLdouble x, GLdouble y, GLdouble z) { rec("Scaled", x, y, z); };
  t.Rotated = [](GLdouble a, GLdouble x, GLdouble y, GLdouble z) { rec("Rotated", a, x, y, z); };
  t.MatrixMode = [](GLenum m) { rec("MatrixMode", m); };
  t.LoadIdentity = [] { rec("LoadIdentity"); };
  t.PushMatrix = [] { rec("PushMatrix"); };
  t.PopMatrix = [] { rec("PopMatrix"); };
  t.Enable = [](GLenum c) { rec("Enable", c); };
  t.BlendFunc = [](GLenum s, GLenum d) { rec("BlendFunc", s, d); };
  t.Hint = [](GLenum a, GLenum b) { rec("Hint", a, b); };
  t.LineWidth = [](GLfloat w) { rec("LineWidth", w); };
  t.Viewport = [](GLint x, GLint y, GLsizei w, GLsizei h) { rec("Viewport", x, y, w, h); };
  t.Ortho = [](GLdouble l, GLdouble r, GLdouble b, GLdouble u, GLdouble n, GLdouble f) {
    rec("Ortho", l, r, b, u, n, f);
  };
  t.ClearColor = [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) { rec("ClearColor", r, g, b, a); };
  t.Clear = [](GLbitfield m) { rec("Clear", m); };
  t.FrontFace = [](GLenum m) { rec("FrontFace", m); };
  // The light's and the material's blocks are read as four values, as
  // OpenGL reads them.
  t.Lightfv = [](GLenum l, GLenum p, const GLfloat* v) { rec("Lightfv", l, p, v[0], v[1], v[2], v[3]); };
  t.ColorMaterial = [](GLenum f, GLenum m) { rec("ColorMaterial", f, m); };
  t.Materialfv = [](GLenum f, GLenum p, const GLfloat* v) { rec("Materialfv", f, p, v[0], v[1], v[2], v[3]); };
  t.Materialf = [](GLenum f, GLenum p, GLfloat v) { rec("Materialf", f, p, v); };
  t.GenTextures = [](GLsizei n, GLuint* names) {
    // Names are predictable, so expected lines can be written in advance: a request for two gives
    // 7 and 8. Numbering restarts at 7 with each call.
    for (GLsizei i = 0; i < n; ++i)
      names[i] = GLuint(7 + i);
    rec("GenTextures", n);
  };
  t.BindTexture = [](GLenum target, GLuint name) { rec("BindTexture", target, name); };
  t.TexParameteri = [](GLenum target, GLenum p, GLint v) { rec("TexParameteri", target, p, v); };
  t.TexImage2D = [](GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format,
                    GLenum type, const void* pixels) {
    rec("TexImage2D", target, level, internal, w, h, border, format, type);
    // One TexImage2D call adds two lines, this being the second. It reads w * h * 4 bytes, so
    // pixels must be tightly packed with four bytes each; a single pixel 255, 128, 0, 255 becomes
    // "pixels ff 80 00 ff".
    recorded() << QStringLiteral("pixels ") +
                      QString::fromLatin1(QByteArray(static_cast<const char*>(pixels), w * h * 4).toHex(' '));
  };
  t.DeleteTextures = [](GLsizei n, const GLuint* names) { rec("DeleteTextures", n, names[0]); };
  t.Flush = [] { rec("Flush"); };
  t.NewQuadric = [] {
    rec("NewQuadric");
    return reinterpret_cast<GLUquadric*>(&quadricStorage);
  };
  t.QuadricNormals = [](GLUquadric*, GLenum n) { rec("QuadricNormals", n); };
  t.QuadricTexture = [](GLUquadric*, GLboolean b) { rec("QuadricTexture", b); };
  t.QuadricDrawStyle = [](GLUquadric*, GLenum s) { rec("QuadricDrawStyle", s); };
  t.Sphere = [](GLUquadric*, GLdouble r, GLint slices, GLint stacks) { rec("Sphere", r, slices, stacks); };
  t.DeleteQuadric = [](GLUquadric*) { rec("DeleteQuadric"); };
  t.Disable = [](GLenum c) { rec("Disable", c); };
  t.PolygonMode = [](GLenum f, GLenum m) { rec("PolygonMode", f, m); };
  t.CullFace = [](GLenum m) { rec("CullFace", m); };
  t.ShadeModel = [](GLenum m) { rec("ShadeModel", m); };
  t.PixelStorei = [](GLenum p, GLint v) { rec("PixelStorei", p, v); };
  t.Normal3f = [](GLfloat x, GLfloat y, GLfloat z) { rec("Normal3f", x, y, z); };
  t.Color4ub = [](GLubyte r, GLubyte g, GLubyte b, GLubyte a) { rec("Color4ub", r, g, b, a); };
  t.ColorMask = [](GLboolean r, GLboolean g, GLboolean b, GLboolean a) { rec("ColorMask", r, g, b, a); };
  // Array pointers are process addresses: only their layout is recorded.
  t.VertexPointer = [](GLint size, GLenum type, GLsizei stride, const void*) { rec("VertexPointer", size, type, stride); };
  t.NormalPointer = [](GLenum type, GLsizei stride, const void*) { rec("NormalPointer", type, stride); };
  t.EnableClientState = [](GLenum a) { rec("EnableClientState", a); };
  t.DisableClientState = [](GLenum a) { rec("DisableClientState", a); };
  // The indices drawn follow the call's own values.
  t.DrawElements = [](GLenum mode, GLsizei count, GLenum type, const void* indices) {
    QStringList parts{QStringLiteral("DrawElements"), num(mode), num(count), num(type)};
    // Indices are read only when they are 32-bit, and from client memory. Three indices 0, 1, 2
    // drawn with mode 4 give "DrawElements 4 3 5125 0 1 2"; for another type the line ends after
    // the type.
    if (type == GL_UNSIGNED_INT)
      for (GLsizei i = 0; i < count; ++i)
        parts << num(static_cast<const GLuint*>(indices)[i]);
    recorded() << parts.join(' ');
  };
  // Without a context the matrices are the identity.
  t.GetFloatv = [](GLenum p, GLfloat* v) {
    // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, in row or column order alike.
    // Other queries are logged but leave the caller's buffer untouched.
    if (p == GL_MODELVIEW_MATRIX || p == GL_PROJECTION_MATRIX)
      for (int i = 0; i < 16; ++i)
        v[i] = (i % 5 == 0) ? 1.f : 0.f;
    rec("GetFloatv", p);
  };
  t.TexEnvi = [](GLenum target, GLenum p, GLint v) { rec("TexEnvi", target, p, v); };
  t.Disk = [](GLUquadric*, GLdouble inner, GLdouble outer, GLint slices, GLint loops) {
    rec("Disk", inner, outer, slices, loops);
  };
  return t;
}

}  // namespace

GLRecorder::GLRecorder() {
  recorded().clear();
  GLCalls::use(recordingTable());
}

GLRecorder::~GLRecorder() {
  GLCalls::use(GLCalls::system());
  recorded().clear();
}

// Returned by value, so calls made afterwards do not change a list the test already holds.
QStringList GLRecorder::calls() const { return recorded(); }

void GLRecorder::clear() { recorded().clear(); }

// Compares plain text, not call names: "Clear" also finds "ClearColor 0 0 0 1", while "Clear "
// with a trailing space does not. Marker lines from note() can match too, and the order of
// recording is kept.
QStringList GLRecorder::matching(const QString& prefix) const {
  QStringList out;
  for (const auto& c : recorded())
    if (c.startsWith(prefix))
      out << c;
  return out;
}

void GLRecorder::note(const QString& line) { recorded() << line; }

// The whole line must be equal, values included. To find the next occurrence, pass the previous
// index plus one.
int GLRecorder::indexOf(const QString& line, int from) const { return recorded().indexOf(line, from); }

}  // namespace gamuttest

namespace gamuttest {
// The number format has to stay the same as in num(), or expected lines stop matching recorded
// ones. For example, 128.0 / 255 is written as 0.501961 in both.
QString call(const char* name, std::initializer_list<double> values) {
  QStringList parts{QString::fromLatin1(name)};
  for (double v : values)
    parts << QString::number(v, 'g', 6);
  return parts.join(' ');
}
}  // namespace gamuttest
