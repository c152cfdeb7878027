#pragma once
// The plain patch-set page: one graphics view over one scene, redrawn
// whenever its model changes.

#include "widgets/BasePatchSetView.h"

class BasePatchSetModel;

class GenericPatchSetView : public BasePatchSetView {
  Q_OBJECT
 public:
  // The model is not owned.
  explicit GenericPatchSetView(BasePatchSetModel* model, QWidget* parent = nullptr);
  ~GenericPatchSetView() override;

  KvCT::PatchList_t& patches() override;
  void setTargetColorProfilePath(const QString& path);

  BasePatchSetModel* model() const { return model_; }
  QGraphicsScene* scene() const { return scene_; }
  QGraphicsView* graphicsView() const { return graphicsView_; }

 public slots:
  void resizeView() override;
  void onUpdateView() override;

 protected:
  BasePatchSetModel* model_;
  QGraphicsScene* scene_;
  QGraphicsView* graphicsView_;
};
