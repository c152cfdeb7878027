#pragma once
// The export choices kept between sessions: an INI file of its own
// (organisation the application name, application "CGATS_OPTIONS"), keys at
// its top level.

#include "CGATSOptionsInfo.h"

class CGATSWrapper {
 public:
  // The stored keys into the record, each with its default when missing;
  // the illuminant, observer, M0-only limit and control wedge stay as they
  // were.
  static void loadOptions(CGATSOptionsInfo& options);
  static void saveOptions(const CGATSOptionsInfo& options);
};
