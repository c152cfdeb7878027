// The compact spectrophotometer: spot readings of the next patch and scans of
// a whole row; with "AutoCalibratesOnButtonPress" a press of its button
// calibrates it first when it needs it.

#include "SimulatorParts.h"

namespace kv::sim {

namespace {

// It reads M0, M1 and M2 at once.
const std::vector<int> kCompactConditions = {0, 1, 2};

// Serves both the queued command and the button. The handle is looked up afresh because the device
// may have gone during the delay; then nothing is answered.
void compactReading(Handle device, Handle command) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d) return;
  auto fail = [&](int64_t code) { respond(0, makeResponse(d, command, "Measure", code, 0)); };
  if (!d->connected) return fail(KV_RESULT_NOT_CONNECTED);
  if (d->calibration != 1) return fail(KV_RESULT_NOT_CALIBRATED);
  respond(0, makeResponse(d, command, "BeginMeasure", KV_RESULT_OK, 0));
  Script script = nextScript(d);
  // A scripted failure without a code of its own reports KV_RESULT_FAILED. It returns before the
  // position moves, so the next reading takes the same patch.
  if (script.behaviour == KV_SIM_READ_FAIL) return fail(script.code ? script.code : int64_t{KV_RESULT_FAILED});
  const Page& page = pageAt(d->page);
  std::vector<Reading> readings;
  if (isSpot(d)) {
    Reading r;
    r.row = d->row;
    r.column = d->patch;
    r.cmyk = script.patches.empty() ? patchAt(page, d->row, d->patch) : script.patches.front();
    readings.push_back(r);
    // With 24 columns, the reading of patch 23 moves on to patch 0 of the next row.
    if (++d->patch >= page.columns) {
      d->patch = 0;
      ++d->row;
    }
  } else {
    // A script's patches replace the page's and also set the length of the row.
    int64_t count = script.patches.empty() ? page.columns : static_cast<int64_t>(script.patches.size());
    for (int64_t c = 0; c < count; ++c) {
      Reading r;
      r.row = d->row;
      r.column = c;
      r.cmyk = script.patches.empty() ? patchAt(page, d->row, c) : script.patches[static_cast<size_t>(c)];
      readings.push_back(r);
    }
    // A scan starts at column 0 wherever the spot readings had got to, and leaves the next row to
    // be read from its start.
    d->patch = 0;
    ++d->row;
  }
  if (d->row >= page.rows) {
    d->row = 0;
    // After the last page comes the first: with 3 pages, (2 + 1) % 3 is 0.
    d->page = (d->page + 1) % pageCount();
  }
  Handle set = makeSet(readings, kCompactConditions);
  respond(0, makeResponse(d, command, "Measure", KV_RESULT_OK, set));
  release(set);
}

} // namespace

std::string configureCompact(Device* d) {
  d->nameText = "ColorBrio";
  d->generation = 1;
  d->modeList = {"SingleReflectance", "ScanningReflectance"};
  d->modeText = "SingleReflectance";
  d->serial = makeString(nextSerial("CB"));
  setAttribute(d, "AutoCalibratesOnButtonPress", "false");
  return "ColorBrio";
}

bool compactCommand(Handle device, Device* d, Handle command, const std::string& lname) {
  (void)d;
  if (lname != "measure") return false;
  // The job runs after this call has returned, so it holds both handles until it has read.
  retain(device);
  retain(command);
  queue(500, [device, command] {
    compactReading(device, command);
    KV_LOCK;
    release(command);
    release(device);
  });
  return true;
}

void compactButton(Handle device, Handle measure) {
  KV_LOCK;
  Device* d = asDevice(device);
  if (!d) return;
  if (d->calibration == 1 || attribute(d, "AutoCalibratesOnButtonPress") != "true") return compactReading(device, measure);
  // Calibrates on the white tile first, then reads as the user asked.
  Handle calibrate = userCommand(d, "Calibrate");
  respond(0, makeResponse(d, calibrate, "BeginCalibrate", KV_RESULT_OK, 0));
  // Any value but 1 makes compactReading refuse, so a measurement arriving during the calibration
  // is answered as not calibrated.
  d->calibration = -1;
  changed(device, kChangeCalibration);
  retain(device);
  retain(measure);
  // The job also releases calibrate, which was made for this press and so needs no retain above.
  queue(600, [device, calibrate, measure] {
    {
      KV_LOCK;
      if (Device* dev = asDevice(device); dev && dev->connected) {
        dev->calibration = 1;
        respond(0, makeResponse(dev, calibrate, "Calibrate", KV_RESULT_OK, 0));
        changed(device, kChangeCalibration);
      }
    }
    // Runs even if the device was disconnected meanwhile; compactReading then gives the measure
    // command its refusal.
    compactReading(device, measure);
    KV_LOCK;
    release(calibrate);
    release(measure);
    release(device);
  });
}

} // namespace kv::sim
