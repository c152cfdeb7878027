// The base of the monitor controllers: the defaults of its interface, the
// off-screen reaction to the instrument, the reading conversion, and a
// worker thread that takes its readings from the simulated colorimeter
// through the controller's lock and condition.
#include "display/BaseDisplayController.h"
#include "display/DisplayControllers.h"

#include "app/Customization.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "app/DisplayDeviceFactory.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayTimings.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "workflow/tests/LogLines.h"
#include "settings/MessagePresenter.h"
#include "core/MeasuredColorValue.h"
#include "core/tests/PatchMakers.h"
#include "display/tests/VirtualPanelSupport.h"
#include "core/YxyColorValue.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using KorvelDevice::DeviceController;

namespace {

// Declared ahead because the controller owns a worker while the worker in turn calls the
// controller.
class ReadingWorker;

// A controller that calibrates in a worker thread: the worker asks for a
// reading, the main thread paints the patch and measures, and hands the
// converted reading over.
class WorkerController : public BaseDisplayController {
  Q_OBJECT

 public:
  WorkerController() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), KorvelDevice::kQed3DeviceIdentifier()) {}
  // Defined after ReadingWorker, since deleting through the unique_ptr needs the complete type.
  ~WorkerController() override;
  bool attachObservers() override { return true; }
  void startCalibration() override;

  // Runs on the instrument's callback, not in the worker. An empty batch or a failed conversion
  // hands nothing over; otherwise the value is moved to the base, from where the worker reads it
  // with currentYxy.
  void deviceControllerDidReceiveMeasurement(DeviceController*,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override {
    auto value = std::make_unique<KvCT::MeasuredColorValue>(eIlluminationEmissive, nullptr);
    if (!measurements.empty() && processMeasurements(measurements.back(), *value))
      handOverMeasurement(std::move(value));
  }

  // Paints the patch the worker asks for, then measures it; a controller
  // that lost its instrument never answers.
  void onReadingWanted(int level) {
    // Counted before the check of answering, so a test can see that a request arrived even when it
    // is left unanswered.
    ++requests;
    if (!answering)
      return;
    // The patch has to be on the screen before the measurement starts, or the colorimeter would
    // read the previous level. An empty paint function skips this step.
    if (paint)
      paint(level);
    measureNextPatch();
  }

  std::unique_ptr<ReadingWorker> worker;
  std::function<void(int)> paint;
  bool answering = true;
  // Atomic, so the count can be read from a thread other than the one that raises it.
  std::atomic<int> requests{0};
};

// Five readings of five grey levels, each through the lock and condition.
class ReadingWorker : public QThread {
  Q_OBJECT

 public:
  // The pointer is borrowed. The controller owns the worker and ends its thread before it goes, so
  // it outlives every use made of it in run().
  explicit ReadingWorker(WorkerController* c) : controller(c) {}

  // Filled by the worker thread without a lock of its own for the readers; the tests look at it,
  // and at ended, after the thread has finished.
  std::vector<double> luminances;
  bool ended = false;

 signals:
  void readingWanted(int level);

 protected:
  // The lock is taken before the first request and a condition wait gives it up just while it
  // sleeps. A hand-over that takes the same lock therefore cannot slip in between the request and
  // the wait and go unnoticed.
  void run() override {
    QMutexLocker lock(&controller->measurementLock());
    for (int i = 0; i < 5; ++i) {
      // With the queued connection this posts the request and returns at once; the controller's
      // thread paints and measures while the worker goes on to wait.
      emit readingWanted(i);
      // False means that the wait ended without a reading because the run is being stopped. The
      // worker notes it and returns, and the locker releases the mutex on the way out.
      if (!controller->waitForMeasurement()) {
        ended = true;
        return;
      }
      double Y = 0, x = 0, y = 0;
      if (controller->currentYxy(Y, x, y))
        luminances.push_back(Y);
      // A pause between patches, which is zero with the timings of the WorkerReadings fixture.
      msleep(static_cast<unsigned long>(DisplayTimings::current().patchSettleMs));
    }
  }

 private:
  WorkerController* controller;
};

// The body of a destructor runs before the members are destroyed, so the thread is over when the
// unique_ptr deletes the worker. Qt aborts the program when a QThread is destroyed while still
// running.
WorkerController::~WorkerController() {
  // The base stops the registered thread before the worker goes.
  setWorkerThread(nullptr);
}

// Both connections and the registration with the base come before start(), so neither an early
// request nor an early end is missed, and the base can stop the thread from its first moment.
void WorkerController::startCalibration() {
  worker = std::make_unique<ReadingWorker>(this);
  // Queued explicitly: the signal is emitted in the worker thread, but the slot repaints a widget,
  // which Qt allows in the main thread alone.
  connect(worker.get(), &ReadingWorker::readingWanted, this, &WorkerController::onReadingWanted,
          Qt::QueuedConnection);
  // With this as the context object the lambda runs in the controller's thread and is disconnected
  // when the controller is destroyed.
  connect(worker.get(), &QThread::finished, this, [this] { emit sgFinished(false); });
  setWorkerThread(worker.get());
  worker->start();
}

// A controller with nothing of its own but the two operations it must give.
class BareController : public BaseDisplayController {
 public:
  // The identifier matches no instrument, so what the tests see of this class are the reactions of
  // the base itself.
  BareController() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "NoSuchInstrument") {}
  bool attachObservers() override { return true; }
  void startCalibration() override {}
};

class PatchWindow : public QWidget {
 public:
  // Takes effect at the next paint event, so whoever changes it has to trigger a repaint.
  QColor colour = Qt::black;

 protected:
  // The temporary painter is destroyed at the end of the statement, so painting is finished before
  // the event returns.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

TEST(DisplayControllerBase, TheDefaultsOfTheInterface) {
  BareController c;
  QString text;
  double a = 0, b = 0;
  std::vector<double> matrix;
  std::vector<unsigned char> gains;
  QStringList files;
  // Starts at 7 so that the 0 written by setCurrentDisplay can be told from a variable left alone.
  int status = 7, major = 0, minor = 0;
  std::vector<unsigned short> values;
  // The methods are called while the table is being built. Braced initialisers are evaluated from
  // left to right, so the calls happen in the order of the rows, and the loop below merely
  // compares the stored results.
  const struct {
    const char* name;
    bool result;
    bool expected;
  } cases[] = {
      {"setCurrentDisplay", c.setCurrentDisplay(status), true},
      {"closeCurrentDisplay", c.closeCurrentDisplay(), true},
      {"setCalibrationPath", c.setCalibrationPath("/tmp"), true},
      {"calibrationPath", c.calibrationPath(text), false},
      {"profileName", c.profileName(text), false},
      {"whitePoint", c.whitePoint(a, b), false},
      {"bluePrimary", c.bluePrimary(a, b), false},
      {"colorMatrix", c.colorMatrix(matrix), false},
      {"luminance", c.luminance(a), false},
      {"gamma", c.gamma(a), false},
      {"isSaveCalibrationSupported", c.isSaveCalibrationSupported(), false},
      {"isUsingContrastAdjustment", c.isUsingContrastAdjustment(), true},
      {"saveCalibration", c.saveCalibration("Evening"), true},
      {"loadCalibration", c.loadCalibration("Evening"), true},
      {"isCalibrationLoaded", c.isCalibrationLoaded(), false},
      {"calibrationFiles", c.calibrationFiles("SN1", "/tmp", files), false},
      {"sendCalibration", c.sendCalibration(), false},
      {"setHue", c.setHue(DisplayProfileOptionsInfo::AxisRed, 0.5f), false},
      {"setSaturation", c.setSaturation(DisplayProfileOptionsInfo::AxisYellow, 0.5f), false},
      {"getHueSaturation", c.getHueSaturation(gains), false},
      {"firmwareVersion", c.firmwareVersion(major, minor), false},
      {"disableOsdControls", c.disableOsdControls(), false},
      {"scan", c.scan(text, values), false},
      {"setConstantBrightness", c.setConstantBrightness(true), false},
      {"resetUniformity", c.resetUniformity(), true},
      {"applyUniformityCorrection", c.applyUniformityCorrection(), false},
      {"finalizeCalibration", c.finalizeCalibration(), false},
  };
  for (const auto& k : cases)
    EXPECT_EQ(k.result, k.expected) << k.name;
  EXPECT_EQ(status, 0);
  // The getters that answered false must also have left their output arguments empty.
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(matrix.empty() && gains.empty() && files.isEmpty());
  EXPECT_EQ(c.patchPainter(), nullptr);
  EXPECT_EQ(c.options(), DisplayProfileOptionsInfo::instance());

  const int logged = logFileText("DisplayLogger.txt").size();
  // The default returns true although it does nothing but log, so a controller without handling of
  // its own does not report a problem here.
  EXPECT_TRUE(c.handleCalibrationFailure(4));
  EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(logged).contains("<handleCalibrationFailure not yet implemented>"));
  // A reading of the monitor's own adjustment without a value is logged.
  const int before = logFileText("DisplayLogger.txt").size();
  c.observerDone(nullptr);
  EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(before).contains("DisplayController::observerDone(): Yxy is NULL."));
}

// Steps 0 and 6 are reported when they come with a controller. The same steps with a null
// controller are ignored, and so are steps 2 and 3 from the real one.
TEST(DisplayControllerBase, TheInstrumentGoingAwayReportsTheControllerOffScreenOnly) {
  patchtest::loadFramework();
  DeviceController* instrument = DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
  ASSERT_NE(instrument, nullptr);
  BareController c;
  QSignalSpy offScreen(&c, &BaseDisplayController::sgDeviceOffScreen);
  QSignalSpy pages(&c, &BaseDeviceView::sgChangePage);
  const struct {
    DeviceController* controller;
    KorvelDevice::DeviceControllerStep step;
    int reports;
  } steps[] = {{nullptr, 0, 0}, {nullptr, 6, 0}, {instrument, 0, 1}, {instrument, 6, 1},
               {instrument, 2, 0}, {instrument, 3, 0}};
  for (const auto& s : steps) {
    // Cleared for each row, so the count belongs to that step alone.
    offScreen.clear();
    c.deviceControllerStepChanged(s.controller, s.step);
    EXPECT_EQ(offScreen.count(), s.reports) << "step " << s.step;
  }
  offScreen.clear();
  const int logged = logFileText("DisplayLogger.txt").size();
  // A page answers a mode change and an error by logging and going back. A controller raises
  // sgDeviceOffScreen instead, once for each of the two calls.
  c.deviceControllerModeChanged(instrument, "SingleAmbientLight");
  EXPECT_EQ(offScreen.count(), 1);
  c.deviceControllerError(instrument, 14);
  EXPECT_EQ(offScreen.count(), 2);
  // A page change is emitted by a timer and not at once, so the event loop has to run before a
  // count of 0 means anything.
  QTest::qWait(5);
  EXPECT_EQ(pages.count(), 0) << "a controller is no page to leave";
  // A page would have turned its patch white on the error; the controller leaves the colour unset.
  EXPECT_FALSE(c.patchColor().isValid());
  const QString log = logFileText("DisplayLogger.txt").mid(logged);
  EXPECT_FALSE(log.contains("Error measuring with device"));
  EXPECT_FALSE(log.contains("Device mode changed"));
}

// Controllers add Yxy where the pages add Lab. An XYZ reading therefore counts 2, a spectrum 3
// with its XYZ and Yxy, and a reading without colour stays at 0 while the conversion still
// succeeds.
TEST(DisplayControllerBase, ReadingsGainYxyFromTheirXyz) {
  patchtest::loadEngine();
  patchtest::loadFramework();
  const std::vector<double> flat(36, 0.01);
  const struct {
    const char* name;
    std::vector<patchtest::RepresentationFields> fields;
    int values;
    bool hasXyz;
  } cases[] = {
      {"colorimeter: XYZ", {{"XYZ", {95.0, 100.0, 108.0}, ""}}, 2, true},
      {"spectrum", {{"Spectral", flat, ""}}, 3, true},
      {"nothing", {}, 0, false},
  };
  BareController c;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
    ASSERT_TRUE(c.processMeasurements(patchtest::makeMeasurement("SingleEmission", k.fields), value));
    EXPECT_EQ(value.colorValueCount(), k.values);
    KvCT::ColorValue* held = nullptr;
    EXPECT_EQ(value.colorValue(KvCT::KvCS_Yxy, held), k.hasXyz);
    EXPECT_FALSE(value.colorValue(KvCT::KvCS_Lab, held));
  }
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  ASSERT_TRUE(c.processMeasurements(patchtest::makeMeasurement("SingleEmission", cases[0].fields), value));
  KvCT::ColorValue* held = nullptr;
  KvCT::YxyColorValue* yxy = nullptr;
  // The order inside the condition matters: held is filled by the first call, and toYxy runs on it
  // just when that call succeeded.
  ASSERT_TRUE(value.colorValue(KvCT::KvCS_Yxy, held) && held->toYxy(yxy));
  EXPECT_DOUBLE_EQ(yxy->Y(), 100.0);
  // x is X / (X + Y + Z), here 95 / (95 + 100 + 108) = 95 / 303, about 0.3135, while Y is carried
  // over unchanged as 100.
  EXPECT_NEAR(yxy->x(), 95.0 / 303.0, 1e-9);
}

// An answer of 0 lets the run go on and 1 ends it. Status 9 puts the question, so its answer
// follows the user: accepted gives 0, declined gives 1.
TEST(DisplayControllerBase, ACalibrationStatusEndsTheRunUnlessTheUserAcceptsTheLuminanceReached) {
  BareController c;
  // The options are the shared instance, and the 160 set here is the number expected in the text
  // of the question.
  c.options()->luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  c.options()->luminance = 160.0;
  QStringList shown;
  bool accept = false;
  // Replaces the message boxes, so nothing opens and blocks the test. The kind is written as a
  // number in front of the text, which is why the expected entry for status 7 starts with "2 ".
  MessagePresenter::setPresenter([&shown](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
    shown << QStringLiteral("%1 %2").arg(int(kind)).arg(text);
  });
  // Reads accept by reference, so every row can set its own reply before the call.
  MessagePresenter::setAsker([&shown, &accept](QWidget*, const QString&, const QString& text) {
    shown << QStringLiteral("ask %1").arg(text);
    return accept;
  });
  struct StatusCase {
    int status;
    bool accept;
    int answer;
    const char* shown;  // the start of the one box, none when empty
  };
  // The last row has accept set to true and still expects 1: status 7 shows a message without
  // asking, so the reply is not consulted.
  const StatusCase cases[] = {
      {1, false, 1, ""},
      {9, true, 0, "ask The target luminance of 160 cd/m\u00b2 could not be reached"},
      {9, false, 1, "ask The target luminance of 160"},
      {7, true, 1, "2 "},
  };
  for (const StatusCase& c2 : cases) {
    shown.clear();
    accept = c2.accept;
    EXPECT_EQ(c.handleCalibrationStatus(nullptr, c2.status), c2.answer) << c2.status;
    if (*c2.shown == 0) {
      EXPECT_TRUE(shown.isEmpty()) << c2.status;
      // With no box expected there is no first entry, and the check of its text below must be
      // skipped.
      continue;
    }
    ASSERT_EQ(shown.size(), 1) << c2.status;
    EXPECT_TRUE(shown.first().startsWith(QString::fromUtf8(c2.shown))) << shown.first().toStdString();
  }
  // Any other status shows the customisation's message for it.
  EXPECT_EQ(shown.first(), QStringLiteral("2 ") + BaseDisplayController::connectionMessage(7));
  // Both functions refer to local variables of this test and have to be taken out before those
  // disappear.
  MessagePresenter::setPresenter({});
  MessagePresenter::setAsker({});
}

TEST(DisplayControllerBase, TheSendEndIsWrittenToTheDebugOutput) {
  // Static because a Qt message handler is a plain function pointer, and a lambda that captures
  // cannot be converted to one. It is cleared since it keeps its text when the test is repeated.
  static QString captured;
  captured.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtDebugMsg)
          captured += text + QLatin1Char('\n');
      });
  BareController c;
  c.onSendCalibrationFinished(3);
  // The earlier handler is put back before the checks, so messages from then on take their normal
  // way.
  qInstallMessageHandler(previous);
  EXPECT_TRUE(captured.split('\n').contains(QStringLiteral("BaseDisplayController::onSendCalibrationFinished(3)")))
      << captured.toStdString();
}

// Starts with two displays of the same name that differ in their index. Without a creator there is
// no controller to hand out, even for the selected display.
TEST(DisplayControllerBase, TheTableHandsOutTheControllerOfTheOptionsDisplay) {
  DisplayInfo first;
  first.name = QStringLiteral("Color LCD");
  first.displayIndex = 0;
  DisplayInfo second = first;
  second.displayIndex = 1;
  DisplaySelector::instance()->setDisplays({first, second});
  DisplayProfileOptionsInfo::instance()->displayIndex = 1;
  DisplayControllers::setCreator(nullptr);
  DisplayControllers::rebuild(nullptr);
  EXPECT_EQ(DisplayControllers::forWindow(nullptr), nullptr);

  int made = 0;
  DisplayControllers::setCreator(
      [&made](const DisplayInfo& display, QWidget*, const std::string&) -> BaseDisplayController* {
        // Counted before the null return, so the display that gets no controller is counted as
        // well. This is how made reaches 2 with a single controller in existence.
        ++made;
        return display.displayIndex == 0 ? nullptr : new BareController;
      });
  BaseDisplayController* controller = DisplayControllers::forWindow(nullptr);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(DisplayControllers::forWindow(nullptr), controller);
  EXPECT_EQ(made, 2) << "made once per display";
  // The selection moves to the display for which the creator returned null, and the table answers
  // null and does not fall back to the other controller.
  DisplayProfileOptionsInfo::instance()->displayIndex = 0;
  EXPECT_EQ(DisplayControllers::forWindow(nullptr), nullptr);
  // The table and the list of displays are shared by the process, and the creator refers to the
  // local made, so everything is emptied before the test ends.
  DisplayControllers::setCreator(nullptr);
  DisplayControllers::rebuild(nullptr);
  DisplaySelector::instance()->setDisplays({});
}

// The measurement page's uniformity choice waits for the controller, off
// until chosen.
TEST(DisplayControllerBase, TheUniformityChoiceIsKeptForTheControllers) {
  EXPECT_FALSE(DisplayControllers::uniformityCorrectionSelected());
  DisplayControllers::setUniformityCorrectionSelected(true);
  EXPECT_TRUE(DisplayControllers::uniformityCorrectionSelected());
  // Switched off again, because the choice outlives this test and the first check above expects it
  // to be off.
  DisplayControllers::setUniformityCorrectionSelected(false);
  EXPECT_FALSE(DisplayControllers::uniformityCorrectionSelected());
}

// Follows a change of the default instrument through to the controller table: the creator must be
// called again with the identifier of the new instrument, and forWindow must then return a
// different controller.
TEST(DisplayControllerBase, ANewDefaultInstrumentMakesTheControllersAgainForIt) {
  DeviceSettings* settings = DeviceSettings::instance();
  const QString savedDevice = settings->defaultDisplayDeviceRecord();
  DisplayInfo only;
  only.name = QStringLiteral("Color LCD");
  only.displayIndex = 0;
  DisplaySelector::instance()->setDisplays({only});
  DisplayProfileOptionsInfo::instance()->displayIndex = 0;
  std::vector<std::string> madeFor;
  DisplayControllers::setCreator(
      [&madeFor](const DisplayInfo&, QWidget*, const std::string& instrument) -> BaseDisplayController* {
        madeFor.push_back(instrument);
        return new BareController;
      });
  // Set before the page maker exists, so this first change does not yet pass through its
  // connection.
  settings->setDefaultDisplayDeviceName(kQeDisplayDeviceName);
  // The program's page maker connects the instrument choice to the
  // controller table.
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayModelFactory models(&options, &record, nullptr, nullptr);
  // Not used by name again, but it has to stay alive: constructing it makes the connection through
  // which the second change of instrument reaches the table.
  DisplayDeviceFactory pages(&models);
  DisplayControllers::rebuild(nullptr);
  // A QPointer watches the object without owning it, so it can show later whether the table
  // deleted the earlier controller.
  QPointer<BaseDisplayController> before = DisplayControllers::forWindow(nullptr);
  ASSERT_FALSE(before.isNull());

  settings->setDefaultDisplayDeviceName(kZaDav3DeviceName);
  ASSERT_FALSE(madeFor.empty());
  // The last entry is compared because the creator may have been called more than once on the way.
  EXPECT_EQ(madeFor.back(), KorvelDevice::kKvDeviceIdentifierZaDav3());
  BaseDisplayController* after = DisplayControllers::forWindow(nullptr);
  ASSERT_NE(after, nullptr);
  // The earlier controller is still alive, so the new one cannot have been given the same address
  // by chance.
  EXPECT_NE(after, before.data());
  // A page may still hold the earlier controller: it stays alive.
  EXPECT_FALSE(before.isNull());

  DisplayControllers::setCreator(nullptr);
  DisplayControllers::rebuild(nullptr);
  DisplaySelector::instance()->setDisplays({});
  // Restored last: with no creator and no displays left, this change of instrument has nothing to
  // make controllers for.
  settings->setDefaultDisplayDeviceName(savedDevice);
}

// The "DDC Panel" behind the screen, the colorimeter on its centre and a
// full-screen window the controller paints its patches into.
class WorkerReadings : public ::testing::Test {
 protected:
  // The window must be exposed before anything is measured, and the controller must be a listener
  // before proceed() starts the instrument, so that it hears of the steps from the beginning.
  void SetUp() override {
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 0, 0});
    const QRect g = QGuiApplication::screens().front()->geometry();
    instrument = paneltest::attachColorimeterOnPanel(g.center());
    window.setGeometry(g);
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(instrument, nullptr);
    controller = std::make_unique<WorkerController>();
    // Level 0 is white and every level is 50 darker: 255, 205, 155, 105, 55. repaint() paints
    // immediately where update() would post an event, so the patch is in the window before
    // measureNextPatch is called.
    controller->paint = [this](int level) {
      window.colour = QColor::fromRgb(255 - 50 * level, 255 - 50 * level, 255 - 50 * level);
      window.repaint();
    };
    instrument->addListener(controller.get());
    instrument->proceed();
    instrtest::runUntilIdle();
  }
  // The listener is removed first, then the controller goes and takes its worker with it, and the
  // instrument is detached when neither can be called any more.
  void TearDown() override {
    if (instrument && controller)
      instrument->removeListener(controller.get());
    controller.reset();
    instrtest::detachAndSettle();
    DisplayTimings::setCurrent(saved_);
  }

  // Runs the event loop, pumping the instrument framework, until the
  // condition holds or five seconds pass.
  static bool runUntil(const std::function<bool()>& done) {
    // One loop serves both sides: it delivers the queued requests of the worker, and the timer
    // pumps the instrument every 2 ms and then looks at the condition.
    QEventLoop loop;
    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, [&] {
      instrtest::runUntilIdle();
      if (done())
        loop.quit();
    });
    // The loop is the receiver, so when the condition is met early this timer is dropped together
    // with it.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    pump.start(2);
    loop.exec();
    // Asked once more, so that a run ended by the time limit returns false.
    return done();
  }

  PatchWindow window;
  DeviceController* instrument = nullptr;
  std::unique_ptr<WorkerController> controller;

 private:
  DisplayTimings saved_;
};

TEST_F(WorkerReadings, TheWorkerTakesFiveReadingsThroughTheLockAndCondition) {
  // sgFinished is overloaded, so the variant with the bool has to be named.
  QSignalSpy finished(controller.get(), qOverload<bool>(&BaseDisplayController::sgFinished));
  controller->startCalibration();
  ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }));
  EXPECT_FALSE(finished.at(0).at(0).toBool());
  // One request for each reading: none was repeated or lost on the way between the threads.
  EXPECT_EQ(controller->requests, 5);
  ReadingWorker& worker = *controller->worker;
  EXPECT_FALSE(worker.ended);
  // Asserted before the entries are read by index; a reading without Yxy would have left the list
  // shorter.
  ASSERT_EQ(worker.luminances.size(), 5u);
  EXPECT_NEAR(worker.luminances[0], 180.0, 9.0);
  // The levels get darker from one reading to the next, so the luminances must fall strictly. A
  // reading handed over twice, or taken before the repaint, would break the sequence.
  for (size_t i = 1; i < 5; ++i)
    EXPECT_LT(worker.luminances[i], worker.luminances[i - 1]) << "darker patches read darker: " << i;
}

// The request is counted but never measured, so the worker stays in waitForMeasurement until the
// base ends it.
TEST_F(WorkerReadings, AWorkerWaitingForAReadingThatNeverComesIsEndedWhenTheInstrumentGoes) {
  controller->answering = false;
  QSignalSpy offScreen(controller.get(), &BaseDisplayController::sgDeviceOffScreen);
  controller->startCalibration();
  // Waits for the first request, so that the worker is known to be running and past its emit when
  // the instrument is taken away.
  ASSERT_TRUE(runUntil([&] { return controller->requests == 1; }));
  // The instrument is lost while the worker waits.
  controller->deviceControllerStepChanged(instrument, 0);
  EXPECT_EQ(offScreen.count(), 1);
  // The worker object still exists here: the base ends the thread and forgets it, but the
  // controller's unique_ptr keeps the object.
  ReadingWorker& worker = *controller->worker;
  // Checked without running the event loop in between, so the thread must already have ended when
  // the step change returns.
  EXPECT_TRUE(worker.isFinished());
  EXPECT_TRUE(worker.ended);
  EXPECT_TRUE(worker.luminances.empty());
  EXPECT_EQ(controller->workerThread(), nullptr);
  // Reported again with no worker left: only the signal.
  controller->reportDeviceOffScreen();
  EXPECT_EQ(offScreen.count(), 2);
}

}  // namespace

#include "BaseDisplayControllerTest.moc"
