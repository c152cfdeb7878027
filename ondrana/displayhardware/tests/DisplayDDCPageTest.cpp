// The dispilot page over a monitor controller: the results of a run from
// the controller's checks and its end, the patches it asks for, and the
// instrument leaving the screen. The model comes from the display model
// factory as the program registers it.
#include "displayhardware/DisplayDDCPageModel.h"
#include "display/DisplayControllers.h"
#include "displayhardware/DisplayDDCPageView.h"

#include "display/tests/VirtualPanelSupport.h"

#include "display/BaseDisplayController.h"
#include "app/Customization.h"
#include "core/DeviceColorValues.h"
#include "app/DisplayDeviceFactory.h"
#include "settings/DisplaySelector.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProjectorAngleFinderPageModel.h"
#include "display/DisplayTimings.h"
#include "settings/MessagePresenter.h"
#include "TestPictures.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A monitor controller whose checks the test chooses; its run ends when the
// test emits the controller's signals.
class ScriptedController : public BaseDisplayController {
 public:
  // The options pointer goes to the base class as it is, so the controller works on the caller's
  // object, in these tests mostly the fixture's own options.
  explicit ScriptedController(DisplayProfileOptionsInfo* options) : BaseDisplayController(options, "NoSuchInstrument") {}
  // The answer comes from selects alone: true gives status 0, false gives status 1 along with the
  // refusal.
  bool setCurrentDisplay(int& status) override {
    status = selects ? 0 : 1;
    return selects;
  }
  bool attachObservers() override { return ready; }
  // Starting just counts and returns, so a started run stays open until the test emits an ending
  // signal. That gap lets a test look at the page in the middle of a run.
  void startCalibration() override { ++started; }
  bool isUsingContrastAdjustment() override { return contrast; }

  // With these defaults both checks pass and the run starts; a test turns off the check it wants
  // to see fail.
  bool selects = true;
  bool ready = true;
  bool contrast = false;
  int started = 0;
};

class DisplayDDCPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The call hands back the timings that were in force. They are kept because the setting
    // outlives this fixture, and TearDown puts them back for the tests that follow.
    saved = DisplayTimings::setCurrent(DisplayTimings{1, 1, 1, 1, 1, 1});
    factory = std::make_unique<DisplayModelFactory>(&options, &measurement, nullptr, nullptr);
    model = factory->ddcPageModel();
    ASSERT_NE(model, nullptr);
    view = std::make_unique<DisplayDDCPageView>(model, "NoSuchInstrument");
    // Message texts are collected in boxes instead of being shown. The lambda captures this, so it
    // must be taken out again before the fixture is destroyed.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes << text;
    });
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    // The view was built on the model obtained from the factory, so it goes first and the factory
    // after it.
    view.reset();
    factory.reset();
    DisplayTimings::setCurrent(saved);
  }

  // Activates the page over the controller; the spies see the run's end.
  void run(BaseDisplayController* controller) {
    // The controller has to be set before the page is activated, because activation already runs
    // the checks. With a null controller the run ends inside activate().
    model->setController(controller);
    view->activate();
  }

  DisplayTimings saved;
  // The factory gets the addresses of options and measurement. Both are declared before it, so
  // they are constructed earlier and destroyed later than the factory.
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo measurement;
  std::unique_ptr<DisplayModelFactory> factory;
  DisplayDDCPageModel* model = nullptr;
  std::unique_ptr<DisplayDDCPageView> view;
  QStringList boxes;
};

TEST_F(DisplayDDCPage, TheFactoryKeepsOnePageModelOfEachKindOverTheOptions) {
  // Set after SetUp built the factory, so the 3 reaches the angle finder through the options
  // pointer the factory was given.
  options.displayIndex = 3;
  EXPECT_EQ(factory->ddcPageModel(), model);
  EXPECT_EQ(model->options(), &options);
  DisplayProjectorAngleFinderPageModel* angle = factory->projectorAngleFinderPageModel();
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(factory->projectorAngleFinderPageModel(), angle);
  EXPECT_EQ(angle->displayIndex(), 3) << "the angle finder reads the factory's options";
  DisplayInstructionPageModel* instruction = factory->instructionPageModel();
  ASSERT_NE(instruction, nullptr);
  EXPECT_EQ(factory->instructionPageModel(), instruction);
  // The two model types differ, so the pointers are compared through their common base QObject.
  EXPECT_NE(static_cast<QObject*>(instruction), static_cast<QObject*>(angle));
}

// One row of the table: the first three flags decide whether the run starts, failed and statusCode
// say how a started run ends, and the last three fields are what must come out. Results are held
// as numbers: 1 adjusted, 2 monitor not selected, 3 no controller or one not ready, 4 adjustment
// failed.
struct RunCase {
  const char* name;
  bool controller;
  bool selects;
  bool ready;
  // The controller's end, when the run starts: failed, and the status code
  // of the two-argument end (-1 for the one-argument end).
  bool failed;
  int statusCode;
  int result;
  int reportedStatus;
  bool ddcFailed;
};

TEST_F(DisplayDDCPage, EachWayARunEndsGivesItsResult) {
  const RunCase cases[] = {
      {"no controller", false, true, true, false, -1, 3, 0, true},
      {"monitor not selected", true, false, true, false, -1, 2, 0, true},
      {"controller not ready", true, true, false, false, -1, 3, 0, true},
      {"adjusted", true, true, true, false, -1, 1, 0, false},
      {"adjustment failed", true, true, true, true, -1, 4, 0, true},
      {"adjusted with a status", true, true, true, false, 7, 1, 7, false},
      {"failed with a status", true, true, true, true, 11, 4, 11, true},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag starts as the opposite of what the row expects, so a run that never wrote it would
    // fail the check. The row "adjusted" expects false and therefore starts from true.
    options.ddcFailed = !c.ddcFailed;
    ScriptedController controller(&options);
    controller.selects = c.selects;
    controller.ready = c.ready;
    // The spy must exist before the run, since the rows that fail a check report their end while
    // run() is still working.
    QSignalSpy done(view.get(), &DisplayDDCPageView::sgCalibrationDone);
    // The controller object exists even in the row without one; it is just not handed over, and
    // its start count must stay 0.
    run(c.controller ? &controller : nullptr);
    const bool started = c.controller && c.selects && c.ready;
    EXPECT_EQ(controller.started, started ? 1 : 0);
    EXPECT_EQ(model->isConnected(), started);
    // A started run is still waiting here with nothing reported. The first three rows skip this
    // block because their end has already been signalled.
    if (started) {
      EXPECT_TRUE(view->isVisible());
      EXPECT_TRUE(done.isEmpty());
      if (c.statusCode < 0)
        emit controller.sgFinished(c.failed);
      else
        emit controller.sgFinished(c.failed, c.statusCode);
    }
    // An assertion that stops the test, since the lines below read the first entry of the spy.
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.at(0).at(0).value<eCalibrationResult>(), c.result);
    // A status is reported just when the two-argument end carried one, such as 7 or 11. The row
    // "monitor not selected" expects 0 although setCurrentDisplay() gave status 1.
    EXPECT_EQ(done.at(0).at(1).toInt(), c.reportedStatus);
    EXPECT_EQ(options.ddcFailed, c.ddcFailed);
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(model->isConnected());
    // The run's end let go of the controller: a late end changes nothing.
    emit controller.sgFinished(false);
    EXPECT_EQ(done.count(), 1);
  }
}

TEST_F(DisplayDDCPage, ThePagePaintsWhatTheControllerAsksFor) {
  ScriptedController controller(&options);
  controller.contrast = true;
  run(&controller);
  EXPECT_EQ(view->patchColor(), QColor(Qt::white)) << "white while the monitor is looked for";
  EXPECT_EQ(view->statusLabel()->text(),
            "Korvel DPL (Dispilot) is now optimizing the contrast, color temperature and luminance of your display.");
  emit controller.sgDisplayPatchForDDC(10, 20, 30);
  EXPECT_EQ(view->patchColor(), QColor(10, 20, 30));
  view->resize(800, 600);
  emit controller.sgDisplayPatchForDDC(200, 200, 200);
  view->grab().save(vdt::test::picturePath(QStringLiteral("drest-dispilot-page.png")));
  // 256 is one past the largest component QColor accepts, and the page must then hold an invalid
  // colour instead of a clamped one or the earlier grey.
  emit controller.sgDisplayPatchForDDC(256, 0, 0);
  EXPECT_FALSE(view->patchColor().isValid()) << "a value outside 0..255 gives no colour";
  // The fractions tell cutting from rounding: 40.7, 50.2 and 60.9 become 40, 50 and 60, where
  // rounding would give 41, 50 and 61. It also shows that the page takes a valid colour again
  // after an invalid one.
  emit controller.sgDisplayColor(KvCT::RgbColorValue(40.7, 50.2, 60.9));
  EXPECT_EQ(view->patchColor(), QColor(40, 50, 60)) << "whole numbers, cut";
  emit controller.sgFinished(false);
}

TEST_F(DisplayDDCPage, EachPreCalibrationStepShowsOnceAndCountsTheSteps) {
  ScriptedController controller(&options);
  run(&controller);
  // The rows are one sequence and depend on their order. Status 2 is step 1 of 5 and its repeat
  // changes nothing; 4 and 9 take no number, so 1 becomes step 2 and 5 becomes step 4. From the
  // row with status 1 onwards the total is 6.
  const struct {
    int status;
    const char* text;  // null: the text stays
  } steps[] = {
      {2, "[Step 1 of 5] Setting target luminance..."},
      {2, nullptr},
      {4, nullptr},
      {1, "[Step 2 of 6] Setting optimum contrast..."},
      {3, "[Step 3 of 6] Measuring calibration patches..."},
      {9, nullptr},
      {5, "[Step 4 of 6] Building color transform..."},
      {6, "[Step 5 of 6] Loading input data tables..."},
      {8, "[Step 6 of 6] Loading output data tables..."},
  };
  // Keeps the last expected text across rows, so a row with null is compared with the text of the
  // row before it.
  QString shown;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.status);
    view->onPrecalStatus(step.status);
    EXPECT_TRUE(view->stepLabel()->isVisibleTo(view.get()));
    if (step.text)
      shown = step.text;
    EXPECT_EQ(view->stepLabel()->text(), shown);
  }
  EXPECT_FALSE(view->progressBar()->isVisibleTo(view.get()));
  // Even a progress of 0 brings up the bar, which the step statuses alone left hidden.
  view->setPrecalProgress(0);
  EXPECT_TRUE(view->progressBar()->isVisibleTo(view.get()));
  // A run that ends starts the count again.
  emit controller.sgFinished(false);
  EXPECT_TRUE(view->statusesSeen().isEmpty());
  run(&controller);
  // Status 3 was step 3 of 6 in the first run. With the seen statuses cleared it is now step 1 of
  // 5, so both the number and the total start afresh.
  view->onPrecalStatus(3);
  EXPECT_EQ(view->stepLabel()->text(), "[Step 1 of 5] Measuring calibration patches...");
  emit controller.sgFinished(false);
}

// Records the page it is given for the pre-calibration steps.
class StepViewController : public ScriptedController {
 public:
  using ScriptedController::ScriptedController;
  // Keeps the bare pointer without owning the page; it stays null until a run hands the page over.
  void setPrecalibrationView(QWidget* page) override { stepView = page; }
  QWidget* stepView = nullptr;
};

TEST_F(DisplayDDCPage, TheProgressBarCountsTheMonitorsPreCalibrationSteps) {
  StepViewController controller(&options);
  run(&controller);
  // The controller reports its steps to this page, and the bar counts them
  // to the customisation's number instead of running busy.
  EXPECT_EQ(controller.stepView, view.get());
  // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, so the range is
  // checked at both ends.
  EXPECT_EQ(view->progressBar()->minimum(), 0);
  EXPECT_EQ(view->progressBar()->maximum(), Customization::instance()->ddcProgressSteps());
  EXPECT_EQ(Customization::instance()->ddcProgressSteps(), 12);
  view->setPrecalProgress(5);
  EXPECT_EQ(view->progressBar()->value(), 5);
  emit controller.sgFinished(false);
}

TEST_F(DisplayDDCPage, AnAppleDisplayIsAdjustedForLuminanceOnly) {
  ScriptedController controller(&options);
  options.isAppleDisplay = true;
  // Contrast is on as well, yet the text names luminance alone: the Apple display flag takes
  // precedence over the controller's answer.
  controller.contrast = true;
  run(&controller);
  EXPECT_EQ(view->statusLabel()->text(), "Korvel DPL (Dispilot) is now optimizing the luminance of your display.");
  options.isAppleDisplay = false;
  controller.contrast = false;
  // The first run is ended before the same controller is run again, and the second run picks its
  // text from the changed flags.
  emit controller.sgFinished(false);
  run(&controller);
  EXPECT_EQ(view->statusLabel()->text(),
            "Korvel DPL (Dispilot) is now optimizing the color temperature and luminance of your display.");
  emit controller.sgFinished(false);
}

TEST_F(DisplayDDCPage, TheInstrumentLeavingTheScreenSendsThePageBack) {
  ScriptedController controller(&options);
  QSignalSpy back(view.get(), &BaseDeviceView::sgChangePage);
  QSignalSpy done(view.get(), &DisplayDDCPageView::sgCalibrationDone);
  run(&controller);
  emit controller.sgDeviceOffScreen();
  ASSERT_EQ(back.count(), 1);
  EXPECT_EQ(back.at(0).at(0).value<ePageAction>(), PageActionBack);
  EXPECT_TRUE(model->hadInstrumentError());
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(model->isConnected());
  emit controller.sgFinished(false);
  EXPECT_TRUE(done.isEmpty()) << "the page went back; the controller's end comes too late";
  // Leaving the screen sends the page back without a message, unlike a reading error, which shows
  // one.
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DisplayDDCPage, AReadingErrorWarnsAndSendsThePageBack) {
  ScriptedController controller(&options);
  QSignalSpy back(view.get(), &BaseDeviceView::sgChangePage);
  run(&controller);
  // The number passed with the error does not appear in the text the user gets.
  emit controller.sgMeasurementError(42);
  EXPECT_EQ(back.count(), 1);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.front(), "The device encountered an error while taking measurements. Please try again.");
  EXPECT_TRUE(model->hadInstrumentError());
}

TEST_F(DisplayDDCPage, AControllerDestroyedDuringARunLeavesNothingBehind) {
  auto controller = std::make_unique<ScriptedController>(&options);
  QSignalSpy done(view.get(), &DisplayDDCPageView::sgCalibrationDone);
  run(controller.get());
  // The controller dies in the middle of a run, without an ending signal. The model must drop its
  // pointer by itself, or the next run would use a destroyed object.
  controller.reset();
  EXPECT_EQ(model->controller(), nullptr);
  run(nullptr);
  // Exactly one end is expected, the one from the run without a controller; the destruction must
  // not have reported another.
  ASSERT_EQ(done.count(), 1);
  EXPECT_EQ(done.at(0).at(0).value<eCalibrationResult>(), CalibrationNotPossible);
}

// The device factory hands out the one dispilot page, its model bound each
// time to the monitor controller of the measured display.
TEST_F(DisplayDDCPage, TheDeviceFactoryBindsThePageToTheDisplaysMonitorController) {
  ASSERT_NE(paneltest::attachColorimeterOnPanel(QPoint(100, 100)), nullptr);
  // The list of displays is shared by the process, so it is kept here and put back at the end.
  const QList<DisplayInfo> listed = DisplaySelector::instance()->displays();
  DisplayInfo panel;
  panel.name = QStringLiteral("DDC Panel");
  // The panel takes the index held by the shared options instance, which the creator below also
  // uses, and not that of the fixture's own options.
  panel.displayIndex = DisplayProfileOptionsInfo::instance()->displayIndex;
  DisplaySelector::instance()->setDisplays({panel});
  int made = 0;
  DisplayControllers::setCreator(
      [&made](const DisplayInfo&, QWidget*, const std::string&) -> BaseDisplayController* {
        ++made;
        return new ScriptedController(DisplayProfileOptionsInfo::instance());
      });
  DisplayControllers::rebuild(nullptr);
  {
    // The factory lives in this inner block so that it is gone before the creator is removed and
    // the controllers are rebuilt.
    DisplayDeviceFactory pages(factory.get());
    // The colorimeter reports itself to the factory.
    instrtest::runUntilIdle();
    auto* page = qobject_cast<DisplayDDCPageView*>(pages.createDispilotPageView());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model(), factory->ddcPageModel());
    BaseDisplayController* first = DisplayControllers::forWindow(nullptr);
    ASSERT_NE(first, nullptr);
    // The test never calls setController() here, so this binding was made by
    // createDispilotPageView().
    EXPECT_EQ(model->controller(), first);
    // Another run after the controllers were made again: the same page on
    // the new controller.
    DisplayControllers::rebuild(nullptr);
    EXPECT_EQ(pages.createDispilotPageView(), page);
    EXPECT_EQ(model->controller(), DisplayControllers::forWindow(nullptr));
    EXPECT_NE(model->controller(), first);
    // Two rebuilds with one listed display give two controllers; asking for the page, twice, made
    // none.
    EXPECT_EQ(made, 2);
  }
  // The creator refers to the local counter, so it must be removed before the test returns, and
  // before the next rebuild, which could call it again.
  DisplayControllers::setCreator(nullptr);
  DisplayControllers::rebuild(nullptr);
  DisplaySelector::instance()->setDisplays(listed);
  instrtest::detachAndSettle();
}

} // namespace
