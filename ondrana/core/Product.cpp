/*
 * Answers questions about the running edition from one record held for the whole process.
 * setEdition fills that record once; if it is still unset when a question comes, the registered
 * maker is called and has to hand the edition over through setEdition. Most answers are one field
 * of the record, or a lookup of a preset or workflow kind in one of its lists. A few answers are
 * fixed in the code, and the flag for the attached head lives outside the record and can change at
 * any time.
 */
#include "core/Product.h"

#include <QCoreApplication>
#include <QDate>
#include <QtGlobal>

namespace {

// The flag tells an edition that was handed over from one that is merely default-built.
struct Held {
  Product::Edition edition;
  bool set = false;
};

// A static inside a function is built on first use, so an edition can be handed over even while
// other files' globals are still being initialised, in whatever order that happens.
Held& held() {
  static Held value;
  return value;
}

// Set while the program loads, before any question: a plain pointer, so it
// needs no construction of its own.
Product::EditionMaker editionMaker = nullptr;

// The maker runs only while no edition is held. It must call setEdition before it asks Product for
// any edition value, as such a question would come back here and call the maker again without end.
// Where assertions are compiled out and no edition was made, the default-built record is returned.
const Product::Edition& edition() {
  if (!held().set && editionMaker)
    editionMaker();
  // Without a maker the program would be nameless and list no workflows.
  Q_ASSERT_X(held().set, "Product", "asked before any edition was made");
  return held().edition;
}

} // namespace

namespace {
// Kept apart from the edition, which cannot be replaced once set, because this value may be
// switched on and off while the program runs.
bool m3HeadAttached = false;
}

bool Product::isM3HeadAttached() { return m3HeadAttached; }
void Product::setM3HeadAttached(bool attached) { m3HeadAttached = attached; }

// These two names also locate the settings store that PlusNColorInfo opens, so an edition with
// other names does not find the ink defaults saved before.
QString Product::applicationName() { return edition().applicationName; }
QString Product::organizationName() { return edition().organizationName; }
bool Product::isMonitorMakerEdition() { return edition().isMonitorMakerEdition; }
bool Product::hasDisplayProfiling() { return edition().hasDisplayProfiling; }
bool Product::hasProjectorProfiling() { return edition().hasProjectorProfiling; }
bool Product::hasRgbPrinterWorkflows() { return edition().hasRgbPrinterWorkflows; }
bool Product::hasCmykPrinterWorkflows() { return edition().hasCmykPrinterWorkflows; }
bool Product::hasPrinterQAWorkflows() { return edition().hasPrinterQAWorkflows; }
bool Product::hasDeviceLinkWorkflows() { return edition().hasDeviceLinkWorkflows; }
bool Product::allowsUsageTracking() { return edition().allowsUsageTracking; }
bool Product::supportsProfileReminder() { return edition().supportsProfileReminder; }
bool Product::showProjectorProfilingButton() { return edition().showProjectorProfilingButton; }
QString Product::resourcePrefix() { return edition().resourcePrefix; }
QString Product::styleResourcePrefix() { return edition().styleResourcePrefix; }
QString Product::workflowButtonResourcePrefix() { return edition().workflowButtonResourcePrefix; }
QString Product::defaultDeviceType() { return edition().defaultDeviceType; }
bool Product::restrictsLuminanceTargets() { return edition().restrictsLuminanceTargets; }
bool Product::offersPrinterProfileSource() { return edition().offersPrinterProfileSource; }
bool Product::showsDiagramSelector() { return edition().showsDiagramSelector; }
bool Product::offersTabulaClassicMini() { return edition().offersTabulaClassicMini; }
bool Product::allowsUniformityPrevious() { return edition().allowsUniformityPrevious; }
bool Product::calibratesAtNativeTargets() { return edition().calibratesAtNativeTargets; }
bool Product::offersThirdCalibrationPreset() { return edition().offersThirdCalibrationPreset; }
bool Product::offersNativePrimaries() { return edition().offersNativePrimaries; }
// The answer is membership in the edition's list, so an edition with an empty list offers no
// preset at all.
bool Product::offersPrimariesPreset(int preset) { return edition().primariesPresets.contains(preset); }
bool Product::hasCalibrationPresetTimes() { return edition().hasCalibrationPresetTimes; }
bool Product::supportsUniformityCorrection() { return edition().supportsUniformityCorrection; }
bool Product::supportsUniformityCompensation() { return edition().supportsUniformityCompensation; }
bool Product::supportsCalibrationPresets() { return edition().supportsCalibrationPresets; }
bool Product::showErrorCheck() { return edition().showErrorCheck; }
bool Product::allowsStartMeasurement() { return edition().allowsStartMeasurement; }
bool Product::hardwareUniformityCompensation() { return edition().hardwareUniformityCompensation; }
QString Product::colorimeterImagePrefix() { return edition().colorimeterImagePrefix; }
int Product::maximumTargetLuminance() { return edition().maximumTargetLuminance; }
int Product::ddcProgressSteps() { return edition().ddcProgressSteps; }
bool Product::showsRgbPrimaries() { return edition().showsRgbPrimaries; }
bool Product::showsToneCurveRow() { return edition().showsToneCurveRow; }
bool Product::offersDisplayTechnologyChoice() { return edition().offersDisplayTechnologyChoice; }
bool Product::showsContrastRatio() { return edition().showsContrastRatio; }
QString Product::hardwareCalibrationDisplayFilter() { return edition().hardwareCalibrationDisplayFilter; }
// Each of the five questions by workflow kind has its own list, so a kind can show luminance
// controls and yet no flare controls. A new kind must be entered in each list where it applies.
bool Product::showsLuminanceControls(WorkflowKind kind) { return edition().luminanceControlKinds.contains(kind); }
bool Product::showsWhitePointControls(WorkflowKind kind) { return edition().whitePointControlKinds.contains(kind); }
bool Product::showsFlareControls(WorkflowKind kind) { return edition().flareControlKinds.contains(kind); }
bool Product::showsContrastRatioRow(WorkflowKind kind) { return edition().contrastRatioRowKinds.contains(kind); }
bool Product::showsAmbientControlRow(WorkflowKind kind) { return edition().ambientControlRowKinds.contains(kind); }
QString Product::colorimeterPicture() { return edition().colorimeterPicture; }
QString Product::extraColorimeterCalibrationFile() { return edition().extraColorimeterCalibrationFile; }
// The last year comes from the system clock at each call, so the text is not constant. The
// overload below takes both years and does not depend on the clock.
QString Product::rightsNoticeText() {
  return rightsNoticeText(edition().rightsNoticeFirstYear, QDate::currentDate().year());
}
// Years 2001 and 2004 give a range joined by an en dash. If the last year equals the first, or
// lies before it because the clock is wrong, the first year stands alone.
QString Product::rightsNoticeText(int firstYear, int lastYear) {
  const QString years =
      lastYear > firstYear ? QStringLiteral("%1\u2013%2").arg(firstYear).arg(lastYear) : QString::number(firstYear);
  return QStringLiteral("\u00A9 %1 Korvel. All rights reserved.").arg(years);
}
bool Product::keepsUniformityReferenceColor() { return edition().keepsUniformityReferenceColor; }
bool Product::scalesUniformityPatchColors() { return edition().scalesUniformityPatchColors; }
int Product::measurementCursorShape() { return edition().measurementCursorShape; }
QString Product::supportPageUrl() { return edition().supportPageUrl; }

// The argument plays no part, so the answer is the same for every text passed.
bool Product::supportsHardwareCalibration(const QString&) { return false; }
bool Product::showsDisplayTechnologyChoice(const QString&) { return true; }
// The int passed by reference is not written, so a caller that reads it afterwards must set it
// beforehand.
bool Product::checkDisplayConnection(int&) { return true; }
// The empty result is an invalid QDateTime, which callers can tell by isValid.
QDateTime Product::calibrationPresetTime(int) { return {}; }
// The texts keep the contexts they were translated in.
QMap<int, QString> Product::uniformityCorrectionGrids() {
  // The same English text is looked up in another context by uniformityGridTypes, so the two can
  // have different translations and should not be merged.
  return {{0, QCoreApplication::translate("Customization", "3x3 Grid")}};
}
QMap<int, QString> Product::uniformityGridTypes() { return {{0, QCoreApplication::translate("QObject", "3x3 Grid")}}; }

// The leading "::" picks the helper at the top; without it this method would call itself without
// end. The plain edition() calls in the getters find this method first, so they work on a
// temporary copy and must return their fields by value.
Product::Edition Product::edition() { return ::edition(); }

void Product::setEdition(const Edition& edition) {
  Q_ASSERT_X(!held().set, "Product", "the edition is handed over once");
  // With assertions on, a second hand-over stops the program above; with them compiled out, it is
  // ignored here and the first edition stays.
  if (held().set)
    return;
  held().edition = edition;
  held().set = true;
}

// Unlike the questions, this does not call the maker, so it can be false although the next
// question would be answered.
bool Product::hasEdition() { return held().set; }

// Only stores the function; it runs at the first question asked while no edition is held. Once one
// is held, setting another maker has no effect.
void Product::setEditionMaker(EditionMaker maker) { editionMaker = maker; }
