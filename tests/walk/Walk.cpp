/*
 * Runs the whole program inside the test process and gives the suites the clicks, waits and dialog
 * answers with which they act as its user. main isolates the home folder first; runProgramWalks
 * then finds the one start that the chosen suites share, writes that user's preferences, books and
 * simulator settings, and only after that launches the program with the tests. The window pointer
 * and the pace are shared through function-local statics, so the fixture methods need no arguments
 * for them. Answers to dialogs are registered before the click that opens the dialog, because a
 * modal dialog runs while that click is still under way.
 */
#include "Walk.h"

#include "KvDeviceHelper.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "NavigationBar.h"
#include "ProfileWidget.h"
#include "ProgramStart.h"
#include "QeCalibration.h"
#include "TargetSelectionByDeviceWidget.h"
#include "EachTestApart.h"
#include "PlatformScreens.h"
#include "SanitizerDefaults.h"
#include "TestSupport.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "DeviceButton.h"
#include "LeftRightButton.h"
#include "homebutton.h"
#include "kvChartMeasurementGrid.h"
#include "kvLabel.h"
#include "kvListBox.h"
#include "kvPushButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QWindow>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace walk {

namespace {

const QString kResources = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources");

// Gives out a reference so that the launch code can be handed the pointer itself. SetUp takes null
// to mean that the program did not start.
VDTWindow*& theWindow() {
  static VDTWindow* window = nullptr;
  return window;
}

// Holds kWalkPace until runProgramWalks stores the chosen start's pace; pace() and the spans
// computed from it read it afterwards.
double& startPace() {
  static double pace = kWalkPace;
  return pace;
}

// Each suite's start: what the user did before it.
const std::map<std::string, ProgramWalk::Start>& starts() {
  // The values stand in the order region, workflow left, instruments, user books, pace. An empty
  // region and a workflow of -1 mean that no such preference is written. The keys must match the
  // suite names exactly, since a suite without an entry stops the run.
  static const std::map<std::string, ProgramWalk::Start> table = {
      {"ProfileWalk", {}},
      {"DoorWalk", {}},
      {"DoorWalkScanning", {}},
      {"NewPrintWalk", {}},
      // A chart saved part-way as the program closes, then finished in its
      // next start (WalkPartSavedAgain, started by the first).
      {"WalkPartSaved", {}},
      {"WalkPartSavedAgain", {}},
      // Among the user's own books, one whose log holds its newest row and
      // one copied while it was being written (Convert lists them).
      {"Walk", {QString(), -1, {}, {"Logged.deck", "Logged.deck-wal", "Torn.deck", "Torn.deck-journal"}, 0.3}},
      {"WalkNA", {QStringLiteral("NA"), -1, {}}},
      // Clicks on while the handheld scans, as the Walk suite does.
      {"WalkReprintUnderLoad", {QString(), -1, {}, {}, 0.3}},
      // Compare is the last workflow on the navigation bar, after the
      // simulation that the bundle's colour-library folder brings.
      {"WalkReopened", {QString(), 6, {}}},
      {"ReaderWalk", {QString(), -1, {QStringLiteral("Qe Sorta 2 XL")}}},
      {"ReaderAndHandheldWalk", {QString(), -1, {QStringLiteral("Qe Sorta 2"), QStringLiteral("Za Dav 2")}}},
      {"TableWalk", {QString(), -1, {QStringLiteral("Qe Tarvo")}}},
  };
  return table;
}

// The start of the suites the command line runs; none when they want
// different starts or none of them is known.
std::optional<ProgramWalk::Start> startOfTheRun(std::string& problem) {
  // One process launches the program once, so the chosen suites must agree on its start. Each
  // suite is compared with the one accepted just before it, which is enough because equality
  // carries along the chain. ProfileWalk and DoorWalk both have the default start and run
  // together; adding WalkNA is refused, since its region "NA" differs from the empty one.
  std::optional<ProgramWalk::Start> start;
  std::string first;
  for (const std::string& suite : suitesThatRun()) {
    const auto known = starts().find(suite);
    if (known == starts().end()) {
      problem = "the suite " + suite + " has no start";
      return std::nullopt;
    }
    // Compares field by field, so a field added to Start has to be added here too; otherwise
    // suites with different starts would run together under the start of the last one.
    if (start && (start->region != known->second.region || start->workflowLeft != known->second.workflowLeft ||
                  start->instruments != known->second.instruments || start->userBooks != known->second.userBooks ||
                  start->pace != known->second.pace)) {
      problem = "the suites " + first + " and " + suite + " need starts of their own: run them one at a time";
      return std::nullopt;
    }
    start = known->second;
    first = suite;
  }
  if (!start)
    problem = "no walk to run";
  return start;
}

// The preferences file as a user writes it, one entry per setting, or as
// the program left it when the user quit in a workflow.
void writeUserPreferences(const ProgramWalk::Start& start) {
  QString entries;
  if (!start.region.isEmpty())
    entries += QStringLiteral("  <entry key=\"userregion\" value=\"%1\"/>\n").arg(start.region);
  // Zero counts as a workflow index, so only negative values mean "none". For WalkReopened this
  // writes a single entry with the value 6.
  if (start.workflowLeft >= 0)
    entries += QStringLiteral("  <entry key=\"lastusedworkflow\" value=\"%1\"/>\n").arg(start.workflowLeft);
  // A start with neither setting leaves no preferences file at all, rather than one with an empty
  // dictionary.
  if (entries.isEmpty())
    return;
  const QString file = vdt::test::homeFolder() + QStringLiteral("/.config/VIZi3.xml");
  // Opening a file for writing does not create its folders, so they are made first.
  QDir().mkpath(QFileInfo(file).absolutePath());
  vdt::test::writeFile(file, (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n") + entries +
                              QStringLiteral("</dictionary>\n"))
                                 .toUtf8());
}

} // namespace

void clickRow(kvListBox* list, int row) { clickCell(list, row, 0); }

// The assertion in here returns only from this function. Callers that must stop on a missing row
// wrap the call in ASSERT_NO_FATAL_FAILURE, as chooseChart does.
void clickCell(kvListBox* list, int row, int column) {
  // rowNamed gives -1 for a text it does not find, and that ends here instead of becoming an
  // invalid index.
  ASSERT_GE(row, 0);
  const QModelIndex cell = list->model()->index(row, column);
  // visualRect is relative to the viewport as it is scrolled now, so a row out of view has to be
  // brought in before its centre is taken, or the click would land outside.
  list->scrollTo(cell);
  click(list->viewport(), list->visualRect(cell).center());
}

// Returns the first row whose first column has exactly this text, or -1. Rows without an item are
// passed over, so it can be polled while a list is still being filled.
int rowNamed(const kvListBox* list, const QString& text) {
  for (int row = 0; row < list->rowCount(); ++row)
    if (list->item(row, 0) && list->item(row, 0)->text() == text)
      return row;
  return -1;
}

// A row without an item gives an empty string, which keeps each position in the result equal to
// its row number.
QStringList rowNames(const kvListBox* list) {
  QStringList names;
  for (int row = 0; row < list->rowCount(); ++row)
    names << (list->item(row, 0) ? list->item(row, 0)->text() : QString());
  return names;
}

// ---------------------------------------------------------------- the program

int runProgramWalks(int argc, char** argv) {
  // Listing the tests runs none of them, so it needs neither a start nor the program.
  if (::testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();
  std::string problem;
  const std::optional<ProgramWalk::Start> start = startOfTheRun(problem);
  if (!start) {
    std::fprintf(stderr, "walks: %s\n", problem.c_str());
    return 1;
  }
  startPace() = start->pace;
  // A start after another goes on in that start's home, with what its user
  // and the program wrote there.
  const bool again = !qEnvironmentVariableIsEmpty(vdt::test::kParentHome);
  // In a second start this would overwrite the preferences that the program saved during the
  // first.
  if (!again)
    writeUserPreferences(*start);
  if (!start->userBooks.isEmpty()) {
    const QString decks = vdt::test::homeFolder() + QStringLiteral("/.local/share/VIZi3_support/Libraries/Decks");
    QDir().mkpath(decks);
    // QFile::copy does not overwrite, so a book already in the folder ends the run just as a
    // missing fixture does. The -wal and -journal files keep their names, to stay matched with the
    // deck they belong to.
    for (const QString& name : start->userBooks)
      if (!QFile::copy(QStringLiteral(MARLUNE_FIXTURES "/") + name, decks + QLatin1Char('/') + name)) {
        std::fprintf(stderr, "walks: %s cannot be put among the user's books\n", qPrintable(name));
        return 1;
      }
  }
  // Nothing named for tests: the libraries and resources come from the
  // bundle beside the executable, the simulator attaches its default
  // handheld and acts as its user, as for a person at the screen.
  for (const char* variable :
       {"KORVELDEVICE_SIMULATOR", "VDT_PRESSEL_OUTPUT", "VDT_VERDANTO_RESOURCES", "VDT_VANTOR_LIBRARY",
        "VDT_KORVELDEVICE_LIBRARY", "VDT_MARLUNECOLOR_LIBRARY", "VDT_SWATCHFORM_LIBRARY", "VDT_PRESSEL_LIBRARY",
        "VDT_KORVELSTANDARD_LIBRARY", "VDT_NOCTO_LIBRARY", "VDT_TRANSLATIONS_DIR"})
    ::unsetenv(variable);
  const QString simulatorSettings = vdt::test::homeFolder() + "/.config/KorvelDevice/Simulator.conf";
  // The second start skips the settings below: the first one already wrote that file into the
  // shared home, and the check for an existing file would refuse it. It returns directly, so it
  // never launches a third.
  if (again)
    return runWalksWhenShown<VDTWindow, ProgramStartOptions>(
        "walks", theWindow(), [&](const ProgramStartOptions& options) { return runVerdanto(argc, argv, options); },
        [] { answers::end(); });
  // Instruments already named here would mix with those of the chosen start, so the run stops
  // instead of overwriting the file.
  if (QFileInfo::exists(simulatorSettings)) {
    std::fprintf(stderr, "walks: the private home names instruments\n");
    return 1;
  }
  // The instruments the user attached, in the settings file a user writes
  // (none: the default handheld), at the pace of these walks.
  QString lines;
  // ReaderAndHandheldWalk gives two lines, "attach = Qe Sorta 2" and "attach = Za Dav 2". With no
  // instruments the text stays empty, but the file is still written because it also carries the
  // pace.
  for (const QString& model : start->instruments)
    lines += QStringLiteral("attach = %1\n").arg(model);
  QDir().mkpath(QFileInfo(simulatorSettings).absolutePath());
  vdt::test::writeFile(simulatorSettings, atWalkPace(lines.toUtf8(), start->pace));

  const int result = runWalksWhenShown<VDTWindow, ProgramStartOptions>(
      "walks", theWindow(), [&](const ProgramStartOptions& options) { return runVerdanto(argc, argv, options); },
      [] { answers::end(); });
  // A walk that ended the program goes on in its next start, in this home.
  const std::vector<std::string> ran = suitesThatRun();
  // Runs only after a pass, since the second start finishes the chart that the first one saved.
  // kParentHome names the variable by which the new process recognises itself as a second start,
  // and its result becomes the result of the whole run.
  if (result == 0 && std::find(ran.begin(), ran.end(), "WalkPartSaved") != ran.end())
    return startAgain(argv[0], vdt::test::kParentHome, {"--gtest_filter=WalkPartSavedAgain.*"});
  return result;
}

VDTWindow* ProgramWalk::window() { return theWindow(); }

void ProgramWalk::SetUp() {
  // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can use
  // window() without checking it.
  ASSERT_NE(window(), nullptr) << "the program did not start";
  // The program's window is the user's: in front, taking the keys.
  if (QApplication::activeWindow() != window() && !QApplication::activeModalWidget()) {
    // Left out while a modal dialog is up, because the dialog blocks the main window and the wait
    // for activation could run to its 10 seconds for nothing.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window(), 10000));
  }
  answers::begin();
}

// GoogleTest calls TearDown even after SetUp has failed, so answers::end() can come without a
// begin() before it.
void ProgramWalk::TearDown() { answers::end(); }

QStringList ProgramWalk::unexpected() const { return answers::unexpected(); }

// Gives a path in a folder named after the running test, so a test called Saves gets
// Documents/Saves/name. It works only while a test runs, since current_test_info() is null
// otherwise. The folder is created, the file is not.
QString ProgramWalk::userFile(const QString& name) const {
  const QString folder = QDir(vdt::test::homeFolder())
                             .filePath(QStringLiteral("Documents/") +
                                       QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  QDir().mkpath(folder);
  return QDir(folder).filePath(name);
}

void ProgramWalk::keepScreenshot(const QString& name) {
  walk::keepScreenshot(QStringLiteral(VDT_WALK_OUTPUT), window(), name);
}

// ---------------------------------------------------------------- the main window

void ProgramWalk::clickWorkflow(const QString& caption) {
  NavigationBar* bar = window()->NavPanels();
  const qint64 index = bar->Captions().indexOf(caption);
  ASSERT_GE(index, 0) << caption.toStdString() << " among " << bar->Captions().join('|').toStdString();
  // The place is found by the index it carries, not by its position in the list. The click goes to
  // its middle: a place at x 120 with width 80 is clicked at 160, halfway down the bar.
  for (const auto& place : bar->positions())
    if (place.getIndex() == index)
      click(bar, QPoint(int(place.x() + place.w() / 2), bar->height() / 2));
}

void ProgramWalk::clickNext() { click(window()->NextButton()); }

void ProgramWalk::clickHome() {
  // Measurements that no file keeps are asked about on the way: the user
  // leaves them.
  const auto left = answers::message(QStringLiteral("are kept in no file"), QStringLiteral("Leave"));
  click(window()->GoHome());
  // The question comes up only when there are unkept readings. An answer left waiting could
  // otherwise reply to a later message that the test means to check.
  answers::forget(left);
}

namespace {

// Holds the shortcut events of one action, which then does nothing.
class ShortcutCatcher : public QObject {
 public:
  int caught = 0;
  // Returning true keeps the event from the action, so Quit is counted but not triggered;
  // otherwise the program would end under the running tests. Other events pass through untouched.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Shortcut)
      return false;
    ++caught;
    return true;
  }
};

} // namespace

void ProgramWalk::expectQuitShortcutReachesTheMenu() {
  // Looks at the items directly under each menu title, not in submenus, and keeps the last match.
  QAction* quit = nullptr;
  for (QAction* title : window()->menuBar()->actions())
    if (title->menu())
      for (QAction* item : title->menu()->actions())
        if (item->shortcut() == QKeySequence(QStringLiteral("Ctrl+Q")))
          quit = item;
  ASSERT_NE(quit, nullptr) << "no menu item has Ctrl+Q";
  ASSERT_TRUE(quit->isEnabled());
  // The keys go where the window system sends them: the focus window, once
  // what the window system already reported has been handled.
  waitUntil([] { return QGuiApplication::focusWindow() != nullptr; }, 2000);
  // The result of the wait is not used; the focus window is read afresh, and a null one fails
  // below with the class of the active window.
  QWindow* keys = QGuiApplication::focusWindow();
  ASSERT_NE(keys, nullptr) << "no window takes the keys; the active window is "
                           << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                            : "none");
  ShortcutCatcher catcher;
  // Qt delivers a shortcut event to the QAction itself, so the filter sits on the action and not
  // on the menu or window. It is in place only for this one key press.
  quit->installEventFilter(&catcher);
  QTest::keyClick(keys, Qt::Key_Q, Qt::ControlModifier);
  quit->removeEventFilter(&catcher);
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(catcher.caught, 1) << "Ctrl+Q did not reach Quit; the keys went to "
                               << (focus ? focus->metaObject()->className() : "no widget") << " \""
                               << (focus ? focus->objectName().toStdString() : std::string()) << "\" in "
                               << keys->objectName().toStdString();
}

// The first caption names the menu title, and each further one goes a level deeper: three captions
// click a title, a submenu entry and an item. The last must name an item without a submenu, since
// the method ends by waiting for the title's menu to close.
void ProgramWalk::chooseMenuItem(const QStringList& captions) {
  ASSERT_GE(captions.size(), 2);
  QMenuBar* bar = window()->menuBar();
  QAction* title = nullptr;
  for (QAction* a : bar->actions())
    if (plain(a->text()) == captions.front())
      title = a;
  ASSERT_NE(title, nullptr) << captions.front().toStdString();
  click(bar, bar->actionGeometry(title).center());
  QMenu* menu = title->menu();
  // The menu has to be on screen before the geometry of its entries can be used for clicking.
  ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }, 5000)) << captions.front().toStdString();
  for (int level = 1; level < captions.size(); ++level) {
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
      if (plain(a->text()) == captions.at(level))
        item = a;
    ASSERT_NE(item, nullptr) << captions.at(level).toStdString();
    ASSERT_TRUE(item->isEnabled()) << captions.at(level).toStdString() << " is disabled";
    const QPoint at = menu->actionGeometry(item).center();
    if (item->menu()) {
      QTest::mouseMove(menu, at);
      click(menu, at);
      QMenu* sub = item->menu();
      ASSERT_TRUE(waitUntil([&] { return sub->isVisible(); }, 5000)) << captions.at(level).toStdString();
      // The next caption is looked for in the submenu that has just opened.
      menu = sub;
    } else {
      QTest::mouseMove(menu, at);
      click(menu, at);
    }
  }
  // The menus close once the item is chosen.
  ASSERT_TRUE(waitUntil([&] { return !title->menu()->isVisible(); }, 5000));
}

// ---------------------------------------------------------------- charts and measuring

void ProgramWalk::chooseChart(TargetSelectionByDeviceWidget* page, int kind, const QString& chart, int family) {
  // family picks the device image, while kind picks both the chart list and, in chooseAndPrint,
  // the matching print button.
  ASSERT_TRUE(waitUntil([&] { return page->deviceImage[size_t(family)]->getIsEnabled(); }, 20000));
  click(page->deviceImage[size_t(family)]);
  kvListBox* list = page->TargetList[size_t(kind)];
  // The list may still be filling after the click on the device, so the row is awaited and then
  // looked up again for its current number. On a timeout the message shows the names that are
  // there.
  ASSERT_TRUE(waitUntil([&] { return rowNamed(list, chart) >= 0; }, 10000)) << rowNames(list).join("|").toStdString();
  ASSERT_NO_FATAL_FAILURE(clickRow(list, rowNamed(list, chart)));
}

void ProgramWalk::chooseAndPrint(TargetSelectionByDeviceWidget* page, int kind, const QString& chart, int family) {
  ASSERT_NO_FATAL_FAILURE(chooseChart(page, kind, chart, family));
  ASSERT_TRUE(waitUntil([&] { return page->printTestChart[size_t(kind)]->isEnabled(); }, 60000));
  // Registered before the click, so that the notice finds its answer even if it appears before
  // click() returns.
  const auto told = expectVirtualPressNotice();
  click(page->printTestChart[size_t(kind)]);
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
}

std::shared_ptr<const bool> ProgramWalk::expectVirtualPressNotice() {
  return answers::message(QStringLiteral("laid on the virtual press"), QStringLiteral("OK"));
}

// Takes the flag that expectVirtualPressNotice returned; it turns true once the notice has been
// answered.
void ProgramWalk::waitToldOfThePress(const std::shared_ptr<const bool>& told) {
  ASSERT_TRUE(waitUntil([&] { return *told; }, 30000))
      << "the user was never told where the chart went; " << unexpected().join("|").toStdString();
}

void ProgramWalk::calibrateWhenAsked(QeCalibration* calibration) {
  // calibrateAndScan passes the result of findChild, which is null when the page has no
  // calibration view.
  ASSERT_NE(calibration, nullptr);
  // The first function tells when calibration is done, and treats having no device as not done.
  // The second offers the button only while the calibration view is visible, and null until then.
  walk::calibrateWhenAsked([] { return KvDeviceHelper::getZaDav() && KvDeviceHelper::getZaDav()->calibrated(); },
                           [calibration]() -> QWidget* {
                             return calibration->isVisible() ? calibration->calibrationButton() : nullptr;
                           },
                           [] { return std::string(); }, 20000, 10000);
}

void ProgramWalk::calibrateFromPanel(TheDeviceSelection* panel, QeCalibration* calibration) {
  if (KvDeviceHelper::getZaDav() && KvDeviceHelper::getZaDav()->calibrated())
    return;
  // The page may show its calibration view by itself.
  ASSERT_TRUE(waitUntil([&] { return calibration->isVisible() || panel->calibrateButton()->isVisible(); }, 20000));
  // The wait has shown that at least one of the two is visible, so with the view hidden the
  // panel's button is there to be clicked.
  if (!calibration->isVisible())
    click(panel->calibrateButton());
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(calibration));
}

void ProgramWalk::calibrateAndScan(MeasurementWidget* measuring, const std::function<bool()>& nextAllowed) {
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
  // The first reading has a shorter limit of its own, so a scan that never begins fails after 30
  // seconds instead of using up the four minutes allowed for the whole chart.
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000))
      << "the prepared row was never scanned; " << unexpected().join("|").toStdString();
  // nextAllowed is the caller's own condition and is asked only once the measurement is complete.
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && nextAllowed(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured";
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join("|").toStdString();
}

void ProgramWalk::saveMeasurements(MeasurementWidget* measuring, const QString& file) {
  // With any older file gone, a size above zero can only come from this save.
  QFile::remove(file);
  answerFileDialog(file);
  click(measuring->viewer()->SaveCxFButton());
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(file).size() > 0; }, 20000)) << unexpected().join('|').toStdString();
}

void ProgramWalk::loadMeasurements(MeasurementWidget* measuring, const QString& file, LoadOver over) {
  // Each kind of existing reading brings its own question, and only the one that the caller
  // expects gets an answer here.
  if (over == LoadOver::KeptReadings)
    answerDialog(QStringLiteral("wLoadWithExistingDataWarning"), QStringLiteral("pbOk"));
  const auto left = over == LoadOver::UnkeptReadings
                        ? answers::message(QStringLiteral("are kept in no file"), QStringLiteral("Leave"))
                        : std::shared_ptr<const bool>();
  answerFileDialog(file);
  click(measuring->viewer()->LoadCxFButton());
  // The file is read as the click returns: looked at then, before the
  // handheld's user can scan the row a part-saved file goes on from (at
  // once, and on a loaded host before the walk looks again).
  const auto loaded = [&] { return measuring->getMeasurementCount() > 0 && !measuring->viewer()->holdsUnkeptReadings(); };
  // loaded() is tried directly first, before any waiting gives the simulator time to scan. It also
  // wants no unkept readings, so values scanned before the load do not pass for the file's own.
  ASSERT_TRUE(loaded() || waitUntil(loaded, 20000)) << "nothing was loaded; " << unexpected().join('|').toStdString();
  // Set only for UnkeptReadings; in the other cases there is no question to check for.
  if (left)
    EXPECT_TRUE(*left) << "nothing asked about the readings no file keeps";
}

// Counts the positions at which both lists hold exactly the same three values; an incomplete group
// at the end is ignored. {50, 0, 0, 60, 1, 1} and {50, 0, 0, 60, 1, 2} share one reading.
int ProgramWalk::sharedReadings(const QVector<double>& one, const QVector<double>& other) {
  int shared = 0;
  for (int i = 0; i + 2 < one.size() && i + 2 < other.size(); i += 3)
    if (one.mid(i, 3) == other.mid(i, 3))
      ++shared;
  return shared;
}

void ProgramWalk::printFromTheChartStepAndOpenMeasure(TargetSelectionByDeviceWidget* charts, ProfileWidget* host,
                                                      bool whenNextIsOn) {
  ASSERT_TRUE(waitUntil([&] { return charts->printTestChart[0]->isEnabled(); }, 60000));
  const auto told = expectVirtualPressNotice();
  click(charts->printTestChart[0]);
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  // With whenNextIsOn false, Next is clicked straight after the notice, without first waiting for
  // the host to allow the step.
  if (whenNextIsOn)
    ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  // Checked without a wait, so the step must have changed by the time the click returns.
  ASSERT_EQ(host->getSubStepIndex(), 1);
}

// Collects the values page by page, then by row and column. Patches without a measured value add
// nothing, so the list grows as the chart is measured, and a position in it matches a patch only
// when no earlier patch is unmeasured. Without a chart it is empty.
QVector<double> ProgramWalk::measuredValues(MeasurementWidget* measuring) {
  QVector<double> values;
  const auto chart = measuring->getTarget();
  for (int64_t p = 0; chart && p < chart->getPageCount(); ++p) {
    const auto page = chart->getPageAtIndex(p);
    for (int64_t r = 0; page && r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const auto patch = page->getPatchAtGridPosition(r, c);
        const auto lab = patch ? patch->getMeasuredValue() : nullptr;
        if (lab)
          values += lab->getCoordinates();
      }
  }
  return values;
}

double ProgramWalk::pace() { return startPace(); }

// The condition never holds, so the wait lasts its full span, which worldSpan works out from
// worldMs and the pace of this start.
void ProgramWalk::standBy(int worldMs) {
  waitUntil([] { return false; }, worldSpan(worldMs, pace()));
}

void ProgramWalk::expectChartKeeps(MeasurementWidget* measuring, const QVector<double>& values, int worldMs) {
  const auto largestChange = [&] {
    const QVector<double> now = measuredValues(measuring);
    // A different number of values counts as a huge change, so readings added or lost fail the
    // same 0.01 limit as altered ones. With equal counts, 50.00 becoming 50.02 gives 0.02 and
    // fails, while 50.004 passes.
    if (now.size() != values.size())
      return 1e9;
    double largest = 0;
    for (int i = 0; i < now.size(); ++i)
      largest = std::max(largest, std::abs(now[i] - values[i]));
    return largest;
  };
  // Remembered before the wait, so that a moved strip counter shows up even when the values
  // themselves stayed the same.
  const QString strip = measuring->viewer()->StripNumber()->text();
  ASSERT_LT(largestChange(), 0.01) << "the chart does not hold the file's values";
  // Here the timeout is the success: a passing check takes the whole span, and a change ends it
  // early.
  EXPECT_FALSE(waitUntil([&] { return largestChange() >= 0.01; }, worldSpan(worldMs, pace())))
      << "the loaded values were replaced: " << measuredValues(measuring).size() << " of " << values.size()
      << " values, the strip counter went from \"" << strip.toStdString() << "\" to \""
      << measuring->viewer()->StripNumber()->text().toStdString() << "\"";
  EXPECT_EQ(measuring->viewer()->StripNumber()->text(), strip);
}

void ProgramWalk::layStandardChart(const QString& patch) {
  QProcess tool;
  tool.start(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/MacOS/press-chart"),
             {kResources + QStringLiteral("/versions/1 EU/targets/Za Dav Charts/Coated Offset EU.tif"),
              QStringLiteral("--patch"), patch});
  // Also false when the tool could not be started, so the exit code is read only after a finished
  // run.
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// ---------------------------------------------------------------- dialogs

void ProgramWalk::answerFileDialog(const QString& file) { answers::fileDialog(file); }

void ProgramWalk::answerPrintDialog(const QString& pdfFile) { answers::printToPdf(pdfFile); }

// Only registers the answer, so it has to come before the click that opens the dialog.
void ProgramWalk::answerDialog(const QString& className, const QString& control) {
  answers::dialog(className, control);
}

void ProgramWalk::choosePopupRow(QWidget* popup, const QString& row) {
  // Gives null for anything that is not a menu with this row enabled, so the same function both
  // recognises the popup and finds the entry to click.
  const auto itemOf = [row](QWidget* modal) -> QAction* {
    if (auto* menu = qobject_cast<QMenu*>(modal))
      for (QAction* a : menu->actions())
        // The first row is padded out to the menu's width with blanks.
        if (plain(a->text()).trimmed() == row && a->isEnabled())
          return a;
    return nullptr;
  };
  // Shared, not local by reference, because the stored handler may outlive this call when the wait
  // below fails.
  auto chosen = std::make_shared<bool>(false);
  answers::expect({[itemOf](QWidget* modal) { return itemOf(modal) != nullptr; },
                               [itemOf, chosen](QWidget* modal) {
                                 auto* menu = static_cast<QMenu*>(modal);
                                 const QPoint at = menu->actionGeometry(itemOf(modal)).center();
                                 QTest::mouseMove(menu, at);
                                 QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                                 *chosen = true;
                               },
                               true});
  // The menu runs while the click is under way.
  click(popup);
  ASSERT_TRUE(waitUntil([&] { return *chosen; }, 10000)) << "no row " << row.toStdString();
}

// Drops the flag that answers::message returns, so a caller cannot tell from here whether the
// message appeared; expectVirtualPressNotice keeps it for that reason.
void ProgramWalk::answerMessage(const QString& words, const QString& button) { answers::message(words, button); }

} // namespace walk

int main(int argc, char** argv) {
  // Comes before everything else, so that whatever looks up the home folder later finds the
  // private one. The platform set next does not replace a value already in the environment.
  vdt::test::isolateHome();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  vdt::test::EachTestApart::install();
  // InitGoogleTest has removed its own flags from argv by now, so the program gets only the
  // remaining arguments.
  return walk::runProgramWalks(argc, argv);
}
