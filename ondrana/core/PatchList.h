#pragma once
// The value list of patches that patch-set models and pages hand around.
// Copying the list copies the patches with deep copies of their values.

#include "core/Patch.h"

#include <QList>

namespace KvCT {
using PatchList_t = QList<Patch>;
}  // namespace KvCT
