// Exported functions of devices, the device centre, the log and the
// simulator's test control.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "KorvelDevice.h"
#include "PressModel.h"
#include "Simulator.h"
#include "SimulatorParts.h"

using namespace kv;

// Gives the simulator a C interface made of handles, plain numbers and C strings. A call that
// touches shared state takes one library-wide lock, turns its handles or names into objects and
// answers 0, false or nothing when that fails. Commands are built as objects and given to send,
// which hands back a receipt. Posted responses wait in a queue until one of the run functions
// works it off. Those functions ask for the centre under the lock, then let the lock go before the
// queue runs.
#define KV_LOCK std::lock_guard<std::recursive_mutex> kvGuard(kv::lock())

namespace {

// The three callback types are all passed on as void*, so this number is what tells them apart.
// Register and unregister must use the same one for the same kind of observer.
enum { kDeviceObserver = 0, kResponseObserver = 1, kCommandObserver = 2 };

// Zero is refused before centerHandle is called, so a null handle never gets as far as asking for
// the centre. Only the one shared centre is accepted.
bool isCenter(Handle h) { return h != 0 && h == centerHandle(); }

// A typed send: a command of the name with the arguments, sent like any other.
Handle sendNamed(Handle device, const char* name, std::initializer_list<std::pair<const char*, std::string>> args) {
  // Tested before anything is allocated, so a handle that is no device costs no command object.
  if (!asDevice(device)) return 0;
  auto c = std::make_unique<Command>();
  c->name = makeString(name);
  for (auto& [k, v] : args) {
    Handle s = makeString(v);
    c->arguments.set(k, s);
    // Gives up the reference from makeString once the value is in the arguments, which leaves the
    // command as its holder. Without this each argument would outlive its command.
    release(s);
  }
  Handle command = add(std::move(c));
  Handle receipt = send(device, command);
  release(command);  // the queue holds it while it is under way
  return receipt;
}

// The mutex is allocated once and never deleted, so logging still works while static objects are
// being destroyed at exit. It is apart from the library lock, so a slow log write does not hold up
// calls on devices.
std::mutex& logMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}
// Read and written under logMutex. An empty path means that messages go to stderr.
std::string& logPath() {
  static std::string* p = new std::string;
  return *p;
}

} // namespace

extern "C" {

// ---- Devices

#define KV_DEVICE_FIELD(fn, field)       \
  KvHandle fn(KvHandle device) {         \
    KV_LOCK;                             \
    Device* d = asDevice(device);        \
    return d ? d->field : 0;             \
  }
// Each line makes one getter. It returns the handle held in the device's field without adding a
// reference, so a caller that wants to keep the value past a change of the device must retain it.
// A handle that is no device gives 0.
KV_DEVICE_FIELD(KvDeviceGetName, name)
KV_DEVICE_FIELD(KvDeviceGetDisplayName, displayName)
KV_DEVICE_FIELD(KvDeviceGetSerialNumber, serial)
KV_DEVICE_FIELD(KvDeviceGetPath, path)
KV_DEVICE_FIELD(KvDeviceGetMode, mode)
KV_DEVICE_FIELD(KvDeviceGetModes, modes)
KV_DEVICE_FIELD(KvDeviceGetAttributes, attributes)
#undef KV_DEVICE_FIELD

bool KvDeviceGetAvailable(KvHandle device) {
  KV_LOCK;
  Device* d = asDevice(device);
  // False has two meanings here and in the three getters below: the flag is off, or the handle is
  // no device.
  return d && d->available;
}

bool KvDeviceGetConnected(KvHandle device) {
  KV_LOCK;
  Device* d = asDevice(device);
  return d && d->connected;
}

bool KvDeviceGetEnabled(KvHandle device) {
  KV_LOCK;
  Device* d = asDevice(device);
  return d && d->enabled;
}

bool KvDeviceGetSoftwareMeasureAvailable(KvHandle device) {
  KV_LOCK;
  Device* d = asDevice(device);
  return d && d->softwareMeasure;
}

int64_t KvDeviceGetCalibrationStatus(KvHandle device) {
  KV_LOCK;
  Device* d = asDevice(device);
  // KvSimulatorSetCalibrated writes 1 or 0 to this field. The 0 for a handle that is no device
  // therefore reads like a device without calibration.
  return d ? d->calibration : 0;
}

KvHandle KvDeviceGetAttribute(KvHandle device, KvHandle key) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d || !asString(key)) return 0;
  auto* dict = as<Dictionary>(d->attributes, Kind::Dictionary);
  // Looks the key up with findAnyCase, as command arguments are, and not with the dictionary's own
  // find. The value is returned as it is held, with no new reference.
  return dict ? findAnyCase(dict->pairs, text(key)) : 0;
}

KvHandle KvDeviceGetAttributeForKeyAsString(KvHandle device, KvHandle key) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d || !asString(key)) return 0;
  return attributeAsString(d, text(key));
}

KvHandle KvDeviceGetAttributeForKeyAsArray(KvHandle device, KvHandle key) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d || !asString(key)) return 0;
  return attributeAsArray(d, text(key));
}

KvHandle KvDeviceSendCommand(KvHandle device, KvHandle command) {
  KV_LOCK;
  // Checks neither handle itself and leaves both to send, whereas the named sends below test the
  // device first.
  return send(device, command);
}

KvHandle KvDeviceSendCalibrateCommand(KvHandle device) {
  KV_LOCK;
  return sendNamed(device, "Calibrate", {});
}

KvHandle KvDeviceSendMeasureCommand(KvHandle device) {
  KV_LOCK;
  return sendNamed(device, "Measure", {});
}

KvHandle KvDeviceSendSetModeCommand(KvHandle device, KvHandle mode) {
  KV_LOCK;
  if (!asString(mode)) return 0;
  // Only the text goes on: sendNamed makes a string of its own from it, so changing the caller's
  // string afterwards does not alter a command under way.
  return sendNamed(device, "SetMode", {{"Mode", text(mode)}});
}

KvHandle KvDeviceSendEnableCommand(KvHandle device, bool enable) {
  KV_LOCK;
  // Arguments are strings, so the flag travels as text: true becomes Enabled = "1" and false
  // becomes "0".
  return sendNamed(device, "Enable", {{"Enabled", enable ? "1" : "0"}});
}

KvHandle KvDeviceSendGetSupportedCommandsCommand(KvHandle device) {
  KV_LOCK;
  return sendNamed(device, "GetSupportedCommands", {});
}

KvHandle KvDeviceSendSetAttributeCommand(KvHandle device, KvHandle key, KvHandle value) {
  KV_LOCK;
  // A value of 0 is refused here and does not mean removal. Removing an attribute is left to
  // KvSimulatorSetAttribute, which takes a null value for it.
  if (!asString(key) || !asString(value)) return 0;
  return sendNamed(device, "SetAttribute", {{"Key", text(key)}, {"Value", text(value)}});
}

KvHandle KvDeviceSendLockCommand(KvHandle device) {
  KV_LOCK;
  return sendNamed(device, "Lock", {});
}

KvHandle KvDeviceSendUnlockCommand(KvHandle device) {
  KV_LOCK;
  return sendNamed(device, "Unlock", {});
}

void KvDeviceCommandResponsePost(KvHandle response) {
  KV_LOCK;
  if (!as<Response>(response, Kind::Response)) return;
  // Delivery happens later, from the queue, when the caller may have released its handle. This
  // reference keeps the response alive until then.
  retain(response);
  queue(0, [response] {
    // Takes charge of the reference retained above for the length of the delivery.
    Hold hold{response};
    deliverResponse(response);
  });
}

// ---- The device centre

KvHandle KvDeviceCenterGetDistributedCenter(void) {
  KV_LOCK;
  return centerHandle();
}

KvHandle KvDeviceCenterGetDeviceByName(KvHandle center, KvHandle name) {
  KV_LOCK;
  if (!isCenter(center) || !asString(name)) return 0;
  return deviceNamed(text(name));
}

KvHandle KvDeviceCenterGetDeviceByPath(KvHandle center, KvHandle path) {
  KV_LOCK;
  if (!isCenter(center) || !asString(path)) return 0;
  // Taken out once, so the loop compares plain strings. If two devices had the same path, the
  // first in list order would be returned.
  std::string p = text(path);
  // The parameter named center hides the function of that name, hence the kv:: in front.
  for (Handle h : kv::center()->devices)
    if (Device* d = asDevice(h); d && text(d->path) == p) return h;
  return 0;
}

KvHandle KvDeviceCenterGetDeviceList(KvHandle center) {
  KV_LOCK;
  if (!isCenter(center)) return 0;
  // This is the centre's own list and not a snapshot, and no reference is added for the caller.
  return kv::center()->list;
}

KvHandle KvDeviceCenterGetVersion(KvHandle center) {
  KV_LOCK;
  if (!isCenter(center)) return 0;
  return kv::center()->version;
}

void KvDeviceRegisterSource(KvHandle center, KvHandle name) {
  KV_LOCK;
  if (!isCenter(center) || !asString(name)) return;
  // The new string is made before the old one is released, so the text is still there to read even
  // if name is the very handle now stored as the source.
  Handle s = makeString(text(name));
  release(kv::center()->source);
  kv::center()->source = s;
}

void KvDeviceCenterRegisterSourceName(KvHandle center, KvHandle name) { KvDeviceRegisterSource(center, name); }

void KvDeviceCenterRegisterDeviceObserver(KvHandle center, int64_t context, KvHandle name,
                                          KvDeviceObserverCallback callback) {
  KV_LOCK;
  // A null callback is ignored and does not cancel an earlier registration. Cancelling goes
  // through the unregister function.
  if (!isCenter(center) || !callback) return;
  registerObserver(kDeviceObserver, context, name, reinterpret_cast<void*>(callback));
}

void KvDeviceCenterUnregisterDeviceObserver(KvHandle center, int64_t context, KvHandle name) {
  KV_LOCK;
  if (!isCenter(center)) return;
  // No callback is passed, so context and name have to be the ones used when registering.
  unregisterObserver(kDeviceObserver, context, name);
}

void KvDeviceCenterRegisterCommandResponseObserver(KvHandle center, int64_t context, KvHandle name,
                                                   KvCommandResponseObserverCallback callback, bool flag) {
  (void)flag;  // the framework delivers every response of the name either way
  KV_LOCK;
  if (!isCenter(center) || !callback) return;
  registerObserver(kResponseObserver, context, name, reinterpret_cast<void*>(callback));
}

void KvDeviceCenterUnregisterCommandResponseObserver(KvHandle center, int64_t context, KvHandle name) {
  KV_LOCK;
  if (!isCenter(center)) return;
  unregisterObserver(kResponseObserver, context, name);
}

void KvDeviceCenterRegisterCommandObserver(KvHandle center, int64_t context, KvHandle name,
                                           KvCommandObserverCallback callback, bool flag) {
  (void)flag;
  KV_LOCK;
  if (!isCenter(center) || !callback) return;
  registerObserver(kCommandObserver, context, name, reinterpret_cast<void*>(callback));
}

int64_t KvDeviceCenterRunLoopOnce(void) {
  {
    // The braces end the lock before runDue is called. If it were held across the call, other
    // threads would be shut out of the library for the whole run.
    KV_LOCK;
    // Called for its effect, since the settings are read along with the centre. The handle itself
    // is not needed.
    centerHandle();
  }
  return runDue(false);
}

double KvDeviceCenterGetPace(void) {
  KV_LOCK;
  // The settings are read with the centre.
  centerHandle();
  return sim::pace();
}

void KvDeviceCenterSetDispatcher(KvDispatcher dispatcher, void* info) {
  KV_LOCK;
  setDispatcher(dispatcher, info);
}

// ---- Log

void KvLogInfo(const char* text, int64_t flags) {
  (void)flags;
  if (!text) return;
  std::lock_guard<std::mutex> g(logMutex());
  if (!logPath().empty()) {
    // Opened for appending and closed again for each message, so a message has left the process's
    // buffers when the call returns. If the file cannot be opened, the text falls through to
    // stderr and is not lost.
    if (FILE* f = std::fopen(logPath().c_str(), "a")) {
      // No newline is added, so the caller must bring its own, as KvShow does.
      std::fputs(text, f);
      std::fclose(f);
      return;
    }
  }
  std::fputs(text, stderr);
}

void KvLogSetOutputFile(const char* path) {
  std::lock_guard<std::mutex> g(logMutex());
  // Null and an empty path both turn the file off. The path is not tried here; a bad one shows
  // only when KvLogInfo falls back to stderr.
  logPath() = path ? path : "";
}

// ---- Simulator control

KvHandle KvSimulatorAttach(const char* model) {
  KV_LOCK;
  centerHandle();
  return model ? attach(model) : 0;
}

void KvSimulatorDetach(const char* deviceName) {
  KV_LOCK;
  centerHandle();
  if (deviceName) detach(deviceName);
}

void KvSimulatorDetachAll(void) {
  KV_LOCK;
  // The names are copied out first, so the walk over the device list is over before detach can
  // change that list.
  std::vector<std::string> names;
  for (Handle h : center()->devices)
    if (Device* d = asDevice(h)) names.push_back(d->nameText);
  for (auto& n : names) detach(n);
}

void KvSimulatorSetAttribute(const char* deviceName, const char* key, const char* value) {
  KV_LOCK;
  if (!deviceName || !key) return;
  Handle h = deviceNamed(deviceName);
  Device* d = asDevice(h);
  if (!d) return;
  // A null value removes the attribute, while an empty string is stored as a value like any other.
  if (value) setAttribute(d, key, value);
  else removeAttribute(d, key);
  // Reported whether or not the value differs from the one before.
  simulatorChanged(h, 0x400);
}

void KvSimulatorSetCalibrated(const char* deviceName, bool calibrated) {
  KV_LOCK;
  if (!deviceName) return;
  Handle h = deviceNamed(deviceName);
  if (Device* d = asDevice(h)) {
    // Set before the change is reported, so whoever reacts to the report and asks for the
    // calibration status sees the new value.
    d->calibration = calibrated ? 1 : 0;
    simulatorChanged(h, 1);
  }
}

void KvSimulatorSetSeed(uint64_t seed) {
  KV_LOCK;
  setSeed(seed);
}

void KvSimulatorSetAutoScan(bool on) {
  KV_LOCK;
  centerHandle();
  setAutoScan(on);
}

void KvSimulatorSetNoise(double factor) {
  KV_LOCK;
  setNoise(factor);
}

void KvSimulatorSetDisplayColor(double r, double g, double b) {
  KV_LOCK;
  setDisplayColour(r, g, b);
}

void KvSimulatorSetInstrumentPosition(int64_t x, int64_t y) {
  KV_LOCK;
  setInstrumentPosition(x, y);
}

bool KvSimulatorSetDiffuser(const char* deviceName, const char* position) {
  KV_LOCK;
  if (!deviceName || !position) return false;
  centerHandle();
  return simulatorSetDiffuser(deviceName, position);
}

// Returns the full length of the pattern without the terminator, even when the buffer is too small
// or null, so a caller can ask for the size first. With a pattern of 10 bytes and a size of 4,
// three bytes and a terminator are written and 10 is returned.
int64_t KvSimulatorGetLedPattern(const char* deviceName, char* buffer, int64_t size) {
  KV_LOCK;
  if (!deviceName) return 0;
  const std::string pattern = simulatorLedPattern(deviceName);
  if (buffer && size > 0) {
    // Since size is above 0 here, size - 1 cannot go negative and turn into a huge unsigned
    // number. One byte is kept back for the terminator.
    const size_t n = std::min<size_t>(pattern.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, pattern.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int64_t>(pattern.size());
}

bool KvSimulatorSetLightBox(int64_t box, double kelvin, double luminance, double falloffPercent) {
  KV_LOCK;
  return simulatorSetLightBox(box, kelvin, luminance, falloffPercent);
}

bool KvSimulatorSetLightBoxOn(int64_t box, bool on) {
  KV_LOCK;
  return simulatorSetLightBoxOn(box, on);
}

bool KvSimulatorSetLightBoxTemplate(int64_t rows, int64_t columns, double cellMm) {
  KV_LOCK;
  return simulatorSetLightBoxTemplate(rows, columns, cellMm);
}

bool KvSimulatorSetLightBoxTemplateFromPage(const char* tiffPath, double cellMm) {
  KV_LOCK;
  return tiffPath && simulatorSetLightBoxTemplateFromPage(tiffPath, cellMm);
}

double KvSimulatorLightBoxLevel(int64_t box, double xMm, double yMm) {
  KV_LOCK;
  return simulatorLightBoxLevel(box, xMm, yMm);
}

bool KvSimulatorLightBoxCrossMark(int64_t corner, double* x, double* y) {
  KV_LOCK;
  double px = 0, py = 0;
  // On failure the caller's variables stay untouched. On success either pointer may be null if
  // only one coordinate is wanted.
  if (!simulatorLightBoxCrossMark(corner, px, py)) return false;
  if (x) *x = px;
  if (y) *y = py;
  return true;
}

bool KvSimulatorSetFilm(int64_t media) {
  KV_LOCK;
  return simulatorSetFilm(media);
}

bool KvSimulatorFilmSpectrum(const double* device, int64_t channels, int64_t media, double transmittance[36]) {
  return simulatorFilmSpectrum(device, channels, media, transmittance);
}

void KvSimulatorSetAmbient(double kelvin, double lux) {
  KV_LOCK;
  setAmbientLight(kelvin, lux);
}

void KvSimulatorClearPages(void) {
  KV_LOCK;
  // Page numbers handed out by KvSimulatorAddPage no longer hold after this; the next page added
  // gets number 0 again.
  pages().clear();
}

int64_t KvSimulatorAddPage(int64_t rows, int64_t columns, const double* cmyk) {
  KV_LOCK;
  // The limits keep the page at no more than 1,000,000 patches, so neither the product nor the
  // index 4 * i can overflow.
  if (rows < 1 || columns < 1 || rows > 1000 || columns > 1000 || !cmyk) return -1;
  Page p;
  p.rows = rows;
  p.columns = columns;
  // The caller supplies four numbers per patch, rows * columns patches in all. Patch 2, for
  // example, comes from elements 8 to 11.
  for (int64_t i = 0; i < rows * columns; ++i)
    p.cmyk.push_back({cmyk[4 * i], cmyk[4 * i + 1], cmyk[4 * i + 2], cmyk[4 * i + 3]});
  pages().push_back(std::move(p));
  // The number of the page just added, counted from 0; -1 is kept for refused input.
  return static_cast<int64_t>(pages().size()) - 1;
}

int64_t KvSimulatorAddTIFFPage(const char* path, int64_t rows, int64_t columns, double left, double top, double width,
                               double height) {
  KV_LOCK;
  if (!path) return -1;
  return addTiffPage(path, rows, columns, left, top, width, height);
}

int64_t KvSimulatorPageCount(void) {
  KV_LOCK;
  refreshPress();
  // Press pages take precedence. The pages added by hand are counted only when the press has none.
  return pressPageCount() > 0 ? pressPageCount() : static_cast<int64_t>(pages().size());
}

void KvSimulatorSetHandheldPosition(int64_t page, int64_t row, int64_t patch) {
  KV_LOCK;
  refreshPress();
  // Both names get the same position, and one that is not attached is passed over.
  for (const char* n : {"Za Dav", "Za Dav 3"}) {
    if (Device* d = asDevice(deviceNamed(n))) {
      // Negative numbers become 0. There is no upper limit here, so a position past the end of a
      // page is stored as given.
      d->page = page < 0 ? 0 : page;
      d->row = row < 0 ? 0 : row;
      d->patch = patch < 0 ? 0 : patch;
      d->printRead = d->templateRead = false;
      // The hand is where it was put: a row turned away is not gone back to.
      d->rowTurnedBack = {};
    }
  }
}

void KvSimulatorTriggerReading(const char* deviceName) {
  KV_LOCK;
  if (deviceName) simulatorTrigger(deviceName);
}

void KvSimulatorPressCalibrationButton(const char* deviceName) {
  KV_LOCK;
  if (deviceName) simulatorCalibrationButton(deviceName);
}

void KvSimulatorPressButton(const char* deviceName, const char* button) {
  KV_LOCK;
  if (!deviceName || !button) return;
  // Exact, case-sensitive words that lead to the same two calls as the dedicated functions above.
  // Other words do nothing.
  if (std::string(button) == "calibrate") simulatorCalibrationButton(deviceName);
  else if (std::string(button) == "measure") simulatorTrigger(deviceName);
}

void KvSimulatorSetLaunchError(const char* deviceName, int64_t code) {
  KV_LOCK;
  if (deviceName) simulatorLaunchError(deviceName, code);
}

bool KvSimulatorSetFirmwareVersion(const char* deviceName, const char* version) {
  KV_LOCK;
  return deviceName && version && simulatorSetFirmware(deviceName, version);
}

bool KvSimulatorSetHead(const char* deviceName, const char* head) {
  KV_LOCK;
  return deviceName && head && simulatorSetHead(deviceName, head);
}

void KvSimulatorScriptNextReading(const char* deviceName, int64_t behaviour, int64_t code) {
  KV_LOCK;
  if (!deviceName) return;
  if (Device* d = asDevice(deviceNamed(deviceName))) {
    Script s;
    s.behaviour = behaviour;
    s.code = code;
    // Appended, so several calls line up in the order made, together with those of
    // KvSimulatorScriptNextPatches. The device must be attached already, or the script is dropped.
    d->scripts.push_back(s);
  }
}

void KvSimulatorScriptNextPatches(const char* deviceName, int64_t count, const double* cmyk) {
  KV_LOCK;
  // The cap bounds the memory that one call can ask for. The array must hold 4 * count numbers.
  if (!deviceName || count < 1 || count > 100000 || !cmyk) return;
  if (Device* d = asDevice(deviceNamed(deviceName))) {
    Script s;
    for (int64_t i = 0; i < count; ++i) s.patches.push_back({cmyk[4 * i], cmyk[4 * i + 1], cmyk[4 * i + 2], cmyk[4 * i + 3]});
    d->scripts.push_back(std::move(s));
  }
}

void KvSimulatorScriptCommandFailure(const char* deviceName, const char* command, int64_t code) {
  KV_LOCK;
  // Code 0 is refused, so this call cannot be used to take a scripted failure back.
  if (!deviceName || !command || code == 0) return;
  if (Device* d = asDevice(deviceNamed(deviceName))) {
    std::string c = command;
    // The key is stored in lower case, so "Measure" and "measure" share one entry and a later call
    // replaces the code. The cast is needed because tolower is undefined for negative char values.
    for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    d->commandFailures[c] = code;
  }
}

void KvSimulatorSetTablePage(int64_t page) {
  KV_LOCK;
  refreshPress();
  layTablePage(page);
}

void KvSimulatorTablePatchPosition(int64_t row, int64_t column, double* x, double* y) {
  double px = 0, py = 0;
  tablePosition(row, column, px, py);
  if (x) *x = px;
  if (y) *y = py;
}

void KvSimulatorMoveTableHead(double x, double y) {
  KV_LOCK;
  simulatorMoveHead(x, y);
}

void KvSimulatorInsertChart(int64_t page) {
  KV_LOCK;
  simulatorInsertChart(page);
}

void KvSimulatorRemoveChart(void) {
  KV_LOCK;
  simulatorRemoveChart();
}

void KvSimulatorPrintSpectrum(const double cmyk[4], int64_t condition, double reflectance[36]) {
  if (!cmyk || !reflectance) return;
  auto s = press::reflectance(cmyk, static_cast<int>(condition));
  // Writes cie::kBands numbers. The 36 in the signature is not enforced, as an array parameter is
  // a plain pointer, so the caller must provide the room.
  for (int i = 0; i < cie::kBands; ++i) reflectance[i] = s[i];
}

void KvSimulatorPrintLab(const double cmyk[4], int64_t condition, double lab[3]) {
  if (!cmyk || !lab) return;
  // Derived from the same spectrum that KvSimulatorPrintSpectrum returns, so the two agree for the
  // same ink values and condition.
  auto l = cie::labD50(press::reflectance(cmyk, static_cast<int>(condition)));
  lab[0] = l.L;
  lab[1] = l.a;
  lab[2] = l.b;
}

int64_t KvSimulatorRunUntilIdle(void) {
  {
    KV_LOCK;
    centerHandle();
  }
  return runDue(true);
}

int64_t KvSimulatorRunFor(int64_t milliseconds) {
  {
    KV_LOCK;
    centerHandle();
  }
  // Zero and negative times are passed on as 0.
  return runQueue(milliseconds < 1 ? 0 : milliseconds);
}

int64_t KvSimulatorPendingCount(void) {
  KV_LOCK;
  return pendingCount();
}

int64_t KvSimulatorUserScansUnderWay(void) {
  KV_LOCK;
  return userScansUnderWay();
}

int64_t KvSimulatorRetainCallCount(void) {
  KV_LOCK;
  // KvRetain raises this before it looks at the handle, so calls with 0 or a dead handle are
  // counted too.
  return gRetainCalls;
}

int64_t KvSimulatorReleaseCallCount(void) {
  KV_LOCK;
  return gReleaseCalls;
}

int64_t KvSimulatorGetRetainCount(KvHandle object) {
  KV_LOCK;
  Object* o = find(object);
  // Includes the references held by arrays and other objects, not just the caller's own.
  return o ? o->refs : 0;
}

int64_t KvSimulatorLiveObjectCount(void) {
  KV_LOCK;
  return liveCount();
}

void KvSimulatorReset(void) {
  KV_LOCK;
  centerHandle();
  resetSimulator();
}

} // extern "C"
