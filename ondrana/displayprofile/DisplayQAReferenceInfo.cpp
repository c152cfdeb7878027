/*
 * The constructor relies on reset(), which drops patches, names and profile data and marks the
 * criteria unmet, so no run can start from a fresh record.
 */
#include "DisplayQAReferenceInfo.h"

DisplayQAReferenceInfo::DisplayQAReferenceInfo() { reset(); }

DisplayQAReferenceInfo::~DisplayQAReferenceInfo() = default;

void DisplayQAReferenceInfo::reset() {
  criteriaMet = false;
  referencePatches.clear();
  displayPatches.clear();
  displayNumber = -1;
  displayName = QString();
  serialNumber = QString();
  manufacturerId = QString();
  activeProfilePath = QString();
  referenceName = QString();
  profileAdaptationMatrix.clear();
  profileWhite.clear();
}
