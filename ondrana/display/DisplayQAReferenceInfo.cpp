/*
 * Empties the shared display-QA record, tells whether its check is complete, and passes the
 * fast-mode switch through to the workflow settings.
 */
#include "display/DisplayQAReferenceInfo.h"

#include "core/WorkflowSettings.h"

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
  // The keepers are emptied along with the patches they were compared with.
  kept_.forget();
  trended_.forget();
}

bool DisplayQAReferenceInfo::checkReadWhole() const {
  // Without this test an empty list would pass the loop and count as read whole.
  if (displayPatches.isEmpty())
    return false;
  for (const KvCT::Patch& patch : displayPatches)
    if (patch.measuredColorCount() == 0)
      return false;
  return true;
}

void DisplayQAReferenceInfo::setFastMode(bool on) { WorkflowSettings::instance()->setFastModeOn(on); }

bool DisplayQAReferenceInfo::fastMode() { return WorkflowSettings::instance()->fastModeOn(); }
