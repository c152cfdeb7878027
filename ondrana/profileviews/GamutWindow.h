#pragma once
// The three-dimensional view in which gamuts are compared: GamutDescription
// meshes in CIELAB (x a*, y b*, z L* - 50) with the L*, a* and b* axes,
// turned, moved and zoomed with the mouse. Fixed-function OpenGL in a
// compatibility context; every call goes through the platform's GLCalls
// table, so offscreen tests record the calls. The display-uniformity view
// derives from it and paints its own scene with the camera kept here.

#include "profileviews/GamutViewMaths.h"
#include "core/PatchList.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QOpenGLWidget>
#include <QPoint>
#include <QString>

#include <vector>

class GamutDescription;

// The source and destination colour pairs of the device-link page.
extern const QColor gamutSourceFaceColor;
extern const QColor gamutSourceEdgeColor;
extern const QColor gamutDestinationFaceColor;
extern const QColor gamutDestinationEdgeColor;

class GamutWindow : public QOpenGLWidget {
  Q_OBJECT

 public:
  using GamutRenderItem = GamutViewMaths::GamutRenderItem;

  explicit GamutWindow(QWidget* parent = nullptr);
  ~GamutWindow() override;

  // The window only lists the gamuts; their owners delete them.
  void setGamutList(const QList<GamutDescription*>& list);
  void clearGamutList();
  void deleteAllGamuts();
  const QList<GamutDescription*>& gamuts() const { return gamutList; }
  // Grey background, white axes, points of 2: the profile pages' look.
  void applyPageStyle();
  void setupProjection(int width, int height);
  // The immediate repaint.
  void updateGL();

  // A profile's boundary through the engine; nothing without patches,
  // measurements or a path. Throws Exception* when the engine fails.
  void extractProfileGamut(float** vertices, int** faces, int* vertexCount, int* faceCount,
                           const KvCT::PatchList_t& patches, bool hasMeasurements, const QString& profilePath);
  void measuredPatchPoints(float** points, int* count, const KvCT::PatchList_t& patches, bool hasMeasurements);

  QSize sizeHint() const override;

 public slots:
  void setGamutSorting(bool gamutSortingON);
  void setGamutDepthTesting(bool depthTestingForGamutObjectsON);
  void setTilt(int angle);
  void setRotation(int angle);
  void setZAxisValue(int zValue);
  void SetBackgroundColor(QColor color);
  QColor GetBackgroundColor();
  void SetAxisColor(QColor color);
  void EnableImprovedShadingMode(bool enable);
  // Builds the source or destination gamut into the caller's slot and lists
  // both. An engine error is logged and leaves slots and list as they were.
  void onUpdateGamutGraph(const QString& profileName, KvCT::PatchList_t patches, bool hasMeasurements,
                          bool updateSource, GamutDescription** sourceGamut, GamutDescription** destinationGamut,
                          bool showSource, bool showDestination);

 private slots:
  void animate();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;

  // Pushes the modelview matrix, clears the frame and places the camera:
  // pan, tilt, rotation, roll, the third axis up. The paint pass pops it.
  void beginScene();
  void setupLighting();
  void drawAxes();
  void drawFaces(GamutDescription* gamut);
  void drawShadedFace(GamutDescription* gamut, int position);
  void drawEdges(GamutDescription* gamut);
  void drawPoints(GamutDescription* gamut);
  void drawMarker(float s, float x, float y, float z);
  void drawSlice(double z);
  void drawLegend();

 public:
  bool showLegend = false;
  QString profileName;
  double tilt = 40;
  double rotation = 20;
  double roll = 0;
  double panX = 0;
  double panY = 0;
  double originX = 0;
  double originY = -10;
  double originZ = 0;
  double viewExtent = 320;
  double minViewExtent = 10;
  float zoomOffset = 0;
  QPoint lastMousePos;
  float pointSize = 1.0f;
  double abAxisLength = 256;
  double lAxisLength = 100;
  double zAxisValue = -50;
  bool showSlice = false;
  QColor backgroundColor{100, 100, 100};
  QColor axisColor{255, 255, 255};
  bool improvedShading = true;
  QImage sliceTextureImage;
  float ambientLevel = 0.14f;
  float specularLevel = 0.13f;
  float diffuseLevel = 0.5f;
  bool gamutSorting = true;
  bool depthTesting = true;
  QList<GamutDescription*> gamutList;
  unsigned int sliceTexture = 0;
  // One item per listed gamut, sized with the list (a fixed table would
  // overflow on a longer one).
  std::vector<GamutRenderItem> renderOrder;
  bool showTopAxes = false;
};
