/*
 * Looks instruments up by name in the device centre on every call and builds the model questions,
 * commands and LED settings on those lookups. Finding a handheld or chart reader also re-detects
 * its model, so even a plain question can change the shared model codes and run the picture
 * refreshes. The codes outlive a disconnected instrument, and the preference functions carry them
 * from one run to the next. The shell reaches part of this through the hooks set at the end.
 */
#include "KvDeviceHelper.h"

#include "Hooks.h"
#include "KvDeviceCenter.h"
#include "KvFramework.h"
#include "Preferences.h"

#include <QStringList>

namespace KvDeviceHelper {

int64_t LastUsedZaDav = 0;
int64_t LastUsedQeSorta = 0;
int64_t lastUsedTarvoZaDav = 0;
int64_t currentSortaPage = 0;
bool hasCancelledSorta = false;
bool SortaBusy = false;
double WrongRowDeThreshold = 20.0;

std::function<void()> updateDeviceButtonImages;
std::function<void()> updateCalibrationImages;

namespace {
const QString kZaDav = QStringLiteral("Za Dav");
const QString kZaDav3 = QStringLiteral("Za Dav 3");
const QString kQeTarvo = QStringLiteral("Qe Tarvo");
const QString kQeSorta = QStringLiteral("Qe Sorta");

std::shared_ptr<KvDeviceRef> byName(const QString& name) {
  return KvDeviceCenter::sharedCenter()->deviceByName(name);
}

// A device's name against a text, through the framework's comparison.
bool isNamed(const std::shared_ptr<KvDeviceRef>& device, const QString& name) {
  return device->name()->compare(name) == 0;
}

QString attributeText(const std::shared_ptr<KvDeviceRef>& device, const QString& key) {
  return device->GetAttribute(key)->toText();
}

bool containsText(const QStringList& list, const QString& text) {
  for (const QString& item : list)
    if (kvfw::sameText(item, text))
      return true;
  return false;
}

// The test is needed because calling an empty std::function throws std::bad_function_call.
void refreshDeviceButtons() {
  if (updateDeviceButtonImages)
    updateDeviceButtonImages();
}

void refreshCalibrationImages() {
  if (updateCalibrationImages)
    updateCalibrationImages();
}

// Nothing here waits for or reports the outcome; the instrument's answer arrives separately
// through the device centre's observers.
void send(const std::shared_ptr<KvDeviceRef>& device, const std::shared_ptr<KvDeviceCommandRef>& command) {
  device->doCommand(command);  // the receipt is dropped at once
}

bool isConnectedSorta(const std::shared_ptr<KvDeviceRef>& device) {
  return device && device->connected() && isNamed(device, kQeSorta);
}
} // namespace

// ---- Lookups --------------------------------------------------------------------------

std::shared_ptr<KvDeviceRef> getZaDav() {
  // The first name the centre knows wins, connected or not; "Za Dav 3" is tried only when "Za Dav"
  // gives no device.
  for (const QString& name : {kZaDav, kZaDav3}) {
    if (auto device = byName(name)) {
      // Detection runs before the return so that callers can read LastUsedZaDav right after the
      // lookup. A disconnected handheld leaves the earlier code standing.
      checkZaDav(device);
      return device;
    }
  }
  return nullptr;
}

std::shared_ptr<KvDeviceRef> getQeTarvo() {
  auto device = byName(kQeTarvo);
  if (!device)
    return nullptr;
  // A table without a mounted handheld counts as absent.
  if (attributeText(device, QStringLiteral("ZaDavSerialNumber")).trimmed().isEmpty())
    return nullptr;
  lastUsedTarvoZaDav = 1;
  return device;
}

std::shared_ptr<KvDeviceRef> getQeSorta() {
  auto device = byName(kQeSorta);
  if (!device)
    return nullptr;
  checkQeSorta(device);
  return device;
}

// ---- Model detection ----------------------------------------------------------------

void checkZaDav(const std::shared_ptr<KvDeviceRef>& device) {
  if (!device || !device->connected())
    return;
  int64_t code;
  if (isNamed(device, kZaDav)) {
    // Case and outer blanks do not count: " B" becomes "b" and gives code 1, while "e" or an empty
    // revision gives code 2.
    const QString revision = attributeText(device, QStringLiteral("HWRevision")).toLower().trimmed();
    const bool firstGeneration = revision == QLatin1String("a") || revision == QLatin1String("b") ||
                                 revision == QLatin1String("c") || revision == QLatin1String("d");
    code = firstGeneration ? 1 : 2;
  } else if (isNamed(device, kZaDav3)) {
    code = 3;
  } else {
    return;
  }
  // Every lookup comes through here, so without this test each model question would refresh the
  // pictures again.
  if (code == LastUsedZaDav)
    return;
  // Stored before the refreshes run: a refresh that itself calls getZaDav finds the code already
  // equal and stops, instead of recursing.
  LastUsedZaDav = code;
  refreshDeviceButtons();
  refreshCalibrationImages();
}

void checkQeSorta(const std::shared_ptr<KvDeviceRef>& device) {
  if (!isConnectedSorta(device))
    return;
  const bool xl = isQeSortaXL(device);
  const bool second = isQeSorta2(device);
  // A reader that lists "M1" and answers "Yes" to IsXL gets 4; one with neither gets 1. Both tests
  // also give false for a disconnected reader, which is why the connection is checked first;
  // otherwise it would pass for a plain model.
  const int64_t code = second ? (xl ? 4 : 3) : (xl ? 2 : 1);
  if (code == LastUsedQeSorta)
    return;
  LastUsedQeSorta = code;
  refreshDeviceButtons();
}

// Does nothing: the table has no model code, and its one flag is set in getQeTarvo.
void checkQeTarvo(const std::shared_ptr<KvDeviceRef>&) {}

bool isQeSortaXL(const std::shared_ptr<KvDeviceRef>& device) {
  if (!isConnectedSorta(device))
    return false;
  return kvfw::sameText(attributeText(device, QStringLiteral("IsXL")).toLower().trimmed(), QStringLiteral("yes"));
}

bool isQeSorta2(const std::shared_ptr<KvDeviceRef>& device) {
  if (!isConnectedSorta(device))
    return false;
  // A reader that reports no illuminations gives an empty list and so counts as first generation.
  return containsText(device->GetAttributeArray(QStringLiteral("AvailableIlluminations")), QStringLiteral("M1"));
}

// ---- Model questions ------------------------------------------------------------------

QString GetLastUsedZaDavName() { return LastUsedZaDav == 3 ? kZaDav3 : kZaDav; }

// Asks the handheld, not the table or the chart reader. Either of the two single-reflectance modes
// counts as spot mode.
bool isQeInSpotMode() {
  const auto device = getZaDav();
  if (!device)
    return false;
  if (device->mode()->compare(QStringLiteral("SingleReflectance")) == 0)
    return true;
  return device->mode()->compare(QStringLiteral("SingleReflectanceDual")) == 0;
}

bool IsZaDav3LA() {
  const auto device = getZaDav();
  if (!device)
    return false;
  return kvfw::sameText(attributeText(device, QStringLiteral("DeviceTypeKey")), QStringLiteral("ZaDav3(LA)"));
}

bool IsZaDavM2Only() {
  const auto device = getZaDav();
  // The lookup has to come first, since it may have just updated the code tested here.
  if (!device || LastUsedZaDav != 2)
    return false;
  const auto modes = device->modes();
  QStringList names;
  // Walks from the last mode to the first; the order has no effect, as only membership is asked
  // below.
  for (int64_t i = modes->count() - 1; i >= 0; --i)
    names.append(modes->stringValueAtIndex(i));
  // True when the dual mode is missing from the list, which includes an empty list.
  return !containsText(names, QStringLiteral("SingleReflectanceDual"));
}

bool isChartInSorta() {
  const auto device = getQeSorta();
  if (!device)
    return false;
  return kvfw::sameText(attributeText(device, QStringLiteral("ChartInDevice")).toLower(), QStringLiteral("yes"));
}

bool GetCanSortaFilterBeSet() {
  const auto device = getQeSorta();
  if (!device || !device->available() || !device->connected() || !device->enabled())
    return false;
  // Only "0" rules the filter out. A missing attribute reads as "" and therefore still answers
  // true.
  return attributeText(device, QStringLiteral("PhysicalFilter")).trimmed() != QLatin1String("0");
}

bool isMine(const std::shared_ptr<KvDeviceCommandResponseRef>&) { return true; }

// ---- Chart reader -----------------------------------------------------------------------

void triggerSortaPrescan() {
  const auto device = getQeSorta();
  if (!device)
    return;
  send(device, std::make_shared<KvDeviceCommandRef>(QStringLiteral("Prescan")));
}

void TriggerSortaMeasurePage() {
  const auto command = std::make_shared<KvDeviceCommandRef>(QStringLiteral("Measure"));
  const auto device = getQeSorta();
  if (!device)
    return;
  send(device, command);
}

void CancelSorta() {
  const auto device = getQeSorta();
  if (!device)
    return;
  // Set only once a reader was found, and before the command goes out, so the flag already stands
  // when the response is handled. Nothing in these functions clears it.
  hasCancelledSorta = true;
  send(device, std::make_shared<KvDeviceCommandRef>(QStringLiteral("CancelMeasure")));
}

// ---- Scanning table -----------------------------------------------------------------------

void SetHomePosition(const QString& note) {
  const auto device = getQeTarvo();
  if (!device)
    return;
  const auto command = std::make_shared<KvDeviceCommandRef>(QStringLiteral("GoHome"));
  // The argument is left out altogether for an empty note, not sent as an empty text.
  if (!note.isEmpty())
    command->setArgument(QStringLiteral("note"), note);
  send(device, command);
}

void setTarvoMeasurementMode(const QString& mode, const QString& note) {
  const auto device = getQeTarvo();
  if (!device)
    return;
  if (!device->connected() || !device->available() || !device->enabled())
    return;
  // Repeats the test made in getQeTarvo with a fresh read, because each attribute read asks the
  // framework again.
  if (attributeText(device, QStringLiteral("ZaDavSerialNumber")).trimmed().isEmpty())
    return;
  const auto command = std::make_shared<KvDeviceCommandRef>(QStringLiteral("SetMode"));
  command->setArgument(QStringLiteral("Mode"), mode);
  if (!note.isEmpty())
    command->setArgument(QStringLiteral("note"), note);
  send(device, command);
}

// Releasing the table means switching it to scanning reflectance, so it is silently skipped under
// the same conditions as any mode change.
void ReleaseQeTarvo(const QString& note) { setTarvoMeasurementMode(QStringLiteral("ScanningReflectance"), note); }

// ---- LED ----------------------------------------------------------------------------------

void GetControlOfZaDavLED() {
  // The code as it stands before any lookup decides.
  if (LastUsedZaDav != 2 && LastUsedZaDav != 3)
    return;
  // This lookup may change the code, but the test above has already used the old one. With code 0
  // and a second-generation handheld attached, the call ends before detection; another lookup or
  // the preferences must set the code first.
  const auto device = getZaDav();
  if (!device || !device->available())
    return;
  device->SendSetAttributeCommand(QStringLiteral("OnMeasurementSuccessNoLedIndication"), QStringLiteral("true"));
}

void setZaDav2LEDStatus(const QString& state) {
  const auto device = getZaDav();
  if (!device || !device->available())
    return;
  // Tested after the lookup, so a model detected just now counts. Only code 1 is refused; 0, no
  // model seen yet, passes.
  if (LastUsedZaDav == 1)
    return;
  device->SendSetAttributeCommand(QStringLiteral("IndicatorLedKey"), state);
}

// ---- Preferences --------------------------------------------------------------------------

void loadKvDPrefs() {
  // Assigned directly, without running the picture refreshes. Later detection compares against
  // these values, so finding the same model as in the last run refreshes nothing either.
  LastUsedZaDav = Preferences::user().IntegerValue(QStringLiteral("LastUsedZaDav"));
  LastUsedQeSorta = Preferences::user().IntegerValue(QStringLiteral("LastUsedQeSorta"));
  lastUsedTarvoZaDav = Preferences::user().IntegerValue(QStringLiteral("lastUsedTarvoZaDav"));
}

void saveKvDPrefs() {
  // The form with a second argument writes. The keys must match those in loadKvDPrefs, or the
  // codes are lost between runs.
  Preferences::user().IntegerValue(QStringLiteral("LastUsedZaDav"), LastUsedZaDav);
  Preferences::user().IntegerValue(QStringLiteral("LastUsedQeSorta"), LastUsedQeSorta);
  Preferences::user().IntegerValue(QStringLiteral("lastUsedTarvoZaDav"), lastUsedTarvoZaDav);
}

// ---- Shell hooks --------------------------------------------------------------------------

void installHooks() {
  // The centre is fetched when the hook runs, not when it is installed, so installing does not
  // create it.
  Hooks::registerDeviceSource = [](const QString& source) { KvDeviceCenter::sharedCenter()->registerSource(source); };
  Hooks::loadDevicePreferences = [] { loadKvDPrefs(); };
  Hooks::saveDevicePreferences = [] { saveKvDPrefs(); };
  Hooks::releaseScanningTable = [](const QString& note) { ReleaseQeTarvo(note); };
  Hooks::setWrongRowDeThreshold = [](double threshold) { WrongRowDeThreshold = threshold; };
}

} // namespace KvDeviceHelper
