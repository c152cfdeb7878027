#pragma once
// The data mappers of the measurement detail: each turns the patches of a
// detail row into numbers, either one per column from one patch (colour
// coordinates) or one per row from both patches (a colour difference). Rows
// hold data set A's patch in column 0 and data set B's in column 1.

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class DataAnalysisModel;
class QAbstractItemModel;
class QSortFilterProxyModel;

namespace KvCT {
class MeasuredColorValue;
class Patch;
}  // namespace KvCT

class DetailDataMapper : public QObject {
  Q_OBJECT
 public:
  // What a per-column value that cannot be computed gives.
  static constexpr double kNoValue = -9999.999;

  DetailDataMapper(bool visible, int columnCount);
  DetailDataMapper(bool visible, int columnCount, const QStringList& labels);
  DetailDataMapper(bool visible, int columnCount, QAbstractItemModel* itemModel);

  virtual int colorSpace() const { return _colorSpace; }
  virtual bool isResultMapper() const { return _resultMapper; }
  // Coordinate `column` of the mapper's colour space in the patch's measured
  // colour for the mapper's condition.
  virtual double value(int column, KvCT::Patch& patch);
  virtual bool auxiliaryValue(int column, KvCT::Patch& patch, QString& word);
  virtual double result(int row, QAbstractItemModel* model, bool asHueDifference);
  virtual double statistic(QAbstractItemModel* proxy, int column, int* count);
  virtual bool prepare(KvCT::Patch& patch);
  virtual void setMeasurementCondition(int condition) { _measurementCondition = condition; }
  virtual int measurementCondition() const { return _measurementCondition; }
  virtual bool setIlluminant(int code);
  virtual int illuminant() const { return _illuminant; }
  virtual bool setObserver(int code);
  virtual int observer() const { return _observer; }
  virtual QString label(int column) const;
  virtual void setDataAnalysisModel(DataAnalysisModel* model) { _dataAnalysisModel = model; }
  virtual DataAnalysisModel* dataAnalysisModel() const { return _dataAnalysisModel; }
  virtual void setResultMapper(bool on) { _resultMapper = on; }

  // Only a list of exactly columnCount() labels is taken.
  void setLabels(const QStringList& labels);
  QStringList labels() const { return _labels; }
  int columnCount() const { return _columnCount; }
  bool isVisible() const { return _visible; }
  void setVisible(bool visible) { _visible = visible; }
  QAbstractItemModel* itemModel() const { return _itemModel; }
  void setItemModel(QAbstractItemModel* model) { _itemModel = model; }

  // The patch of the mapper's item model at (row, column); none, logged,
  // without a model or for an invalid index.
  KvCT::Patch* getPatchInfo(int row, int column) const;

 protected:
  // The patch's measured colour for the mapper's condition; none without.
  KvCT::MeasuredColorValue* measured(const KvCT::Patch& patch) const;
  bool columnInRange(int column) const { return column >= 0 && column < _columnCount; }

  bool _resultMapper = false;
  QAbstractItemModel* _itemModel = nullptr;
  bool _visible;
  int _columnCount;
  QStringList _labels;
  int _measurementCondition = 2;
  int _colorSpace = 29;
  // Set before the first conversion; D50 and 2 degrees until then.
  int _observer = 0;
  int _illuminant = 1;
  DataAnalysisModel* _dataAnalysisModel = nullptr;
};

// The first target colour's coordinates: CMYK with up to four extra inks.
class CmyknDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  using DetailDataMapper::DetailDataMapper;
  // The column count for a patch list whose first patch is `first`: its
  // target channels when 4 to 8, else 0.
  static int channelCount(const KvCT::Patch* first);
  double value(int column, KvCT::Patch& patch) override;
};

class RgbDataMapper : public CmyknDataMapper {
  Q_OBJECT
 public:
  using CmyknDataMapper::CmyknDataMapper;
};

// Measured X, Y, Z; a spectrum is converted for the mapper's illuminant and
// observer and the result kept in the patch.
class XyzDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  using DetailDataMapper::DetailDataMapper;
  double value(int column, KvCT::Patch& patch) override;
};

class YxyDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  using DetailDataMapper::DetailDataMapper;
  double value(int column, KvCT::Patch& patch) override;
};

// Measured L*, a*, b*. The data-analysis model keeps one per data set as the
// converter that says how the set becomes L*a*b*.
class LabDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  using DetailDataMapper::DetailDataMapper;
  double value(int column, KvCT::Patch& patch) override;
  // Gives the patch its L*a*b* under the mapper's settings; always true.
  bool prepare(KvCT::Patch& patch) override;
  // D50 (1) and D65 (3) only.
  bool setIlluminant(int code) override;
  // 2 degrees (0) and 10 degrees (1) only.
  bool setObserver(int code) override;
};

// Measured L*, C*, h; spectra always under D50 and 2 degrees.
class LchDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  using DetailDataMapper::DetailDataMapper;
  double value(int column, KvCT::Patch& patch) override;
};

// One colour difference per row, cached per row. A row whose L*a*b* cannot
// be had, or whose difference the engine refuses, has no value (NaN): the
// statistics leave it out like a mark, and it is logged once.
class AbstractDeltaEDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  AbstractDeltaEDataMapper(bool visible, const QString& label, QAbstractItemModel* itemModel);

  // The cache gets `rows` entries; new ones are not computed, old ones kept.
  void setSize(int rows);
  void clearCache();
  int cacheSize() const { return int(_cache.size()); }

  // The L*a*b* of both patches of the row through the data-analysis model's
  // converters.
  virtual bool getLabs(int row, QAbstractItemModel* model);
  // The patch's L*a*b* under the converter's condition, illuminant and
  // observer; a converted spectrum is kept in the patch. False, and the
  // triple no value, when the patch has none.
  static bool getLabData(KvCT::Patch& patch, const DetailDataMapper& converter, std::array<double, 3>& lab);

  const std::array<double, 3>& labA() const { return _labA; }
  const std::array<double, 3>& labB() const { return _labB; }

 protected:
  struct Entry {
    bool valid = false;
    double value = 0.0;
  };
  // The entry of the row, the cache first sized to the model when empty and
  // `sizeToModel` is set; none for a row outside the cache (logged).
  Entry* entry(int row, QAbstractItemModel* model, bool sizeToModel, const QString& prefix);
  // Computes, stores and returns the row's value with `difference`; a
  // failure is stored as no value.
  template <typename Difference>
  double computeCached(int row, QAbstractItemModel* model, bool sizeToModel, const char* name,
                       Difference&& difference);

  std::vector<Entry> _cache;
  std::array<double, 3> _labA{0, 0, 0};
  std::array<double, 3> _labB{0, 0, 0};
};

class DeltaE2000DataMapper : public AbstractDeltaEDataMapper {
  Q_OBJECT
 public:
  using AbstractDeltaEDataMapper::AbstractDeltaEDataMapper;
  double result(int row, QAbstractItemModel* model, bool asHueDifference) override;
};

class DeltaE94DataMapper : public AbstractDeltaEDataMapper {
  Q_OBJECT
 public:
  using AbstractDeltaEDataMapper::AbstractDeltaEDataMapper;
  double result(int row, QAbstractItemModel* model, bool asHueDifference) override;
};

class DeltaECMCDataMapper : public AbstractDeltaEDataMapper {
  Q_OBJECT
 public:
  using AbstractDeltaEDataMapper::AbstractDeltaEDataMapper;
  double result(int row, QAbstractItemModel* model, bool asHueDifference) override;
};

class DeltaE76DataMapper : public AbstractDeltaEDataMapper {
  Q_OBJECT
 public:
  using AbstractDeltaEDataMapper::AbstractDeltaEDataMapper;
  double result(int row, QAbstractItemModel* model, bool asHueDifference) override;
};

class DeltaChDataMapper : public AbstractDeltaEDataMapper {
  Q_OBJECT
 public:
  using AbstractDeltaEDataMapper::AbstractDeltaEDataMapper;
  double result(int row, QAbstractItemModel* model, bool asHueDifference) override;
};

class DeltaHDataMapper : public AbstractDeltaEDataMapper {
  Q_OBJECT
 public:
  DeltaHDataMapper(bool visible, const QString& label, QAbstractItemModel* itemModel);
  ~DeltaHDataMapper() override;
  double result(int row, QAbstractItemModel* model, bool asHueDifference) override;
  void setDataAnalysisModel(DataAnalysisModel* model) override;
  DataAnalysisModel* dataAnalysisModel() const override;

 private:
  DeltaE76DataMapper* _deltaE76;
};

// The Japan Color rule: a pair of patches with the same CMYK target is judged
// once, on the mean of its colours; the second of the pair carries +10000,
// which the statistics skip. Each detail model owns its own.
class JapanColorDataMapper : public AbstractDeltaEDataMapper {
  Q_OBJECT
 public:
  JapanColorDataMapper(bool visible, const QString& label, QAbstractItemModel* itemModel);
  double result(int row, QAbstractItemModel* model, bool asHueDifference) override;
  QString label(int column) const override;
  void setDataAnalysisModel(DataAnalysisModel* model) override;

  // Empties the cache and the pairs, sets the criterion and formula 6.
  void reset(int criterionKind);
  // Reads the rows of `proxy` from now on, with the formula `deltaEType`.
  void setModel(QAbstractItemModel* proxy, int deltaEType);
  void setDeltaEType(int type) { _deltaEType = type; }
  int deltaEType() const { return _deltaEType; }
  int criterionKind() const { return _criterionKind; }
  void setLabelOverride(const QString& label) { _labelOverride = label; }

  // The row of the other patch with this row's CMYK target, 0 for none.
  int findDuplicateRow(int row, QAbstractItemModel* model);

 private:
  bool targetCmyk(int row, QAbstractItemModel* model, std::vector<double>& cmyk) const;
  bool deltaLC(int row, QAbstractItemModel* model, double& deltaL, double& deltaC) const;

  QMap<int, int> _partners;
  int _rowCount = 0;
  int _criterionKind = 0;
  int _deltaEType = 6;
  QString _labelOverride;
};
