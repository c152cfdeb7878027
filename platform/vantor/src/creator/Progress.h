#pragma once
// Progress controls: the value a long build raises and the stop flag it
// polls. Objects are shared, so a build keeps its control alive after the
// caller released the handle.

#include "core/Handles.h"
#include "creator/ProfileBuilder.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace vantor {

class ProgressControl : public TypedObject<Kind::ProgressControl> {
 public:
  explicit ProgressControl(int32_t maximum) : maximum_(maximum) {}
  int32_t maximum() const { return maximum_; }
  int32_t value() const { return value_.load(); }
  // Raises the value to `fraction` (0..1) of the maximum; it never falls.
  void raise(double fraction);
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_.load(); }
  const std::atomic<bool>* stopFlag() const { return &stopped_; }

 private:
  const int32_t maximum_;
  std::atomic<int32_t> value_{0};
  std::atomic<bool> stopped_{false};
};

// The control behind a build's handle, held for the build; null for handle
// 0 (a build without a control). Throws KV_ERR_INVALID_HANDLE /
// KV_ERR_TYPE_MISMATCH for other handles that are no control.
std::shared_ptr<ProgressControl> progressControlOf(KvHandle control);

// What a build reports to and polls: the control's value and stop flag
// (nothing for a null control). The context refers to `control`, which
// must outlive it.
creator::BuildContext buildContextOf(const std::shared_ptr<ProgressControl>& control);

} // namespace vantor
