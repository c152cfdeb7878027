#include "widgets/PatchSetScene.h"

#include "widgets/ColorSample.h"
#include "core/Logger.h"
#include "core/Patch.h"

#include <QWidget>

PatchSetScene::PatchSetScene(QObject* parent) : QGraphicsScene(parent) {}

void PatchSetScene::drawPatchesByColumn(const QString& collection, int perColumn) {
  // A column must hold at least one sample, or there is no place for any.
  if (perColumn < 1) {
    logError(LOG_LOCATION, QStringLiteral("PatchSetScene::drawPatchesByColumn(): Invalid number of patches per column %1.")
                               .arg(perColumn));
    return;
  }
  const QList<KvCT::Patch> patches = source_ ? source_(collection) : QList<KvCT::Patch>();
  if (patches.isEmpty())
    return;

  clear();
  // The first patch without a target ends the drawing; index 0 leaves the scene empty.
  KvCT::ColorValue* target = nullptr;
  for (int i = 0; i < patches.size(); ++i) {
    target = nullptr;
    if (!patches.at(i).targetColor(target) || !target) {
      logError(LOG_LOCATION,
               QStringLiteral("PatchSetScene::drawPatchesByColumn(): Error getting targetColor at index %1.").arg(i));
      return;
    }
    auto* sample = new ColorSample(patches.at(i), kSampleSize);
    sample->setPos(qreal(i / perColumn) * kSampleSize, qreal(i % perColumn) * kSampleSize);
    addItem(sample);
  }
}
