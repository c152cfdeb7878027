#pragma once
// The engine's side of the display profiling loop: the next set of colour
// patches the display profile object wants measured, and the fixed primary
// targets of a uniformity run, as toolkit patches. Failures are false
// answers, with an ERROR line in the display log where the engine's answer
// says why.

#include "core/Patch.h"

#include <QList>

#include <cstdint>

class VantorTarget {
 public:
  VantorTarget() = default;
  virtual ~VantorTarget() = default;
  VantorTarget(const VantorTarget&) = delete;
  VantorTarget& operator=(const VantorTarget&) = delete;

  // The engine display profile object (not owned; the options keep it).
  void setProfileObject(int64_t displayProfileObject) { profileObject_ = displayProfileObject; }
  int64_t profileObject() const { return profileObject_; }

  // Appends the object's next targets to `patches` (which is not cleared);
  // an engine answer of no colours appends nothing and succeeds.
  virtual bool nextList(QList<KvCT::Patch>& patches);
  // Replaces `patches` by the uniformity primaries (left empty on failure).
  virtual bool getUniformityPatches(QList<KvCT::Patch>& patches);

 private:
  int64_t profileObject_ = 0;
};
