#include "widgets/GenericPatchSetView.h"

#include "widgets/BasePatchSetModel.h"
#include "common/ConnectionHelpers.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>
#include <QVBoxLayout>

GenericPatchSetView::GenericPatchSetView(BasePatchSetModel* model, QWidget* parent)
    : BasePatchSetView(parent), model_(model), scene_(new QGraphicsScene(this)), graphicsView_(new QGraphicsView(this)) {
  setupGraphicsView(scene_, graphicsView_);
  auto* layout = new QVBoxLayout;
  layout->addWidget(graphicsView_);
  setLayout(layout);
  resizeView();
  assertConnect(model_, SIGNAL(sgPatchesChanged()), this, SLOT(onUpdateView()), Qt::AutoConnection);
}

GenericPatchSetView::~GenericPatchSetView() {
  delete graphicsView_;
  graphicsView_ = nullptr;
  delete scene_;
  scene_ = nullptr;
}

KvCT::PatchList_t& GenericPatchSetView::patches() {
  return model_->patches();
}

void GenericPatchSetView::setTargetColorProfilePath(const QString& path) {
  model_->setTargetColorProfilePath(path);
}

void GenericPatchSetView::resizeView() {
  if (graphicsView_)
    graphicsView_->fitInView(QRectF(0, 0, kSceneSize, kSceneSize), Qt::KeepAspectRatio);
}

void GenericPatchSetView::onUpdateView() {
  drawPatches(graphicsView_);
  // The view has its final size only once the layout settled.
  QTimer::singleShot(200, this, &GenericPatchSetView::resizeView);
  emit sgViewPatchesChanged(model_->patchSetName(), model_->patches());
}
