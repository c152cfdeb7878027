// The device centre: attached instruments, observer registrations, the queue
// of what the instruments answer, and the instruments' behaviour.

#include "Simulator.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "PressModel.h"
#include "ResetTrigger.h"
#include "Settable.h"
#include "SimulatorParts.h"

namespace kv {

// Set by the Qt bridge when it is built in: schedules the pump on a running
// Qt application's thread; false when there is no application.
bool qtSchedule(int64_t delayMs);

namespace sim {

enum { kDeviceObserver = 0, kResponseObserver = 1, kCommandObserver = 2 };

struct Registration {
  int kind;
  int64_t context;
  std::string name;  // empty with hasName false: every device
  bool hasName;
  void* callback;
};

struct Item {
  int64_t due;
  uint64_t seq;
  std::function<void()> action;
};

struct State {
  Handle center = 0;
  std::vector<Registration> registrations;
  std::vector<Item> items;
  uint64_t seq = 0;
  int64_t timeOffset = 0;   // advanced when the queue is run ahead of time
  // The simulated world's pace: its clock runs 1 / pace times as fast as
  // the real one ("pace = 0.1" in the settings: every delay a tenth), from
  // the moment the pace was set on (paceSinceUs real, paceSinceMs simulated).
  double pace = 1.0;
  int64_t paceSinceUs = 0, paceSinceMs = 0;
  int64_t wakeAt = -1;      // the earliest pump already asked of the host
  int pumping = 0;          // a pump is delivering (callbacks are running)
  KvDispatcher dispatcher = nullptr;
  void* dispatcherInfo = nullptr;
  std::mt19937_64 random{1};
  double noiseFactor = 1.0;
  // The simulated user acts by itself (scans rows, teaches corners, feeds
  // pages) for a person at the screen; tests drive it step by step.
  bool autoScan = false;
  // The handheld user's scans planned or made whose answers the program has
  // not all been given yet.
  int64_t userScansUnderWay = 0;
  // The settings hold the colorimeter's diffuser for tests that turn it
  // themselves ("diffuser = manual"); otherwise the acting user turns it.
  bool diffuserHeld = false;
  // "corners = manual" leaves the table's corners to the test's presses.
  bool cornersHeld = false;
  // A light box of the settings without a template of its own takes the
  // template from the first page of each print laid (the film chart's
  // template).
  bool templateFromPrint = false;
  // The film of the settings the acting user lays over the template once
  // the table has read the bare template (-2: none waiting).
  int64_t filmAfterTemplate = -2;
  // "lightbox = auto" and "film = auto" (the defaults while the simulated
  // user acts): the user lays box 0 and the film for a film chart's print
  // and takes them away for a paper one. boxLaid: box 0 is the one laid so.
  bool boxAuto = false, filmAuto = false, boxLaid = false;
  // The pitch (mm across and down) of the chart pages of the film chart's
  // print laid last; 0 when the print on the press is no film.
  double filmPitchX = 0, filmPitchY = 0;
  // The handheld has scanned that print's chart to its end.
  bool filmChartRead = false;
  // The user has taped that print's film onto its template, read bare: the
  // film chart is under way.
  bool filmTaped = false;
  // A "Qe Tarvo 3 PLUS" among the instruments of the settings.
  bool plusTable = false;
  // The PLUS handheld ("Za Dav 3 LA") among them: it reads the light box.
  bool plusHandheld = false;
  // The spots the acting user pressed at the PLUS table's spot step since
  // the film chart's print was laid.
  int filmSpots = 0;
  // The chart pages of the film chart's print laid last (after its
  // template): a print of them alone is the first chart again.
  std::vector<Page> firstChartPages;
  // Where the second chart's sheets begin among the pages lying (-1: none):
  // at 0 on its own print; after the pages of a print of the template or
  // the first chart laid while it was read in part, which the user keeps
  // beside them and goes on with after the new sheets, at the row left
  // (secondPage from their first, secondRow).
  int64_t secondFrom = -1, secondPage = 0, secondRow = 0;
  std::vector<Page> pages;
  std::vector<Page> pressPages;  // the newest print on the virtual press
  std::string pressStamp;        // the newest print's name when it was read
  Page builtIn;
  int64_t tablePage = 0;
  uint64_t ticket = 0;
  int serial = 0;
  // The reset trigger: instruments taken away while it exists, and the
  // pending return once it is gone (a newer token cancels an older one).
  bool triggerSeen = false;
  std::vector<Handle> suspended;  // each retained
  uint64_t returnToken = 0;
  // When the acting user last looked for a new print to feed the reader.
  int64_t pressLookedAt = -1;
};

State& state() {
  static State* s = new State;  // never destroyed, like the store
  return *s;
}

int64_t realMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The simulated clock: every answer's delay, the simulated user's rate and
// every interval the simulator keeps are read against it.
int64_t now() {
  const State& st = state();
  const int64_t real = realMicroseconds();
  return st.paceSinceMs + static_cast<int64_t>(static_cast<double>(real - st.paceSinceUs) / 1000.0 / st.pace) +
         st.timeOffset;
}

// A span of the simulated clock in the host's real milliseconds.
int64_t realDelay(int64_t simulatedMs) {
  if (simulatedMs <= 0) return 0;
  return static_cast<int64_t>(std::ceil(static_cast<double>(simulatedMs) * state().pace));
}

int64_t atRealPace(int64_t realMs) {
  return static_cast<int64_t>(std::llround(static_cast<double>(realMs) / state().pace));
}

double pace() { return state().pace; }

// The clock goes on from where it stands at the new pace.
void setPace(double pace) {
  State& st = state();
  const int64_t at = now() - st.timeOffset;
  st.paceSinceUs = realMicroseconds();
  st.paceSinceMs = at;
  st.pace = pace;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string fixed(double v, int decimals) {
  double scale = std::pow(10.0, decimals);
  double r = std::round(v * scale) / scale;
  std::string s = formatNumber(r);
  // formatNumber gives the shortest text; pad to the decimals asked for.
  size_t dot = s.find('.');
  if (decimals > 0) {
    if (dot == std::string::npos) {
      s += '.';
      dot = s.size() - 1;
    }
    while (static_cast<int>(s.size() - dot - 1) < decimals) s += '0';
  }
  return s;
}

void wake(int64_t due) {
  State& st = state();
  int64_t t = now();
  if (st.wakeAt >= 0 && st.wakeAt <= due && st.wakeAt >= t) return;
  st.wakeAt = due;
  int64_t delay = realDelay(due - t);
  if (st.dispatcher) st.dispatcher(st.dispatcherInfo, delay);
  else if (!qtSchedule(delay)) st.wakeAt = -1;  // nobody pumps by itself
}

void setMode(Device* d, const std::string& m) {
  d->modeText = m;
  Handle s = makeString(m);
  release(d->mode);
  d->mode = s;
}


// The device services' own words for the codes.
const char* codeMessage(int64_t code) {
  switch (code) {
    case KV_RESULT_OK: return "";
    case KV_RESULT_NOT_CONNECTED: return "Device not connected";
    case KV_RESULT_NOT_CALIBRATED: return "Device not ready";
    case KV_RESULT_MODE_CHANGE_FAILED: return "Device failed to change mode";
    case KV_RESULT_UNSUPPORTED_MODE: return "Unsupported Device Mode";
    case KV_RESULT_BAD_ARGUMENT: return "Device: Invalid Argument";
    case KV_RESULT_FAILED: return "Unknown Device error";
    case KV_RESULT_UNKNOWN_COMMAND: return "Unknown Device command";
    case KV_RESULT_NO_CHART: return "No Chart not found. Please reload chart";
    case KV_RESULT_SCAN_FAILED: return "Error reading strip. Please rescan row";
    case KV_RESULT_CANCELLED: return "Measurement has been canceled";
    case KV_RESULT_CALIBRATION_FILE_UNREADABLE: return "Hardware Error. Error processing EDR";
    case KV_RESULT_NO_STANDARD_HEAD: return "The Standard Head is not mounted ";
    case KV_RESULT_NO_M3_HEAD: return "The M3 Head is not mounted";
    case KV_RESULT_NO_AMBIENT_HEAD: return "The Ambient Head is not mounted";
    case KV_RESULT_LOCKED: return "Device is locked";
    default: return "An unknown device error has occurred";
  }
}

// A response to a copy of the command, renamed when the answer has a name of
// its own ("BeginCalibrate"). Owned.
Handle makeResponse(Device* d, Handle command, const std::string& rename, int64_t code, Handle set) {
  auto r = std::make_unique<Response>();
  r->code = code;
  r->message = makeString(codeMessage(code));
  r->source = makeString(d->nameText);
  r->command = copy(command);
  if (!rename.empty()) {
    if (auto* c = as<Command>(r->command, Kind::Command)) {
      release(c->name);
      c->name = makeString(rename);
    }
  }
  r->set = retain(set);
  return add(std::move(r));
}

// Queues a response for delivery; takes over the owned response.
void respond(int64_t delay, Handle response) {
  queue(delay, [response] {
    Hold hold{response};
    deliverResponse(response);
  });
}

void changed(Handle device, int64_t what) {
  KV_LOCK;
  if (Device* d = asDevice(device)) d->changes |= what;
  retain(device);
  queue(0, [device] {
    Hold hold{device};
    {
      KV_LOCK;
      if (Device* d = asDevice(device)) {
        d->lastChanges = d->changes;
        d->changes = 0;
      }
    }
    deliverDeviceEvent(device, KV_EVENT_DEVICE_CHANGED);
  });
}

// ---- Readings

const char* conditionName(int c) {
  static const char* const names[] = {"M0", "M1", "M2", "M3"};
  return names[std::clamp(c, 0, 3)];
}

// M3: the M2 light through crossed polarisers, which keep out the light the
// ink surface reflects before it enters the ink; dark colours read darker.
cie::Spectrum polarised(cie::Spectrum s) {
  constexpr double kSurface = 0.012;
  for (double& v : s) v = std::max(0.0005, (v - kSurface) / (1.0 - kSurface));
  return s;
}

Handle numberArray(const double* v, int n) {
  auto a = std::make_unique<Array>();
  for (int i = 0; i < n; ++i) a->items.push_back(makeString(formatNumber(v[i])));
  return add(std::move(a));
}

void setAttr(MeasurementColor* c, const std::string& key, const std::string& value) {
  Handle v = makeString(value);
  c->attributes.set(key, v);
  release(v);
}

// One measured patch: per condition a Lab colour and a spectral colour.
Handle makeMeasurement(const Reading& r, const std::vector<int>& conditions) {
  auto m = std::make_unique<Measurement>();
  m->mode = makeString("Reflective");
  m->name = makeString("Row " + std::to_string(r.row) + " Column " + std::to_string(r.column));
  for (int c : conditions) {
    cie::Spectrum s = r.hasSurface ? (c == 3 ? polarised(r.surface) : r.surface)
                      : c == 3 ? polarised(press::reflectance(r.cmyk.data(), 2))
                               : press::reflectance(r.cmyk.data(), c);
    // Instrument noise: a small change of level and tilt common to the whole
    // spectrum plus a little per band, about 0.1 CIEDE2000 between readings.
    // Averaged readings vary less, by the square root of their number.
    double f = noise() / std::sqrt(static_cast<double>(std::max(1, r.samples)));
    if (f > 0) {
      std::normal_distribution<double> g(0.0, 1.0);
      double level = 0.0025 * f * g(rng()), tilt = 0.0015 * f * g(rng());
      for (int i = 0; i < cie::kBands; ++i) {
        double x = (i - 17.5) / 17.5;
        s[i] = std::max(0.0, s[i] * (1.0 + level + tilt * x) + 0.0004 * f * g(rng()));
      }
    }
    cie::Lab lab = cie::labD50(s);
    double labv[3] = {lab.L, lab.a, lab.b};

    auto lc = std::make_unique<MeasurementColor>();
    lc->colorSpace = makeString("Lab");
    lc->values = numberArray(labv, 3);
    setAttr(lc.get(), "Illumination", conditionName(c));
    setAttr(lc.get(), "IlluminationMode", c >= 2 ? "1" : "0");
    setAttr(lc.get(), "Geometry", "45:0");
    setAttr(lc.get(), "Obs", "2");
    setAttr(lc.get(), "Ill", "D50");
    // Every colour of a reading says where it was taken, so a reader of any
    // one of them finds the patch and the head's position.
    setAttr(lc.get(), "Row", std::to_string(r.row));
    setAttr(lc.get(), "Column", std::to_string(r.column));
    if (r.position) {
      setAttr(lc.get(), "x", fixed(r.x, 2));
      setAttr(lc.get(), "y", fixed(r.y, 2));
    }
    m->colors.push_back(add(std::move(lc)));

    auto sc = std::make_unique<MeasurementColor>();
    sc->colorSpace = makeString("Spectral");
    sc->values = numberArray(s.data(), cie::kBands);
    setAttr(sc.get(), "Illumination", conditionName(c));
    setAttr(sc.get(), "Row", std::to_string(r.row));
    setAttr(sc.get(), "Column", std::to_string(r.column));
    setAttr(sc.get(), "Range", "380,730");
    if (r.position) {
      setAttr(sc.get(), "x", fixed(r.x, 2));
      setAttr(sc.get(), "y", fixed(r.y, 2));
    }
    m->colors.push_back(add(std::move(sc)));
  }
  return add(std::move(m));
}

Handle makeSet(const std::vector<Reading>& readings, const std::vector<int>& conditions) {
  auto s = std::make_unique<MeasurementSet>();
  s->name = makeString("Measurement");
  for (const Reading& r : readings) s->measurements.push_back(makeMeasurement(r, conditions));
  return add(std::move(s));
}

std::array<double, 4> patchAt(const Page& p, int64_t row, int64_t column) {
  if (row < 0 || column < 0 || row >= p.rows || column >= p.columns) return {0, 0, 0, 0};  // bare paper
  return p.cmyk[static_cast<size_t>(row * p.columns + column)];
}

Script nextScript(Device* d) {
  if (d->scripts.empty()) return {};
  Script s = d->scripts.front();
  d->scripts.pop_front();
  return s;
}

int64_t scriptedFailure(Device* d, const std::string& command) {
  auto it = d->commandFailures.find(lower(command));
  if (it == d->commandFailures.end()) return 0;
  int64_t code = it->second;
  d->commandFailures.erase(it);
  return code;
}

std::string arg(Handle command, const char* key) {
  auto* c = as<Command>(command, Kind::Command);
  return c ? text(findAnyCase(c->arguments, key)) : std::string();
}

bool number(const std::string& s, double& v) { return parseNumber(trim(s), v) && std::isfinite(v); }

// What an instrument reports for the press of its button or a scan the user
// made: an answer to a command of its own ("Measure", "Calibrate"). Owned.
Handle userCommand(Device* d, const char* name) {
  auto c = std::make_unique<Command>();
  c->name = makeString(name);
  Handle source = makeString("hardware");  // started with the instrument's button
  c->arguments.set("source", source);
  release(source);
  auto r = std::make_unique<Receipt>();
  r->ticket = makeString(std::to_string(++state().ticket));
  r->source = makeString(d->nameText);
  r->context = makeString("");
  c->receipt = add(std::move(r));
  // The answer names the instrument it came from, as for a sent command.
  assign(c->devicePath, d->path);
  return add(std::move(c));
}

Handle userMeasureCommand(Device* d) { return userCommand(d, "Measure"); }

bool autoScanning() { return state().autoScan; }
bool turnsDiffuser() { return state().autoScan && !state().diffuserHeld; }
bool pagesToFeed() { return !state().pages.empty() || !state().pressPages.empty(); }

bool hasResponseObserver(const std::string& name) {
  for (const Registration& r : state().registrations)
    if (r.kind == kResponseObserver && (!r.hasName || r.name == name)) return true;
  return false;
}

// The light box and film the acting user lays for a film chart by default.
constexpr double kAutoBoxKelvin = 5000, kAutoBoxLuminance = 2000, kAutoBoxFalloff = 10;
constexpr int64_t kAutoFilm = 1;  // translucent

// The pause before each corner the acting user teaches.
constexpr int64_t kCornerTeachMs = 1500;

// The program prepares a failed row again as it says that the scan failed,
// in the same handling; a row prepared later than this is asked for anew.
// The program's handling takes real time, so the window is real time at
// any pace.
constexpr int64_t kAskedAgainRealMs = 1000;

// Where the acting user puts the table's head for a corner (0 top left,
// 1 bottom left, 2 bottom right): over a bare template its cross marks, else
// the corner patches of the page on the table (on film taped onto the
// template, the template's cells).
void cornerPosition(int corner, double& x, double& y) {
  if (film() < 0 && templateCrossMark(corner, x, y)) return;
  const Page& p = pageAt(state().tablePage);
  const int64_t row = corner == 0 ? 0 : p.rows - 1, column = corner == 2 ? p.columns - 1 : 0;
  tablePatchPosition(row, column, x, y);
}

// The table asks for its corners by holding the chart down with its foil
// (the page's corner step): the acting user then teaches the three corners,
// a pause before each, with the head and the button, as long as the table
// stays in the spot mode it was asked in and nothing newer was asked. A
// page scanned to its last row is taken off first and the next page of the
// print laid.
// The bare template read, the film waiting is taped onto it.
static void tapeTheFilmWaiting() {
  if (state().filmAfterTemplate < 0) return;
  setFilm(state().filmAfterTemplate);
  state().filmAfterTemplate = -2;
  state().filmTaped = true;
}

void autoTeachCorners(Handle device, Device* d) {
  const uint64_t token = ++d->autoToken;
  if (!state().autoScan || state().cornersHeld) return;
  if (d->tablePageDone) {
    d->tablePageDone = false;
    if (state().tablePage == 0) tapeTheFilmWaiting();
    state().tablePage = (state().tablePage + 1) % pageCount();
  }
  const std::string mode = d->modeText;
  for (int corner = 0; corner < 3; ++corner) {
    retain(device);
    queue(kCornerTeachMs * (corner + 1), [device, token, mode, corner] {
      KV_LOCK;
      Device* dd = asDevice(device);
      if (dd && dd->connected && dd->autoToken == token && dd->modeText == mode) {
        cornerPosition(corner, dd->headX, dd->headY);
        Handle cmd = userMeasureCommand(dd);
        tableMeasure(device, cmd, true);
        release(cmd);
      }
      release(device);
    });
  }
}

void filmChartScanned() { state().filmChartRead = true; }

void scanTheRowStillAsked(Device* d) {
  if (!d->rowAskedWhileVerdictDue) return;
  d->rowAskedWhileVerdictDue = false;
  // No word came on the last scan since the program asked for a row: it did
  // not take that scan, and the row it asks for is the one scanned. The user
  // scans it again rather than going on by a count of its own.
  if (!d->verdictDue || !d->rowTurnedBack.pending) return;
  d->page = d->rowTurnedBack.page;
  d->row = d->rowTurnedBack.row;
  d->printRead = d->rowTurnedBack.printRead;
  d->rowTurnedBack = {};
  d->verdictDue = false;
}

void templateScanned(Device* d) {
  d->templateRead = true;
  tapeTheFilmWaiting();
  // The film chart's pages follow the template on the print.
  if (pageAt(d->page).lightBoxTemplate && pageCount() > 1) {
    d->page = (d->page + 1) % pageCount();
    d->row = d->patch = 0;
    cameToTheKeptSecondChart(d);
  }
}

bool cameToTheKeptSecondChart(Device* d) {
  const State& st = state();
  if (st.secondFrom <= 0 || d->page != st.secondFrom || d->row != 0) return false;
  // The new sheets are read: the user takes up the second chart where it
  // was left, once its page asks for a row.
  d->page = st.secondFrom + st.secondPage;
  d->row = st.secondRow;
  d->printRead = d->restsOnKeptSheet = true;
  return true;
}

// The foil switched on, in either generation's words.
bool foilSwitchedOn(const std::string& key, const std::string& value) {
  return (key == "EnableElectrostaticFoil" && value == "yes") ||
         (key == "ZaDAV3T_EnableElectrostaticFoil" && value == "true");
}

// The spot step of the film workflow reads the film's back, then the bare
// box with its light off: two presses of the button per print.
constexpr int kFilmSpotCount = 2;

bool foilIsOn(Device* d) {
  return attribute(d, "EnableElectrostaticFoil") == "yes" || attribute(d, "ZaDAV3T_EnableElectrostaticFoil") == "true";
}

// The PLUS table, whose handheld also reads the light box.
bool isPlusTable(const Device* d) {
  return d->family == Family::Table && d->generation >= 3 &&
         std::find(d->modeList.begin(), d->modeList.end(), "SingleEmission") != d->modeList.end();
}

// The film the acting user lays on the box for the spot of the film's back:
// the one waiting to be taped on, the one lying, else the default.
int64_t filmForSpot() {
  if (state().filmAfterTemplate >= 0) return state().filmAfterTemplate;
  return film() >= 0 ? film() : kAutoFilm;
}

// A press the acting user makes at the spot step: the head rests where the
// program parked it, over the box. The first spot after a film chart's print
// is the film's back, the film laid on the box; the second the box's own
// surface with the film taken off; both with the box's light off. Afterwards
// the film lies as before (the bare template is read next) and the light is
// on again.
void autoPressSpot(Handle device, Device* d) {
  State& st = state();
  if (!st.autoScan || !isPlusTable(d) || st.filmSpots >= kFilmSpotCount || st.pressPages.empty() ||
      !st.pressPages.front().lightBoxTemplate || !onLightBox() || d->modeText != "SingleReflectance" || foilIsOn(d))
    return;
  const uint64_t token = ++d->autoToken;
  retain(device);
  queue(kCornerTeachMs, [device, token] {
    KV_LOCK;
    Device* dd = asDevice(device);
    State& s = state();
    if (dd && dd->connected && dd->autoToken == token && dd->modeText == "SingleReflectance" && !foilIsOn(dd) &&
        attribute(dd, "SpotMeasureOnClick") == "true" && s.filmSpots < kFilmSpotCount && onLightBox()) {
      const int64_t lying = film();
      const bool lit = lightBoxIsOn(0);
      setFilm(s.filmSpots == 0 ? filmForSpot() : -1);
      setLightBoxOn(0, false);
      Handle cmd = userMeasureCommand(dd);
      tableMeasure(device, cmd, true);
      release(cmd);
      setFilm(lying);
      if (lit) setLightBoxOn(0, true);
      ++s.filmSpots;
    }
    release(device);
  });
}

// ---- Commands

InstrumentKind kindOf(const Device* d) {
  switch (d->family) {
    case Family::Handheld: return InstrumentKind::Handheld;
    case Family::Table: return InstrumentKind::Table;
    case Family::Reader: return InstrumentKind::Reader;
    case Family::Colorimeter: return InstrumentKind::Colorimeter;
    case Family::Compact: return InstrumentKind::Compact;
  }
  return InstrumentKind::Handheld;
}

std::vector<std::string> commaList(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) out.push_back(item);
  if (text.back() == ',') out.push_back("");
  return out;
}

// Carries out an accepted setting; returns the change bits it made.
int64_t applySetting(Handle device, Device* d, Handle command, const std::string& key, const std::string& value) {
  if (key == "Reset") {
    // Back to the factory state of calibration: white and black to do again.
    int64_t bits = 0;
    if (d->calibration != 0) {
      d->calibration = 0;
      bits |= kChangeCalibration;
    }
    if (attribute(d, "IsBlackCalibrated") != "false") {
      setAttribute(d, "IsBlackCalibrated", "false");
      bits |= kChangeAttributes;
    }
    return bits;
  }
  if (key == "SimulateLampRestore") {
    // The instrument restores its lamp and then says so.
    respond(1500, makeResponse(d, command, "LampRestore", KV_RESULT_OK, 0));
    return 0;
  }
  int64_t bits = 0;
  if (attribute(d, key) != value) {
    setAttribute(d, key, value);
    bits = kChangeAttributes;
  }
  if (key == "IndicatorLedKey") {
    const bool failed = value == "IndicatorLedFailed" || value == "IndicatorLedWrongRow";
    const bool succeeded = value == "IndicatorLedSucceeded";
    if (failed) {
      ++d->autoFailures;
      d->failureToldAt = now();
    } else if (succeeded) {
      d->autoFailures = 0;
      d->failureToldAt = -1;
    }
    if (failed || succeeded) d->verdictDue = d->rowAskedWhileVerdictDue = false;
    // The user sees the row of the last scan fail, or be taken for another
    // row, and scans it again: the row the program still asks for. Any
    // other word on it keeps the user going on.
    if (failed && d->rowTurnedBack.pending) {
      d->page = d->rowTurnedBack.page;
      d->row = d->rowTurnedBack.row;
      d->printRead = d->rowTurnedBack.printRead;
    }
    d->rowTurnedBack = {};
  }
  if (d->family == Family::Table && foilSwitchedOn(key, value) &&
      (d->modeText == "SingleReflectance" || d->modeText == "SingleEmission"))
    autoTeachCorners(device, d);
  else if (d->family == Family::Table && (key == "EnableElectrostaticFoil" || key == "ZaDAV3T_EnableElectrostaticFoil"))
    ++d->autoToken;  // the chart let go: no corner left to teach
  // The spot step asks for the button once the head is parked.
  if (d->family == Family::Table && key == "SpotMeasureOnClick" && value == "true" && bits) autoPressSpot(device, d);
  if (key == "PatchesPerLine" && programPreparesRows(d)) {
    // The row the program prepares along with its word that a scan failed
    // is that row asked for again; the user's failures go on counting, so
    // that a print which does not fit the chart ends in a stop, not a loop.
    const bool askedAgain = d->failureToldAt >= 0 && now() - d->failureToldAt < atRealPace(kAskedAgainRealMs);
    // A row prepared with no scan waiting for its word is the page asking
    // anew (the step opened again, its measurements cleared): the user
    // starts afresh.
    if (!d->verdictDue && !askedAgain) {
      d->autoFailures = 0;
      d->failureToldAt = -1;
    }
    // A row prepared once the print is read asks for it again (its
    // measurements cleared, another averaging pass): the user starts over at
    // its first row.
    if (d->printRead && !askedAgain && !d->restsOnKeptSheet) {
      d->printRead = false;
      d->page = d->row = d->patch = 0;
    }
  }
  // The user scans the next row once the program has prepared it. The third
  // generation is told only a row length that changes: a row as long as the
  // last needs nothing new, and the user goes on once the program shows that
  // the last row was taken.
  // Over a light box the program sets up each emission scan (its
  // integration time, the template's recognition by position); a row of
  // the template has no length to be told, and a film row as long as the
  // last none anew: the user scans once the scan is set up.
  const bool emissionScanSetUp = (key == "EmissionScanIntegrationTime" ||
                                  (key == "RecognitionKey" && value == "RecognitionPosition")) &&
                                 d->modeText == "EmissionScan" && onLightBox();
  const bool rowPrepared = key == "PatchesPerLine" || key == "ScanDirectionKey" || emissionScanSetUp;
  // Waiting on the second chart's sheet kept from before, the user scans
  // the row its page asks for, the one left at.
  if (rowPrepared && programPreparesRows(d) && d->restsOnKeptSheet && d->printRead)
    d->printRead = d->restsOnKeptSheet = false;
  // A row prepared while the last scan waits for its word can be the
  // program asking for a row without having taken that scan (its page was
  // left and come back to), or a program that has not yet heard the scan
  // it will take: which, the user sees as the next scan is due (see
  // scanTheRowStillAsked). The third generation is given its word on every
  // row it scans over the light box.
  if (rowPrepared && programPreparesRows(d) && d->generation == 3 && d->modeText == "EmissionScan" &&
      onLightBox() && d->verdictDue && d->rowTurnedBack.pending)
    d->rowAskedWhileVerdictDue = true;
  if ((rowPrepared || (key == "IndicatorLedKey" && value == "IndicatorLedSucceeded" && d->generation == 3)) &&
      programPreparesRows(d)) {
    d->rowAskedWhileAway = !autoScanning();
    scheduleUserReading(device, 1500);
  }
  return bits;
}

std::string commandSource(const Command* c) {
  auto* r = as<Receipt>(c->receipt, Kind::Receipt);
  return r ? text(r->source) : std::string();
}

std::vector<std::string> supportedCommands(Device* d) {
  std::vector<std::string> c = {"Calibrate",     "ClearCalibration", "Measure", "SetMode", "SetAttribute",
                                "SetAttributes", "Enable",           "Lock",    "Unlock",  "GetSupportedCommands"};
  if (d->family == Family::Handheld) c.push_back("CalibrateBlack");
  if (d->family == Family::Table)
    for (const std::string& own : tableCommands()) c.push_back(own);
  if (d->family == Family::Reader) {
    c.push_back("Prescan");
    c.push_back("CancelMeasure");
  }
  if (d->family == Family::Colorimeter)
    for (const std::string& own : colorimeterCommands()) c.push_back(own);
  return c;
}

bool accepts(Device* d, const std::string& key, const std::string& value, std::string& canonical) {
  if (d->family == Family::Colorimeter) return colorimeterAccepts(d, key, value, canonical);
  return acceptsSetting(kindOf(d), d->generation, key, value, canonical);
}

void process(Handle device, Handle command) {
  KV_LOCK;
  Device* d = asDevice(device);
  auto* cmd = as<Command>(command, Kind::Command);
  if (!d || !cmd) return;
  std::string name = text(cmd->name);
  std::string lname = lower(name);
  auto answer = [&](int64_t code, Handle set = 0, const std::string& rename = {}, int64_t delay = 0) {
    respond(delay, makeResponse(d, command, rename, code, set));
  };
  if (!d->connected) return answer(KV_RESULT_NOT_CONNECTED);
  // A lock keeps every other program's commands away, "Unlock" included.
  std::string source = commandSource(cmd);
  if (d->locked && source != d->lockedBy) return answer(KV_RESULT_LOCKED);
  std::vector<std::string> known = supportedCommands(d);
  bool isKnown = std::any_of(known.begin(), known.end(), [&](const std::string& k) { return lower(k) == lname; });
  if (!isKnown) return answer(KV_RESULT_UNKNOWN_COMMAND);

  if (lname == "calibrate" || lname == "calibrateblack") {
    if (!d->enabled) return answer(KV_RESULT_FAILED);
    // The third generation calibrates its black for "Calibrate" too while it
    // measures light.
    bool black = lname == "calibrateblack" || (d->family == Family::Handheld && d->generation == 3 && measuresLight(d));
    std::string finished = lname == "calibrateblack" ? "CalibrateBlack" : "Calibrate";
    // The instrument says that it starts, then answers when it is done; the
    // status reads -1 while it calibrates its white.
    answer(KV_RESULT_OK, 0, "BeginCalibrate");
    if (!black) d->calibration = -1;
    retain(device);
    retain(command);
    queue(d->family == Family::Table ? 900 : 600, [device, command, black, finished] {
      {
        KV_LOCK;
        Device* dev = asDevice(device);
        if (dev) {
          int64_t code = dev->connected ? scriptedFailure(dev, finished) : int64_t{KV_RESULT_NOT_CONNECTED};
          if (black) {
            if (code == 0 && attribute(dev, "IsBlackCalibrated") != "true") {
              setAttribute(dev, "IsBlackCalibrated", "true");
              changed(device, kChangeAttributes);
            }
            respond(0, makeResponse(dev, command, finished, code, 0));
            // A row of a scan measured against the black waited for it.
            if (code == 0 && dev->rowAwaitsCalibration && programPreparesRows(dev)) {
              dev->rowAwaitsCalibration = false;
              scheduleUserReading(device, 1500);
            }
          } else {
            dev->calibration = code == 0 ? 1 : 0;
            respond(0, makeResponse(dev, command, finished, code, 0));
            // A table calibrated in its spot mode is about to be taught its
            // corners; the page's foil, if it comes, starts them afresh.
            if (code == 0 && dev->family == Family::Table && dev->modeText == "SingleReflectance")
              autoTeachCorners(device, dev);
            if (code == 0 && dev->rowAwaitsCalibration) {
              dev->rowAwaitsCalibration = false;
              scheduleUserReading(device, 1500);
            } else if (code == 0) {
              keepReading(device, 3000);
            }
            if (dev->connected) changed(device, kChangeCalibration);
          }
        }
        release(command);
        release(device);
      }
    });
    return;
  }
  if (lname == "lock" || lname == "unlock") {
    d->locked = lname == "lock";
    d->lockedBy = d->locked ? source : std::string();
    return answer(KV_RESULT_OK);
  }
  if (int64_t code = scriptedFailure(d, name)) return answer(code);

  if (lname == "setmode") {
    std::string mode = arg(command, "Mode");
    if (d->family == Family::Table) {
      if (std::find(d->modeList.begin(), d->modeList.end(), mode) == d->modeList.end())
        return answer(KV_RESULT_UNSUPPORTED_MODE);
      // Without a handheld on it the table has nothing to switch.
      if (trim(attribute(d, "ZaDavSerialNumber")).empty()) return answer(KV_RESULT_MODE_CHANGE_FAILED);
    } else if (std::find(d->modeList.begin(), d->modeList.end(), mode) == d->modeList.end()) {
      return answer(KV_RESULT_UNSUPPORTED_MODE);
    }
    if (mode != d->modeText) {
      setMode(d, mode);
      changed(device, kChangeMode);
      // A row asked for in the mode before belongs to a page left since.
      d->rowAskedWhileAway = false;
    }
    d->autoFailures = 0;
    d->failureToldAt = -1;
    keepReading(device, 3000);
    return answer(KV_RESULT_OK);
  }
  if (lname == "setattribute") {
    std::string key = arg(command, "Key"), value = arg(command, "Value"), canonical;
    if (!accepts(d, key, value, canonical)) return answer(KV_RESULT_BAD_ARGUMENT);
    if (int64_t bits = applySetting(device, d, command, canonical, value)) changed(device, bits);
    return answer(KV_RESULT_OK);
  }
  if (lname == "setattributes") {
    // All or nothing: one refused pair leaves every attribute as it was.
    std::vector<std::string> keys = commaList(arg(command, "Keys")), values = commaList(arg(command, "Values"));
    if (keys.empty() || keys.size() != values.size()) return answer(KV_RESULT_BAD_ARGUMENT);
    std::vector<std::string> canonical(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
      if (!accepts(d, keys[i], values[i], canonical[i]))
        return answer(KV_RESULT_BAD_ARGUMENT);
    int64_t bits = 0;
    for (size_t i = 0; i < keys.size(); ++i) bits |= applySetting(device, d, command, canonical[i], values[i]);
    if (bits) changed(device, bits);
    return answer(KV_RESULT_OK);
  }
  if (lname == "clearcalibration") {
    int64_t bits = 0;
    if (d->calibration != 0) {
      d->calibration = 0;
      bits |= kChangeCalibration;
    }
    if (d->family == Family::Handheld && attribute(d, "IsBlackCalibrated") != "false") {
      setAttribute(d, "IsBlackCalibrated", "false");
      bits |= kChangeAttributes;
    }
    if (bits) changed(device, bits);
    return answer(KV_RESULT_OK);
  }
  if (lname == "enable") {
    std::string v = lower(trim(arg(command, "Enabled")));
    bool on = v == "1" || v == "true" || v == "yes";
    if (on != d->enabled || on != d->softwareMeasure) {
      // A disabled instrument cannot be started by a program either.
      d->enabled = on;
      d->softwareMeasure = on;
      changed(device, kChangeEnabled);
    }
    return answer(KV_RESULT_OK);
  }
  if (lname == "getsupportedcommands") {
    Handle list = makeArray({});
    for (const std::string& c : supportedCommands(d)) {
      Handle s = makeString(c);
      asArray(list)->items.push_back(s);
    }
    auto data = std::make_unique<Data>();
    data->bytes = encodeJson(list);
    release(list);
    Handle response = makeResponse(d, command, {}, KV_RESULT_OK, 0);
    as<Response>(response, Kind::Response)->data = add(std::move(data));
    respond(0, response);
    return;
  }
  if (!d->enabled) return answer(KV_RESULT_FAILED);
  if (d->family == Family::Colorimeter && colorimeterCommand(device, d, command, lname)) return;
  if (d->family == Family::Reader && readerCommand(device, d, command, lname)) return;

  if (d->family == Family::Table && tableCommand(device, d, command, lname)) return;
  if (d->family == Family::Compact && compactCommand(device, d, command, lname)) return;
  if (lname == "measure") {
    if (d->family == Family::Handheld) {
      retain(device);
      retain(command);
      queue(400, [device, command] {
        handheldReading(device, command);
        KV_LOCK;
        release(command);
        release(device);
      });
      return;
    }
  }
  answer(KV_RESULT_UNKNOWN_COMMAND);
}

// ---- Models

struct Model {
  const char* model;
  Family family;
  int generation;
  bool variant;  // handheld: M2-only / LA; table: no handheld mounted; reader: XL; colorimeter: PLUS
  bool large = false;  // table: the large-aperture handheld mounted
};

const Model kModels[] = {
    {"Za Dav 1", Family::Handheld, 1, false},   {"Za Dav 2", Family::Handheld, 2, false},
    {"Za Dav 2 M2", Family::Handheld, 2, true}, {"Za Dav 3", Family::Handheld, 3, false},
    {"Za Dav 3 LA", Family::Handheld, 3, true}, {"Qe Tarvo", Family::Table, 2, false},
    {"Qe Tarvo 1", Family::Table, 1, false},    {"Qe Tarvo Empty", Family::Table, 2, true},
    {"Qe Tarvo 3", Family::Table, 3, false},    {"Qe Tarvo 3 PLUS", Family::Table, 3, false, true},
    {"Qe Sorta", Family::Reader, 1, false},     {"Qe Sorta XL", Family::Reader, 1, true},
    {"Qe Sorta 2", Family::Reader, 2, false},   {"Qe Sorta 2 XL", Family::Reader, 2, true},
    {"Qe Display", Family::Colorimeter, 1, false}, {"Qe Display 3", Family::Colorimeter, 3, false},
    {"Qe Display 3 PLUS", Family::Colorimeter, 3, true},
    {"ColorBrio", Family::Compact, 1, false},
};

std::string nextSerial(const char* prefix) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%06d", prefix, 104200 + ++state().serial);
  return buf;
}

// A dictionary of numbers (the "Features" of an instrument), or a number.
void setNumberAttribute(Device* d, const std::string& key, double value) {
  if (!d->attributes) d->attributes = add(std::make_unique<Dictionary>());
  auto n = std::make_unique<Number>();
  n->value = value;
  Handle h = add(std::move(n));
  as<Dictionary>(d->attributes, Kind::Dictionary)->pairs.set(key, h);
  release(h);
}

void setFeatures(Device* d, std::initializer_list<std::pair<const char*, bool>> features) {
  if (!d->attributes) d->attributes = add(std::make_unique<Dictionary>());
  auto dict = std::make_unique<Dictionary>();
  for (auto& [name, on] : features) {
    auto n = std::make_unique<Number>();
    n->value = on ? 1 : 0;
    Handle h = add(std::move(n));
    dict->pairs.set(name, h);
    release(h);
  }
  Handle h = add(std::move(dict));
  as<Dictionary>(d->attributes, Kind::Dictionary)->pairs.set("Features", h);
  release(h);
}

// What the handheld of a generation has: the second generation adds the
// indicator and the ruler sensor, the UV light (M1) unless it is the filtered
// M2 variant; the third has everything but a filter.
void setHandheldFeatures(Device* d, int generation, bool m2Only) {
  bool g2 = generation == 2, g3 = generation == 3;
  setFeatures(d, {{"HasUVCutFilter", g2 && m2Only},
                  {"HasZebraRulerSensor", g2 || g3},
                  {"HasIndicatorLed", g2 || g3},
                  {"HasAmbientLight", g3},
                  {"HasLowResolution", g3},
                  {"HasUVLed", (g2 && !m2Only) || g3},
                  {"HasWavelengthLed", g3}});
}

void configure(Device* d, const Model& m) {
  d->family = m.family;
  d->generation = m.generation;
  std::string display;
  switch (m.family) {
    case Family::Handheld:
      d->nameText = m.generation == 3 ? "Za Dav 3" : "Za Dav";
      display = m.generation == 1 ? "ZaDav" : (m.generation == 2 ? "ZaDav 2" : (m.variant ? "ZaDav 3 PLUS" : "ZaDav 3"));
      d->m2Only = m.generation == 2 && m.variant;
      if (m.generation == 2 && !m.variant)
        d->modeList = {"SingleReflectance", "SingleReflectanceDual", "ScanningReflectance", "ScanningReflectanceDual",
                       "SingleEmission"};
      else if (m.generation == 3)
        d->modeList = {"SingleReflectance",  "ScanningReflectance", "SingleM3Reflectance", "ScanningM3Reflectance",
                       "SingleEmission",     "SingleAmbientLight",  "EmissionScan"};
      else
        d->modeList = {"SingleReflectance", "ScanningReflectance", "SingleEmission"};
      d->modeText = "ScanningReflectance";
      d->serial = makeString(nextSerial("ZD"));
      if (m.generation < 3) setAttribute(d, "HWRevision", m.generation == 1 ? "C" : "E");
      if (m.generation == 3) {
        setAttribute(d, "DeviceTypeKey", m.variant ? "ZaDav3(LA)" : "ZaDav3");
        d->head = "Standard";
        setAttribute(d, "HeadSensorKey", headSensorKey(d));
        setAttribute(d, "Illumination", "M0");
        setAttribute(d, "EmissionScanIntegrationTime", "0.1");
        setAttribute(d, "EmissionBacklight", "0");
        setAttribute(d, "EmissionScanPositions", "0;10;20");
      }
      setAttribute(d, "ScanDirectionKey", "1");
      setAttribute(d, "LastScanDirectionKey", "-1");
      setAttribute(d, "RecognitionKey", "RecognitionNone");
      setAttribute(d, "IndicatorLedKey", "IndicatorLedOff");
      setAttribute(d, "OnMeasurementSuccessNoLedIndication", "false");
      setAttribute(d, "CalibratesOnButtonPress", "false");
      setAttribute(d, "IsBlackCalibrated", "false");
      setAttribute(d, "SensorPosition", "Substrate");
      setHandheldFeatures(d, m.generation, d->m2Only);
      break;
    case Family::Table: display = configureTable(d, m.generation, m.variant, m.large); break;
    case Family::Reader:
      d->nameText = "Qe Sorta";
      d->xl = m.variant;
      display = std::string(m.generation == 2 ? "QeSorta 2" : "QeSorta") + (m.variant ? " XL" : "");
      // A sheet is read whole; the program asks for a scan of one or two
      // passes before it reads.
      d->modeList = {"ChartReflectance", "ScanningReflectance", "ScanningReflectanceDual"};
      d->modeText = "ChartReflectance";
      d->serial = makeString(nextSerial("QS"));
      d->calibration = 1;  // the reader calibrates itself on every chart
      setAttribute(d, "IsXL", m.variant ? "YES" : "NO");
      setListAttribute(d, "AvailableIlluminations",
                       m.generation == 2 ? std::vector<std::string>{"M0", "M1", "M2"} : std::vector<std::string>{"M0", "M2"});
      setAttribute(d, "PhysicalFilter", "1");
      setAttribute(d, "IlluminationMode", "0");
      setAttribute(d, "ChartInDevice", "NO");
      setAttribute(d, "ChartType", "BarcodeChartInfo");  // charts name themselves until told otherwise
      setAttribute(d, "NumberOfRows", "0");
      setAttribute(d, "NumberOfColumns", "0");
      setAttribute(d, "BarcodeText", "");
      break;
    case Family::Colorimeter: display = configureColorimeter(d, m.generation, m.variant); break;
    case Family::Compact: display = configureCompact(d); break;
  }
  setNumberAttribute(d, "LastLaunchErrorCode", 0);  // the device services started it
  d->name = makeString(d->nameText);
  d->displayName = makeString(display);
  d->path = makeString("/simulated/" + lower(d->nameText) + "/" + text(d->serial));
  d->mode = makeString(d->modeText);
  std::vector<Handle> modes;
  for (auto& s : d->modeList) modes.push_back(makeString(s));
  auto a = std::make_unique<Array>();
  a->items = modes;
  d->modes = add(std::move(a));
}

void rebuildList(Center* c) {
  Handle list = makeArray(c->devices);
  release(c->list);
  c->list = list;
}

// The least pace: below it the answers of a whole scan would come faster
// than a program's event loop takes them.
constexpr double kLeastPace = 0.01;

// Configuration: environment for tests, a settings file for people.
void loadConfiguration(Center* c) {
  std::vector<std::string> models;
  bool fromEnvironment = false;
  if (const char* env = std::getenv("KORVELDEVICE_SIMULATOR")) {
    fromEnvironment = true;
    std::stringstream ss(env);
    std::string item;
    while (std::getline(ss, item, ','))
      if (!trim(item).empty()) models.push_back(trim(item));
  }
  std::string folder;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) folder = x;
  else if (const char* h = std::getenv("HOME"); h && *h) folder = std::string(h) + "/.config";
  std::ifstream in(folder.empty() ? std::string() : folder + "/KorvelDevice/Simulator.conf");
  // A person's instruments read the screen; tests lift them onto a set colour.
  if (!fromEnvironment) placeOnScreen();
  bool fileAttach = false;
  bool seedGiven = false;
  bool autoScanSetting = false, autoScanGiven = false;
  bool boxGiven = false, templateGiven = false;
  // -1 not given, 0 a box or "none", 1 "auto"; the same for the film.
  int boxLine = -1, filmLine = -1;
  int64_t filmSetting = -1;
  std::vector<std::string> fileModels;
  std::string line;
  while (in && std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = lower(trim(line.substr(0, eq))), value = trim(line.substr(eq + 1));
    if (key == "attach") {
      fileAttach = true;
      if (!value.empty() && lower(value) != "none") fileModels.push_back(value);
    } else if (key == "seed") {
      double v;
      if (parseNumber(value, v) && v >= 0) {
        setSeed(static_cast<uint64_t>(v));
        seedGiven = true;
      }
    } else if (key == "autoscan") {
      autoScanSetting = lower(value) == "yes" || lower(value) == "true" || value == "1";
      autoScanGiven = true;
    } else if (key == "diffuser") {
      // diffuser = manual | auto: who turns the colorimeter's diffuser.
      if (lower(value) == "manual" || lower(value) == "auto")
        state().diffuserHeld = lower(value) == "manual";
      else
        std::fprintf(stderr, "KorvelDevice: the diffuser setting \"%s\" of the simulator settings is neither manual nor auto\n",
                     value.c_str());
    } else if (key == "corners") {
      // corners = manual | auto: who teaches the scanning table's corners.
      if (lower(value) == "manual" || lower(value) == "auto")
        state().cornersHeld = lower(value) == "manual";
      else
        std::fprintf(stderr, "KorvelDevice: the corners setting \"%s\" of the simulator settings is neither manual nor auto\n",
                     value.c_str());
    } else if (key == "lightbox") {
      // lightbox = <kelvin> <cd/m2> [<edge fall-off %>] [off]: box 0 under
      // the film, switched on unless "off" follows; "none": no box; "auto":
      // the acting user lays one for a film chart's print.
      if (lower(value) == "auto") {
        boxLine = 1;
        boxGiven = false;
        setLightBox(0, 0, 0, 0);
        continue;
      }
      boxLine = 0;
      std::stringstream ps(value);
      std::vector<std::string> words;
      for (std::string w; ps >> w;) words.push_back(lower(w));
      bool switchedOn = true;
      if (!words.empty() && words.back() == "off") {
        switchedOn = false;
        words.pop_back();
      }
      double n[3] = {0, 0, 0};
      bool ok = words.size() >= 2 && words.size() <= 3;
      for (size_t i = 0; ok && i < words.size(); ++i) ok = parseNumber(words[i], n[i]);
      boxGiven = lower(value) != "none";
      if (lower(value) == "none")
        setLightBox(0, 0, 0, 0);
      else if (!ok || !setLightBox(0, n[0], n[1], n[2]) || !setLightBoxOn(0, switchedOn))
        std::fprintf(stderr, "KorvelDevice: the light box \"%s\" of the simulator settings is not <kelvin> <cd/m2> [<fall-off %%>] [off]\n",
                     value.c_str());
    } else if (key == "template") {
      // template = <rows> <columns> <cell mm>: the template on box 0.
      templateGiven = true;
      std::stringstream ps(value);
      std::string a, b, c;
      double rows, columns, cell;
      if (!(ps >> a >> b >> c) || !parseNumber(a, rows) || !parseNumber(b, columns) || !parseNumber(c, cell) ||
          !setLightBoxTemplate(static_cast<int64_t>(rows), static_cast<int64_t>(columns), cell))
        std::fprintf(stderr, "KorvelDevice: the template \"%s\" of the simulator settings is not <rows> <columns> <cell mm>\n",
                     value.c_str());
    } else if (key == "film") {
      // film = none | clear | translucent | textile: the print laid as film;
      // auto: a film chart's print laid as translucent film, paper prints
      // as paper.
      const std::string media = lower(value);
      if (media == "auto") {
        filmLine = 1;
        filmSetting = -1;
        setFilm(-1);
        continue;
      }
      filmLine = 0;
      const int64_t code = media == "none" ? -1 : media == "clear" ? 0 : media == "translucent" ? 1 : media == "textile" ? 2 : -2;
      if (code >= -1) filmSetting = code;
      if (code < -1 || !setFilm(code))
        std::fprintf(stderr, "KorvelDevice: the film \"%s\" of the simulator settings is none, clear, translucent or textile\n",
                     value.c_str());
    } else if (key == "instrument") {
      // instrument = <x> <y>: where the display instruments sit on the screen.
      std::stringstream ps(value);
      std::string a, b;
      double x, y;
      if (ps >> a >> b && parseNumber(a, x) && parseNumber(b, y))
        setInstrumentPosition(static_cast<int64_t>(std::llround(x)), static_cast<int64_t>(std::llround(y)));
      else
        std::fprintf(stderr, "KorvelDevice: the instrument position \"%s\" of the simulator settings is no pixel\n",
                     value.c_str());
    } else if (key == "room") {
      // room = <kelvin> [<lux>]: the room's light, a black body of that
      // colour temperature (the illuminance stays when not given).
      std::stringstream ps(value);
      std::string a, b;
      double kelvin = 0, lux = -1;
      const bool read = ps >> a && parseNumber(a, kelvin) && kelvin > 0 && (!(ps >> b) || (parseNumber(b, lux) && lux >= 0));
      std::string rest;
      if (read && !(ps >> rest)) {
        double kept = 0, keptLux = 0;
        roomLight(kept, keptLux);
        setAmbientLight(kelvin, lux >= 0 ? lux : keptLux);
      } else {
        std::fprintf(stderr, "KorvelDevice: the room \"%s\" of the simulator settings is not <kelvin> [<lux>]\n",
                     value.c_str());
      }
    } else if (key == "noise") {
      double v;
      if (parseNumber(value, v) && v >= 0) setNoise(v);
    } else if (key == "pace") {
      // pace = <fraction>: the simulated world at that fraction of its
      // time, for tests that walk through the program.
      double v;
      if (parseNumber(value, v) && v >= kLeastPace && v <= 1.0)
        setPace(v);
      else
        std::fprintf(stderr, "KorvelDevice: the pace \"%s\" of the simulator settings is no fraction from %g to 1\n",
                     value.c_str(), kLeastPace);
    } else if (key == "page") {
      // page = <path> [<rows> <columns> [left top width height]]; a path
      // alone: the grid the page names itself.
      std::stringstream ps(value);
      std::string path;
      double n[6] = {0, 0, 0, 0, 0, 0};
      ps >> path;
      int k = 0;
      std::string tok;
      while (k < 6 && ps >> tok)
        if (!parseNumber(tok, n[k++])) break;
      // A page that cannot be read is said, not replaced by the built-in one
      // without a word.
      const bool own = k == 0;
      if (path.empty() || (!own && (n[0] < 1 || n[1] < 1)) ||
          addTiffPage(path, static_cast<int64_t>(n[0]), static_cast<int64_t>(n[1]), n[2], n[3], n[4], n[5]) < 0)
        std::fprintf(stderr, "KorvelDevice: the page \"%s\" of the simulator settings cannot be read\n",
                     value.c_str());
    }
  }
  if (!fromEnvironment) models = fileAttach ? fileModels : std::vector<std::string>{"Za Dav 2"};
  // A person's readings differ from start to start, as a real instrument's
  // do; tests, which name their instruments in the environment, keep the
  // fixed seed, and a "seed" line fixes it for anyone.
  if (!fromEnvironment && !seedGiven) setSeed(std::random_device{}());
  // A person at the screen gets a simulated user acting by itself; tests,
  // which name their instruments in the environment, drive every step.
  state().autoScan = autoScanGiven ? autoScanSetting : !fromEnvironment;
  // The acting user lays what a film chart needs unless the settings say
  // what lies.
  state().boxAuto = boxLine == 1 || (boxLine < 0 && state().autoScan);
  state().filmAuto = filmLine == 1 || (filmLine < 0 && state().autoScan);
  state().templateFromPrint = (boxGiven || state().boxAuto) && !templateGiven;
  // With an instrument that reads the light box (the PLUS table or the PLUS
  // handheld) the acting user reads the bare template first and tapes the
  // film onto it afterwards; elsewhere, and for a user driven by tests, the
  // film lies from the start.
  const auto named = [&](const char* model) {
    return std::find(models.begin(), models.end(), model) != models.end() ||
           std::find(fileModels.begin(), fileModels.end(), model) != fileModels.end();
  };
  const bool plusTable = named("Qe Tarvo 3 PLUS");
  state().plusTable = plusTable;
  state().plusHandheld = named("Za Dav 3 LA");
  if (state().autoScan && (plusTable || state().plusHandheld) && filmSetting >= 0) {
    state().filmAfterTemplate = filmSetting;
    setFilm(-1);
  }
  (void)c;
  refreshPress();
  for (const std::string& m : models) attach(m);
}

} // namespace sim

using namespace sim;

Device::~Device() {
  for (Handle h : {name, displayName, serial, path, mode, modes, attributes}) release(h);
  for (auto& [k, v] : asString) release(v);
  for (auto& [k, v] : asArray) release(v);
}

Center::~Center() {
  for (Handle h : devices) release(h);
  release(list);
  release(version);
  release(source);
}

Device* asDevice(Handle h) { return as<Device>(h, Kind::Device); }

Handle centerHandle() {
  State& st = state();
  if (!st.center) {
    auto c = std::make_unique<Center>();
    c->version = makeString("KorvelDevice 2.4.0 (simulated instruments)");
    c->source = makeString("");
    st.center = add(std::move(c));
    // The centre lives as long as the process, whatever a caller gives back.
    find(st.center)->refs = int64_t{1} << 40;
    Center* cc = as<Center>(st.center, Kind::Center);
    rebuildList(cc);
    loadConfiguration(cc);
  }
  return st.center;
}

Center* center() { return as<Center>(centerHandle(), Kind::Center); }

std::string attribute(Device* d, const std::string& key) {
  auto* dict = as<Dictionary>(d->attributes, Kind::Dictionary);
  if (!dict) return {};
  Handle v = findAnyCase(dict->pairs, key);
  if (Array* a = asArray(v)) {
    std::string out;
    for (size_t i = 0; i < a->items.size(); ++i) out += (i ? ", " : "") + text(a->items[i]);
    return out;
  }
  if (auto* n = as<Number>(v, Kind::Number)) return formatNumber(n->value);
  return text(v);
}

void setAttribute(Device* d, const std::string& key, const std::string& value) {
  if (!d->attributes) d->attributes = add(std::make_unique<Dictionary>());
  Handle v = makeString(value);
  as<Dictionary>(d->attributes, Kind::Dictionary)->pairs.set(key, v);
  release(v);
}

void setListAttribute(Device* d, const std::string& key, const std::vector<std::string>& values) {
  if (!d->attributes) d->attributes = add(std::make_unique<Dictionary>());
  auto a = std::make_unique<Array>();
  for (auto& s : values) a->items.push_back(makeString(s));
  Handle v = add(std::move(a));
  as<Dictionary>(d->attributes, Kind::Dictionary)->pairs.set(key, v);
  release(v);
}

void removeAttribute(Device* d, const std::string& key) {
  auto* dict = as<Dictionary>(d->attributes, Kind::Dictionary);
  if (!dict) return;
  auto& items = dict->pairs.items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (text(items[i].first) == key) {
      auto [k, v] = items[i];
      items.erase(items.begin() + static_cast<long>(i));
      release(k);
      release(v);
      return;
    }
  }
}

namespace {
// Keeps a converted view alive for the device's life (or until it changes),
// since Get results are borrowed.
Handle keep(std::map<std::string, Handle>& cache, const std::string& key, Handle fresh) {
  auto it = cache.find(key);
  if (it != cache.end()) {
    if (compare(it->second, fresh) == 0) {
      release(fresh);
      return it->second;
    }
    release(it->second);
    it->second = fresh;
    return fresh;
  }
  cache.emplace(key, fresh);
  return fresh;
}
} // namespace

Handle attributeAsString(Device* d, const std::string& key) {
  auto* dict = as<Dictionary>(d->attributes, Kind::Dictionary);
  Handle v = dict ? findAnyCase(dict->pairs, key) : 0;
  if (!v) return 0;
  if (asString(v)) return v;
  return keep(d->asString, key, makeString(attribute(d, key)));
}

Handle attributeAsArray(Device* d, const std::string& key) {
  auto* dict = as<Dictionary>(d->attributes, Kind::Dictionary);
  Handle v = dict ? findAnyCase(dict->pairs, key) : 0;
  if (!v) return 0;
  if (asArray(v)) return v;
  return keep(d->asArray, key, makeArray({v}));
}

Handle deviceNamed(const std::string& name) {
  Center* c = center();
  for (Handle h : c->devices)
    if (Device* d = asDevice(h); d && d->nameText == name) return h;
  return 0;
}

Handle attach(const std::string& model) {
  const Model* found = nullptr;
  for (const Model& m : kModels)
    if (lower(m.model) == lower(trim(model))) found = &m;
  if (!found) return 0;
  Center* c = center();
  auto d = std::make_unique<Device>();
  configure(d.get(), *found);
  std::string name = d->nameText;
  detach(name);  // one instrument per framework name
  bool reader = d->family == Family::Reader;
  Handle h = add(std::move(d));
  c->devices.push_back(h);  // the centre's reference
  rebuildList(c);
  if (reader) autoInsertPage(h, 0, 2500);
  retain(h);
  queue(0, [h] {
    Hold hold{h};
    {
      KV_LOCK;
      if (Device* dd = asDevice(h)) dd->announced = true;
    }
    deliverDeviceEvent(h, KV_EVENT_DEVICE_ATTACHED);
  });
  return h;
}

void detach(const std::string& name) {
  Center* c = center();
  auto& suspended = state().suspended;
  for (size_t i = 0; i < suspended.size(); ++i) {
    Device* d = asDevice(suspended[i]);
    if (d && d->nameText == name) {
      Handle h = suspended[i];
      suspended.erase(suspended.begin() + static_cast<long>(i));
      release(h);  // already gone for the programs
      break;
    }
  }
  for (size_t i = 0; i < c->devices.size(); ++i) {
    Handle h = c->devices[i];
    Device* d = asDevice(h);
    if (!d || d->nameText != name) continue;
    d->connected = d->available = d->enabled = false;
    d->softwareMeasure = false;
    c->devices.erase(c->devices.begin() + static_cast<long>(i));
    rebuildList(c);
    // The centre's reference goes to the event and is given back after it.
    queue(0, [h] {
      Hold hold{h};
      deliverDeviceEvent(h, KV_EVENT_DEVICE_GONE);
    });
    return;
  }
}

Handle send(Handle device, Handle command) {
  // A chart printed since the last command is what the user measures now.
  refreshPress();
  Device* d = asDevice(device);
  auto* cmd = as<Command>(command, Kind::Command);
  if (!d || !cmd) return 0;
  State& st = state();
  auto r = std::make_unique<Receipt>();
  r->ticket = makeString(std::to_string(++st.ticket));
  r->source = makeString(text(center()->source));
  r->context = makeString("");
  Handle receipt = add(std::move(r));
  release(cmd->receipt);
  cmd->receipt = receipt;  // the command holds the receipt; the caller borrows it
  assign(cmd->devicePath, d->path);
  std::string name = d->nameText;
  retain(command);
  retain(device);
  queue(0, [command, name] {
    // Command observers of the device name see what was sent.
    std::vector<Registration> targets;
    {
      KV_LOCK;
      for (auto& reg : state().registrations)
        if (reg.kind == kCommandObserver && (!reg.hasName || reg.name == name)) targets.push_back(reg);
    }
    for (auto& reg : targets) {
      bool still;
      {
        KV_LOCK;
        auto& regs = state().registrations;
        still = std::any_of(regs.begin(), regs.end(), [&](const Registration& r) {
          return r.kind == reg.kind && r.context == reg.context && r.name == reg.name && r.hasName == reg.hasName;
        });
      }
      if (still) reinterpret_cast<KvCommandObserverCallback>(reg.callback)(reg.context, command);
    }
  });
  queue(30, [device, command] {
    process(device, command);
    KV_LOCK;
    release(command);
    release(device);
  });
  return receipt;
}

void registerObserver(int kind, int64_t context, Handle name, void* callback) {
  auto& regs = state().registrations;
  bool hasName = name != 0;
  std::string n = text(name);
  if (hasName && !asString(name)) return;
  regs.erase(std::remove_if(regs.begin(), regs.end(),
                            [&](const Registration& r) {
                              return r.kind == kind && r.context == context && r.hasName == hasName && r.name == n;
                            }),
             regs.end());
  if (!callback) return;
  regs.push_back({kind, context, n, hasName, callback});
  if (kind == kDeviceObserver) {
    // A new device observer hears of the instruments already attached.
    for (Handle h : center()->devices) {
      Device* d = asDevice(h);
      // One not yet announced reaches the new observer with its own event.
      if (!d || !d->announced || (hasName && d->nameText != n)) continue;
      retain(h);
      queue(0, [h, context, n, hasName, callback] {
        bool still;
        {
          KV_LOCK;
          auto& rs = state().registrations;
          still = std::any_of(rs.begin(), rs.end(), [&](const Registration& r) {
            return r.kind == kDeviceObserver && r.context == context && r.name == n && r.hasName == hasName &&
                   r.callback == callback;
          });
        }
        Hold hold{h};
        if (still) reinterpret_cast<KvDeviceObserverCallback>(callback)(context, h, KV_EVENT_DEVICE_ATTACHED);
      });
    }
  }
}

void unregisterObserver(int kind, int64_t context, Handle name) {
  auto& regs = state().registrations;
  bool all = name == 0;
  std::string n = text(name);
  regs.erase(std::remove_if(regs.begin(), regs.end(),
                            [&](const Registration& r) {
                              return r.kind == kind && r.context == context && (all || (r.hasName && r.name == n));
                            }),
             regs.end());
}

namespace {

template <typename Call>
void deliverTo(int kind, const std::string& deviceName, Call call) {
  std::vector<Registration> targets;
  {
    KV_LOCK;
    for (auto& reg : state().registrations)
      if (reg.kind == kind && (!reg.hasName || reg.name == deviceName)) targets.push_back(reg);
  }
  for (auto& reg : targets) {
    // An observer that left while an earlier one was called hears nothing.
    bool still;
    {
      KV_LOCK;
      auto& rs = state().registrations;
      still = std::any_of(rs.begin(), rs.end(), [&](const Registration& r) {
        return r.kind == reg.kind && r.context == reg.context && r.name == reg.name && r.hasName == reg.hasName &&
               r.callback == reg.callback;
      });
    }
    if (still) call(reg);
  }
}

} // namespace

void deliverDeviceEvent(Handle device, int64_t event) {
  std::string name;
  {
    KV_LOCK;
    Device* d = asDevice(device);
    if (!d) return;
    name = d->nameText;
    retain(device);
  }
  Hold hold{device};
  deliverTo(kDeviceObserver, name, [&](const Registration& r) {
    reinterpret_cast<KvDeviceObserverCallback>(r.callback)(r.context, device, event);
  });
}

void deliverResponse(Handle response) {
  std::string name;
  {
    KV_LOCK;
    auto* r = as<Response>(response, Kind::Response);
    if (!r) return;
    name = text(r->source);
    retain(response);
  }
  Hold hold{response};
  deliverTo(kResponseObserver, name, [&](const Registration& r) {
    reinterpret_cast<KvCommandResponseObserverCallback>(r.callback)(r.context, response);
  });
}

namespace {

bool hasDeviceObserver() {
  for (const Registration& r : state().registrations)
    if (r.kind == kDeviceObserver) return true;
  return false;
}

// The reset trigger: while the file exists every attached instrument is
// gone; the centre keeps its reference so that it returns as it was.
void suspendAttached() {
  State& st = state();
  Center* c = center();
  if (c->devices.empty()) return;
  std::vector<Handle> devices = std::move(c->devices);
  c->devices.clear();
  rebuildList(c);
  for (Handle h : devices) {
    Device* d = asDevice(h);
    if (!d) {
      release(h);
      continue;
    }
    d->connected = d->available = d->enabled = d->softwareMeasure = false;
    d->locked = false;  // a lock goes with the connection
    d->lockedBy.clear();
    st.suspended.push_back(h);
    retain(h);
    queue(0, [h] {
      Hold hold{h};
      deliverDeviceEvent(h, KV_EVENT_DEVICE_GONE);
    });
  }
}

void returnSuspended() {
  State& st = state();
  Center* c = center();
  std::vector<Handle> back = std::move(st.suspended);
  st.suspended.clear();
  for (Handle h : back) {
    Device* d = asDevice(h);
    // One of the same name attached meanwhile keeps its place.
    if (!d || deviceNamed(d->nameText)) {
      release(h);
      continue;
    }
    d->connected = d->available = d->enabled = d->softwareMeasure = true;
    d->announced = false;
    c->devices.push_back(h);
    retain(h);
    queue(0, [h] {
      Hold hold{h};
      {
        KV_LOCK;
        if (Device* dd = asDevice(h)) dd->announced = true;
      }
      deliverDeviceEvent(h, KV_EVENT_DEVICE_ATTACHED);
    });
  }
  rebuildList(c);
}

void checkResetTrigger() {
  State& st = state();
  if (resetTriggerPresent()) {
    if (!st.triggerSeen) {
      st.triggerSeen = true;
      ++st.returnToken;  // a return under way waits for the next removal
    }
    suspendAttached();
  } else if (st.triggerSeen) {
    st.triggerSeen = false;
    uint64_t token = ++st.returnToken;
    queue(2000, [token] {
      KV_LOCK;
      if (state().returnToken == token) returnSuspended();
    });
  }
}

// The acting user takes a new print to an empty reader by themself, as the
// handheld's user starts on a print: it is looked for on the pump, at most
// every half second, not only when a program sends a command.
void lookForPrintToFeed() {
  State& st = state();
  if (!st.autoScan || !st.center || (st.pressLookedAt >= 0 && now() - st.pressLookedAt < 500)) return;
  for (Handle h : center()->devices) {
    Device* d = asDevice(h);
    if (d && d->family == Family::Reader && d->connected && d->chartPage < 0) {
      st.pressLookedAt = now();
      refreshPress();
      return;
    }
  }
}

} // namespace

void queue(int64_t delayMs, std::function<void()> action) {
  State& st = state();
  int64_t due = now() + std::max<int64_t>(0, delayMs);
  st.items.push_back({due, ++st.seq, std::move(action)});
  wake(due);
}

int64_t pendingCount() { return static_cast<int64_t>(state().items.size()); }

void sim::userScanPlanned() { ++state().userScansUnderWay; }

void sim::userScanLanded() {
  State& st = state();
  if (st.userScansUnderWay > 0) --st.userScansUnderWay;
}

int64_t userScansUnderWay() { return state().userScansUnderWay; }

int64_t runDue(bool all) { return runQueue(all ? -1 : 0); }

int64_t runQueue(int64_t ahead) {
  int64_t count = 0;
  int64_t limit = 0;
  {
    KV_LOCK;
    // A pump inside a callback (a modal dialog's event loop, say) delivers
    // nothing: the program is never called back while it is being called
    // back. The outer pump goes on once the callback returns.
    if (state().pumping > 0) {
      wake(now() + 100);
      return 0;
    }
    checkResetTrigger();
    lookForPrintToFeed();
    // ahead < 0: everything; 0: what is due now; > 0: what falls due within
    // that many milliseconds, the clock moved on as if they had passed.
    limit = ahead < 0 ? INT64_MAX : now() + ahead;
    state().wakeAt = -1;
  }
  struct Pumping {
    Pumping() {
      KV_LOCK;
      ++state().pumping;
    }
    ~Pumping() {
      KV_LOCK;
      --state().pumping;
    }
  } pumping;
  // A generous bound keeps a misbehaving chain of items from spinning forever.
  while (count < 100000) {
    std::function<void()> action;
    {
      KV_LOCK;
      State& st = state();
      if (st.items.empty()) break;
      auto it = std::min_element(st.items.begin(), st.items.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
      });
      if (it->due > limit) break;
      // Running ahead of time moves the clock, so later delays stay in order.
      if (it->due > now()) st.timeOffset += it->due - now();
      action = std::move(it->action);
      st.items.erase(it);
    }
    action();
    ++count;
  }
  KV_LOCK;
  State& st = state();
  if (ahead > 0 && limit > now()) st.timeOffset += limit - now();
  if (!st.items.empty()) {
    auto it = std::min_element(st.items.begin(), st.items.end(),
                               [](const Item& a, const Item& b) { return a.due < b.due; });
    wake(it->due);
  } else if (hasDeviceObserver()) {
    // Nothing queued: a host that pumps by itself comes back to look for the
    // reset trigger while a program follows the instruments.
    wake(now() + 1000);
  }
  return count;
}

void setDispatcher(KvDispatcher dispatcher, void* info) {
  State& st = state();
  st.dispatcher = dispatcher;
  st.dispatcherInfo = info;
  st.wakeAt = -1;
  if (!st.items.empty()) {
    auto it = std::min_element(st.items.begin(), st.items.end(),
                               [](const Item& a, const Item& b) { return a.due < b.due; });
    wake(it->due);
  }
}

void resetSimulator() {
  State& st = state();
  st.autoScan = false;
  st.triggerSeen = false;
  ++st.returnToken;
  for (Handle h : st.suspended) release(h);
  st.suspended.clear();
  st.registrations.clear();
  Center* c = center();
  std::vector<std::string> names;
  for (Handle h : c->devices)
    if (Device* d = asDevice(h)) names.push_back(d->nameText);
  for (auto& n : names) detach(n);
  // Queued work holds references: run it with no one listening, so that
  // everything it holds is given back.
  int guard = 0;
  while (!st.items.empty() && ++guard < 100) {
    auto pending = std::move(st.items);
    st.items.clear();
    for (auto& i : pending) i.action();
  }
  st.wakeAt = -1;
  st.userScansUnderWay = 0;
  st.pages.clear();
  st.pressPages.clear();
  st.pressStamp.clear();
  st.tablePage = 0;
  st.noiseFactor = 1.0;
  setPace(1.0);
  st.autoScan = false;
  st.diffuserHeld = false;
  st.cornersHeld = false;
  st.templateFromPrint = false;
  st.filmAfterTemplate = -2;
  st.boxAuto = st.filmAuto = st.boxLaid = st.plusTable = st.plusHandheld = false;
  st.filmPitchX = st.filmPitchY = 0;
  st.filmChartRead = st.filmTaped = false;
  st.filmSpots = 0;
  st.firstChartPages.clear();
  st.secondFrom = -1;
  resetLight();
  resetLightBoxes();
  resetFilm();
  st.random.seed(1);
}

void setAutoScan(bool on) {
  const bool back = on && !state().autoScan;
  state().autoScan = on;
  if (!back || !center()) return;
  // A row the page asked for while the user was away is the one scanned
  // once the user is back, as a person picking up the handheld looks at the
  // page first; without it the user would wait for a row asked anew. A page
  // that no longer shows a row asked for gets no scan.
  int64_t pageAsked = 0, rowAsked = 0;
  const bool asksOnScreen = rowAskedOnScreen(pageAsked, rowAsked);
  for (Handle h : center()->devices) {
    Device* d = asDevice(h);
    if (d && d->rowAskedWhileAway && programPreparesRows(d) && asksOnScreen &&
        d->modeText.rfind("Scanning", 0) == 0) {
      d->rowAskedWhileAway = false;
      scheduleUserReading(h, 1500);
    }
  }
}

void sim::boxSetByHand(int64_t index) {
  if (index == 0) state().boxAuto = state().boxLaid = false;
}
void sim::filmSetByHand() {
  state().filmAuto = false;
  state().filmAfterTemplate = -2;
}

std::mt19937_64& rng() { return state().random; }
void setSeed(uint64_t seed) { state().random.seed(seed); }
void setNoise(double factor) { state().noiseFactor = std::isfinite(factor) ? std::max(0.0, factor) : 1.0; }
double noise() { return state().noiseFactor; }

std::vector<Page>& pages() { return state().pages; }
int64_t& tablePage() { return state().tablePage; }

void layTablePage(int64_t page) {
  State& st = state();
  st.tablePage = page < 0 ? 0 : page;
  // A page scanned to its end and laid again (the chart read afresh) is
  // read again, not followed by the print's next page.
  if (!st.center) return;
  for (Handle h : center()->devices)
    if (Device* d = asDevice(h)) d->tablePageDone = false;
}

static bool samePatches(const std::vector<Page>& a, const std::vector<Page>& b) {
  if (a.empty() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].rows != b[i].rows || a[i].columns != b[i].columns || a[i].cmyk != b[i].cmyk) return false;
  return true;
}

// A print of the template or of the first chart does not take the second
// chart's sheets away: read in part, the user keeps them (and the row left
// at) to go on with after the new print's sheets. Read whole, or replaced by
// a print of another chart, they are done with.
static std::vector<Page> keptSecondChart(const std::vector<Page>& before, bool keeps) {
  State& st = state();
  const int64_t from = st.secondFrom;
  st.secondFrom = -1;
  if (!keeps || from < 0 || from >= static_cast<int64_t>(before.size()) || !st.center) return {};
  for (Handle h : center()->devices) {
    Device* d = asDevice(h);
    if (!d || d->family != Family::Handheld || !d->connected || d->modeText != "EmissionScan") continue;
    // The row of a scan with no word yet is the one still asked for.
    const bool pending = d->rowTurnedBack.pending;
    const int64_t page = pending ? d->rowTurnedBack.page : d->page;
    const int64_t row = pending ? d->rowTurnedBack.row : d->row;
    const bool done = (pending ? d->rowTurnedBack.printRead : d->printRead) && !d->restsOnKeptSheet;
    if (done) return {};
    // Not yet come back to them: the row left at is still the one kept.
    if (page >= from) {
      st.secondPage = page - from;
      st.secondRow = row;
    }
    return std::vector<Page>(before.begin() + from, before.end());
  }
  return {};
}

// The light box and film of the default settings for the print just laid:
// a film chart's print (its first page the box's template) gets box 0 under
// it, lit, and its chart pages as film, taped on once the bare template is
// read; a chart printed alone once the user is under way with the film chart
// (its film taped on, or its chart scanned to its end; no template, patches
// at the pitch of its chart pages: the handheld route's second chart, or the
// first printed again alone) lies on the same box as the same film at once;
// any other print lies as paper on no box.
static void layForPrint(bool filmChart, bool secondChart) {
  State& st = state();
  const bool film = filmChart || secondChart;
  if (st.boxAuto) {
    if (film && !st.boxLaid) {
      setLightBox(0, kAutoBoxKelvin, kAutoBoxLuminance, kAutoBoxFalloff);
      setLightBoxOn(0, true);
    } else if (!film && st.boxLaid) {
      setLightBox(0, 0, 0, 0);
    }
    st.boxLaid = film;
  }
  if (st.filmAuto) {
    const bool afterTemplate = filmChart && st.autoScan && (st.plusTable || st.plusHandheld);
    st.filmAfterTemplate = afterTemplate ? kAutoFilm : -2;
    setFilm(film && !afterTemplate ? kAutoFilm : -1);
  }
}

void refreshPress() {
  State& st = state();
  const std::string folder = pressFolder();
  const std::vector<std::string> prints = pressPrints(folder);
  const std::string newest = prints.empty() ? std::string() : prints.front();
  if (newest == st.pressStamp) return;
  st.pressStamp = newest;
  const std::vector<Page> before = std::move(st.pressPages);
  // The newest print with chart pages; one without (pictures that name no
  // patch grid) leaves the one before it on the press.
  st.pressPages.clear();
  // The print just laid is read from its first page on; the handheld's head
  // rests where the print says, else on its first patch.
  HeadPosition head;
  for (const std::string& name : prints) {
    st.pressPages = readPrint(folder + "/" + name);
    if (st.pressPages.empty()) continue;
    readHead(folder + "/" + name, st.pressPages, head);
    int64_t rows = 0, columns = 0;
    double cellMm = 0;
    if (st.templateFromPrint && !st.pressPages.empty() && st.pressPages.front().lightBoxTemplate &&
        readTiffGrid(folder + "/" + name + "/page-001.tif", rows, columns, cellMm))
      setLightBoxTemplate(rows, columns, cellMm);
    break;
  }
  const bool filmChart = !st.pressPages.empty() && st.pressPages.front().lightBoxTemplate;
  const bool secondChart = !filmChart && !st.pressPages.empty() && (st.filmChartRead || st.filmTaped) &&
                           st.filmPitchX > 0 &&
                           std::abs(st.pressPages.front().pitchXMm - st.filmPitchX) < 0.05 &&
                           std::abs(st.pressPages.front().pitchYMm - st.filmPitchY) < 0.05;
  layForPrint(filmChart, secondChart);
  const bool firstChartAlone = secondChart && samePatches(st.pressPages, st.firstChartPages);
  const std::vector<Page> kept = keptSecondChart(before, filmChart || firstChartAlone);
  if (secondChart && !firstChartAlone) st.secondFrom = 0;
  // The template printed alone is laid under the film of before: the user
  // goes on with that chart, read or not.
  const bool templateAlone = filmChart && st.pressPages.size() == 1;
  if (filmChart && st.pressPages.size() > 1) {
    st.firstChartPages.assign(st.pressPages.begin() + 1, st.pressPages.end());
    st.filmPitchX = st.pressPages[1].pitchXMm;
    st.filmPitchY = st.pressPages[1].pitchYMm;
    st.filmChartRead = st.filmTaped = false;
  } else if (!secondChart && !templateAlone) {
    st.filmPitchX = st.filmPitchY = 0;
    st.filmChartRead = st.filmTaped = false;
  }
  st.filmSpots = 0;
  st.tablePage = 0;
  if (!kept.empty()) {
    st.secondFrom = static_cast<int64_t>(st.pressPages.size());
    st.pressPages.insert(st.pressPages.end(), kept.begin(), kept.end());
  }
  if (!st.center) return;
  for (Handle h : center()->devices) {
    Device* d = asDevice(h);
    if (!d) continue;
    d->page = d->row = d->patch = 0;
    d->tablePageDone = false;
    if (d->family == Family::Handheld) {
      d->page = head.page;
      d->row = head.row;
      d->patch = head.column;
    }
    d->printRead = d->templateRead = d->restsOnKeptSheet = false;
    // A new print is a new start for the handheld's user: what failed on the
    // print before says nothing about this one.
    d->autoFailures = 0;
    d->failureToldAt = -1;
    d->verdictDue = false;
    d->rowTurnedBack = {};
    if (d->family == Family::Reader && d->connected && d->chartPage < 0) autoInsertPage(h, 0, 2500);
  }
}

int64_t pressPageCount() { return static_cast<int64_t>(state().pressPages.size()); }

int64_t pageCount() {
  const State& st = state();
  const std::vector<Page>& lying = st.pressPages.empty() ? st.pages : st.pressPages;
  return lying.empty() ? 1 : static_cast<int64_t>(lying.size());
}

const Page& pageAt(int64_t index) {
  State& st = state();
  const std::vector<Page>& lying = st.pressPages.empty() ? st.pages : st.pressPages;
  if (!lying.empty()) {
    int64_t n = static_cast<int64_t>(lying.size());
    return lying[static_cast<size_t>(((index % n) + n) % n)];
  }
  if (st.builtIn.rows == 0) {
    // Without pages of its own the print is a small test form: paper and
    // ramps of each ink, then two- and three-colour overprints.
    Page& p = st.builtIn;
    p.rows = 6;
    p.columns = 8;
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 8; ++c) {
        double t = c / 7.0;
        std::array<double, 4> v{0, 0, 0, 0};
        if (r < 4) v[static_cast<size_t>(r)] = t;
        else if (r == 4) v = {t, t, 0, 0};
        else v = {t * 0.8, t * 0.7, t * 0.7, t * 0.2};
        p.cmyk.push_back(v);
      }
    }
  }
  return st.builtIn;
}

// Where the centre of a patch of the table's page lies, mm.
void tablePosition(int64_t row, int64_t column, double& x, double& y) { tablePatchPosition(row, column, x, y); }

// Helpers for the exported functions of the simulator and the centre.
void simulatorTrigger(const std::string& name) {
  refreshPress();
  Handle h = deviceNamed(name);
  Device* d = asDevice(h);
  if (!d) return;
  d->rowAskedWhileAway = false;  // the user scans by hand what the page asks
  Handle command = userMeasureCommand(d);
  retain(h);
  Family f = d->family;
  queue(0, [h, command, f] {
    if (f == Family::Handheld) handheldReading(h, command);
    else if (f == Family::Table) tableMeasure(h, command, true);
    else if (f == Family::Colorimeter) colorimeterMeasure(h, command);
    else if (f == Family::Compact) compactButton(h, command);
    KV_LOCK;
    release(command);
    release(h);
  });
}

void simulatorChanged(Handle device, int64_t what) { changed(device, what); }

void simulatorCalibrationButton(const std::string& name) {
  Handle h = deviceNamed(name);
  Device* d = asDevice(h);
  // An instrument told not to calibrate on its button takes no notice.
  if (!d || attribute(d, "CalibratesOnButtonPress") == "false") return;
  Handle command = userCommand(d, "Calibrate");
  retain(h);
  queue(0, [h, command] {
    process(h, command);
    KV_LOCK;
    release(command);
    release(h);
  });
}

void simulatorLaunchError(const std::string& name, int64_t code) {
  Handle h = deviceNamed(name);
  Device* d = asDevice(h);
  if (!d) return;
  // The program still sees the instrument and learns the code from it.
  setNumberAttribute(d, "LastLaunchErrorCode", static_cast<double>(code));
  changed(h, kChangeAttributes);
}

void simulatorMoveHead(double x, double y) {
  for (const char* table : {"Qe Tarvo", "Qe Tarvo 3"}) {
    if (Device* d = asDevice(deviceNamed(table))) {
      d->headX = x;
      d->headY = y;
    }
  }
}

} // namespace kv
