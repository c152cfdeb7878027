/*
 * Draws the gamut scene and turns mouse input into camera changes. Each frame runs from paintGL
 * through Event_Render, which sets the light and then draws axes, floor, the owner's Render
 * callback and the stored groups. Mouse handlers only change pan, rotation and zoom; the next
 * frame picks these up through SetupCamera. Start and Stop count their callers, and while the
 * count is above zero a single-shot timer redraws the viewer and re-arms itself. Event_Open must
 * have made the animator before Start can set the timer going.
 */
#include "GLViewer.h"

#include "GLCalls.h"
#include "GLFormat.h"
#include "GraphicsLibrary.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

// ---- GLAnimator -----------------------------------------------------------------

GLAnimator::GLAnimator(GLViewer* viewer) : Target(viewer) {
  setTimerType(Qt::PreciseTimer);
  connect(this, &QTimer::timeout, this, &GLAnimator::Action);
}

void GLAnimator::Start() {
  setSingleShot(true);
  start(10);
}

void GLAnimator::Stop() { stop(); }

void GLAnimator::Action() {
  // Returning without re-arming ends the chain of ticks once the target has been cleared.
  if (!Target)
    return;
  Target->redrawNow();
  // The next tick is armed only after the frame is complete.
  Start();
}

// ---- GLViewer -------------------------------------------------------------------

std::function<Qt::KeyboardModifiers()> GLViewer::keyboardModifiers;

// The format must be set before the widget is first shown, because the context is created from it.
GLViewer::GLViewer(QWidget* parent) : QOpenGLWidget(parent) {
  // Fixed-function drawing needs a compatibility context.
  QSurfaceFormat format = GLCalls::fixedFunctionFormat();
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  setFormat(format);
}

GLViewer::~GLViewer() {
  // The animator goes first, so no tick can reach a viewer that is being taken down.
  Event_Close();
  if (gamutImage) {
    // The picture is destroyed with this widget's context current, as OpenGL resources can only be
    // freed there.
    makeCurrent();
    gamutImage.reset();
    doneCurrent();
  }
}

void GLViewer::AppendObject(const OpenGLGroupPtr& group) { objects.append(group); }

void GLViewer::ClearAll() { objects.clear(); }

ObjectGLPtr GLViewer::getObjectAtIndex(int64_t index) const {
  if (index < 0 || index >= objects.size())
    return nullptr;
  return objects[int(index)];
}

void GLViewer::RemoveObjectAtIndex(int64_t index) {
  if (index < 0 || index >= objects.size())
    return;
  objects.removeAt(int(index));
}

// Only the first match is replaced, in its place in the drawing order; if there is none, the
// replacement goes to the end.
void GLViewer::ReplaceObject(const OpenGLGroupPtr& old, const OpenGLGroupPtr& replacement) {
  for (auto& o : objects)
    if (o == old) {
      o = replacement;
      return;
    }
  AppendObject(replacement);
}

void GLViewer::ReplaceObjectAtIndex(int64_t index, const OpenGLGroupPtr& group) {
  // A bad index raises here, whereas reading or removing with one is silently ignored.
  if (index < 0 || index >= objects.size())
    throw std::out_of_range("GLViewer::ReplaceObjectAtIndex: index outside the scene");
  objects[int(index)] = group;
}

// Zoom and the scene's groups are left as they are, and the angles differ from those of a new
// viewer.
void GLViewer::Reset() {
  xRot = 15;
  yRot = 15;
  xPan = 0;
  yPan = 0;
}

// Multiplies onto the current matrix, so the modelview must be the identity beforehand. Points are
// rotated first, then scaled, then moved, which keeps panning in screen units at any zoom.
void GLViewer::SetupCamera() {
  const auto& gl = GLCalls::gl();
  gl.Translated(double(xCenter) + xPan, double(yCenter) + yPan, double(zCenter));
  gl.Scaled(zoomFactor, zoomFactor, zoomFactor);
  gl.Rotated(xRot, 1, 0, 0);
  gl.Rotated(yRot, 0, 1, 0);
  gl.Rotated(zRot, 0, 0, 1);
}

void GLViewer::Start() {
  ++runRefCount;
  // Later callers only raise the count, unless the timer is found idle; then it is armed again.
  if (animator && (runRefCount == 1 || !animator->armed()))
    animator->Start();
}

void GLViewer::Stop() {
  // Held at zero, so a surplus Stop cannot swallow the next Start.
  runRefCount = std::max<int64_t>(0, runRefCount - 1);
  if (animator && runRefCount == 0)
    animator->Stop();
}

// Drops the fraction and wraps into whole degrees: 46.5 becomes 406 and then 46, and -10.5 becomes
// 349.
void GLViewer::SetTilt(double angle) {
  const int64_t t = int64_t(std::trunc(angle + 360));
  xRot = double(t % 360);
}

// OpenGL reads these blocks as 4-byte floats, so the doubles are narrowed one by one; four values
// give 16 bytes.
QByteArray GLViewer::packFloat(const QVector<double>& values) {
  QByteArray block(values.size() * 4, Qt::Uninitialized);
  for (int i = 0; i < values.size(); ++i) {
    const float f = float(values[i]);
    std::memcpy(block.data() + 4 * i, &f, 4);
  }
  return block;
}

void GLViewer::Event_Open() {
  fillColour = QColor(50, 50, 50);
  runRefCount = 0;
  animator = std::make_unique<GLAnimator>(this);
}

void GLViewer::openScene() {
  // Without the floor picture the scene is drawn without its floor.
  const QImage floor = GraphicsLibrary::NamedImage(QStringLiteral("Lab_Slice_blend_alpha_b_sw"),
                                                   QStringLiteral("background"));
  if (!floor.isNull())
    gamutImage = std::make_unique<PictureGL>(floor);
  DoLighting();
}

void GLViewer::Event_Close() {
  if (animator) {
    animator->Clear();
    animator->Stop();
    animator.reset();
  }
}

void GLViewer::Event_Render() {
  DoLighting();
  DoDraw();
  ++frames;
}

// repaint draws before it returns, which is what lets the animator wait for the finished frame.
void GLViewer::redrawNow() { repaint(); }

void GLViewer::initializeGL() {
  // The owner may already have called Event_Open; a second call would reset the run count and
  // replace a running animator.
  if (!animator)
    Event_Open();
  openScene();
}

void GLViewer::resizeGL(int, int) { Reshape(); }

void GLViewer::paintGL() { Event_Render(); }

void GLViewer::Reshape() {
  const auto& gl = GLCalls::gl();
  const int w = width();
  const int h = height();
  gl.Viewport(0, 0, w, h);
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  // Puts the origin in the middle, with one unit per pixel at zoom 1: a width of 800 spans -400 to
  // 400.
  const int halfW = w / 2;
  const int halfH = h / 2;
  gl.Ortho(-halfW, halfW, -halfH, halfH, -500, 500);
  gl.MatrixMode(GL_MODELVIEW);
  // DoDraw relies on the modelview being left as the identity, ready for SetupCamera.
  gl.LoadIdentity();
}

void GLViewer::DoLighting() {
  const auto& gl = GLCalls::gl();
  // Made once and used here only for its position.
  if (!lightDebugSphere)
    lightDebugSphere = std::make_shared<SphereGL>(std::make_shared<Point3D>(0, 50, 25), 10);
  const QByteArray ambient = packFloat({0.14, 0.14, 0.14, 1.0});
  const QByteArray diffuse = packFloat({0.5, 0.5, 0.5, 1.0});
  const QByteArray specular = packFloat({0.13, 0.13, 0.13, 1.0});
  const QByteArray materialSpecular = packFloat({1.0, 1.0, 1.0, 1.0});
  // GL_POSITION reads four values: w = 1 makes a point light at the sphere.
  const Point3D& at = *lightDebugSphere->position;
  const QByteArray position = packFloat({at.x, at.y, at.z, 1.0});
  gl.PushMatrix();
  gl.Enable(GL_DEPTH_TEST);
  gl.FrontFace(GL_CW);
  // Both faces drawn: the engine's gamut triangles do not all turn one way,
  // and culling the back faces left holes through which the solid's inside
  // showed. The depth test alone keeps the near surface.
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_LIGHTING);
  gl.Lightfv(GL_LIGHT0, GL_AMBIENT, reinterpret_cast<const GLfloat*>(ambient.constData()));
  gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, reinterpret_cast<const GLfloat*>(diffuse.constData()));
  gl.Lightfv(GL_LIGHT0, GL_SPECULAR, reinterpret_cast<const GLfloat*>(specular.constData()));
  // OpenGL transforms the position by the modelview current at this call, so moving the call
  // within the frame moves the light.
  gl.Lightfv(GL_LIGHT0, GL_POSITION, reinterpret_cast<const GLfloat*>(position.constData()));
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_COLOR_MATERIAL);
  // Ambient and diffuse follow the current drawing colour, so groups need set no material for
  // them; the specular part stays fixed.
  gl.ColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  gl.Materialfv(GL_FRONT, GL_SPECULAR, reinterpret_cast<const GLfloat*>(materialSpecular.constData()));
  gl.Materialf(GL_FRONT, GL_SHININESS, 80);
  gl.PopMatrix();
}

void GLViewer::DrawGamutAxis() {
  const auto& gl = GLCalls::gl();
  gl.Enable(GL_LINE_SMOOTH);
  gl.Enable(GL_POINT_SMOOTH);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Hint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
  // Two crossed lines at height 0, the same two at height 100, and an upright joining them at the
  // centre.
  static const float segments[5][6] = {{-150, 0, 0, 150, 0, 0},
                                       {-150, 100, 0, 150, 100, 0},
                                       {0, 0, -150, 0, 0, 150},
                                       {0, 100, -150, 0, 100, 150},
                                       {0, 0, 0, 0, 100, 0}};
  for (const auto& s : segments) {
    gl.LineWidth(4);
    gl.Begin(GL_LINES);
    gl.Color3f(1, 1, 1);
    gl.Vertex3f(s[0], s[1], s[2]);
    gl.Vertex3f(s[3], s[4], s[5]);
    gl.End();
  }
  if (RenderAxis)
    RenderAxis(this);
}

void GLViewer::DoDraw() {
  const auto& gl = GLCalls::gl();
  gl.MatrixMode(GL_MODELVIEW);
  Reshape();
  gl.ClearColor(float(fillColour.red() / 255.0), float(fillColour.green() / 255.0),
                float(fillColour.blue() / 255.0), 0.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Enable(GL_POINT_SMOOTH);
  gl.Enable(GL_MULTISAMPLE);
  SetupCamera();
  DrawGamutAxis();
  if (gamutImage)
    gamutImage->Render();
  if (Render)
    Render(this);
  gl.MatrixMode(GL_MODELVIEW);
  // Clears whatever the floor or the callback left on the matrix. Without it the second camera
  // set-up would add to the first: a zoom of 2 would draw the groups at 4.
  gl.LoadIdentity();
  gl.Enable(GL_BLEND);
  gl.Enable(GL_POINT_SMOOTH);
  gl.Enable(GL_LINE_SMOOTH);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Hint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
  SetupCamera();
  for (const auto& group : objects) {
    if (!group)
      throw std::invalid_argument("GLViewer: a null group in the scene");
    group->render(isSolid);
  }
}

bool GLViewer::MouseDown(int x, int y) {
  // The drag start; without it the first move would be measured from the end of the previous drag.
  lastX = x;
  lastY = y;
  return true;
}

void GLViewer::MouseDrag(int x, int y) {
  const int64_t dx = x - lastX;
  const int64_t dy = y - lastY;
  const Qt::KeyboardModifiers held =
      keyboardModifiers ? keyboardModifiers() : QGuiApplication::queryKeyboardModifiers();
  if (held & Qt::ShiftModifier) {
    xPan += 0.2 * double(dx);
    // Widget y grows downwards and scene y upwards, hence the minus. A shift-drag of 50 right and
    // 10 down pans by +10 and -2.
    yPan -= 0.2 * double(dy);
  } else {
    SetTilt(xRot + 0.5 * double(dy));
    SetRotation(yRot + 0.5 * double(dx));
  }
  // Each move counts from the one before, so the steps add up instead of repeating the whole
  // distance.
  lastX = x;
  lastY = y;
}

bool GLViewer::MouseWheel(int, int, int, int deltaY) {
  // Zoom changes by adding, not multiplying, and is then held within 0.5 to 3.0: a notch up from
  // 2.9 gives 3.14, cut to 3.0.
  zoomFactor += double(deltaY) / 500.0;
  if (zoomFactor < 0.5)
    zoomFactor = 0.5;
  else if (zoomFactor > 3.0)
    zoomFactor = 3.0;
  return true;
}

void GLViewer::mousePressEvent(QMouseEvent* event) {
  if (MouseDown(event->pos().x(), event->pos().y()))
    event->accept();
}

void GLViewer::mouseMoveEvent(QMouseEvent* event) {
  // With mouse tracking on, moves also arrive without a button held; those must not turn the
  // scene.
  if (event->buttons() != Qt::NoButton)
    MouseDrag(event->pos().x(), event->pos().y());
}

void GLViewer::wheelEvent(QWheelEvent* event) {
  // The wheel's delta in eighths of a degree: one notch (120) zooms by 0.24.
  const QPoint delta = event->angleDelta();
  if (MouseWheel(int(event->position().x()), int(event->position().y()), delta.x(), delta.y()))
    event->accept();
}
