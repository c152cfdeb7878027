// The light boxes the third-generation handheld measures: one under the film
// (box 0) with the template of cells whose rows the user scans, and one the
// film is viewed on (box 1). A box is a black body of its colour temperature
// at its luminance in the middle, falling off towards the corners of its
// lit area (the template) by its edge fall-off; its surface is a white opal
// diffuser.

#include <algorithm>
#include <cmath>
#include <sstream>

#include "SimulatorParts.h"

namespace kv::sim {

namespace {

struct LightBox {
  bool defined = false;
  bool on = false;
  double kelvin = 0, luminance = 0, falloff = 0;  // falloff: 0..1
};

struct LightBoxes {
  LightBox box[2];
  int64_t placed = -1;  // the box the handhelds lie on; -1: the screen
  int64_t rows = 0, columns = 0;
  double cellMm = 0;
  uint64_t scans = 0;  // emission scans read, so that no two give the same positions
};

LightBoxes& boxes() {
  static LightBoxes b;
  return b;
}

constexpr double kSampleStepMm = 3.0;
constexpr int kTooFastSamples = 30;

const LightBox* placedBox() {
  const LightBoxes& b = boxes();
  return b.placed >= 0 && b.box[b.placed].defined ? &b.box[b.placed] : nullptr;
}

// The box's light at a relative level, spectral radiance.
cie::Spectrum boxSpectrum(const LightBox& box, double level) {
  if (!box.on) return cie::Spectrum{};
  // The room's black body has the same shape; scaled to the luminance.
  cie::Spectrum s = roomSpectrum(box.kelvin, box.luminance);
  for (double& v : s) v *= level;
  return s;
}

// The metres of a position as the instrument writes them.
std::string metres(double mm) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(6);
  out << mm / 1000.0;
  return out.str();
}

} // namespace

double lightBoxLevel(int64_t index, double xMm, double yMm) {
  const LightBoxes& b = boxes();
  if (index < 0 || index > 1 || !b.box[index].defined) return 0;
  const double width = b.columns * b.cellMm, height = b.rows * b.cellMm;
  if (index != 0 || width <= 0 || height <= 0) return 1.0;
  const double u = std::clamp((xMm - width / 2) / (width / 2), -1.0, 1.0);
  const double v = std::clamp((yMm - height / 2) / (height / 2), -1.0, 1.0);
  return 1.0 - b.box[index].falloff * (u * u + v * v) / 2.0;
}

bool setLightBox(int64_t index, double kelvin, double luminance, double falloffPercent) {
  LightBoxes& b = boxes();
  if (index < 0 || index > 1) return false;
  if (kelvin <= 0) {
    b.box[index] = LightBox{};
    if (b.placed == index) b.placed = -1;
    return true;
  }
  if (kelvin < 1000 || kelvin > 25000 || luminance < 0 || falloffPercent < 0 || falloffPercent >= 100) return false;
  LightBox& box = b.box[index];
  const bool on = box.defined && box.on;
  box = LightBox{true, on, kelvin, luminance, falloffPercent / 100.0};
  b.placed = index;
  return true;
}

bool setLightBoxOn(int64_t index, bool on) {
  LightBoxes& b = boxes();
  if (index < 0 || index > 1 || !b.box[index].defined) return false;
  b.box[index].on = on;
  return true;
}

bool lightBoxIsOn(int64_t index) {
  const LightBoxes& b = boxes();
  return index >= 0 && index <= 1 && b.box[index].defined && b.box[index].on;
}

bool setLightBoxTemplate(int64_t rows, int64_t columns, double cellMm) {
  if (rows < 1 || columns < 1 || rows > 100 || columns > 100 || !(cellMm > 0 && cellMm <= 200)) return false;
  LightBoxes& b = boxes();
  b.rows = rows;
  b.columns = columns;
  b.cellMm = cellMm;
  return true;
}

void resetLightBoxes() { boxes() = LightBoxes{}; }

bool onLightBox() { return placedBox() != nullptr; }

bool lightBoxSurface(cie::Spectrum& reflectance) {
  if (!placedBox()) return false;
  // A white opal diffuser, a little bluer than flat.
  for (int i = 0; i < cie::kBands; ++i) reflectance[static_cast<size_t>(i)] = 0.80 - 0.04 * i / (cie::kBands - 1.0);
  return true;
}

bool lightBoxSpot(cie::Spectrum& light) {
  const LightBox* box = placedBox();
  if (!box) return false;
  // The spot is read in the middle of the box.
  light = boxSpectrum(*box, 1.0);
  return true;
}

bool lightBoxLightAt(double u, double v, cie::Spectrum& light) {
  const LightBoxes& b = boxes();
  const LightBox* box = placedBox();
  if (!box || b.placed != 0) return false;
  const double width = b.columns * b.cellMm, height = b.rows * b.cellMm;
  light = boxSpectrum(*box, lightBoxLevel(0, u * width, v * height));
  return true;
}

namespace {
// Where box 0 lies on the scanning table: its template centred here (mm),
// the position the table's arm is parked at over the box.
constexpr double kTableBoxX = 240.0, kTableBoxY = 150.0;
} // namespace

bool tableOnTemplate(double xMm, double yMm, double& u, double& v) {
  const LightBoxes& b = boxes();
  if (!placedBox() || b.placed != 0 || b.rows < 1 || b.columns < 1) return false;
  const double width = b.columns * b.cellMm, height = b.rows * b.cellMm;
  u = (xMm - (kTableBoxX - width / 2)) / width;
  v = (yMm - (kTableBoxY - height / 2)) / height;
  return true;
}

bool templateCellOnTable(int64_t row, int64_t column, double& xMm, double& yMm) {
  const LightBoxes& b = boxes();
  if (!placedBox() || b.placed != 0 || b.rows < 1 || b.columns < 1) return false;
  xMm = kTableBoxX - b.columns * b.cellMm / 2 + (double(column) + 0.5) * b.cellMm;
  yMm = kTableBoxY - b.rows * b.cellMm / 2 + (double(row) + 0.5) * b.cellMm;
  return true;
}

bool templateCrossMark(int64_t corner, double& xMm, double& yMm) {
  const LightBoxes& b = boxes();
  if (corner < 0 || corner > 2 || b.columns < 3) return false;
  // Top left and bottom left in the second column, bottom right in the one
  // before the last: the taught corners are widened by a cell each way.
  const int64_t row = corner == 0 ? 0 : b.rows - 1, column = corner == 2 ? b.columns - 2 : 1;
  return templateCellOnTable(row, column, xMm, yMm);
}

bool lightBoxScan(Device* d, const Script& script, std::vector<LightBoxSample>& samples, std::string& positions) {
  LightBoxes& b = boxes();
  const LightBox* box = placedBox();
  if (!box || b.placed != 0 || b.rows < 1) return false;
  int64_t row = d->row % b.rows;
  if (script.behaviour == KV_SIM_READ_WRONG_ROW) row = row + 1 < b.rows ? row + 1 : row - 1;
  const double w = b.cellMm, y = (row + 0.5) * w;
  // From the middle of the first cell to the end of the row (of its last
  // but one cell when the user stops short).
  const double start = w / 2;
  const double end = (script.behaviour == KV_SIM_READ_SHORT ? b.columns - 1 : b.columns) * w;
  double step = kSampleStepMm;
  if (script.behaviour == KV_SIM_READ_TOO_FAST) step = (end - start) / kTooFastSamples;
  // A hand never moves the same way twice: the positions differ by a few
  // micrometres from one scan to the next.
  const double jitter = 0.001 * double(b.scans++ % 7);
  std::vector<std::string> parts;
  for (double x = start; x < end - 1e-9; x += step) {
    LightBoxSample s;
    s.position = x - start + jitter;
    s.light = boxSpectrum(*box, lightBoxLevel(0, x, y));
    samples.push_back(s);
    parts.push_back(metres(s.position));
  }
  if (script.behaviour == KV_SIM_READ_POSITIONS_MISMATCH && !parts.empty()) parts.pop_back();
  positions.clear();
  for (size_t i = 0; i < parts.size(); ++i) positions += (i ? ";" : "") + parts[i];
  if (script.behaviour == KV_SIM_READ_NORMAL || script.behaviour == KV_SIM_READ_POSITIONS_FIRST) {
    d->row = (row + 1) % b.rows;
    if (d->row == 0 && !samples.empty()) templateScanned(d);
  }
  return !samples.empty();
}

} // namespace kv::sim

namespace kv {

bool simulatorSetLightBox(int64_t index, double kelvin, double luminance, double falloffPercent) {
  if (!sim::setLightBox(index, kelvin, luminance, falloffPercent)) return false;
  sim::boxSetByHand(index);
  return true;
}
bool simulatorSetLightBoxOn(int64_t index, bool on) {
  if (!sim::setLightBoxOn(index, on)) return false;
  sim::boxSetByHand(index);
  return true;
}
bool simulatorSetLightBoxTemplate(int64_t rows, int64_t columns, double cellMm) {
  return sim::setLightBoxTemplate(rows, columns, cellMm);
}
bool simulatorSetLightBoxTemplateFromPage(const std::string& path, double cellMm) {
  int64_t rows = 0, columns = 0;
  double printedMm = 0;
  if (!readTiffGrid(path, rows, columns, printedMm)) return false;
  return sim::setLightBoxTemplate(rows, columns, cellMm > 0 ? cellMm : printedMm);
}
double simulatorLightBoxLevel(int64_t index, double xMm, double yMm) { return sim::lightBoxLevel(index, xMm, yMm); }
bool simulatorLightBoxCrossMark(int64_t corner, double& xMm, double& yMm) {
  return sim::templateCrossMark(corner, xMm, yMm);
}

} // namespace kv
