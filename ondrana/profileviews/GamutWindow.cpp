/*
 * Draws profile gamuts as meshes, and measured patches as small coloured markers, in an L*a*b*
 * scene with fixed-function OpenGL. onUpdateGamutGraph builds a GamutDescription, stores it in the
 * caller's source or destination slot and rebuilds gamutList from both. The mouse and wheel
 * handlers change the camera fields, which beginScene turns into matrices at the next paint.
 * paintGL then orders the gamuts by depth, draws them and lays the slice over them. The list holds
 * raw pointers, so a gamut must leave it before the next paint if its owner deletes it. GL state
 * carries over from one drawing pass to the next, which is why the passes set what they depend on.
 */
#include "profileviews/GamutWindow.h"

#include "engine/Exception.h"
#include "GLCalls.h"
#include "GLFormat.h"
#include "core/GamutDescription.h"
#include "core/Logger.h"
#include "profileviews/ProfileGamut.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <memory>

const QColor gamutSourceFaceColor(49, 130, 189);
const QColor gamutSourceEdgeColor(8, 81, 156);
const QColor gamutDestinationFaceColor(244, 109, 67);
const QColor gamutDestinationEdgeColor(215, 48, 39);

namespace {
const QString kLocation = QStringLiteral("Sources/Gamut/gamutwindow");
}

GamutWindow::GamutWindow(QWidget* parent) : QOpenGLWidget(parent) {
  // Fixed-function drawing needs a compatibility context; four samples
  // smooth the edges.
  setFormat(GLCalls::fixedFunctionFormat(4));
  setAutoFillBackground(false);
  fillGamutPalette();
}

GamutWindow::~GamutWindow() = default;

// Copies the pointers, not the gamuts. isSharedWith is a quick test for a list that still shares
// its data with the caller's; a list changed since then has detached and is taken over. No repaint
// is requested here.
void GamutWindow::setGamutList(const QList<GamutDescription*>& list) {
  if (gamutList.isSharedWith(list))
    return;
  gamutList = list;
}

void GamutWindow::clearGamutList() { gamutList.clear(); }

// Deletes the gamuts themselves, unlike clearGamutList, so no other holder of these pointers may
// use them afterwards.
void GamutWindow::deleteAllGamuts() {
  qDeleteAll(gamutList);
  gamutList.clear();
}

void GamutWindow::applyPageStyle() {
  SetBackgroundColor(QColor(128, 128, 128));
  SetAxisColor(QColor(255, 255, 255));
  pointSize = 2.0f;
}

// repaint draws at once, whereas update, used by the setters, waits for the event loop and merges
// requests.
void GamutWindow::updateGL() { repaint(); }

QSize GamutWindow::sizeHint() const { return QSize(1000, 300); }

void GamutWindow::setGamutSorting(bool on) {
  gamutSorting = on;
  update();
}

// Matters for translucent faces alone; drawFaces turns the depth test on for opaque ones whatever
// this flag says.
void GamutWindow::setGamutDepthTesting(bool on) {
  depthTesting = on;
  update();
}

// Changes the angle without asking for a repaint, as does setRotation; the new view appears with
// the next paint.
void GamutWindow::setTilt(int angle) { tilt = GamutViewMaths::wrapAngle(angle); }

void GamutWindow::setRotation(int angle) { rotation = GamutViewMaths::wrapAngle(angle); }

void GamutWindow::setZAxisValue(int zValue) {
  // The scene places L* at L* - 50, so this range covers L* 0 to 100; a value of 20 puts the slice
  // at L* 70.
  zAxisValue = std::clamp(zValue, -50, 50);
  update();
}

void GamutWindow::SetBackgroundColor(QColor color) {
  backgroundColor = color;
  update();
}

QColor GamutWindow::GetBackgroundColor() { return backgroundColor; }

void GamutWindow::SetAxisColor(QColor color) {
  axisColor = color;
  update();
}

void GamutWindow::EnableImprovedShadingMode(bool enable) {
  improvedShading = enable;
  update();
}

void GamutWindow::animate() { update(); }

// The outputs are set to null and -1 before any test, so an early return reads as "no gamut" to
// the caller.
void GamutWindow::extractProfileGamut(float** vertices, int** faces, int* vertexCount, int* faceCount,
                                      const KvCT::PatchList_t& patches, bool hasMeasurements, const QString& profilePath) {
  *vertexCount = -1;
  *faceCount = -1;
  *vertices = nullptr;
  *faces = nullptr;
  if (patches.isEmpty() || profilePath.isEmpty() || !hasMeasurements)
    return;
  extractProfileBoundary(profilePath, kLocation, vertices, faces, vertexCount, faceCount);
}

// Follows the same convention as extractProfileGamut: a count of -1 and a null pointer mean there
// is nothing to draw.
void GamutWindow::measuredPatchPoints(float** points, int* count, const KvCT::PatchList_t& patches, bool hasMeasurements) {
  *count = -1;
  *points = nullptr;
  if (!hasMeasurements)
    return;
  measuredLabPoints(patches, points, count);
}

// With a profile name the gamut is the profile's boundary mesh; with an empty name it is the cloud
// of measured points. A failure on either route returns before the slots, the list and the visible
// flags are touched, so the former picture stays.
void GamutWindow::onUpdateGamutGraph(const QString& profileName_, KvCT::PatchList_t patches, bool hasMeasurements,
                                     bool updateSource, GamutDescription** sourceGamut,
                                     GamutDescription** destinationGamut, bool showSource, bool showDestination) {
  profileName = profileName_;
  std::unique_ptr<GamutDescription> gamut;
  if (!profileName_.isEmpty()) {
    float* vertices = nullptr;
    int* faces = nullptr;
    int vertexCount = -1;
    int faceCount = -1;
    try {
      extractProfileGamut(&vertices, &faces, &vertexCount, &faceCount, patches, hasMeasurements, profileName_);
    } catch (Exception* error) {
      // A profile the engine cannot bound shows no gamut; the view stays.
      logError(kLocation, error->message());
      // The engine throws by pointer, so the handler has to free the exception.
      delete error;
      return;
    }
    // Wrapped before the results are tested, so the early return below destroys the description
    // through the unique_ptr.
    gamut = std::make_unique<GamutDescription>(vertices, vertexCount, faces, faceCount);
    if (vertexCount <= 0 || faceCount <= 0 || !vertices || !faces)
      return;
    // drawMode is a set of bits; paintGL tests them one by one to choose the passes.
    gamut->drawMode = 7;
  } else {
    float* points = nullptr;
    int count = -1;
    measuredPatchPoints(&points, &count, patches, hasMeasurements);
    if (count <= 0 || !points)
      return;
    gamut = std::make_unique<GamutDescription>(points, count, nullptr, 0);
    gamut->drawMode = 8;
  }
  gamut->profilePath = profileName_;
  const QString fileName = QFileInfo(profileName_).fileName();
  GamutDescription** slot = updateSource ? sourceGamut : destinationGamut;
  gamut->faceColor = updateSource ? gamutSourceFaceColor : gamutDestinationFaceColor;
  gamut->edgeColor = updateSource ? gamutSourceEdgeColor : gamutDestinationEdgeColor;
  gamut->name = (updateSource ? tr("Source:  ") : tr("Destination:  ")) + fileName;
  // The old gamut is deleted while gamutList may still point to it. That holds because the list is
  // rebuilt below before anything paints. With a null slot the new gamut is destroyed on return.
  if (slot) {
    delete *slot;
    *slot = gamut.release();
  }
  // Rebuilt from both slots, source first, so the gamut that was not updated stays in the list and
  // also gets its current visible flag.
  gamutList.clear();
  if (sourceGamut && *sourceGamut) {
    (*sourceGamut)->visible = showSource;
    gamutList.append(*sourceGamut);
  }
  if (destinationGamut && *destinationGamut) {
    (*destinationGamut)->visible = showDestination;
    gamutList.append(*destinationGamut);
  }
  depthTesting = false;
  update();
  updateGL();
}

// ---- Mouse and wheel

void GamutWindow::mousePressEvent(QMouseEvent* event) { lastMousePos = event->localPos().toPoint(); }

// The left button turns the scene and the right one shifts it; with both held, turning wins. Qt's
// y grows downwards and the scene's upwards, hence the minus sign for panY. A drag of 30 pixels
// pans by 3 units.
void GamutWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->localPos().toPoint();
  const int dx = position.x() - lastMousePos.x();
  const int dy = position.y() - lastMousePos.y();
  if (event->buttons() & Qt::LeftButton) {
    tilt = GamutViewMaths::dragAngle(tilt, dy);
    rotation = GamutViewMaths::dragAngle(rotation, dx);
  } else if (event->buttons() & Qt::RightButton) {
    panX += dx * 0.1;
    panY += -dy * 0.1;
  }
  // Moves are measured from the previous event, not from the press, so the position has to be
  // stored after each one.
  lastMousePos = position;
  update();
}

void GamutWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  const QPoint delta = event->angleDelta();
  // Some wheels and modifier keys report horizontal movement alone, so x is used when y is 0. One
  // usual notch of 120 changes the zoom offset by 4.8.
  GamutViewMaths::wheelZoom(zoomOffset, delta.y() != 0 ? delta.y() : delta.x(), viewExtent, minViewExtent);
  update();
}

void GamutWindow::showEvent(QShowEvent*) {}

// ---- OpenGL

void GamutWindow::initializeGL() {
  const auto& gl = GLCalls::gl();
  const QImage texture(QStringLiteral(":Images/Data/ABTexture.png"));
  // GL's rows run bottom to top.
  sliceTextureImage = texture.isNull() ? QImage() : texture.mirrored().convertToFormat(QImage::Format_RGBA8888);
  gl.ClearColor(float(backgroundColor.redF()), float(backgroundColor.greenF()), float(backgroundColor.blueF()),
                float(backgroundColor.alphaF()));
  gl.ShadeModel(GL_FLAT);
  gl.Enable(GL_DEPTH_TEST);
  // Tells GL that the image rows carry no padding.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLuint name = 0;
  gl.GenTextures(1, &name);
  sliceTexture = name;
  gl.BindTexture(GL_TEXTURE_2D, sliceTexture);
  // Without the picture the disk keeps its colour.
  if (!sliceTextureImage.isNull())
    gl.TexImage2D(GL_TEXTURE_2D, 0, 3, sliceTextureImage.width(), sliceTextureImage.height(), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, sliceTextureImage.constBits());
  // The default minifying filter expects mipmaps; none are uploaded, so without this line the
  // texture would be incomplete and not applied.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GamutWindow::resizeGL(int width, int height) { setupProjection(width, height); }

// Runs on resize and again from beginScene at each paint, so a changed zoom takes effect without a
// resize. It leaves the modelview matrix selected and set to identity, which beginScene builds on.
void GamutWindow::setupProjection(int width, int height) {
  const auto& gl = GLCalls::gl();
  makeCurrent();
  gl.Viewport(0, 0, width, height);
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  const auto box = GamutViewMaths::projectionBox(width, height, zoomOffset, viewExtent, minViewExtent);
  gl.Ortho(box.left, box.right, box.bottom, box.top, box.nearPlane, box.farPlane);
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
}

// Pushes one modelview matrix that paintGL pops at its end. The push comes before setupProjection
// because that call overwrites the current matrix with identity.
void GamutWindow::beginScene() {
  const auto& gl = GLCalls::gl();
  gl.MatrixMode(GL_MODELVIEW);
  gl.PushMatrix();
  // The current size each paint; the modelview matrix starts as identity.
  setupProjection(width(), height());
  gl.ClearColor(float(backgroundColor.redF()), float(backgroundColor.greenF()), float(backgroundColor.blueF()),
                float(backgroundColor.alphaF()));
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.Translated(originX + panX, originY + panY, originZ);
  gl.Rotated(tilt, 1, 0, 0);
  gl.Rotated(rotation, 0, 1, 0);
  gl.Rotated(roll, 0, 0, 1);
  // GL applies the last transform to the points first: this one turns the L* axis from z to
  // screen-up, then roll, rotation, tilt and pan follow. With no roll, rotation therefore spins
  // the scene about the L* axis.
  gl.Rotated(-90, 1, 0, 0);
}

void GamutWindow::paintGL() {
  const auto& gl = GLCalls::gl();
  beginScene();
  drawAxes();
  gl.PushMatrix();
  float modelview[16];
  // Taken after the camera is set, so the depths below are measured along the current viewing
  // direction.
  gl.GetFloatv(GL_MODELVIEW_MATRIX, modelview);
  const int n = gamutList.size();
  if (int(renderOrder.size()) != n)
    renderOrder.resize(size_t(n));
  // Refills every entry, hidden gamuts included, so no pointer left from an earlier paint is read.
  for (int i = 0; i < n; ++i) {
    GamutDescription* gamut = gamutList.at(i);
    gamut->sortFacesByDepth(modelview);
    renderOrder[size_t(i)] = {gamut, gamut->maxDepth};
  }
  // With sorting off, gamuts are drawn in list order.
  if (gamutSorting)
    GamutViewMaths::sortRenderOrder(renderOrder, n);
  for (const GamutRenderItem& item : renderOrder) {
    GamutDescription* gamut = item.gamut;
    if (!gamut->visible)
      continue;
    // Faces come first so that the outlines and points of the same gamut are drawn over them.
    if (gamut->drawMode & GamutDescription::DrawFaces)
      drawFaces(gamut);
    if (gamut->drawMode & GamutDescription::DrawEdges)
      drawEdges(gamut);
    if (gamut->drawMode & GamutDescription::DrawPoints)
      drawPoints(gamut);
  }
  gl.PopMatrix();
  // Drawn after the gamuts because it is blended with what is already there, and inside the camera
  // matrix so that it turns with the scene.
  if (showSlice)
    drawSlice(zAxisValue);
  gl.PopMatrix();
}

void GamutWindow::drawAxes() {
  const auto& gl = GLCalls::gl();
  gl.PushMatrix();
  gl.LineWidth(2);
  // The mesh passes leave lighting and blending on, even into the next paint; the axes need their
  // plain colours.
  gl.Disable(GL_LIGHTING);
  gl.Disable(GL_BLEND);
  gl.ClearColor(float(backgroundColor.redF()), float(backgroundColor.greenF()), float(backgroundColor.blueF()),
                float(backgroundColor.alphaF()));
  gl.Color4ub(GLubyte(axisColor.red()), GLubyte(axisColor.green()), GLubyte(axisColor.blue()), 255);
  const double A = abAxisLength * 0.5;
  const double H = lAxisLength * 0.5;
  // Emits one coloured line as two vertices, so it may be called only between Begin and End.
  auto segment = [&](Qt::GlobalColor colour, double x0, double y0, double z0, double x1, double y1, double z1) {
    const QColor c(colour);
    gl.Color4ub(GLubyte(c.red()), GLubyte(c.green()), GLubyte(c.blue()), 255);
    gl.Vertex3d(x0, y0, z0);
    gl.Vertex3d(x1, y1, z1);
  };
  // Four half axes at height z: green for -a*, red for +a*, blue for -b* and yellow for +b*.
  auto cross = [&](double z) {
    segment(Qt::green, -A, 0, z, 0, 0, z);
    segment(Qt::red, 0, 0, z, A, 0, z);
    segment(Qt::blue, 0, -A, z, 0, 0, z);
    segment(Qt::yellow, 0, 0, z, 0, A, z);
  };
  gl.Begin(GL_LINES);
  cross(-H);
  // Without the top cross the vertical axis sticks out 5 units above its end.
  segment(Qt::white, 0, 0, showTopAxes ? H : H + 5, 0, 0, -H);
  if (showTopAxes)
    cross(H);
  gl.End();
  gl.Color4ub(GLubyte(axisColor.red()), GLubyte(axisColor.green()), GLubyte(axisColor.blue()), 255);
  gl.PopMatrix();
}

// Sets the light, the material and the culling for both mesh passes. It also switches the depth
// test on, so drawFaces must call it before making its own choice for translucent faces.
void GamutWindow::setupLighting() {
  const auto& gl = GLCalls::gl();
  gl.PushMatrix();
  // GL transforms a light position by the matrix in force when it is set. With identity the light
  // stays fixed to the viewer while the gamut turns; the final pop brings the camera back.
  gl.LoadIdentity();
  gl.Enable(GL_DEPTH_TEST);
  gl.FrontFace(GL_CW);
  gl.Enable(GL_CULL_FACE);
  gl.Enable(GL_LIGHTING);
  const GLfloat ambient[] = {ambientLevel, ambientLevel, ambientLevel, 1};
  const GLfloat diffuse[] = {diffuseLevel, diffuseLevel, diffuseLevel, 1};
  const GLfloat specular[] = {specularLevel, specularLevel, specularLevel, 1};
  const GLfloat position[] = {0.2f, -0.2f, -0.5f, 0};
  gl.Lightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  gl.Lightfv(GL_LIGHT0, GL_SPECULAR, specular);
  gl.Lightfv(GL_LIGHT0, GL_POSITION, position);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_COLOR_MATERIAL);
  // Lets the later Color4ub calls set the ambient and diffuse material, so one light setup serves
  // meshes of any colour.
  gl.ColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  const GLfloat white[] = {1, 1, 1, 1};
  gl.Materialfv(GL_FRONT, GL_SPECULAR, white);
  gl.Materialf(GL_FRONT, GL_SHININESS, 80);
  gl.PopMatrix();
}

namespace {
// Line and polygon smoothing with alpha blending, as both mesh passes draw.
void smoothBlending() {
  const auto& gl = GLCalls::gl();
  gl.Enable(GL_LINE_SMOOTH);
  gl.Hint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
  // Smoothed edges are written as partial alpha, which has no effect unless blending is on.
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Enable(GL_POLYGON_SMOOTH);
  gl.Hint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
}

// GL keeps the two pointers rather than copying the data, so the gamut's arrays must stay alive
// and in place until its triangles are drawn. Stride 0 means three packed floats per entry.
void meshArrays(const GamutDescription* gamut) {
  const auto& gl = GLCalls::gl();
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_NORMAL_ARRAY);
  gl.VertexPointer(3, GL_FLOAT, 0, gamut->vertices);
  gl.NormalPointer(GL_FLOAT, 0, gamut->normals);
}
} // namespace

void GamutWindow::drawFaces(GamutDescription* gamut) {
  const auto& gl = GLCalls::gl();
  gl.PushMatrix();
  setupLighting();
  smoothBlending();
  gl.PolygonMode(GL_FRONT, GL_FILL);
  gl.Enable(GL_CULL_FACE);
  meshArrays(gamut);
  gl.FrontFace(GL_CW);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.PolygonMode(GL_FRONT, GL_FILL);
  // Vertices are stored as (a*, b*, L*), so this shift does for the mesh what scenePoint does for
  // points: L* 50 lands at the origin.
  gl.Translatef(0, 0, -50);
  float modelview[16];
  gl.GetFloatv(GL_MODELVIEW_MATRIX, modelview);
  // Sorted again because the matrix now holds the shift. The order between gamuts is unaffected,
  // as renderOrder has its own copy of the depth.
  gamut->sortFacesByDepth(modelview);
  int alpha = 255;
  if (gamut->drawMode & GamutDescription::DrawTranslucent) {
    alpha = gamut->alpha;
    // Without the depth test, translucent faces blend in their sorted order and nothing drawn
    // earlier can hide them.
    if (depthTesting)
      gl.Enable(GL_DEPTH_TEST);
    else
      gl.Disable(GL_DEPTH_TEST);
  } else {
    gl.Enable(GL_DEPTH_TEST);
  }
  gl.Color4ub(GLubyte(gamut->faceColor.red()), GLubyte(gamut->faceColor.green()), GLubyte(gamut->faceColor.blue()),
              GLubyte(alpha));
  if (gamut->sortedFaces) {
    if (improvedShading) {
      for (int i = 0; i < gamut->faceCount; ++i)
        drawShadedFace(gamut, i);
    } else {
      // Passes the address of index0, so the three indices of a SortedFace must stay adjacent and
      // 32 bits wide.
      for (int i = 0; i < gamut->faceCount; ++i)
        gl.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, &gamut->sortedFaces[i].index0);
    }
  }
  gl.PopMatrix();
}

// Draws one triangle in immediate mode with a blended normal at each corner. The checks come
// before Begin, since a return between Begin and End would leave GL inside the primitive.
void GamutWindow::drawShadedFace(GamutDescription* gamut, int position) {
  const auto& gl = GLCalls::gl();
  const SortedFace& face = gamut->sortedFaces[position];
  const int index[3] = {face.index0, face.index1, face.index2};
  // Tested before the indices are used to form pointers into the vertex and normal arrays; a face
  // with a bad index is skipped.
  for (int k = 0; k < 3; ++k)
    if (index[k] < 0 || index[k] >= gamut->vertexCount)
      return;
  const float* p[3] = {gamut->vertices + 3 * index[0], gamut->vertices + 3 * index[1],
                       gamut->vertices + 3 * index[2]};
  float fn[3];
  if (!GamutDescription::faceNormal(p[0], p[1], p[2], fn))
    return;
  gl.Begin(GL_TRIANGLES);
  for (int k = 0; k < 3; ++k) {
    float n[3];
    GamutViewMaths::shadedCornerNormal(gamut->normals + 3 * index[k], fn, n);
    gl.Normal3f(n[0], n[1], n[2]);
    gl.Vertex3f(p[k][0], p[k][1], p[k][2]);
  }
  gl.End();
}

void GamutWindow::drawEdges(GamutDescription* gamut) {
  const auto& gl = GLCalls::gl();
  gl.PushMatrix();
  setupLighting();
  smoothBlending();
  gl.Enable(GL_DEPTH_TEST);
  meshArrays(gamut);
  gl.Translatef(0, 0, -50);
  gl.FrontFace(GL_CW);
  gl.LineWidth(1);
  gl.Enable(GL_CULL_FACE);
  // Draws the triangles as outlines. The mode stays set afterwards, so drawPoints and drawSlice
  // switch back to filled polygons.
  gl.PolygonMode(GL_FRONT, GL_LINE);
  // A mesh drawn without faces takes its face colour for the lines; the edge colour serves to set
  // lines off from filled faces.
  const QColor& c = (gamut->drawMode & GamutDescription::DrawFaces) ? gamut->edgeColor : gamut->faceColor;
  gl.Color4ub(GLubyte(c.red()), GLubyte(c.green()), GLubyte(c.blue()), 255);
  if (gamut->sortedFaces)
    for (int i = 0; i < gamut->faceCount; ++i)
      gl.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, &gamut->sortedFaces[i].index0);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.DisableClientState(GL_NORMAL_ARRAY);
  gl.PopMatrix();
}

// Needs no matrix shift of its own, because scenePoint already subtracts 50 from L*. Each marker
// takes the colour its own L*a*b* value has in sRGB.
void GamutWindow::drawPoints(GamutDescription* gamut) {
  const auto& gl = GLCalls::gl();
  gl.MatrixMode(GL_MODELVIEW);
  gl.FrontFace(GL_CW);
  gl.PolygonMode(GL_FRONT, GL_FILL);
  const float s = pointSize * 0.5f;
  for (int i = 0; i < gamut->vertexCount; ++i) {
    const float* v = gamut->vertices + 3 * i;
    double r, g, b;
    GamutViewMaths::labToRgb(v[2], v[0], v[1], r, g, b);
    // labToRgb stays within 0 to 255, so cutting to int fits a byte.
    gl.Color4ub(GLubyte(int(r)), GLubyte(int(g)), GLubyte(int(b)), 255);
    double scene[3];
    GamutViewMaths::scenePoint(v[2], v[0], v[1], scene);
    drawMarker(s, float(scene[0]), float(scene[1]), float(scene[2]));
  }
}

void GamutWindow::drawMarker(float s, float x, float y, float z) {
  const auto& gl = GLCalls::gl();
  // Seven strip vertices make five triangles: the base, the three sides of a small pyramid, and
  // the base once more. A pointSize of 2 gives s = 1, a marker 2 units wide.
  gl.Begin(GL_TRIANGLE_STRIP);
  gl.Vertex3f(x - s, y - s, z - s);
  gl.Vertex3f(x + s, y - s, z - s);
  gl.Vertex3f(x, y + s, z - s);
  gl.Vertex3f(x, y, z + s);
  gl.Vertex3f(x - s, y - s, z - s);
  gl.Vertex3f(x + s, y - s, z - s);
  gl.Vertex3f(x, y + s, z - s);
  gl.End();
}

// Lays a textured disk across the scene at height z, as wide as the a* and b* axes.
void GamutWindow::drawSlice(double z) {
  const auto& gl = GLCalls::gl();
  gl.PushMatrix();
  gl.Disable(GL_LIGHTING);
  gl.ClearColor(float(backgroundColor.redF()), float(backgroundColor.greenF()), float(backgroundColor.blueF()),
                float(backgroundColor.alphaF()));
  // The texture is multiplied by this colour, so white keeps its hues and 0.8 sets its opacity.
  gl.Color4f(1, 1, 1, 0.8f);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA_SATURATE);
  gl.Enable(GL_DEPTH_TEST);
  gl.PolygonMode(GL_FRONT, GL_FILL);
  // Lets the disk be seen from above and from below.
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gl.BindTexture(GL_TEXTURE_2D, sliceTexture);
  const float radius = float(abAxisLength * 0.5);
  GLUquadric* quadric = gl.NewQuadric();
  gl.QuadricDrawStyle(quadric, GLU_FILL);
  gl.QuadricTexture(quadric, GL_TRUE);
  gl.Translated(0, 0, z);
  gl.Disk(quadric, 0, radius, 50, 10);
  gl.DeleteQuadric(quadric);
  gl.Disable(GL_BLEND);
  // Texturing left on would colour the axes and meshes of the next paint.
  gl.Disable(GL_TEXTURE_2D);
  gl.PopMatrix();
}

// Lists every gamut of the list, hidden ones too, one row of 14 pixels each: a 10 pixel swatch and
// a gap of 4. QPainter opens on the widget itself, so this has to run while the widget is being
// painted.
void GamutWindow::drawLegend() {
  // Kept for the device-link page's legend switch; the paint pass does not
  // call it.
  QPainter painter(this);
  int y = 10;
  for (const GamutDescription* gamut : qAsConst(gamutList)) {
    // A copy, so making the swatch translucent leaves the gamut's own colour unchanged.
    QColor fill = gamut->faceColor;
    fill.setAlpha(200);
    painter.fillRect(10, y, 10, 10, fill);
    painter.setPen(gamut->edgeColor);
    painter.drawRect(10, y, 10, 10);
    painter.setPen(Qt::black);
    painter.drawText(24, y + 8, gamut->name);
    y += 14;
  }
}
