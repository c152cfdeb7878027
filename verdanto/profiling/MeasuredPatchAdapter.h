#pragma once
// The chart model's patches as the profile creator reads them: a thin view
// that holds the patch itself, never a copy.

#include "KvProfileCreator.h"
#include "kvMeasuredPatch.h"

class MeasuredPatchAdapter final : public MeasuredPatch {
 public:
  explicit MeasuredPatchAdapter(kvMeasuredPatchPtr patch) : patch_(std::move(patch)) {}
  bool getIsBlank() const override { return patch_->getIsBlank(); }
  bool getHasMeasuredValue(const QString& kind) const override { return patch_->getHasMeasuredValue(kind); }
  KvColorRefPtr getSourceValue() const override { return patch_->getSourceValue(); }
  KvColorRefPtr getAveragedColour() const override { return patch_->getAveragedColour(); }
  KvColorRefPtr getAveragedSpectral() const override { return patch_->getAveragedSpectral(); }
  const kvMeasuredPatchPtr& patch() const { return patch_; }

  // One view per patch, in order; a null patch raises the missing-object error.
  static QVector<std::shared_ptr<MeasuredPatch>> wrap(const QVector<kvMeasuredPatchPtr>& patches);

 private:
  kvMeasuredPatchPtr patch_;
};
