// The base of the full-screen display pages: the navigation rules around a
// running reading, the default reactions to instrument errors and mode
// changes, the reading conversion, the colorimeter check of the instruction
// pages, and a painted patch read back by the simulated colorimeter.
#include "display/BaseDeviceView.h"
#include "ExportedFunctions.h"

#include "widgets/ConfirmationMessage.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "display/DisplayTimings.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "workflow/tests/LogLines.h"
#include "core/MeasuredColorValue.h"
#include "core/tests/PatchMakers.h"
#include "instruments/QeD3DeviceController.h"
#include "display/ScreenPatchesPainter.h"
#include "core/SpectralColorValue.h"
#include "display/tests/VirtualPanelSupport.h"
#include "workflow/WorkflowModel.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using KorvelDevice::DeviceController;

namespace {

// A page that records the base's calls into its hooks and keeps the
// readings it receives, converted as the pages convert them.
class RecordingPage : public BaseDeviceView {
 public:
  // Both arguments have defaults: without a painter the page has nothing to paint on, which is
  // enough for the navigation tests, and the identifier names the instrument that measureNextPatch
  // looks up.
  explicit RecordingPage(ScreenPatchesPainter* painter = nullptr,
                         const std::string& id = KorvelDevice::kQed3DeviceIdentifier())
      : BaseDeviceView(painter, id) {}

  // These two call the click handlers directly, so the tests need neither visible buttons nor
  // mouse events.
  void clickNext() { onNextPageClicked(); }
  void clickPrevious() { onPreviousPageClicked(); }
  // Counted and not passed on to the base, as with hidePage below, so a test sees that the hook
  // was reached without the page really closing.
  void cancelProcess() override { ++cancels; }
  void hidePage() override { ++hides; }
  // Converts the last measurement of the batch. The reading is stored even when the batch is empty
  // or the conversion fails, so a loop that waits for it ends, and converted then tells whether
  // its values can be used.
  void deviceControllerDidReceiveMeasurement(DeviceController*,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override {
    auto value = std::make_unique<KvCT::MeasuredColorValue>(eIlluminationEmissive, nullptr);
    converted = !measurements.empty() && processMeasurements(measurements.back(), *value);
    reading = std::move(value);
    // As the pages do: a click made during the reading goes before the next.
    if (resumeOnReading)
      resumed = resumePendingClick();
  }

  int cancels = 0;
  int hides = 0;
  bool converted = false;
  // Off unless a test wants the page to carry out a waiting click from inside the measurement
  // callback; resumed keeps what resumePendingClick answered there.
  bool resumeOnReading = false;
  bool resumed = false;
  // Null means that nothing has arrived since the last reset, which is what the waiting loops
  // test.
  std::unique_ptr<KvCT::MeasuredColorValue> reading;
};

// The timings shrunk for the length of a test; the order stays.
class BaseDevicePage : public ::testing::Test {
 protected:
  // The timings and the workflow kind are shared by the whole process. The kind is set again for
  // every test because the colorimeter check below ends with a projector kind.
  void SetUp() override {
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0});
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  }
  void TearDown() override { DisplayTimings::setCurrent(saved_); }

  // Runs the event loop past the page's step timer.
  static void settle() {
    // The loop runs for 20 ms while the fixture's page step is 1 ms, so a signal count of 0
    // afterwards means that nothing was scheduled, not that it was still on its way.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }

 private:
  DisplayTimings saved_;
};

// Every row goes through the same sequence: set ready, click, settle, perhaps show the page again,
// resume, settle. For "both during a reading" the first settle emits nothing, resumePendingClick
// returns true, and a single PageActionNext follows, although Previous was clicked last.
TEST_F(BaseDevicePage, ClicksDuringAReadingWaitAndNextWins) {
  struct Case {
    const char* name;
    bool ready;
    bool next;
    bool previous;
    bool showAgain;  // showPage between the clicks and the resume
    // The expected answer of resumePendingClick. It is compared for rows with ready false, so the
    // value in the "waiting for the user" row plays no part.
    bool resumed;
    // Empty when no page change may be emitted at all.
    std::optional<ePageAction> emitted;
  };
  const Case cases[] = {
      {"Next during a reading", false, true, false, false, true, PageActionNext},
      {"Previous during a reading", false, false, true, false, true, PageActionBack},
      {"both during a reading", false, true, true, false, true, PageActionNext},
      {"Next while waiting for the user", true, true, false, false, false, PageActionNext},
      {"a click of the run before", false, true, false, true, false, std::nullopt},
      {"no click", false, false, false, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new page for each row, so a click left waiting by one row cannot be resumed in the next.
    RecordingPage page;
    QSignalSpy changes(&page, &BaseDeviceView::sgChangePage);
    page.setReady(c.ready);
    if (c.next)
      page.clickNext();
    if (c.previous)
      page.clickPrevious();
    settle();
    if (!c.ready)
      EXPECT_EQ(changes.count(), 0) << "a click waits while a reading runs";
    // Showing the page starts a new run and drops the waiting click: in this row
    // resumePendingClick returns false and no signal follows.
    if (c.showAgain)
      page.showPage(PageActionNext);
    // A click carried out at once leaves nothing to resume.
    if (!c.ready)
      EXPECT_EQ(page.resumePendingClick(), c.resumed);
    settle();
    if (c.emitted) {
      // An assertion and not an expectation, because at(0) below needs an entry to read.
      ASSERT_EQ(changes.count(), 1);
      EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), *c.emitted);
      EXPECT_EQ(page.cancels, 1);
      EXPECT_EQ(page.hides, 1);
    } else {
      EXPECT_EQ(changes.count(), 0);
      EXPECT_EQ(page.hides, 0);
    }
  }
}

TEST_F(BaseDevicePage, TheClickEndsThePageOneStepLater) {
  // The step is stretched to 40 ms so that the time between hiding and ending can be observed. The
  // returned timings can be dropped: TearDown puts back those saved in SetUp, whatever was set in
  // between.
  DisplayTimings::setCurrent(DisplayTimings{0, 40, 0});
  RecordingPage page;
  QSignalSpy changes(&page, &BaseDeviceView::sgChangePage);
  page.setReady(true);
  page.clickNext();
  // Hidden at once, ended after the step.
  EXPECT_EQ(page.hides, 1);
  // Checked before the event loop runs again, so the delayed end cannot have been delivered yet.
  EXPECT_EQ(changes.count(), 0);
  ASSERT_TRUE(changes.wait(1000));
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
}

// All three codes are logged and turn the patch colour white. Codes 14 and 4 then send the page
// back, while 80 keeps it open but not ready.
TEST_F(BaseDevicePage, InstrumentErrorsLeaveThePageExceptTheMissingAmbientHead) {
  const struct {
    int code;
    bool leaves;
  } cases[] = {{80, false}, {14, true}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    RecordingPage page;
    QSignalSpy changes(&page, &BaseDeviceView::sgChangePage);
    // The log file is shared with other tests, so its length is noted first and the search covers
    // just the text added after it.
    const int logged = logFileText("DisplayLogger.txt").size();
    page.deviceControllerError(nullptr, c.code);
    settle();
    EXPECT_TRUE(logFileText("DisplayLogger.txt")
                    .mid(logged)
                    .contains(QStringLiteral("Error measuring with device. Error code : [%1]").arg(c.code)));
    // White is recorded although this page has no painter. displayPatch behaves differently:
    // without a painter it leaves the colour unset, as WithoutASurfaceNothingIsShownOrLogged
    // checks.
    EXPECT_EQ(page.patchColor(), QColor(Qt::white));
    if (c.leaves) {
      ASSERT_EQ(changes.count(), 1);
      EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
    } else {
      EXPECT_EQ(changes.count(), 0);
      EXPECT_FALSE(page.isReady());
    }
  }
}

// A new mode is handled like a fatal error: logged, then one step back. The null controller shows
// that the reaction does not depend on the sender.
TEST_F(BaseDevicePage, AModeChangeEndsTheRun) {
  RecordingPage page;
  QSignalSpy changes(&page, &BaseDeviceView::sgChangePage);
  const int logged = logFileText("DisplayLogger.txt").size();
  page.deviceControllerModeChanged(nullptr, "SingleAmbientLight");
  settle();
  EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(logged).contains("INFO  Device mode changed"));
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
}

TEST_F(BaseDevicePage, WithoutASurfaceNothingIsShownOrLogged) {
  RecordingPage page;
  const int logged = logFileText("DisplayLogger.txt").size();
  page.displayPatch(QColor(10, 20, 30));
  // A default QColor is invalid, so this tells "no colour was ever set" apart from black.
  EXPECT_FALSE(page.patchColor().isValid());
  EXPECT_FALSE(logFileText("DisplayLogger.txt").mid(logged).contains("Displaying patch"));
  EXPECT_TRUE(page.instrumentPixmap().isNull());
}

// Readings made by hand, converted as the pages convert them.
class ReadingConversion : public BaseDevicePage {
 protected:
  // The base fixture goes first so that the timings are saved. The colour engine and the
  // instrument framework are loaded before a test makes a measurement or converts one.
  void SetUp() override {
    BaseDevicePage::SetUp();
    patchtest::loadEngine();
    patchtest::loadFramework();
  }
};

TEST_F(ReadingConversion, ASpectrumGivesXyzAndLabAndWhatIsHeldStays) {
  const std::vector<double> flat(36, 0.01);
  const struct {
    const char* name;
    std::vector<patchtest::RepresentationFields> fields;
    // A lone XYZ counts 1, as it gains nothing. A spectrum counts 3: itself plus an XYZ and a Lab.
    // The count is still 3 when the reading brings those two along, because neither is added a
    // second time.
    int values;  // colour values afterwards
    bool hasLab;
  } cases[] = {
      {"colorimeter: XYZ only", {{"XYZ", {95.0, 100.0, 108.0}, ""}}, 1, false},
      {"spectrum only", {{"Spectral", flat, ""}}, 3, true},
      {"spectrum with XYZ and Lab", {{"Spectral", flat, ""}, {"XYZ", {1, 2, 3}, ""}, {"Lab", {50, 1, 2}, ""}}, 3, true},
      {"no colour at all", {}, 0, false},
  };
  // The conversion writes into the value passed to it, so one page can serve all rows.
  RecordingPage page;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KorvelDevice::Measurement m = patchtest::makeMeasurement("SingleEmission", c.fields);
    KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
    // A measurement without any colour also converts successfully and leaves the value empty;
    // success does not promise that there is something to read.
    ASSERT_TRUE(page.processMeasurements(m, value));
    EXPECT_EQ(value.colorValueCount(), c.values);
    KvCT::ColorValue* held = nullptr;
    EXPECT_EQ(value.colorValue(KvCT::KvCS_Lab, held), c.hasLab);
    if (value.colorValue(KvCT::KvCS_Spectral, held))
      EXPECT_NE(held, nullptr);
  }
  // The XYZ that the reading carried is not replaced by one of the spectrum.
  const KorvelDevice::Measurement both =
      patchtest::makeMeasurement("SingleEmission", {{"Spectral", flat, ""}, {"XYZ", {1, 2, 3}, ""}});
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  ASSERT_TRUE(page.processMeasurements(both, value));
  KvCT::ColorValue* xyz = nullptr;
  ASSERT_TRUE(value.colorValue(KvCT::KvCS_XYZ, xyz));
  // Index 1 is Y, and 2.0 comes from the {1, 2, 3} in the reading. The count below shows that no
  // second XYZ was put beside it.
  EXPECT_DOUBLE_EQ(xyz->coordinates()[1], 2.0);
  EXPECT_EQ(value.colorValueCount(KvCT::KvCS_XYZ), 1);
}

// The virtual "DDC Panel" behind the offscreen screen and the simulated
// colorimeter on its centre, reading what the page paints.
class PaintedPatches : public BaseDevicePage {
 protected:
  // The order matters: the colorimeter is placed first, then the page covers the same screen, and
  // the instrument is started last, when the page is exposed and listening.
  void SetUp() override {
    BaseDevicePage::SetUp();
    // The same rectangle gives the colorimeter its position and the page its geometry, so the
    // painted patch lies under the sensor.
    const QRect g = QGuiApplication::screens().front()->geometry();
    controller = paneltest::attachColorimeterOnPanel(g.center());
    ASSERT_NE(controller, nullptr);
    page = std::make_unique<RecordingPage>();
    auto* layout = new QVBoxLayout(page.get());
    // Without margins the painter fills the page to its edges.
    layout->setContentsMargins(0, 0, 0, 0);
    // The page is the painter's Qt parent and deletes it, so this raw pointer is valid until
    // page.reset() in TearDown.
    painter = new ScreenPatchesPainter(page.get());
    layout->addWidget(painter);
    page->setPatchPainter(painter);
    page->setGeometry(g);
    page->showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    controller->addListener(page.get());
    controller->proceed();
    instrtest::runUntilIdle();
  }
  // GoogleTest runs this even when an assertion stopped SetUp, hence the check for a null
  // controller. The listener is removed before the page is destroyed, or the controller would keep
  // a pointer to a dead page.
  void TearDown() override {
    if (controller)
      controller->removeListener(page.get());
    page.reset();
    instrtest::detachAndSettle();
    BaseDevicePage::TearDown();
  }

  // Paints, measures and hands back the luminance that was read.
  double read(const QColor& colour) {
    // Cleared first, or the loop below would stop at once on the reading of the previous patch.
    // The patch is painted before the measurement is asked for.
    page->reading.reset();
    page->displayPatch(colour);
    page->measureNextPatch();
    EXPECT_FALSE(page->isReady()) << "a reading runs";
    // Pumps the instrument for at most 50 rounds, so a lost reading ends in a failure and not in a
    // hang.
    for (int i = 0; i < 50 && !page->reading; ++i)
      instrtest::runUntilIdle();
    if (!page->reading || !page->converted) {
      // ASSERT macros return nothing and cannot be used in a function with a result, so the
      // failure is added by hand and -1 is returned, a luminance no patch can have.
      ADD_FAILURE() << "no reading; step " << controller->currentStep() << " got " << bool(page->reading);
      return -1;
    }
    // Luminance sits at different places: Y is the second coordinate of XYZ but the first of Yxy.
    KvCT::ColorValue* held = nullptr;
    if (page->reading->colorValue(KvCT::KvCS_XYZ, held))
      return held->coordinates()[1];
    if (page->reading->colorValue(KvCT::KvCS_Yxy, held))
      return held->coordinates()[0];
    return -1;
  }

  // Borrowed: the fixture adds and removes its listener here but does not delete the controller.
  DeviceController* controller = nullptr;
  std::unique_ptr<RecordingPage> page;
  ScreenPatchesPainter* painter = nullptr;
};

// White may differ by 9 from 180, which is 5 percent. With a gamma near 2.2, grey 128 gives
// (128/255)^2.2, about 0.22 of white or 40, inside the band of 0.1 to 0.4. A linear response would
// give 0.5 and fail.
TEST_F(PaintedPatches, TheColorimeterReadsThePaintedPatch) {
  const int logged = logFileText("DisplayLogger.txt").size();
  const double white = read(QColor(255, 255, 255));
  EXPECT_NEAR(white, 180.0, 9.0);
  EXPECT_TRUE(painter->isPainting());
  EXPECT_EQ(page->patchColor(), QColor(255, 255, 255));
  const double grey = read(QColor(128, 128, 128));
  EXPECT_GT(grey, 0.1 * white);
  EXPECT_LT(grey, 0.4 * white);
  const double black = read(QColor(0, 0, 0));
  EXPECT_LT(black, 0.01 * white);
  const QString log = logFileText("DisplayLogger.txt").mid(logged);
  EXPECT_TRUE(log.contains("Displaying patch 255 255 255"));
  EXPECT_TRUE(log.contains("Displaying patch 128 128 128"));
}

// The click is made while the reading is out and must survive until the page's callback calls
// resumePendingClick. The page change then comes one step after that, hence the wait on the
// signal.
TEST_F(PaintedPatches, NextDuringTheReadingIsCarriedOutWhenItReturns) {
  page->resumeOnReading = true;
  QSignalSpy changes(page.get(), &BaseDeviceView::sgChangePage);
  page->reading.reset();
  page->displayPatch(QColor(200, 200, 200));
  page->measureNextPatch();
  page->clickNext();
  settle();
  EXPECT_EQ(changes.count(), 0) << "the reading is still out";
  for (int i = 0; i < 50 && !page->reading; ++i)
    instrtest::runUntilIdle();
  ASSERT_TRUE(page->reading);
  EXPECT_TRUE(page->resumed);
  ASSERT_TRUE(changes.wait(1000));
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_EQ(page->hides, 1);
}

// No reading was started, so the page must stay ready. If it turned busy here, it would wait for a
// measurement that cannot arrive.
TEST_F(PaintedPatches, AnUnknownInstrumentIsLoggedAndThePageKeepsWaiting) {
  RecordingPage lost(painter, "NoSuchInstrument");
  lost.setReady(true);
  const int logged = logFileText("DisplayLogger.txt").size();
  lost.measureNextPatch();
  EXPECT_TRUE(lost.isReady());
  EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(logged).contains("BaseDeviceView:: Could not find Device Controller"));
}

// Goes through the answers of confirmDeviceReady in turn: projector kind, no dialog, Ok, Cancel, a
// remembered choice, and the sensor in ambient mode. The count in asked separates a question
// really put to the user from an answer given without one.
TEST_F(PaintedPatches, TheColorimeterCheckOfTheInstructionPages) {
  int asked = 0;
  int answer = QMessageBox::Ok;
  QWidget* shownDialog = nullptr;
  ConfirmationMessage::setRunner([&](ConfirmationMessage&) {
    ++asked;
    // Fetched while the dialog is running, because the page forgets it afterwards: the same call
    // returns null once confirmDeviceReady is done.
    shownDialog = page->confirmationDialog();
    return answer;
  });
  auto dialog = [&]() {
    // A text of its own: no answer of an earlier run is remembered for it.
    return new ConfirmationMessage(QUuid::createUuid().toString(), QString(), page.get(),
                                   QMessageBox::Ok | QMessageBox::Cancel);
  };
  const QPoint where(700, 0);

  // Projector kinds never ask; the dialog goes.
  WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
  // A QPointer turns null when its object is deleted, which proves that the dialog was destroyed
  // and not just hidden.
  QPointer<ConfirmationMessage> projector(dialog());
  EXPECT_TRUE(page->confirmDeviceReady(projector, where));
  EXPECT_TRUE(projector.isNull());
  EXPECT_EQ(asked, 0);

  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  EXPECT_FALSE(page->confirmDeviceReady(nullptr, where));
  ConfirmationMessage* first = dialog();
  EXPECT_TRUE(page->confirmDeviceReady(first, where));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(shownDialog, first);
  EXPECT_EQ(page->confirmationDialog(), nullptr);
  answer = QMessageBox::Cancel;
  EXPECT_FALSE(page->confirmDeviceReady(dialog(), where));
  EXPECT_EQ(asked, 2);
  // A remembered choice: the colorimeter's position decides.
  ConfirmationMessage* remembered = dialog();
  // Cancel is remembered and the result is still true: the stored choice suppresses the question
  // but does not decide. The colorimeter is on the panel, so the page counts as ready.
  remembered->rememberAnswer(QMessageBox::Cancel);
  EXPECT_TRUE(page->confirmDeviceReady(remembered, where));
  EXPECT_EQ(asked, 2);

  // The diffuser over the sensor: not ready, whatever was remembered.
  ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "ambient")));
  // Lets the change of the diffuser reach the controller before its mode is read.
  instrtest::runUntilIdle();
  ASSERT_EQ(controller->mode(), KorvelDevice::kKvDeviceModeSpotAmbientLight());
  ConfirmationMessage* ambient = dialog();
  ambient->rememberAnswer(QMessageBox::Ok);
  EXPECT_FALSE(page->confirmDeviceReady(ambient, where));
  WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
  // Ambient mode also overrules the projector kind, which returned true at the start of this test.
  EXPECT_FALSE(page->confirmDeviceReady(dialog(), where));
  EXPECT_EQ(asked, 2);
  // The runner refers to local variables of this test, so it must be removed before they go out of
  // scope.
  ConfirmationMessage::setRunner(nullptr);
}

}  // namespace
