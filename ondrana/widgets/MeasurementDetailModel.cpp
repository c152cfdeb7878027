/*
 * Reads the objects behind a table cell from its item data, giving null when there is nothing
 * fitting.
 */
#include "MeasurementDetailModel.h"

#include "AnnotationData.h"
#include "Patch.h"

MeasurementDetailModel::MeasurementDetailModel(QObject* parent) : QStandardItemModel(parent) {}

KvCT::Patch* MeasurementDetailModel::patchAt(const QAbstractItemModel* model, const QModelIndex& index) {
  // An index of another model, such as a proxy over this one, is refused too.
  if (!model || !index.isValid() || index.model() != model)
    return nullptr;
  // An empty role or an object of another class ends as null.
  return qobject_cast<KvCT::Patch*>(index.data(kPatchRole).value<QObject*>());
}

AnnotationData* MeasurementDetailModel::annotationAt(const QAbstractItemModel* model, const QModelIndex& index) {
  if (!model || !index.isValid() || index.model() != model)
    return nullptr;
  return qobject_cast<AnnotationData*>(index.data(kAnnotationRole).value<QObject*>());
}
