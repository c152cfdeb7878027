/*
 * Holds one program-wide look-up function and calls it afresh for each request.
 */
#include "assets/ScanningTableAssetTree.h"

namespace {

std::function<ScanningTableAssetTree*()>& lookup() {
  static std::function<ScanningTableAssetTree*()> installed;
  return installed;
}

} // namespace

void ScanningTableAssetTree::setLookup(std::function<ScanningTableAssetTree*()> find) { lookup() = std::move(find); }

bool ScanningTableAssetTree::hasLookup() { return static_cast<bool>(lookup()); }

// The test comes first because calling an empty std::function throws.
ScanningTableAssetTree* ScanningTableAssetTree::current() { return lookup() ? lookup()() : nullptr; }
