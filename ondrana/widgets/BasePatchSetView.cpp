#include "BasePatchSetView.h"

#include "ColorSample.h"
#include "ColorValue.h"
#include "Logger.h"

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
  scene->clear();
  KvCT::PatchList_t& list = patches();
  const int count = list.size();
  if (count < 1)
    return;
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
    bool placed = false;
    if (list[index].targetColor(target) && target) {
      std::unique_ptr<KvCT::ColorValue> copy(KvCT::ColorValue::colorValueFactory(target));
      KvCT::Patch samplePatch;
      if (copy && samplePatch.setTargetColor(copy.get())) {
        auto* sample = new ColorSample(samplePatch, side, view);
        sample->setPos(column * side, row * side);
        scene->addItem(sample);
        ++column;
        placed = true;
      }
    }
    if (!placed)
      logError(LOG_LOCATION, QStringLiteral("BasePatchSetView::drawPatches(): Couldn't set target color %1.").arg(index));
  }
}
