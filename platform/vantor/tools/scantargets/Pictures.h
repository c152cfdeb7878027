#pragma once
// The pictures the scanner pages and the target recognition take from the
// program's resources, made from the synthetic targets:
// - the logo recognition's pictures "tabulaMirvel_small.tif" (the Tabula
//   card at half the reference resolution, 150 ppi), "tabulaMirvel_logo.tif"
//   (the logo's rectangle at the reference resolution, 300 ppi),
//   "tabulaMirvel_mask.tif" (which pixels of the logo picture are the logo)
//   and "tabulaMirvel_neutralmask.tif" (which pixels of the small picture are
//   neutral parts of every Tabula card: the frame, the logo and the card's
//   border, not the patches);
// - the corner pictures of the crop-mark kinds, "IT8/<prefix><corner>.png",
//   a corner of each target as scanned.

#include "VirtualScanner.h"

#include <string>

namespace scantargets {

void writeLogoPictures(const std::string& folder, Engines& engines);
void writeCornerPictures(const std::string& it8Folder, Engines& engines);

// The corner pictures' file-name prefix of a kind ("" for none).
std::string cornerPrefix(int code);

} // namespace scantargets
