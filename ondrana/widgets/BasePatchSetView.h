#pragma once
// Base of the patch-set pages: draws the patches of a model as a square grid
// of colour samples in the 0..10000 scene and announces its current list.

#include "core/PatchList.h"

#include <QString>
#include <QWidget>

#include <functional>

class ColorSample;
class QGraphicsScene;
class QGraphicsView;
class QResizeEvent;

class BasePatchSetView : public QWidget {
  Q_OBJECT
 public:
  // Side of the square scene every patch page lays its grid out in.
  static constexpr int kSceneSize = 10000;

  explicit BasePatchSetView(QWidget* parent = nullptr);
  ~BasePatchSetView() override;

  // The list the page shows.
  virtual KvCT::PatchList_t& patches() = 0;

  // Clears the view's scene and lays the patches out: a = floor(sqrt(n)),
  // a + 1 columns of side 10000 / (a + 1); a patch without target leaves no gap.
  void drawPatches(QGraphicsView* view);
  // The grid of drawPatches on a scene the caller has cleared: each sample
  // holds a bare patch with a copy of the first target and is handed to
  // `placed` before it joins the scene. A patch without a usable target is
  // logged under `where` ("Class::operation()") with its 0-based position.
  static void layOutSampleGrid(QGraphicsScene* scene, const KvCT::PatchList_t& patches, const QString& where,
                               const std::function<void(ColorSample*)>& placed = {});
  // Interactive, centred, frameless and transparent view over the square scene.
  void setupGraphicsView(QGraphicsScene* scene, QGraphicsView* view);

 public slots:
  virtual void resizeView() = 0;
  virtual void onUpdateView() = 0;

 signals:
  void sgViewPatchesChanged(QString patchSetName, KvCT::PatchList_t& patches);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
