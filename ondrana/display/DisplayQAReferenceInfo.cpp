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
}

void DisplayQAReferenceInfo::setFastMode(bool on) { WorkflowSettings::instance()->setFastModeOn(on); }

bool DisplayQAReferenceInfo::fastMode() { return WorkflowSettings::instance()->fastModeOn(); }
