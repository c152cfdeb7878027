// Every way out of a measured chart that no file keeps, found on the window
// rather than listed: in each workflow with a Measure step, from a chart just
// measured (in Verify also from its Review and Standardize steps, and in
// Profile and Verify from a scan under way), each control the window offers is pressed in turn
// (the workflow bar's buttons, the window's and the page's buttons, every
// menu item, the close request). Load's file dialog gets a file saved
// beforehand; the other dialogs are cancelled. After each, the readings are
// still there with their condition and their print: either nothing asked
// for them, or the program asked first and Stay kept them. A control that
// leaves the state changed is followed by a fresh chart. Once the chart is
// measured whole the handheld's user holds the handheld over the print and
// scans whatever row the page asks for, after every door. Then a print from
// the menu on every step the workflow reaches starts a new chart: the
// Measure step holds no reading. Last, each workflow's chart is left for
// every other workflow and come back to before its first reading, with a
// scan under way and read whole: it keeps its readings and its condition,
// a Load of another chart's file under another condition cancelled leaves
// it as it was, and where the step saves, the chart read whole reads back
// from its file reading by reading.
#include "Walk.h"

#include "Binder.h"
#include "ColourCollection.h"
#include "ColourCollectionContents.h"
#include "ColourComparisonWidget.h"
#include "CompareWidget.h"
#include "LibraryWorkflow.h"
#include "SampleColour.h"
#include "SelfValidating.h"
#include "SpotColourWidget.h"
#include "ExportedFunctions.h"

#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "NavigationBar.h"
#include "OptimizationProfileList.h"
#include "OptimizeWidget.h"
#include "ProfileWidget.h"
#include "QeCalibration.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TestSupport.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "Vantor.h"
#include "VerifyWidget.h"
#include "kvPushButton.h"
#include "ZaDav2Status.h"
#include "kvChartMeasurementGrid.h"
#include "WizardStep.h"
#include "kvCanvas.h"
#include "kvLabel.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <set>
#include <vector>

namespace walk {

namespace {

const QString kUnkeptQuestion = QStringLiteral("are kept in no file");
const QStringList kPrintFromTheMenu{QStringLiteral("Measurements"), QStringLiteral("Preconfigured Printable Charts"),
                                    QStringLiteral("Za Dav Charts")};

// Where the doors are pressed from: the Measure step with its chart measured
// whole, the step after it (Verify's Review) or the workflow's last step
// (Verify's Standardize) over that chart, or the Measure step with a scan
// under way that the simulated user has put down.
enum class From { MeasuredWhole, StepAfter, LastStep, ScanUnderWay };

std::string describe(From from) {
  switch (from) {
    case From::MeasuredWhole:
      return "the chart measured whole";
    case From::StepAfter:
      return "the step after the Measure step";
    case From::LastStep:
      return "the workflow's last step";
    case From::ScanUnderWay:
      return "a scan under way";
  }
  return {};
}

// The readings of the chart as a door must leave them: their values, the
// condition they were read under, and their print (the chart they lie on
// and the newest print on the press, which no door prints over them).
struct Readings {
  QVector<double> values;
  qint64 condition = -1;
  std::shared_ptr<kvChartMeasurementGrid> chart;
  QString print;
  bool operator==(const Readings& other) const {
    return values == other.values && condition == other.condition && chart == other.chart && print == other.print;
  }
};

// One control of the window, as the user reaches it.
struct Door {
  QString name;
  std::function<bool()> offered;  // shown and enabled now
  std::function<void()> press;
};

// What a workflow's Measure step is reached by, and where its readings live.
struct MeasuredWorkflow {
  QString caption;
  qint64 measureStep = 1;
  qint64 lastStep = 1;
  std::function<WizardStep*()> page;
  std::function<MeasurementWidget*()> measuring;
  // From the workflow's first step to its Measure step with a chart chosen.
  std::function<void(ProgramWalk&)> toMeasureStep;
  // The same with the chart printed on the way, for the simulated handheld
  // to scan; unset where the walk saves no file of its own.
  std::function<void(ProgramWalk&)> printAndOpenMeasureStep;
};

qint64 stepOf(const MeasuredWorkflow& w) { return w.page()->getSubStepIndex(); }

// What the walk does as the program sends an instrument a command, seen
// before the instrument takes it; nothing while unset.
std::function<void()>& onCommandSent() {
  static std::function<void()> act;
  return act;
}

void commandSeen(int64_t, KvHandle) {
  // A copy: the act may unset itself.
  if (const auto act = onCommandSent())
    act();
}

void watchCommandsSent() {
  static bool registered = false;
  if (registered)
    return;
  registered = true;
  const KvHandle centre = vdt::binder::korvelDevice().call(VDT_FN(KvDeviceCenterGetDistributedCenter));
  vdt::binder::korvelDevice().call(VDT_FN(KvDeviceCenterRegisterCommandObserver), centre, int64_t(0xd00a), KvHandle(0),
                                   &commandSeen, false);
}

class DoorWalk : public ProgramWalk {
 protected:
  // However a walk ends, the walks after it have the handheld's user back.
  void TearDown() override {
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
    ProgramWalk::TearDown();
  }

  // The workflow on screen at its first step, whatever it held: every
  // question on the way answered so that the chart holds nothing.
  void toFirstStep(const MeasuredWorkflow& w) {
    ASSERT_NO_FATAL_FAILURE(clickWorkflow(w.caption));
    for (int tries = 0; stepOf(w) != 0 && tries < 3; ++tries) {
      const auto discarded = answers::message(QStringLiteral("All measurements will be discarded"), QStringLiteral("OK"));
      clickHome();
      answers::forget(discarded);
    }
    ASSERT_EQ(stepOf(w), 0) << w.caption.toStdString();
  }

  // The fresh state: the workflow's Measure step, its chart measured whole
  // (the strip number's Shift+click, the step's own way to measure without
  // an instrument) and kept in no file. The handheld's user then holds it
  // over the print on the press, scanning whatever row the page asks for.
  void measuredChart(const MeasuredWorkflow& w) {
    // Until the chart is read whole nobody holds the handheld: the print on
    // the press may be another chart's.
    setHandheldHeld(false);
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
    ASSERT_NO_FATAL_FAILURE(w.toMeasureStep(*this));
    ASSERT_EQ(stepOf(w), w.measureStep) << w.caption.toStdString();
    MeasurementWidget* measuring = w.measuring();
    ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
    kvLabel* strip = measuring->viewer()->StripNumber();
    ASSERT_TRUE(waitUntil([&] { return strip->isVisible(); }, 10000));
    QTest::mouseClick(strip, Qt::LeftButton, Qt::ShiftModifier, strip->rect().center());
    ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete(); }, 10000))
        << measuring->getMeasurementCount() << " patches measured";
    ASSERT_TRUE(measuring->viewer()->holdsUnkeptReadings());
    setHandheldHeld(true);
  }

  static void setHandheldHeld(bool held) { vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), held); }

  // The handheld's user has scanned what the page asked for, if anything:
  // a row asked for is scanned within that much of the world's time.
  static void handheldUserDone(int worldMs = 20000) {
    waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; },
              worldSpan(worldMs, pace()));
  }

  // The handheld put down, and the scan its user had under way landed: a
  // scan already planned goes on after the user is told to stop, and lands
  // on whatever page then listens. Over a spot page the user's next reading
  // is planned seconds of real time ahead (four at most), whatever the
  // walk's pace, so the wait is on the clock's time, not the world's.
  static void putTheHandheldDown() {
    setHandheldHeld(false);
    auto& device = vdt::binder::korvelDevice();
    EXPECT_TRUE(waitUntil([&device] { return device.call(VDT_FN(KvSimulatorUserScansUnderWay)) == 0; }, 30000))
        << "the handheld's scan under way did not land: " << device.call(VDT_FN(KvSimulatorUserScansUnderWay))
        << " under way";
    handheldUserDone();
  }

  // The user puts the handheld down as the page, its first row stored,
  // sends the instrument its word on it and the next row: no scan of a row
  // after it is planned then, however late the walk looks. Unset the act
  // once the first row is seen.
  static void putDownAfterTheFirstRow(MeasurementWidget* watched) {
    watchCommandsSent();
    onCommandSent() = [measuring = QPointer<MeasurementWidget>(watched)] {
      if (measuring && measuring->getMeasurementCount() > 0) {
        setHandheldHeld(false);
        onCommandSent() = nullptr;
      }
    };
  }

  // The Measure step with a scan under way: the chart printed, its first
  // rows scanned by the simulated user, who then puts the handheld down, so
  // that the readings grow no more and a step the doors lead back to asks
  // for a row nobody scans.
  void scanUnderWay(const MeasuredWorkflow& w) {
    ASSERT_TRUE(w.printAndOpenMeasureStep) << w.caption.toStdString() << " starts no scan";
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
    setHandheldHeld(true);
    ASSERT_NO_FATAL_FAILURE(w.printAndOpenMeasureStep(*this));
    ASSERT_EQ(stepOf(w), w.measureStep) << w.caption.toStdString();
    MeasurementWidget* measuring = w.measuring();
    putDownAfterTheFirstRow(measuring);
    ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
    const bool scanned = waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000);
    onCommandSent() = nullptr;
    ASSERT_TRUE(scanned) << "the first row was never scanned; the page read \""
                         << measuring->viewer()->ZaDav2Status1()->theStatus()->text().toStdString() << "\"; "
                         << unexpected().join('|').toStdString();
    putTheHandheldDown();
    ASSERT_FALSE(measuring->MeasurementComplete()) << "the scan was done before the handheld was put down";
    ASSERT_TRUE(measuring->viewer()->holdsUnkeptReadings());
  }

  // The step the doors are pressed from.
  static qint64 stepFrom(const MeasuredWorkflow& w, From from) {
    switch (from) {
      case From::StepAfter:
        return w.measureStep + 1;
      case From::LastStep:
        return w.lastStep;
      default:
        return w.measureStep;
    }
  }

  // The fresh state the doors are pressed from.
  void freshState(const MeasuredWorkflow& w, From from) {
    if (from == From::ScanUnderWay) {
      ASSERT_NO_FATAL_FAILURE(scanUnderWay(w));
      return;
    }
    ASSERT_NO_FATAL_FAILURE(measuredChart(w));
    for (int tries = 0; stepOf(w) < stepFrom(w, from) && tries < 8 && w.page()->canStepForward(); ++tries)
      clickNext();
    ASSERT_EQ(stepOf(w), stepFrom(w, from)) << w.caption.toStdString();
  }

  // The readings as they stand.
  static Readings readingsOf(const MeasuredWorkflow& w) {
    Readings now;
    now.values = measuredValues(w.measuring());
    now.chart = w.measuring()->getTarget();
    now.condition = now.chart ? now.chart->getMeasuredCondition() : -1;
    now.print = newestPrint();
    return now;
  }

  // Whether the window still shows the fresh state with these readings.
  bool stillFresh(const MeasuredWorkflow& w, From from, const Readings& readings) {
    const auto* page = dynamic_cast<QWidget*>(w.page());
    return QApplication::activeModalWidget() == nullptr && w.page()->getSubStepIndex() == stepFrom(w, from) &&
           page && page->isVisible() && w.measuring()->MeasurementStep()->currentIndex() == 0 &&
           readingsOf(w) == readings && w.measuring()->viewer()->holdsUnkeptReadings();
  }

  // Every control the window offers now.
  std::vector<Door> doorsOfTheWindow() {
    std::vector<Door> doors;
    // The workflow bar: one button per workflow.
    NavigationBar* bar = window()->NavPanels();
    for (const QString& caption : bar->Captions())
      doors.push_back({QStringLiteral("workflow bar: ") + caption, [bar] { return bar->isVisible(); },
                       [this, caption] { clickWorkflow(caption); }});
    // Every pressable control shown in the window.
    for (QWidget* control : window()->findChildren<QWidget*>()) {
      // A click on the chart asks for its row again: the user's own act of
      // reading it anew, not a way out of the readings.
      if (qobject_cast<NavigationBar*>(control) || qobject_cast<MeasurementChart*>(control))
        continue;
      const bool pressable = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
                             qobject_cast<kvCanvas*>(control);
      if (!pressable || !control->isVisible() || !control->isEnabled() || control->width() < 4 ||
          control->height() < 4)
        continue;
      QPointer<QWidget> held = control;
      const QString name = QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') +
                           control->objectName() + QLatin1Char(' ') +
                           QString::number(quintptr(control), 16);
      // A pop-up's menu, opened, is closed again with no row chosen.
      const bool popup = qobject_cast<kvPopupMenu*>(control) != nullptr;
      doors.push_back({name, [held] { return held && held->isVisible() && held->isEnabled(); }, [held, popup] {
                         if (popup)
                           answers::expect({[](QWidget* modal) { return qobject_cast<QMenu*>(modal) != nullptr; },
                                            [](QWidget* modal) { modal->close(); }});
                         click(held);
                       }});
    }
    // Every menu item, by its captions.
    std::function<void(QMenu*, QStringList)> items = [&](QMenu* menu, const QStringList& path) {
      for (QAction* item : menu->actions()) {
        const QString caption = plain(item->text());
        if (item->isSeparator() || caption.isEmpty() || caption == QLatin1String("-"))
          continue;
        if (item->menu()) {
          items(item->menu(), path + QStringList{caption});
          continue;
        }
        QPointer<QAction> held = item;
        const QStringList captions = path + QStringList{caption};
        doors.push_back({QStringLiteral("menu: ") + captions.join(QStringLiteral(" > ")),
                         [held] { return held && held->isEnabled() && held->isVisible(); },
                         [this, captions] { chooseMenuItem(captions); }});
      }
    };
    for (QAction* title : window()->menuBar()->actions())
      if (title->menu())
        items(title->menu(), {plain(title->text())});
    // The window's close request.
    doors.push_back({QStringLiteral("close request"), [] { return true; }, [this] {
                       QCloseEvent request;
                       QApplication::sendEvent(window(), &request);
                     }});
    return doors;
  }

  // Whatever the press left open goes, as a user closes it: menus, the
  // windows it opened beside the main one, and the handheld's calibration
  // view, cancelled as a user who changes their mind does.
  void closeWhatThePressOpened(const MeasuredWorkflow& w, const std::set<QWidget*>& before) {
    waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
    auto* calibration = w.measuring()->findChild<QeCalibration*>();
    if (calibration && calibration->isVisible() && calibration->cancelButton()->isEnabled())
      click(calibration->cancelButton());
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top != window() && !before.count(top))
        top->close();
    waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 2000);
  }

  // File > Quit asks about the workflow's chart, whatever else it asks
  // about first (left, so that the quit goes on to it); Stay.
  void expectQuitAsksAbout(const MeasuredWorkflow& w) {
    const auto chart = w.measuring()->getTarget();
    ASSERT_NE(chart, nullptr);
    const auto stayed = answers::message(QStringLiteral("\"%1\" %2").arg(chart->getTestChartName(), kUnkeptQuestion),
                                         QStringLiteral("Stay"));
    std::vector<std::shared_ptr<const bool>> others;
    for (int i = 0; i < 3; ++i)
      others.push_back(answers::message(kUnkeptQuestion, QStringLiteral("Leave")));
    QPointer<VDTWindow> shown = window();
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("File"), QStringLiteral("Quit")}));
    waitUntil([&] { return *stayed; }, 10000);
    for (const auto& other : others)
      answers::forget(other);
    answers::forget(stayed);
    EXPECT_TRUE(*stayed) << "Quit did not ask about \"" << chart->getTestChartName().toStdString() << "\"";
    ASSERT_TRUE(shown && shown->isVisible()) << "the program quit";
  }

  // A file of the workflow's chart saved beforehand, which Load's dialog
  // gets: a print of it read by the simulated handheld, so that its
  // readings are none of the fresh state's. Empty where the step saves
  // nothing (Optimize).
  QString savedBeforehand(const MeasuredWorkflow& w) {
    if (!w.printAndOpenMeasureStep || !w.measuring()->viewer()->SaveCxFButton()->visibleFlag())
      return QString();
    const QString file = userFile(w.caption + QStringLiteral(" Doors.cxf"));
    if (!QFileInfo::exists(file)) {
      toFirstStep(w);
      if (HasFatalFailure())
        return QString();
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
      w.printAndOpenMeasureStep(*this);
      if (HasFatalFailure())
        return QString();
      calibrateAndScan(w.measuring(), [&] { return w.page()->canStepForward(); });
      if (HasFatalFailure())
        return QString();
      saveMeasurements(w.measuring(), file);
    }
    return file;
  }

  // The door walk of one workflow from one state.
  void everyDoorKeepsTheReadings(const MeasuredWorkflow& w, From from = From::MeasuredWhole) {
    const QString loadable = savedBeforehand(w);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(freshState(w, from));
    Readings readings = readingsOf(w);
    ASSERT_FALSE(readings.values.isEmpty());
    keepScreenshot(QStringLiteral("DoorWalk.") + w.caption);
    const std::vector<Door> doors = doorsOfTheWindow();
    int pressed = 0, asked = 0;
    for (const Door& door : doors) {
      if (!stillFresh(w, from, readings)) {
        ASSERT_NO_FATAL_FAILURE(freshState(w, from)) << "after " << door.name.toStdString();
        readings = readingsOf(w);
      }
      if (!door.offered())
        continue;
      std::set<QWidget*> before;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
          before.insert(top);
      // The question about the readings, when it comes, is answered Stay;
      // Load's dialog gets the file saved beforehand, after the warning
      // over readings a file keeps; every other dialog is cancelled.
      const auto stayed = answers::message(kUnkeptQuestion, QStringLiteral("Stay"));
      answers::dialog(QStringLiteral("wLoadWithExistingDataWarning"), QStringLiteral("pbOk"));
      if (!loadable.isEmpty())
        answers::fileDialog(loadable, {}, QStringLiteral("Load CxF3"));
      QPointer<VDTWindow> shown = window();
          door.press();
      ++pressed;
      closeWhatThePressOpened(w, before);
      // Whatever row the page asks for now is scanned (in a world second
      // and a half) before the readings are compared; a scan under way has
      // its handheld put down.
      if (from != From::ScanUnderWay)
        handheldUserDone(2500);
      answers::forgetExpected();
      if (*stayed)
        ++asked;
      const std::string what = door.name.toStdString() + " from " + describe(from) +
                               (*stayed ? ", after Stay" : ", nothing asked");
      ASSERT_TRUE(shown && shown->isVisible()) << what << ": the window went";
      const Readings now = readingsOf(w);
      EXPECT_EQ(now.values, readings.values) << what << ": the readings went";
      EXPECT_EQ(now.condition, readings.condition) << what << ": the readings' condition changed";
      EXPECT_TRUE(now.chart == readings.chart && now.print == readings.print)
          << what << ": the readings are another print's (" << now.print.toStdString() << ", was "
          << readings.print.toStdString() << ")";
      EXPECT_GE(stepOf(w), w.measureStep) << what << ": the chart was left with its readings";
      // They are still the program's to ask about: Quit asks about them,
      // from wherever the press left the user.
      ASSERT_NO_FATAL_FAILURE(expectQuitAsksAbout(w)) << what;
    }
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
    // The window offers its doors: the workflow bar, Back, Home, the menus.
    EXPECT_GT(pressed, 20);
    // Quit and the close request at least asked.
    EXPECT_GE(asked, 2);
  }

  // Every other workflow visited from the Measure step and the step shown
  // again: the chart keeps its readings, its condition and the instrument's
  // (the condition it was given, `given`), whatever the other workflow set.
  void leaveForEveryOtherWorkflowAndComeBack(const MeasuredWorkflow& w, const std::string& when, qint64 given) {
    MeasurementWidget* measuring = w.measuring();
    const QVector<double> values = measuredValues(measuring);
    for (const QString& other : window()->NavPanels()->Captions()) {
      if (other == w.caption)
        continue;
      const std::string what = w.caption.toStdString() + " " + when + ", " + other.toStdString() + " and back";
      ASSERT_NO_FATAL_FAILURE(clickWorkflow(other)) << what;
      ASSERT_NO_FATAL_FAILURE(clickWorkflow(w.caption)) << what;
      ASSERT_EQ(stepOf(w), w.measureStep) << what;
      // The handheld's user, holding it, scans whatever row the page asks for.
      ASSERT_NO_FATAL_FAILURE(expectChartKeeps(measuring, values, 3000)) << what;
      EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), given) << what << ": the instrument is under another condition";
      if (!values.isEmpty())
        EXPECT_EQ(measuring->getTarget()->getMeasuredCondition(), given) << what;
    }
  }

  // Every other workflow visited from a spot-reading workflow's page and the
  // page shown again: what it shows of its readings (`shown`) is as it was,
  // and the instrument is back in spot mode under the condition it had.
  void spotReadingsOutliveEveryOtherWorkflow(const QString& caption, TheDeviceSelection* panel,
                                             const std::function<QStringList()>& shown, const std::string& when) {
    putTheHandheldDown();
    const QStringList before = shown();
    const qint64 given = TheDeviceSelection::GetCurrentMMode();
    for (const QString& other : window()->NavPanels()->Captions()) {
      if (other == caption)
        continue;
      const std::string what = caption.toStdString() + " " + when + ", " + other.toStdString() + " and back";
      ASSERT_NO_FATAL_FAILURE(clickWorkflow(other)) << what;
      ASSERT_NO_FATAL_FAILURE(clickWorkflow(caption)) << what;
      EXPECT_EQ(shown().join(QLatin1Char('|')).toStdString(), before.join(QLatin1Char('|')).toStdString()) << what;
      EXPECT_TRUE(panel->CB_SpotMeasurementMode()->Value()) << what << ": the instrument left spot mode";
      EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), given) << what << ": the instrument is under another condition";
    }
  }

  // Load answered with a file of another chart and another condition; the
  // reader's boxes cancelled (its condition question, where it comes, taken
  // up first). Everything stays as it was.
  void loadOfAnotherChartCancelled(const MeasuredWorkflow& w, const QString& file, qint64 given) {
    ASSERT_TRUE(QFileInfo::exists(file)) << "goes on from the file an earlier walk saved: " << file.toStdString();
    MeasurementWidget* measuring = w.measuring();
    const QVector<double> values = measuredValues(measuring);
    const auto tookIt = answers::message(QStringLiteral("Selected M condition not found in file"), QStringLiteral("Use it"));
    const auto cancelled =
        answers::message(QStringLiteral("If you continue you may have unexpected results"), QStringLiteral("Cancel"));
    // A file too unlike the chart ends the load with a word of its own.
    const auto ended = answers::message(QStringLiteral("lacks sufficient information"), QStringLiteral("OK"));
    answers::fileDialog(file, {}, QStringLiteral("Load CxF3"));
    click(measuring->viewer()->LoadCxFButton());
    EXPECT_TRUE(waitUntil([&] { return *cancelled || *ended; }, 10000))
        << w.caption.toStdString() << ": the load of another chart asked nothing; " << unexpected().join('|').toStdString();
    answers::forget(tookIt);
    answers::forget(cancelled);
    answers::forget(ended);
    answers::forgetExpected();
    EXPECT_EQ(measuredValues(measuring), values) << w.caption.toStdString() << ": the cancelled load changed the chart";
    EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), given)
        << w.caption.toStdString() << ": the cancelled load left the file's condition";
  }

  // The handheld taken up over the chart's print: the user scans from the
  // row the page asks for, which it asks anew once shown again.
  void takeUpTheHandheld(const MeasuredWorkflow& w) {
    setHandheldHeld(true);
    const QStringList captions = window()->NavPanels()->Captions();
    ASSERT_NO_FATAL_FAILURE(clickWorkflow(captions.value(captions.value(0) == w.caption ? 1 : 0)));
    ASSERT_NO_FATAL_FAILURE(clickWorkflow(w.caption));
  }

  // The workflow's chart left for every other workflow and come back to
  // before its first reading, with a scan under way and read whole; between
  // them Load gets a file of another chart and condition, and its boxes are
  // cancelled. The chart read whole (by the handheld's user where
  // `scannedWhole`, else by the step's own Shift+click) is then saved and
  // the file loaded back: it holds every reading in its place.
  void everyOtherWorkflowLeavesTheChartAsItWas(const MeasuredWorkflow& w, const QString& anotherChartsFile,
                                               bool scannedWhole = false) {
    // The handheld put down, and a scan the user began is over.
    putTheHandheldDown();
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
    if (w.printAndOpenMeasureStep)
      ASSERT_NO_FATAL_FAILURE(w.printAndOpenMeasureStep(*this));
    else
      ASSERT_NO_FATAL_FAILURE(w.toMeasureStep(*this));
    ASSERT_EQ(stepOf(w), w.measureStep) << w.caption.toStdString();
    MeasurementWidget* measuring = w.measuring();
    ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
    const qint64 given = TheDeviceSelection::GetCurrentMMode();
    ASSERT_EQ(measuring->getMeasurementCount(), 0);
    ASSERT_NO_FATAL_FAILURE(leaveForEveryOtherWorkflowAndComeBack(w, "before its first reading", given));
    if (!anotherChartsFile.isEmpty() && measuring->viewer()->LoadCxFButton()->isVisible())
      ASSERT_NO_FATAL_FAILURE(loadOfAnotherChartCancelled(w, anotherChartsFile, given));
    if (w.printAndOpenMeasureStep) {
      // Its first row scanned, then the handheld put down.
      putDownAfterTheFirstRow(measuring);
      ASSERT_NO_FATAL_FAILURE(takeUpTheHandheld(w));
      const bool scanned = waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000);
      onCommandSent() = nullptr;
      ASSERT_TRUE(scanned) << "the first row was never scanned; " << unexpected().join('|').toStdString();
      putTheHandheldDown();
      ASSERT_FALSE(measuring->MeasurementComplete()) << "the scan was done before the handheld was put down";
      ASSERT_NO_FATAL_FAILURE(leaveForEveryOtherWorkflowAndComeBack(w, "with a scan under way", given));
    }
    if (scannedWhole) {
      // The handheld's user scans on to the chart's end.
      ASSERT_NO_FATAL_FAILURE(takeUpTheHandheld(w));
      ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete(); }, 60000))
          << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
    } else {
      // Read whole by the strip number's Shift+click; the handheld's user
      // holds it from now on.
      kvLabel* strip = measuring->viewer()->StripNumber();
      QTest::mouseClick(strip, Qt::LeftButton, Qt::ShiftModifier, strip->rect().center());
      ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete(); }, 10000));
      setHandheldHeld(true);
    }
    ASSERT_NO_FATAL_FAILURE(leaveForEveryOtherWorkflowAndComeBack(w, "read whole", given));
    // Where the step saves (Optimize's Measure step offers no Save), the file
    // holds every reading in its place.
    if (measuring->viewer()->SaveCxFButton()->visibleFlag()) {
      const QVector<double> values = measuredValues(measuring);
      const QString file = userFile(w.caption + QStringLiteral(" Come Back.cxf"));
      ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, file));
      ASSERT_NO_FATAL_FAILURE(loadMeasurements(measuring, file, LoadOver::KeptReadings));
      EXPECT_EQ(measuredValues(measuring), values) << w.caption.toStdString() << ": the file holds other readings";
      EXPECT_EQ(measuring->getTarget()->getMeasuredCondition(), given);
    }
    // The walks after this one start from a chart without readings.
    putTheHandheldDown();
    const auto cleared = answers::message(QStringLiteral("clear the measurements"), QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("Measurements"), QStringLiteral("Clear All Measurements")}));
    answers::forget(cleared);
    EXPECT_EQ(measuring->getMeasurementCount(), 0);
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
    EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  }

  // The file an earlier walk of this suite saved.
  static QString fileOfTheWalk(const char* walk, const QString& name) {
    return QDir(vdt::test::homeFolder()).filePath(QStringLiteral("Documents/") + QLatin1String(walk) + QLatin1Char('/') + name);
  }

  // A print from the menu, the question over readings no file keeps (when
  // it comes) answered Leave.
  void printFromTheMenu(const MeasuredWorkflow& w, const std::string& where, bool expectAsked) {
    const auto left = answers::message(kUnkeptQuestion, QStringLiteral("Leave"));
    const auto told = expectVirtualPressNotice();
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(kPrintFromTheMenu)) << where;
    ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told)) << where;
    answers::forget(left);
    EXPECT_EQ(*left, expectAsked) << w.caption.toStdString() << ", " << where
                                  << (expectAsked ? ": nothing asked" : ": asked over readings a file keeps");
  }

  // The Measure step then starts from none: the workflow on it, its chart
  // holding no reading, Next off.
  void expectTheMeasureStepFromNone(const MeasuredWorkflow& w, const std::string& where) {
    EXPECT_EQ(stepOf(w), w.measureStep) << w.caption.toStdString() << ", " << where;
    EXPECT_TRUE(waitUntil([&] { return w.measuring()->getMeasurementCount() == 0; }, 10000))
        << w.caption.toStdString() << ", " << where << ": " << w.measuring()->getMeasurementCount()
        << " readings of the earlier print";
    EXPECT_FALSE(w.page()->canStepForward()) << w.caption.toStdString() << ", " << where << ": Next is on";
  }

  // A print from the menu on every step the workflow reaches, over a chart
  // measured whole that no file keeps, then over one a file keeps: each
  // starts a new chart, on the Measure step. The handheld's user puts the
  // handheld down before each print, so that the chart the walk looks at
  // is the one the print left, however late a loaded host lets it look:
  // held, the user would scan the new print's rows as the page asks for
  // them, and the chart would be full again before the walk looked.
  void everyStepsPrintStartsANewChart(const MeasuredWorkflow& w) {
    // From the first step: the Measure step opened next holds no reading.
    ASSERT_NO_FATAL_FAILURE(measuredChart(w));
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
    putTheHandheldDown();
    ASSERT_NO_FATAL_FAILURE(printFromTheMenu(w, "the first step", false));
    ASSERT_NO_FATAL_FAILURE(w.toMeasureStep(*this));
    ASSERT_NO_FATAL_FAILURE(expectTheMeasureStepFromNone(w, "the first step"));
    // From the Measure step and every step Next reaches after it.
    for (int past = 0;; ++past) {
      ASSERT_NO_FATAL_FAILURE(measuredChart(w));
      for (int k = 0; k < past && w.page()->canStepForward(); ++k)
        clickNext();
      if (stepOf(w) != w.measureStep + past)
        break;
      const std::string where = "step " + std::to_string(stepOf(w));
      putTheHandheldDown();
      ASSERT_NO_FATAL_FAILURE(printFromTheMenu(w, where, true));
      ASSERT_NO_FATAL_FAILURE(expectTheMeasureStepFromNone(w, where));
    }
    // Over a chart a file keeps: nothing asked.
    if (w.measuring()->viewer()->SaveCxFButton()->visibleFlag()) {
      ASSERT_NO_FATAL_FAILURE(measuredChart(w));
      ASSERT_NO_FATAL_FAILURE(saveMeasurements(w.measuring(), userFile(w.caption + QStringLiteral(" Kept.cxf"))));
      putTheHandheldDown();
      ASSERT_NO_FATAL_FAILURE(printFromTheMenu(w, "a saved chart", false));
      ASSERT_NO_FATAL_FAILURE(expectTheMeasureStepFromNone(w, "a saved chart"));
    }
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
    setHandheldHeld(true);
    EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  }
};

MeasuredWorkflow profileWorkflow(ProgramWalk& walk) {
  MeasuredWorkflow w;
  w.caption = QStringLiteral("Profile");
  w.measureStep = 1;
  w.page = [&walk] { return static_cast<WizardStep*>(walk.window()->findChild<ProfileWidget*>()); };
  w.measuring = [&walk] { return walk.window()->findChild<ProfileWidget*>()->targetMeasurementViewer(); };
  w.toMeasureStep = [](ProgramWalk& walk) {
    auto* host = walk.window()->findChild<ProfileWidget*>();
    ASSERT_NO_FATAL_FAILURE(walk.chooseChart(host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches")));
    ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
    walk.clickNext();
  };
  w.printAndOpenMeasureStep = [](ProgramWalk& walk) {
    auto* host = walk.window()->findChild<ProfileWidget*>();
    ASSERT_NO_FATAL_FAILURE(walk.chooseChart(host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches")));
    ASSERT_NO_FATAL_FAILURE(walk.printFromTheChartStepAndOpenMeasure(host->ProfileTargetSelection(), host, true));
  };
  return w;
}

MeasuredWorkflow verifyWorkflow(ProgramWalk& walk) {
  MeasuredWorkflow w;
  w.caption = QStringLiteral("Verify");
  w.measureStep = 1;
  w.lastStep = 4;
  w.page = [&walk] { return static_cast<WizardStep*>(walk.window()->findChild<VerifyWidget*>()); };
  w.measuring = [&walk] { return walk.window()->findChild<VerifyWidget*>()->measurements(); };
  w.toMeasureStep = [](ProgramWalk& walk) {
    auto* page = walk.window()->findChild<VerifyWidget*>();
    ASSERT_NO_FATAL_FAILURE(
        walk.chooseChart(page->VerificationTargetSelection(), 2, QStringLiteral("Coated Offset EU")));
    ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 10000));
    walk.clickNext();
  };
  w.printAndOpenMeasureStep = [](ProgramWalk& walk) {
    auto* page = walk.window()->findChild<VerifyWidget*>();
    ASSERT_NO_FATAL_FAILURE(
        walk.chooseChart(page->VerificationTargetSelection(), 2, QStringLiteral("Coated Offset EU")));
    const auto told = walk.expectVirtualPressNotice();
    ASSERT_NO_FATAL_FAILURE(walk.chooseMenuItem(kPrintFromTheMenu));
    ASSERT_NO_FATAL_FAILURE(walk.waitToldOfThePress(told));
    ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 10000));
    walk.clickNext();
  };
  return w;
}

MeasuredWorkflow optimizeWorkflow(ProgramWalk& walk) {
  MeasuredWorkflow w;
  w.caption = QStringLiteral("Optimize");
  w.measureStep = 2;
  w.page = [&walk] { return static_cast<WizardStep*>(walk.window()->findChild<OptimizeWidget*>()); };
  w.measuring = [&walk] { return walk.window()->findChild<OptimizeWidget*>()->targetMeasurementViewer(); };
  w.toMeasureStep = [](ProgramWalk& walk) {
    auto* page = walk.window()->findChild<OptimizeWidget*>();
    OptimizationProfileList* profiles = page->SourceProfileList();
    ASSERT_TRUE(waitUntil([&] { return profiles->RowCount() > 0; }, 10000));
    ASSERT_NO_FATAL_FAILURE(clickRow(profiles, 0));
    ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 10000));
    walk.clickNext();
    ASSERT_EQ(page->getSubStepIndex(), 1);
    ASSERT_NO_FATAL_FAILURE(walk.chooseChart(page->TargetSelection(), 1, QStringLiteral("Verdanto Neutrals")));
    ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 10000));
    walk.clickNext();
  };
  return w;
}

} // namespace

TEST_F(DoorWalk, EveryControlOfProfilesMeasureStepKeepsTheReadingsOrAsksFirst) {
  everyDoorKeepsTheReadings(profileWorkflow(*this));
}

TEST_F(DoorWalk, EveryControlOfVerifysMeasureStepKeepsTheReadingsOrAsksFirst) {
  everyDoorKeepsTheReadings(verifyWorkflow(*this));
}

TEST_F(DoorWalk, EveryControlOfVerifysReviewKeepsTheReadingsOrAsksFirst) {
  everyDoorKeepsTheReadings(verifyWorkflow(*this), From::StepAfter);
}

TEST_F(DoorWalk, EveryControlOfVerifysStandardizeKeepsTheReadingsOrAsksFirst) {
  everyDoorKeepsTheReadings(verifyWorkflow(*this), From::LastStep);
}

TEST_F(DoorWalk, EveryControlOverVerifysScanUnderWayKeepsTheReadingsOrAsksFirst) {
  everyDoorKeepsTheReadings(verifyWorkflow(*this), From::ScanUnderWay);
}


TEST_F(DoorWalk, APrintFromEveryStepOfProfileStartsANewChart) {
  everyStepsPrintStartsANewChart(profileWorkflow(*this));
}

TEST_F(DoorWalk, APrintFromEveryStepOfVerifyStartsANewChart) {
  everyStepsPrintStartsANewChart(verifyWorkflow(*this));
}

// The user keeps a printer profile of their own to optimise.
TEST_F(DoorWalk, EveryControlOfOptimizesMeasureStepKeepsTheReadingsOrAsksFirst) {
  QDir().mkpath(Vantor::getUserProfilePath());
  const QString own = QDir(Vantor::getUserProfilePath()).filePath(QStringLiteral("Own Press.icc"));
  if (!QFileInfo::exists(own))
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/../Resources/profiles/VDT Generic CMYK Profile.icc"),
                            own));
  auto* page = window()->findChild<OptimizeWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Optimize")));
  click(page->RefreshButton());
  everyDoorKeepsTheReadings(optimizeWorkflow(*this));
}

// Goes on with the profile of its own the walk before put in the list.
TEST_F(DoorWalk, APrintFromEveryStepOfOptimizeStartsANewChart) {
  auto* page = window()->findChild<OptimizeWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Optimize")));
  click(page->RefreshButton());
  everyStepsPrintStartsANewChart(optimizeWorkflow(*this));
}

// Profile's chart visited away from and loaded over with Verify's file (72
// patches under M0) that the walk of Verify's Measure step saved.
TEST_F(DoorWalk, EveryOtherWorkflowLeavesProfilesChartAsItWas) {
  everyOtherWorkflowLeavesTheChartAsItWas(
      profileWorkflow(*this),
      fileOfTheWalk("EveryControlOfVerifysMeasureStepKeepsTheReadingsOrAsksFirst", QStringLiteral("Verify Doors.cxf")));
}

// Verify's with Profile's file (917 patches under M1); its three rows are
// scanned whole, saved and loaded back.
TEST_F(DoorWalk, EveryOtherWorkflowLeavesVerifysChartAsItWas) {
  everyOtherWorkflowLeavesTheChartAsItWas(
      verifyWorkflow(*this),
      fileOfTheWalk("EveryControlOfProfilesMeasureStepKeepsTheReadingsOrAsksFirst", QStringLiteral("Profile Doors.cxf")),
      true);
}

// Optimize's, with the profile of its own the walks before put in the list,
// and Verify's file.
TEST_F(DoorWalk, EveryOtherWorkflowLeavesOptimizesChartAsItWas) {
  auto* page = window()->findChild<OptimizeWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Optimize")));
  click(page->RefreshButton());
  everyOtherWorkflowLeavesTheChartAsItWas(
      optimizeWorkflow(*this),
      fileOfTheWalk("EveryControlOfVerifysMeasureStepKeepsTheReadingsOrAsksFirst", QStringLiteral("Verify Doors.cxf")));
}

// Compare's two samples left for every other workflow and come back to
// before the first reading, with one sample read and with both: each keeps
// its reading, the differences stay, the instrument reads spots under the
// same condition. Lays a print of its own on the press, so it comes last.
TEST_F(DoorWalk, EveryOtherWorkflowLeavesComparesSamplesAsTheyWere) {
  auto* host = window()->findChild<CompareWidget*>();
  ASSERT_NE(host, nullptr);
  ColourComparisonWidget* page = host->ColourComparisonWidget1();
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A1")));
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Compare")));
  ASSERT_NO_FATAL_FAILURE(calibrateFromPanel(page->TheDeviceSelection1(), page->QeCalibrationWidget()));
  const auto shown = [page] {
    QStringList fields;
    for (const QLineEdit* field : std::initializer_list<const QLineEdit*>{page->L1(), page->A1(), page->B1(),
                                                                          page->L2(), page->a2(), page->b2()})
      fields << field->text();
    return fields << page->DeltaE76()->text();
  };
  const auto read = [&](QWidget* sample, const QLineEdit* lightness) {
    const QString before = lightness->text();
    setHandheldHeld(true);
    click(sample);
    ASSERT_TRUE(waitUntil([&] { return lightness->text() != before && !lightness->text().isEmpty(); }, 30000))
        << unexpected().join('|').toStdString();
  };
  ASSERT_NO_FATAL_FAILURE(spotReadingsOutliveEveryOtherWorkflow(QStringLiteral("Compare"), page->TheDeviceSelection1(),
                                                                shown, "before its first reading"));
  ASSERT_NO_FATAL_FAILURE(read(page->Sample(), page->L1()));
  ASSERT_NO_FATAL_FAILURE(spotReadingsOutliveEveryOtherWorkflow(QStringLiteral("Compare"), page->TheDeviceSelection1(),
                                                                shown, "with one sample read"));
  ASSERT_NO_FATAL_FAILURE(read(page->Sample2(), page->L2()));
  EXPECT_FALSE(page->DeltaE76()->text().isEmpty());
  ASSERT_NO_FATAL_FAILURE(spotReadingsOutliveEveryOtherWorkflow(QStringLiteral("Compare"), page->TheDeviceSelection1(),
                                                                shown, "with both samples read"));
  // Each sample saved to a file of its own; each file loaded into the other
  // sample: the samples change places, reading for reading.
  const QStringList both = shown();
  const QStringList files{userFile(QStringLiteral("Door Sample 1.verdantocolor")),
                          userFile(QStringLiteral("Door Sample 2.verdantocolor"))};
  for (int sample = 0; sample < 2; ++sample) {
    answerFileDialog(files[sample]);
    click(page->saveColour(sample));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(files[sample]).size() > 0; }, 20000))
        << unexpected().join('|').toStdString();
  }
  for (int sample = 0; sample < 2; ++sample) {
    answerFileDialog(files[1 - sample]);
    click(page->loadColour(sample));
    const QLineEdit* lightness = sample == 0 ? page->L1() : page->L2();
    ASSERT_TRUE(waitUntil([&] { return lightness->text() == both[sample == 0 ? 3 : 0]; }, 20000))
        << unexpected().join('|').toStdString();
  }
  EXPECT_EQ(shown().mid(0, 3).join(QLatin1Char('|')).toStdString(), both.mid(3, 3).join(QLatin1Char('|')).toStdString());
  EXPECT_EQ(shown().mid(3, 3).join(QLatin1Char('|')).toStdString(), both.mid(0, 3).join(QLatin1Char('|')).toStdString());
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

// My Colors' collection left for every other workflow and come back to
// before its first reading and with readings in it: it holds the same
// colours, nothing was read into it meanwhile, and its file reads them back.
TEST_F(DoorWalk, EveryOtherWorkflowLeavesMyColorsCollectionAsItWas) {
  auto* host = window()->findChild<LibraryWidget*>();
  ASSERT_NE(host, nullptr);
  SpotColourWidget* page = host->SpotWidget();
  // The walk before may have left the user scanning: the new collection
  // starts empty.
  putTheHandheldDown();
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A6")));
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  // A new collection under the name offered.
  click(page->addCollection());
  ASSERT_TRUE(waitUntil([&] { return page->getColours() != nullptr; }, 5000))
      << page->Collections()->RowCount() << " collections; " << unexpected().join('|').toStdString();
  if (auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
    QTest::keyClick(name, Qt::Key_Return);
  ASSERT_EQ(page->getColours()->Count(), 0);
  ASSERT_NO_FATAL_FAILURE(calibrateFromPanel(page->theDevSelection(), page->QeCal()));
  const auto shown = [page] {
    QStringList colours;
    const auto collection = page->getColours();
    for (int64_t i = 0; collection && i < collection->Count(); ++i) {
      QStringList lab;
      for (double v : collection->GetItemAtIndex(i)->getLab()->getCoordinates())
        lab << QString::number(v, 'g', 17);
      colours << lab.join(QLatin1Char(' '));
    }
    return colours << QString::number(page->Colours()->RowCount());
  };
  ASSERT_NO_FATAL_FAILURE(spotReadingsOutliveEveryOtherWorkflow(QStringLiteral("My Colors"), page->theDevSelection(),
                                                                shown, "before its first reading"));
  setHandheldHeld(true);
  ASSERT_TRUE(waitUntil([&] { return page->Colours()->RowCount() > 0; }, 30000)) << unexpected().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(spotReadingsOutliveEveryOtherWorkflow(QStringLiteral("My Colors"), page->theDevSelection(),
                                                                shown, "with readings in it"));
  // The collection's file holds each colour in its place, to the five
  // decimals the file keeps.
  const auto collection = page->getColours();
  ASSERT_NE(collection, nullptr);
  const ColourCollection reread(collection->getLocation());
  ASSERT_EQ(reread.Count(), collection->Count()) << collection->getLocation().filePath().toStdString();
  for (int64_t i = 0; i < collection->Count(); ++i) {
    const QVector<double> kept = reread.GetItemAtIndex(i)->getLab()->getCoordinates();
    const QVector<double> held = collection->GetItemAtIndex(i)->getLab()->getCoordinates();
    ASSERT_EQ(kept.size(), held.size()) << i;
    for (int k = 0; k < held.size(); ++k)
      EXPECT_NEAR(kept[k], held[k], 0.51e-5) << "colour " << i << ", coordinate " << k;
  }
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

// Profile's scan under way, in a program of its own: a handheld put down
// part-way through one workflow's print is not taken up here for another's.
class DoorWalkScanning : public DoorWalk {};

TEST_F(DoorWalkScanning, EveryControlOverProfilesScanUnderWayKeepsTheReadingsOrAsksFirst) {
  everyDoorKeepsTheReadings(profileWorkflow(*this), From::ScanUnderWay);
}

} // namespace walk
