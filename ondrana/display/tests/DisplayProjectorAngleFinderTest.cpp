// The projector angle finder: the model's verdicts from hand-made readings
// (thresholds, directions, the retry rule), the page's messages and arrows
// rendered offscreen, and the page against the simulated colorimeter
// reading the painted virtual "DDC Panel".
#include "display/DisplayProjectorAngleFinderPageModel.h"
#include "ExportedFunctions.h"
#include "display/DisplayProjectorAngleFinderPageView.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayTimings.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/LabColorValue.h"
#include "workflow/tests/LogLines.h"
#include "core/MeasuredColorValue.h"
#include "core/tests/PatchMakers.h"
#include "instruments/QeD3DeviceController.h"
#include "display/QeD3DisplayPageViews.h"
#include "settings/DisplaySelector.h"
#include "display/tests/VirtualPanelSupport.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using KorvelDevice::DeviceController;

namespace {

// A reading of luminance y (D65-like chromaticity); with lightness, an
// L*a*b* value beside it; without XYZ when y is absent.
KvCT::MeasuredColorValue reading(std::optional<double> y, std::optional<double> lightness = std::nullopt) {
  // The value starts with no colour in it, so the two ifs below decide alone what it carries; with
  // both arguments absent it stays empty.
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  if (y)
    value.addColorValue(new KvCT::XYZColorValue(0.9505 * *y, *y, 1.089 * *y));
  if (lightness)
    value.addColorValue(new KvCT::LabColorValue(*lightness, 0.0, 0.0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  return value;
}

// Drives the model directly, with no page or instrument. The four spies are connected before
// onPageShown opens the first series, so a signal sent from there on is recorded. A test that
// needs a count from zero clears the spy first.
class AngleFinderModel : public ::testing::Test {
 protected:
  void SetUp() override {
    patchtest::loadEngine();
    model = std::make_unique<DisplayProjectorAngleFinderPageModel>(DisplayProfileOptionsInfo::instance());
    done = std::make_unique<QSignalSpy>(model.get(), &DisplayProjectorAngleFinderPageModel::sgMeasurementsDone);
    bars = std::make_unique<QSignalSpy>(model.get(), &DisplayProjectorAngleFinderPageModel::sgShowNextBarState);
    relocate = std::make_unique<QSignalSpy>(model.get(), &DisplayProjectorAngleFinderPageModel::sgRelocateDevice);
    whiteFailed = std::make_unique<QSignalSpy>(model.get(), &DisplayProjectorAngleFinderPageModel::sgWhitePatchFailed);
    model->onPageShown();
  }

  // Feeds the white reference (L* 80) and then the luminances of patterns
  // 1 onwards; the answer to the last one.
  bool series(const std::vector<std::optional<double>>& ys) {
    // The white reference reads 100 and so does pattern 1 in these tests, which lets the later
    // luminances be read as percentages of white. Only the answer to the last reading is returned:
    // true means the series goes on, false that it has ended, well or badly.
    bool answer = model->processMeasurement(reading(100.0, 80.0));
    for (const auto& y : ys)
      answer = model->processMeasurement(reading(y));
    return answer;
  }
  // Looks at the newest signal, so a test that runs several series need not clear the spy between
  // them. No signal gives nullopt, which the tables compare directly with their "no relocation"
  // entries.
  std::optional<int> relocation() const {
    if (relocate->isEmpty())
      return std::nullopt;
    return relocate->last().at(0).value<eDeviceOrientationCheck>();
  }

  // Declared ahead of the spies, so it is destroyed after them.
  std::unique_ptr<DisplayProjectorAngleFinderPageModel> model;
  std::unique_ptr<QSignalSpy> done, bars, relocate, whiteFailed;
};

// The lightness limit is inclusive: 59.9 fails and 60.0 passes. A high L* does not make up for a
// missing XYZ value. Without L* the luminance decides, so 0.01 is refused and 100 is taken.
TEST_F(AngleFinderModel, TheWhiteReferenceNeedsTheSettingsLightness) {
  const struct {
    std::optional<double> y;
    std::optional<double> lightness;
    bool accepted;
  } cases[] = {{100.0, 59.9, false}, {100.0, 60.0, true}, {std::nullopt, 90.0, false}, {0.01, std::nullopt, false},
               {100.0, std::nullopt, true}};
  for (const auto& c : cases) {
    // The two cases without a lightness both show as -1 in the trace.
    SCOPED_TRACE(c.lightness.value_or(-1));
    // Opens a new series, so that a reference accepted in the previous case cannot make
    // hasWhiteReference true for a refused one.
    model->onPageShown();
    whiteFailed->clear();
    bars->clear();
    EXPECT_EQ(model->processMeasurement(reading(c.y, c.lightness)), c.accepted);
    EXPECT_EQ(model->hasWhiteReference(), c.accepted);
    EXPECT_EQ(whiteFailed->count(), c.accepted ? 0 : 1);
    // Must be an ASSERT, because the line below reads the first signal. An accepted white asks for
    // exactly one pattern; a refused one asks for none and reports the failure instead.
    ASSERT_EQ(bars->count(), c.accepted ? 1 : 0);
    if (c.accepted)
      EXPECT_EQ(bars->at(0).at(0).value<eDeviceOrientationCheck>(), OrientationWhite);
  }
  EXPECT_EQ(model->currentPatchColour(), QColor(255, 255, 255));
}

// Covers the points at which a series can stop: after black (pattern 2), after the centre (pattern
// 3) and after the four half screens (patterns 4 to 7). A false answer comes with either a done
// signal or a relocation, never both.
TEST_F(AngleFinderModel, TheSeriesEndsEarlyOrGoesOnByTheThresholds) {
  const struct {
    const char* name;
    std::vector<std::optional<double>> ys;  // patterns 1, 2, 3, ...
    bool answer;
    std::optional<bool> done;
    std::optional<int> relocation;
    // The next pattern is asked for before the verdict is given: black at 50.001 ends the series,
    // yet pattern 3 has already been announced. After seven readings the last one is still 7,
    // since no pattern follows it.
    int lastBar;  // the pattern asked for by the last stored reading
  } cases[] = {
      {"black exactly half of white sees the image", {100, 50}, true, std::nullopt, std::nullopt, 3},
      {"a hair more does not", {100, 50.001}, false, std::nullopt, OrientationNotOnScreen, 3},
      {"black without XYZ", {100, std::nullopt}, false, std::nullopt, OrientationNotOnScreen, 3},
      {"the centre at exactly 90 % goes on", {100, 1, 90}, true, std::nullopt, std::nullopt, 4},
      {"the centre above 90 % is good aim", {100, 1, 90.01}, false, true, std::nullopt, 4},
      {"h 0.4 and v 0.6 are accepted", {100, 1, 10, 40, 60, 60, 40}, false, true, std::nullopt, 7},
      {"left and low", {100, 1, 10, 10, 90, 90, 10}, false, std::nullopt, OrientationLeftLow, 7},
      {"right only", {100, 1, 10, 90, 10, 50, 50}, false, std::nullopt, OrientationTooFarRight, 7},
      {"a half reading without XYZ", {100, 1, 10, 40, std::nullopt, 50, 50}, false, std::nullopt,
       OrientationNoEvaluation, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases that end with a direction raise the retry count. Left and low followed by right only
    // would bring it to two, and the next case would then end as too far away instead of giving
    // its own verdict.
    model->setRetryCount(0);
    model->onPageShown();
    done->clear();
    relocate->clear();
    bars->clear();
    EXPECT_EQ(series(c.ys), c.answer);
    // This tests whether a done signal is expected at all, not its value. Success also sets the
    // retry count and the position back to 0.
    if (c.done) {
      ASSERT_EQ(done->count(), 1);
      EXPECT_TRUE(done->at(0).at(0).toBool());
      EXPECT_EQ(model->retryCount(), 0);
      EXPECT_EQ(model->currentPosition(), 0);
    } else {
      EXPECT_EQ(done->count(), 0);
    }
    EXPECT_EQ(relocation(), c.relocation);
    ASSERT_FALSE(bars->isEmpty());
    EXPECT_EQ(bars->last().at(0).value<eDeviceOrientationCheck>(), c.lastBar);
    if (!c.answer)
      EXPECT_EQ(model->readingCount(), 0) << "an ended series keeps no readings";
  }
}

// The horizontal share is y4 / (y4 + y5) and the vertical one y6 / (y6 + y7). From 0.4 to 0.6,
// limits included, the aim is good: 40 and 60 give 0.4 and pass, 39 and 61 give 0.39 and mean too
// far left. A vertical share of 0.39 means too high and 0.61 too low. When both shares are
// outside, the result is the combined direction, as 10, 90, 10, 90 gives left and high.
TEST_F(AngleFinderModel, DirectionsFromTheHalfScreenShares) {
  const struct {
    double y4, y5, y6, y7;
    int direction;
  } cases[] = {{40, 60, 60, 40, OrientationGood},     {39, 61, 50, 50, OrientationTooFarLeft},
               {61, 39, 50, 50, OrientationTooFarRight}, {50, 50, 39, 61, OrientationTooHigh},
               {50, 50, 61, 39, OrientationTooLow},     {10, 90, 10, 90, OrientationLeftHigh},
               {90, 10, 10, 90, OrientationRightHigh},  {10, 90, 90, 10, OrientationLeftLow},
               {90, 10, 90, 10, OrientationRightLow}};
  for (const auto& c : cases) {
    // Named variables are needed here because direction takes the readings by address.
    const auto r4 = reading(c.y4), r5 = reading(c.y5), r6 = reading(c.y6), r7 = reading(c.y7);
    EXPECT_EQ(DisplayProjectorAngleFinderPageModel::direction(&r4, &r5, &r6, &r7), c.direction)
        << c.y4 << " " << c.y5 << " " << c.y6 << " " << c.y7;
  }
  // A reading that carries only L*a*b* has no luminance to form a share from, so the result is no
  // evaluation, even with the other three present.
  const auto lab = reading(std::nullopt, 50.0), some = reading(10);
  EXPECT_EQ(DisplayProjectorAngleFinderPageModel::direction(&some, &some, &some, &lab), OrientationNoEvaluation);
}

TEST_F(AngleFinderModel, AfterTwoDirectionsTheNextSeriesSaysTooFarAway) {
  // The horizontal share is 10 / (10 + 90) = 0.1 and the vertical one 50 / (50 + 50) = 0.5, so the
  // verdict is purely too far left.
  const std::vector<std::optional<double>> left = {100, 1, 10, 10, 90, 50, 50};
  for (int round = 1; round <= 2; ++round) {
    model->onPageShown();  // Try Again keeps the count
    EXPECT_FALSE(series(left));
    EXPECT_EQ(relocation(), OrientationTooFarLeft);
    EXPECT_EQ(model->retryCount(), round);
  }
  model->onPageShown();
  // The list holds one reading of 100, not a hundred empty ones. White and pattern 1 are enough
  // here: with two directions already given, the third series ends without reaching the half
  // screens. The count then returns to 0, so a later series can give directions again.
  EXPECT_FALSE(series({100}));
  EXPECT_EQ(relocation(), OrientationTooFarAway);
  EXPECT_EQ(model->retryCount(), 0);
  EXPECT_EQ(model->readingCount(), 0);
}

// The series is left unfinished on purpose, with white and two patterns read and one retry
// counted. Continuing still reports success and clears both the readings and the count, so nothing
// carries over into a later visit.
TEST_F(AngleFinderModel, ContinuingWithoutAdjustmentsEndsAsSuccess) {
  series({100, 1});
  model->setRetryCount(1);
  model->continueAnyhow();
  ASSERT_EQ(done->count(), 1);
  EXPECT_TRUE(done->at(0).at(0).toBool());
  EXPECT_EQ(model->retryCount(), 0);
  EXPECT_EQ(model->readingCount(), 0);
}

TEST_F(AngleFinderModel, OnlyTheProjectorKindsAreProjectorWorkflows) {
  for (int kind : {0, 1, 2, 3, 4, 12}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 0);
    EXPECT_EQ(model->isProjectorWorkflow(), kind == 2 || kind == 4) << kind;
  }
  // The workflow type is set through a static call and outlives the fixture, so it is set back to
  // the display profile for the tests that follow.
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
}

// The timings shrunk; the page painted offscreen over a main window.
class AngleFinderPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // setCurrent hands back the timings it replaces; TearDown needs them to restore the shared
    // state.
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0, 0, 0, 1});
    WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
    // The window takes ownership of the menu bar.
    main.setMenuBar(new QMenuBar);
    // The window fills the first screen, the same one whose size the pattern test expects.
    main.setGeometry(QGuiApplication::screens().front()->geometry());
    main.show();
    model = std::make_unique<DisplayProjectorAngleFinderPageModel>(DisplayProfileOptionsInfo::instance());
    // The page works on the model through a plain pointer, so the model has to outlive it. The
    // member order and the reset in TearDown both see to that.
    page = std::make_unique<DisplayProjectorAngleFinderPageView>(model.get(), KorvelDevice::kQed3DeviceIdentifier());
  }
  void TearDown() override {
    // The page goes first, while the shortened timings and the projector workflow it was built
    // under are still in force.
    page.reset();
    DisplayTimings::setCurrent(saved_);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  }

  // Grabbing renders the widget there and then, so the pixel reflects the present state without
  // waiting for a paint event. The outcome test also calls this just to force a paint.
  QColor centrePixel() {
    const QImage image = page->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  }

  QMainWindow main;
  std::unique_ptr<DisplayProjectorAngleFinderPageModel> model;
  std::unique_ptr<DisplayProjectorAngleFinderPageView> page;

 private:
  DisplayTimings saved_;
};

// Outcomes 4 to 11 have a picture, the ones on either side give an empty name. A picture missing
// from the resources would load as a null pixmap of size 0 by 0, so the size check also proves
// that it is there.
TEST_F(AngleFinderPage, EveryArrowIsOurPictureOfItsSize) {
  for (int outcome = 0; outcome <= 13; ++outcome) {
    const QString name = DisplayProjectorAngleFinderPageView::arrowPicture(outcome);
    EXPECT_EQ(name.isEmpty(), outcome < 4 || outcome > 11) << outcome;
    if (!name.isEmpty())
      EXPECT_EQ(QPixmap(name).size(), QSize(598, 598)) << qPrintable(name);
  }
}

TEST_F(AngleFinderPage, OutcomesShowTheirMessageAndArrow) {
  const struct {
    int outcome;
    const char* words;
    bool arrow;
  } cases[] = {
      {OrientationNotOnScreen, "is not pointing at the screen.", false},
      {OrientationTooFarLeft, "pointing too far left.  <br>Align", true},
      {OrientationLeftLow, "pointing too far left and too low.", true},
      {OrientationRightHigh, "pointing too far right and too high.", true},
      {OrientationTooHigh, "pointing too high.  <br>Adjust the measurement device's holder", true},
      {OrientationTooFarAway, "too far away from the screen.", false},
      {OrientationNoEvaluation, "Error: Cannot retrieve measurement data.", false},
  };
  page->startMeasuring();
  page->cancelProcess();  // the series itself is not wanted here
  page->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    page->onRelocateDevice(static_cast<eDeviceOrientationCheck>(c.outcome));
    EXPECT_TRUE(page->isMessageShown());
    EXPECT_TRUE(page->messageText().contains(QLatin1String(c.words))) << qPrintable(page->messageText());
    // The message replaces the pattern: no bar may remain behind it, which is why the centre can
    // be expected to be grey when there is no arrow.
    EXPECT_EQ(page->shownPattern(), OrientationGood);
    // The arrow's body lies over the centre; without one the page is grey.
    EXPECT_EQ(centrePixel() == QColor(100, 100, 100), !c.arrow);
  }
  page->grab().save(vdt::test::picturePath(QStringLiteral("angle-finder-left-low.png")));
  // A pattern painted afterwards drops the arrow.
  page->onNextBarState(OrientationTooFarRight);
  // Called for the painting alone; the result is not used. The pattern has to be painted once
  // before the good state follows, as that is what drops the arrow.
  centrePixel();
  page->onNextBarState(OrientationGood);
  EXPECT_EQ(page->lastRelocation(), OrientationGood);
}

// Probes the pixels on either side of each edge, so a shift by one pixel fails. The half named by
// the pattern is black, which is why an instrument aimed at the left reads little light from the
// left pattern and gets a low horizontal share.
TEST_F(AngleFinderPage, ThePatternsArePaintedAsDescribed) {
  page->startMeasuring();
  page->cancelProcess();
  page->show();
  const QSize size = page->patternSize();
  ASSERT_EQ(size, QGuiApplication::screens().front()->size());
  const int w = size.width(), h = size.height();
  const struct {
    int pattern;
    QPoint black, white;
  } cases[] = {
      {OrientationCentre, {int(0.2 * w) - 1, h / 2}, {int(0.2 * w), int(0.2 * h)}},
      {OrientationTooFarLeft, {w / 2 - 1, 0}, {w / 2, 0}},
      {OrientationTooFarRight, {w - w / 2, h - 1}, {w - w / 2 - 1, h - 1}},
      {OrientationTooHigh, {0, h / 2 - 1}, {0, h / 2}},
      {OrientationTooLow, {w - 1, h - h / 2}, {w - 1, h - h / 2 - 1}},
  };
  page->displayPatch(Qt::white);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    page->onNextBarState(static_cast<eDeviceOrientationCheck>(c.pattern));
    const QImage image = page->grab().toImage();
    EXPECT_EQ(image.pixelColor(c.black), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(c.white), QColor(Qt::white));
  }
}

// One spy runs through the whole test, so its count adds up: Try Again leaves it at 0, Continue
// makes it 1 with the next page, Cancel makes it 2 with the way back.
TEST_F(AngleFinderPage, TheButtonsEndOrRestartThePage) {
  QSignalSpy changes(page.get(), &BaseDeviceView::sgChangePage);
  page->startMeasuring();
  page->onWhitePatchFailed();
  EXPECT_TRUE(page->isMessageShown());
  EXPECT_TRUE(page->messageText().contains("Make sure that the shutter is open."));
  EXPECT_FALSE(page->isSeriesRunning());
  page->tryAgainButton()->click();
  EXPECT_FALSE(page->isMessageShown());
  EXPECT_TRUE(page->isSeriesRunning());
  EXPECT_EQ(changes.count(), 0);

  page->onRelocateDevice(OrientationTooLow);
  page->continueButton()->click();
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_TRUE(page->isHidden());

  // Continue has hidden the page, so it is started again before Cancel is tried.
  page->startMeasuring();
  page->onRelocateDevice(OrientationTooLow);
  page->cancelButton()->click();
  ASSERT_EQ(changes.count(), 2);
  EXPECT_EQ(changes.at(1).at(0).value<ePageAction>(), PageActionBack);
  EXPECT_TRUE(page->isHidden());
}

// Steps 0 and 6 stop the series and lead back, while step 3 leaves it running.
TEST_F(AngleFinderPage, InstrumentStepsLeaveOnceOrGoOn) {
  for (KorvelDevice::DeviceControllerStep step : {0u, 6u}) {
    SCOPED_TRACE(step);
    QSignalSpy changes(page.get(), &BaseDeviceView::sgChangePage);
    page->startMeasuring();
    page->deviceControllerStepChanged(nullptr, step);
    EXPECT_FALSE(page->isSeriesRunning());
    // The page change may arrive through the event loop, so it is waited for. The further 20 ms
    // give a second, unwanted change the time to show up.
    vdt::test::runEventsUntil([&] { return !changes.isEmpty(); });
    QTest::qWait(20);
    ASSERT_EQ(changes.count(), 1) << "the page ends once";
    EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
    EXPECT_TRUE(page->isHidden());
  }
  QSignalSpy changes(page.get(), &BaseDeviceView::sgChangePage);
  page->startMeasuring();
  page->deviceControllerStepChanged(nullptr, 3);
  EXPECT_TRUE(page->isSeriesRunning());
  EXPECT_EQ(changes.count(), 0);
}

// The simulated colorimeter placed on the painted virtual "DDC Panel".
class AngleFinderOnThePanel : public AngleFinderPage {
 protected:
  // The base comes first because the page must exist before it can be registered as a listener.
  // The controller then proceeds and settles, so that tests start with an idle instrument.
  void SetUp() override {
    AngleFinderPage::SetUp();
    screen = QGuiApplication::screens().front()->geometry();
    controller = paneltest::attachColorimeterOnPanel(screen.center());
    ASSERT_NE(controller, nullptr);
    controller->addListener(page.get());
    controller->proceed();
    instrtest::runUntilIdle();
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp has failed, and then there may be no
    // controller. The listener must be removed before the base destroys the page, or the
    // controller would keep a dangling pointer.
    if (controller)
      controller->removeListener(page.get());
    AngleFinderPage::TearDown();
    instrtest::detachAndSettle();
  }

  // Takes desktop coordinates, so positions are worked out from the screen's own left edge and
  // centre and not from zero.
  void placeAt(int x, int y) { instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), x, y); }

  // Runs the instrument and the event loop until the page ends or shows a
  // message.
  void runSeries(QSignalSpy& changes) {
    // The limit of 400 rounds makes a series that never ends fail in the checks after it instead
    // of hanging the test.
    for (int i = 0; i < 400 && changes.isEmpty() && !page->isMessageShown(); ++i) {
      instrtest::runUntilIdle();
      QTest::qWait(1);
    }
  }

  QRect screen;
  DeviceController* controller = nullptr;
};

TEST_F(AngleFinderOnThePanel, CentredTheRunGoesOn) {
  placeAt(screen.center().x(), screen.center().y());
  QSignalSpy changes(page.get(), &BaseDeviceView::sgChangePage);
  page->startMeasuring();
  runSeries(changes);
  ASSERT_EQ(changes.count(), 1) << qPrintable(page->messageText());
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_FALSE(page->isMessageShown());
}

TEST_F(AngleFinderOnThePanel, AtATenthOfTheWidthItIsTooFarLeft) {
  // On the middle row the instrument's spot sees as much of the top half as
  // of the bottom half, so only the horizontal direction shows.
  placeAt(screen.left() + screen.width() / 10, screen.center().y());
  QSignalSpy changes(page.get(), &BaseDeviceView::sgChangePage);
  page->startMeasuring();
  runSeries(changes);
  EXPECT_EQ(changes.count(), 0);
  ASSERT_TRUE(page->isMessageShown());
  EXPECT_TRUE(page->messageText().startsWith("The measurement device is pointing too far left"))
      << qPrintable(page->messageText());
  EXPECT_EQ(page->lastRelocation(), OrientationTooFarLeft);
  // The picture is named after the correction and not the error: too far left shows the one called
  // right.
  EXPECT_EQ(DisplayProjectorAngleFinderPageView::arrowPicture(page->lastRelocation()),
            QStringLiteral(":/Projector/right.png"));
  page->grab().save(vdt::test::picturePath(QStringLiteral("angle-finder-panel.png")));
}

// Cancelling does not take back a reading the instrument has already queued. When it arrives, it
// must neither become the white reference nor ask for a pattern, nor change the page a second
// time.
TEST_F(AngleFinderOnThePanel, AReadingAfterCancelIsDropped) {
  placeAt(screen.center().x(), screen.center().y());
  QSignalSpy changes(page.get(), &BaseDeviceView::sgChangePage);
  QSignalSpy bars(model.get(), &DisplayProjectorAngleFinderPageModel::sgShowNextBarState);
  page->startMeasuring();
  // The first reading is asked for: the instrument has it queued.
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [] { return instrtest::kvCall(VDT_FN(KvSimulatorPendingCount)) > 0; }, 5000));
  page->cancelButton()->click();
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
  // The log may already hold lines from earlier, so its present length is kept and the search
  // covers just what is added after the cancel.
  const int logged = logFileText("DisplayLogger.txt").size();
  EXPECT_TRUE(vdt::test::runEventsUntil(
      [&] {
        instrtest::runUntilIdle();
        return logFileText("DisplayLogger.txt").mid(logged).contains("a reading outside a series is dropped");
      },
      5000));
  EXPECT_EQ(bars.count(), 0) << "no hidden series started";
  EXPECT_FALSE(model->hasWhiteReference());
  EXPECT_EQ(changes.count(), 1);
}

// The colorimeter's own angle finder page in place of the base page.
class ColorimeterAngleFinderOnThePanel : public AngleFinderOnThePanel {
 protected:
  void SetUp() override {
    AngleFinderOnThePanel::SetUp();
    // The assertion in the base SetUp returns from that function alone, so a missing controller
    // has to be caught again before it is used here.
    ASSERT_NE(controller, nullptr);
    // The old page is unregistered before the assignment below destroys it. The new one is
    // registered in its place, so the inherited TearDown removes the right listener.
    controller->removeListener(page.get());
    page = std::make_unique<QeD3DisplayProjectorAngleFinderPageView>(model.get(),
                                                                     KorvelDevice::kQed3DeviceIdentifier());
    controller->addListener(page.get());
  }
  // Gives null for a controller of another type, so the selection test asserts on it before use.
  KorvelDevice::QeD3DeviceController* colorimeter() const {
    return dynamic_cast<KorvelDevice::QeD3DeviceController*>(controller);
  }
};

TEST_F(ColorimeterAngleFinderOnThePanel, TheFirstReadingSelectsTheProjectorCorrectionThenTheSeriesReadsWithIt) {
  ASSERT_NE(colorimeter(), nullptr);
  // The key must differ at the start, or finding it later would prove nothing about the first
  // reading.
  ASSERT_NE(colorimeter()->calibrationInternalKey(), "Generic Type 22");
  // The display selector is a single shared instance, so its list is kept here and put back at the
  // end.
  const QList<DisplayInfo> savedDisplays = DisplaySelector::instance()->displays();
  QList<DisplayInfo> displays;
  // Fills the list up to and including the model's display index, so that the index is valid:
  // index 0 needs one entry, index 2 needs three.
  for (int i = 0; i <= model->displayIndex(); ++i) {
    DisplayInfo display;
    display.name = QStringLiteral("DDC Panel");
    displays << display;
  }
  DisplaySelector::instance()->setDisplays(displays);
  // Starts from another technology, so that the change to the projector's key can be seen in the
  // selector as well as in the instrument.
  DisplaySelector::instance()->setTechnologyKey(model->displayIndex(), QStringLiteral("Generic Type 7"));
  placeAt(screen.center().x(), screen.center().y());
  QSignalSpy changes(page.get(), &BaseDeviceView::sgChangePage);
  page->startMeasuring();
  // Stops as soon as the correction is in place, for at most 100 rounds; the checks below tell
  // which of the two ended the loop.
  for (int i = 0; i < 100 && colorimeter()->calibrationInternalKey() != "Generic Type 22"; ++i) {
    instrtest::runUntilIdle();
    QTest::qWait(1);
  }
  EXPECT_EQ(colorimeter()->calibrationInternalKey(), "Generic Type 22");
  EXPECT_EQ(DisplaySelector::instance()->technologyKey(model->displayIndex()), "Generic Type 22");
  // The colorimeter reads by itself once the correction is set; the
  // readings after it are asked for as usual.
  runSeries(changes);
  ASSERT_EQ(changes.count(), 1) << qPrintable(page->messageText());
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_TRUE(model->hasWhiteReference());
  DisplaySelector::instance()->setDisplays(savedDisplays);
}

// The page is built for a different device identifier while the colorimeter is still attached.
// Asking for a patch must then leave a line in the log and the colorimeter's correction as it was.
TEST_F(ColorimeterAngleFinderOnThePanel, WithoutAColorimeterTheReadingIsLoggedAndNotTaken) {
  controller->removeListener(page.get());
  page = std::make_unique<QeD3DisplayProjectorAngleFinderPageView>(model.get(),
                                                                   KorvelDevice::kKvDeviceIdentifierZaDav3());
  const int logged = logFileText("DisplayLogger.txt").size();
  page->measureNextPatch();
  EXPECT_TRUE(logFileText("DisplayLogger.txt")
                  .mid(logged)
                  .contains("QeD3DisplayProjectorAngleFinderPageView:: Could not find Device Controller"));
  EXPECT_NE(colorimeter()->calibrationInternalKey(), "Generic Type 22") << "nothing was asked of the colorimeter";
}

}  // namespace
