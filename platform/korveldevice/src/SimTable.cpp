// The scanning table: the head follows the grid its three taught corners span
// and reads the patch of the page on the table under each position.

#include <algorithm>
#include <cmath>

#include "SimulatorParts.h"

namespace kv::sim {

// ---- The scanning table

constexpr double kTableLeft = 25.0, kTableTop = 30.0, kTablePitchX = 7.0, kTablePitchY = 7.5;

void tablePatchPosition(int64_t row, int64_t column, double& x, double& y) {
  x = kTableLeft + kTablePitchX * static_cast<double>(column);
  y = kTableTop + kTablePitchY * static_cast<double>(row);
}

// The patch under a head position: the nearest patch centre within half a pitch.
std::array<double, 4> tablePatchUnder(double x, double y) {
  const Page& p = pageAt(tablePage());
  double c = std::round((x - kTableLeft) / kTablePitchX), r = std::round((y - kTableTop) / kTablePitchY);
  return patchAt(p, static_cast<int64_t>(r), static_cast<int64_t>(c));
}

void tableMeasure(Handle device, Handle command, bool button) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d) return;
  auto fail = [&](int64_t code) { respond(0, makeResponse(d, command, "Measure", code, 0)); };
  if (!d->connected) return fail(KV_RESULT_NOT_CONNECTED);
  if (trim(attribute(d, "ZaDavSerialNumber")).empty()) return fail(KV_RESULT_FAILED);
  if (d->calibration != 1) return fail(KV_RESULT_NOT_CALIBRATED);
  respond(0, makeResponse(d, command, "BeginMeasure", KV_RESULT_OK, 0));
  Script script = nextScript(d);
  if (script.behaviour == KV_SIM_READ_FAIL) return fail(script.code ? script.code : int64_t{KV_RESULT_FAILED});

  std::vector<Reading> readings;
  if (button) {
    // The user pressed the instrument's button: one reading where the head is.
    Reading r;
    r.position = true;
    r.x = d->headX;
    r.y = d->headY;
    r.cmyk = tablePatchUnder(d->headX, d->headY);
    readings.push_back(r);
  } else {
    if (d->modeText != "ScanningReflectance") return fail(KV_RESULT_BAD_ARGUMENT);
    double tlx, tly, blx, bly, brx, bry, rows, columns, rowToScan;
    if (!number(arg(command, "TopLeftX"), tlx) || !number(arg(command, "TopLeftY"), tly) ||
        !number(arg(command, "BotLeftX"), blx) || !number(arg(command, "BotLeftY"), bly) ||
        !number(arg(command, "BotRightX"), brx) || !number(arg(command, "BotRightY"), bry) ||
        !number(arg(command, "Rows"), rows) || !number(arg(command, "Columns"), columns) ||
        !number(arg(command, "RowToScan"), rowToScan))
      return fail(KV_RESULT_BAD_ARGUMENT);
    int64_t nr = static_cast<int64_t>(rows), nc = static_cast<int64_t>(columns), row = static_cast<int64_t>(rowToScan);
    if (nr < 1 || nc < 1 || nr > 1000 || nc > 1000 || row < 0 || row >= nr) return fail(KV_RESULT_BAD_ARGUMENT);
    if (script.behaviour == KV_SIM_READ_WRONG_ROW) row = (row + 1 < nr) ? row + 1 : row - 1;
    // The head follows the grid that the three taught corners span.
    double fr = nr > 1 ? static_cast<double>(row) / static_cast<double>(nr - 1) : 0.0;
    int64_t count = nc;
    if (script.behaviour == KV_SIM_READ_SHORT) count = std::max<int64_t>(0, count - 1);
    for (int64_t c = 0; c < count; ++c) {
      double fc = nc > 1 ? static_cast<double>(c) / static_cast<double>(nc - 1) : 0.0;
      Reading r;
      r.position = true;
      r.x = tlx + (blx - tlx) * fr + (brx - blx) * fc;
      r.y = tly + (bly - tly) * fr + (bry - bly) * fc;
      r.row = row;
      r.column = c;
      r.cmyk = script.patches.empty() ? tablePatchUnder(r.x, r.y) : script.patches[static_cast<size_t>(c) % script.patches.size()];
      readings.push_back(r);
    }
    if (!readings.empty()) {
      d->headX = readings.back().x;
      d->headY = readings.back().y;
    }
  }
  // The table's handheld reads one pass, with its UV light.
  Handle set = makeSet(readings, {0});
  respond(0, makeResponse(d, command, "Measure", KV_RESULT_OK, set));
  release(set);
}
} // namespace kv::sim
