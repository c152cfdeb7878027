#pragma once
// What differs between editions of the profiling program: names, sections of
// the main frame, resources, display services and the workflow factory. The
// folders below the frame ask core/Product.h for the names and switches,
// which the process-wide object hands over when it is made. The process-wide
// object is the suite's customisation.

#include "core/Product.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DeviceCustomization;
struct DisplayInfo;
class WorkFlow;
class DeviceMatrixSelector;
class BaseDisplayController;
class QWidget;

class Customization : public QObject {
  Q_OBJECT

 public:
  Customization();
  ~Customization() override;

  // The process-wide customisation, made on first use: the suite's edition,
  // unless the program runs from a bundle that names itself as the base
  // program (see isBaseBundle).
  static Customization* instance();
  // Whether the Info.plist at that path names the bundle as the base program
  // ("Ondrana", the base customisation's own name), whose printer, scanner,
  // tools, device-link and film workflows are all shown. A bundle named
  // otherwise, or no readable Info.plist, runs the suite's edition.
  static bool isBaseBundle(const QString& infoPlistPath);
  // Whether instance() has finished making the process-wide object.
  static bool hasInstance() { return processObjectMade; }

  // What the product answers while this object is the process's edition:
  // its names, whether it is a monitor maker's, and the picker's workflow
  // groups.
  Product::Edition productEdition() const;

  virtual QString applicationName() const;
  virtual QString organizationName() const;
  virtual QString hardwareCalibrationDisplayFilter() const;
  virtual bool isSoftwareOnlyDisplay(const QString& displayName) const;
  virtual bool showLandingHelpRow() const;
  virtual QString noDisplaysMessage() const;
  // Replaces the list by the connected displays; true when there is one at
  // least. The records are copies: nothing is handed over.
  virtual bool availableDisplays(QList<DisplayInfo>& displays);
  // Where availableDisplays gets its list. The display pages install theirs;
  // an empty provider restores the desktop's screens.
  using DisplayListProvider = std::function<QList<DisplayInfo>()>;
  static void setDisplayListProvider(DisplayListProvider provider);
  static bool hasDisplayListProvider();
  // The desktop's own screens, as the window system reports them.
  static QList<DisplayInfo> desktopDisplays();
  virtual bool supportsCalibrationPresets() const;
  virtual bool hardwareUniformityCompensation() const;
  virtual bool supportsUniformityCompensation() const;
  virtual bool allowsUsageTracking() const;
  virtual bool supportsUniformityCorrection() const;
  virtual bool spareFlagB() const;
  virtual bool isMonitorMakerEdition() const;
  // Keeps dispilot calibration on offer when the run aims at the display's
  // native primaries and luminance.
  virtual bool calibratesAtNativeTargets() const;
  virtual bool offersPrimariesPreset(int preset) const;
  virtual QString internalErrorMessage() const;
  virtual QMap<QString, QString> displayPresetNames() const;
  virtual bool showProfileExtraControls() const;
  virtual bool supportsProfileReminder() const;
  // The display options' controls in a workflow kind; without one, in the
  // current workflow's kind.
  virtual bool isDisplayProfiling(WorkflowKind kind) const;
  bool isDisplayProfiling() const;
  virtual bool showColorSpaceControlA() const;
  virtual bool showColorSpaceControlB() const;
  virtual bool showWhitePointControls(WorkflowKind kind) const;
  bool showWhitePointControls() const;
  virtual bool showContrastControls(WorkflowKind kind) const;
  bool showContrastControls() const;
  virtual bool showFlareControls(WorkflowKind kind) const;
  bool showFlareControls() const;
  // Rows of the display options page the other answers leave open: the RGB
  // primaries row (with whether native primaries count as a custom colour
  // space), the tone-curve row, the contrast-ratio row and the ambient-light
  // control row.
  virtual bool showsRgbPrimaries() const;
  virtual bool offersNativePrimaries() const;
  virtual bool showsToneCurveRow() const;
  virtual bool showsContrastRatioRow(WorkflowKind kind) const;
  bool showsContrastRatioRow() const;
  // The contrast-ratio result rows of the display profile page.
  virtual bool showsContrastRatio() const;
  virtual bool showsAmbientControlRow(WorkflowKind kind) const;
  bool showsAmbientControlRow() const;
  virtual void setCustomColorSpaceInUse(bool inUse);
  virtual bool customColorSpaceInUse() const;
  virtual int ddcProgressSteps() const;
  virtual bool offersPrinterProfileSource() const;
  // False for the projector workflows, whose display is the projector.
  virtual bool allowsDisplaySelectionChange() const;
  virtual bool spareFlagC() const;
  virtual bool spareFlagD() const;
  virtual bool allowsStartMeasurement() const;
  virtual int uniformityDurationMinutes() const;

  // ---- Sections of the main frame and workflow groups of the selector. The
  // expansion states are what the user last left, open by default.
  virtual bool showDisplaySection() const;
  virtual bool isDisplaySectionExpanded() const;
  virtual bool showDisplayProfilingButton() const;
  virtual bool showProjectorSection() const;
  virtual bool isProjectorSectionExpanded() const;
  virtual bool showProjectorProfilingButton() const;
  virtual bool showPrinterSection() const;
  virtual bool isPrinterSectionExpanded() const;
  virtual bool showPrinterProfilingButton() const;
  virtual bool showScannerSection() const;
  virtual bool isScannerSectionExpanded() const;
  virtual bool showScannerProfilingButton() const;
  virtual bool showToolsSection() const;
  virtual bool isToolsSectionExpanded() const;
  virtual bool showPatchSetEditor() const;
  virtual bool showLoadCalibration() const;
  virtual bool spareFlagE() const;
  virtual bool showRgbPrinterWorkflows() const;
  virtual bool showCmykPrinterWorkflows() const;
  virtual bool showPrinterQualityWorkflows() const;
  virtual bool showDeviceLinkWorkflows() const;
  // Whether the profile pages offer the chromaticity widget's xy / u'v' choice.
  virtual bool showsDiagramSelector() const { return true; }

  // ---- Resources and addresses
  virtual QString resourcePrefix() const;
  virtual QString styleResourcePrefix() const;
  virtual QString landingPageResourcePrefix() const;
  virtual QString workflowButtonResourcePrefix() const;
  virtual QString deviceResourcePrefix() const;
  virtual QString colorimeterImagePrefix() const;
  // The colorimeter's picture for its device status panel.
  virtual QString colorimeterPicture() const;
  virtual QPixmap colorimeterAmbientImage() const;
  virtual QString supportPageUrl() const;
  virtual QString homePageUrl() const;
  virtual bool hasTrainingVideos() const;

  virtual bool showProfilePreviewControls() const;
  virtual void adjustDisplayName(QString& name) const;
  // The display picked in the display selector; empty when none is.
  virtual QString selectedDisplayName() const;
  virtual int maximumTargetLuminance() const;
  virtual QString translationFilePrefix() const;
  virtual bool enableUniformityPageControl() const;
  // Whether the uniformity grid page offers Previous once a cell is shown.
  virtual bool allowsUniformityPrevious() const;
  virtual bool showErrorCheck() const;
  virtual bool spareFlagF() const;
  virtual bool spareFlagG() const;
  // Holds back display luminance targets above 120 cd/m².
  virtual bool restrictsLuminanceTargets() const;
  virtual int splashMessageColor() const;
  virtual bool hasCalibrationPresetTimes() const;
  virtual bool offersThirdCalibrationPreset() const;
  virtual bool offersDefaultQaReference() const;
  // Whether the display QA reference page lists the smaller Tabula chart.
  virtual bool offersTabulaClassicMini() const;
  virtual bool scalesUniformityPatchColors() const;
  // Whether the product ships an extra correction-matrix file for the
  // colorimeter, and its path; this program ships none.
  virtual bool extraColorimeterCalibrationFile(QString& path) const;
  virtual bool keepsUniformityReferenceColor() const;
  virtual bool forcesDdcAdjustment() const;
  virtual bool listsQeDisplayPlus() const;
  virtual bool listsZaDav3Sa() const;
  virtual bool spareFlagH() const;
  virtual bool showProModeButton() const;
  // The display instrument offered when none is stored.
  virtual QString defaultDeviceType() const;
  virtual bool spareFlagI() const;
  virtual bool spareFlagJ() const;
  virtual int spareValueK() const;
  virtual bool spareFlagL() const;
  // The pointer shape full-screen patch pages hide the pointer with.
  virtual int measurementCursorShape() const;
  virtual QString onlineLabelText() const;
  virtual QString trainingVideoTitle() const;
  virtual QString trainingVideoIconPath() const;
  virtual void setApplicationName(const QString& name);
  virtual void setOrganizationName(const QString& name);
  virtual bool colorSpaceControlsVisible() const;
  virtual int rightsNoticeFirstYear() const;
  virtual int currentYear() const;
  virtual int combineVersion(int major, int minor) const;
  // "© first year–this year" and the maker, for the landing page.
  QString rightsNoticeText() const;

  // ---- Device types
  // The registered name of a device type, else its default name, else the
  // translated "<unknown device type>".
  QString deviceTypeName(const QString& deviceType) const;
  virtual void setDeviceTypeName(const QString& deviceType, const QString& name);
  virtual void resetDeviceTypeName(const QString& deviceType);

  // The folders the help pages are looked up in, most specific first:
  // <resources>/Help/<language>/, <resources>/Help/en/, <resources>/Help/.
  virtual void helpSearchPaths(QStringList& paths) const;
  virtual bool hasHelpTopic(const QString& topic) const;
  // The picture of an entry of the landing page's list of display
  // instruments, by its position.
  virtual QPixmap deviceStatusImage(int deviceIndex) const;
  virtual QString deviceStatusImagePath(int deviceIndex) const;
  // The landing page's list of display instruments, by type, in its order.
  QStringList displayDeviceTypes() const;

  // The options of the default display instrument. The customisation takes
  // the object; an earlier one stays alive, since pages may still hold it.
  virtual void setDeviceCustomization(DeviceCustomization* customization);
  DeviceCustomization* deviceCustomization() const;
  // Forwarded to the device customisation; fixed answers while none is set
  // (no PLUS model, BT.1886 offered, 1000 cd/m², 100 %).
  virtual bool deviceIsPlusModel() const;
  virtual bool supportsBt1886() const;
  virtual int maximumMeasurableLuminance() const;
  virtual int devicePercentValue() const;

  // The update feed's address (UTF-8, NUL-terminated), owned by this object
  // and valid while it lives.
  virtual const char* updateUrl() const;

 signals:
  // The main frame's request for the advanced editor; nothing here emits it.
  void sgShowAdvancedEditorWorkflow(bool& handled);

 protected:
  void setUpdateUrl(const QByteArray& address);

 private:
  static bool processObjectMade;
  QByteArray updateAddress_;
  QMap<QString, QString> registeredDeviceTypeNames_;
  QString applicationName_;
  QString organizationName_;
  QString hardwareCalibrationDisplayFilter_{QLatin1String("")};
  bool customColorSpaceInUse_ = false;

 protected:
  // The name of each known device type; an edition may rename one.
  QMap<QString, QString> defaultDeviceTypeNames_;

 public:
  // ---- Display technology
  // A new selector of display technology types, without parent; the caller
  // owns it. An edition may give a red-green phosphor selector instead.
  virtual DeviceMatrixSelector* createDeviceMatrixSelector() const;
  // Whether the display picker offers a technology type in this workflow.
  virtual bool offersDisplayTechnologyChoice() const;

 private:
};
