#pragma once
// An illuminant of the engine: the standard D50, or the daylight of 6100 K.

#include "KvObject.h"

#include <memory>

class KvIlluminant : public KvObject {
 public:
  enum Kind { Standard, Daylight };
  // Standard: KvIlluminantCreateForStandard(1), D50 (the Constructor);
  // Daylight: KvIlluminantCreateForDaylight(6100.0) (Constructor2). The
  // handle is kept only when the engine reports no error.
  explicit KvIlluminant(Kind kind = Standard);
  ~KvIlluminant() override;

  static std::shared_ptr<KvIlluminant> Constructor() { return std::make_shared<KvIlluminant>(Standard); }
  static std::shared_ptr<KvIlluminant> Constructor2() { return std::make_shared<KvIlluminant>(Daylight); }

 protected:
  void cleanup() override;
};
