/*
 * Fills the tree view with a detail model built from the data sets and passes column choices on to
 * that model. A new model is built completely before it replaces the shown one, so a rejected call
 * leaves the view as it was. The model reaches the view directly or through the chain of owned
 * proxies. Column changes go to the current model only, then the current cell is set again;
 * without a model they have no other effect.
 */
#include "analysis/MeasurementDetailControl.h"

#include "analysis/DetailDataMappers.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"

#include <QEvent>

#include <cmath>
#include <QSortFilterProxyModel>

// Three significant digits are kept, so 12.345 is written as 12.3 with the locale's decimal sign.
QString MeasurementDetailDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const double number = value.toDouble();
  // A difference that could not be had.
  if (std::isnan(number))
    return QStringLiteral("-");
  return locale.toString(number, 'g', 3);
}

MeasurementDetailControl::MeasurementDetailControl(QWidget* parent)
    : QTreeView(parent), delegate_(new MeasurementDetailDelegate(this)) {
  setObjectName(QStringLiteral("_measurementDetailControl"));
  setRootIsDecorated(false);
  setItemDelegate(delegate_);
}

MeasurementDetailControl::~MeasurementDetailControl() {
  // The view lets go first, then the proxies are deleted while the model they read still exists:
  // model_ is released only after this body.
  setModel(nullptr);
  qDeleteAll(proxies_);
}

bool MeasurementDetailControl::setPatches(const QList<QList<KvCT::Patch>*>& dataSets) {
  if (dataSets.isEmpty() || !dataSets.first())
    return false;
  const int n = int(dataSets.first()->size());
  // Unequal sets change nothing: the shown model stays.
  for (const QList<KvCT::Patch>* set : dataSets)
    if (!set || set->size() != n)
      return false;
  auto model = std::make_unique<MeasurementDetailModel>(dataSets);
  model->setFontHeight(fontMetrics().height());
  // Row r joins patch r of every set, in set order. The pointers need to last only for the call,
  // since the model copies the patches.
  for (int r = 0; r < n; ++r) {
    QList<const KvCT::Patch*> cells;
    for (QList<KvCT::Patch>* set : dataSets)
      cells << &set->at(r);
    model->appendPatchRow(cells);
  }
  // The two fixed columns; every mapper starts hidden and adds its own columns when shown. The
  // caches are sized last because they take the row count.
  model->setColumnCount(2);
  model->sizeDeltaECaches();
  std::unique_ptr<MeasurementDetailModel> old = std::move(model_);
  model_ = std::move(model);
  applyModel(true);
  // The old model goes only once nothing shows it.
  old.reset();
  return true;
}

void MeasurementDetailControl::applyModel(bool chain) {
  if (chain && !proxies_.isEmpty()) {
    QAbstractItemModel* source = model_.get();
    // The chain is wired from the back: with proxies p0 and p1, p1 reads the model, p0 reads p1,
    // and the view shows p0.
    for (int i = int(proxies_.size()) - 1; i >= 0; --i) {
      proxies_[i]->setSourceModel(source);
      source = proxies_[i];
    }
    setModel(proxies_.first());
  } else {
    setModel(model_.get());
  }
}

int MeasurementDetailControl::addProxy(QSortFilterProxyModel* proxy) {
  if (proxy)
    proxies_.append(proxy);
  return int(proxies_.size());
}

void MeasurementDetailControl::refreshCurrent() {
  const QModelIndex current = currentIndex();
  if (current.isValid())
    setCurrentIndex(current);
}

void MeasurementDetailControl::showMapperOfClass(const char* className, bool show) {
  if (!model_)
    return;
  // Compares the text of the exact class name, so a derived mapper is not reached through its base
  // class: "CmyknDataMapper" would not match an RgbDataMapper.
  for (DetailDataMapper* mapper : model_->mappers())
    if (mapper->metaObject()->className() == QByteArray(className))
      model_->setMapperVisible(show, mapper);
  refreshCurrent();
}

void MeasurementDetailControl::setDeviceColorKind(int kind) {
  if (model_)
    model_->setDeviceColorKind(kind);
  refreshCurrent();
}

void MeasurementDetailControl::showXyzColumns(bool show) { showMapperOfClass("XyzDataMapper", show); }
void MeasurementDetailControl::showYxyColumns(bool show) { showMapperOfClass("YxyDataMapper", show); }
void MeasurementDetailControl::showLabColumns(bool show) { showMapperOfClass("LabDataMapper", show); }
void MeasurementDetailControl::showSpectralColumns(bool show) { showMapperOfClass("SpectralDataMapper", show); }

void MeasurementDetailControl::setDeltaEType(int type, bool show, DataAnalysisModel* analysis) {
  if (model_)
    model_->setDeltaEType(type, show, analysis);
  refreshCurrent();
}

void MeasurementDetailControl::setDeltaHVisible(bool show, DataAnalysisModel* analysis) {
  if (model_)
    model_->setDeltaHVisible(show, analysis);
  refreshCurrent();
}

void MeasurementDetailControl::setDeltaChContext(DataAnalysisModel* analysis) {
  if (model_)
    model_->setDeltaChContext(analysis);
  refreshCurrent();
}

void MeasurementDetailControl::updateFontHeight() {
  if (model_)
    model_->setFontHeight(fontMetrics().height());
}

bool MeasurementDetailControl::event(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    updateFontHeight();
    return true;
  }
  return QTreeView::event(event);
}
