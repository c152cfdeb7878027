/*
 * Reads the objects behind a table cell, checking first that the index belongs to the given model,
 * since its row and column mean nothing in another. A failed cast yields null.
 */
#include "widgets/PatchCells.h"

#include "core/Patch.h"
#include "widgets/AnnotationData.h"

#include <QAbstractItemModel>

namespace PatchCells {

KvCT::Patch* patchAt(const QAbstractItemModel* model, const QModelIndex& index) {
  if (!model || !index.isValid() || index.model() != model) return nullptr;
  return qobject_cast<KvCT::Patch*>(index.data(kPatchRole).value<QObject*>());
}

AnnotationData* annotationAt(const QAbstractItemModel* model, const QModelIndex& index) {
  if (!model || !index.isValid() || index.model() != model) return nullptr;
  return qobject_cast<AnnotationData*>(index.data(kAnnotationRole).value<QObject*>());
}

}  // namespace PatchCells
