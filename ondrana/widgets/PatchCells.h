#pragma once
// The cells of a compared-patch table as the comparison grid and the
// analysis read them: each item keeps its patch and its annotation object
// under two roles.

#include <Qt>

class AnnotationData;
class QAbstractItemModel;
class QModelIndex;

namespace KvCT {
class Patch;
}

namespace PatchCells {

// The cell's AnnotationData object.
constexpr int kAnnotationRole = Qt::UserRole + 1;
// The cell's KvCT::Patch pointer.
constexpr int kPatchRole = Qt::UserRole + 2;

// The patch of the cell's item; none for an invalid index, an index of
// another model, no model or an item without one.
KvCT::Patch* patchAt(const QAbstractItemModel* model, const QModelIndex& index);
// The cell's annotation; none when it has no annotation object.
AnnotationData* annotationAt(const QAbstractItemModel* model, const QModelIndex& index);

}  // namespace PatchCells
