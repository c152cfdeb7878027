/*
 * Wraps an engine handle for black generation and moves its curves between engine arrays and byte
 * buffers. Building from settings first fetches the preset curve and then passes its K and L
 * values to the engine's create call. The queries work on the handle, while the preset curve is
 * also kept in two members for later reading. Calls that report an error store it in
 * Vantor::LastError, where the next such call overwrites it.
 */
#include "KvBlackGenerationRef.h"
#include "ExportedFunctions.h"

#include <algorithm>
#include <cstring>

KvBlackGenerationRef::KvBlackGenerationRef(bool flag, double gcrAmount, Vantor::KvBlackCurveType curveType,
                                           double blackStart, double blackLimit) {
  QByteArray k, l;
  const int32_t count = static_cast<int32_t>(GetPresetBlackCurve(blackStart, blackLimit, curveType, k, l));
  // Reached both when the engine fails and when the preset is empty. The handle is left unset, and
  // LastError still tells the two apart.
  if (count == 0)
    return;
  int64_t error = 0;
  const int64_t h =
      Vantor::call(VDT_FN(KvBlackGenerationCreate), int32_t(0), int32_t(flag ? 1 : 0), reinterpret_cast<const double*>(k.constData()),
          reinterpret_cast<const double*>(l.constData()), count, curveType, gcrAmount, &error);
  Vantor::LastError = error;
  if (error == 0)
    handle = h;
}

KvBlackGenerationRef::KvBlackGenerationRef(int64_t h) { handle = h; }

KvBlackGenerationRef::KvBlackGenerationRef(const std::shared_ptr<KvBlackGenerationRef>& other) {
  // Bound before the argument is looked at, so a function that cannot be bound is reported ahead
  // of a null argument.
  auto fn = Vantor::bind(VDT_FN(KvBlackGenerationCopy));
  if (!other)
    Vantor::missing("KvBlackGenerationRef: no black generation to copy");
  int64_t error = 0;
  const int64_t h = fn(other->getHandle(), &error);
  Vantor::LastError = error;
  handle = h;
}

// destroy() is called here and not left to the base class: once this destructor has ended, a
// virtual call no longer reaches the cleanup() below.
KvBlackGenerationRef::~KvBlackGenerationRef() { destroy(); }

Vantor::KvBlackTypes KvBlackGenerationRef::GetBlackType() const {
  return Vantor::query(VDT_FN(KvBlackGenerationGetBlackType), handle);
}
double KvBlackGenerationRef::GetBlackWidth() const { return Vantor::query(VDT_FN(KvBlackGenerationGetBlackWidth), handle); }
int32_t KvBlackGenerationRef::GetCurveNumberOfPoints() const {
  return Vantor::query(VDT_FN(KvBlackGenerationGetCurveNumberOfPoints), handle);
}
Vantor::KvBlackCurveType KvBlackGenerationRef::GetCurveType() const {
  return Vantor::query(VDT_FN(KvBlackGenerationGetCurveType), handle);
}
bool KvBlackGenerationRef::GetIsIntelligentBlackEnabled() const {
  return Vantor::query(VDT_FN(KvBlackGenerationGetIsIntelligentBlackEnabled), handle) != 0;
}
double KvBlackGenerationRef::GetMaxBlackInk() const { return Vantor::query(VDT_FN(KvBlackGenerationGetMaxBlackInk), handle); }

bool KvBlackGenerationRef::curvePoints(QByteArray& kPoints, QByteArray& lPoints) const {
  const int32_t n = GetCurveNumberOfPoints();
  // A negative count from the engine gives empty buffers, not a wild size.
  const int size = n > 0 ? n * 8 : 0;
  // Three points give two buffers of 24 bytes, 8 for each double. The engine fills these local
  // buffers, and the caller's are replaced only when it reports no error.
  QByteArray k(size, '\0'), l(size, '\0');
  int64_t error = 0;
  Vantor::call(VDT_FN(KvBlackGenerationGetCurvePoints), handle, reinterpret_cast<double*>(k.data()),
      reinterpret_cast<double*>(l.data()), n > 0 ? n : 0, &error);
  Vantor::LastError = error;
  if (error != 0)
    return false;
  kPoints = k;
  lPoints = l;
  return true;
}

void KvBlackGenerationRef::GetCurvePoints(QByteArray& kPoints, QByteArray& lPoints) const {
  // The result is dropped, so after a failure the caller finds its buffers unchanged and the
  // reason in LastError.
  curvePoints(kPoints, lPoints);
}

void KvBlackGenerationRef::GetCurveInterpolation(int32_t count, QByteArray& kValues, QByteArray& lValues) const {
  const int32_t n = GetCurveNumberOfPoints();
  // Room for the values asked for: 11 give 88 bytes, and zero or a negative count gives empty
  // buffers.
  const int outSize = count > 0 ? count * 8 : 0;
  QByteArray kOut(outSize, '\0'), lOut(outSize, '\0');
  QByteArray kPoints, lPoints;
  if (!curvePoints(kPoints, lPoints))
    Vantor::missing("KvBlackGenerationRef.GetCurveInterpolation: no curve points");
  // The engine reads n points; never more than the buffers hold.
  const int32_t points = std::min<int32_t>(n > 0 ? n : 0, int32_t(kPoints.size() / 8));
  Vantor::call(VDT_FN(KvBlackGenerationGetCurveInterpolation), reinterpret_cast<const double*>(kPoints.constData()),
      reinterpret_cast<const double*>(lPoints.constData()), points, reinterpret_cast<double*>(kOut.data()),
      reinterpret_cast<double*>(lOut.data()), count > 0 ? count : 0);
  kValues = kOut;
  lValues = lOut;
}

void KvBlackGenerationRef::getPrecomputedPreseetCurve(QByteArray& kPoints, QByteArray& lPoints) const {
  if (presetBlackK.isEmpty() || presetBlackL.isEmpty())
    return;
  kPoints = Vantor::doubleArrayToMemoryBlock(presetBlackK);
  lPoints = Vantor::doubleArrayToMemoryBlock(presetBlackL);
}

int64_t KvBlackGenerationRef::GetPresetBlackCurve(double blackStart, double blackLimit,
                                                  Vantor::KvBlackCurveType curveType, QByteArray& kPoints,
                                                  QByteArray& lPoints) {
  // The engine sets these to arrays of its own. The values are copied into vectors below, and
  // nothing here frees the arrays.
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t count = 0;
  const int64_t error = Vantor::call(VDT_FN(KvBlackGenerationGetPresetBlackCurve), int32_t(curveType), &k, &l, &count, blackStart, blackLimit);
  Vantor::LastError = error;
  // On an error the output buffers and the stored preset keep their earlier values.
  if (error != 0)
    return 0;
  QVector<double> ks, ls;
  if (count > 0 && k && l) {
    ks = QVector<double>(k, k + count);
    ls = QVector<double>(l, l + count);
  } else {
    count = 0;  // the engine reported points but no arrays to read them from
  }
  kPoints = Vantor::doubleArrayToMemoryBlock(ks);
  lPoints = Vantor::doubleArrayToMemoryBlock(ls);
  // A successful call without points empties the stored preset, after which
  // getPrecomputedPreseetCurve() leaves its arguments alone.
  presetBlackK = ks;
  presetBlackL = ls;
  return count;
}

void KvBlackGenerationRef::cleanup() { Vantor::call(VDT_FN(KvBlackGenerationRelease), handle); }
