/*
 * Has the engine create the colours of a test chart for a target type and wraps the returned
 * handles as KvColorRef objects. Both entry points pass 0 as the ink handle when no ink limit is
 * given, store the error in LastError and leave the result to adopt().
 */
#include "KvTargetGeneration.h"
#include "ExportedFunctions.h"

namespace {
QVector<KvColorRefPtr> adopt(const int64_t* list, int32_t count) {
  QVector<KvColorRefPtr> out;
  if (!list)
    return out;  // a count without a list gives no colours
  // A zero or negative count also gives an empty result.
  for (int32_t i = 0; i < count; ++i)
    out << std::make_shared<KvColorRef>(list[i]);
  return out;
}
} // namespace

// Supplies the patch count argument of KvChartCreateAdv: type 7 gives 917, while type 4 or 11
// falls to the default of 2000000.
int32_t KvTargetGeneration::patchCountOf(Vantor::KvTargetType type) {
  switch (type) {
    case 5: return 328;
    case 6: return 530;
    case 7: return 917;
    case 8: return 1379;
    case 9: return 2989;
    case 10: return 1000000;
    default: return 2000000;
  }
}

QVector<KvColorRefPtr> KvTargetGeneration::Create(Vantor::KvTargetType type, const KvInkLimitRefPtr& inkLimit) const {
  const int64_t ink = inkLimit ? inkLimit->getHandle() : 0;
  int32_t count = 0;
  int64_t error = 0;
  const int64_t* list =
      Vantor::call(VDT_FN(KvChartCreate), type, ink, &count, &error);
  Vantor::LastError = error;
  return adopt(list, count);
}

QVector<KvColorRefPtr> KvTargetGeneration::KvChartCreate(Vantor::KvTargetType type,
                                                         const KvInkLimitRefPtr& inkLimit) const {
  const int64_t ink = inkLimit ? inkLimit->getHandle() : 0;
  int32_t count = 0;
  int64_t error = 0;
  const int64_t* list =
      Vantor::call(VDT_FN(KvChartCreateAdv), type, ink, nullptr, int32_t(0), int32_t(3),
                   int32_t(0), patchCountOf(type), &count, &error);
  Vantor::LastError = error;
  return adopt(list, count);
}
