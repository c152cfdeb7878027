// The scanning table: the head follows the grid its three taught corners span
// and reads the patch of the page on the table under each position.

#include <algorithm>
#include <cmath>
#include <string>

#include "SimulatorParts.h"

namespace kv::sim {

// ---- The scanning table

// Where the first patch of the page on the table lies (mm), and the pitch
// of a page that does not say how its patches are printed.
constexpr double kTableLeft = 25.0, kTableTop = 30.0, kTablePitchX = 7.0, kTablePitchY = 7.5;

// The page's patch pitch on the table: as the page is printed, so that the
// head taught on its corner patches spans the printed chart.
void tablePitch(const Page& p, double& across, double& down) {
  across = p.pitchXMm > 0 ? p.pitchXMm : kTablePitchX;
  down = p.pitchYMm > 0 ? p.pitchYMm : kTablePitchY;
}

void tablePatchPosition(int64_t row, int64_t column, double& x, double& y) {
  // Over the light box the cells are the template's.
  if (templateCellOnTable(row, column, x, y)) return;
  double across = 0, down = 0;
  tablePitch(pageAt(tablePage()), across, down);
  x = kTableLeft + across * static_cast<double>(column);
  y = kTableTop + down * static_cast<double>(row);
}

// The patch under a head position: the nearest patch centre within half a pitch.
std::array<double, 4> tablePatchUnder(double x, double y) {
  const Page& p = pageAt(tablePage());
  double across = 0, down = 0;
  tablePitch(p, across, down);
  double c = std::round((x - kTableLeft) / across), r = std::round((y - kTableTop) / down);
  return patchAt(p, static_cast<int64_t>(r), static_cast<int64_t>(c));
}

// The measurement condition of the table's reading, or the head's failure.
// The first and second generation read M0 ("IlluminationMode" "1") or M2
// ("0"); the third reads the "Illumination" set, M3 with the M3 head only.
int64_t tableCondition(Device* d, int& condition) {
  if (d->generation < 3) {
    condition = attribute(d, "IlluminationMode") == "0" ? 2 : 0;
    return 0;
  }
  std::string ill = attribute(d, "Illumination");
  if (ill == "M3") {
    condition = 3;
    return d->head == "M3" ? 0 : int64_t{KV_RESULT_NO_M3_HEAD};
  }
  condition = ill == "M1" ? 1 : (ill == "M2" ? 2 : 0);
  return d->head.empty() || d->head == "Standard" ? 0 : int64_t{KV_RESULT_NO_STANDARD_HEAD};
}

// The light the table's handheld reads at a head position: box 0's light
// through the film patch under it (the bare box without film); none off the
// box or while it is off.
cie::Spectrum tableLightAt(double x, double y) {
  cie::Spectrum light{};
  double u = 0, v = 0;
  if (!tableOnTemplate(x, y, u, v)) return light;
  const std::array<double, 4> cmyk = film() >= 0 ? filmPatchAt(pageAt(tablePage()), u, v) : std::array<double, 4>{};
  lightThroughFilm(cmyk, u, v, light);
  return light;
}

// An emission reading of the table: the light, told where it was taken.
Handle tableEmission(const Reading& r) {
  Handle h = emissiveMeasurement(tableLightAt(r.x, r.y), {});
  if (auto* m = as<Measurement>(h, Kind::Measurement))
    for (Handle c : m->colors)
      if (auto* colour = as<MeasurementColor>(c, Kind::MeasurementColor)) {
        setAttr(colour, "Row", std::to_string(r.row));
        setAttr(colour, "Column", std::to_string(r.column));
        setAttr(colour, "x", fixed(r.x, 2));
        setAttr(colour, "y", fixed(r.y, 2));
      }
  return h;
}

bool tableEmissionMode(const Device* d) { return d->modeText == "SingleEmission" || d->modeText == "EmissionScan"; }

// The dual modes read every patch in two passes, UV light first: M0, M1 and
// M2 at once. The dual spot reads a row patch by patch, the head stopping
// on each, as the dual scan reads it on the move.
bool tableDualMode(const Device* d) {
  return d->modeText == "ScanningReflectanceDual" || d->modeText == "SingleReflectanceDual";
}
bool tableRowMode(const Device* d) {
  return d->modeText.find("Scanning") == 0 || d->modeText == "EmissionScan" || d->modeText == "SingleReflectanceDual";
}

// An optional whole-number argument within bounds; absent gives the fallback.
bool wholeArgument(Handle command, const char* key, double low, double high, double fallback, double& v) {
  std::string text = arg(command, key);
  if (trim(text).empty()) {
    v = fallback;
    return true;
  }
  return number(text, v) && v >= low && v <= high && v == std::floor(v);
}

void tableMeasure(Handle device, Handle command, bool button) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d) return;
  if (!button) {
    // A row stopped by "CancelMeasure" has had its answer.
    auto under = std::find(d->tableRows.begin(), d->tableRows.end(), command);
    if (under == d->tableRows.end()) return;
    d->tableRows.erase(under);
  }
  auto fail = [&](int64_t code) { respond(0, makeResponse(d, command, "Measure", code, 0)); };
  if (!d->connected) return fail(KV_RESULT_NOT_CONNECTED);
  if (trim(attribute(d, "ZaDavSerialNumber")).empty()) return fail(KV_RESULT_FAILED);
  int condition = 0;
  if (int64_t code = tableCondition(d, condition)) return fail(code);
  if (d->calibration != 1) return fail(KV_RESULT_NOT_CALIBRATED);
  respond(0, makeResponse(d, command, "BeginMeasure", KV_RESULT_OK, 0));
  Script script = nextScript(d);
  if (script.behaviour == KV_SIM_READ_FAIL) return fail(script.code ? script.code : int64_t{KV_RESULT_FAILED});

  std::vector<Reading> readings;
  if (button) {
    // The user pressed the instrument's button: one reading where the head is.
    // A press teaches a chart's corners anew: its scan starts at its first
    // row, also after a scan that was stopped part-way.
    d->row = 0;
    Reading r;
    r.position = true;
    r.x = d->headX;
    r.y = d->headY;
    r.cmyk = tablePatchUnder(d->headX, d->headY);
    // Over the light box or film the spot reads what lies under the head,
    // as the handheld does.
    bool back = false;
    spotSurface(r, back);
    // A spot answer carries the head's position first, then the reading.
    readings.push_back(r);
    readings.push_back(r);
  } else {
    if (!tableRowMode(d)) return fail(KV_RESULT_BAD_ARGUMENT);
    double tlx, tly, blx, bly, brx, bry, rows, columns, rowToScan, lastColumns, perSpot;
    if (!number(arg(command, "TopLeftX"), tlx) || !number(arg(command, "TopLeftY"), tly) ||
        !number(arg(command, "BotLeftX"), blx) || !number(arg(command, "BotLeftY"), bly) ||
        !number(arg(command, "BotRightX"), brx) || !number(arg(command, "BotRightY"), bry) ||
        !wholeArgument(command, "Rows", 1, 1000, 0, rows) || !wholeArgument(command, "Columns", 1, 1000, 0, columns) ||
        rows < 1 || columns < 1)
      return fail(KV_RESULT_BAD_ARGUMENT);
    // Without a row to scan the table goes on with its own next row.
    if (!wholeArgument(command, "RowToScan", 0, rows - 1, static_cast<double>(d->row), rowToScan) ||
        rowToScan >= rows || !wholeArgument(command, "ColumnsInLastRow", 0, columns, columns, lastColumns) ||
        !wholeArgument(command, "MeasurementsPerSpot", 0, 100, 1, perSpot))
      return fail(KV_RESULT_BAD_ARGUMENT);
    int64_t nr = static_cast<int64_t>(rows), nc = static_cast<int64_t>(columns), row = static_cast<int64_t>(rowToScan);
    int64_t due = row;
    if (script.behaviour == KV_SIM_READ_WRONG_ROW) row = (row + 1 < nr) ? row + 1 : row - 1;
    // The head follows the grid that the three taught corners span.
    double fr = nr > 1 ? static_cast<double>(row) / static_cast<double>(nr - 1) : 0.0;
    // The last row of a chart may be shorter than the others (0: it is not).
    int64_t count = row == nr - 1 && lastColumns > 0 ? static_cast<int64_t>(lastColumns) : nc;
    if (script.behaviour == KV_SIM_READ_SHORT) count = std::max<int64_t>(0, count - 1);
    for (int64_t c = 0; c < count; ++c) {
      double fc = nc > 1 ? static_cast<double>(c) / static_cast<double>(nc - 1) : 0.0;
      Reading r;
      r.position = true;
      r.x = tlx + (blx - tlx) * fr + (brx - blx) * fc;
      r.y = tly + (bly - tly) * fr + (bry - bly) * fc;
      r.row = row;
      r.column = c;
      r.samples = std::max(1, static_cast<int>(perSpot));
      r.cmyk = script.patches.empty() ? tablePatchUnder(r.x, r.y) : script.patches[static_cast<size_t>(c) % script.patches.size()];
      readings.push_back(r);
    }
    if (!readings.empty()) {
      d->headX = readings.back().x;
      d->headY = readings.back().y;
    }
    d->row = due + 1 < nr ? due + 1 : 0;
    if (due + 1 >= nr && script.behaviour == KV_SIM_READ_NORMAL) d->tablePageDone = true;
  }
  // The table's handheld reads one pass, in the condition set, or the light.
  Handle set = 0;
  if (tableEmissionMode(d)) {
    auto lights = std::make_unique<MeasurementSet>();
    lights->name = makeString("Measurement");
    for (const Reading& r : readings) lights->measurements.push_back(tableEmission(r));
    set = add(std::move(lights));
  } else if (button && d->generation >= 3 && condition != 3) {
    // A spot of the button is the PLUS handheld's own reading: M0, M1 and
    // M2 at once, as it reads out of the table.
    set = makeSet(readings, {0, 1, 2});
  } else if (button ? d->modeText == "SingleReflectanceDual" : tableDualMode(d)) {
    // The second-generation handheld's dual pass, on the move or spot by
    // spot: M0, M1 and M2 of every patch, off the same print.
    set = makeSet(readings, {0, 1, 2});
  } else {
    set = makeSet(readings, {condition});
  }
  respond(0, makeResponse(d, command, "Measure", KV_RESULT_OK, set));
  release(set);
}

// The table's park position and travel, mm.
constexpr double kTableWidth = 400.0, kTableDepth = 300.0;

std::vector<std::string> tableCommands() { return {"GoHome", "SetDevicePosition", "GetOption", "CancelMeasure"}; }

bool tableCommand(Handle device, Device* d, Handle command, const std::string& lname) {
  auto answer = [&](int64_t code, int64_t delay) { respond(delay, makeResponse(d, command, {}, code, 0)); };
  if (lname == "gohome") {
    d->headX = 0;
    d->headY = 0;
    answer(KV_RESULT_OK, 800);
    return true;
  }
  if (lname == "setdeviceposition") {
    double x, y;
    if (!number(arg(command, "x"), x) || !number(arg(command, "y"), y) || x < 0 || y < 0 || x > kTableWidth ||
        y > kTableDepth) {
      answer(KV_RESULT_BAD_ARGUMENT, 0);
      return true;
    }
    // The head travels at about 200 mm/s.
    double travel = std::hypot(x - d->headX, y - d->headY);
    d->headX = x;
    d->headY = y;
    answer(KV_RESULT_OK, 100 + static_cast<int64_t>(travel * 5.0));
    if (attribute(d, "SpotMeasureOnClick") == "true") autoPressSpot(device, d);
    return true;
  }
  if (lname == "getoption") {
    // Each generation names its firmware option its own way.
    const char* key = d->generation >= 3 ? "ZADAV3T_FirmwareVersion" : "QET_FirmwareVersion";
    if (!sameTextAnyCase(arg(command, "key"), key)) {
      answer(KV_RESULT_BAD_ARGUMENT, 50);
      return true;
    }
    Handle response = makeResponse(d, command, {}, KV_RESULT_OK, 0);
    auto data = std::make_unique<Data>();
    data->bytes = d->firmware;  // the version as decimal text, "263" for 1.07
    as<Response>(response, Kind::Response)->data = add(std::move(data));
    respond(50, response);
    return true;
  }
  if (lname == "cancelmeasure") {
    // The head stops part-way along a row under way: its "Measure" answers
    // as cancelled, with no reading of any patch, before the cancel itself
    // is answered, and the table's own next row stays the row stopped.
    // Between rows nothing is under way, and the table waits for the next
    // measure command.
    for (Handle row : d->tableRows) respond(0, makeResponse(d, row, {}, KV_RESULT_CANCELLED, 0));
    d->tableRows.clear();
    answer(KV_RESULT_OK, 100);
    return true;
  }
  if (lname == "measure") {
    retain(device);
    retain(command);
    // A low-resolution scan takes fewer samples per patch and runs faster;
    // a dual read passes over the row, or each spot of it, twice.
    int64_t delay = attribute(d, "LowResolutionScan") == "true" ? 600 : 1200;
    if (tableDualMode(d)) delay *= 2;
    d->tableRows.push_back(command);
    queue(delay, [device, command] {
      tableMeasure(device, command, false);
      KV_LOCK;
      release(command);
      release(device);
    });
    return true;
  }
  return false;
}

std::string configureTable(Device* d, int generation, bool empty, bool large) {
  const bool third = generation >= 3;
  d->nameText = third ? "Qe Tarvo 3" : "Qe Tarvo";
  d->modeList = {"SingleReflectance", "ScanningReflectance"};
  // The second generation's handheld reads in two passes on the table too:
  // its dual scan and dual spot. The first generation's reads M0 alone.
  if (generation == 2) d->modeList.insert(d->modeList.end(), {"ScanningReflectanceDual", "SingleReflectanceDual"});
  // The PLUS table's handheld also reads the light box under the film.
  if (third && large) d->modeList.insert(d->modeList.end(), {"SingleEmission", "EmissionScan"});
  d->modeText = "ScanningReflectance";
  d->serial = makeString(nextSerial(third ? "QT3-" : "QT"));
  setAttribute(d, "ZaDavSerialNumber", empty ? "" : nextSerial(third ? "ZD3-" : (generation == 1 ? "ZD1-" : "ZD2-")));
  setAttribute(d, "SensorPosition", "Substrate");
  // The generation shows in the revision, as on the handhelds of the first
  // two generations.
  if (!third) setAttribute(d, "HWRevision", generation == 1 ? "C" : "E");
  setAttribute(d, "LowResolutionScan", "false");
  // The mounted handheld's features; none without one.
  if (empty) setFeatures(d, {});
  else setHandheldFeatures(d, generation, false);
  if (!third) {
    setAttribute(d, "IlluminationMode", "1");
    setAttribute(d, "EnableElectrostaticFoil", "no");
    setAttribute(d, "EnableElectrostaticFoilButton", "no");
    return "QeTarvo";
  }
  // The third generation carries a third-generation handheld and its head.
  setAttribute(d, "DeviceTypeKey", large ? "ZaDav3(LA)" : "ZaDav3");
  d->head = "Standard";
  setAttribute(d, "HeadSensorKey", headSensorKey(d));
  setAttribute(d, "Illumination", "M0");
  setAttribute(d, "ZaDAV3T_EnableElectrostaticFoil", "false");
  setAttribute(d, "ZaDAV3T_EnableElectrostaticFoilButton", "false");
  setAttribute(d, "SpotMeasureOnClick", "false");
  setAttribute(d, "ScanChartGapSize", "0");
  return large ? "QeTarvo 3 PLUS" : "QeTarvo 3";
}

} // namespace kv::sim

namespace kv {

bool simulatorSetFirmware(const std::string& deviceName, const std::string& version) {
  Device* d = asDevice(deviceNamed(deviceName));
  if (!d || d->family != Family::Table) return false;
  d->firmware = version;
  return true;
}

} // namespace kv
