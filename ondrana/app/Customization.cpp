/*
 * Answers the questions whose answer depends on the edition of the program: names, resource paths,
 * visible sections, offered instruments and limits. instance() reads the bundle's property list
 * once and makes either this base object or a VerdantoCustomization. It then passes the answers,
 * gathered by productEdition(), to Product, where other code can read them without this class.
 * Lists of displays come from a provider that can be installed, or else from the desktop, and
 * questions about the connected device go on to DeviceCustomization. Section states and the
 * current workflow are read anew at each call.
 */
#include "app/Customization.h"
#include "common/Pictures.h"
#include "workflow/WorkflowViewLayouts.h"
#include "core/InstrumentNames.h"
#include "core/Product.h"
#include "core/RGBPrimaries.h"

#include "display/BaseDisplayController.h"
#include "instruments/DeviceCustomization.h"
#include "app/VerdantoCustomization.h"

#include "settings/DeviceSettings.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "settings/DisplaySelector.h"
#include "core/Logger.h"
#include "settings/MainFrameFlags.h"
#include "settings/OndranaSettings.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>

#include <PropertyList.h>
#include <Screens.h>

#include <cstdlib>

namespace {

// A function rather than a constant, so the text is translated at each call and follows the
// translator installed at that moment.
QString unknownDeviceTypeName() { return QCoreApplication::translate("Customization", "<unknown device type>"); }

} // namespace

// Has no parent, so no other QObject deletes it. The application name is translated once, here: a
// translator installed later does not change it.
Customization::Customization() : QObject(nullptr) {
  setApplicationName(QCoreApplication::translate("Customization", "Ondrana"));
  setOrganizationName(QStringLiteral("Korvel"));
  setUpdateUrl("https://www.korvel.example/Downloads/Autoupdate/ondrana_mac_appcast.xml");
  // The instrument settings' device-type constants name themselves.
  for (const char* type : {"ZaDav  |  ZaDav 2", "ZaDav 2", "QeDisplay", "QeDisplay PLUS", "ZaDav 3 SA"})
    defaultDeviceTypeNames_.insert(QString::fromLatin1(type), QString::fromLatin1(type));
}

Customization::~Customization() = default;

// Stays false while the object is being constructed and its edition gathered, and turns true only
// once both are done. Code that runs during that time and reads the flag sees that there is no
// finished object yet.
bool Customization::processObjectMade = false;

// The language makes the initialisation of the static object run once, even with several threads.
// It must not be entered again while it runs, so nothing called from the constructors,
// productEdition() or Product::setEdition() may call instance().
Customization* Customization::instance() {
  // Never destroyed: loggers and settings may ask for names while the
  // process winds down.
  static Customization* const object = [] {
    // The program lies in <bundle>/Contents/MacOS, its Info.plist in
    // Contents; without an application object there is no bundle to ask.
    const bool base = QCoreApplication::instance() &&
                      isBaseBundle(QCoreApplication::applicationDirPath() + QStringLiteral("/../Info.plist"));
    // The choice holds for the rest of the process. A first call made before the application
    // object exists always ends in the VerdantoCustomization, whatever the bundle says.
    Customization* made = base ? new Customization : new VerdantoCustomization;
    // Every folder asks the product for the edition's names and groups.
    Product::setEdition(made->productEdition());
    processObjectMade = true;
    // The object outlives main, so its destructor never removes the start
    // marker; the marker goes at exit instead.
    if (!base)
      std::atexit([] { QFile::remove(VerdantoCustomization::markerFilePath()); });
    return made;
  }();
  // Its held-back log lines need the finished object for the log's name.
  static bool startLinesLogged = false;
  if (!startLinesLogged) {
    // Set before the lines are logged: the logger asks for the application name and may come back
    // into instance(). That inner call then finds the flag set and returns, instead of logging
    // again without end.
    startLinesLogged = true;
    // The cast gives null for the base edition, which then logs nothing here.
    if (auto* suite = dynamic_cast<VerdantoCustomization*>(object))
      suite->logStartLines();
  }
  return object;
}

// A missing or unreadable property list counts as "not the base bundle", the same as a different
// name. The name must match exactly, including case.
bool Customization::isBaseBundle(const QString& infoPlistPath) {
  QVariantMap info;
  // cleanPath() folds the step back out of the program's folder, so
  // "X/Contents/MacOS/../Info.plist" becomes "X/Contents/Info.plist". The list must be read first,
  // because the right side of the && looks into the map it fills.
  return vdt::desktop::readPropertyList(QDir::cleanPath(infoPlistPath), info) &&
         info.value(QStringLiteral("CFBundleName")).toString() == QLatin1String("Ondrana");
}

// Copies the answers into a plain value by calling this object's own getters, so it may only run
// on a fully constructed object. A new edition-dependent answer reaches readers of Product only if
// it is copied here too.
Product::Edition Customization::productEdition() const {
  Product::Edition edition;
  edition.applicationName = applicationName();
  edition.organizationName = organizationName();
  edition.isMonitorMakerEdition = isMonitorMakerEdition();
  // The picker's groups follow the main window's sections and the
  // selector's printer groups.
  edition.hasDisplayProfiling = showDisplaySection();
  edition.hasProjectorProfiling = showProjectorSection();
  edition.hasRgbPrinterWorkflows = showRgbPrinterWorkflows();
  edition.hasCmykPrinterWorkflows = showCmykPrinterWorkflows();
  edition.hasPrinterQAWorkflows = showPrinterQualityWorkflows();
  edition.hasDeviceLinkWorkflows = showDeviceLinkWorkflows();
  edition.allowsUsageTracking = allowsUsageTracking();
  edition.supportsProfileReminder = supportsProfileReminder();
  edition.showProjectorProfilingButton = showProjectorProfilingButton();
  edition.resourcePrefix = resourcePrefix();
  edition.styleResourcePrefix = styleResourcePrefix();
  edition.workflowButtonResourcePrefix = workflowButtonResourcePrefix();
  edition.defaultDeviceType = defaultDeviceType();
  edition.restrictsLuminanceTargets = restrictsLuminanceTargets();
  edition.offersPrinterProfileSource = offersPrinterProfileSource();
  edition.showsDiagramSelector = showsDiagramSelector();
  edition.offersTabulaClassicMini = offersTabulaClassicMini();
  edition.allowsUniformityPrevious = allowsUniformityPrevious();
  edition.calibratesAtNativeTargets = calibratesAtNativeTargets();
  edition.keepsUniformityReferenceColor = keepsUniformityReferenceColor();
  edition.scalesUniformityPatchColors = scalesUniformityPatchColors();
  edition.measurementCursorShape = measurementCursorShape();
  edition.supportPageUrl = supportPageUrl();
  edition.offersThirdCalibrationPreset = offersThirdCalibrationPreset();
  edition.offersNativePrimaries = offersNativePrimaries();
  // The map is walked in ascending key order, so the offered presets end up sorted by number. The
  // base edition offers none of them and leaves the list empty.
  const QMap<int, QString>& presets = RGBPrimaries::primariesNames();
  for (auto it = presets.cbegin(); it != presets.cend(); ++it)
    if (offersPrimariesPreset(it.key())) edition.primariesPresets << it.key();
  edition.hasCalibrationPresetTimes = hasCalibrationPresetTimes();
  edition.supportsUniformityCorrection = supportsUniformityCorrection();
  edition.supportsUniformityCompensation = supportsUniformityCompensation();
  edition.supportsCalibrationPresets = supportsCalibrationPresets();
  edition.showErrorCheck = showErrorCheck();
  edition.allowsStartMeasurement = allowsStartMeasurement();
  edition.hardwareUniformityCompensation = hardwareUniformityCompensation();
  edition.colorimeterImagePrefix = colorimeterImagePrefix();
  edition.maximumTargetLuminance = maximumTargetLuminance();
  edition.ddcProgressSteps = ddcProgressSteps();
  edition.showsRgbPrimaries = showsRgbPrimaries();
  edition.showsToneCurveRow = showsToneCurveRow();
  edition.offersDisplayTechnologyChoice = offersDisplayTechnologyChoice();
  edition.showsContrastRatio = showsContrastRatio();
  edition.colorimeterPicture = colorimeterPicture();
  // The file the edition names, found or not: the colorimeter's controller
  // checks it when it sends it.
  QString calibrationFile;
  // The return value is left aside on purpose; only the path counts. The base version clears it
  // and so gives an empty string.
  extraColorimeterCalibrationFile(calibrationFile);
  edition.extraColorimeterCalibrationFile = calibrationFile;
  edition.rightsNoticeFirstYear = rightsNoticeFirstYear();
  edition.hardwareCalibrationDisplayFilter = hardwareCalibrationDisplayFilter();
  // The options page's rows by workflow kind, for every kind there is.
  for (int number = 0; number <= toNumber(WorkflowKind::PrinterTarvoTransmissiveProfile); ++number) {
    const WorkflowKind kind = toWorkflowKind(number);
    // The five tests are independent, so one kind can land in several lists or in none.
    if (isDisplayProfiling(kind)) edition.luminanceControlKinds << kind;
    if (showWhitePointControls(kind)) edition.whitePointControlKinds << kind;
    if (showFlareControls(kind)) edition.flareControlKinds << kind;
    if (showsContrastRatioRow(kind)) edition.contrastRatioRowKinds << kind;
    if (showsAmbientControlRow(kind)) edition.ambientControlRowKinds << kind;
  }
  return edition;
}

QString Customization::applicationName() const { return applicationName_; }


QString Customization::organizationName() const { return organizationName_; }
void Customization::setApplicationName(const QString& name) { applicationName_ = name; }
void Customization::setOrganizationName(const QString& name) { organizationName_ = name; }

QString Customization::hardwareCalibrationDisplayFilter() const { return hardwareCalibrationDisplayFilter_; }
// The base edition gives the same answer for each display, so the name is not looked at.
bool Customization::isSoftwareOnlyDisplay(const QString&) const { return true; }
bool Customization::showLandingHelpRow() const { return true; }
QString Customization::noDisplaysMessage() const {
  return QCoreApplication::translate("Customization", "No displays were found. Please check that a display is "
                                                      "connected and switched on.");
}
namespace {
// Kept inside a function so that it is constructed on first use and can be set safely from the
// start-up code of other files. There is one provider for the whole process.
Customization::DisplayListProvider& customizationDisplayListProvider() {
  static Customization::DisplayListProvider provider;
  return provider;
}

QList<DisplayInfo> desktopScreenList() {
  QList<DisplayInfo> displays;
  for (const vdt::desktop::ScreenInfo& screen : vdt::desktop::screens()) {
    DisplayInfo info;
    info.name = screen.name;
    info.displayIndex = screen.index;
    // The index fills both fields, so in this list a display's id is its place among the desktop's
    // screens.
    info.displayId = screen.index;
    info.serialNumber = screen.serialNumber;
    info.manufacturerId = screen.manufacturer;
    info.isPrimary = screen.primary;
    info.refreshRate = static_cast<uint32_t>(screen.refreshRate);
    info.deviceName = screen.model;
    displays.append(info);
  }
  return displays;
}
} // namespace

// Replaces an earlier provider. Passing an empty one goes back to the desktop's own list, since
// availableDisplays() tests whether the function can be called.
void Customization::setDisplayListProvider(DisplayListProvider provider) {
  customizationDisplayListProvider() = std::move(provider);
}

bool Customization::hasDisplayListProvider() { return bool(customizationDisplayListProvider()); }

QList<DisplayInfo> Customization::desktopDisplays() { return desktopScreenList(); }

// The list passed in is overwritten in either case, so it is empty when the result is false. An
// installed provider has the last word: if it finds nothing, the desktop is not asked as a
// fallback.
bool Customization::availableDisplays(QList<DisplayInfo>& displays) {
  const DisplayListProvider& provider = customizationDisplayListProvider();
  displays = provider ? provider() : desktopDisplays();
  return !displays.isEmpty();
}

// From here on come mostly fixed answers of the base edition. Those that productEdition() reads
// are copied once at the start, so they should not depend on anything that changes while the
// program runs.
bool Customization::supportsCalibrationPresets() const { return false; }
bool Customization::hardwareUniformityCompensation() const { return false; }
bool Customization::supportsUniformityCompensation() const { return false; }
bool Customization::allowsUsageTracking() const { return true; }
bool Customization::supportsUniformityCorrection() const { return false; }
bool Customization::spareFlagB() const { return false; }
bool Customization::isMonitorMakerEdition() const { return false; }
bool Customization::calibratesAtNativeTargets() const { return false; }
bool Customization::offersPrimariesPreset(int) const { return false; }
QString Customization::internalErrorMessage() const {
  return QCoreApplication::translate("Customization", "Internal error.");
}
QMap<QString, QString> Customization::displayPresetNames() const { return {}; }
bool Customization::showProfileExtraControls() const { return true; }
bool Customization::supportsProfileReminder() const { return true; }
bool Customization::showsContrastRatio() const { return true; }
// Only remembers the flag for later callers; nothing else in the object changes with it.
void Customization::setCustomColorSpaceInUse(bool inUse) { customColorSpaceInUse_ = inUse; }
bool Customization::customColorSpaceInUse() const { return customColorSpaceInUse_; }
int Customization::ddcProgressSteps() const { return 0; }
bool Customization::offersPrinterProfileSource() const { return true; }

// Depends on the workflow that is current at the time of the call, so callers must ask again after
// it changes. The display choice is locked for the three projector kinds and free for the others.
bool Customization::allowsDisplaySelectionChange() const {
  const WorkflowKind type = WorkflowModel::workflowKind();
  return type != WorkflowKind::ProjectorProfile && type != WorkflowKind::BasicProjectorProfile &&
         type != WorkflowKind::ProjectorQA;
}

bool Customization::spareFlagC() const { return false; }
bool Customization::spareFlagD() const { return false; }
bool Customization::allowsStartMeasurement() const { return true; }
int Customization::uniformityDurationMinutes() const { return 30; }

bool Customization::showDisplaySection() const { return true; }
// Whether a section is expanded comes from the settings at each call, while whether it is shown at
// all is a fixed answer. The other sections below follow the same pattern.
bool Customization::isDisplaySectionExpanded() const { return OndranaSettings::instance()->displayProfilingMenu(); }
bool Customization::showDisplayProfilingButton() const { return true; }
bool Customization::showProjectorSection() const { return true; }
bool Customization::isProjectorSectionExpanded() const { return OndranaSettings::instance()->projectorProfilingMenu(); }
bool Customization::showProjectorProfilingButton() const { return true; }
bool Customization::showPrinterSection() const { return true; }
bool Customization::isPrinterSectionExpanded() const { return OndranaSettings::instance()->printerProfilingMenu(); }
bool Customization::showPrinterProfilingButton() const { return true; }
bool Customization::showScannerSection() const { return true; }
bool Customization::isScannerSectionExpanded() const { return OndranaSettings::instance()->scannerProfilingMenu(); }
bool Customization::showScannerProfilingButton() const { return true; }
bool Customization::showToolsSection() const { return true; }
bool Customization::isToolsSectionExpanded() const { return OndranaSettings::instance()->toolsMenu(); }
bool Customization::showPatchSetEditor() const { return true; }
bool Customization::showLoadCalibration() const { return false; }
bool Customization::spareFlagE() const { return false; }
bool Customization::showRgbPrinterWorkflows() const { return true; }
bool Customization::showCmykPrinterWorkflows() const { return true; }
bool Customization::showPrinterQualityWorkflows() const { return true; }
bool Customization::showDeviceLinkWorkflows() const { return true; }

// The prefixes end in a slash because callers append the file name directly, as
// deviceStatusImagePath() does. An edition with its own prefix has to keep that slash.
QString Customization::resourcePrefix() const { return QStringLiteral(":/"); }
QString Customization::styleResourcePrefix() const { return QStringLiteral(":/Qeg2style/"); }
QString Customization::landingPageResourcePrefix() const { return QStringLiteral(":/Qeg2style/LandingPage/"); }
QString Customization::workflowButtonResourcePrefix() const { return QStringLiteral(":/Qeg2style/workflowbuttons/"); }
QString Customization::deviceResourcePrefix() const { return QStringLiteral(":/Qeg2style/Devices/"); }
QString Customization::colorimeterImagePrefix() const { return QStringLiteral(":/deviceimages/QeD3/"); }

QString Customization::colorimeterPicture() const {
  // The instrument library's resources hold it; its status panels register
  // them before they ask.
  return QStringLiteral(":/Qeg2style/Devices/ZEZ-QeDisplay3-332x92.png");
}

QPixmap Customization::colorimeterAmbientImage() const {
  return pictures::pixmap(QStringLiteral(":/deviceimages/QeD3/QeD3-AmbientMode_sm.png"));
}

QString Customization::supportPageUrl() const { return QStringLiteral("https://www.korvel.example/support/Ondrana"); }
QString Customization::homePageUrl() const { return QStringLiteral("https://www.korvel.example/"); }
bool Customization::hasTrainingVideos() const { return true; }
bool Customization::showProfilePreviewControls() const { return true; }
void Customization::adjustDisplayName(QString&) const {}

// The index may be negative when nothing is selected, or lie past the end of the list. Both give
// an empty string rather than an invalid access.
QString Customization::selectedDisplayName() const {
  const DisplaySelector* selector = DisplaySelector::instance();
  const QStringList names = selector->displayIds();
  const int index = selector->selectedIndex();
  return index >= 0 && index < names.size() ? names.at(index) : QString();
}

int Customization::maximumTargetLuminance() const { return 5000; }
QString Customization::translationFilePrefix() const { return QStringLiteral("Ondrana_"); }


bool Customization::enableUniformityPageControl() const { return true; }
bool Customization::allowsUniformityPrevious() const { return true; }
bool Customization::showErrorCheck() const { return false; }
bool Customization::spareFlagF() const { return false; }
bool Customization::spareFlagG() const { return false; }
bool Customization::restrictsLuminanceTargets() const { return false; }
// The number of a Qt::GlobalColor, not an RGB value; it has to be turned back into that enum
// before it is used as a colour.
int Customization::splashMessageColor() const { return Qt::white; }
bool Customization::hasCalibrationPresetTimes() const { return false; }
bool Customization::offersThirdCalibrationPreset() const { return false; }
bool Customization::offersDefaultQaReference() const { return false; }
bool Customization::offersTabulaClassicMini() const { return false; }
bool Customization::scalesUniformityPatchColors() const { return false; }

bool Customization::extraColorimeterCalibrationFile(QString& path) const {
  // Cleared so that a path left over from the caller cannot be taken for a calibration file.
  // productEdition() depends on this, as it does not look at the return value.
  path.clear();
  return false;
}

bool Customization::keepsUniformityReferenceColor() const { return false; }
bool Customization::forcesDdcAdjustment() const { return false; }
bool Customization::listsQeDisplayPlus() const { return true; }
bool Customization::listsZaDav3Sa() const { return true; }
bool Customization::spareFlagH() const { return true; }
bool Customization::showProModeButton() const { return true; }
// Must be one of the known device types. This one is among the default names set in the
// constructor, so deviceTypeName() finds it.
QString Customization::defaultDeviceType() const { return QStringLiteral("ZaDav 3 SA"); }
bool Customization::spareFlagI() const { return false; }
bool Customization::spareFlagJ() const { return true; }
int Customization::spareValueK() const { return 1; }
bool Customization::spareFlagL() const { return false; }
// A Qt::CursorShape passed as a plain number; the blank one hides the pointer.
int Customization::measurementCursorShape() const { return Qt::BlankCursor; }
// Built from the current application name at each call, so it follows setApplicationName().
QString Customization::onlineLabelText() const { return applicationName() + QLatin1String(" online"); }
QString Customization::trainingVideoTitle() const { return QStringLiteral("Training Video"); }
QString Customization::trainingVideoIconPath() const {
  return QStringLiteral(":/Qeg2style/LandingPage/Video_Icon_25x17.png");
}
bool Customization::colorSpaceControlsVisible() const { return true; }
int Customization::rightsNoticeFirstYear() const { return 2011; }
int Customization::currentYear() const { return QDate::currentDate().year(); }
// Works while the minor number stays below 100: 3 and 2 give 302, but 3 and 100 would give 400,
// the same as 4 and 0. Within that range combined versions compare in the right order.
int Customization::combineVersion(int major, int minor) const { return major * 100 + minor; }

// The last year comes from the system clock at each call, so the text changes with the new year
// without a new build.
QString Customization::rightsNoticeText() const {
  return Product::rightsNoticeText(rightsNoticeFirstYear(), currentYear());
}

// Points into the stored byte array. The pointer becomes invalid when setUpdateUrl() replaces the
// address, so callers should not keep it.
const char* Customization::updateUrl() const { return updateAddress_.constData(); }

void Customization::setUpdateUrl(const QByteArray& address) { updateAddress_ = address; }

// The device object is held by DeviceCustomization for the whole process, not by this object. The
// four getters below read from there, so their answers change with the device that is set.
void Customization::setDeviceCustomization(DeviceCustomization* customization) {
  DeviceCustomization::setCurrent(customization);
}

bool Customization::deviceIsPlusModel() const { return DeviceCustomization::currentIsPlusModel(); }
bool Customization::supportsBt1886() const { return DeviceCustomization::currentSupportsBt1886(); }
int Customization::maximumMeasurableLuminance() const { return DeviceCustomization::currentMaximumLuminance(); }
int Customization::devicePercentValue() const { return DeviceCustomization::currentPercentValue(); }

// Looks in three places: names registered at run time, then the built-in names, then the text for
// an unknown type. A registered name wins even if it is empty, because the entry counts and not
// its content.
QString Customization::deviceTypeName(const QString& deviceType) const {
  const auto registered = registeredDeviceTypeNames_.constFind(deviceType);
  if (registered != registeredDeviceTypeNames_.constEnd())
    return registered.value();
  return defaultDeviceTypeNames_.value(deviceType, unknownDeviceTypeName());
}

// Replaces an earlier registered name for the same type. The built-in name stays untouched, so
// resetDeviceTypeName() can bring it back.
void Customization::setDeviceTypeName(const QString& deviceType, const QString& name) {
  registeredDeviceTypeNames_.insert(deviceType, name);
}

// Writes the default back as a registered name instead of removing the entry. A type without a
// default therefore gets the unknown-type text, stored in the language of that moment.
void Customization::resetDeviceTypeName(const QString& deviceType) {
  registeredDeviceTypeNames_.insert(deviceType, defaultDeviceTypeNames_.value(deviceType, unknownDeviceTypeName()));
}

// Replaces what the list held. The order is the search order: the folder of the current language,
// then English, then the help folder itself. For the language code "de" that is Help/de/, Help/en/
// and Help/. When the language is English, the first two entries are the same.
void Customization::helpSearchPaths(QStringList& paths) const {
  paths.clear();
  const QString help = WorkspaceUtilities::resourcesPath() + QLatin1String("/Help") + QDir::separator();
  paths << help + Utilities::languageCode() + QDir::separator() << help + QLatin1String("en") + QDir::separator()
        << help;
}

bool Customization::hasHelpTopic(const QString&) const { return true; }

// QPixmap needs a running GUI application, and it comes out null if the picture's resource has not
// been registered.
QPixmap Customization::deviceStatusImage(int deviceIndex) const { return QPixmap(deviceStatusImagePath(deviceIndex)); }

QString Customization::deviceStatusImagePath(int deviceIndex) const {
  // The picture of the instrument the list shows at that place, whichever
  // instruments this edition lists.
  const QString type = displayDeviceTypes().value(deviceIndex);
  if (type == kZaDav3SADeviceName)
    return QStringLiteral(":/Transmissive/ZaDav3-side_small.png");
  // Both QeDisplay models share one picture.
  if (type == kQeDisplayDeviceName || type == kQeDisplayPlusDeviceName)
    return deviceResourcePrefix() + QLatin1String("ZEZ-QeDisplay3-74x50.png");
  if (type == kZaDav2DeviceName)
    return QStringLiteral(":/deviceimages/ZaDavGen2/ZaDav2-Side_Small.png");
  return QStringLiteral(":/Qeg2style/Devices/Device-Status-not-connected-64x52.png");
}

// The order decides the index that deviceStatusImagePath() receives, so a list shown to the user
// must be filled in this same order. If an edition leaves out the first type, each later one moves
// up: the QeDisplay is then at 0 instead of 1.
QStringList Customization::displayDeviceTypes() const {
  QStringList types;
  if (listsZaDav3Sa())
    types << kZaDav3SADeviceName;
  types << kQeDisplayDeviceName;
  if (listsQeDisplayPlus())
    types << kQeDisplayPlusDeviceName;
  types << kZaDav2DeviceName;
  return types;
}

bool Customization::offersDisplayTechnologyChoice() const { return true; }


// Returns the process-wide object that setDeviceCustomization() last set, so the result is shared
// and must not be kept across a change of device.
DeviceCustomization* Customization::deviceCustomization() const { return DeviceCustomization::current(); }
