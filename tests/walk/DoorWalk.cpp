// Every way out of a measured chart that no file keeps, found on the window
// rather than listed: in each workflow with a Measure step, from a chart just
// measured (in Verify also from its Review step, and in Profile and Verify
// from a scan under way), each control the window offers is pressed in turn
// (the workflow bar's buttons, the window's and the page's buttons, every
// menu item, the close request). Load's file dialog gets a file saved
// beforehand; the other dialogs are cancelled. After each, the readings are
// still there with their condition and their print: either nothing asked
// for them, or the program asked first and Stay kept them. A control that
// leaves the state changed is followed by a fresh chart. Then a print from
// the menu on every step the workflow reaches starts a new chart: the
// Measure step holds no reading.
#include "Walk.h"

#include "Binder.h"
#include "ExportedFunctions.h"

#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "NavigationBar.h"
#include "OptimizationProfileList.h"
#include "OptimizeWidget.h"
#include "ProfileWidget.h"
#include "QeCalibration.h"
#include "TargetSelectionByDeviceWidget.h"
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
// whole, the step after it (Verify's Review) over that chart, or the Measure
// step with a scan under way that the simulated user has put down.
enum class From { MeasuredWhole, StepAfter, ScanUnderWay };

std::string describe(From from) {
  switch (from) {
    case From::MeasuredWhole:
      return "the chart measured whole";
    case From::StepAfter:
      return "the step after the Measure step";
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
  std::function<WizardStep*()> page;
  std::function<MeasurementWidget*()> measuring;
  // From the workflow's first step to its Measure step with a chart chosen.
  std::function<void(ProgramWalk&)> toMeasureStep;
  // The same with the chart printed on the way, for the simulated handheld
  // to scan; unset where the walk saves no file of its own.
  std::function<void(ProgramWalk&)> printAndOpenMeasureStep;
};

qint64 stepOf(const MeasuredWorkflow& w) { return w.page()->getSubStepIndex(); }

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
  // an instrument) and kept in no file.
  void measuredChart(const MeasuredWorkflow& w) {
    // Nobody holds the handheld over a print that lies on the press.
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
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
  }

  // The Measure step with a scan under way: the chart printed, its first
  // rows scanned by the simulated user, who then puts the handheld down, so
  // that the readings grow no more and a step the doors lead back to asks
  // for a row nobody scans.
  void scanUnderWay(const MeasuredWorkflow& w) {
    ASSERT_TRUE(w.printAndOpenMeasureStep) << w.caption.toStdString() << " starts no scan";
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
    ASSERT_NO_FATAL_FAILURE(w.printAndOpenMeasureStep(*this));
    ASSERT_EQ(stepOf(w), w.measureStep) << w.caption.toStdString();
    MeasurementWidget* measuring = w.measuring();
    ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
    ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000))
        << "the first row was never scanned; the page read \""
        << measuring->viewer()->ZaDav2Status1()->theStatus()->text().toStdString() << "\"; "
        << unexpected().join('|').toStdString();
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
    waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
    ASSERT_FALSE(measuring->MeasurementComplete()) << "the scan was done before the handheld was put down";
    ASSERT_TRUE(measuring->viewer()->holdsUnkeptReadings());
  }

  // The step the doors are pressed from.
  static qint64 stepFrom(const MeasuredWorkflow& w, From from) {
    return from == From::StepAfter ? w.measureStep + 1 : w.measureStep;
  }

  // The fresh state the doors are pressed from.
  void freshState(const MeasuredWorkflow& w, From from) {
    if (from == From::ScanUnderWay) {
      ASSERT_NO_FATAL_FAILURE(scanUnderWay(w));
      return;
    }
    ASSERT_NO_FATAL_FAILURE(measuredChart(w));
    if (from == From::StepAfter) {
      clickNext();
      ASSERT_EQ(stepOf(w), stepFrom(w, from)) << w.caption.toStdString();
    }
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
      if (qobject_cast<NavigationBar*>(control))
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
      doors.push_back({name, [held] { return held && held->isVisible() && held->isEnabled(); },
                       [held] { click(held); }});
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
  // starts a new chart, on the Measure step.
  void everyStepsPrintStartsANewChart(const MeasuredWorkflow& w) {
    // From the first step: the Measure step opened next holds no reading.
    ASSERT_NO_FATAL_FAILURE(measuredChart(w));
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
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
      ASSERT_NO_FATAL_FAILURE(printFromTheMenu(w, where, true));
      ASSERT_NO_FATAL_FAILURE(expectTheMeasureStepFromNone(w, where));
    }
    // Over a chart a file keeps: nothing asked.
    if (w.measuring()->viewer()->SaveCxFButton()->visibleFlag()) {
      ASSERT_NO_FATAL_FAILURE(measuredChart(w));
      ASSERT_NO_FATAL_FAILURE(saveMeasurements(w.measuring(), userFile(w.caption + QStringLiteral(" Kept.cxf"))));
      ASSERT_NO_FATAL_FAILURE(printFromTheMenu(w, "a saved chart", false));
      ASSERT_NO_FATAL_FAILURE(expectTheMeasureStepFromNone(w, "a saved chart"));
    }
    ASSERT_NO_FATAL_FAILURE(toFirstStep(w));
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

// Profile's scan under way, in a program of its own: a handheld put down
// part-way through one workflow's print is not taken up here for another's.
class DoorWalkScanning : public DoorWalk {};

TEST_F(DoorWalkScanning, EveryControlOverProfilesScanUnderWayKeepsTheReadingsOrAsksFirst) {
  everyDoorKeepsTheReadings(profileWorkflow(*this), From::ScanUnderWay);
}

} // namespace walk
