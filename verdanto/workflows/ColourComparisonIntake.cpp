// Colours reaching the comparison from the handheld spectrophotometer (its
// answers to "Measure") and from the serial handheld instrument.
#include "ColourComparisonWidget.h"

#include "KvDeviceRef.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "OculaModule.h"
#include "QeCalibration.h"
#include "TheDeviceSelection.h"

#include <QStackedWidget>

namespace {

const QString kComparisonLedFailed = QStringLiteral("IndicatorLedFailed");
const QString kComparisonLedSucceeded = QStringLiteral("IndicatorLedSucceeded");

void failComparisonReading(const QString& message) {
  KvDeviceHelper::setZaDav2LEDStatus(kComparisonLedFailed);
  MeasuringAlerts::beep();
  MeasuringAlerts::showMessage(message);
}

}  // namespace

// Filters the handheld's answers: while measuring is inactive, or for a command other than
// Measure, they are dropped without any signal to the user.
void ColourComparisonWidget::commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  if (!getMeasurementActive() || !response)
    return;
  // Command, mode and colour-space names compare as the framework compares
  // its strings.
  const auto command = response->command();
  const auto commandName = command ? command->command() : nullptr;
  if (!commandName || !commandName->equals(QStringLiteral("Measure")))
    return;
  const auto handheld = KvDeviceHelper::getZaDav();
  if (!handheld)
    return;
  // An uncalibrated device's reading is discarded before its values are looked at, and the user is
  // taken to the calibration page instead.
  if (!handheld->calibrated()) {
    KvDeviceHelper::setZaDav2LEDStatus(kComparisonLedFailed);
    DeviceMessage(KvDeviceHelper::kvNeedsCalibration);
    return;
  }
  HandleMeasurement(response);
}

void ColourComparisonWidget::DeviceMessage(int64_t code) {
  if (code != KvDeviceHelper::kvNeedsCalibration)
    return;
  showPage(1);
  qeCalibration_->updateCalibrationStatus();
}

void ColourComparisonWidget::HandleMeasurement(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  const auto set = response->measurementSet();
  if (!set) {
    // The handheld is asked again for its mode; one that has gone meanwhile
    // gets the plain measuring error.
    const auto handheld = KvDeviceHelper::getZaDav();
    const auto mode = handheld ? handheld->mode() : nullptr;
    // No handheld counts as single pass and gives the plain error; a connected one whose mode is
    // null or different gives the request to check the mode.
    const bool singlePass = !handheld || (mode && mode->equals(QStringLiteral("SingleReflectance")));
    failComparisonReading(singlePass ? Localize::klErrorMeasuring() : Localize::klErrorCheckQeMode());
    return;
  }
  const int64_t count = set->measurementCount();
  // An empty set is ignored silently, unlike a missing one, which is reported above.
  if (count <= 0)
    return;
  // One sample takes one spot, so a set of several measurements is refused whole rather than
  // reduced to its first.
  if (count > 1) {
    failComparisonReading(Localize::klERRORSpotColourMeasurementsOnly());
    return;
  }
  const auto measurement = set->measurementAtIndex(0);
  if (!measurement)
    return;
  const auto modeText = measurement->mode();
  const QString mode = modeText ? modeText->toText() : QString();
  // A missing mode is compared as empty text and so fails here too; this rejection shows on the
  // LED alone, without beep or message.
  if (mode.compare(QLatin1String("Reflective"), Qt::CaseInsensitive) != 0 &&
      mode.compare(QLatin1String("REZ"), Qt::CaseInsensitive) != 0) {
    KvDeviceHelper::setZaDav2LEDStatus(kComparisonLedFailed);
    return;
  }
  // A current mode of 2 gives "M2", the text a colour's Illumination attribute is matched against.
  const QString condition = QStringLiteral("M") + QString::number(TheDeviceSelection::GetCurrentMMode());
  // The loop does not stop at a match: if several colours qualify, each overwrites the selected
  // sample and the last one stays. If none does, neither the fields nor the LED change.
  for (int64_t i = 0; i < measurement->colorCount(); ++i) {
    const auto colour = measurement->colorAtIndex(i);
    if (!colour)
      continue;
    const auto illuminationText = colour->attribute(QStringLiteral("Illumination"));
    const QString illumination = illuminationText ? illuminationText->toText() : QString();
    const auto space = colour->colorSpace();
    if (!space || !space->equals(QStringLiteral("Lab")))
      continue;
    // A LastUsedZaDav of 1 waives the illumination match, so a Lab colour is then accepted under
    // whatever condition it carries.
    if (illumination.compare(condition, Qt::CaseInsensitive) != 0 && KvDeviceHelper::LastUsedZaDav != 1)
      continue;
    const auto values = colour->values();
    const std::vector<double> lab = values ? values->toDoubles() : std::vector<double>();
    // A Lab colour without its three values is no reading.
    if (lab.size() < 3)
      continue;
    KvDeviceHelper::setZaDav2LEDStatus(kComparisonLedSucceeded);
    SetLabColour(std::make_shared<KvColorRef>(QVector<double>{lab[0], lab[1], lab[2]}, Vantor::kvColorSpaceLab));
  }
}

// Needs no checks of its own: SetLabColour ignores a null colour or one with fewer than three
// coordinates.
void ColourComparisonWidget::ReceiveOculaMeasurement(const KvColorRefPtr& colour) { SetLabColour(colour); }

// Registers this widget's own address, so UnregisterOculaReceiver has to run before the widget is
// destroyed.
void ColourComparisonWidget::RegisterOculaReceiver() { OculaModule::appendReceiver(this); }

void ColourComparisonWidget::UnregisterOculaReceiver() { OculaModule::removeReceiver(this); }
