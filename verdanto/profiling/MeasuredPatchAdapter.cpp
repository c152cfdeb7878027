/*
 * Wraps the given patches one by one in shared views, stopping with an error at the first null
 * patch it meets.
 */
#include "MeasuredPatchAdapter.h"

QVector<std::shared_ptr<MeasuredPatch>> MeasuredPatchAdapter::wrap(const QVector<kvMeasuredPatchPtr>& patches) {
  QVector<std::shared_ptr<MeasuredPatch>> out;
  out.reserve(patches.size());
  for (const kvMeasuredPatchPtr& patch : patches) {
    if (!patch)
      Vantor::missing("MeasuredPatchAdapter: no patch");
    out << std::make_shared<MeasuredPatchAdapter>(patch);
  }
  return out;
}
