#pragma once
// Walks through the display program ("Verdanto Display") as a new user walks
// through it: the program started by its own start, as its main starts it
// (the bundle's libraries and resources, a private home), with the simulated
// instruments and monitor the user named in the settings files before the
// first start, then driven only by clicks and keys on its own widgets, found
// by their object names, and answers to its own dialogs.
//
// The walks run inside the program's start, once its main frame is shown;
// one start serves every walk of a process. Each suite is one process with
// its monitor: the DDC walks on the "DDC Panel", the others on "Ideal".
//
// The same walks run the base edition (`base_walk_tests`): the executable
// stands in a bundle named "Ondrana", which the program's start reads as the
// base customisation with its printer, scanner, tools, device-link and film
// workflows shown.

#include "WalkSupport.h"

#include "../../ondrana/app/tests/ProgramRunSupport.h"

#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MainFrame;
class QComboBox;
class QTreeView;
namespace KvCT {
class Patch;
}
class QStackedWidget;

namespace walk {

// The workflow step the program shows (its number), -1 without one.
using programrun::currentStep;

// Every value of every reading the patches hold, in order: what "the same
// readings" means when a door kept them, by count and value.
QList<double> readingsOf(const QList<KvCT::Patch>& patches);
// Those of the display run the program holds.
QList<double> displayRunReadings();

// The readings a workflow holds by count, value and place: the patches
// that hold one, and for each (in the order of their places on the chart)
// its page, row and column, then every value read there. A reading that
// went, changed or moved to another patch makes them differ.
struct HeldReadings {
  int patches = 0;
  QList<double> values;
  bool operator==(const HeldReadings& other) const { return patches == other.patches && values == other.values; }
};
HeldReadings heldReadingsOf(const QList<KvCT::Patch>& patches);
// So, a reading as the program keeps it: its spectrum where it has one (the
// values worked out of it are no part of the reading), else every value.
HeldReadings readingsAsKept(const QList<KvCT::Patch>& patches);
// The lists of readings a workflow holds, each by its name in the walk's
// words ("the light box"): a file keeps those it gives back.
using ListsHeld = std::map<QString, HeldReadings>;
// Those of the display run the program holds.
HeldReadings displayRunHeld();

// The display instruments put on the screen at a global pixel, as the
// simulated user puts them; until then they hang at screen 0's centre.
void placeInstrument(const QPoint& at);

// What the reading check has seen of the runs since the walk began: every
// reading a display run asks for while its window is up is checked against
// the patch the run painted under the instrument, through the virtual
// monitor behind the screen. A reading asked for while another window
// stands over the run, and a run that goes past a patch read as something
// else without reading it again, are findings; the walk's end fails on any.
struct RunReadings {
  int asked = 0;
  int answered = 0;
  int askedUnderAWindow = 0;
  QStringList findings;
};
const RunReadings& runReadings();

// The window manager's close request on a run's window (Alt+F4 there),
// sent once the run has read a patch on its page of that class. Its
// question is answered Cancel after a pause in which a run could read on:
// until the run asks for a reading under the question, or as long as
// several readings take. Called at every look at the run.
// With `mainWindow` the close goes to the program's main window instead,
// whose question during a run is answered Cancel in the same way.
class RunWindowClose {
 public:
  explicit RunWindowClose(QString pageClass, bool mainWindow = false)
      : pageClass_(std::move(pageClass)), mainWindow_(mainWindow) {}
  void operator()();
  bool sent() const { return sent_; }
  bool answered() const { return answered_ && *answered_; }
  // The readings the run had taken when the question was answered.
  int readingsAtTheAnswer() const { return *readingsAtTheAnswer_; }

 private:
  QString pageClass_;
  bool mainWindow_;
  int readingsOnThePage_ = -1;
  bool sent_ = false;
  std::shared_ptr<const bool> answered_;
  std::shared_ptr<int> readingsAtTheAnswer_ = std::make_shared<int>(-1);
};

// What a door walk knows of its workflow besides its step and question.
// One of the program's own profiles (a file of its "profiles" resources),
// copied into the walk's home under that name, as a user keeps one: a file
// for the doors that read a profile.
QString shippedProfileInTheHome(const QString& shipped, const QString& name);

// Every item of a tree, depth first.
QStringList itemTexts(QTreeView* tree, const QModelIndex& parent = {});

class DisplayWalk;
// The saved workflow of that file name opened from the landing page: its
// saved workflows shown and the file clicked in their list.
void openTheSavedWorkflow(DisplayWalk& walk, const QString& fileName);

struct DoorOptions {
  // Words of a notice that tells a press kept the readings in a file (a
  // profile saved, a check added to the trend).
  QStringList keptBy{QStringLiteral("saved")};
  // The readings the workflow holds, as the program holds them: after
  // every press that kept them the same, by count, value and place, as in
  // the measured state. Without it the question alone tells that they are
  // kept.
  std::function<HeldReadings()> readingsHeld;
  // A workflow file of this workflow that keeps none of the readings (saved
  // before them): Load Workflow's dialog gets it, so that the door reads it
  // over the readings rather than being cancelled.
  QString workflowFile;
  // What the user does once a press is answered, before the walk looks at
  // the readings: a run the press started on a print nobody lays, stopped.
  std::function<void()> afterPress;
  // The controls of every other step the workflow pane reaches from the
  // measured one pressed too; off where another walk of the same readings
  // has pressed them.
  bool otherSteps = true;
  // Words of a notice a step shows a moment after it is entered (OK only):
  // answered OK wherever it comes.
  QStringList notices;
  // Object names of controls the walk leaves out, each with a comment where
  // it is set naming the fault it still has.
  QStringList leftOut;
  // Doors of a control the walk leaves out one by one, by the start of the
  // name the walk gives them ("cbIlluminantType item 3"), each with a
  // comment where it is set.
  QStringList leftOutDoors;
  // A long walk run in parts side by side, each in a process of its own:
  // part 0 presses the measured step's doors, and each part its share of
  // the other steps, in the pane's order (part 0 the first).
  int part = 0;
  int parts = 1;
  // Files of the kinds the workflow's steps ask for, saved by the walk
  // beforehand in its own home. An open dialog a press opens gets the first
  // whose kind it asks for: its name filters list the file's ending, or its
  // title holds `askedBy`. Each is dropped, as from the file manager, on
  // every step button of the workflow pane and on every page that takes
  // drops (the workflow file on one step button: every button reads it
  // alike).
  struct File {
    QString path;
    QString askedBy;
  };
  std::vector<File> files;
  // The door "Cancel during a pass", pressed last on the measured step: the
  // pass the step offers started as its user starts it (the next page laid,
  // a Re-Measure answered so that it measures), left to read part-way (on
  // the readings' count) and stopped by its Cancel. The walk then finds the
  // readings held before still held by value and place, the pass's kept
  // only as the page says, and the way out asking about them; what is held
  // then is what the walk's saves must keep.
  struct PassCancelled {
    // The chart's rows held once it is cancelled, which the page's words
    // "The N rows measured so far are kept" must count; -1 for readings in
    // no rows (a display run).
    int rowsHeld = -1;
    // The readings held before were let go as the pass started, by the
    // user's answer: none of them, and none of the pass's, may be left.
    bool heldLetGo = false;
  };
  std::function<void(PassCancelled&)> cancelDuringAPass;
  // Each list the workflow holds, as a file opened again in a fresh
  // workflow must give it back (on the measured step); without it the
  // readings held are the one list.
  std::function<ListsHeld()> listsHeld;
  // Endings of the files that keep a check's result rather than its
  // readings (its report), as the trend does: the program reads them back
  // nowhere, so a list they keep is told, not looked for.
  QStringList resultKeptIn;
  // Two measurement files of one chart that differ, read and saved by the
  // walk on the measured step: once the saves keep every reading, the first
  // is dropped alone on the measured step's button, then both at once, whose
  // average neither file holds.
  QStringList averaged;
};

class DisplayWalk : public ::testing::Test {
 public:
  // What the user set up before the first start.
  struct Start {
    // The simulated monitor behind the screen ("Monitors.conf").
    QString monitor;
    // The simulated instruments and what the simulated user does
    // ("Simulator.conf").
    QByteArray simulator = "attach = Qe Display 3\nattach = Za Dav 3\n";
  };

  void SetUp() override;
  // The walk's last page kept as a screenshot; no window it did not expect.
  void TearDown() override;

  static MainFrame* frame();

  // The visible widget of that object name and class in any window of the
  // program, the topmost window first; null when none is shown.
  template <class T = QWidget>
  static T* shown(const QString& name) {
    return qobject_cast<T*>(shownWidget(name, T::staticMetaObject));
  }
  // Waits until it is shown (and enabled when asked), then clicks it.
  void clickShown(const QString& name, int limitMs = 20000);
  // Chooses the item of that text in the combo box of that name: a click
  // opens its list and the item is chosen with the keys in its open list.
  // Without `expectChosen` the box may show another item afterwards (the
  // program put the choice back).
  void chooseItem(const QString& comboName, const QString& item, bool expectChosen = true);

  // The full-screen window of a display run while it is up; null otherwise.
  static QStackedWidget* runWindow();
  // The run's Next pressed wherever it is offered, until the run shows the
  // page of that class; false when the run ended first or the limit passed.
  static bool nextUntilRunPage(const char* pageClass, int limitMs = 60000);
  // The landing page once the program has settled on it.
  void waitForLandingPage();
  // The named widgets the user sees now, window by window: what a walk
  // that waited in vain saw.
  static std::string describeScreen();
  // The landing page's default display device set to this instrument.
  void chooseDisplayInstrument(const QString& instrument);
  // The main window's Next and Home.
  void clickNext();
  void clickHome();
  // The window manager's close request on the main window, answered Yes to
  // the question that holds `question` (its picture kept as `shot`): the
  // window stays, with `what` the user kept.
  void closeAndKeep(const QString& question, const QString& shot, const char* what);
  // A door of the main window (the control of that name) clicked while the
  // workflow holds readings that no file keeps: the question that holds
  // `question` comes first, Yes keeps the readings, and the step stays.
  void doorAsksAndYesKeeps(const QString& question, const QString& door);
  // The readings are still the program's to ask about: its own leave
  // question (holding `question`) comes, and Yes keeps them.
  void expectReadingsAskedAbout(const QString& question, const std::string& after);
  // The door walk: from the state `measured` makes (readings no file keeps
  // on that step), every enabled control of the main window and every
  // enabled item of its menus pressed in turn, from that state each time.
  // After each the workflow is still open and the readings are still asked
  // about, or the press kept them in a file and the state is made afresh.
  void everyDoorKeepsTheReadings(const std::function<void()>& measured, int step, const QString& question,
                                 const DoorOptions& options = {});
  // F1 on the step in view: the help pane shows that step's page, titled as
  // the step is; F1 again gives the pane back.
  void expectHelpForTheStepInView();

  // ---- Display profiling
  // From the landing page: the instrument chosen as default display device,
  // then Display Profiling; the Display Settings step is shown.
  void startProfiling(const QString& instrument);
  // The Measurement step's Start Measurement with Dispilot or the manual
  // adjustment of the display's controls (neither: the patches alone), then
  // the full-screen run followed page by page (Next on each as it is
  // offered) to its end and the program's word that the measuring is done.
  // The run's pages, by class, in the order shown, go to pages.
  // The Measurement step's Start Measurement with those choices, until the
  // run's window is up.
  void startRun(bool dispilot, bool manualAdjustment);
  // What the user does besides, at every look at the run, goes in eachLook.
  void measure(bool dispilot, bool manualAdjustment, QStringList* pages = nullptr,
               const std::function<void()>& eachLook = {});
  // The Measurement step's chart after a run: the measured half of every
  // patch drawn as it was measured (its XYZ against the white the display
  // showed while it was measured, through sRGB), none of them black.
  // Its target halves drawn as the screen shows them: through the profile
  // it wore before the run, or as they are on a screen without one.
  void expectChartDrawnAsMeasured();
  // The screen as a new user's before any run: no profile of its own (nor
  // announced), linear curves in the video card and no calibration to load
  // at the next login.
  void expectScreenWithoutProfile();
  // The handheld calibrated on its plate from the Measurement step, before
  // it measures the screen.
  void calibrateHandheld();
  // The ICC Profile step: the profile named and saved; its file in the
  // user's profile folder goes to path.
  void saveProfile(const QString& name, QString* path);
  // What the user checks after a run: the profile written and the display's
  // own, its calibration curves in the video card, and the white the
  // monitor emits within Δu′v′ 0.003 and 2 cd/m² of the targets.
  void expectProfileInstalledWithItsCalibration(const QString& profile);
  // The profile's colours against the light the monitor sends through its
  // calibration (and the room's light its screen reflects), on colours the
  // run never measured: the mean ΔE2000 over the whole cube at most `mean`,
  // below L* 10 at most `darkMean`.
  void expectProfileFollowsTheMonitor(const QString& profile, double mean, double darkMean);
  void expectWhiteReached(double x, double y, double luminance);
  // The results view: the targets as the user set them (the texts the
  // view shows), the white and luminance reached beside them, every result
  // and the Save Profile and Compare profile buttons whole, with no
  // sideways scrolling, in the window as a first start on a 1920 x 1200
  // screen opens it.
  void showResults(const QString& targetWhite, const QString& targetLuminance);

  // The white the simulated monitor behind screen 0 emits now for full
  // white in the middle of the screen: XYZ in cd/m2, the video card's
  // curves applied.
  static std::array<double, 3> emittedWhite();
  // The video card's ramps of screen 0 as the simulated monitor holds them.
  static std::array<std::array<double, 256>, 3> videoCardRamps();

  // The window as the user sees it now, kept as <suite>.<walk>.png (or the
  // name given) in the walks' screenshot folder.
  void keepScreenshot(const QString& name = QString());

 private:
  static QWidget* shownWidget(const QString& name, const QMetaObject& type);

  // The screen's profile when the last run started; empty without one.
  QByteArray profileBeforeRun_;
};

// The walks on the "DDC Panel", whose controls the program sets over DDC.
// Re-Measure on the measuring step shown, over readings that no file
// keeps: the question first. Yes keeps the readings, by count and value,
// and starts nothing; No lets them go at once, and the new run, stopped by
// its window's close, leaves no reading and nothing for the leave question.
// The question's picture is kept as `shot`.
void reMeasureAsksFirst(DisplayWalk& walk, const QString& question, const std::function<QList<double>()>& readings,
                        const QString& shot);

// Re-Measure on the measuring step shown, answered so that it measures (No
// to the question that holds `question`), the run followed to its page of
// that class, left to take that many readings there, and stopped by the
// page's Cancel: the run's window goes. The door "Cancel during a pass" of
// the display routes.
void reMeasureCancelledPartWay(DisplayWalk& walk, const QString& question, const char* pageClass, int readings);

class DisplayWalkDDC : public DisplayWalk {};
// The walks on "Ideal", a monitor without controls of its own.
class DisplayWalkIdeal : public DisplayWalk {};
// A new user's first run on "Ideal", left without saving a profile; the
// program quits after it and the screen is checked once more.
class DisplayWalkFirstRun : public DisplayWalk {};
// Runs that never reach their end. A run of a first profile, then a second
// run ended by the session's SIGTERM, and a run killed outright, each in a
// process of its own (runTheRunsThatNeverEnd, before the program starts);
// then the next login and start, and a close request during a run.
class DisplayWalkRunEnded : public DisplayWalk {};
class DisplayWalkEndedBySignal : public DisplayWalk {};
class DisplayWalkDied : public DisplayWalk {};
// The environment variable that hands a walk's home to a part of it run in
// a process of its own, and whether this process got one.
inline constexpr const char* kSharedHomeVariable = "VDT_WALK_SHARED_HOME";
bool& homeShared();
// What a suite does before the program starts, by suite name: given this
// executable's path, it may run other walks in processes of their own.
std::map<std::string, void (*)(const char* program)>& beforeTheStart();
// The door walk of display profiling on "Ideal".
class DisplayWalkDoors : public DisplayWalk {};
// The base edition's printer walks, with the third-generation handheld.
class BaseWalkPrinter : public DisplayWalk {};
// The base edition's print-QA walks with the second-generation handheld.
class BaseWalkPrintQA : public DisplayWalk {};
// The print-QA workflow of BaseWalkPrintQA opened in a new start of the
// program, in the same home, with the third-generation handheld attached.
class BaseWalkPrintQAOtherHandheld : public DisplayWalk {};
// Print QA's reference step before and after its reference is chosen.
class BaseWalkPrintQAReference : public DisplayWalk {};
// The base edition's printer walk with the second-generation handheld.
class BaseWalkSecondHandheld : public DisplayWalk {};
// The base edition's printer walk on the second-generation scanning table.
class BaseWalkTable : public DisplayWalk {};
// The base edition's film walk on the PLUS table and its light box.
class BaseWalkFilm : public DisplayWalk {};
// The base edition's film walk with the PLUS handheld and its light box.
class BaseWalkFilmHandheld : public DisplayWalk {};
class BaseWalkFilmHandheldBusy : public DisplayWalk {};
// The same, its first chart left mid-scan by Next (answered No) and come
// back to by Previous.
class BaseWalkFilmHandheldLeft : public DisplayWalk {};
// The same, left by Previous to the light box's page and come back to by
// Next.
class BaseWalkFilmHandheldPrevious : public DisplayWalk {};
// The same, its light box read before the scan's set-up page's Continue.
class BaseWalkFilmHandheldLateContinue : public DisplayWalk {};
// The base edition's printer chart scanned with the PLUS handheld's M3
// filter, which is swapped mid-chart.
class BaseWalkMismatchHome : public DisplayWalk {};
// The base edition's uniformity walk with the colorimeter attached.
class BaseWalkUniformity : public DisplayWalk {};
// The program's next start after BaseWalkUniformity, in the same home: the
// grid and the display-QA reference saved there opened again.
class BaseWalkUniformityAgain : public DisplayWalk {};
// The door walks of the base edition: over a display check, a uniformity
// grid whose file could not be saved, and a print-QA wedge.
class BaseWalkDisplayQADoors : public DisplayWalk {};
class BaseWalkUniformityDoors : public DisplayWalk {};
class BaseWalkPrintQADoors : public DisplayWalk {};
// The base edition's printer chart measured in part by the third-generation
// handheld, the window closed and the workflow saved; the walk starts the
// program again, in a process of its own in the same home, where
// BaseWalkPartSavedAgain goes on with the saved workflow.
class BaseWalkPartSaved : public DisplayWalk {};
class BaseWalkPartSavedAgain : public DisplayWalk {};
// The same with a page of the scanning table's chart read, and the workflow
// opened again in BaseWalkTablePartSavedAgain.
class BaseWalkTablePartSaved : public DisplayWalk {};
class BaseWalkTablePartSavedAgain : public DisplayWalk {};
// The door walks over the printer chart measured in part by the
// third-generation handheld, and over the film route's first chart measured
// in part by the PLUS handheld, and over the scanning table's chart with
// its first page read.
class BaseWalkPrinterDoors : public DisplayWalk {};
class BaseWalkFilmDoors : public DisplayWalk {};
class BaseWalkTableDoors : public DisplayWalk {};
// Their later steps, pressed side by side with the walks above.
class BaseWalkPrinterDoorsLaterSteps : public DisplayWalk {};
class BaseWalkFilmDoorsLaterSteps : public DisplayWalk {};
class BaseWalkTableDoorsLaterSteps : public DisplayWalk {};
class BaseWalkTableDoorsLastSteps : public DisplayWalk {};
// The door walk over the table's film route, its chart's first page read on
// the PLUS table, in three parts.
class BaseWalkFilmTableDoors : public DisplayWalk {};
class BaseWalkFilmTableDoorsLaterSteps : public DisplayWalk {};
class BaseWalkFilmTableDoorsLastSteps : public DisplayWalk {};
// The doors that put another chart or measurement in the place of a
// printer chart's readings (a print, a chart file, a measurement file), and
// the film route's first chart under a new print and a light-box file.
class BaseWalkChartDoors : public DisplayWalk {};
// The chart reader attached alone: a pass cancelled over the pages read.
class BaseWalkChartReader : public DisplayWalk {};
class BaseWalkFilmChartDoors : public DisplayWalk {};
// The film route's light box read, before any row of its chart: its
// readings alone asked about at every way out and by a print of the
// template, and kept by a light-box file or the workflow saved.
class BaseWalkFilmLightBoxDoors : public DisplayWalk {};
class BaseWalkFilmCaptions : public DisplayWalk {};
// The door walks over printer profiling with brightener correction: its
// chart measured in part by the third-generation handheld.
class BaseWalkREZDoors : public DisplayWalk {};
class BaseWalkREZDoorsLaterSteps : public DisplayWalk {};
class BaseWalkREZDoorsFurtherSteps : public DisplayWalk {};
class BaseWalkREZDoorsLastSteps : public DisplayWalk {};
// Its REZ step over the chart read whole and the grey chart computed.
class BaseWalkREZPageDoors : public DisplayWalk {};
// The same workflow on the scanning table and on the chart reader, each
// with a pass cancelled part-way, and print QA on either.
class BaseWalkREZTableDoors : public DisplayWalk {};
class BaseWalkREZReaderDoors : public DisplayWalk {};
class BaseWalkPrintQATableDoors : public DisplayWalk {};
class BaseWalkPrintQAReaderDoors : public DisplayWalk {};
// A stray scan over a wedge read whole and saved, with the third-generation
// handheld.
class BaseWalkMarks : public DisplayWalk {};
// Every control wedge of print QA printed, measured and reopened, each on an
// instrument of the family its layout is for.
class BaseWalkWedges : public DisplayWalk {};
// The handheld film route's viewing light measured over its first chart
// read in part.
class BaseWalkFilmIlluminant : public DisplayWalk {};
// The film's back read alone, in no file.
class BaseWalkFilmSubstrateDoors : public DisplayWalk {};
// The handheld film route's first chart printed again, each print answered
// No, and carried on to the profile.
class BaseWalkFilmReprint : public DisplayWalk {};
// The chart reader's chart with a pass cancelled, saved as a workflow.
class BaseWalkReaderWorkflowSaved : public DisplayWalk {};

// The environment variable that names the home of the start before, for a
// walk process that stands for the program started again.
constexpr const char* kEarlierHomeVariable = "VDT_WALK_EARLIER_HOME";
// The base edition's display QA on "Ideal" with either instrument, against a
// profile the walk makes first.
class BaseWalkDisplayQA : public DisplayWalk {};
// The base edition's display QA on the "DDC Panel" before the program quits
// and after it is started again, under an X server whose CRTC holds the
// video card's curves.
class BaseWalkRestart : public DisplayWalk {};

// Runs the walks the command line names inside the program's start; the
// exit code of the test run.
int runDisplayWalks(int argc, char** argv);

} // namespace walk
