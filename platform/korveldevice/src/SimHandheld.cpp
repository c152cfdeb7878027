// The handheld spectrophotometers: the simulated user scans rows or reads
// spots of the print, and goes on by itself where a person would.

#include <algorithm>

#include "SimulatorParts.h"

namespace kv::sim {

bool isSpot(const Device* d) { return d->modeText.rfind("Single", 0) == 0; }
bool isDual(const Device* d) { return d->modeText.find("Dual") != std::string::npos; }

// Which measurement conditions a handheld reports for one scan.
std::vector<int> handheldConditions(Device* d, bool secondPass) {
  if (d->generation == 1) return {0};
  if (d->generation == 3) return {0, 1, 2};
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
  if (d->calibration != 1) {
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
// chart that does not match the print does not loop.
void scheduleUserReading(Handle device, int64_t delay) {
  Device* d = asDevice(device);
  if (!autoScanning() || !d || d->family != Family::Handheld || d->autoFailures >= 3) return;
  uint64_t token = ++d->autoToken;
  retain(device);
  queue(delay, [device, token] {
    KV_LOCK;
    Device* dd = asDevice(device);
    if (dd && dd->connected && dd->autoToken == token && dd->calibration == 1) {
      Handle cmd = userMeasureCommand(dd);
      handheldReading(device, cmd);
      release(cmd);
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
