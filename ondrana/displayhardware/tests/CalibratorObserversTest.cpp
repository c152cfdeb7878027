// The observers of the monitor-calibration library and the worker threads
// over the display controller, against the recording library; and the
// uniformity colour source's scaling.
#include "displayhardware/CalibratorObservers.h"
#include "displayhardware/DisplayController.h"
#include "displayhardware/DisplayControllerThreads.h"
#include "display/UniformityColorSource.h"

#include "displayhardware/tests/RecordingCalibrator.h"

#include "display/AdvancedEditorWorkflow.h"
#include "core/DeviceColorValues.h"
#include "displayhardware/DisplayDDCPageModel.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/Exception.h"
#include "workflow/tests/LogLines.h"
#include "TestSupport.h"

#include <QProgressBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a new DisplayController over the process-wide options, with the library's
// singleton downcast to the recorder. A test presets the recorder's answers, displays or firmware
// numbers, drives an observer, thread or colour source, then compares the calls recorded, the
// signals sent and the text added to the log.
class CalibratorObservers : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder = static_cast<RecordingCalibrator*>(ColorCalibrator::getInstance());
    // The downcast above is unchecked and holds only while the recording library is the one
    // loaded. A fatal failure here keeps the test body from running on a null recorder.
    ASSERT_NE(recorder, nullptr);
    options = DisplayProfileOptionsInfo::instance();
    options->reset(WorkflowKind::DisplayProfile);
    // This text is the first argument of setCurrentDisplayDirect, so once cleared it gives the
    // "(,7)" expected in the connection test.
    options->displayText2.clear();
    controller = std::make_unique<DisplayController>(options, "NoSuchInstrument");
    // Tests compare the record from its very start, so the recorder is made fresh after the
    // controller is built, and it must still be the object the pointer holds.
    ASSERT_EQ(freshRecordingCalibrator(), recorder);
  }
  // The log outlives a single test. A test takes its length first and reads only what follows, so
  // lines from earlier tests cannot satisfy a check. Both helpers count characters of the decoded
  // text, not bytes.
  qsizetype logSize() { return logFileText("DisplayLogger.txt").size(); }
  QString logSince(qsizetype from) { return logFileText("DisplayLogger.txt").mid(from); }

  RecordingCalibrator* recorder = nullptr;
  DisplayProfileOptionsInfo* options = nullptr;
  std::unique_ptr<DisplayController> controller;
};

TEST_F(CalibratorObservers, ThePatchToShowIsLoggedAndRelayedByTheController) {
  ColorCalibratorMeasureObserver* observer = controller->measureObserver();
  observer->exchange.target = CVAL::RgbColorValue{0.5, 0.25, 1.0};
  QList<QList<double>> shown;
  QObject::connect(controller.get(), &BaseDisplayController::sgDisplayColor,
                   [&](const KvCT::RgbColorValue& rgb) { shown << QList<double>{rgb.R(), rgb.G(), rgb.B()}; });
  const qsizetype from = logSize();
  observer->display();
  EXPECT_TRUE(logSince(from).contains("Target: R: 0.5 G: 0.25 B: 1"));
  // The library's fractions become the screen's 0-255 channel values.
  ASSERT_EQ(shown.size(), 1);
  // 0.5 * 255 = 127.5 and 0.25 * 255 = 63.75: the values are not rounded to whole steps, and all
  // three are exact in binary, so comparing with equality works.
  EXPECT_EQ(shown.front(), (QList<double>{127.5, 63.75, 255.0}));
}

TEST_F(CalibratorObservers, TheRunsEndIsAnErrorLineAndASignalWithTheCode) {
  ColorCalibratorMeasureObserver observer;
  QSignalSpy complete(&observer, &ColorCalibratorMeasureObserver::sgCalibrationComplete);
  QSignalSpy measure(&observer, &ColorCalibratorMeasureObserver::sgMeasure);
  const qsizetype from = logSize();
  // Code 0 is logged as an error and also passed on as the signal's argument; the observer needs
  // no controller for either.
  observer.complete(0);
  observer.measure();
  EXPECT_TRUE(logSince(from).contains("ERROR"));
  EXPECT_TRUE(logSince(from).contains("Calibration complete: code = 0"));
  ASSERT_EQ(complete.size(), 1);
  EXPECT_EQ(complete.front().at(0).toInt(), 0);
  EXPECT_EQ(measure.size(), 1);
}

TEST_F(CalibratorObservers, ASendsStatusGoesToProgressThenMessage) {
  // One shared list takes entries from both signals, because two separate spies could not show
  // which came first.
  QStringList order;
  QObject::connect(controller.get(), &BaseDisplayController::sgSendProgress,
                   [&](float) { order << QStringLiteral("progress"); });
  QObject::connect(controller.get(), &BaseDisplayController::sgSendMessage,
                   [&](const QString&) { order << QStringLiteral("message"); });
  LoadCalibrationMessageObserver observer;
  // Without a controller the status is dropped. The same status repeated after setController gives
  // both signals, so the controller is what was lacking.
  observer.statusUpdate(11);
  EXPECT_TRUE(order.isEmpty());
  observer.setController(controller.get());
  observer.statusUpdate(11);
  EXPECT_EQ(order, (QStringList{"progress", "message"}));
}

TEST_F(CalibratorObservers, PreCalibrationStepsReachThePageAndStatusNineCountsItsProgress) {
  DisplayDDCPageModel model(options);
  DisplayDDCPageView page(&model, "NoSuchInstrument");
  PrecalMessageObserver* observer = controller->precalObserver();
  observer->statusUpdate(9);  // no page yet: ignored
  EXPECT_TRUE(page.statusesSeen().isEmpty());
  controller->setMessageTarget(&page);
  EXPECT_EQ(observer->view(), &page);
  // Only status 9 moves the bar, which shows the count before it is raised: the three 9s show 0, 1
  // and 2 and leave the count at 3. The page lists a status once, so the later 9s add nothing to
  // {1, 9, 2}.
  const int statuses[] = {1, 9, 2, 9, 9};
  const int progress[] = {-1, 0, -1, 1, 2};
  for (int i = 0; i < 5; ++i) {
    observer->statusUpdate(statuses[i]);
    if (progress[i] >= 0)
      EXPECT_EQ(page.progressBar()->value(), progress[i]) << i;
  }
  EXPECT_EQ(PrecalMessageObserver::progressCount(), 3);
  EXPECT_EQ(page.statusesSeen(), (QList<int>{1, 9, 2}));
  // Setting the target starts a new count, even when it is the same page. The count is static, so
  // without this it would carry over from one run to the next.
  controller->setMessageTarget(&page);
  EXPECT_EQ(PrecalMessageObserver::progressCount(), 0);

  // From the library's own thread the page hears of it on its thread.
  std::thread worker([observer] { observer->statusUpdate(9); });
  // The join comes before any events are run, so statusUpdate must not wait for the page's thread;
  // if it did, both threads would block here.
  worker.join();
  // The bar changes only once this thread runs its events. It shows 0 because the count was reset
  // above, and the count then stands at 1.
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return page.progressBar()->value() == 0; }, 2000));
  EXPECT_EQ(PrecalMessageObserver::progressCount(), 1);
}

// ---- Threads

bool runThread(DisplayControllerThread& thread, bool& result) {
  // The result is written only when the thread reported in time, so callers assert the return
  // value before reading it. The spy is connected before the start so that a quick finish is not
  // missed.
  QSignalSpy finished(&thread, &DisplayControllerThread::sgConnectFinished);
  thread.start();
  const bool ended = vdt::test::runEventsUntil([&] { return finished.size() == 1; }, 5000);
  // The signal is sent before the thread has ended. Waiting lets the caller start the same object
  // again or destroy it, as QThread allows neither while it runs.
  thread.wait();
  if (ended)
    result = finished.front().at(0).toBool();
  // The count is checked again after the wait, so a second finish signal sent in the meantime
  // makes the helper fail.
  return ended && finished.size() == 1;
}

TEST_F(CalibratorObservers, AConnectionThreadWithoutControllerFailsAndKeepsItsCode) {
  ConnectionThread thread;
  const qsizetype from = logSize();
  // Starting from true means that the false expected below has to come from the thread's signal.
  bool result = true;
  ASSERT_TRUE(runThread(thread, result));
  EXPECT_FALSE(result);
  EXPECT_EQ(thread.connectionError(), -1);
  EXPECT_TRUE(logSince(from).contains("No controller."));

  // With a single connection the count of displays decides: two give code 2, and one is selected
  // by its index. The last run also shows that an earlier error code is replaced by 0.
  recorder->multipleConnection = false;
  recorder->displays = {1, 2};
  thread.setController(controller.get());
  ASSERT_TRUE(runThread(thread, result));
  EXPECT_FALSE(result);
  EXPECT_EQ(thread.connectionError(), 2);
  recorder->displays = {7};
  ASSERT_TRUE(runThread(thread, result));
  EXPECT_TRUE(result);
  EXPECT_EQ(thread.connectionError(), 0);
  EXPECT_TRUE(recorder->recorded().contains("setCurrentDisplayDirect(,7)"));
}

TEST_F(CalibratorObservers, TheFirmwareThreadChecksItsControllerFirst) {
  FirmwareVersionThread thread;
  bool result = true;
  ASSERT_TRUE(runThread(thread, result));
  EXPECT_FALSE(result);
  // Without a controller the thread fails before its first library call, so there is not even a
  // scan or a close.
  EXPECT_TRUE(recorder->recorded().isEmpty());
}

TEST_F(CalibratorObservers, TheFirmwareThreadAlwaysClosesTheMonitor) {
  FirmwareVersionThread thread;
  thread.setController(controller.get());
  bool result = true;
  // A scan that succeeds but lists no display fails the run, and the monitor is closed all the
  // same.
  recorder->displays = {};
  ASSERT_TRUE(runThread(thread, result));
  EXPECT_FALSE(result);
  EXPECT_EQ(recorder->recorded().join(" "), "scan() closeCurrentDisplay()");

  recorder->clear();
  recorder->answers["scan"] = false;
  const qsizetype from = logSize();
  ASSERT_TRUE(runThread(thread, result));
  EXPECT_FALSE(result);
  EXPECT_TRUE(logSince(from).contains("No Halvern displays connected."));
  EXPECT_EQ(recorder->recorded().last(), "closeCurrentDisplay()");

  // A monitor that cannot be selected is skipped; without an advanced
  // editor as the workflow none is found to support the commands.
  recorder->answers.clear();
  recorder->answers["setCurrentDisplayDirect"] = false;
  recorder->displays = {3, 4};
  // Clearing empties the record of calls but keeps the answers and displays set just above, which
  // the two skips counted below depend on.
  recorder->clear();
  const qsizetype later = logSize();
  ASSERT_TRUE(runThread(thread, result));
  EXPECT_FALSE(result);
  EXPECT_EQ(logSince(later).count("Skipping."), 2);
  EXPECT_TRUE(logSince(later).contains("Could not set display index 3. Skipping."));
  EXPECT_EQ(recorder->recorded().last(), "closeCurrentDisplay()");
}

TEST_F(CalibratorObservers, TheEditorsFirmwareCheckAsksTheControllerItIsGiven) {
  AdvancedEditorWorkflow editor;
  recorder->firmwareMajor = 1;
  recorder->firmwareMinor = 2;
  EXPECT_TRUE(editor.isHueSaturationSupported(controller.get()));
  // Version 0.9 fails although its minor number is above 2, so the major number decides first; 1.2
  // itself is accepted.
  recorder->firmwareMajor = 0;
  recorder->firmwareMinor = 9;
  const qsizetype from = logSize();
  EXPECT_FALSE(editor.isHueSaturationSupported(controller.get()));
  EXPECT_TRUE(logSince(from).contains("Version 1.2 or greater is required"));
}

// ---- The uniformity colour source

TEST_F(CalibratorObservers, TheColourSourceShowsWhiteOrBlackAndScalesEveryZone) {
  struct Case {
    QColor requested;
    QColor drawn;
    uint16_t r, g, b;
  };
  // Black is drawn as black with the scaling left full. Other colours are drawn white, and the
  // zones scale each channel down: 0.5 * 8191 is about 4095.5 and is cut to 4095, not rounded up.
  const Case cases[] = {{QColor(Qt::black), QColor(Qt::black), 8191, 8191, 8191},
                        {QColor::fromRgbF(0.5, 0.5, 0.5), QColor(Qt::white), 4095, 4095, 4095},
                        {QColor(Qt::red), QColor(Qt::white), 8191, 0, 0},
                        {QColor(Qt::white), QColor(Qt::white), 8191, 8191, 8191}};
  UniformityColorSource source;
  for (const Case& c : cases) {
    recorder->clear();
    QColor drawn;
    EXPECT_TRUE(source.mapColor(c.requested, drawn));
    EXPECT_EQ(drawn, c.drawn);
    // 3 rows * 5 columns * 3 channels = 45 values, laid out as r, g, b for one zone after another.
    // The assertion keeps the loop from reading past a shorter list.
    ASSERT_EQ(recorder->scaling.size(), 45u);
    for (size_t i = 0; i < 45; i += 3) {
      EXPECT_EQ(recorder->scaling[i], c.r);
      EXPECT_EQ(recorder->scaling[i + 1], c.g);
      EXPECT_EQ(recorder->scaling[i + 2], c.b);
    }
    // Correction is switched off before the scaling is rewritten and switched on again only after
    // the save.
    EXPECT_EQ(recorder->recorded().join(" "),
              "setUniformity(0) uniformityStart() uniformitySetGridSize(1,1) uniformityDeviceGridSize() "
              "uniformitySetScaling(45) uniformitySave() setUniformity(1)");
  }
  EXPECT_EQ(UniformityColorSource::gridRows(), 3);
  EXPECT_EQ(UniformityColorSource::gridColumns(), 5);
}

TEST_F(CalibratorObservers, EachFailingStepOfTheColourSourceRaisesItsText) {
  struct Case {
    const char* call;
    const char* text;
  };
  const Case cases[] = {{"uniformityStart", "uniformityStart failed."},
                        {"uniformitySetGridSize", "uniformitySetGridSize failed."},
                        {"uniformityDeviceGridSize", "uniformityDeviceGridSize failed."},
                        {"uniformitySetScaling", "uniformitySetScaling failed."},
                        {"uniformitySave", "uniformitySave failed."}};
  UniformityColorSource source;
  for (const Case& c : cases) {
    // Answers from the previous round are dropped, so exactly one step fails per case and the text
    // can be tied to it.
    recorder->answers.clear();
    recorder->answers[c.call] = false;
    try {
      source.sendColor(1.0f, 1.0f, 1.0f);
      // Reached only if sendColor returned without throwing; the loop then goes on with the other
      // steps.
      ADD_FAILURE() << c.call;
    } catch (const Exception& error) {
      EXPECT_EQ(error.message(), c.text);
    }
  }
  recorder->answers.clear();
  recorder->answers["setUniformity"] = false;
  EXPECT_THROW(source.sendColor(1.0f, 1.0f, 1.0f), Exception);
  const qsizetype from = logSize();
  // Called directly, a refused switch returns false and logs a line, whereas within sendColor the
  // same refusal ends in an exception.
  EXPECT_FALSE(source.setUniformity(false));
  EXPECT_TRUE(logSince(from).contains("setUniformity(0) failed."));
  recorder->answers.clear();
  EXPECT_TRUE(source.setUniformity(true));
}

}  // namespace
