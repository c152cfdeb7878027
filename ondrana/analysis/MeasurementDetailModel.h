#pragma once
// The data-analysis page's table of compared patches: one row per patch,
// column 0 the row number and data set A's patch, column 1 data set B's
// patch, column 2 the colour difference of the current type, then the shown
// column groups in their order (hue and chromaticity difference, device
// colour, XYZ, Yxy, L*a*b*, spectrum). Every column from 2 on is computed on request
// by its data mapper; the cells hold only the patches and annotations.

#include "widgets/PatchCells.h"

#include <QStandardItemModel>
#include <QStringList>

#include <memory>
#include <vector>

class AnnotationData;
class DataAnalysisModel;
class DetailDataMapper;
class JapanColorDataMapper;
class QModelIndex;
class QSortFilterProxyModel;

namespace KvCT {
class Patch;
}

class MeasurementDetailModel : public QStandardItemModel {
  Q_OBJECT

 public:
  // The cell's AnnotationData object.
  static constexpr int kAnnotationRole = PatchCells::kAnnotationRole;
  // The cell's KvCT::Patch pointer.
  static constexpr int kPatchRole = PatchCells::kPatchRole;

  // A table without data sets: no mappers.
  explicit MeasurementDetailModel(QObject* parent = nullptr);
  // The mappers follow the first patch of the first data set: device colour
  // when it has a target, XYZ, Yxy and L*a*b* when it is measured, the
  // spectrum when a measurement holds one.
  MeasurementDetailModel(const QList<QList<KvCT::Patch>*>& dataSets, QObject* parent = nullptr);
  ~MeasurementDetailModel() override;

  // The patch of the cell's item; none for an invalid index, no model or an
  // item without one.
  static KvCT::Patch* patchAt(const QAbstractItemModel* model, const QModelIndex& index) {
    return PatchCells::patchAt(model, index);
  }
  KvCT::Patch* patchAt(const QModelIndex& index) const { return patchAt(this, index); }
  // The cell's annotation; none when it has no annotation object.
  static AnnotationData* annotationAt(const QAbstractItemModel* model, const QModelIndex& index) {
    return PatchCells::annotationAt(model, index);
  }

  // Appends a row of copies of both patches, each cell with an annotation;
  // the model owns all four.
  void appendPatchRow(const KvCT::Patch& a, const KvCT::Patch& b) { appendPatchRow(QList<const KvCT::Patch*>{&a, &b}); }
  // One cell per patch, in data-set order.
  void appendPatchRow(const QList<const KvCT::Patch*>& cells);

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The mappers of a colour-difference type (1, 3, 4, 5, 6, 7); none, logged,
  // for a type without one (no line for the chromaticity of 6 and 7).
  DetailDataMapper* getDeltaE(int deltaEType) const;
  DetailDataMapper* getDeltaH(int deltaEType) const;
  DetailDataMapper* getDeltaCh(int deltaEType) const;
  JapanColorDataMapper* japanColorMapper() const { return japanColor_; }
  int deltaEType() const { return deltaEType_; }
  int deviceColorKind() const { return deviceColorKind_; }
  void setDeviceColorKind(int kind) { deviceColorKind_ = kind; }
  int colorantCount() const { return colorantCount_; }
  const std::vector<DetailDataMapper*>& mappers() const { return mapperOrder_; }

  // The first column of a shown mapper, -1 for one not shown.
  int columnOf(const DetailDataMapper* mapper) const;
  // The column of the difference mapper in a detail model or a proxy over
  // one (proxies keep the columns); 2 for any other table or a mapper not
  // shown.
  static int differenceColumn(const QAbstractItemModel* model, const DetailDataMapper* mapper);
  int hueColumn() const { return columnOf(deltaH_); }
  int chromaColumn() const { return columnOf(deltaCh_); }

  void setMapperVisible(bool show, DetailDataMapper* mapper);
  void setDeviceColorVisible(bool show);
  // Binds the type's mapper to the analysis, computes the rows (only the
  // control wedge's patches when it names some), makes it current and shows
  // or hides its column; showing it hides any other type's.
  void setDeltaEType(int deltaEType, bool show, DataAnalysisModel* analysis);
  // Shows or hides the hue column, and the chromaticity column with it.
  void setDeltaHVisible(bool show, DataAnalysisModel* analysis);
  void setDeltaChContext(DataAnalysisModel* analysis);
  void sizeDeltaECaches();
  void setFontHeight(int height) { headerHeight_ = height + 12; }

 private:
  // The shown mapper owning the column, and the column's place in it.
  DetailDataMapper* mapperOfColumn(int column, int& subColumn) const;
  DetailDataMapper* add(std::unique_ptr<DetailDataMapper> mapper);

  std::vector<std::unique_ptr<DetailDataMapper>> owned_;
  std::vector<DetailDataMapper*> mapperOrder_;
  std::unique_ptr<DetailDataMapper> patchMapper_;
  DetailDataMapper* deltaE2000_ = nullptr;
  DetailDataMapper* deltaE94_ = nullptr;
  DetailDataMapper* deltaECMC_ = nullptr;
  DetailDataMapper* deltaE76_ = nullptr;
  JapanColorDataMapper* japanColor_ = nullptr;
  DetailDataMapper* deltaH_ = nullptr;
  DetailDataMapper* deltaCh_ = nullptr;
  DetailDataMapper* cmyk_ = nullptr;
  DetailDataMapper* rgb_ = nullptr;
  DetailDataMapper* xyz_ = nullptr;
  DetailDataMapper* yxy_ = nullptr;
  DetailDataMapper* lab_ = nullptr;
  DetailDataMapper* spectral_ = nullptr;
  int deviceColorKind_ = 0;
  int colorantCount_ = 0;
  int headerHeight_ = 24;
  int deltaEType_ = -1;
  std::vector<std::unique_ptr<KvCT::Patch>> patches_;
};
