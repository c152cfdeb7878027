/*
 * Three-way ordering of imported colours by patch number alone.
 */
#include "CxFImportedColor.h"

#include "Errors.h"

int64_t CxFImportedColor::SortByPatchID(const CxFImportedColor* a, const CxFImportedColor* b) {
  if (!a || !b)
    throw vdt::shell::MissingObjectException("CxFImportedColor.SortByPatchID: no colour");
  // Compared, not subtracted: an int64_t difference could overflow.
  return a->patchID < b->patchID ? -1 : (a->patchID > b->patchID ? 1 : 0);
}
