#pragma once
// The data-analysis page's table of patches: one row per patch, column 0 for
// data set A and column 1 for data set B. Each cell's item carries its
// annotation and its patch under the roles below.

#include <QStandardItemModel>

class AnnotationData;
class QModelIndex;

namespace KvCT {
class Patch;
}

class MeasurementDetailModel : public QStandardItemModel {
  Q_OBJECT

 public:
  // The cell's AnnotationData object.
  static constexpr int kAnnotationRole = Qt::UserRole + 1;
  // The cell's KvCT::Patch pointer.
  static constexpr int kPatchRole = Qt::UserRole + 2;

  explicit MeasurementDetailModel(QObject* parent = nullptr);

  // The patch of the cell's item; none for an invalid index, no model or an
  // item without one.
  static KvCT::Patch* patchAt(const QAbstractItemModel* model, const QModelIndex& index);
  // The cell's annotation; none when it has no annotation object.
  static AnnotationData* annotationAt(const QAbstractItemModel* model, const QModelIndex& index);
};
