#pragma once
// The settings of one printer-profile build. Setters copy what they are
// given, so the caller's ink limit and black generation may go at once.

#include "blackgen/BlackGeneration.h"
#include "core/Handles.h"

#include <memory>
#include <optional>

namespace vantor {

class PrinterParams : public TypedObject<Kind::PrinterParams> {
 public:
  int32_t colorSpace = KV_CS_CMYK;
  int32_t tableSizeAToB = 2;
  int32_t tableSizeBToA = 2;
  int32_t version = 4;
  int32_t measurementType = 1;
  int32_t deviceFilter = 0;
  double geometry = 0;
  double saturation = 1;
  double contrast = 1;
  std::optional<int32_t> inkLimit;  // total percent
  std::optional<BlackGeneration> blackGeneration;
  std::shared_ptr<Object> customAttributes;  // a name/value map, kept alive
};

// Grid points per axis of the A2B and B2A tables of a table-size code.
int aToBGridPoints(int32_t tableSize);
int bToAGridPoints(int32_t tableSize);

} // namespace vantor
