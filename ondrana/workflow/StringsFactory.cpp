/*
 * Holds the process-wide text object and fills its members through tr(). Creating the object and
 * filling it are separate steps: instance() only allocates, so loadStrings() has to run before a
 * page reads a text, and again after deleteInstance().
 */
#include "workflow/StringsFactory.h"

namespace {
StringsFactory* theStringsFactory = nullptr;
} // namespace

StringsFactory* StringsFactory::instance() {
  if (!theStringsFactory) theStringsFactory = new StringsFactory;
  return theStringsFactory;
}

// The pointer is cleared so that a later instance() allocates again instead of returning the
// deleted object.
void StringsFactory::deleteInstance() {
  delete theStringsFactory;
  theStringsFactory = nullptr;
}

// tr() looks each text up at the moment of the call, so a change of language needs another run,
// and copies taken earlier keep the old wording. Members with the same source text, such as the
// four "Profile Settings" groups, share one translation entry.
void StringsFactory::loadStrings() {
  patchSetsGroup = tr("Patch Sets");
  testChartsGroup = tr("Test Charts");
  measurementDataGroup = tr("Measurement Data");
  measureChartGroup = tr("Measure Chart");
  measureReferenceGroup = tr("Measure Reference");
  lightingSettingsGroup = tr("Lighting Settings");
  printerProfileSettingsGroup = tr("Profile Settings");
  iccProfilesGroup = tr("ICC Profiles");
  displayProfilesGroup = tr("Display Profiles");
  rgbPrinterProfilesGroup = tr("RGB Printer Profiles");
  cmykPrinterProfilesGroup = tr("CMYK Printer Profiles");
  fiveColorPrinterProfilesGroup = tr("5 Color Printer Profiles");
  sixColorPrinterProfilesGroup = tr("6 Color Printer Profiles");
  sevenColorPrinterProfilesGroup = tr("7 Color Printer Profiles");
  eightColorPrinterProfilesGroup = tr("8 Color Printer Profiles");
  linkProfileSettingsGroup = tr("Profile Settings");
  deviceLinkProfilesGroup = tr("Device Link Profiles");
  savedWorkflowsGroup = tr("Saved Workflows");
  displaySettingsGroup = tr("Display Settings");
  displayProfileSettingsGroup = tr("Profile Settings");
  displayPatchSetsGroup = tr("Patch Sets");
  displayMeasurementsGroup = tr("Measurements");
  referencePatchSetsGroup = tr("Reference Patch Sets");
  uniformityMeasurementsGroup = tr("Uniformity Measurements");
  controlWedgeName = tr("Control Wedge");
  wedgeLayoutName = tr("Wedge Layout");
  projectorSettingsGroup = tr("Projector Settings");
  projectorProfileSettingsGroup = tr("Profile Settings");
  projectorMeasurementsGroup = tr("Measurements");
  // Not passed to tr(), so it reads the same in every language.
  measurementGeometry = QStringLiteral("45 : 0");
  testCharts1Group = tr("Test Charts 1");
  testCharts2Group = tr("Test Charts 2");
  lightBoxMeasurementsGroup = tr("Light Box Measurements");
  viewingLightBoxGroup = tr("Viewing Light Box");
  measurements1Group = tr("Measurements 1");
  measurements2Group = tr("Measurements 2");
  testChartMeasurementsGroup = tr("Test Chart Measurements");
  spotMeasurementsGroup = tr("Spot Measurements");
  // The %1 stays in the stored text; the reader puts the file name in with arg().
  dragDataFileTip = tr("Drag the file %1 to the desired workflow button below or double click on it to load the data ");
  dragWorkflowFileTip = tr("Drag the file %1 to any workflow button below or double click on it to load the workflow ");
  clickWorkflowFileTip = tr("Click on the file %1 to load the workflow data");
  noneText = tr("None");
}
