#include "core/IccVersions.h"

#include "core/OptionTable.h"

namespace {
// List position -> engine ICC version code.
constexpr int kIccVersionCodes[] = {2, 4, 5};
} // namespace

namespace OptionLists {

int iccVersionForIndex(int position) {
  return OptionTable::inRange(position, 0, 2) ? kIccVersionCodes[position] : -1;
}

int indexForIccVersion(int version) {
  for (int i = 0; i < 3; ++i) {
    if (kIccVersionCodes[i] == version)
      return i;
  }
  return -1;
}

} // namespace OptionLists
