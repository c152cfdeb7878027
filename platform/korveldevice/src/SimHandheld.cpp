// The handheld spectrophotometers: the simulated user scans rows or reads
// spots of the print, and goes on by itself where a person would.

#include <algorithm>
#include <array>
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

// Reflectance is measured against the white calibration, the room's light
// against the black; the display against either (the earlier generations
// know only the white one).
bool calibratedForItsMode(Device* d) {
  const bool light = isEmissionMode(d->modeText) || isAmbientMode(d->modeText);
  const bool white = d->calibration == 1, black = attribute(d, "IsBlackCalibrated") == "true";
  return !light ? white : isAmbientMode(d->modeText) ? black : white || black;
}

// A mode can always be set; the reading tells that the head does not fit.
int64_t headFailure(const Device* d) {
  if (d->head.empty()) return 0;
  if (isAmbientMode(d->modeText)) return d->head == "Ambient" ? 0 : int64_t{KV_RESULT_NO_AMBIENT_HEAD};
  if (isM3Mode(d->modeText)) return d->head == "M3" ? 0 : int64_t{KV_RESULT_NO_M3_HEAD};
  return d->head == "Standard" ? 0 : int64_t{KV_RESULT_NO_STANDARD_HEAD};
}

// ---- Light readings: the screen and the room's light

// An emission reading of the display: its spectral radiance, and as "LUX"
// the illuminance that gives a perfect diffuser the same luminance (pi L).
Handle displayMeasurement(const std::string& position) {
  const ScreenLight light = displayLight();
  return lightMeasurement("Emissive", light.spectrum, M_PI * light.xyz[1], position);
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
  } else if (cie::Spectrum box{}; lightBoxSpot(box)) {
    s->measurements.push_back(emissiveMeasurement(box, {}));
  } else {
    s->measurements.push_back(displayMeasurement({}));
  }
  bool any = !s->measurements.empty();
  set = add(std::move(s));
  return any;
}

// An emission scan of the light box's template row; the positions follow
// the answer as a change event, or come first when the script says so.
void lightBoxScanReading(Handle device, Device* d, Handle command, const Script& script) {
  std::vector<LightBoxSample> samples;
  std::string positions;
  const Device::TurnedBack scanned{true, d->page, d->row, d->printRead};
  if (!lightBoxScan(d, script, samples, positions)) {
    respond(0, makeResponse(d, command, "Measure", KV_RESULT_SCAN_FAILED, 0));
    return;
  }
  // A row of the template is kept until the program says how it went, as a
  // film row is: a row it turns away is scanned again, not passed over.
  if (!d->rowTurnedBack.pending &&
      (script.behaviour == KV_SIM_READ_NORMAL || script.behaviour == KV_SIM_READ_POSITIONS_FIRST))
    d->rowTurnedBack = scanned;
  auto s = std::make_unique<MeasurementSet>();
  s->name = makeString("Measurement");
  for (const LightBoxSample& sample : samples)
    s->measurements.push_back(emissiveMeasurement(sample.light, fixed(sample.position, 3)));
  Handle set = add(std::move(s));
  auto tellPositions = [&] {
    setAttribute(d, "EmissionScanPositions", positions);
    changed(device, kChangeAttributes);
  };
  if (script.behaviour == KV_SIM_READ_POSITIONS_FIRST) tellPositions();
  respond(0, makeResponse(d, command, "Measure", KV_RESULT_OK, set));
  if (script.behaviour != KV_SIM_READ_POSITIONS_FIRST) tellPositions();
  release(set);
}

// How many patches a row scan reads of a row of that many columns; false
// when the instrument does not recognise the row. It recognises the patches
// by position: told fewer than the row's places it reads the patches printed
// from the row's start (a short row, paper after it); a row shorter than it
// was told is not recognised.
bool patchesOnRow(Device* d, const Script& script, int64_t columns, int64_t& count) {
  count = script.patches.empty() ? columns : static_cast<int64_t>(script.patches.size());
  if (script.behaviour == KV_SIM_READ_SHORT) count = std::max<int64_t>(0, count - 1);
  const std::string expected = trim(attribute(d, "PatchesPerLine"));
  double want = 0;
  if (script.behaviour != KV_SIM_READ_SHORT && script.patches.empty() && !expected.empty() &&
      parseNumber(expected, want) && static_cast<int64_t>(want) != count) {
    if (want < 1 || static_cast<int64_t>(want) > count) return false;
    count = static_cast<int64_t>(want);
  }
  return true;
}

// The film's patches are told apart by the dark gaps between them.
bool readsFilmPatches(Device* d) {
  return film() >= 0 && attribute(d, "RecognitionKey") == "RecognitionPositionDark";
}

// An emission scan of a row of the film on the light box: one sample per
// patch, the box's light through it.
void filmScanReading(Handle device, Device* d, Handle command, const Script& script) {
  // The film lies on the template: its rows are those of the print's pages
  // after it.
  if (pageAt(d->page).lightBoxTemplate && pageCount() > 1) {
    d->page = (d->page + 1) % pageCount();
    d->row = 0;
    // Asked for a film row, the user scans the one left at there.
    if (cameToTheKeptSecondChart(d)) d->printRead = d->restsOnKeptSheet = false;
  }
  const Page& page = pageAt(d->page);
  int64_t row = d->row;
  if (script.behaviour == KV_SIM_READ_WRONG_ROW) row = (row + 1 < page.rows) ? row + 1 : row - 1;
  int64_t count = 0;
  cie::Spectrum probe{};
  if (page.rows < 1 || page.columns < 1 || !lightBoxLightAt(0.5, 0.5, probe) ||
      !patchesOnRow(d, script, page.columns, count) || count < 1) {
    respond(0, makeResponse(d, command, "Measure", KV_RESULT_SCAN_FAILED, 0));
    return;
  }
  const bool fromRight = script.behaviour == KV_SIM_READ_REVERSED;
  const double v = (row + 0.5) / double(page.rows);
  auto through = [&](const std::array<double, 4>& cmyk, double u) {
    cie::Spectrum light{};
    lightThroughFilm(cmyk, u, v, light);
    return emissiveMeasurement(light, {});
  };
  auto s = std::make_unique<MeasurementSet>();
  s->name = makeString("Measurement");
  // The extra sample is the bare base where the scan starts, before the
  // first patch it meets.
  if (script.behaviour == KV_SIM_READ_EXTRA_FIRST)
    s->measurements.push_back(through({0, 0, 0, 0}, fromRight ? 1.0 : 0.0));
  for (int64_t i = 0; i < count; ++i) {
    const int64_t c = fromRight ? count - 1 - i : i;
    const std::array<double, 4> cmyk =
        script.patches.empty() ? patchAt(page, row, c) : script.patches[static_cast<size_t>(c)];
    s->measurements.push_back(through(cmyk, (c + 0.5) / double(page.columns)));
  }
  setAttribute(d, "LastScanDirectionKey", fromRight ? "1" : "0");
  const int64_t b = script.behaviour;
  // A row scanned with no word yet on an earlier one (the program's page was
  // left while the user went on) keeps the earlier row: it is the one the
  // program still asks for.
  const bool earlierUnanswered = d->rowTurnedBack.pending;
  if (!earlierUnanswered) d->rowTurnedBack = {};
  if (b == KV_SIM_READ_NORMAL || b == KV_SIM_READ_REVERSED || b == KV_SIM_READ_EXTRA_FIRST) {
    // Kept until the program says how the row went, as on paper: a row it
    // turns away is scanned again, so the rows come in the order it asks.
    if (!earlierUnanswered) d->rowTurnedBack = {true, d->page, d->row, d->printRead};
    if (++d->row >= page.rows) {
      d->row = 0;
      d->page = (d->page + 1) % pageCount();
      d->printRead = d->page == 0;
      if (d->printRead || cameToTheKeptSecondChart(d)) filmChartScanned();
    }
  }
  Handle set = add(std::move(s));
  respond(0, makeResponse(d, command, "Measure", KV_RESULT_OK, set));
  release(set);
}

} // namespace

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

Handle emissiveMeasurement(const cie::Spectrum& light, const std::string& position) {
  return lightMeasurement("Emissive", light, M_PI * cie::luminousTristimulus(light)[1], position);
}

bool measuresLight(const Device* d) { return isEmissionMode(d->modeText) || isAmbientMode(d->modeText); }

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
  const bool light = isEmissionMode(d->modeText) || isAmbientMode(d->modeText);
  if (!calibratedForItsMode(d)) {
    respond(0, makeResponse(d, command, "Measure", KV_RESULT_NOT_CALIBRATED, 0));
    return;
  }
  scanTheRowStillAsked(d);
  d->rowAskedWhileAway = false;  // the row asked is scanned, by hand or not
  respond(0, makeResponse(d, command, "BeginMeasure", KV_RESULT_OK, 0));
  // A row scan waits for the program's word on it.
  if (!isSpot(d)) d->verdictDue = true;
  Script script = nextScript(d);
  if (script.behaviour == KV_SIM_READ_FAIL) {
    respond(0, makeResponse(d, command, "Measure", script.code ? script.code : int64_t{KV_RESULT_SCAN_FAILED}, 0));
    keepReading(device, 4000);
    return;
  }
  if (light && d->modeText == "EmissionScan" && onLightBox()) {
    if (readsFilmPatches(d))
      filmScanReading(device, d, command, script);
    else
      lightBoxScanReading(device, d, command, script);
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
    // With film laid the spot reads the back of its base; on a light box it
    // lies on the box's surface. Neither is a patch of the chart.
    bool back = false;
    if (script.patches.empty()) spotSurface(r, back);
    readings.push_back(r);
    if (!back && ++d->patch >= page.columns) {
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
    int64_t count = 0;
    if (!patchesOnRow(d, script, page.columns, count)) {
      respond(0, makeResponse(d, command, "Measure", KV_RESULT_SCAN_FAILED, 0));
      return;
    }
    const std::string expected = trim(attribute(d, "PatchesPerLine"));
    // The first generation is never told the row's length: it recognises
    // the patches printed on the row, and the paper after the last of them
    // (a chart's short last row) is no patch to it.
    if (d->generation == 1 && script.behaviour != KV_SIM_READ_SHORT && script.patches.empty() && expected.empty()) {
      while (count > 0 && patchAt(page, row, count - 1) == std::array<double, 4>{0, 0, 0, 0}) --count;
      if (count == 0) {
        respond(0, makeResponse(d, command, "Measure", KV_RESULT_SCAN_FAILED, 0));
        return;
      }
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
    d->rowTurnedBack = {};
    if (script.behaviour == KV_SIM_READ_NORMAL || script.behaviour == KV_SIM_READ_REVERSED) {
      // Kept until the program says how the row went: a row it turns away
      // is scanned again.
      if (done) d->rowTurnedBack = {true, d->page, d->row, d->printRead};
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

// Whether the print's rows hold the patches of the row the program prepared
// for a reflective row scan; spot, light and film readings need no such fit.
bool printFitsRow(Device* d) {
  if (!programPreparesRows(d) || d->modeText.rfind("Scanning", 0) != 0 || film() >= 0) return true;
  double want = 0;
  const std::string expected = trim(attribute(d, "PatchesPerLine"));
  if (expected.empty() || !parseNumber(expected, want)) return true;
  return static_cast<int64_t>(want) <= pageAt(d->page).columns;
}

// Before a row of the print is scanned the user looks at the page: where it
// names the row it asks for, that row is the one scanned, whatever the
// user's own count says (a chart loaded part-measured goes on at its first
// row without readings, a page come back to asks for its row anew).
namespace {
void followTheRowAskedOnScreen(Device* d) {
  if (!programPreparesRows(d) || d->modeText.rfind("Scanning", 0) != 0 || film() >= 0 || onLightBox()) return;
  int64_t page = 0, row = 0;
  if (!rowAskedOnScreen(page, row) || page > pageCount() || row > pageAt(page - 1).rows) return;
  d->page = page - 1;
  d->row = row - 1;
}
} // namespace

// The simulated user takes the next reading. After three failures in a row
// signalled by the program it waits for a new mode, a success, a new print
// or a row the page asks for anew, so that a chart that does not match the
// print does not loop. A reading due before
// the instrument is calibrated waits for the calibration. Once the print's
// last row is scanned the user is done scanning it, whatever the program
// prepares; spot readings go on, each of the patch under the head.
void scheduleUserReading(Handle device, int64_t delay) {
  Device* d = asDevice(device);
  if (!autoScanning() || !d || d->family != Family::Handheld || d->autoFailures >= 3 || (d->printRead && !isSpot(d)))
    return;
  if (d->templateRead && d->modeText == "EmissionScan" && onLightBox() && !readsFilmPatches(d)) return;
  uint64_t token = ++d->autoToken;
  retain(device);
  userScanPlanned();
  queue(delay, [device, token] {
    KV_LOCK;
    bool scanned = false;
    // The user reads what lies on the press now: a print laid since the last
    // command puts the head on it.
    refreshPress();
    Device* dd = asDevice(device);
    // The template read meanwhile (the user scanned its last row by hand):
    // there is no row of it left to scan, as when the scan was planned.
    const bool templateDone =
        dd && dd->templateRead && dd->modeText == "EmissionScan" && onLightBox() && !readsFilmPatches(dd);
    if (dd && dd->connected && dd->autoToken == token && !templateDone) {
      // Not calibrated yet: the user calibrates first and scans afterwards.
      // A row the program prepared is scanned once the instrument can
      // measure it (an emission scan against the black calibration too);
      // a spot waits for the white one.
      dd->rowAwaitsCalibration = programPreparesRows(dd) ? !calibratedForItsMode(dd) : dd->calibration != 1;
      if (!dd->rowAwaitsCalibration && !printFitsRow(dd)) {
        // The print on the press has shorter rows than the chart the page
        // shows: the user draws nothing along it and waits for the chart's
        // own print (a new print, or the page asking for a row anew).
      } else if (!dd->rowAwaitsCalibration) {
        followTheRowAskedOnScreen(dd);
        Handle cmd = userMeasureCommand(dd);
        handheldReading(device, cmd);
        release(cmd);
        scanned = true;
      }
    }
    // The scan's answers are queued now, each due at once: it has landed
    // once they are delivered.
    if (scanned)
      queue(0, [] {
        KV_LOCK;
        userScanLanded();
      });
    else
      userScanLanded();
    release(device);
  });
}

// The second and third generation are told of each row before it is
// scanned; the user scans once the program has prepared it.
bool programPreparesRows(const Device* d) { return !isSpot(d) && d->generation >= 2; }

// Otherwise the user goes on by itself, a reading every few seconds of real
// time while a program listens to the instrument: at a test's pace too, so
// that they fall between the program's steps as often as a person's do.
void keepReading(Handle device, int64_t delay) {
  Device* d = asDevice(device);
  if (!d || d->family != Family::Handheld || programPreparesRows(d) || !hasResponseObserver(d->nameText)) return;
  scheduleUserReading(device, atRealPace(delay));
}

} // namespace kv::sim

namespace kv {

bool simulatorSetHead(const std::string& deviceName, const std::string& head) { return sim::setHead(deviceName, head); }

} // namespace kv
