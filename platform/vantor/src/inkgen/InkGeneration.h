#pragma once
// How an extra ink (orange, green, violet, light black) of a CMYK+n printer
// takes over from the process inks: its curve (amount of the extra ink,
// second coordinate, percent, against where it starts, first coordinate,
// 0..1), how much of it neutrals get and how closely its hue must match.

#include "core/Handles.h"

#include <vector>

namespace vantor {

class InkGeneration : public TypedObject<Kind::InkGeneration> {
 public:
  bool preserveGamut = false;
  std::vector<double> first;   // 0..1
  std::vector<double> second;  // percent
  double neutralAmount = 0;    // 0..100
  double hueLikeness = 0;      // 0..100
};

} // namespace vantor
