#pragma once
// The ICC versions of the profile options: a list position and the engine's
// version code. Part of the option lists; here so the file formats read them
// without the settings folder.

namespace OptionLists {

// List position 0, 1, 2 <-> engine ICC version 2, 4, 5; anything else -1.
int iccVersionForIndex(int position);
int indexForIccVersion(int version);

} // namespace OptionLists
