/*
 * Turns a list of patches into a grid of colour samples inside a fixed square scene.
 * setupGraphicsView has to tie scene and view together first; drawPatches then finds the scene
 * through the view, empties it and passes the page's list to layOutSampleGrid. On a view without a
 * scene it does nothing. A resize goes to the subclass's resizeView and does not lay the grid out
 * again here.
 */
#include "widgets/BasePatchSetView.h"

#include "widgets/ColorSample.h"
#include "core/ColorValue.h"
#include "core/Logger.h"

#include <QBrush>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

#include <cmath>
#include <memory>

BasePatchSetView::BasePatchSetView(QWidget* parent) : QWidget(parent) {}

BasePatchSetView::~BasePatchSetView() = default;

void BasePatchSetView::resizeEvent(QResizeEvent* event) {
  Q_UNUSED(event)
  resizeView();
}

void BasePatchSetView::setupGraphicsView(QGraphicsScene* scene, QGraphicsView* view) {
  view->setInteractive(true);
  view->setAlignment(Qt::AlignCenter);
  view->setFrameStyle(0);
  view->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
  scene->setSceneRect(0, 0, kSceneSize, kSceneSize);
  scene->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
  view->setScene(scene);
  view->setRenderHints(QPainter::Antialiasing);
}

void BasePatchSetView::drawPatches(QGraphicsView* view) {
  QGraphicsScene* scene = view ? view->scene() : nullptr;
  if (!scene)
    return;
  // clear() also deletes the old samples, so no pointer to one of them may be used after this.
  scene->clear();
  layOutSampleGrid(scene, patches(), QStringLiteral("BasePatchSetView::drawPatches()"));
}

void BasePatchSetView::layOutSampleGrid(QGraphicsScene* scene, const KvCT::PatchList_t& list, const QString& where,
                                        const std::function<void(ColorSample*)>& placed) {
  const int count = list.size();
  if (!scene || count < 1)
    return;
  // Ten patches give lastColumn 3, so four columns of side 2500; nine patches give the same. The
  // count is below (lastColumn + 1) squared, so the rows cannot run past the lower edge of the
  // scene.
  const int lastColumn = static_cast<int>(std::sqrt(static_cast<double>(count)));
  const int side = kSceneSize / (lastColumn + 1);
  int column = 0;
  int row = 0;
  for (int index = 0; index < count; ++index) {
    if (column > lastColumn) {
      column = 0;
      ++row;
    }
    // The sample gets a bare patch holding a copy of the first target only,
    // never the model's patch or its measurements.
    KvCT::ColorValue* target = nullptr;
    bool drawn = false;
    if (list[index].targetColor(target) && target) {
      std::unique_ptr<KvCT::ColorValue> copy(KvCT::ColorValue::colorValueFactory(target));
      KvCT::Patch samplePatch;
      if (copy && samplePatch.setTargetColor(copy.get())) {
        auto* sample = new ColorSample(samplePatch, side);
        sample->setPos(column * side, row * side);
        if (placed)
          placed(sample);
        scene->addItem(sample);
        ++column;
        drawn = true;
      }
    }
    if (!drawn)
      logError(LOG_LOCATION, QStringLiteral("%1: Couldn't set target color %2.").arg(where).arg(index));
  }
}
