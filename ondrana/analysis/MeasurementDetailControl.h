#pragma once
// The tree view of the per-patch detail: it builds a detail model from the
// page's data sets, owns it, and passes the page's column choices on to it.
// Its delegate writes every number with three significant digits.

#include <QList>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <memory>

class DataAnalysisModel;
class MeasurementDetailModel;
class QSortFilterProxyModel;

namespace KvCT {
class Patch;
}

class MeasurementDetailDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override;
};

class MeasurementDetailControl : public QTreeView {
  Q_OBJECT
 public:
  explicit MeasurementDetailControl(QWidget* parent = nullptr);
  ~MeasurementDetailControl() override;

  // Builds a new detail model of the data sets (A, then B) and shows it;
  // false, nothing changed, for no data sets or sets of unequal length.
  bool setPatches(const QList<QList<KvCT::Patch>*>& dataSets);
  MeasurementDetailModel* detailModel() const { return model_.get(); }

  // With chain set, the proxies are chained onto the model and the first
  // one is shown; else the model itself.
  void applyModel(bool chain);
  // The control owns the proxy from now on; the new number of proxies.
  int addProxy(QSortFilterProxyModel* proxy);

  void setDeviceColorKind(int kind);
  void showXyzColumns(bool show);
  void showYxyColumns(bool show);
  void showLabColumns(bool show);
  void showSpectralColumns(bool show);
  void setDeltaEType(int type, bool show, DataAnalysisModel* analysis);
  void setDeltaHVisible(bool show, DataAnalysisModel* analysis);
  void setDeltaChContext(DataAnalysisModel* analysis);
  void updateFontHeight();

 protected:
  bool event(QEvent* event) override;

 private:
  // Repaints the current cell's row with the changed columns.
  void refreshCurrent();
  void showMapperOfClass(const char* className, bool show);

  std::unique_ptr<MeasurementDetailModel> model_;
  MeasurementDetailDelegate* delegate_;
  QList<QSortFilterProxyModel*> proxies_;
};
