#pragma once
// The user-visible texts that several pages share: asset-group names,
// item tooltips, two print-QA step names, the measurement-geometry label and
// the text that stands for no saved file. One object per process, filled
// once after the translators are installed, so every page spells and
// translates each text the same way. Readers copy the members directly.

#include <QObject>
#include <QString>

class StringsFactory : public QObject {
  Q_OBJECT
 public:
  // The single object, made (with every text empty) on first use.
  static StringsFactory* instance();
  // The program start deletes the object once the event loop has ended; a
  // later instance() makes a fresh, empty one.
  static void deleteInstance();
  // Fills every text in the current language, replacing what it held.
  void loadStrings();

  QString patchSetsGroup;
  QString testChartsGroup;
  QString measurementDataGroup;
  QString measureChartGroup;
  QString measureReferenceGroup;
  QString lightingSettingsGroup;
  QString printerProfileSettingsGroup;
  QString iccProfilesGroup;
  QString displayProfilesGroup;
  QString rgbPrinterProfilesGroup;
  QString cmykPrinterProfilesGroup;
  QString fiveColorPrinterProfilesGroup;
  QString sixColorPrinterProfilesGroup;
  QString sevenColorPrinterProfilesGroup;
  QString eightColorPrinterProfilesGroup;
  QString linkProfileSettingsGroup;
  QString deviceLinkProfilesGroup;
  QString savedWorkflowsGroup;
  QString displaySettingsGroup;
  QString displayProfileSettingsGroup;
  QString displayPatchSetsGroup;
  QString displayMeasurementsGroup;
  QString referencePatchSetsGroup;
  QString uniformityMeasurementsGroup;
  QString controlWedgeName;
  QString wedgeLayoutName;
  QString projectorSettingsGroup;
  QString projectorProfileSettingsGroup;
  QString projectorMeasurementsGroup;
  QString measurementGeometry;
  QString testCharts1Group;
  QString testCharts2Group;
  QString lightBoxMeasurementsGroup;
  QString viewingLightBoxGroup;
  QString measurements1Group;
  QString measurements2Group;
  QString testChartMeasurementsGroup;
  QString spotMeasurementsGroup;
  QString dragDataFileTip;
  QString dragWorkflowFileTip;
  QString clickWorkflowFileTip;
  QString noneText;

 private:
  StringsFactory() = default;
  ~StringsFactory() override = default;
};
