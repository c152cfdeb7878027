/*
 * Keeps copies of the patches in its rows and computes cell values on demand through a list of
 * mappers. Columns 0 and 1 are fixed; from column 2 on, the visible mappers follow in the order
 * they were added, and cells, headers and column lookups walk that same list. Showing or hiding a
 * mapper therefore has to change the column count with it. The chosen difference formula is shared
 * state that decides which mapper answers the difference, hue and chromaticity cells. The
 * statistics read such a column back through a proxy, the mean being needed before the deviation.
 */
#include "analysis/MeasurementDetailModel.h"

#include "widgets/AnnotationData.h"
#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "analysis/DetailDataMappers.h"
#include "analysis/DetailStatisticMappers.h"
#include "printqa/JapanColorTables.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/SpectralColorValue.h"

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QSize>
#include <QSortFilterProxyModel>

#include <cmath>

namespace {

// Gives -1 when there is no settings object; the result selects the patch sets in the Japan Color
// tables.
int selectedWedgeType() {
  ReferenceQASettingsModel* settings = ReferenceQASettingsModel::instance();
  return settings ? settings->controlWedgeType() : -1;
}

QString deltaText(const char* text) { return QCoreApplication::translate("QObject", text); }

}  // namespace

MeasurementDetailModel::MeasurementDetailModel(QObject* parent) : QStandardItemModel(parent) {}

MeasurementDetailModel::MeasurementDetailModel(const QList<QList<KvCT::Patch>*>& dataSets, QObject* parent)
    : QStandardItemModel(parent) {
  // Held outside the mapper list, so it never takes part in the column walk.
  patchMapper_ = std::make_unique<PatchDataMapper>();
  // The order of these calls is the column order: the differences come first, then hue and
  // chromaticity, so with one difference shown they stand in columns 2, 3 and 4.
  deltaE2000_ = add(std::make_unique<DeltaE2000DataMapper>(false, deltaText("DeltaE(2000)"), this));
  deltaE94_ = add(std::make_unique<DeltaE94DataMapper>(false, deltaText("DeltaE(94)"), this));
  deltaECMC_ = add(std::make_unique<DeltaECMCDataMapper>(false, deltaText("DeltaE(CMC)"), this));
  deltaE76_ = add(std::make_unique<DeltaE76DataMapper>(false, deltaText("DeltaE(76)"), this));
  // Each table owns its Japan Color mapper: the other page's table keeps
  // walking its own.
  japanColor_ = static_cast<JapanColorDataMapper*>(
      add(std::make_unique<JapanColorDataMapper>(false, deltaText("Japan Color (DeltaE 76)"), this)));
  deltaH_ = add(std::make_unique<DeltaHDataMapper>(false, deltaText("DeltaH"), this));
  deltaCh_ = add(std::make_unique<DeltaChDataMapper>(false, deltaText("DeltaCh"), this));

  // The first patch of the first set stands for all rows. Without it, only the difference mappers
  // above exist.
  KvCT::Patch* first = !dataSets.isEmpty() && dataSets.first() && !dataSets.first()->isEmpty()
                           ? &dataSets.first()->first()
                           : nullptr;
  KvCT::ColorValue* target = nullptr;
  if (first && first->targetColor(target) && target) {
    // The number of target coordinates picks the device colour: 3 means RGB, 4 to 8 means inks
    // with one column each. Six coordinates give C, M, Y, K, +1 and +2. Both mappers are made
    // either way; the kind decides which one is shown.
    const int n = int(target->coordinates().size());
    if (n == 3) {
      deviceColorKind_ = 2;
    } else if (n >= 4 && n <= 8) {
      deviceColorKind_ = 1;
      colorantCount_ = n;
    }
    const QStringList inks{" C", " M", " Y", " K", " +1", " +2", " +3", " +4"};
    cmyk_ = add(std::make_unique<CmyknDataMapper>(false, colorantCount_, inks.mid(0, colorantCount_)));
    rgb_ = add(std::make_unique<RgbDataMapper>(false, 3, QStringList{" R", " G", " B"}));
  }
  if (first && first->measuredColorCount() > 0) {
    xyz_ = add(std::make_unique<XyzDataMapper>(false, 3, QStringList{" X", " Y", " Z"}));
    yxy_ = add(std::make_unique<YxyDataMapper>(false, 3, QStringList{" Y", " x", " y"}));
    lab_ = add(std::make_unique<LabDataMapper>(false, 3, QStringList{" L*", " a*", " b*"}));
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectrum = nullptr;
    if (findMeasuredColorValueOfTypes(first, colorSpaceList(KvCT::KvCS_Spectral), measured) && measured &&
        measured->colorValue(KvCT::KvCS_Spectral, value) && value && value->toSpectral(spectrum) && spectrum) {
      // The column count is fixed here from one spectrum. A later patch with fewer values answers
      // kNoValue in the columns it cannot fill.
      const KvCT::SpectralRange& range = spectrum->range();
      const QStringList labels = SpectralDataMapper::wavelengthLabels(range.start, range.step, range.end,
                                                                      int(spectrum->coordinates().size()));
      spectral_ = add(std::make_unique<SpectralDataMapper>(false, int(labels.size()), labels));
    }
  }
}

MeasurementDetailModel::~MeasurementDetailModel() = default;

// Ownership goes to owned_, while mapperOrder_ keeps a plain pointer for the walk. The pointer
// stays valid when owned_ grows, because only the unique_ptr moves.
DetailDataMapper* MeasurementDetailModel::add(std::unique_ptr<DetailDataMapper> mapper) {
  DetailDataMapper* raw = mapper.get();
  owned_.push_back(std::move(mapper));
  mapperOrder_.push_back(raw);
  return raw;
}

void MeasurementDetailModel::appendPatchRow(const QList<const KvCT::Patch*>& cells) {
  QList<QStandardItem*> items;
  for (const KvCT::Patch* patch : cells) {
    // The item stores a bare pointer to the copy, so each copy sits in its own allocation and
    // keeps its address while patches_ grows.
    patches_.push_back(std::make_unique<KvCT::Patch>(*patch));
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue<QObject*>(patches_.back().get()), kPatchRole);
    item->setData(QVariant::fromValue<QObject*>(new AnnotationData(this)), kAnnotationRole);
    items << item;
  }
  appendRow(items);
}

// Types 6 and 7 share one mapper, so a caller must also hand it the type before asking for a
// result. An unknown type is logged and gives null.
DetailDataMapper* MeasurementDetailModel::getDeltaE(int type) const {
  switch (type) {
    case 1: return deltaE76_;
    case 3: return deltaECMC_;
    case 4: return deltaE94_;
    case 5: return deltaE2000_;
    case 6:
    case 7: return japanColor_;
    default:
      logError(LOG_LOCATION, QStringLiteral("MeasurementDetailModel::getDeltaE: type not mapped."));
      return nullptr;
  }
}

// Under types 6 and 7 the Japan Color mapper answers the hue column as well. Types 3 and 4 have no
// hue mapper, which leaves that cell empty.
DetailDataMapper* MeasurementDetailModel::getDeltaH(int type) const {
  switch (type) {
    case 1:
    case 5: return deltaH_;
    case 6:
    case 7: return japanColor_;
    default:
      logError(LOG_LOCATION, QStringLiteral("MeasurementDetailModel::getDeltaH: type not mapped."));
      return nullptr;
  }
}

DetailDataMapper* MeasurementDetailModel::getDeltaCh(int type) const {
  switch (type) {
    case 1:
    case 5: return deltaCh_;
    case 6:
    case 7: return nullptr;
    default:
      logError(LOG_LOCATION, QStringLiteral("MeasurementDetailModel::getDeltaCh: type not mapped."));
      return nullptr;
  }
}

// Hidden mappers take no room. With one difference, hue, chromaticity and L*a*b* shown, the starts
// are 2, 3, 4 and 5, so column 6 gives the L*a*b* mapper with subColumn 1, its a*. When nothing
// matches, subColumn is left untouched.
DetailDataMapper* MeasurementDetailModel::mapperOfColumn(int column, int& subColumn) const {
  int start = 2;
  for (DetailDataMapper* mapper : mapperOrder_) {
    if (!mapper->isVisible())
      continue;
    if (column >= start && column < start + mapper->columnCount()) {
      subColumn = column - start;
      return mapper;
    }
    start += mapper->columnCount();
  }
  return nullptr;
}

QVariant MeasurementDetailModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != this)
    return QVariant();
  if (role == kAnnotationRole || role == kPatchRole)
    return QStandardItemModel::data(index, role);
  // Coordinate columns show data set A, whose patch is in column 0; set B enters only through the
  // row differences.
  KvCT::Patch* patch = patchAt(this->index(index.row(), 0));
  if (!patch || role != Qt::DisplayRole)
    return QVariant();
  // result() takes a non-const model, although reading a cell is const here.
  auto* self = const_cast<MeasurementDetailModel*>(this);
  const int row = index.row();
  switch (index.column()) {
    case 0: return row + 1;
    case 1: return QVariant();
    default: {
      // The column walk decides, as for the headers: the difference, hue and
      // chromaticity columns answer only where they are shown.
      int sub = 0;
      DetailDataMapper* m = mapperOfColumn(index.column(), sub);
      if (m && (m == deltaE2000_ || m == deltaE94_ || m == deltaECMC_ || m == deltaE76_ || m == japanColor_)) {
        // The current type, not the mapper found by the walk, decides who answers. After
        // setDeltaEType has shown a column, both are the same mapper.
        DetailDataMapper* difference = getDeltaE(deltaEType_);
        if (!difference || !difference->isResultMapper())
          return QVariant();
        if (difference == japanColor_)
          japanColor_->setDeltaEType(deltaEType_);
        return difference->result(row, self, false);
      }
      if (m && m == deltaH_) {
        DetailDataMapper* hue = getDeltaH(deltaEType_);
        // Only type 6 asks for the value as a hue difference; type 7 reaches the same mapper with
        // false.
        return hue && hue->isResultMapper() ? QVariant(hue->result(row, self, deltaEType_ == 6)) : QVariant();
      }
      if (m && m == deltaCh_) {
        DetailDataMapper* chroma = getDeltaCh(deltaEType_);
        return chroma && chroma->isResultMapper() ? QVariant(chroma->result(row, self, false)) : QVariant();
      }
      if (!m)
        return QVariant();
      return m->isResultMapper() ? m->result(row, self, false) : m->value(sub, *patch);
    }
  }
}

QVariant MeasurementDetailModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::SizeHintRole)
    return QSize(50, headerHeight_);
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
    if (section == 0)
      return QStringLiteral(" ID");
    if (section == 1)
      return QStringLiteral(" ");
    int sub = 0;
    if (DetailDataMapper* m = mapperOfColumn(section, sub))
      return m->label(sub);
  }
  return QStandardItemModel::headerData(section, orientation, role);
}

// The visibility test makes repeated calls harmless to the count: showing L*a*b* twice takes it
// from 2 to 5 once. The count changes at the end of the table, yet the mapper keeps its place in
// the order, so later ones shift: a difference shown beside L*a*b* moves the latter from column 2
// to 3.
void MeasurementDetailModel::setMapperVisible(bool show, DetailDataMapper* mapper) {
  if (!mapper)
    return;
  if (show && !mapper->isVisible()) {
    setColumnCount(columnCount() + mapper->columnCount());
    mapper->setVisible(true);
  } else if (!show && mapper->isVisible()) {
    setColumnCount(std::max(0, columnCount() - mapper->columnCount()));
    mapper->setVisible(false);
  }
}

void MeasurementDetailModel::setDeviceColorVisible(bool show) {
  if (deviceColorKind_ == 1)
    setMapperVisible(show, cmyk_);
  else if (deviceColorKind_ == 2)
    setMapperVisible(show, rgb_);
}

void MeasurementDetailModel::setDeltaEType(int type, bool show, DataAnalysisModel* analysis) {
  if (show) {
    DetailDataMapper* mapper = getDeltaE(type);
    if (!mapper)
      return;
    // The analysis model supplies the converters to L*a*b*, so it has to be set before the first
    // result is computed.
    mapper->setDataAnalysisModel(analysis);
    if (mapper == japanColor_)
      japanColor_->setDeltaEType(type);
    // Computes the wedge's rows ahead of display. Patch numbers start at 1, so row 0 is patch 1;
    // an empty set means every row.
    const QSet<int> wedge = JapanColorTables::iso12642Patches(selectedWedgeType());
    for (int r = 0; r < rowCount(); ++r)
      if (wedge.isEmpty() || wedge.contains(r + 1))
        mapper->result(r, this, false);
    // Set before the column is shown, because data() picks the answering mapper by it. Hiding
    // leaves the type as it was.
    deltaEType_ = type;
    // One difference column: the statistics read it as column 2, with the
    // hue and chromaticity columns right after it.
    for (DetailDataMapper* other : {deltaE2000_, deltaE94_, deltaECMC_, deltaE76_,
                                    static_cast<DetailDataMapper*>(japanColor_)})
      if (other != mapper)
        setMapperVisible(false, other);
  }
  // An unmapped type gives null when hiding, which setMapperVisible ignores.
  setMapperVisible(show, getDeltaE(type));
}

// The reverse of mapperOfColumn: the first column of a visible mapper, or -1 for one that is
// hidden or not in the list.
int MeasurementDetailModel::columnOf(const DetailDataMapper* wanted) const {
  int start = 2;
  for (DetailDataMapper* mapper : mapperOrder_) {
    if (!mapper->isVisible())
      continue;
    if (mapper == wanted)
      return start;
    start += mapper->columnCount();
  }
  return -1;
}

void MeasurementDetailModel::setDeltaHVisible(bool show, DataAnalysisModel* analysis) {
  if (!deltaH_)
    return;
  deltaH_->setDataAnalysisModel(analysis);
  if (show) {
    // Only the gray balance patches are computed ahead. Unlike the wedge above, an empty set here
    // means no rows.
    const QSet<int> grays = JapanColorTables::grayBalancePatches(selectedWedgeType());
    for (int r = 0; r < rowCount(); ++r)
      if (grays.contains(r + 1))
        deltaH_->result(r, this, false);
  }
  setMapperVisible(show, deltaH_);
  // Column 4 always answers the chromaticity difference: its column comes
  // and goes with the hue's, so the headers name what the cells hold.
  setMapperVisible(show, deltaCh_);
}

// setDeltaHVisible also shows the chromaticity column but hands the analysis model to the hue
// mapper alone, so the chromaticity mapper gets its own through this call.
void MeasurementDetailModel::setDeltaChContext(DataAnalysisModel* analysis) {
  if (deltaCh_)
    deltaCh_->setDataAnalysisModel(analysis);
}

// To be called once the rows are in, since the caches take the current row count. The Japan Color
// mapper is not among those sized here.
void MeasurementDetailModel::sizeDeltaECaches() {
  for (DetailDataMapper* m : {deltaE2000_, deltaE94_, deltaECMC_, deltaE76_, deltaH_, deltaCh_})
    if (auto* d = qobject_cast<AbstractDeltaEDataMapper*>(m))
      d->setSize(rowCount());
}

// ---- statistics and spectra ---------------------------------------------------

double MeanDataMapper::statistic(QAbstractItemModel* proxy, int column, int* count) {
  // A null proxy counts as no rows. For the values 1, 3, 10001 and NaN, two are kept and the mean
  // is 2.
  const int rows = proxy ? proxy->rowCount() : 0;
  double sum = 0.0;
  int kept = 0;
  for (int r = 0; r < rows; ++r) {
    const double v = proxy->index(r, column).data(Qt::DisplayRole).toDouble();
    if (v < 5000.0) {  // false for NaN too
      sum += v;
      ++kept;
    }
  }
  if (count)
    *count = kept;
  if (rows == 0)
    return 0.0;
  return kept ? sum / kept : std::numeric_limits<double>::quiet_NaN();
}

// setMean has to come first. Every row enters the sum and the divisor, with no limit like the
// mean's 5000, so a single NaN makes the result NaN; the count is not written. The values 1 and 3
// around mean 2 give 1.
double StandardDeviationDataMapper::statistic(QAbstractItemModel* proxy, int column, int*) {
  const int rows = proxy ? proxy->rowCount() : 0;
  if (rows == 0)
    return 0.0;
  double sum = 0.0;
  for (int r = 0; r < rows; ++r) {
    const double v = proxy->index(r, column).data(Qt::DisplayRole).toDouble();
    sum += (v - _mean) * (v - _mean);
  }
  return std::sqrt(sum / rows);
}

double SpectralDataMapper::value(int column, KvCT::Patch& patch) {
  if (!columnInRange(column))
    return kNoValue;
  KvCT::MeasuredColorValue* m = measured(patch);
  KvCT::ColorValue* v = nullptr;
  if (!m || !m->colorValue(KvCT::KvCS_Spectral, v) || !v)
    return kNoValue;
  const std::vector<double>& c = v->coordinates();
  // Checked again because the column count comes from the first patch's spectrum, and this one may
  // be shorter.
  return size_t(column) < c.size() ? c[size_t(column)] : kNoValue;
}

QStringList SpectralDataMapper::wavelengthLabels(double start, double step, double end, int count) {
  QStringList labels;
  // An infinite end would give the loop no stop, and a non-finite start has no integer value. A
  // range of 380 to 730 in steps of 10 gives 36 labels.
  if (step > 0 && std::isfinite(start) && std::isfinite(end)) {
    for (int w = int(start); w <= end; w = int(w + step)) {
      labels << QStringLiteral(" %1 nm").arg(w);
      // A step below one nanometre would not advance the truncated value.
      if (int(w + step) <= w)
        break;
    }
  }
  if (labels.size() != count) {
    // One label per value: the spectrum decides, not the range.
    labels = labels.mid(0, count);
    // Missing labels are counted on from the start: 400 to 700 by 10 gives 31 labels, and for 36
    // values the next is 400 + 31 * 10 = 710. A step of 0.5 leaves the loop after one label, and
    // the others are filled in here.
    for (int i = labels.size(); i < count; ++i)
      labels << QStringLiteral(" %1 nm").arg(int(start + i * step));
  }
  return labels;
}

// Follows the proxies down to the detail model and asks it for the column. The answer is that
// model's own column, so it fits the given proxy only while the chain keeps the columns in place.
// A hidden or null mapper, or another kind of model, gives 2, the first column after the fixed
// ones.
int MeasurementDetailModel::differenceColumn(const QAbstractItemModel* model, const DetailDataMapper* mapper) {
  const QAbstractItemModel* source = model;
  while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(source))
    source = proxy->sourceModel();
  auto* detail = qobject_cast<const MeasurementDetailModel*>(source);
  const int column = detail && mapper ? detail->columnOf(mapper) : -1;
  return column >= 0 ? column : 2;
}
