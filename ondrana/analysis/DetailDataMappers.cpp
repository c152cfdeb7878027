/*
 * Turns patches into the numbers of the measurement detail: colour coordinates of one patch, and
 * colour differences between the patches in columns 0 and 1 of a row. Coordinates come from the
 * values stored in a measured colour or, in the converting mappers, from its spectrum, and some of
 * these conversions are stored back into the patch. The difference mappers fetch both L*a*b*
 * triples into the shared members _labA and _labB through getLabs(), which needs a
 * DataAnalysisModel set beforehand. Their results go into a cache with one entry per row, which
 * some mappers size themselves and others expect to be sized by setSize().
 */
#include "analysis/DetailDataMappers.h"

#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "analysis/DataAnalysisModel.h"
#include "core/LabColorValue.h"
#include "core/LchColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"
#include "core/PatchLocation.h"
#include "core/SpectralColorValue.h"
#include "engine/VantorSDKWrapper.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QVector>

#include <cmath>
#include <limits>
#include <memory>

using namespace KvCT;

namespace {

// Stands for "no difference" in the difference mappers, while the coordinate mappers answer
// kNoValue.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Added to a Japan Color result to mark the later row of a pair: a difference of 3.2 becomes
// 10003.2. The patch hover text takes 10000 off again when a value is above 5000, so real
// differences must stay well below that.
constexpr int kRowMark = 10000;

Patch* patchOf(QAbstractItemModel* model, int row, int column) {
  return model ? MeasurementDetailModel::patchAt(model, model->index(row, column)) : nullptr;
}

// A missing value and a column beyond the stored coordinates both give kNoValue, so callers need
// not check either first.
double coordinate(const ColorValue* value, int column) {
  if (!value)
    return DetailDataMapper::kNoValue;
  const std::vector<double>& c = value->coordinates();
  return column >= 0 && size_t(column) < c.size() ? c[size_t(column)] : DetailDataMapper::kNoValue;
}

// Folds "no measured colour", "not stored" and a null value into one null pointer. The pointer
// still belongs to the measured colour and must not be deleted.
ColorValue* stored(MeasuredColorValue* measured, KvColorSpace space) {
  ColorValue* value = nullptr;
  return measured && measured->colorValue(space, value) ? value : nullptr;
}

const SpectralColorValue* spectrumOf(MeasuredColorValue* measured) {
  return dynamic_cast<const SpectralColorValue*>(stored(measured, KvCS_Spectral));
}

QVector<double> vec(const std::array<double, 3>& lab) { return {lab[0], lab[1], lab[2]}; }

// Catches the NaN triple that getLabData() leaves behind when a patch has no L*a*b*.
bool finite(const std::array<double, 3>& lab) {
  return std::isfinite(lab[0]) && std::isfinite(lab[1]) && std::isfinite(lab[2]);
}

QString prefix(const char* name, int row) { return QStringLiteral("%1::result(row=%2): ").arg(name).arg(row); }

}  // namespace

// ---- DetailDataMapper --------------------------------------------------------

DetailDataMapper::DetailDataMapper(bool visible, int columnCount) : _visible(visible), _columnCount(columnCount) {}

// Takes the labels as they come; only setLabels() checks their number against the column count.
DetailDataMapper::DetailDataMapper(bool visible, int columnCount, const QStringList& labels)
    : _visible(visible), _columnCount(columnCount), _labels(labels) {}

DetailDataMapper::DetailDataMapper(bool visible, int columnCount, QAbstractItemModel* itemModel)
    : _itemModel(itemModel), _visible(visible), _columnCount(columnCount) {}

// Looks up the reading of this mapper's own measurement condition, so the same patch can give
// another reading, or null, to a mapper set to another condition.
MeasuredColorValue* DetailDataMapper::measured(const Patch& patch) const {
  MeasuredColorValue* value = nullptr;
  return patch.measuredColor(eIlluminationMode(_measurementCondition), value) ? value : nullptr;
}

// Reads only what is stored in the mapper's colour space; conversion from a spectrum is left to
// the overrides.
double DetailDataMapper::value(int column, Patch& patch) {
  if (!columnInRange(column))
    return kNoValue;
  return coordinate(stored(measured(patch), KvColorSpace(_colorSpace)), column);
}

// Clears the word even though there is none, so a caller reusing the string does not show the
// previous one.
bool DetailDataMapper::auxiliaryValue(int, Patch&, QString& word) {
  word.clear();
  return false;
}

double DetailDataMapper::result(int, QAbstractItemModel*, bool) { return 0.0; }

double DetailDataMapper::statistic(QAbstractItemModel*, int, int*) { return 0.0; }

bool DetailDataMapper::prepare(Patch&) { return false; }

// Takes any code here; LabDataMapper narrows the choice.
bool DetailDataMapper::setIlluminant(int code) {
  _illuminant = code;
  return true;
}

bool DetailDataMapper::setObserver(int code) {
  _observer = code;
  return true;
}

QString DetailDataMapper::label(int column) const { return column >= 0 && column < _labels.size() ? _labels[column] : QString(); }

// A list of the wrong length is logged and refused, and the earlier labels stay in force.
void DetailDataMapper::setLabels(const QStringList& labels) {
  if (labels.size() != _columnCount) {
    logError(LOG_LOCATION, QStringLiteral("Must provide %1 labels to this data mapper.").arg(_columnCount));
    return;
  }
  _labels = labels;
}

// Looks in the mapper's own _itemModel, not in a model passed by the caller as result() does. A
// mapper built without one logs the fact and gives null.
Patch* DetailDataMapper::getPatchInfo(int row, int column) const {
  const QString head = QStringLiteral("DetailDataMapper::getPatchInfo(row=%1, col=%2): ").arg(row).arg(column);
  if (!_itemModel) {
    logError(LOG_LOCATION, head + QStringLiteral("no model."));
    return nullptr;
  }
  Patch* patch = patchOf(_itemModel, row, column);
  if (!patch)
    logError(LOG_LOCATION, head + QStringLiteral("index is invalid."));
  return patch;
}

// ---- colour coordinates ------------------------------------------------------

int CmyknDataMapper::channelCount(const Patch* first) {
  ColorValue* target = nullptr;
  if (!first || !first->targetColor(target) || !target)
    return 0;
  const int count = int(target->coordinates().size());
  // Only 4 to 8 channels count as a device colour here; a target with 3 or 9 coordinates gives 0,
  // just like a missing one.
  return count >= 4 && count <= 8 ? count : 0;
}

// Reads the patch's target colour rather than its measurement, so it works for patches that were
// never read.
double CmyknDataMapper::value(int column, Patch& patch) {
  if (!columnInRange(column))
    return kNoValue;
  ColorValue* target = nullptr;
  return patch.targetColor(target) ? coordinate(target, column) : kNoValue;
}

namespace {

// The measured colour's stored value of the space, else one converted from
// its spectrum and kept in the measured colour, so a patch converts once.
// Whether a stored L*a*b* (D50, 2 degrees) stands for the measurement under
// the illuminant and observer: always at D50 and 2 degrees, otherwise only
// when there is no spectrum to convert.
bool labFits(int illuminant, int observer, MeasuredColorValue* m) {
  // Code 1 is D50 and code 0 is 2 degrees. With illuminant 3 the answer is false if there is a
  // spectrum and true if there is none. A null measurement also gives true, so a false answer
  // guarantees both a measurement and a spectrum.
  return (illuminant == 1 && observer == 0) || !m || !spectrumOf(m);
}

// The convert function runs only when nothing is stored in the space. A failed conversion stores
// nothing, so it is tried again at the next request.
template <typename Value, typename Convert>
double keptOrConverted(MeasuredColorValue* m, KvColorSpace space, int column, Convert&& convert) {
  if (!m)
    return DetailDataMapper::kNoValue;
  if (ColorValue* kept = stored(m, space))
    return coordinate(kept, column);
  const SpectralColorValue* spectrum = spectrumOf(m);
  auto value = std::make_unique<Value>();
  if (!spectrum || !convert(*spectrum, *value))
    return DetailDataMapper::kNoValue;
  // Read before release(), after which value.get() is null and coordinate() would answer kNoValue.
  const double v = coordinate(value.get(), column);
  m->addColorValue(value.release());
  return v;
}

}  // namespace

double XyzDataMapper::value(int column, Patch& patch) {
  if (!columnInRange(column))
    return kNoValue;
  return keptOrConverted<XYZColorValue>(measured(patch), KvCS_XYZ, column,
                                        [this](const SpectralColorValue& s, XYZColorValue& xyz) {
                                          return s.convertTo(xyz, _illuminant, _observer);
                                        });
}

double YxyDataMapper::value(int column, Patch& patch) {
  if (!columnInRange(column))
    return kNoValue;
  return keptOrConverted<YxyColorValue>(measured(patch), KvCS_Yxy, column,
                                        [this](const SpectralColorValue& s, YxyColorValue& yxy) {
                                          // Goes through XYZ, as the spectrum is not converted to
                                          // Yxy directly. This intermediate XYZ is not stored in
                                          // the patch.
                                          XYZColorValue xyz;
                                          return s.convertTo(xyz, _illuminant, _observer) && xyz.convertTo(yxy);
                                        });
}

double LabDataMapper::value(int column, Patch& patch) {
  if (!columnInRange(column))
    return kNoValue;
  // A stored L*a*b* is the instrument's, D50 and 2 degrees: under another
  // illuminant or observer the spectrum decides, when there is one.
  MeasuredColorValue* m = measured(patch);
  // False from labFits() means that a spectrum exists, so it can be dereferenced without a check.
  // The result is not stored, because a value kept under KvCS_Lab is taken for D50 and 2 degrees
  // elsewhere.
  if (!labFits(_illuminant, _observer, m)) {
    LabColorValue lab;
    return spectrumOf(m)->convertTo(lab, _illuminant, _observer) ? coordinate(&lab, column) : kNoValue;
  }
  return keptOrConverted<LabColorValue>(measured(patch), KvCS_Lab, column,
                                        [this](const SpectralColorValue& s, LabColorValue& lab) {
                                          return s.convertTo(lab, _illuminant, _observer);
                                        });
}

// Calls value() only for its side effect of storing the converted L*a*b*. Under settings where
// labFits() is false nothing is stored, as value() converts anew each time. The answer is true
// even for a patch without a reading.
bool LabDataMapper::prepare(Patch& patch) {
  MeasuredColorValue* m = measured(patch);
  if (m && !stored(m, KvCS_Lab) && labFits(_illuminant, _observer, m))
    value(0, patch);
  return true;
}

// Accepts codes 1 and 3 only; any other is logged and the previous illuminant stays.
bool LabDataMapper::setIlluminant(int code) {
  if (code != 1 && code != 3) {
    logError(LOG_LOCATION, QStringLiteral("Illuminant type %1 is not supported.").arg(code));
    return false;
  }
  _illuminant = code;
  return true;
}

// Accepts codes 0 and 1 only, and keeps the previous angle otherwise.
bool LabDataMapper::setObserver(int code) {
  if (code != 0 && code != 1) {
    logError(LOG_LOCATION, QStringLiteral("Observer angle %1 is not supported.").arg(code));
    return false;
  }
  _observer = code;
  return true;
}

// Tries the stored LCh first, then LCh from the stored L*a*b*, and last L*a*b* from the spectrum
// followed by LCh.
double LchDataMapper::value(int column, Patch& patch) {
  if (!columnInRange(column)) {
    logError(LOG_LOCATION, QStringLiteral("LchDataMapper: invalid coordinate index %1.").arg(column));
    return kNoValue;
  }
  MeasuredColorValue* m = measured(patch);
  if (!m)
    return kNoValue;
  if (ColorValue* lch = stored(m, KvCS_LCh))
    return coordinate(lch, column);
  auto* lab = dynamic_cast<LabColorValue*>(stored(m, KvCS_Lab));
  std::unique_ptr<LabColorValue> converted;
  if (!lab) {
    const SpectralColorValue* spectrum = spectrumOf(m);
    converted = std::make_unique<LabColorValue>();
    // Always D50 and 2 degrees, whatever the mapper says.
    if (!spectrum || !spectrum->convertTo(*converted, 1, 0))
      return kNoValue;
    lab = converted.get();
  }
  auto lch = std::make_unique<LchColorValue>();
  if (!lab->convertTo(*lch))
    return kNoValue;
  const double v = coordinate(lch.get(), column);
  // Set only when no L*a*b* was stored, so the patch does not get a second one. Both values are
  // handed over only after the whole chain has succeeded.
  if (converted)
    m->addColorValue(converted.release());
  m->addColorValue(lch.release());
  return v;
}

// ---- colour differences ------------------------------------------------------

AbstractDeltaEDataMapper::AbstractDeltaEDataMapper(bool visible, const QString& label, QAbstractItemModel* itemModel)
    : DetailDataMapper(visible, 1, itemModel) {
  setLabels({label});
  _resultMapper = true;
}

// A negative count gives an empty cache. Resizing keeps the results of the rows that remain, so
// changed data needs clearCache() as well.
void AbstractDeltaEDataMapper::setSize(int rows) { _cache.resize(size_t(std::max(rows, 0))); }

// Empties the entries but keeps their number, so mappers that do not size the cache themselves go
// on working afterwards.
void AbstractDeltaEDataMapper::clearCache() {
  for (Entry& e : _cache)
    e = Entry();
}

// Takes only the condition, illuminant and observer from the converter and does the conversion
// itself. On false, lab holds NaN.
bool AbstractDeltaEDataMapper::getLabData(Patch& patch, const DetailDataMapper& converter, std::array<double, 3>& lab) {
  // A patch without L*a*b* must not take the previous row's values.
  lab = {kNaN, kNaN, kNaN};
  MeasuredColorValue* m = nullptr;
  if (!patch.measuredColor(eIlluminationMode(converter.measurementCondition()), m) || !m)
    return false;
  // Ignored when the settings ask for another illuminant or observer and a spectrum is there to
  // convert.
  ColorValue* kept = labFits(converter.illuminant(), converter.observer(), m) ? stored(m, KvCS_Lab) : nullptr;
  const SpectralColorValue* spectrum = spectrumOf(m);
  // A surface's reading with its spectrum is judged from the spectrum: a
  // workflow file keeps only the spectrum, and the same reading must give
  // the same figures before saving and after reopening. A reading of light
  // (a display's, the room's) keeps its L*a*b* against the display's white:
  // its emitted spectrum, taken as a reflectance, would come out black.
  const eIlluminationMode condition = m->measurementCondition();
  const bool light = condition == eIlluminationEmissive || condition == eIlluminationAmbient;
  // A surface with both values is converted from its spectrum and its stored L*a*b* goes unused;
  // with no spectrum the stored one is the answer.
  if (kept && (!spectrum || light)) {
    const std::vector<double>& c = kept->coordinates();
    if (c.size() < 3)
      return false;
    lab = {c[0], c[1], c[2]};
    return true;
  }
  auto converted = std::make_unique<LabColorValue>();
  if (!spectrum || !spectrum->convertTo(*converted, converter.illuminant(), converter.observer()) ||
      converted->coordinates().size() < 3) {
    logError(LOG_LOCATION, QStringLiteral("AbstractDeltaEDataMapper::getLabData(): spectral-to-lab conversion failed."));
    return false;
  }
  const std::vector<double>& c = converted->coordinates();
  lab = {c[0], c[1], c[2]};
  // Only the instrument's conditions are kept with the patch.
  if (!kept && labFits(converter.illuminant(), converter.observer(), m)) m->addColorValue(converted.release());
  return true;
}

// Leaves its result in _labA and _labB, which the next call overwrites. A caller that needs two
// rows has to copy the first.
bool AbstractDeltaEDataMapper::getLabs(int row, QAbstractItemModel* model) {
  if (!model)
    return false;
  Patch* a = patchOf(model, row, 0);
  Patch* b = patchOf(model, row, 1);
  if (!a || !b) {
    logError(LOG_LOCATION, QStringLiteral("AbstractDeltaEDataMapper::getLabs(row=%1): index is invalid.").arg(row));
    return false;
  }
  DataAnalysisModel* analysis = dataAnalysisModel();
  if (!analysis) {
    logError(LOG_LOCATION,
             QStringLiteral("AbstractDeltaEDataMapper::getLabs(): DataAnalysisModel is not set; Labs not retrieved."));
    return false;
  }
  // Both are fetched before the answers are combined: joining the calls with && would leave _labB
  // from an earlier row when the first fails. Data set 1 belongs to column 0 and data set 2 to
  // column 1.
  const bool haveA = getLabData(*a, analysis->getLabConverter(1), _labA);
  const bool haveB = getLabData(*b, analysis->getLabConverter(2), _labB);
  return haveA && haveB;
}

AbstractDeltaEDataMapper::Entry* AbstractDeltaEDataMapper::entry(int row, QAbstractItemModel* model, bool sizeToModel,
                                                                 const QString& head) {
  // Sized only while empty, so a model that gains rows later needs setSize() or an emptied cache.
  // With 100 entries, row 100 is refused.
  if (_cache.empty() && sizeToModel && model)
    setSize(model->rowCount());
  if (_cache.empty()) {
    logError(LOG_LOCATION, head + QStringLiteral("need to setSize()."));
    return nullptr;
  }
  if (row < 0 || size_t(row) >= _cache.size()) {
    logError(LOG_LOCATION, head + QStringLiteral("row outside the cache of %1 rows.").arg(_cache.size()));
    return nullptr;
  }
  // Points into the cache, so it must not be kept across a resize.
  return &_cache[size_t(row)];
}

// The common path of the difference mappers: find the row's entry, answer from it if valid,
// otherwise fetch the L*a*b* pair and call the given formula, which reads _labA and _labB. NaN is
// the answer to every failure. A row outside the cache has no entry to remember this in, so it is
// logged at each request.
template <typename Difference>
double AbstractDeltaEDataMapper::computeCached(int row, QAbstractItemModel* model, bool sizeToModel, const char* name,
                                               Difference&& difference) {
  const QString head = prefix(name, row);
  Entry* e = entry(row, model, sizeToModel, head);
  if (!e)
    return kNaN;
  if (e->valid)
    return e->value;
  double v = kNaN;
  if (!getLabs(row, model) || !finite(_labA) || !finite(_labB))
    logError(LOG_LOCATION, head + QStringLiteral("getLabs failed."));
  else if (!difference(v))
    logError(LOG_LOCATION, head + QStringLiteral("deltaE failed."));
  // A failure is kept as no value, so that it is reported once.
  *e = Entry{true, std::isfinite(v) ? v : kNaN};
  return e->value;
}

// Passes false for sizeToModel, so setSize() must have been called first, or each row is logged
// and gives NaN. DeltaE94 and DeltaE CMC work the same way.
double DeltaE2000DataMapper::result(int row, QAbstractItemModel* model, bool) {
  return computeCached(row, model, false, "DeltaE2000DataMapper", [this](double& v) {
    return VantorSDKWrapper::instance()->deltaE2000(vec(_labA), vec(_labB), v, 1.0, 1.0, 1.0);
  });
}

double DeltaE94DataMapper::result(int row, QAbstractItemModel* model, bool) {
  return computeCached(row, model, false, "DeltaE94DataMapper", [this](double& v) {
    return VantorSDKWrapper::instance()->deltaE94(vec(_labA), vec(_labB), v, 1.0, 1.0, 1.0);
  });
}

double DeltaECMCDataMapper::result(int row, QAbstractItemModel* model, bool) {
  return computeCached(row, model, false, "DeltaECMCDataMapper", [this](double& v) {
    return VantorSDKWrapper::instance()->deltaECMC(vec(_labA), vec(_labB), v, 1.0, 1.0);
  });
}

double DeltaE76DataMapper::result(int row, QAbstractItemModel* model, bool) {
  // Computed at every request; a stored failure is not reported again.
  Entry* e = entry(row, model, true, prefix("DeltaEABDataMapper", row));
  if (e && e->valid && std::isnan(e->value))
    return kNaN;
  // Dropping a valid result makes computeCached() work it out again, so a changed patch shows at
  // once. A row that failed stays NaN until the cache is cleared.
  if (e)
    e->valid = false;
  return computeCached(row, model, true, "DeltaEABDataMapper", [this](double& v) {
    return VantorSDKWrapper::instance()->deltaE(vec(_labA), vec(_labB), v);
  });
}

double DeltaChDataMapper::result(int row, QAbstractItemModel* model, bool) {
  return computeCached(row, model, true, "DeltaChDataMapper", [this](double& v) {
    // Distance in the a*b* plane alone; lightness plays no part. From (50, 10, 10) to (60, 13, 14)
    // the steps are 3 and 4, giving 5.
    v = std::hypot(_labB[1] - _labA[1], _labB[2] - _labA[2]);
    return true;
  });
}

// Owns a hidden DeltaE76 mapper, whose cache and L*a*b* members are separate from its own.
DeltaHDataMapper::DeltaHDataMapper(bool visible, const QString& label, QAbstractItemModel* itemModel)
    : AbstractDeltaEDataMapper(visible, label, itemModel),
      _deltaE76(new DeltaE76DataMapper(false, QStringLiteral("DeltaE76"), itemModel)) {}

DeltaHDataMapper::~DeltaHDataMapper() { delete _deltaE76; }

// The model is held by the inner mapper only and read back from there, so the two cannot work with
// different models.
void DeltaHDataMapper::setDataAnalysisModel(DataAnalysisModel* model) { _deltaE76->setDataAnalysisModel(model); }

DataAnalysisModel* DeltaHDataMapper::dataAnalysisModel() const { return _deltaE76->dataAnalysisModel(); }

double DeltaHDataMapper::result(int row, QAbstractItemModel* model, bool) {
  return computeCached(row, model, true, "DeltaHDataMapper", [&](double& v) {
    const std::array<double, 3> a = _labA, b = _labB;
    const double deltaE76 = _deltaE76->result(row, model, false);
    if (!std::isfinite(deltaE76))
      return false;
    const double deltaL = b[0] - a[0];
    const double deltaC = std::hypot(b[1], b[2]) - std::hypot(a[1], a[2]);
    // What remains of the difference once lightness and chroma are taken out. From (50, 3, 4) to
    // (52, 0, 10), DeltaE76 is 7, deltaL 2 and deltaC 5, so 49 - 4 - 25 = 20 and the result is
    // about 4.47. Rounding can push a remainder near zero below it, and fabs() keeps the root from
    // becoming NaN.
    v = std::sqrt(std::fabs(deltaE76 * deltaE76 - deltaL * deltaL - deltaC * deltaC));
    return true;
  });
}

// ---- Japan Color -------------------------------------------------------------

JapanColorDataMapper::JapanColorDataMapper(bool visible, const QString& label, QAbstractItemModel* itemModel)
    : AbstractDeltaEDataMapper(visible, label, itemModel) {}

QString JapanColorDataMapper::label(int column) const {
  return _labelOverride.isEmpty() ? AbstractDeltaEDataMapper::label(column) : _labelOverride;
}

// Partners are row numbers found in the earlier data, so they are forgotten with it.
void JapanColorDataMapper::setDataAnalysisModel(DataAnalysisModel* model) {
  AbstractDeltaEDataMapper::setDataAnalysisModel(model);
  _partners.clear();
}

// Empties the cache completely, unlike clearCache(), so the next result() sizes it to its model.
// The difference type falls back to 6 until setModel() gives another.
void JapanColorDataMapper::reset(int criterionKind) {
  _cache.clear();
  _partners.clear();
  _criterionKind = criterionKind;
  _deltaEType = 6;
}

// The row count is taken once, here, so this has to be called again when the proxy's rows change.
// It limits the partner search and decides whether one is made at all.
void JapanColorDataMapper::setModel(QAbstractItemModel* proxy, int deltaEType) {
  _itemModel = proxy;
  _rowCount = proxy ? proxy->rowCount() : 0;
  _deltaEType = deltaEType;
}

bool JapanColorDataMapper::targetCmyk(int row, QAbstractItemModel* model, std::vector<double>& cmyk) const {
  Patch* patch = patchOf(model, row, 0);
  if (!patch) {
    logError(LOG_LOCATION, QStringLiteral("AbstractDeltaEDataMapper::getLabs(row=%1): index is invalid.").arg(row));
    return false;
  }
  ColorValue* target = nullptr;
  if (!patch->targetColor(KvCS_CMYK, target) || !target)
    return false;
  cmyk = target->coordinates();
  return true;
}

// Finds another patch with exactly the same CMYK target and gives its row in the model. 0 means
// that there is none, so the first row cannot serve as a partner.
int JapanColorDataMapper::findDuplicateRow(int row, QAbstractItemModel* model) {
  const auto known = _partners.constFind(row);
  if (known != _partners.constEnd())
    return *known;
  std::vector<double> cmyk;
  if (!targetCmyk(row, model, cmyk) || _rowCount < 2)
    return 0;
  Patch* self = patchOf(model, row, 0);
  const int modelRows = model ? model->rowCount() : 0;
  // Searches the proxy's rows, but the partner is named by its sample id, since a proxy row need
  // not be the same row in the model.
  for (int i = 1; i < _rowCount; ++i) {
    std::vector<double> other;
    Patch* candidate = patchOf(_itemModel, i, 0);
    if (!candidate || !targetCmyk(i, _itemModel, other) || other != cmyk)
      continue;
    // An equal sample id means that the search has met the patch itself.
    const int sampleId = candidate->location().sampleId();
    if (sampleId == self->location().sampleId())
      continue;
    // Sample ids count from 1 and rows from 0: sample 12 is row 11.
    const int partner = sampleId - 1;
    // A sample id outside the rows names no partner.
    if (partner < 0 || partner >= modelRows)
      continue;
    // Stored in the opposite direction, so that the partner finds its way back without a search.
    // If row 4 finds row 11, a later request for row 11 gives 4.
    _partners.insert(partner, row);
    return partner;
  }
  return 0;
}

bool JapanColorDataMapper::deltaLC(int row, QAbstractItemModel* model, double& deltaL, double& deltaC) const {
  Patch* a = patchOf(model, row, 0);
  Patch* b = patchOf(model, row, 1);
  DataAnalysisModel* analysis = dataAnalysisModel();
  if (!a || !b || !analysis)
    return false;
  // These two need only the measurement conditions, because LchDataMapper converts at D50 and 2
  // degrees whatever its settings. Columns 0 and 1 are lightness and chroma.
  LchDataMapper lchA(false, 3), lchB(false, 3);
  lchA.setMeasurementCondition(analysis->getLabConverter(1).measurementCondition());
  lchB.setMeasurementCondition(analysis->getLabConverter(2).measurementCondition());
  const double lA = lchA.value(0, *a), cA = lchA.value(1, *a);
  const double lB = lchB.value(0, *b), cB = lchB.value(1, *b);
  if (lA == kNoValue || cA == kNoValue || lB == kNoValue || cB == kNoValue)
    return false;
  deltaL = lB - lA;
  deltaC = cB - cA;
  return true;
}

double JapanColorDataMapper::result(int row, QAbstractItemModel* model, bool asHueDifference) {
  const QString head = prefix("JapanColorDataMapper", row);
  Entry* e = entry(row, model, true, head);
  if (!e)
    return kNaN;
  if (e->valid)
    return e->value;
  // Stores the failure as a valid NaN entry, so the row is reported once and not worked out again.
  const auto fail = [&](const QString& why) {
    logError(LOG_LOCATION, head + why);
    *e = Entry{true, kNaN};
    return kNaN;
  };
  if (!getLabs(row, model) || !finite(_labA) || !finite(_labB))
    return fail(QStringLiteral("getLabs failed."));
  // Copied because fetching the partner's values below overwrites _labA and _labB.
  std::array<double, 3> a = _labA, b = _labB;
  int partner = 0;
  // With exactly 1617 or 1674 rows no partner is looked for, and each row is judged on its own.
  if (_rowCount != 1617 && _rowCount != 1674)
    partner = findDuplicateRow(row, model);
  if (partner > 0) {
    if (!getLabs(partner, model) || !finite(_labA) || !finite(_labB))
      return fail(QStringLiteral("getLabs of row %1 failed.").arg(partner));
    // The L*a*b* values are averaged before the difference is taken, not the two differences
    // afterwards: lightnesses of 50 and 52 are judged as 51. Both rows of a pair thus work from
    // the same averages.
    for (int i = 0; i < 3; ++i) {
      a[size_t(i)] = (a[size_t(i)] + _labA[size_t(i)]) / 2.0;
      b[size_t(i)] = (b[size_t(i)] + _labB[size_t(i)]) / 2.0;
    }
  }
  double v = 0.0;
  // This criterion compares a* and b* only and leaves lightness out, in place of DeltaE 2000.
  if (_deltaEType == 7 && _criterionKind == 19) {
    const double sum = (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
    v = sum > 0 ? std::sqrt(sum) : 0.0;
  } else if (_deltaEType == 7) {
    if (!VantorSDKWrapper::instance()->deltaE2000(vec(a), vec(b), v, 1.0, 1.0, 1.0))
      return fail(QStringLiteral("deltaE failed."));
  } else if (_deltaEType == 6) {
    if (!VantorSDKWrapper::instance()->deltaE(vec(a), vec(b), v))
      return fail(QStringLiteral("deltaE failed."));
  }
  if (asHueDifference) {
    double deltaL = 0, deltaC = 0;
    if (deltaLC(row, model, deltaL, deltaC)) {
      double pl = 0, pc = 0;
      // The lightness and chroma parts are averaged over the pair as well, to match the averaged
      // difference they are taken from.
      if (partner != 0 && deltaLC(partner, model, pl, pc)) {
        deltaL = (deltaL + pl) / 2.0;
        deltaC = (deltaC + pc) / 2.0;
      }
      // With v = 5, deltaL = 3 and deltaC = 2 the rest is 25 - 9 - 4 = 12, giving about 3.46. The
      // parts are averaged separately from v, and v may come from another formula, so the rest can
      // be negative and then counts as 0.
      const double rest = v * v - deltaL * deltaL - deltaC * deltaC;
      v = rest >= 0 ? std::sqrt(rest) : 0.0;
    } else {
      v = kRowMark;
    }
  }
  // Marks the later row of a pair so that readers can tell it from the first. For rows 4 and 11
  // with a difference of 2.5, row 4 gives 2.5 and row 11 gives 10002.5.
  if (partner != 0 && partner < row)
    v += kRowMark;
  *e = Entry{true, v};
  return v;
}
