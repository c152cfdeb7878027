#pragma once
// What this build of the profiling program is called and what it offers: its
// names, the instruments its controllers serve, the special editions it is
// not and the workflow groups it lists. One answer to each question, for
// every folder of the program, widgets or none.
//
// The instruments and special editions are the same in every edition. The
// names and the workflow groups are those of the edition the program runs
// as: the start makes it (Customization::instance) and hands its answers over
// once. A tool or test that asks before any start makes the edition by
// asking, as the start would.

#include "core/WorkflowKind.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

class Product {
 public:
  // ---- Instruments the controller registry may offer: every kind but the
  // compact spectrophotometer.
  static constexpr bool supportsBrioDevice() { return false; }
  static constexpr bool supportsQeD3Device() { return true; }
  static constexpr bool supportsZaDavDevice() { return true; }
  static constexpr bool supportsZaDav3Device() { return true; }
  static constexpr bool supportsQeTarvoDevice() { return true; }
  static constexpr bool supportsQeTarvo3Device() { return true; }
  static constexpr bool supportsQeSortaDevice() { return true; }

  // ---- Neither special edition: every page takes its ordinary branch.
  static constexpr bool isSuiteEdition() { return false; }
  static constexpr bool isLanternaEdition() { return false; }
  // Whether the instruction page leaves out the question which display
  // controls can be adjusted by hand; never in this product.
  static constexpr bool skipsAdjustmentStep() { return false; }

  // ---- The display pages' answers that are the same in every edition.
  // Whether the display calibrates itself in hardware (a monitor maker's
  // own panels); none does in this product.
  static bool supportsHardwareCalibration(const QString& displayName);
  // Whether the display list offers the display technology choice for that
  // display; for every display in this product.
  static bool showsDisplayTechnologyChoice(const QString& displayName);
  // Whether the display's own link (a monitor maker's USB connection) is
  // good; status keeps its value, as the product's displays need no link.
  static bool checkDisplayConnection(int& status);
  // When the display last calibrated that preset; null when it does not
  // say, as in this product.
  static QDateTime calibrationPresetTime(int preset);
  // The uniformity grids the measurement page offers for correction, and
  // the grids the uniformity page measures on (by kind, translated).
  static QMap<int, QString> uniformityCorrectionGrids();
  static QMap<int, QString> uniformityGridTypes();

  // ---- What the program has seen of the connected handheld.
  // Whether it reports its M3 (polarising) measuring head: rewritten
  // whenever the main frame updates its workflow buttons, false until then.
  static bool isM3HeadAttached();
  static void setM3HeadAttached(bool attached);
  // 2 while the head is attached, else 0: a reset chart takes it as its
  // measurement device type.
  static int defaultMeasurementDeviceType() { return isM3HeadAttached() ? 2 : 0; }

  // ---- The running edition's answers.
  // The program's name: window and message-box titles, the settings store,
  // the log files.
  static QString applicationName();
  static QString organizationName();
  // Whether the edition is made for a monitor maker (its name then stands
  // for "<monitor>" in the help, and the display pages keep to the maker's
  // own calibration).
  static bool isMonitorMakerEdition();
  // The groups of the saved-workflow picker, which follow the main window's
  // sections: display and projector profiling, then the printer groups.
  static bool hasDisplayProfiling();
  static bool hasProjectorProfiling();
  static bool hasRgbPrinterWorkflows();
  static bool hasCmykPrinterWorkflows();
  static bool hasPrinterQAWorkflows();
  static bool hasDeviceLinkWorkflows();
  // Whether the program may send usage data, and whether the tray reminds
  // of a display's profile coming due.
  static bool allowsUsageTracking();
  static bool supportsProfileReminder();
  // Whether the display section shows its projector-profiling button.
  static bool showProjectorProfilingButton();
  // The resource folders of the program's pictures, of its style and of the
  // workflow buttons' pictures (each ends in "/").
  static QString resourcePrefix();
  static QString styleResourcePrefix();
  static QString workflowButtonResourcePrefix();
  // The instrument kind chosen while the user has chosen none.
  static QString defaultDeviceType();
  // Whether the display options leave out the higher luminance targets, and
  // whether a black point may come from a printer profile.
  static bool restrictsLuminanceTargets();
  static bool offersPrinterProfileSource();
  // The display and uniformity pages' edition answers: the profile view's
  // diagram selector, the QA reference's compact chart, the uniformity
  // pages' Previous button, calibration at the native targets, the
  // uniformity reference colour and patch scaling, the cursor over a
  // measuring patch (a Qt::CursorShape) and the support page's address.
  static bool showsDiagramSelector();
  static bool offersTabulaClassicMini();
  static bool allowsUniformityPrevious();
  static bool calibratesAtNativeTargets();
  static bool keepsUniformityReferenceColor();
  static bool scalesUniformityPatchColors();
  static int measurementCursorShape();
  static QString supportPageUrl();
  // The display pages' calibration and primaries answers: the third
  // calibration preset, the native primaries, and which of the colour
  // spaces' primaries (RGBPrimaries::primariesNames) are offered.
  static bool offersThirdCalibrationPreset();
  static bool offersNativePrimaries();
  static bool offersPrimariesPreset(int preset);
  // The display measurement and options pages' rows and sections: the
  // calibration presets and their times, the uniformity compensation and
  // correction (and the calibrator's own), the error check, whether a run
  // may start, the colorimeter pictures' folder, the highest luminance
  // target, the DDC run's progress steps, the RGB primaries and tone curve
  // rows.
  static bool hasCalibrationPresetTimes();
  static bool supportsUniformityCorrection();
  static bool supportsUniformityCompensation();
  static bool supportsCalibrationPresets();
  static bool showErrorCheck();
  static bool allowsStartMeasurement();
  static bool hardwareUniformityCompensation();
  static QString colorimeterImagePrefix();
  static int maximumTargetLuminance();
  static int ddcProgressSteps();
  static bool showsRgbPrimaries();
  static bool showsToneCurveRow();
  // Whether the display list offers the display technology choice, and
  // whether the display profile's results show its contrast ratio.
  static bool offersDisplayTechnologyChoice();
  static bool showsContrastRatio();
  // The colorimeter's picture on the status panels (a resource path).
  static QString colorimeterPicture();
  // The calibration file the edition adds to the colorimeter; empty when it
  // adds none. Whether it exists is asked when it is sent.
  static QString extraColorimeterCalibrationFile();
  // The rights notice written into charts and shown on the landing page:
  // from the edition's first year to this one.
  static QString rightsNoticeText();
  static QString rightsNoticeText(int firstYear, int lastYear);
  // The key the monitor-calibration hardware scan matches displays with.
  static QString hardwareCalibrationDisplayFilter();
  // The display options page's rows in a workflow kind: the luminance
  // controls, the white point, the flare correction, the contrast ratio and
  // the ambient-light control.
  static bool showsLuminanceControls(WorkflowKind kind);
  static bool showsWhitePointControls(WorkflowKind kind);
  static bool showsFlareControls(WorkflowKind kind);
  static bool showsContrastRatioRow(WorkflowKind kind);
  static bool showsAmbientControlRow(WorkflowKind kind);

  // What an edition answers, as its maker hands it over.
  struct Edition {
    QString applicationName;
    QString organizationName;
    bool isMonitorMakerEdition = false;
    bool hasDisplayProfiling = false;
    bool hasProjectorProfiling = false;
    bool hasRgbPrinterWorkflows = false;
    bool hasCmykPrinterWorkflows = false;
    bool hasPrinterQAWorkflows = false;
    bool hasDeviceLinkWorkflows = false;
    bool allowsUsageTracking = false;
    bool supportsProfileReminder = false;
    bool showProjectorProfilingButton = false;
    QString resourcePrefix;
    QString styleResourcePrefix;
    QString workflowButtonResourcePrefix;
    QString defaultDeviceType;
    bool restrictsLuminanceTargets = false;
    bool offersPrinterProfileSource = false;
    bool showsDiagramSelector = false;
    bool offersTabulaClassicMini = false;
    bool allowsUniformityPrevious = false;
    bool calibratesAtNativeTargets = false;
    bool keepsUniformityReferenceColor = false;
    bool scalesUniformityPatchColors = false;
    int measurementCursorShape = 0;
    QString supportPageUrl;
    bool offersThirdCalibrationPreset = false;
    bool offersNativePrimaries = false;
    QList<int> primariesPresets;
    bool hasCalibrationPresetTimes = false;
    bool supportsUniformityCorrection = false;
    bool supportsUniformityCompensation = false;
    bool supportsCalibrationPresets = false;
    bool showErrorCheck = false;
    bool allowsStartMeasurement = false;
    bool hardwareUniformityCompensation = false;
    QString colorimeterImagePrefix;
    int maximumTargetLuminance = 0;
    int ddcProgressSteps = 0;
    bool showsRgbPrimaries = false;
    bool showsToneCurveRow = false;
    bool offersDisplayTechnologyChoice = false;
    bool showsContrastRatio = false;
    QString colorimeterPicture;
    QString extraColorimeterCalibrationFile;
    int rightsNoticeFirstYear = 0;
    QString hardwareCalibrationDisplayFilter;
    QList<WorkflowKind> luminanceControlKinds;
    QList<WorkflowKind> whitePointControlKinds;
    QList<WorkflowKind> flareControlKinds;
    QList<WorkflowKind> contrastRatioRowKinds;
    QList<WorkflowKind> ambientControlRowKinds;
  };
  // All of the running edition's answers at once.
  static Edition edition();
  // Called once, by the start that makes the process's edition
  // (Customization::instance); a second call is a fault and is ignored.
  static void setEdition(const Edition& edition);
  // What makes the process's edition when the product is asked before the
  // start: the customisation, which sits above every folder that asks, sets
  // it as the program loads (app/ProductEdition.cpp).
  using EditionMaker = void (*)();
  static void setEditionMaker(EditionMaker maker);
  // Whether the edition has been handed over.
  static bool hasEdition();
};
