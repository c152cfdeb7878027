#pragma once
// The device centre and its simulated instruments.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "KorvelDevice.h"
#include "Objects.h"

namespace kv {

enum class Family { Handheld, Table, Reader, Colorimeter, Compact };

// What the next reading of an instrument does (the test API scripts it).
struct Script {
  int64_t behaviour = KV_SIM_READ_NORMAL;
  int64_t code = 0;
  std::vector<std::array<double, 4>> patches;  // read these instead of the print
};

struct Device : Object {
  Device() : Object(Kind::Device) {}
  ~Device() override;

  Family family = Family::Handheld;
  int generation = 2;     // handheld 1..3; reader 1..2; table: the mounted handheld's
  bool xl = false;        // reader
  bool m2Only = false;    // second-generation handheld without dual-pass modes
  std::string nameText;   // framework name: "Za Dav", "Za Dav 3", "Qe Tarvo", "Qe Sorta"
  std::string lockedBy;   // the source holding the lock
  bool locked = false;
  std::string modeText;
  std::vector<std::string> modeList;

  Handle name = 0, displayName = 0, serial = 0, path = 0, mode = 0, modes = 0;
  Handle attributes = 0;  // Dictionary: key -> string or array
  std::map<std::string, Handle> asString, asArray;  // converted views handed out as borrowed

  bool connected = true, available = true, enabled = true, softwareMeasure = true;
  int64_t calibration = 0;
  bool announced = false;  // its attach event has gone out
  int64_t changes = 0, lastChanges = 0;  // what changed before the next / the last event
  uint64_t autoToken = 0;  // the simulated user's next automatic action
  int autoFailures = 0;    // failures the program signalled in a row
  // The program prepared a row before the instrument was calibrated; the
  // simulated user scans it once the calibration succeeds.
  bool rowAwaitsCalibration = false;
  // The program prepared a row while the simulated user was away (its
  // automatic scanning off); back, the user scans the row the page asks for.
  bool rowAskedWhileAway = false;
  // The simulated user has scanned the print's last row: it stops until
  // another print is laid or it is put on a row.
  bool printRead = false;
  // The simulated user has scanned the light box's template to its last
  // row: it scans no more of it until another print is laid.
  bool templateRead = false;
  // The user has come from a new print's last sheet to the second chart's
  // sheet kept from before, and waits there (printRead) until its page asks
  // for a row.
  bool restsOnKeptSheet = false;
  // The row the simulated user scanned last and went on from, until the
  // program's indicator tells how it went.
  struct TurnedBack {
    bool pending = false;
    int64_t page = 0, row = 0;
    bool printRead = false;
  } rowTurnedBack;
  // A scan's answer has gone out and the program has not said yet how the
  // row went: a row it prepares meanwhile is its next one, not a new start.
  bool verdictDue = false;
  // Over the light box the program prepared a row while the last scan
  // waited for its word. A program slow to hear the scan still takes it and
  // says so; one whose page was left meanwhile never does. The user looks
  // again as the next scan is due: without a word by then, that row is
  // scanned again.
  bool rowAskedWhileVerdictDue = false;
  // When the program last said that a scan failed (the clock's ms), -1 since
  // a success: the row it prepares along with that word is the same row
  // asked for again, not a new start.
  int64_t failureToldAt = -1;
  // Table: the page on it has been scanned to its last row; the acting user
  // lays the next page before teaching the corners again.
  bool tablePageDone = false;

  // Handheld: where the simulated user scans next.
  int64_t page = 0, row = 0, patch = 0;
  std::deque<Script> scripts;
  std::map<std::string, int64_t> commandFailures;  // lower-cased command name -> code

  // Third-generation handheld and table: the head mounted ("Standard", "M3",
  // "Ambient", "None"); empty for instruments without exchangeable heads.
  std::string head;
  // Table: its firmware version as it answers it.
  std::string firmware = "263";
  // Table head position, mm.
  double headX = 0, headY = 0;
  // Table: the "Measure" commands of rows under way, each until it is
  // answered (the scan that reads it holds it).
  std::vector<Handle> tableRows;
  // Reader.
  int64_t chartPage = -1;       // page inside, -1 none
  uint64_t measureToken = 0;    // a pending "Measure"; cancelled when it changes
  // Colorimeter: the correction matrices added from files, by key.
  std::vector<std::string> addedMatrices;
  // Colorimeter: its indicator's last accepted pattern, "<config> <off> <on>
  // <repetition>" as sent; empty before the first.
  std::string led;
};

struct Center : Object {
  Center() : Object(Kind::Center) {}
  ~Center() override;
  std::vector<Handle> devices;  // attached, retained
  Handle list = 0;              // array handed out by KvDeviceCenterGetDeviceList
  Handle version = 0;
  Handle source = 0;
};

// Gives a reference back when it goes, also when a host callback throws.
struct Hold {
  Handle h;
  ~Hold() {
    std::lock_guard<std::recursive_mutex> g(lock());
    release(h);
  }
};

// Everything below expects the store's lock to be held unless it says otherwise.
Center* center();     // created on first use, with the configured instruments
Handle centerHandle();
Device* asDevice(Handle h);

std::string attribute(Device* d, const std::string& key);
void setAttribute(Device* d, const std::string& key, const std::string& value);
void setListAttribute(Device* d, const std::string& key, const std::vector<std::string>& values);
void removeAttribute(Device* d, const std::string& key);
Handle attributeAsString(Device* d, const std::string& key);
Handle attributeAsArray(Device* d, const std::string& key);

Handle attach(const std::string& model);
void detach(const std::string& name);
Handle deviceNamed(const std::string& name);

// Sends a command (retained while under way) and returns its receipt.
Handle send(Handle device, Handle command);

// Callbacks and the queue.
void registerObserver(int kind, int64_t context, Handle name, void* callback);
void unregisterObserver(int kind, int64_t context, Handle name);
void queue(int64_t delayMs, std::function<void()> action);
int64_t runDue(bool all);  // call without the lock
int64_t runQueue(int64_t aheadMs);  // -1 all, 0 what is due, else what falls due within aheadMs
int64_t pendingCount();
int64_t userScansUnderWay();
void setDispatcher(KvDispatcher dispatcher, void* info);
void setAutoScan(bool on);
void resetSimulator();

// Delivery (call without the lock).
void deliverDeviceEvent(Handle device, int64_t event);
void deliverResponse(Handle response);

// Randomness and the virtual print.
std::mt19937_64& rng();
void setSeed(uint64_t seed);
void setNoise(double factor);
double noise();

struct Page {
  int64_t rows = 0, columns = 0;
  std::vector<std::array<double, 4>> cmyk;
  // The text of the page's bar code, as its description carries it after
  // " barcode: "; empty for a page without one.
  std::string barcode;
  // The page is a light box's template (its description says
  // "template=1"): the first page of a film chart's print.
  bool lightBoxTemplate = false;
  // The distance between neighbouring patch cells across and down (mm), as
  // the page prints them; 0 where the page does not say (the table's hands
  // then take a pitch of their own).
  double pitchXMm = 0, pitchYMm = 0;
};
std::vector<Page>& pages();
const Page& pageAt(int64_t index);  // the built-in page when none is loaded
int64_t pageCount();
int64_t& tablePage();
// The user lays that page (counted from 0) on the table: the page it holds
// now, so no table takes it off for the next page before its corners.
void layTablePage(int64_t page);
int64_t addTiffPage(const std::string& path, int64_t rows, int64_t columns, double left, double top, double width,
                    double height);
// Reads a TIFF page (needs no lock); rows or columns below 1: the grid the
// page names in its description.
bool readTiffPage(const std::string& path, int64_t rows, int64_t columns, double left, double top, double width,
                  double height, Page& page);
// The patch grid a TIFF page names in its description and its cells' width
// (mm); false when it names none.
bool readTiffGrid(const std::string& path, int64_t& rows, int64_t& columns, double& cellWidthMm);

// The virtual press: each print the chart printer lays there is a folder of
// page files under the user's data folder; the newest print (by name) lies
// on the instruments.
std::string pressFolder();
std::vector<std::string> pressPrints(const std::string& folder);  // newest first
std::vector<Page> readPrint(const std::string& printFolder);      // its chart pages, in file-name order
// Where a print puts the handheld's head: its file "head", one line of page,
// row and column counted from 1 ("1 2 5": page 1, row B, column 5). False
// without one, or with one that names no patch of the pages.
struct HeadPosition {
  int64_t page = 0, row = 0, column = 0;  // from 0
};
bool readHead(const std::string& printFolder, const std::vector<Page>& pages, HeadPosition& head);
// Looks whether a new print has been laid and, if so, puts it on the
// instruments; called where a new print may matter (commands, test control).
void refreshPress();
int64_t pressPageCount();  // pages of the print on the instruments, 0 none

// Test-control helpers.
void tablePosition(int64_t row, int64_t column, double& x, double& y);
void simulatorTrigger(const std::string& name);
void simulatorChanged(Handle device, int64_t what);  // what: KvDeviceGetChanges bits
void simulatorCalibrationButton(const std::string& name);
void simulatorLaunchError(const std::string& name, int64_t code);
void simulatorInsertChart(int64_t page);
void simulatorRemoveChart();
void simulatorMoveHead(double x, double y);
bool simulatorSetHead(const std::string& deviceName, const std::string& head);
bool simulatorSetFirmware(const std::string& deviceName, const std::string& version);
void setDisplayColour(double r, double g, double b);  // 0..1 each
void setInstrumentPosition(int64_t x, int64_t y);  // global pixels
bool simulatorSetDiffuser(const std::string& deviceName, const std::string& position);
std::string simulatorLedPattern(const std::string& deviceName);
void setAmbientLight(double kelvin, double lux);
bool simulatorSetLightBox(int64_t index, double kelvin, double luminance, double falloffPercent);
bool simulatorSetLightBoxOn(int64_t index, bool on);
bool simulatorSetLightBoxTemplate(int64_t rows, int64_t columns, double cellMm);
bool simulatorSetLightBoxTemplateFromPage(const std::string& path, double cellMm);
double simulatorLightBoxLevel(int64_t index, double xMm, double yMm);
bool simulatorLightBoxCrossMark(int64_t corner, double& xMm, double& yMm);
bool simulatorSetFilm(int64_t media);
// What a patch of film of the media passes, from its device values (1 grey,
// 3 RGB or 4 CMYK, 0..1); false for other channels or a media that is no film.
bool simulatorFilmSpectrum(const double* device, int64_t channels, int64_t media, double transmittance[36]);
// RGB (0..1) separated as a simple printer driver does: black from the
// darkest channel, the rest in cyan, magenta and yellow.
std::array<double, 4> separateRgb(double r, double g, double b);

} // namespace kv
