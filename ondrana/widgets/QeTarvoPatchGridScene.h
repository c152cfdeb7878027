#pragma once
// The patch grid of the scanning table's set-up: before the table reads a
// chart, the user moves its arm over three corner patches in turn. While a
// corner is asked for, a half-transparent veil covers the grid and a large
// positioning picture with an instruction points at that corner's patch.

#include "widgets/PatchGridScene.h"

class QGraphicsRectItem;
class TarvoIndicatorItem;

class QeTarvoPatchGridScene : public PatchGridScene {
  Q_OBJECT

 public:
  explicit QeTarvoPatchGridScene(QObject* parent = nullptr);

  // Clears the scene and forgets the veil, the markers and the cursors,
  // which were deleted with the scene's items.
  void clearScene() override;
  // The grid of the base scene, then the veil and the three markers, hidden.
  void drawPage(TestChartInfo* chart, int page, const QString& collection, bool measuredOnly) override;
  using PatchGridScene::drawPage;
  // The name the measurement pages use.
  void reset() { clearScene(); }

  // Each shows the veil and one corner's marker next to its patch, then
  // runs the instrument run loop once, since the table is waiting for its
  // button then; device callbacks may run inside.
  void showFirstCornerMarkers();
  void showSecondCornerMarkers();
  void showThirdCornerMarkers();
  void hideMarkers();
  // Places the marker of the kind (0 top left, 1 bottom right, 2 bottom
  // left) next to the patch at the 1-based row and column; nothing moves
  // when no patch is there.
  void positionMarker(int row, int column, int kind);

  // None until a page is drawn.
  QGraphicsRectItem* veil() const { return veil_; }
  TarvoIndicatorItem* topLeftMarker() const { return topLeftMarker_; }
  TarvoIndicatorItem* bottomLeftMarker() const { return bottomLeftMarker_; }
  TarvoIndicatorItem* bottomRightMarker() const { return bottomRightMarker_; }
  double markerScale() const { return markerScale_; }
  // The columns the drawn list's patches take: the chart's count unless
  // they take fewer.
  int drawnColumns() const { return drawnColumns_; }

  // The scale of the positioning pictures for a grid of the given width:
  // pictures wider than the grid shrink to it, but not below 500 units.
  static double markerScaleFor(int gridWidth, int pictureWidth);

 private:
  void removeMarkerItems();
  void showCorner(TarvoIndicatorItem* shown, int row, int column, int kind);
  TarvoIndicatorItem* markerOfKind(int kind) const;

  QGraphicsRectItem* veil_ = nullptr;
  TarvoIndicatorItem* topLeftMarker_ = nullptr;
  TarvoIndicatorItem* bottomLeftMarker_ = nullptr;
  TarvoIndicatorItem* bottomRightMarker_ = nullptr;
  double markerScale_ = 1.0;
  int drawnColumns_ = 0;
};
