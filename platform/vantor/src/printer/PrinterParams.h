#pragma once
// The settings of one printer-profile build. Setters copy what they are
// given, so the caller's ink limit and black generation may go at once.

#include "blackgen/BlackGeneration.h"
#include "core/Handles.h"
#include "inkgen/InkGeneration.h"
#include "namevaluemap/NameValueMap.h"
#include "rez/REZParams.h"
#include "viewing/Viewing.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  double saturation = 50;  // 0..100, 50 keeps the colours
  double contrast = 50;    // 0..100, 50 keeps the colours
  std::optional<int32_t> inkLimit;  // total percent
  int32_t inkLimitSpace = KV_CS_CMYK;
  std::optional<BlackGeneration> blackGeneration;
  std::optional<NameValuePairs> customAttributes;
  double smoothness = 50;  // 0..100
  bool useMedianSmoothing = false;
  double medianOverallSmoothing = 50;  // 0..100
  double neutralizeGray = 0;  // 0..100
  int32_t tableBitDepth = 16;
  int32_t embeddedProfileVersion = -1;
  int32_t chromaticAdaptation = 2;  // Bradford
  bool enableCxfData = false;
  std::vector<std::string> extraColorNames;
  std::array<std::optional<InkGeneration>, 4> extraInks;
  std::optional<REZParams> rez;
  // Viewing objects never change after creation, so sharing one is a copy.
  std::shared_ptr<const ViewingEnvironment> viewEnvironment;
  std::shared_ptr<const ViewingBacklight> viewingBacklight;
};

// Whether printer-profile parameters (and their ink limits) take a colour
// space: RGB, CMYK, CMYK+1..+4, or none (the measurements decide).
bool printerColorSpace(int32_t space);

// Grid points per axis of the A2B and B2A tables of a table-size code.
int aToBGridPoints(int32_t tableSize);
int bToAGridPoints(int32_t tableSize);

} // namespace vantor
