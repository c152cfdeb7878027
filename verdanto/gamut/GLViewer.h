#pragma once
// The gamut viewer's OpenGL canvas: a scene of groups drawn with a fixed
// camera set-up (orthographic in pixels, pan, zoom, tilt and rotation), one
// light, the Lab axes and the textured floor, redrawn by GLAnimator while
// anyone has started it. Fixed-function OpenGL in a compatibility context;
// every call goes through GLCalls.

#include "PictureGL.h"
#include "SceneObjects.h"

#include <QByteArray>
#include <QOpenGLWidget>
#include <QTimer>

#include <functional>
#include <memory>

class GLViewer;

// Redraws its viewer 10 ms after each complete frame, never queueing frames.
class GLAnimator : public QTimer {
  Q_OBJECT
 public:
  explicit GLAnimator(GLViewer* viewer);
  void setTarget(GLViewer* viewer) { Target = viewer; }
  void Clear() { Target = nullptr; }
  void Start();
  void Stop();
  // Armed: a single-shot tick pending.
  bool armed() const { return isActive(); }
  GLViewer* target() const { return Target; }
  // One tick, as the timer's action.
  void Action();

 private:
  GLViewer* Target = nullptr;
};

class GLViewer : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit GLViewer(QWidget* parent = nullptr);
  ~GLViewer() override;

  virtual void AppendObject(const OpenGLGroupPtr& group);
  virtual void ClearAll();
  virtual ObjectGLPtr getObjectAtIndex(int64_t index) const;
  virtual int64_t getObjectCount() const { return objects.size(); }
  virtual void RemoveObjectAtIndex(int64_t index);
  virtual void ReplaceObject(const OpenGLGroupPtr& old, const OpenGLGroupPtr& replacement);
  virtual void ReplaceObjectAtIndex(int64_t index, const OpenGLGroupPtr& group);
  virtual void Reset();
  virtual void SetupCamera();
  virtual void Start();
  virtual void Stop();

  // Raised in every frame for the owner; the sender is the viewer.
  std::function<void(GLViewer*)> Render;
  std::function<void(GLViewer*)> RenderAxis;

  // The surface's events. Event_Open makes the animator and resets the
  // count (the window opens its controls before itself); the floor picture
  // and the light need the context and come with openScene.
  void Event_Open();
  void openScene();
  void Event_Close();
  void Event_Render();
  bool MouseDown(int x, int y);
  void MouseDrag(int x, int y);
  bool MouseWheel(int x, int y, int deltaX, int deltaY);
  void Reshape();

  // The redraw request: draws the surface at once.
  virtual void redrawNow();

  static QByteArray packFloat(const QVector<double>& values);
  // The keyboard's state at the moment (tests replace it).
  static std::function<Qt::KeyboardModifiers()> keyboardModifiers;

  QColor fillColour = QColor(0, 0, 0);
  bool isSolid = false;
  int64_t lastX = 0;
  int64_t lastY = 0;
  double zoomFactor = 1.0;

  double tilt() const { return xRot; }
  double rotation() const { return yRot; }
  double panX() const { return xPan; }
  double panY() const { return yPan; }
  int64_t runCount() const { return runRefCount; }
  GLAnimator* animatorTimer() const { return animator.get(); }
  PictureGL* floorPicture() const { return gamutImage.get(); }
  int64_t framesDrawn() const { return frames; }

  void SetRotation(double angle) { yRot = angle; }
  void SetTilt(double angle);

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void DoDraw();
  void DoLighting();
  void DrawGamutAxis();

  std::unique_ptr<GLAnimator> animator;
  std::unique_ptr<PictureGL> gamutImage;
  SphereGLPtr lightDebugSphere;
  QVector<OpenGLGroupPtr> objects;
  int64_t runRefCount = 0;
  int64_t xCenter = 0;
  double xPan = 0;
  double xRot = 45;
  int64_t yCenter = 0;
  double yPan = 0;
  double yRot = -25;
  int64_t zCenter = 0;
  double zRot = 0;
  int64_t frames = 0;
};
