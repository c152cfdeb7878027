#pragma once
// What the simulated instruments share: answers, change events, readings and
// command arguments. Each instrument's behaviour lives in a file of its own.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "Colorimetry.h"
#include "Simulator.h"

#define KV_LOCK std::lock_guard<std::recursive_mutex> kvGuard(kv::lock())

namespace kv::sim {

// Bits of what changed, as KvDeviceGetChanges reports them.
enum : int64_t { kChangeCalibration = 1, kChangeMode = 4, kChangeModes = 8, kChangeEnabled = 0x100, kChangeAttributes = 0x400 };

std::string lower(std::string s);
std::string trim(const std::string& s);
std::string fixed(double v, int decimals);  // rounded, padded to the decimals

// A response to a copy of the command, renamed when the answer has a name of
// its own ("BeginCalibrate"). Owned.
Handle makeResponse(Device* d, Handle command, const std::string& rename, int64_t code, Handle set);
// Queues a response for delivery; takes over the owned response.
void respond(int64_t delay, Handle response);
// A span of real time on the simulated clock: what stays as long at any pace
// (the idle user's spot presses, which keep their rhythm against a person's
// or a walk's clicks).
int64_t atRealPace(int64_t realMs);
// The simulated world's pace: 1, or the fraction of the settings.
double pace();
// Raises a change event with the bits.
void changed(Handle device, int64_t what);

// Command arguments, matched without regard to case.
std::string arg(Handle command, const char* key);
bool number(const std::string& s, double& v);  // a finite decimal number

// Scripted behaviour of the next reading and of the next command.
Script nextScript(Device* d);
int64_t scriptedFailure(Device* d, const std::string& command);

// Readings of the virtual print.
struct Reading {
  std::array<double, 4> cmyk{};
  // A surface of its own (a light box's) instead of the print's patch.
  bool hasSurface = false;
  cie::Spectrum surface{};
  int64_t row = 0, column = 0;
  bool position = false;
  double x = 0, y = 0;
  int samples = 1;  // readings averaged into this one
};
Handle numberArray(const double* v, int n);
void setAttr(MeasurementColor* c, const std::string& key, const std::string& value);
Handle makeSet(const std::vector<Reading>& readings, const std::vector<int>& conditions);
std::array<double, 4> patchAt(const Page& p, int64_t row, int64_t column);

// The scanning table (SimTable.cpp).
void tablePatchPosition(int64_t row, int64_t column, double& x, double& y);
// Reads the row the command names, or where the head is for a press of the button.
void tableMeasure(Handle device, Handle command, bool button);
// The table's own commands ("GoHome", "SetDevicePosition", "GetOption") and
// its reading; false when the command is none of them.
bool tableCommand(Handle device, Device* d, Handle command, const std::string& lname);
std::vector<std::string> tableCommands();
// The head parked at the PLUS table's spot step, which reads a spot on the
// button's click: the acting user presses the button over the light box of a
// film chart's print (Simulator.cpp).
void autoPressSpot(Handle device, Device* d);
// Sets the table up; returns its display name.
std::string configureTable(Device* d, int generation, bool empty, bool large);

// The simulated user acts by itself; pages of its own (settings, tests, the
// press) lie on the instruments.
bool autoScanning();
// The handheld user's scans under way: one planned, then landed once the
// program has been given all its answers (or the plan came to nothing).
void userScanPlanned();
void userScanLanded();
// The acting user also turns the colorimeter's diffuser when a page asks.
bool turnsDiffuser();
bool pagesToFeed();
bool hasResponseObserver(const std::string& deviceName);
// What an instrument reports for the press of its button: an answer to a
// command of its own, with "source" = "hardware". Owned.
Handle userCommand(Device* d, const char* name);
Handle userMeasureCommand(Device* d);

// The handheld (SimHandheld.cpp).
bool isSpot(const Device* d);
bool isDual(const Device* d);
void handheldReading(Handle device, Handle command);
// The simulated user's next reading, and its going on by itself.
void scheduleUserReading(Handle device, int64_t delay);
void keepReading(Handle device, int64_t delay);
// The second and third generation are told of each row before it is scanned.
bool programPreparesRows(const Device* d);

// The third generation's heads: "Standard", "M3", "Ambient", "None".
bool knownHead(const std::string& head);
// The head's sensor key, "<head>;<aperture>".
std::string headSensorKey(Device* d);
// Mounts the head on the handheld or table of that name; false when either
// is unknown or takes no heads.
bool setHead(const std::string& deviceName, const std::string& head);

// The chart reader (SimReader.cpp).
std::vector<int> readerConditions(Device* d);
void ejectChart(Handle device);
void autoInsertPage(Handle device, int64_t page, int64_t delay);
// Prescan, cancel and the reading; false when the command is none of them.
bool readerCommand(Handle device, Device* d, Handle command, const std::string& lname);

// Attributes of numbers: the "Features" dictionary, a number.
void setFeatures(Device* d, std::initializer_list<std::pair<const char*, bool>> features);
void setHandheldFeatures(Device* d, int generation, bool m2Only);
void setNumberAttribute(Device* d, const std::string& key, double value);

// The compact spectrophotometer (SimCompact.cpp).
std::string configureCompact(Device* d);
bool compactCommand(Handle device, Device* d, Handle command, const std::string& lname);
// A press of its measuring button, calibrating first where it is told to.
void compactButton(Handle device, Handle measure);

// Serial numbers: the prefix and a running number.
std::string nextSerial(const char* prefix);

// The light the display instruments read (SimLight.cpp): the screen under
// them with the room's light it reflects, and the room's light.
struct ScreenLight {
  std::array<double, 3> xyz{};  // cd/m2
  cie::Spectrum spectrum{};     // spectral radiance, W/(sr m2 nm)
};
ScreenLight displayLight();
void roomLight(double& kelvin, double& lux);
// The room's light as spectral irradiance, W/(m2 nm): a black body.
cie::Spectrum roomSpectrum(double kelvin, double lux);
// The room at 5000 K and 500 lx, the instruments on a white set colour.
void resetLight();
// The instruments on the screen, at screen 0's centre.
void placeOnScreen();
// A pixel of the screen the display instruments read: where it is (global)
// and what it shows, 0..255.
struct ScreenSample {
  int x = 0, y = 0;
  int rgb[3] = {0, 0, 0};
};
// Reads what the screen shows at every sample (QtBridge.cpp), one grab for
// all the samples in one window (or on one screen): black where no window
// is and off every screen. false where some could not be read (no Qt
// application, not its thread, nothing to grab); those stay black.
bool sampleScreen(std::vector<ScreenSample>& samples);
// The row a measuring page on screen asks the handheld's user to scan, as a
// person reads it off the page: its "Strip: <row>" and, beside it,
// "Page: <page>/<pages>" (each from 1; page 1 where none is shown). false
// where no page on screen says (QtBridge.cpp).
bool rowAskedOnScreen(int64_t& page, int64_t& row);
// Where a measuring page on screen asks the display instrument's user to put
// it, as a person sees it on the page: the centre, in global pixels, of the
// "instrumentPlace" rectangle (its own coordinates) of a shown widget. false
// where no page on screen asks (QtBridge.cpp).
bool placeAskedOnScreen(int64_t& x, int64_t& y);

void setMode(Device* d, const std::string& mode);
// The handheld reads light in this mode (emission or ambient).
bool measuresLight(const Device* d);

// The light boxes (SimLightBox.cpp): box 0 under the film with its template,
// box 1 for viewing. The handhelds lie on the box set last.
struct LightBoxSample {
  double position = 0;  // mm from the first sample
  cie::Spectrum light{};
};
bool setLightBox(int64_t index, double kelvin, double luminance, double falloffPercent);
bool setLightBoxOn(int64_t index, bool on);
bool lightBoxIsOn(int64_t index);
bool setLightBoxTemplate(int64_t rows, int64_t columns, double cellMm);
// The box's light relative to its middle at a point of the template (mm from
// its top left corner); 1 on the viewing box, 0 for a box not set.
double lightBoxLevel(int64_t index, double xMm, double yMm);
void resetLightBoxes();
bool onLightBox();
// The surface under the handheld's spot; false off every box.
bool lightBoxSurface(cie::Spectrum& reflectance);
// The light of the box under the spot (none while it is off); false off
// every box.
bool lightBoxSpot(cie::Spectrum& light);
// An emission scan of the template row due next, as the script says: the
// samples and the "EmissionScanPositions" text (metres). False without a
// template under the handheld.
bool lightBoxScan(Device* d, const Script& script, std::vector<LightBoxSample>& samples, std::string& positions);
// The handheld's user has scanned the template's last row: the film waiting
// is taped onto the template and the user goes on at the chart's first page.
void templateScanned(Device* d);
// The hand come to the first of the second chart's sheets kept from before
// a new print goes to the row it was left at there, and waits; false where
// it is not there.
bool cameToTheKeptSecondChart(Device* d);
// The handheld's user has scanned a film chart to its last row: a second
// chart printed at its pitch is the same work's (see refreshPress).
void filmChartScanned();
// As the user's next scan begins: the program prepared a row over the light
// box while the last scan waited for its word, and no word has come since;
// the user scans the row of that scan again.
void scanTheRowStillAsked(Device* d);

// The light of box 0 at a point of its template given as a share of its
// width and height (0..1 from the top left corner); false unless box 0 is
// the one under the handheld.
bool lightBoxLightAt(double u, double v, cie::Spectrum& light);
// Box 0 lies on the scanning table with its template centred at the table's
// light-box position. A head position (mm on the table) as a share of the
// template's width and height; false without box 0 and its template under
// the instruments.
bool tableOnTemplate(double xMm, double yMm, double& u, double& v);
// A template cell's centre on the table (mm); false as above.
bool templateCellOnTable(int64_t row, int64_t column, double& xMm, double& yMm);
// The template's cross marks the table's corners are taught on (0 top left,
// 1 bottom left, 2 bottom right), one cell inside the outer columns.
bool templateCrossMark(int64_t corner, double& xMm, double& yMm);

// The print made film (SimFilm.cpp): media -1 paper, 0 clear, 1 translucent,
// 2 textile.
bool setFilm(int64_t media);
// A box or film set through the simulator's own functions: the acting user
// no longer lays that one for the prints.
void boxSetByHand(int64_t index);
void filmSetByHand();
int64_t film();
void resetFilm();
// What a patch of the film passes, 0..1 per band; false for a media that is
// no film.
bool filmTransmittance(const std::array<double, 4>& cmyk, int64_t media, cie::Spectrum& transmittance);
// The reflectance of the back of the laid film's base; false without film.
bool filmBack(cie::Spectrum& reflectance);

// What any instrument reads over the light box and the film; the handheld
// and the scanning table share these.
// A spot of reflectance: the back of the laid film, else the surface of the
// box under the instruments; false over the print (the reading's patch
// stands). backOfFilm tells which.
bool spotSurface(Reading& r, bool& backOfFilm);
// The patch of the page at a point given as shares of the template (the
// chart's grid spread over it).
std::array<double, 4> filmPatchAt(const Page& page, double u, double v);
// Box 0's light at a point of its template through a patch of the laid film
// (the bare box without film); false unless box 0 is under the instruments.
bool lightThroughFilm(const std::array<double, 4>& cmyk, double u, double v, cie::Spectrum& light);
// One emission or ambient measurement: "Spectral" (with "Position" when
// given) and "LUX", with the instrument's noise.
Handle lightMeasurement(const char* mode, cie::Spectrum s, double lux, const std::string& position);
// The light of a spectrum as a measurement of an emissive reading.
Handle emissiveMeasurement(const cie::Spectrum& light, const std::string& position);

// The display colorimeters (SimColorimeter.cpp).
// Swings the colorimeter's diffuser over the lens ("ambient") or away
// ("display"); false for another instrument or position.
bool setDiffuser(const std::string& deviceName, const std::string& position);
std::string ledPattern(const std::string& deviceName);
// Sets the colorimeter up; returns its display name.
std::string configureColorimeter(Device* d, int generation, bool plus);
bool colorimeterAccepts(Device* d, const std::string& key, const std::string& value, std::string& canonical);
std::vector<std::string> colorimeterCommands();
// Carries out a command of the colorimeter's own or its reading; false when
// the command is none of them.
bool colorimeterCommand(Handle device, Device* d, Handle command, const std::string& lname);
void colorimeterMeasure(Handle device, Handle command);

} // namespace kv::sim
