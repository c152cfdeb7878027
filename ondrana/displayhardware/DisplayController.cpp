/*
 * Drives a monitor's hardware calibration through the one shared ColorCalibrator. startCalibration
 * hands over the options' targets and starts a run; from then on the library asks through the
 * measure observer for patches and readings, and the instrument's reading goes back to it through
 * the observer's done. A second path sends a stored calibration, with its own pair of observers
 * attached for the length of the send. The remaining methods forward to the library or feed it
 * uniformity measurements. A display has to be chosen with setCurrentDisplay first, and observers
 * are detached before they are destroyed.
 */
#include "displayhardware/DisplayController.h"

#include "display/CalibrationCompleteReceiver.h"
#include "displayhardware/CalibratorObservers.h"
#include "instruments/DeviceController.h"
#include "display/DisplayControllers.h"
#include "core/Product.h"
#include "core/DisplayColorSpace.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "engine/Exception.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "Temperon.h"
#include "core/WorkflowSettings.h"
#include "core/YxyColorValue.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>

#include <cmath>
#include <limits>

namespace hwcalibration {

// The library's log of every run, made by the first controller and kept for
// the life of the process.
FileObserver* fileObserver = nullptr;

// A failure inside an operation: its text becomes one error line at the end
// of the operation.
class Failure : public Exception {
 public:
  // The place is kept beside the text because the error is logged later, in guarded, where the
  // throwing line is no longer known.
  Failure(const QString& location, const QString& text) : Exception(text), location(location) {}
  QString location;
};

// Being a macro, it takes LOG_LOCATION at the line that fails instead of inside a shared helper.
#define HWCAL_FAIL(text) throw hwcalibration::Failure(LOG_LOCATION, text)

// Answers a non-null pointer or throws, so bodies run by guarded can use the result without a
// check. Outside guarded the Failure would reach the caller.
ColorCalibrator* calibratorOrFail() {
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (!calibrator)
    HWCAL_FAIL(QStringLiteral("ColorCalibrator failed to get instance."));
  return calibrator;
}

// Runs an operation's body; a failure is logged and answers false.
template <class Body>
bool guarded(Body body) {
  // Failure derives from Exception, so it has to be caught first; the other way round its own
  // location would be lost. Exceptions of other types pass through to the caller.
  try {
    return body();
  } catch (const Failure& failure) {
    logDisplayError(failure.location, failure.message());
  } catch (const Exception& failure) {
    // A plain Exception carries no location here, so this line is logged with the place of the
    // handler itself.
    logDisplayError(LOG_LOCATION, failure.message());
  }
  return false;
}

// The library's code of the options' colour space; -1 for none.
int libraryColorSpace(int code) {
  // Codes 7 and 8 both become Custom; startCalibration tests for the same two codes before it
  // sends the primaries. A missing colour space arrives as -1, is not in the table and stays -1.
  static const QMap<int, int> table{{0, ColorCalibrator::AdobeRGB}, {1, ColorCalibrator::sRGB},
                                    {2, ColorCalibrator::Rec601},   {3, ColorCalibrator::Rec709},
                                    {4, ColorCalibrator::DCIP3Emulation}, {5, ColorCalibrator::SMPTEC},
                                    {6, ColorCalibrator::Native},   {7, ColorCalibrator::Custom},
                                    {8, ColorCalibrator::Custom},   {9, ColorCalibrator::NTSC},
                                    {10, ColorCalibrator::PALSECAM}};
  return table.value(code, -1);
}

// Codes 0 to 3 pass unchanged and others become -1, so 2 gives 2 while 4 gives -1.
int libraryIlluminant(int code) { return code >= 0 && code <= 3 ? code : -1; }

// The shortest decimal text that reads back as the same number.
QString number(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

}  // namespace hwcalibration

using hwcalibration::calibratorOrFail;
using hwcalibration::guarded;

// Builds the observers and wires the measure observer, but attaches none of this controller's own
// to the library; attachObservers and sendCalibration do that when they are needed.
DisplayController::DisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceIdentifier)
    : BaseDisplayController(options, deviceIdentifier) {
  // A second controller finds the pointer set and skips the whole block, so runs are not logged
  // twice and the two library flags below are not reset again.
  if (!hwcalibration::fileObserver) {
    hwcalibration::fileObserver = new FileObserver;
    hwcalibration::fileObserver->setLogFolder(FolderUtils::instance()->logFolder());
    ColorCalibrator* calibrator = ColorCalibrator::getInstance();
    if (!calibrator || !calibrator->attach(hwcalibration::fileObserver))
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to attach logger to the color calibrator"));
    if (calibrator) {
      // Both flags start off. A controller's own values replace them later, in attachObservers for
      // uniformity and in startCalibration for both.
      calibrator->setConstantBrightness(false);
      calibrator->setDoingUniformity(false);
    }
  }
  measureObserver_ = std::make_unique<ColorCalibratorMeasureObserver>();
  precalObserver_ = std::make_unique<PrecalMessageObserver>();
  loadMessageObserver_ = std::make_unique<LoadCalibrationMessageObserver>();
  loadMeasureObserver_ = std::make_unique<LoadCalibrationMeasureObserver>();
  // This starts the reading loop: the library's measure request runs onTakeMeasurement, and the
  // instrument's answer ends in measureObserver_->done.
  connect(measureObserver_.get(), &ColorCalibratorMeasureObserver::sgMeasure, this,
          &DisplayController::onTakeMeasurement);
  // Signal to signal: the patch colour is passed straight on to whoever paints for this
  // controller, with no step of its own.
  connect(measureObserver_.get(), &ColorCalibratorMeasureObserver::sgDisplayColor, this,
          &BaseDisplayController::sgDisplayColor);
  connect(measureObserver_.get(), &ColorCalibratorMeasureObserver::sgCalibrationComplete, this,
          &DisplayController::onCalibrationComplete);
}

DisplayController::~DisplayController() {
  // The base stops listening to the instrument. The library must not call observers that are gone.
  if (ColorCalibrator* calibrator = ColorCalibrator::getInstance()) {
    // The observers are still alive here, because the members are destroyed after this body has
    // run. Detaching also covers observers that were not attached or whose send has already ended.
    calibrator->detach(measureObserver_.get());
    calibrator->detach(precalObserver_.get());
    calibrator->detach(loadMessageObserver_.get());
    calibrator->detach(loadMeasureObserver_.get());
  }
}

// Must succeed before a run is started: without the measure observer the library's requests for
// patches and readings and its final status do not reach this controller.
bool DisplayController::attachObservers() {
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (!calibrator || !calibrator->attach(measureObserver_.get())) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to attach measure observer to the color calibrator"));
    return false;
  }
  if (!calibrator->attach(static_cast<IMessageObserver*>(precalObserver_.get()))) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to attach message observer to the color calibrator"));
    return false;
  }
  // Hands over the flag as it stands now. startCalibration sends it again, so a later
  // setDoingUniformity still takes effect for the run.
  calibrator->setDoingUniformity(doingUniformity_);
  return true;
}

// Sends the preset first, then colour space, white, tone curve, primaries, luminance and contrast,
// and starts the run last. A setting that fails is logged under its own text and the remaining
// ones are still sent.
void DisplayController::startCalibration() {
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (!calibrator) {
    logDisplayError(LOG_LOCATION, QStringLiteral("ColorCalibrator failed to get instance."));
    return;
  }
  DisplayProfileOptionsInfo* opts = options();
  auto step = [](bool ok, const QString& failure) {
    if (!ok)
      logDisplayError(LOG_LOCATION, failure);
  };

  // The stored choice 1, 2 or 3 becomes library code 5, 6 or 7; a choice that is unset or unknown
  // has already become 5 here.
  const int preset = calibrationPresetCode(WorkflowSettings::instance()->calibrationPreset());
  // Selecting the preset and sending it to the monitor are separate calls. The fallback has to be
  // selected before sendCurrentPreset, or the send would not follow it.
  if (!calibrator->setCurrentPreset(preset)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to set the preset. Defaulting to CAL1"));
    calibrator->setCurrentPreset(ColorCalibrator::CAL1);
  }
  step(calibrator->sendCurrentPreset(), QStringLiteral("Failed to set Preset."));
  step(calibrator->setUniformity(Product::hardwareUniformityCompensation()),
       QStringLiteral("Failed to set Uniformity."));

  const DisplayColorSpace* space = opts->displayColorSpace();
  // The options may have no colour space, so the pointer is tested here and again before the
  // primaries are sent.
  const int spaceCode = space ? space->kind : -1;
  step(calibrator->setColorSpace(hwcalibration::libraryColorSpace(spaceCode)),
       QStringLiteral("Failed to set the color space."));

  // The kinds differ in what they store: a temperature, a chromaticity, a u'v' pair or an index.
  // Each is brought to the form its library call takes; a kind not listed sends no white point.
  switch (opts->whitePointKind) {
    case DisplayProfileOptionsInfo::DaylightTemperature:
      step(calibrator->setWhitePoint(double(opts->colorTemperature)), QStringLiteral("Failed to set the white point."));
      break;
    case DisplayProfileOptionsInfo::CustomXy:
    case DisplayProfileOptionsInfo::MeasuredFile:
    case DisplayProfileOptionsInfo::Measured: {
      // The stored custom white is Y, x, y: the chromaticity is its last two.
      const QList<double> white = opts->targetWhitePoint();
      // With three values, such as 120, 0.3127, 0.3290, first is 1 and the luminance is skipped.
      // With two values first is 0 and they are taken as x and y. A shorter list fails the size
      // test and is logged.
      const int first = white.size() >= 3 ? 1 : 0;
      if (white.size() >= first + 2)
        step(calibrator->setWhitePoint(white[first], white[first + 1]),
             QStringLiteral("Failed to set the white point."));
      else
        logDisplayError(LOG_LOCATION, QStringLiteral("Failed to set the white point."));
      break;
    }
    case DisplayProfileOptionsInfo::CustomUpVp: {
      const QList<double> upvp = opts->whitePointXy();
      double x = 0.0;
      double y = 0.0;
      // The two values are read as u' and v', whatever the accessor is called, and converted
      // because the library takes x and y. For example 0.1978, 0.4683 gives about 0.3127, 0.3290.
      // The size test comes first, so a short list is not indexed.
      if (upvp.size() >= 2 && KvCT::UVPrimeColorValue(std::vector<double>{upvp[0], upvp[1]}).convertToxy(x, y))
        step(calibrator->setWhitePoint(x, y), QStringLiteral("Failed to set the white point."));
      else
        logDisplayError(LOG_LOCATION, QStringLiteral("Failed to set the white point."));
      break;
    }
    case DisplayProfileOptionsInfo::Illuminant:
      step(calibrator->setWhitePointIlluminant(hwcalibration::libraryIlluminant(opts->illuminantIndex)),
           QStringLiteral("Failed to set the white point illuminant."));
      break;
    case DisplayProfileOptionsInfo::Native:
      step(calibrator->setWhitePointNative(), QStringLiteral("Failed to set the native white point."));
      break;
    default:
      break;
  }

  // sRGB has its own call because its curve is not a pure power; the other kinds are sent as a
  // single exponent.
  if (opts->gammaKind == DisplayProfileOptionsInfo::GammaSrgb) {
    step(calibrator->setGammaSrgb(), QStringLiteral("Failed to set the sRGB tone curve."));
  } else {
    logDisplayInfo(QStringLiteral("DisplayController::startCalibration: Setting gamma = %1.")
                       .arg(hwcalibration::number(opts->gammaValue)));
    // Logs the shared options' gamma next to the one of this controller's options. The two can be
    // different objects, and the next call uses the controller's.
    logDisplayInfo(QStringLiteral("DisplayController::startCalibration: DPOI gamma = %1.")
                       .arg(hwcalibration::number(DisplayProfileOptionsInfo::instance()->gammaValue)));
    step(calibrator->setGamma(opts->gammaValue), QStringLiteral("Failed to set the gamma."));
  }

  // Just the two codes that map to Custom need primaries. The array holds x and y in pairs: red at
  // 0 and 1, green at 2 and 3, blue at 4 and 5.
  if (space && (space->kind == 7 || space->kind == 8)) {
    step(calibrator->setRedPrimary(opts->primaries[0], opts->primaries[1]),
         QStringLiteral("Failed to set the red primary."));
    step(calibrator->setGreenPrimary(opts->primaries[2], opts->primaries[3]),
         QStringLiteral("Failed to set the green primary."));
    step(calibrator->setBluePrimary(opts->primaries[4], opts->primaries[5]),
         QStringLiteral("Failed to set the blue primary."));
  }

  if (opts->luminanceKind == DisplayProfileOptionsInfo::LuminanceNative)
    step(calibrator->setNativeLuminance(), QStringLiteral("Failed to set the native luminance."));
  else
    step(calibrator->setLuminance(opts->targetLuminance()), QStringLiteral("Failed to set the luminance."));

  if (opts->contrastKind != DisplayProfileOptionsInfo::ContrastNative)
    step(calibrator->setContrastRatio(double(opts->contrastRatio)), QStringLiteral("Failed to set the contrast ratio."));
  else
    step(calibrator->setContrastRatioNative(), QStringLiteral("Failed to set the native contrast ratio."));

  // The two run flags are kept in this object until here, so setters called before the start take
  // effect and later calls do not change what this run was given.
  step(calibrator->setConstantBrightness(constantBrightness_), QStringLiteral("Failed to set constant brightness."));
  step(calibrator->setDoingUniformity(doingUniformity_), QStringLiteral("Failed to set the uniformity run."));
  // The run reports its outcome through the observers only.
  calibrator->start();
}

// Connects the library to the display named by the options. The status says why it failed: 0
// connected, 1 no display found, 2 several found where the library cannot tell them apart, 3 a
// library call failed or there is no library.
bool DisplayController::setCurrentDisplay(int& status) {
  status = 0;
  const QString key = options()->displayMfgId();
  const QString serial = options()->displaySerialNumber();
  bool connected = false;
  if (ColorCalibrator* calibrator = ColorCalibrator::getInstance()) {
    std::vector<uint16_t> displays;
    // The call also fills displays, and the branches below rely on that list when it answers
    // false. When it answers true, the serial number picks the monitor.
    if (calibrator->isMultipleConnectionSupported(key, displays)) {
      connected = calibrator->setCurrentDisplay(key, serial);
      if (!connected) {
        logDisplayError(LOG_LOCATION,
                        QStringLiteral("Failed to set the display in the calibrator. Serial Number: '%1'.").arg(serial));
        status = 3;
      }
    } else if (displays.size() == 1) {
      // With exactly one display the serial number is not needed: the entry found is opened
      // directly.
      connected = calibrator->setCurrentDisplayDirect(key, displays.front());
      if (!connected) {
        logDisplayError(LOG_LOCATION, QStringLiteral("Failed to set the display in the calibrator. MFGID: '%1'.").arg(key));
        status = 3;
      }
    } else {
      // One display was handled above, so a list that is not empty holds at least two. Three
      // displays give status 2, an empty list gives 1.
      status = displays.empty() ? 1 : 2;
    }
  } else {
    logDisplayError(LOG_LOCATION, QStringLiteral("ColorCalibrator failed to get instance."));
    status = 3;
  }
  // Runs after failures too and overwrites an earlier setDoingUniformity. A caller that wants
  // another value has to set it after this call.
  setDoingUniformity(DisplayControllers::uniformityCorrectionSelected());
  return connected;
}

bool DisplayController::closeCurrentDisplay() {
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  return calibrator && calibrator->closeCurrentDisplay();
}

// Answers the library's pending reading with a value supplied from outside. With a null pointer
// done is still called, with the value as it was constructed.
void DisplayController::observerDone(const KvCT::YxyColorValue* yxy) {
  CVAL::YxyColorValue value;
  if (yxy) {
    value.Y = yxy->Y();
    value.x = yxy->x();
    value.y = yxy->y();
  } else {
    logDisplayInfo(QStringLiteral("DisplayController::observerDone(): Yxy is NULL."));
  }
  measureObserver_->done(value);
}

void DisplayController::startLuminanceCalibration(double target) {
  if (ColorCalibrator* calibrator = ColorCalibrator::getInstance())
    calibrator->startLuminanceCalibration(target);
  else
    logDisplayError(LOG_LOCATION, QStringLiteral("ColorCalibrator failed to get instance."));
}

void DisplayController::onTakeMeasurement() {
  // The reading comes back to the instrument's listeners: this controller
  // answers the library with it.
  listenToInstrument(true);
  measureNextPatch();
}

// Turns the instrument's reading into the library's Yxy form and answers the request that
// onTakeMeasurement served. Just the first measurement of the list is used.
void DisplayController::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  logDisplayInfo(QStringLiteral("entered deviceControllerDidReceiveMeasurement"));
  if (!controller) {
    logDisplayInfo(QStringLiteral("deviceControllerDidReceiveMeasurement: Controller is NULL"));
    return;
  }
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  if (measurements.empty() || !processMeasurements(measurements.front(), value))
    logDisplayError(LOG_LOCATION, QStringLiteral("Error with measurement data"));
  KvCT::ColorValue* held = nullptr;
  if (!value.colorValue(KvCT::KvCS_Yxy, held)) {
    logDisplayInfo(QStringLiteral("Failed to get Yxy color value from measured color value"));
    return;
  }
  KvCT::YxyColorValue* yxy = nullptr;
  // Both the result and the pointer are tested, because the three values are read through the
  // pointer right after.
  if (!held->toYxy(yxy) || !yxy) {
    logDisplayInfo(QStringLiteral("YxyColorValue is NULL"));
    return;
  }
  CVAL::YxyColorValue reading;
  reading.Y = yxy->Y();
  reading.x = yxy->x();
  reading.y = yxy->y();
  logDisplayInfo(QStringLiteral("deviceControllerDidReceiveMeasurement: calling _measureObserver->done()"));
  measureObserver_->done(reading);
}

// Ends a run in one of two ways. A registered receiver takes over the status completely; without
// one this controller records the outcome in the options and reports it itself.
void DisplayController::onCalibrationComplete(int statusCode) {
  if (CalibrationCompleteReceiver* receiver = calibrationReceiver()) {
    receiver->calibrationComplete(statusCode);
    return;
  }
  logDisplayError(LOG_LOCATION, QStringLiteral("Calibration complete: code = %1").arg(statusCode));
  // Status 1 is the one success code. sgFinished carries the opposite sense, a failure flag, so 1
  // emits false and 9 emits true with code 9.
  options()->hardwareCalibrated = statusCode == 1;
  emit sgFinished(statusCode != 1, statusCode);
}

QString DisplayController::completionMessage(int status) {
  // Built on the first call and then reused, so the texts stay in the language that was installed
  // at that moment. The pieces a to d are shared endings: a change to one alters several messages.
  static const QMap<int, QString> table = [] {
    const QString a = tr("Error communicating with the display.\nPlease verify the USB connection.\n\n");
    const QString b = tr("Power cycle the display, restart the application and try again.\n");
    const QString c = tr("Please restart the application and try again.");
    const QString d = tr("Please connect the device and try again.");
    QMap<int, QString> t;
    t[0] = tr("Calibration failed.");
    t[1] = tr("Calibration successful");
    t[2] = tr("Could not initialize calibration.\n") + b;
    t[3] = tr("Could not initialize the colorspace of the display.\n") + a + b;
    t[4] = tr("Could not initialize color matching library.");
    t[5] = tr("Could not apply the colorspace to the display.\n") + b;
    t[6] = tr("Could not close the colorspace to the display.\n") + b;
    t[7] = tr("Could not set the display's default luminance.\n") + a + b;
    t[8] = tr("Could not set the display's maximum luminance.\n") + a + b;
    t[9] = QStringLiteral("SET_LUMINANCE_FAILED");
    t[10] = tr("Could not set optimum contrast. Please set the monitor to a different preset, restart the "
               "application, and try again.");
    t[11] = tr("Measurement error while setting contrast.\n") + c;
    t[12] = tr("Could not measure calibration color patches.\n") + c;
    t[13] = tr("Could not send measurements to the color matching library.");
    t[14] = tr("Could not build the color transforms.");
    t[15] = tr("Could not compute the input table data.");
    t[16] = tr("Error sending the input table data to the display.\n") + a + b;
    t[17] = tr("Could not compute the color matrix.");
    t[18] = tr("Error sending the color matrix to the display.\n") + a + b;
    t[19] = tr("Could not compute the output table data.");
    t[20] = tr("Error sending the output table data to the display.\n") + a + b;
    t[21] = tr("The measurement device is not connected.\n") + d;
    t[22] = tr("The measurement device encountered an error.\n") + d;
    t[23] = tr("The measurement device failed to take a measurement correctly. Please try again.");
    t[24] = tr("Could not get calibration patches from the color matching library.");
    t[25] = tr("Could not set the display preset (CAL1 or CAL2 (or CAL3 if supported)).\n") + a + b;
    t[26] = tr("Could not prepare the display for calibration.\n") + a + b;
    t[27] = tr("Could not restore the display control settings.\n") + a + b;
    t[28] = tr("Internal error: undefined thread operation.");
    t[29] = QStringLiteral("INIT_UNIFORMITY_FAILED");
    t[30] = QStringLiteral("SET_UNIFORMITY_FAILED");
    t[31] = QStringLiteral("PRELUT_STATE_FAILED");
    t[32] = QStringLiteral("POSTLUT_STATE_FAILED");
    t[33] = QStringLiteral("MATRIX_STATE_FAILED");
    t[34] = tr("Timeout waiting for measurement.\n") + c;
    return t;
  }();
  const auto found = table.find(status);
  // A code outside 0 to 34 is put into the text itself, so 40 reads as unknown error 40.
  if (found != table.end())
    return *found;
  return tr("Unknown error %1 occurred. Please restart the application and try again.").arg(status);
}

// Answers false in one case: status 9 when the user accepts the luminance reached. Success, Cancel
// and the other codes answer true, so true alone does not tell a failure from a success.
bool DisplayController::handleCalibrationFailure(int status) {
  if (status == 1)
    return true;
  const QString title = Product::applicationName();
  QWidget* window = MessagePresenter::ownerWindow();
  // Missing the luminance is the one failure the user may accept. The desired and achieved values
  // are shown when the library can supply both; otherwise the text says internal error and the
  // question is still asked.
  if (status == 9) {
    QString text = tr("Could not achieve the desired luminance.\n\n");
    double desired = 0.0;
    double achieved = 0.0;
    ColorCalibrator* calibrator = ColorCalibrator::getInstance();
    if (calibrator && calibrator->desiredLuminance(desired) && calibrator->achievedLuminance(achieved))
      text += tr("Target Luminance:\t %1\nLuminance Achieved:\t %2")
                  .arg(hwcalibration::number(desired), hwcalibration::number(achieved));
    else
      text += tr("Internal error.");
    text += tr("\n\nClick OK to accept the luminance achieved and continue with measurements.\n\nClick Cancel to "
               "cancel the calibration process \n(Use the Display Settings page to set a new target luminance).");
    // askOkCancel is true for OK, and the sign is turned because OK means carrying on with the
    // measurements.
    return !MessagePresenter::askOkCancel(window, title, text);
  }
  MessagePresenter::show(MessagePresenter::Kind::Critical, window, title, completionMessage(status));
  return true;
}

int DisplayController::handleCalibrationStatus(QWidget*, int statusCode) {
  return handleCalibrationFailure(statusCode) ? 1 : 0;
}

// ---- Sending a stored calibration

bool DisplayController::sendCalibration() {
  return guarded([&] {
    // Nothing is attached or connected until a calibration is loaded and the preset is selected,
    // so a failure in these first checks leaves nothing to undo.
    if (!isCalibrationLoaded())
      HWCAL_FAIL(QStringLiteral("No calibration data."));
    ColorCalibrator* calibrator = calibratorOrFail();
    const int preset =
        calibrationPresetCode(WorkflowSettings::instance()->calibrationPreset());
    if (!calibrator->setCurrentPreset(preset))
      HWCAL_FAIL(QStringLiteral("setCurrentPreset failed."));
    // The flag keeps a retry from connecting a second time, for instance after
    // startSendCalibration failed; two connections would run the finishing slot twice for one
    // send.
    if (!sendCompleteConnected_) {
      connect(loadMeasureObserver_.get(), &LoadCalibrationMeasureObserver::sgSendComplete, this,
              &DisplayController::onSendCalibrationFinished);
      sendCompleteConnected_ = true;
    }
    // The observer drops statuses while it has no controller, so this comes before it is attached.
    loadMessageObserver_->setController(this);
    calibrator->attach(static_cast<IMessageObserver*>(loadMessageObserver_.get()));
    calibrator->attach(loadMeasureObserver_.get());
    // Statuses add to this sum, so it has to be zero before the send starts or the progress would
    // go on from the last send.
    sendProgress_ = 0.0f;
    if (!calibrator->startSendCalibration())
      HWCAL_FAIL(QStringLiteral("startSendCalibration failed."));
    return true;
  });
}

// Passes code 110 to the library through the observer. The true answer does not mean that the send
// has ended; that is told by sgSendComplete, where 110 is recognised as the user's cancel.
bool DisplayController::cancelSendCalibration() {
  loadMeasureObserver_->cancel(110);
  return true;
}

// Adds a weight for the reported status and emits the running sum. Statuses 11 to 14 bring 20
// together and 7 then makes 30. A status without a weight adds nothing, but the unchanged sum is
// still emitted.
void DisplayController::updateProgress(int status) {
  static const QMap<int, float> weights = [this] {
    // Status 9 comes many times in a send, so its weight is small: 100 of them add 24.8.
    QMap<int, float> w{{11, 5.0f}, {12, 5.0f}, {13, 5.0f}, {14, 5.0f}, {7, 10.0f}, {9, 0.248f}};
    // With contrast adjustment, statuses 1 and 2 share what status 2 otherwise carries alone, so
    // these steps come to 10 either way.
    if (isUsingContrastAdjustment()) {
      w[1] = 5.0f;
      w[2] = 5.0f;
    } else {
      w[2] = 10.0f;
    }
    return w;
  }();
  sendProgress_ += weights.value(status, 0.0f);
  emit sgSendProgress(sendProgress_);
}

void DisplayController::updateMessage(int status) {
  // Status 9 moves just the progress; the text of the step in hand stays on show.
  if (status == 9)
    return;
  static const QMap<int, QString> messages{
      {0, QString()},
      {1, tr("Loading display contrast...")},
      {2, tr("Loading display luminance...")},
      {6, tr("Loading input gamma tables...")},
      {7, tr("Loading color matrix...")},
      {8, tr("Loading output gamma tables...")},
      {11, tr("Setting preset...")},
      {12, tr("Disable the on-screen display menus...")},
      {13, tr("Initialize color pipeline...")},
      {14, tr("Loading uniformity...")},
      {15, tr("Update color pipeline...")},
  };
  // Status 0 is in the table with an empty text, which clears the message. A status not in the
  // table, such as 3, is shown with its number.
  const auto found = messages.find(status);
  emit sgSendMessage(found != messages.end() ? *found
                                             : QStringLiteral("Load Calibration unexpected status = %1.").arg(status));
}

// Undoes what sendCalibration set up and reports the result: 1 is success, 110 the user's cancel,
// and other codes go into the error text.
void DisplayController::onSendCalibrationFinished(int statusCode) {
  qDebug().nospace() << "onSendCalibrationFinished(" << statusCode << ")";
  bool success = false;
  QString text;
  if (statusCode == 1) {
    success = true;
    text = tr("Calibration loaded successfully.");
  } else if (statusCode == 110) {
    text = tr("Load canceled by user.");
  } else {
    text = tr("Load Calibration error. Status code = %1.").arg(statusCode);
  }
  // The flag and the connection change together, so that the next send connects once more.
  if (sendCompleteConnected_) {
    disconnect(loadMeasureObserver_.get(), &LoadCalibrationMeasureObserver::sgSendComplete, this,
               &DisplayController::onSendCalibrationFinished);
    sendCompleteConnected_ = false;
  }
  if (ColorCalibrator* calibrator = ColorCalibrator::getInstance()) {
    calibrator->detach(static_cast<IMessageObserver*>(loadMessageObserver_.get()));
    calibrator->detach(loadMeasureObserver_.get());
  }
  // Emitted last: a listener that starts another send at once finds the observers detached and the
  // flag cleared.
  emit sgSendComplete(success, text);
}

// ---- Forwarding: the stored calibration and its values

#define HWCAL_FORWARD(call)                                        \
  do {                                                             \
    ColorCalibrator* calibrator = ColorCalibrator::getInstance(); \
    return calibrator && calibrator->call;                         \
  } while (false)

// The macro returns from the method itself. Without a library instance the answer is false and the
// output arguments keep the values the caller gave them; otherwise the library's own answer is
// returned.
bool DisplayController::setCalibrationPath(const QString& folder) { HWCAL_FORWARD(stateSetCalibrationPath(folder)); }
bool DisplayController::calibrationPath(QString& folder) { HWCAL_FORWARD(stateCalibrationPath(folder)); }
bool DisplayController::profileName(QString& name) { HWCAL_FORWARD(stateProfileName(name)); }
bool DisplayController::colorSpaceName(QString& name) { HWCAL_FORWARD(colorSpaceName(name)); }

// Native is asked for first because it gets a translated name here; other white points go by the
// name the library gives.
bool DisplayController::whitePointName(QString& name) {
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (!calibrator)
    return false;
  if (calibrator->isWhitePointNative()) {
    name = tr("Native");
    return true;
  }
  return calibrator->whitePointName(name);
}

bool DisplayController::whitePoint(double& x, double& y) { HWCAL_FORWARD(whitePoint(x, y)); }
bool DisplayController::redPrimary(double& x, double& y) { HWCAL_FORWARD(redPrimary(x, y)); }
bool DisplayController::greenPrimary(double& x, double& y) { HWCAL_FORWARD(greenPrimary(x, y)); }
bool DisplayController::bluePrimary(double& x, double& y) { HWCAL_FORWARD(bluePrimary(x, y)); }
bool DisplayController::colorMatrix(std::vector<double>& matrix) { HWCAL_FORWARD(stateColorMatrix(matrix)); }

// False also means that the luminance is a number and has no name; luminance gives that value.
bool DisplayController::luminanceName(QString& name) {
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (!calibrator || !calibrator->isNativeLuminance())
    return false;
  name = tr("Native");
  return true;
}

bool DisplayController::luminance(double& value) { HWCAL_FORWARD(luminance(value)); }

// Names just the sRGB curve. For a plain exponent it answers false, and gamma gives the number.
bool DisplayController::gammaName(QString& name) {
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (!calibrator || !calibrator->isGammaSrgb())
    return false;
  name = QStringLiteral("sRGB");
  return true;
}

bool DisplayController::gamma(double& value) { HWCAL_FORWARD(gamma(value)); }
bool DisplayController::isSaveCalibrationSupported() const { HWCAL_FORWARD(isSaveCalibrationSupported()); }
bool DisplayController::isUsingContrastAdjustment() { HWCAL_FORWARD(isUsingContrastAdjustment()); }
bool DisplayController::saveCalibration(const QString& path) {
  // The serial number comes from the shared options object, not from this controller's options(),
  // and the same holds for loadCalibration.
  HWCAL_FORWARD(stateSave(path, DisplayProfileOptionsInfo::instance()->displaySerialNumber()));
}
bool DisplayController::loadCalibration(const QString& path) {
  HWCAL_FORWARD(stateLoad(path, DisplayProfileOptionsInfo::instance()->displaySerialNumber()));
}
bool DisplayController::isCalibrationLoaded() { HWCAL_FORWARD(stateIsCalibrationLoaded()); }

// Collects the .xml files directly in the folder whose header can be read and names this serial
// number. The list is added to and not cleared, so the answer also counts entries it already held.
bool DisplayController::calibrationFiles(const QString& serialNumber, const QString& folder, QStringList& files) {
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (calibrator) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QStringList{QStringLiteral("*.xml")}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
      const QString path = entry.canonicalFilePath();
      QString name;
      QString date;
      QString serial;
      // The serial is compared after the header was read successfully. The comparison is exact,
      // including upper and lower case.
      if (calibrator->readCalibrationHeader(path, name, date, serial) && serial == serialNumber)
        files.append(path);
    }
  }
  return !files.isEmpty();
}

// ---- Presets, gains, controls, monitors

namespace hwcalibration {
// The gain's byte: truncated toward zero, the smallest integer when out of
// range, then its low eight bits.
uint8_t gainByte(float value) {
  // For example 300.7 becomes 300 and then 44, and -1.5 becomes -1 and then 255. A value that is
  // not finite, or too large for 32 bits, ends as 0, the low byte of the smallest integer.
  const double truncated = std::trunc(double(value));
  int32_t whole = std::numeric_limits<int32_t>::min();
  // The range is tested before the cast, since converting a float outside the integer's range is
  // undefined in C++.
  if (std::isfinite(truncated) && truncated >= double(std::numeric_limits<int32_t>::min()) &&
      truncated <= double(std::numeric_limits<int32_t>::max()))
    whole = int32_t(truncated);
  return uint8_t(uint32_t(whole) & 0xFFu);
}

ColorCalibrator::eAxisColor checkedAxis(DisplayProfileOptionsInfo::eAxisColor axis) {
  // The unsigned cast turns a negative axis into a very large number, so one comparison rejects
  // both ends and lets 0 to 5 through.
  if (unsigned(axis) >= 6u)
    throw Exception(QStringLiteral("Unknown axis color %1.").arg(int(axis)));
  return ColorCalibrator::eAxisColor(int(axis));
}
}  // namespace hwcalibration

bool DisplayController::setHue(DisplayProfileOptionsInfo::eAxisColor axis, float gain) {
  // The axis is checked outside guarded, so an unknown one throws to the caller instead of
  // answering false; setSaturation does the same.
  const ColorCalibrator::eAxisColor libraryAxis = hwcalibration::checkedAxis(axis);
  HWCAL_FORWARD(setHue(libraryAxis, hwcalibration::gainByte(gain)));
}

bool DisplayController::setSaturation(DisplayProfileOptionsInfo::eAxisColor axis, float gain) {
  const ColorCalibrator::eAxisColor libraryAxis = hwcalibration::checkedAxis(axis);
  HWCAL_FORWARD(setSaturation(libraryAxis, hwcalibration::gainByte(gain)));
}

bool DisplayController::sendCurrentPreset() {
  return guarded([&] {
    ColorCalibrator* calibrator = calibratorOrFail();
    // Unlike calibrationPresetCode, which falls back to CAL1, an unset or unknown preset is
    // refused here.
    const int preset = WorkflowSettings::instance()->calibrationPreset();
    if (preset < 1 || preset > 3)
      HWCAL_FAIL(QStringLiteral("Unknown preset %1.").arg(preset));
    // Presets 1 to 3 become 5 to 7, the same codes that calibrationPresetCode gives.
    if (!calibrator->setCurrentPreset(preset + 4))
      HWCAL_FAIL(QStringLiteral("setCurrentPreset() failed."));
    if (!calibrator->sendCurrentPreset())
      HWCAL_FAIL(QStringLiteral("sendCurrentPreset() failed."));
    return true;
  });
}

bool DisplayController::getHueSaturation(std::vector<unsigned char>& gains) { HWCAL_FORWARD(getHueSaturation(gains)); }

// The library writes bytes, so they are read into locals and then widened. Without a library
// instance both numbers come back as 0 with the answer false.
bool DisplayController::firmwareVersion(int& major, int& minor) {
  uint8_t high = 0;
  uint8_t low = 0;
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  const bool ok = calibrator && calibrator->firmwareVersion(high, low);
  major = high;
  minor = low;
  return ok;
}

bool DisplayController::isFirmwareVersionSupported() { HWCAL_FORWARD(isFirmwareVersionSupported()); }
bool DisplayController::disableOsdControls() { HWCAL_FORWARD(sendDisableOsdControls()); }
bool DisplayController::enableOsdControls() { HWCAL_FORWARD(sendEnableOsdControls()); }
bool DisplayController::scan(QString& key, std::vector<unsigned short>& displays) { HWCAL_FORWARD(scan(key, displays)); }
bool DisplayController::setCurrentDisplayDirect(QString& key, unsigned display) {
  HWCAL_FORWARD(setCurrentDisplayDirect(key, int(display)));
}

void DisplayController::setMessageTarget(QObject* target) {
  // A target of another type, or null, becomes a null view, and the observer then ignores
  // statuses. Each call also starts the count of status 9 again.
  precalObserver_->setView(qobject_cast<DisplayDDCPageView*>(target));
}

// ---- Uniformity

bool DisplayController::setConstantBrightness(bool on) {
  constantBrightness_ = on;
  return true;
}

bool DisplayController::setDoingUniformity(bool on) {
  doingUniformity_ = on;
  return true;
}

// Opens the display itself and closes it again whether or not the reset worked, so it should not
// be called while a connection is to stay open.
bool DisplayController::resetUniformity() {
  int status = 0;
  if (!setCurrentDisplay(status))
    return false;
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  const bool reset = calibrator && calibrator->resetUniformity();
  closeCurrentDisplay();
  return reset;
}

// Copies the pointers, not the colours: the caller's objects have to live until the library call
// that uses them returns.
void DisplayController::appendColors(const QVector<_KvColor*>& from, std::vector<_KvColor*>& to) {
  for (_KvColor* color : from)
    to.push_back(color);
}

bool DisplayController::setUniformityPrimaryMeasurements(const QVector<_KvColor*>& targets,
                                                         const QVector<_KvColor*>& measurements) {
  return guarded([&] {
    // Targets and measurements are paired by position, so the counts must match; an empty set is
    // refused.
    if (targets.isEmpty() || targets.size() != measurements.size())
      HWCAL_FAIL(QStringLiteral("Size error in primary measurements."));
    std::vector<_KvColor*> t;
    std::vector<_KvColor*> m;
    appendColors(targets, t);
    appendColors(measurements, m);
    if (!calibratorOrFail()->uniformitySetPrimaryMeasurements(t, m))
      HWCAL_FAIL(QStringLiteral("Could not set primary measurements for uniformity correction."));
    return true;
  });
}

bool DisplayController::setUniformityGridMeasurements(int rows, int columns, const QVector<_KvColor*>& targets,
                                                      const QVector<_KvColor*>& measurements) {
  return guarded([&] {
    if (targets.size() != measurements.size())
      HWCAL_FAIL(QStringLiteral("Target count does not equal Measurement count."));
    // The factors are widened before they are multiplied, so that a large grid does not overflow
    // int.
    const quint64 cells = quint64(rows) * quint64(columns);
    if (quint64(measurements.size()) != cells)
      HWCAL_FAIL(QStringLiteral("Incorrect number of measurements. Expected %1, got %2.")
                     .arg(cells)
                     .arg(measurements.size()));
    std::vector<_KvColor*> t;
    std::vector<_KvColor*> m;
    appendColors(targets, t);
    appendColors(measurements, m);
    ColorCalibrator* calibrator = calibratorOrFail();
    // The grid size goes to the library before the cells, whose row and column numbers refer to
    // it.
    if (!calibrator->uniformitySetGridSize(rows, columns))
      HWCAL_FAIL(QStringLiteral("uniformitySetGridSize failed."));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // The lists run row by row: with 5 columns, row 1 and column 2 are at 1 * 5 + 2 = 7. The
        // count check above keeps the index inside both lists.
        const size_t i = size_t(r) * size_t(columns) + size_t(c);
        // Each cell goes over as a list of one target and one measurement. A refused cell ends the
        // loop, while the cells before it have already been handed over.
        if (!calibrator->uniformitySetGridMeasurements(r, c, {t[i]}, {m[i]}))
          HWCAL_FAIL(QStringLiteral("Could not set grid measurements for uniformity correction."));
      }
    }
    return true;
  });
}

// Computes and stores the correction from measurements given earlier, so the primary and grid
// setters have to come before it.
bool DisplayController::applyUniformityCorrection() {
  const bool done = guarded([&] {
    ColorCalibrator* calibrator = calibratorOrFail();
    // The correction is switched off before the new scaling is worked out and comes on again in
    // the last step, once computing, setting and saving have succeeded. A failure in between
    // leaves it off.
    if (!calibrator->setUniformity(false))
      HWCAL_FAIL(QStringLiteral("setUniformity failed."));
    if (!calibrator->uniformityStart())
      HWCAL_FAIL(QStringLiteral("uniformityStart failed."));
    std::vector<uint16_t> scaling;
    if (!calibrator->uniformityComputeScaling(scaling))
      HWCAL_FAIL(QStringLiteral("uniformityComputeScaling failed."));
    if (!calibrator->uniformitySetScaling(scaling))
      HWCAL_FAIL(QStringLiteral("uniformitySetScaling failed."));
    if (!calibrator->uniformitySave())
      HWCAL_FAIL(QStringLiteral("uniformitySave failed."));
    if (!calibrator->setUniformity(true))
      HWCAL_FAIL(QStringLiteral("setUniformity failed."));
    return true;
  });
  logDisplayInfo(done ? QStringLiteral("Uniformity correction succeeded.") : QStringLiteral("Uniformity correction failed."));
  return done;
}

bool DisplayController::testApplyColorSpace() { HWCAL_FORWARD(testApplyColorSpace()); }
bool DisplayController::finalizeCalibration() { HWCAL_FORWARD(finalizeCalibration()); }

// Turns the stored choice into the library's code and always answers a usable one: 5 stands in for
// an unset or unknown preset, with a log line that tells the two apart.
int DisplayController::calibrationPresetCode(int preset) {
  switch (preset) {
    case 1:
      return 5;
    case 2:
      return 6;
    case 3:
      return 7;
    case -1:
      logDisplayError(LOG_LOCATION, QStringLiteral("WARNING: Calibration preset has not been set. Defaulting to CAL1."));
      return 5;
    default:
      logDisplayError(LOG_LOCATION,
                      QStringLiteral("WARNING: Unknown calibration preset %1. Defaulting to CAL1.").arg(preset));
      return 5;
  }
}
