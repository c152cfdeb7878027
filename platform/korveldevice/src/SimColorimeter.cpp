// The display colorimeters: they read the screen under them (or a colour a
// test sets) through the correction matrix selected for the display's
// technology, and the room's light in ambient mode.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "Settable.h"
#include "SimulatorParts.h"

namespace kv::sim {

namespace {

// The matrix that fits the virtual display's white LED backlight; any other
// moves the chromaticity by this much.
const char* const kNativeMatrix = "Generic Type 9";
constexpr double kMatrixShift = 0.005;

// The matrices every colorimeter stores: the generic ones, and one it lists
// but cannot use (type -1).
struct StoredMatrix {
  std::string type, key;
};
std::vector<StoredMatrix> builtInMatrices() {
  std::vector<StoredMatrix> m;
  for (int i = 1; i <= 23; ++i) m.push_back({"0", "Generic Type " + std::to_string(i)});
  m.push_back({"0", "__Generic CMF__"});
  m.push_back({"0", "WAC1057"});
  m.push_back({"-1", "IOD210A"});
  return m;
}

std::vector<StoredMatrix> matrices(Device* d) {
  std::vector<StoredMatrix> m = builtInMatrices();
  for (const std::string& k : d->addedMatrices) m.push_back({"1", k});
  return m;
}

bool usableMatrix(Device* d, const std::string& key) {
  for (const StoredMatrix& m : matrices(d))
    if (m.key == key) return m.type != "-1";
  return false;
}

// A stable direction per matrix key, so a wrong matrix always errs the same way.
double shiftAngle(const std::string& key) {
  uint32_t h = 2166136261u;
  for (unsigned char c : key) h = (h ^ c) * 16777619u;
  return 2.0 * M_PI * static_cast<double>(h % 360u) / 360.0;
}

// Moves the chromaticity (x, y) by (dx, dy), or as far as it can go that
// way: a reading that errs is still light, with x, y and z = 1 - x - y at
// least 0. Past that edge a saturated primary would come back with a
// negative Z, which no instrument gives and the program refuses.
void shiftWithinChromaticities(double& x, double& y, double dx, double dy) {
  constexpr double kLeast = 1e-6;  // y divides: it stays above 0
  double t = 1.0;
  if (dx + dy > 0) t = std::min(t, std::max(0.0, 1.0 - x - y) / (dx + dy));
  if (dx < 0) t = std::min(t, std::max(0.0, x) / -dx);
  if (dy < 0) t = std::min(t, std::max(0.0, y - kLeast) / -dy);
  x += t * dx;
  y += t * dy;
}

Handle colour(const char* space, const double* v, int n) {
  auto c = std::make_unique<MeasurementColor>();
  c->colorSpace = makeString(space);
  c->values = numberArray(v, n);
  return add(std::move(c));
}

Handle oneMeasurement(const char* mode, std::vector<Handle> colours) {
  auto m = std::make_unique<Measurement>();
  m->mode = makeString(mode);
  m->name = makeString("Measurement");
  m->colors = std::move(colours);
  auto s = std::make_unique<MeasurementSet>();
  s->name = makeString("Measurement");
  s->measurements.push_back(add(std::move(m)));
  return add(std::move(s));
}

// What the colorimeter reads off the display: XYZ in cd/m2 and yxY.
Handle emissiveReading(Device* d) {
  std::array<double, 3> shown = displayLight().xyz;
  double sum = shown[0] + shown[1] + shown[2];
  // Off every screen it sees no light, of no colour in particular.
  double x = sum > 0 ? shown[0] / sum : 1.0 / 3, y = sum > 0 ? shown[1] / sum : 1.0 / 3, Y = shown[1];
  std::string key = attribute(d, "Calibration_InternalKey");
  if (key != kNativeMatrix) {
    double a = shiftAngle(key);
    shiftWithinChromaticities(x, y, kMatrixShift * std::cos(a), kMatrixShift * std::sin(a));
  }
  if (double f = noise(); f > 0) {
    std::normal_distribution<double> g(0.0, 1.0);
    Y *= 1.0 + 0.001 * f * g(rng());
    const double dx = 0.0002 * f * g(rng());
    shiftWithinChromaticities(x, y, dx, 0.0002 * f * g(rng()));
  }
  // At the edge z is 0, not the rounding just below it.
  double out[3] = {x * Y / y, Y, std::max(0.0, 1.0 - x - y) * Y / y};
  double yxY[3] = {y, x, Y};
  Handle hx = colour("XYZ", out, 3), hy = colour("yxY", yxY, 3);
  for (Handle h : {hx, hy}) {
    auto* c = as<MeasurementColor>(h, Kind::MeasurementColor);
    setAttr(c, "Obs", "2");
    setAttr(c, "ScreenMeasureMode", attribute(d, "ScreenMeasureMode"));
  }
  Handle set = oneMeasurement("Emissive", {hx, hy});
  return set;
}

// What the colorimeter reads of the room through its diffuser: the
// illuminance with its chromaticity, XYZ and yxY in lux (Y the illuminance),
// and "LUX".
Handle ambientReading() {
  double kelvin, lux;
  roomLight(kelvin, lux);
  if (double f = noise(); f > 0) {
    std::normal_distribution<double> g(0.0, 1.0);
    lux = std::max(0.0, lux * (1.0 + 0.002 * f * g(rng())));
  }
  // The chromaticity of the room's light, whatever its level (none reads
  // x = y = 1/3, as the screen does).
  const std::array<double, 3> unit = cie::luminousTristimulus(roomSpectrum(kelvin, 1.0));
  const double sum = unit[0] + unit[1] + unit[2];
  const double x = sum > 0 ? unit[0] / sum : 1.0 / 3, y = sum > 0 ? unit[1] / sum : 1.0 / 3;
  double xyz[3] = {x * lux / y, lux, std::max(0.0, 1.0 - x - y) * lux / y};
  double yxY[3] = {y, x, lux};
  Handle hx = colour("XYZ", xyz, 3), hy = colour("yxY", yxY, 3);
  for (Handle h : {hx, hy}) setAttr(as<MeasurementColor>(h, Kind::MeasurementColor), "Obs", "2");
  return oneMeasurement("Ambient", {hx, hy, colour("LUX", &lux, 1)});
}

// The matrix key a correction file brings: its name without the folder and
// the extension.
std::string matrixKeyOfFile(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  return trim(name);
}

bool ledValues(Handle command) {
  std::string config = arg(command, "LEDConfig");
  if (config != "FLASH" && config != "PULSE" && config != "OFF") return false;
  double off, on, repetition;
  if (!number(arg(command, "LEDOffTime"), off) || !number(arg(command, "LEDOnTime"), on) ||
      !number(arg(command, "LEDRepetition"), repetition))
    return false;
  return off >= 0 && off <= 60 && on >= 0 && on <= 60 && repetition >= 0 && repetition <= 255 &&
         repetition == std::floor(repetition);
}

// The program asks for the diffuser to be turned with a quick flash that
// goes on; one or two flashes mark a reading and the end of a run.
bool asksForDiffuserTurn(Handle command) {
  double repetition = 0;
  return arg(command, "LEDConfig") == "FLASH" && number(arg(command, "LEDRepetition"), repetition) && repetition > 2;
}

// The pause before the acting user has turned the diffuser.
constexpr int64_t kDiffuserTurnMs = 1500;

// The acting user turns the diffuser to the position it is not in, after a
// pause, unless the program has set the indicator otherwise meanwhile.
void turnDiffuserWhenAsked(Handle device, Device* d) {
  const uint64_t token = ++d->autoToken;
  if (!turnsDiffuser()) return;
  const std::string turned = d->modeText == "SingleAmbientLight" ? "SingleEmission" : "SingleAmbientLight";
  retain(device);
  queue(kDiffuserTurnMs, [device, token, turned] {
    KV_LOCK;
    Device* dd = asDevice(device);
    if (dd && dd->connected && dd->autoToken == token && dd->modeText != turned) {
      setMode(dd, turned);
      changed(device, kChangeMode);
    }
    release(device);
  });
}

} // namespace

std::string configureColorimeter(Device* d, int generation, bool plus) {
  d->nameText = generation == 3 ? "Qed3" : "Qe Display";
  d->modeList = {"SingleEmission", "SingleAmbientLight"};
  d->modeText = "SingleEmission";
  d->calibration = 1;  // a colorimeter needs no white calibration
  d->serial = makeString(nextSerial(generation == 3 ? (plus ? "PL" : "QD3") : "QD"));
  setAttribute(d, "Calibration_InternalKey", kNativeMatrix);
  setAttribute(d, "ScreenMeasureMode", "LCD");
  // Only the third generation says whether it has the all-in-one mode.
  if (generation == 3) setAttribute(d, "AIOModeSupported", plus ? "true" : "false");
  return generation == 3 ? (plus ? "QeDisplay 3 PLUS" : "QeDisplay 3") : "QeDisplay";
}

bool colorimeterAccepts(Device* d, const std::string& key, const std::string& value, std::string& canonical) {
  if (sameTextAnyCase(key, "Calibration_InternalKey")) {
    if (!usableMatrix(d, value)) return false;
    canonical = "Calibration_InternalKey";
    return true;
  }
  if (!acceptsSetting(InstrumentKind::Colorimeter, d->generation, key, value, canonical)) return false;
  // The all-in-one mode only where the instrument says it has it.
  if (canonical == "ScreenMeasureMode" && value == "AIO")
    return attribute(d, "AIOModeSupported") == "true";
  return true;
}

std::vector<std::string> colorimeterCommands() { return {"GetCalibrations", "SetLed", "AddCalibrationFromFile"}; }

bool colorimeterCommand(Handle device, Device* d, Handle command, const std::string& lname) {
  auto answer = [&](int64_t code, Handle set = 0, const std::string& rename = {}, int64_t delay = 0) {
    respond(delay, makeResponse(d, command, rename, code, set));
  };
  if (lname == "getcalibrations") {
    Handle list = makeArray({});
    for (const StoredMatrix& m : matrices(d)) {
      auto entry = std::make_unique<Dictionary>();
      Handle type = makeString(m.type), key = makeString(m.key);
      entry->pairs.set("Type", type);
      entry->pairs.set("InternalKey", key);
      release(type);
      release(key);
      Handle e = add(std::move(entry));
      asArray(list)->items.push_back(e);
    }
    auto data = std::make_unique<Data>();
    data->bytes = encodeJson(list);
    release(list);
    Handle response = makeResponse(d, command, {}, KV_RESULT_OK, 0);
    as<Response>(response, Kind::Response)->data = add(std::move(data));
    respond(200, response);
    return true;
  }
  if (lname == "setled") {
    const bool ok = ledValues(command);
    if (ok) {
      d->led = arg(command, "LEDConfig") + " " + arg(command, "LEDOffTime") + " " + arg(command, "LEDOnTime") + " " +
               arg(command, "LEDRepetition");
      if (asksForDiffuserTurn(command))
        turnDiffuserWhenAsked(device, d);
      else
        ++d->autoToken;  // any other pattern: nothing left to turn
    }
    answer(ok ? int64_t{KV_RESULT_OK} : int64_t{KV_RESULT_BAD_ARGUMENT}, 0, {}, 50);
    return true;
  }
  if (lname == "addcalibrationfromfile") {
    std::string path = arg(command, "filename");
    std::ifstream in(path, std::ios::binary);
    std::string key = matrixKeyOfFile(path);
    if (path.empty() || !in || in.peek() == std::ifstream::traits_type::eof() || key.empty()) {
      answer(KV_RESULT_CALIBRATION_FILE_UNREADABLE, 0, {}, 100);
      return true;
    }
    bool known = false;
    for (const StoredMatrix& m : matrices(d)) known = known || m.key == key;
    if (!known) {
      d->addedMatrices.push_back(key);
      changed(device, kChangeAttributes);
    }
    answer(KV_RESULT_OK, 0, {}, 100);
    return true;
  }
  if (lname == "measure") {
    retain(device);
    retain(command);
    queue(700, [device, command] {
      colorimeterMeasure(device, command);
      KV_LOCK;
      release(command);
      release(device);
    });
    return true;
  }
  return false;
}

void colorimeterMeasure(Handle device, Handle command) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d) return;
  auto answer = [&](int64_t code, Handle set) { respond(0, makeResponse(d, command, "Measure", code, set)); };
  if (!d->connected) return answer(KV_RESULT_NOT_CONNECTED, 0);
  respond(0, makeResponse(d, command, "BeginMeasure", KV_RESULT_OK, 0));
  Script script = nextScript(d);
  if (script.behaviour == KV_SIM_READ_FAIL) return answer(script.code ? script.code : int64_t{KV_RESULT_FAILED}, 0);
  Handle set = d->modeText == "SingleAmbientLight" ? ambientReading() : emissiveReading(d);
  answer(KV_RESULT_OK, set);
  release(set);
}

bool setDiffuser(const std::string& deviceName, const std::string& position) {
  if (position != "display" && position != "ambient") return false;
  Handle h = deviceNamed(deviceName);
  Device* d = asDevice(h);
  if (!d || d->family != Family::Colorimeter) return false;
  const std::string mode = position == "ambient" ? "SingleAmbientLight" : "SingleEmission";
  if (d->modeText != mode) {
    setMode(d, mode);
    changed(h, kChangeMode);
  }
  return true;
}

std::string ledPattern(const std::string& deviceName) {
  Device* d = asDevice(deviceNamed(deviceName));
  if (d && d->family == Family::Handheld) return attribute(d, "IndicatorLedKey");
  return d && d->family == Family::Colorimeter ? d->led : std::string();
}

} // namespace kv::sim

namespace kv {

std::string simulatorLedPattern(const std::string& deviceName) { return sim::ledPattern(deviceName); }

bool simulatorSetDiffuser(const std::string& deviceName, const std::string& position) {
  return sim::setDiffuser(deviceName, position);
}

} // namespace kv
