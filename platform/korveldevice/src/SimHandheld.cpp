// The handheld spectrophotometers: the simulated user scans rows or reads
// spots of the print, and goes on by itself where a person would.

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "Colorimetry.h"
#include "SimulatorParts.h"

namespace kv::sim {

namespace {

// ---- Third generation: heads and the modes they serve

bool isM3Mode(const std::string& m) { return m == "SingleM3Reflectance" || m == "ScanningM3Reflectance"; }
bool isEmissionMode(const std::string& m) { return m == "SingleEmission" || m == "EmissionScan"; }
bool isAmbientMode(const std::string& m) { return m == "SingleAmbientLight"; }

// A mode can always be set; the reading tells that the head does not fit.
int64_t headFailure(const Device* d) {
  if (d->head.empty()) return 0;
  if (isAmbientMode(d->modeText)) return d->head == "Ambient" ? 0 : int64_t{KV_RESULT_NO_AMBIENT_HEAD};
  if (isM3Mode(d->modeText)) return d->head == "M3" ? 0 : int64_t{KV_RESULT_NO_M3_HEAD};
  return d->head == "Standard" ? 0 : int64_t{KV_RESULT_NO_STANDARD_HEAD};
}

// ---- Light readings: the virtual display and the room's light

// The display's three primaries as emission bands (centre, width nm); their
// gamut holds the sRGB gamut, so every colour of the display is a positive
// mix of them.
constexpr double kPrimaryBands[3][2] = {{610.0, 12.0}, {540.0, 16.0}, {452.0, 10.0}};
constexpr double kLumens = 683.0;  // lm/W at 555 nm
constexpr double kStep = 10.0;     // nm between the reported samples

double wavelength(int band) { return 380.0 + kStep * band; }

// XYZ (cd/m2 or lux) of a spectral radiance or irradiance at the 36 samples.
std::array<double, 3> tristimulus(const cie::Spectrum& s) {
  std::array<double, 3> xyz{};
  for (int i = 0; i < cie::kBands; ++i) {
    xyz[0] += s[static_cast<size_t>(i)] * cie::kXBar[2 * i];
    xyz[1] += s[static_cast<size_t>(i)] * cie::kYBar[2 * i];
    xyz[2] += s[static_cast<size_t>(i)] * cie::kZBar[2 * i];
  }
  for (double& v : xyz) v *= kLumens * kStep;
  return xyz;
}

cie::Spectrum primaryBand(int p) {
  cie::Spectrum s{};
  for (int i = 0; i < cie::kBands; ++i) {
    double t = (wavelength(i) - kPrimaryBands[p][0]) / kPrimaryBands[p][1];
    s[static_cast<size_t>(i)] = std::exp(-0.5 * t * t);
  }
  return s;
}

// The spectral radiance (W/(sr m2 nm)) the display sends for XYZ (cd/m2):
// the mix of its primaries that gives exactly that colour.
cie::Spectrum displaySpectrum(const std::array<double, 3>& xyz) {
  cie::Spectrum bands[3];
  double m[3][3];
  for (int p = 0; p < 3; ++p) {
    bands[p] = primaryBand(p);
    std::array<double, 3> t = tristimulus(bands[p]);
    for (int k = 0; k < 3; ++k) m[k][p] = t[static_cast<size_t>(k)];
  }
  // Cramer's rule for the weights of the three primaries.
  auto det = [](const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  double d = det(m), w[3];
  for (int p = 0; p < 3; ++p) {
    double c[3][3];
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) c[r][k] = k == p ? xyz[static_cast<size_t>(r)] : m[r][k];
    w[p] = std::max(0.0, det(c) / d);
  }
  cie::Spectrum s{};
  for (int p = 0; p < 3; ++p)
    for (int i = 0; i < cie::kBands; ++i) s[static_cast<size_t>(i)] += w[p] * bands[p][static_cast<size_t>(i)];
  return s;
}

// The room's light: a black body of the colour temperature, its spectral
// irradiance (W/(m2 nm)) scaled to the illuminance.
cie::Spectrum roomSpectrum(double kelvin, double lux) {
  constexpr double c2 = 1.4388e-2;  // m K
  cie::Spectrum s{};
  for (int i = 0; i < cie::kBands; ++i) {
    double l = wavelength(i) * 1e-9;
    s[static_cast<size_t>(i)] = 1.0 / (std::pow(l, 5) * (std::exp(c2 / (l * kelvin)) - 1.0));
  }
  double y = tristimulus(s)[1];
  for (double& v : s) v = y > 0 ? v * lux / y : 0.0;
  return s;
}

Handle lightMeasurement(const char* mode, cie::Spectrum s, double lux, const std::string& position) {
  if (double f = noise(); f > 0) {
    std::normal_distribution<double> g(0.0, 1.0);
    double level = 1.0 + 0.002 * f * g(rng());
    for (double& v : s) v *= level;
    lux *= level;
  }
  auto m = std::make_unique<Measurement>();
  m->mode = makeString(mode);
  m->name = makeString("Measurement");
  auto spectral = std::make_unique<MeasurementColor>();
  spectral->colorSpace = makeString("Spectral");
  spectral->values = numberArray(s.data(), cie::kBands);
  setAttr(spectral.get(), "Range", "380,730");
  if (!position.empty()) setAttr(spectral.get(), "Position", position);
  m->colors.push_back(add(std::move(spectral)));
  auto l = std::make_unique<MeasurementColor>();
  l->colorSpace = makeString("LUX");
  l->values = numberArray(&lux, 1);
  m->colors.push_back(add(std::move(l)));
  return add(std::move(m));
}

// An emission reading of the display: its spectral radiance, and as "LUX"
// the illuminance that gives a perfect diffuser the same luminance (pi L).
Handle displayMeasurement(const std::string& position) {
  std::array<double, 3> xyz = displayTristimulus();
  return lightMeasurement("Emissive", displaySpectrum(xyz), M_PI * xyz[1], position);
}

// The positions along the strip of an emission scan, "a;b;c".
std::vector<std::string> scanPositions(Device* d) {
  std::vector<std::string> out;
  std::stringstream ss(attribute(d, "EmissionScanPositions"));
  std::string part;
  double v;
  while (std::getline(ss, part, ';'))
    if (number(part, v)) out.push_back(trim(part));
  return out;
}

// Readings of light; false when the scan found no position to read.
bool lightReading(Device* d, Handle& set) {
  auto s = std::make_unique<MeasurementSet>();
  s->name = makeString("Measurement");
  if (isAmbientMode(d->modeText)) {
    double kelvin, lux;
    roomLight(kelvin, lux);
    s->measurements.push_back(lightMeasurement("Ambient", roomSpectrum(kelvin, lux), lux, {}));
  } else if (d->modeText == "EmissionScan") {
    for (const std::string& p : scanPositions(d)) s->measurements.push_back(displayMeasurement(p));
  } else {
    s->measurements.push_back(displayMeasurement({}));
  }
  bool any = !s->measurements.empty();
  set = add(std::move(s));
  return any;
}

} // namespace

bool knownHead(const std::string& head) {
  return head == "Standard" || head == "M3" || head == "Ambient" || head == "None";
}

std::string headSensorKey(Device* d) {
  return d->head + ";" + (attribute(d, "DeviceTypeKey") == "ZaDav3(LA)" ? "LA" : "SA");
}

bool setHead(const std::string& deviceName, const std::string& head) {
  Handle h = deviceNamed(deviceName);
  Device* d = asDevice(h);
  if (!d || d->head.empty() || !knownHead(head)) return false;
  if (d->head == head) return true;
  d->head = head;
  setAttribute(d, "HeadSensorKey", headSensorKey(d));
  // The M3 head measures M3 only; taking it off leaves M0.
  setAttribute(d, "Illumination", head == "M3" ? "M3" : "M0");
  changed(h, kChangeAttributes);
  return true;
}

bool isSpot(const Device* d) { return d->modeText.rfind("Single", 0) == 0; }
bool isDual(const Device* d) { return d->modeText.find("Dual") != std::string::npos; }

// Which measurement conditions a handheld reports for one scan.
std::vector<int> handheldConditions(Device* d, bool secondPass) {
  if (d->generation == 1) return {0};
  if (d->generation == 3) return isM3Mode(d->modeText) ? std::vector<int>{3} : std::vector<int>{0, 1, 2};
  if (isDual(d)) {
    if (isSpot(d)) return {0, 1, 2};
    // Dual pass: the first pass reads with the UV light only; the second
    // adds the filtered pass and reports all three conditions.
    return secondPass ? std::vector<int>{0, 1, 2} : std::vector<int>{0};
  }
  return {0, 2};
}

// The handheld reads: a patch in spot modes, a row in scanning modes.
void handheldReading(Handle device, Handle command) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d) return;
  if (!d->connected) {
    respond(0, makeResponse(d, command, "Measure", KV_RESULT_NOT_CONNECTED, 0));
    return;
  }
  if (int64_t code = headFailure(d)) {
    respond(0, makeResponse(d, command, "Measure", code, 0));
    return;
  }
  // Light is measured against the black calibration, reflectance against the white.
  const bool light = isEmissionMode(d->modeText) || isAmbientMode(d->modeText);
  if (light ? attribute(d, "IsBlackCalibrated") != "true" : d->calibration != 1) {
    respond(0, makeResponse(d, command, "Measure", KV_RESULT_NOT_CALIBRATED, 0));
    return;
  }
  respond(0, makeResponse(d, command, "BeginMeasure", KV_RESULT_OK, 0));
  Script script = nextScript(d);
  if (script.behaviour == KV_SIM_READ_FAIL) {
    respond(0, makeResponse(d, command, "Measure", script.code ? script.code : int64_t{KV_RESULT_SCAN_FAILED}, 0));
    keepReading(device, 4000);
    return;
  }
  if (light) {
    Handle set = 0;
    bool read = lightReading(d, set);
    respond(0, makeResponse(d, command, "Measure", read ? int64_t{KV_RESULT_OK} : int64_t{KV_RESULT_SCAN_FAILED},
                            read ? set : 0));
    release(set);
    return;
  }
  const Page& page = pageAt(d->page);
  std::vector<Reading> readings;
  bool secondPass = attribute(d, "ScanDirectionKey") == "2";

  if (isSpot(d)) {
    Reading r;
    r.row = d->row;
    r.column = d->patch;
    r.cmyk = script.patches.empty() ? patchAt(page, d->row, d->patch) : script.patches.front();
    readings.push_back(r);
    if (++d->patch >= page.columns) {
      d->patch = 0;
      if (++d->row >= page.rows) {
        d->row = 0;
        d->page = (d->page + 1) % pageCount();
      }
    }
  } else {
    int64_t row = d->row;
    if (script.behaviour == KV_SIM_READ_WRONG_ROW) row = (row + 1 < page.rows) ? row + 1 : row - 1;
    bool fromRight = secondPass;
    if (script.behaviour == KV_SIM_READ_REVERSED) fromRight = !fromRight;
    int64_t count = script.patches.empty() ? page.columns : static_cast<int64_t>(script.patches.size());
    if (script.behaviour == KV_SIM_READ_SHORT) count = std::max<int64_t>(0, count - 1);
    // The instrument recognises the patches by position; a row of another
    // length than it was told to expect is not recognised.
    std::string expected = trim(attribute(d, "PatchesPerLine"));
    double want = 0;
    if (script.behaviour != KV_SIM_READ_SHORT && script.patches.empty() && !expected.empty() &&
        parseNumber(expected, want) && static_cast<int64_t>(want) != count) {
      respond(0, makeResponse(d, command, "Measure", KV_RESULT_SCAN_FAILED, 0));
      return;
    }
    for (int64_t i = 0; i < count; ++i) {
      int64_t c = fromRight ? count - 1 - i : i;
      Reading r;
      r.row = row;
      r.column = c;
      r.cmyk = script.patches.empty() ? patchAt(page, row, c) : script.patches[static_cast<size_t>(c)];
      readings.push_back(r);
    }
    setAttribute(d, "LastScanDirectionKey", fromRight ? "1" : "0");
    // The simulated user moves on once the row is read completely: after the
    // one pass, or after the second of two passes.
    bool done = !isDual(d) || d->generation != 2 || secondPass;
    if (script.behaviour == KV_SIM_READ_NORMAL || script.behaviour == KV_SIM_READ_REVERSED) {
      if (done && ++d->row >= page.rows) {
        d->row = 0;
        d->page = (d->page + 1) % pageCount();
        d->printRead = d->page == 0;
      }
    }
  }
  Handle set = makeSet(readings, handheldConditions(d, secondPass));
  respond(0, makeResponse(d, command, "Measure", KV_RESULT_OK, set));
  release(set);
  keepReading(device, 4000);
}

// The simulated user takes the next reading. After three failures in a row
// signalled by the program it waits for a new mode or a success, so that a
// chart that does not match the print does not loop. A reading due before
// the instrument is calibrated waits for the calibration. Once the print's
// last row is scanned the user is done scanning it, whatever the program
// prepares; spot readings go on, each of the patch under the head.
void scheduleUserReading(Handle device, int64_t delay) {
  Device* d = asDevice(device);
  if (!autoScanning() || !d || d->family != Family::Handheld || d->autoFailures >= 3 || (d->printRead && !isSpot(d)))
    return;
  uint64_t token = ++d->autoToken;
  retain(device);
  queue(delay, [device, token] {
    KV_LOCK;
    // The user reads what lies on the press now: a print laid since the last
    // command puts the head on it.
    refreshPress();
    Device* dd = asDevice(device);
    if (dd && dd->connected && dd->autoToken == token) {
      // Not calibrated yet: the user calibrates first and scans afterwards.
      dd->rowAwaitsCalibration = dd->calibration != 1;
      if (!dd->rowAwaitsCalibration) {
        Handle cmd = userMeasureCommand(dd);
        handheldReading(device, cmd);
        release(cmd);
      }
    }
    release(device);
  });
}

// The second and third generation are told of each row before it is
// scanned; the user scans once the program has prepared it.
bool programPreparesRows(const Device* d) { return !isSpot(d) && d->generation >= 2; }

// Otherwise the user goes on by itself, a reading every few seconds while a
// program listens to the instrument.
void keepReading(Handle device, int64_t delay) {
  Device* d = asDevice(device);
  if (!d || d->family != Family::Handheld || programPreparesRows(d) || !hasResponseObserver(d->nameText)) return;
  scheduleUserReading(device, delay);
}

} // namespace kv::sim

namespace kv {

bool simulatorSetHead(const std::string& deviceName, const std::string& head) { return sim::setHead(deviceName, head); }

} // namespace kv
