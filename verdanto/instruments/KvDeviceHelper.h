#pragma once
// Per-instrument logic of the main program: the handheld spectrophotometer
// ("Za Dav", "Za Dav 3"), the automatic scanning table ("Qe Tarvo") and the
// chart reader ("Qe Sorta"). Finds each family in the device centre, works
// out the attached model, answers the workflows' model questions, sends the
// family commands and LED settings, and holds the shared instrument state.
//
// Everything runs on the main thread; the shared state is plain variables.
// No device object is kept between calls. An absent instrument is no error:
// lookups give nothing, tests give false and commands send nothing.

#include "KvDeviceCommandResponseRef.h"
#include "KvDeviceRef.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace KvDeviceHelper {

// The outcome of one instrument response, passed by the response handlers of
// the measuring canvas, the colour comparison and the colour collections to
// their hosts. The handlers fix the meaning of each code.
enum DeviceMessages : int64_t {
  kvNoMessage = 0,
  kvNeedsCalibration = 1,
  kvWrongPatchCount = 2,
  kvScanFailed = 3,
  kvMessage4 = 4,
  kvMessage5 = 5,
  kvNoPatchSelected = 6,
  kvMessage7 = 7,
  kvTableNeedsSetup = 8,
  kvWrongTarget = 9,
  kvPrescanFailed = 10,
  kvMeasurementCancelled = 11,
  kvWrongRowMeasured = 12,
  // A reading made under another condition than the chart's readings.
  kvWrongCondition = 13,
  // A scan over a chart read whole, no row asked for: nothing was stored.
  kvChartReadWhole = 14
};

// Model code of the handheld last seen connected: 0 none yet, 1 first
// generation, 2 second, 3 third ("Za Dav 3").
extern int64_t LastUsedZaDav;
// Model code of the chart reader: 0 none yet, 1 plain, 2 XL, 3 second
// generation, 4 second-generation XL.
extern int64_t LastUsedQeSorta;
// 1 once the scanning table was found carrying a handheld.
extern int64_t lastUsedTarvoZaDav;
// Chart-reader state of the measuring canvas's reading cycle.
extern int64_t currentSortaPage;
extern bool hasCancelledSorta;
extern bool SortaBusy;
// The CIEDE2000 threshold above which a measured row is taken for the wrong
// row. 20 at start; start-up replaces it with a positive preference value.
extern double WrongRowDeThreshold;

// Picture refreshes of other subsystems, run when a model code changes:
// DeviceButton.updateImages (main window) and
// ZaDavCalibrationImage.updateImages (measuring steps). Not set: skipped.
// Circle otherwise: window -> instruments.
extern std::function<void()> updateDeviceButtonImages;
// Circle otherwise: measuring -> instruments.
extern std::function<void()> updateCalibrationImages;

// Lookups.
std::shared_ptr<KvDeviceRef> getZaDav();
std::shared_ptr<KvDeviceRef> getQeTarvo();
std::shared_ptr<KvDeviceRef> getQeSorta();

// Model detection of a notified device (may be empty).
void checkZaDav(const std::shared_ptr<KvDeviceRef>& device);
void checkQeSorta(const std::shared_ptr<KvDeviceRef>& device);
void checkQeTarvo(const std::shared_ptr<KvDeviceRef>& device);
bool isQeSortaXL(const std::shared_ptr<KvDeviceRef>& device);
bool isQeSorta2(const std::shared_ptr<KvDeviceRef>& device);

// Model questions.
QString GetLastUsedZaDavName();
bool isQeInSpotMode();
bool IsZaDav3LA();
bool IsZaDavM2Only();
bool isChartInSorta();
bool GetCanSortaFilterBeSet();
// Whether a response of the scanning table or the chart reader belongs to
// the caller: always true, the response is not looked at.
bool isMine(const std::shared_ptr<KvDeviceCommandResponseRef>& response);

// Chart reader commands.
void triggerSortaPrescan();
void TriggerSortaMeasurePage();
void CancelSorta();

// Scanning table commands.
void SetHomePosition(const QString& note);
void setTarvoMeasurementMode(const QString& mode, const QString& note);
void ReleaseQeTarvo(const QString& note);

// The handheld's indicator light.
void GetControlOfZaDavLED();
void setZaDav2LEDStatus(const QString& state);

// The last used models in the user preferences ("LastUsedZaDav",
// "LastUsedQeSorta", "lastUsedTarvoZaDav"); raise the missing-object failure
// before the preferences are opened.
void loadKvDPrefs();
void saveKvDPrefs();

// Sets the shell's hooks of the instrument module (device source, the last
// used instruments, the scanning table's release, the wrong-row threshold).
// Called once by the program before its start-up runs.
void installHooks();

} // namespace KvDeviceHelper
