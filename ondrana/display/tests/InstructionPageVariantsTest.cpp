// The instrument variants of the instruction and uniformity pages against the
// simulated "Qe Display 3" and "Za Dav 3" on the virtual "DDC Panel": the
// diffuser check of the colorimeter, the emission-mode check and the button
// of the handheld, the pictures, and the first reading taken off the painted
// screen on the selected display's calibration.
#include "display/tests/VirtualPanelSupport.h"
#include "ExportedFunctions.h"
#include "displayprofile/InstructionPageVariants.h"
#include "uniformity/UniformityPageVariants.h"

#include "widgets/ConfirmationMessage.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "displayprofile/DisplayMaxContrastPageModel.h"
#include "displayprofile/DisplayMaxContrastPageView.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayTimings.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityPageModel.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "workflow/tests/LogLines.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "displayprofile/QeD3DisplayInstructionAmbientView.h"
#include "display/QeD3DisplayPageViews.h"
#include "instruments/QeD3DeviceController.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "VirtualMonitor.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceController.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using KorvelDevice::DeviceController;

namespace {

// The signal is overloaded, so the wanted signature has to be picked before a spy can take it. A
// recorded emission holds the page action first and the workflow second.
const auto kChange = qOverload<ePageAction, WorkflowKind>(&DisplayInstructionPageView::sgChangePage);

// Whether the label's whole text shows in the indicator window, above its
// buttons, and the picture above it is not squeezed.
::testing::AssertionResult showsWhole(QLabel* label, MonitorCalibrationIndicatorWindow* window) {
  // All positions are brought into the window's coordinates, because the label and the buttons may
  // sit in different containers.
  const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
  const int buttonsTop = window->nextButton()->mapTo(window, QPoint(0, 0)).y();
  bool clipped = false;
  // Walks from the label's parent up to and including the window. Each container on the way must
  // hold the whole label, since a child is cut at the edge of any of its ancestors even if its own
  // size is right.
  for (QWidget* w = label->parentWidget(); w && w != window->parentWidget(); w = w->parentWidget())
    clipped = clipped || !w->rect().contains(QRect(label->mapTo(w, QPoint(0, 0)), label->size()));
  // heightForWidth() is the height the wrapped text needs at the label's present width. QRect's
  // bottom() is the last row inside the rectangle, so it has to be less than the first row of the
  // buttons. A window lower than its size hint squeezes its contents.
  if (clipped || label->height() < label->heightForWidth(label->width()) || inWindow.bottom() >= buttonsTop ||
      window->height() < window->sizeHint().height())
    return ::testing::AssertionFailure() << "label " << inWindow.y() << "+" << inWindow.height() << " of "
                                         << label->heightForWidth(label->width()) << ", buttons at " << buttonsTop
                                         << ", window " << window->height();
  return ::testing::AssertionSuccess();
}
// The same choice of overload for the uniformity page, which declares its own signal.
const auto kUniformityChange = qOverload<ePageAction, WorkflowKind>(&DisplayUniformityPageView::sgChangePage);

// The virtual panel behind the offscreen screen, noise off, the instrument
// on the screen's centre; the reminder answered OK without a box.
class PageVariants : public ::testing::Test {
 protected:
  void SetUp() override {
    // setCurrent() hands back the timings that were in force. They are kept first, so TearDown()
    // has something valid to restore even if the set-up stops early.
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0});
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    paneltest::usePanel();
    // A fatal failure inside a helper only ends that helper. This check ends the set-up as well,
    // so no test runs on a half-prepared panel.
    ASSERT_FALSE(::testing::Test::HasFailure());
    screen = QGuiApplication::screens().front()->geometry();
    placeInstrument(screen.center());
    // The message box would otherwise wait for a click that never comes. The runner counts the
    // calls, keeps the text and answers OK. It captures the fixture, so TearDown() has to remove
    // it before the fixture is gone.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      ++reminders;
      reminderText = box.text();
      return int(QMessageBox::Ok);
    });
  }
  void TearDown() override {
    // Tests that take their page off the controller themselves set listener back to null, so that
    // nothing is removed twice.
    if (controller && listener)
      controller->removeListener(listener);
    instrtest::detachAndSettle();
    ConfirmationMessage::setRunner(nullptr);
    // The selector is a shared instance, so a display chosen by one test would otherwise still be
    // selected in the next.
    DisplaySelector::instance()->setDisplays({});
    DisplaySelector::instance()->setSelectedIndex(-1);
    DisplayTimings::setCurrent(saved_);
  }

  // The position is in screen coordinates: the set-up passes the centre of the screen's geometry,
  // and the grid test maps its cells to global positions first.
  static void placeInstrument(const QPoint& at) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), at.x(), at.y());
  }
  // Runs the simulator's clock and the event loop until nothing is left.
  static void pump(int rounds = 10) {
    // Each round moves the simulator's clock by 100, lets the instrument side come to rest,
    // delivers Qt's events and gives real timers 2 ms. The parts feed each other, so one pass is
    // often not enough; the rounds also set an upper limit to the wait.
    for (int i = 0; i < rounds; ++i) {
      instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 100);
      instrtest::runUntilIdle();
      QCoreApplication::processEvents();
      QTest::qWait(2);
    }
  }
  // Plugs in the simulated instrument and returns its controller, or null if none appeared under
  // the id, so callers assert on the result. The pump comes before the lookup because the
  // controller only turns up once the arrival has been processed.
  DeviceController* attach(const char* model, const std::string& id) {
    instrtest::attach(model);
    pump();
    controller = DeviceController::controllerForDevice(id);
    if (controller)
      measuringStep();
    return controller;
  }
  // The instrument's measuring step (1 connected goes on to 3), as the
  // display device factory leaves it for its pages.
  void measuringStep() {
    // The check on the step makes the method repeatable: attach() and listen() both call it, and a
    // controller that has already moved on is not pushed further.
    if (controller->currentStep() == 1)
      controller->proceed();
    pump();
  }
  // Registers the page before the controller is moved on and pumped, so the page receives whatever
  // is reported during that time. The page is remembered for TearDown().
  void listen(BaseDeviceView* page) {
    listener = page;
    controller->addListener(page);
    measuringStep();
  }
  // Returns the simulator's answer and pumps before returning, so a test can check the page's
  // reaction on the very next line.
  static bool setDiffuser(const char* position) {
    const bool done = instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", position);
    pump();
    return done;
  }
  // The selected display whose technology the colorimeter should use.
  static void selectDisplayWithKey(const QString& key) {
    // Builds a list with a single display and selects it. The technology key is then stored for
    // index 0, so the list has to be in place first.
    DisplayInfo display;
    display.name = "DDC Panel";
    QList<DisplayInfo> displays{display};
    DisplaySelector::instance()->setDisplays(displays);
    DisplaySelector::instance()->setSelectedIndex(0);
    DisplaySelector::instance()->setTechnologyKey(0, key);
  }

  QRect screen;
  DeviceController* controller = nullptr;
  // The page now registered with the controller, or null when there is none to remove.
  BaseDeviceView* listener = nullptr;
  int reminders = 0;
  QString reminderText;

 private:
  DisplayTimings saved_;
};

TEST_F(PageVariants, TheColorimeterInstructionPageWaitsWhileTheDiffuserCoversTheLens) {
  struct Case {
    const char* name;
    int workflow;
    const char* text;
    // Whether the steps panel may still show once the diffuser covers the lens.
    bool stepsAfter;
    // The expected minimum height of the indicator window with the diffuser over the lens; -1
    // leaves it unchecked.
    int minimumHeight;
  };
  const Case cases[] = {
      {"display", 1, "Please rotate to the rear position.", false, 100},
      {"projector", 2, "Please rotate to projector measurement position.", false, -1},
  };
  ASSERT_NE(attach("Qe Display 3", KorvelDevice::kQed3DeviceIdentifier()), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 0);
    DisplayProfileOptionsInfo options;
    DisplayInstructionPageModel model(&options, nullptr);
    QeD3DisplayInstructionPageView page(&model, 17, KorvelDevice::kQed3DeviceIdentifier());
    page.setGeometry(screen);
    // The page listens before it is shown, as it needs the controller's reports to learn where the
    // diffuser is.
    listen(&page);
    reminders = 0;
    page.showPage(PageActionNext);
    // Next is still off directly after showing. The reminder is only answered once events run,
    // which the pump below takes care of.
    auto* window = page.indicatorWindow();
    // Diffuser away: blocked until the reminder has been answered.
    EXPECT_FALSE(window->nextButton()->isEnabled());
    pump(2);
    // Resting flat on the screen is asked of a display only; a projector's
    // set-up goes on while the diffuser is away.
    const int reminded = c.workflow == 1 ? 1 : 0;
    EXPECT_EQ(reminders, reminded);
    if (reminded)
      EXPECT_TRUE(reminderText.contains("resting flat on the display"));
    EXPECT_TRUE(window->nextButton()->isEnabled());
    EXPECT_TRUE(window->previousButton()->isEnabled());
    const bool steps = c.workflow == 1;
    EXPECT_EQ(page.stepsPanel()->isVisibleTo(&page), steps);
    // The steps need a taller window. With the diffuser over the lens the steps go away and the
    // minimum falls from 390 to 100.
    if (steps)
      EXPECT_EQ(window->minimumHeight(), 390);

    ASSERT_TRUE(setDiffuser("ambient"));
    EXPECT_TRUE(page.instructionLabel()->text().contains(c.text)) << page.instructionLabel()->text().toStdString();
    EXPECT_TRUE(page.instructionLabel()->text().startsWith("Ambient diffuser is covering the lens."));
    EXPECT_FALSE(window->nextButton()->isEnabled());
    // Only Next is blocked by the diffuser; the user can still go back.
    EXPECT_TRUE(window->previousButton()->isEnabled());
    EXPECT_EQ(page.stepsPanel()->isVisibleTo(&page), c.stepsAfter && steps);
    if (c.workflow == 2)
      EXPECT_FALSE(steps) << "the projector never showed the steps, and they stay hidden";
    if (c.minimumHeight > 0)
      EXPECT_EQ(window->minimumHeight(), c.minimumHeight);
    EXPECT_TRUE(showsWhole(page.instructionLabel(), window));
    if (c.workflow == 1) {
      EXPECT_FALSE(page.pictureLabel()->pixmap()->isNull());
      page.grab().save(vdt::test::picturePath(QStringLiteral("dr2-colorimeter-instruction-diffuser.png")));
      window->grab().save(vdt::test::picturePath(QStringLiteral("dr2-colorimeter-instruction-window.png")));
    }

    // Turned away again: the page asks for the reminder and goes on.
    ASSERT_TRUE(setDiffuser("display"));
    pump(2);
    // Turning the diffuser away brings the reminder a second time for the display, 2 * 1 = 2, and
    // still not at all for the projector, 2 * 0 = 0.
    EXPECT_EQ(reminders, 2 * reminded);
    EXPECT_FALSE(page.instructionLabel()->text().startsWith("Ambient diffuser"));
    EXPECT_TRUE(window->nextButton()->isEnabled());
    EXPECT_TRUE(showsWhole(page.instructionLabel(), window));
    if (c.workflow == 1)
      page.grab().save(vdt::test::picturePath(QStringLiteral("dr2-colorimeter-instruction-ready.png")));
    // The next case builds a new page on the same controller, so this one has to be taken off
    // before it goes out of scope.
    controller->removeListener(&page);
    listener = nullptr;
  }
}

TEST_F(PageVariants, TheFirstReadingIsTakenOnTheSelectedDisplaysCalibration) {
  // The cast is needed for calibrationInternalKey(), which is read from the colorimeter's own
  // controller class.
  auto* qed3 = dynamic_cast<KorvelDevice::QeD3DeviceController*>(
      attach("Qe Display 3", KorvelDevice::kQed3DeviceIdentifier()));
  ASSERT_NE(qed3, nullptr);
  const std::string native = qed3->calibrationInternalKey();
  ASSERT_FALSE(native.empty());
  struct Case {
    const char* name;
    QString key;
  };
  // The order of the cases matters. The second leaves the instrument on "Generic Type 3", and the
  // third, with an empty key, expects exactly that to be kept.
  const Case cases[] = {{"the instrument holds it", QString::fromStdString(native)},
                        {"another technology first", "Generic Type 3"},
                        {"no technology: the one held", QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selectDisplayWithKey(c.key);
    DisplayProfileOptionsInfo options;
    DisplayInstructionPageModel model(&options, nullptr);
    QeD3DisplayInstructionPageView page(&model, 17, KorvelDevice::kQed3DeviceIdentifier());
    page.setGeometry(screen);
    listen(&page);
    QSignalSpy changes(&page, kChange);
    page.showPage(PageActionNext);
    pump(2);
    // The log keeps growing through the run, so its length is noted here and only the text added
    // after it is searched.
    const int logged = logFileText("DisplayLogger.txt").size();
    ASSERT_TRUE(page.indicatorWindow()->nextButton()->isEnabled());
    page.indicatorWindow()->nextButton()->click();
    // Stops as soon as the page asks to change and gives up after 20 rounds, so a reading that
    // never ends fails the test instead of hanging it.
    for (int i = 0; i < 20 && changes.isEmpty(); ++i)
      pump(1);
    ASSERT_EQ(changes.count(), 1) << qed3->calibrationInternalKey() << " step " << controller->currentStep();
    EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
    EXPECT_EQ(changes.at(0).at(1).toInt(), 1);
    // Both test patches were read off the screen: on it.
    ASSERT_EQ(model.patches().size(), 2);
    // Exactly one reading for each patch: none would mean that a patch was skipped, two that it
    // was measured again.
    for (const KvCT::Patch& patch : model.patches())
      EXPECT_EQ(patch.measuredColorCount(), 1);
    // A reading taken beside the painted patches would be far darker, so this also checks that the
    // instrument stood on them.
    EXPECT_GT(options.nativeLuminance, 10);
    EXPECT_EQ(qed3->calibrationInternalKey(), c.key.isEmpty() ? "Generic Type 3" : c.key.toStdString());
    EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(logged).contains("FullScreenStackedWidget::measureNextPatch()"));
    EXPECT_TRUE(page.isHidden());
    controller->removeListener(&page);
    listener = nullptr;
  }
}

TEST_F(PageVariants, WithoutTheColorimeterNothingIsReadAndPreviousLeaves) {
  DisplayProfileOptionsInfo options;
  DisplayInstructionPageModel model(&options, nullptr);
  // No controller answers to this id, so every attempt of the page to reach its instrument comes
  // back empty.
  QeD3DisplayInstructionPageView page(&model, 17, "NoSuchInstrument");
  page.setGeometry(screen);
  QSignalSpy changes(&page, kChange);
  page.showPage(PageActionNext);
  pump(1);
  const int logged = logFileText("DisplayLogger.txt").size();
  // Called directly, the measurement only writes to the log, and the page stays ready instead of
  // waiting for a result that cannot come.
  page.measureNextPatch();
  EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(logged).contains("BaseDeviceView:: Could not find Device Controller"));
  EXPECT_TRUE(page.isReady());

  // Next without an instrument cannot finish the test: the page offers the
  // retry instead of keeping its buttons off.
  ASSERT_TRUE(QMetaObject::invokeMethod(page.indicatorWindow(), "sgNextPageClicked"));
  EXPECT_FALSE(page.indicatorWindow()->nextButton()->isEnabled());
  // The warning appears after a delay, so events are run for up to 2000 ms. With the warning both
  // buttons return, and the page has not asked to change.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page.warningLabel()->isVisibleTo(&page); }, 2000));
  EXPECT_TRUE(page.indicatorWindow()->nextButton()->isEnabled());
  EXPECT_TRUE(page.indicatorWindow()->previousButton()->isEnabled());
  EXPECT_TRUE(changes.isEmpty());

  // Leaving hides the page and also resets its dress: the window's minimum height is back at 100
  // and the picture is gone.
  page.indicatorWindow()->previousButton()->click();
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
  EXPECT_TRUE(page.isHidden());
  EXPECT_EQ(page.indicatorWindow()->minimumHeight(), 100);
  EXPECT_FALSE(page.pictureLabel()->isVisibleTo(&page));
}

TEST_F(PageVariants, TheHandheldPicturesFollowTheInstrumentAndTheSetUp) {
  struct Case {
    const char* id;
    int workflow;
    const char* picture;
  };
  // The picture depends on both the instrument's id and the workflow: the same id has different
  // pictures for workflow 1 and for 2 or 4.
  const Case cases[] = {
      {"Za Dav 3", 1, ":/Transmissive/ZaDav3_Calibrate_Screen1.png"},
      {"Za Dav 3", 2, ":/Transmissive/ZaDav3_Projector_Measure.png"},
      {"Za Dav", 1, ":/deviceimages/ZaDavMonitorCal_place_sm.png"},
      {"Za Dav", 4, ":/deviceimages/ProjectorScreen_sm.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.workflow));
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 0);
    DisplayProfileOptionsInfo options;
    DisplayInstructionPageModel model(&options, nullptr);
    // The id alone decides the picture; no instrument is attached in this test.
    ZaDavDisplayInstructionPageView page(&model, 1, c.id);
    page.showPage(PageActionNext);
    EXPECT_EQ(page.devicePicture(), c.picture);
    // A path that names no resource loads as a null pixmap, so this catches a misspelt or
    // unregistered picture.
    EXPECT_FALSE(QPixmap(page.devicePicture()).isNull());
    // No handheld: Next stays disabled.
    EXPECT_FALSE(page.indicatorWindow()->nextButton()->isEnabled());
    page.hidePage();
  }
}

TEST_F(PageVariants, TheHandheldIsPutIntoEmissionBeforeNextIsOffered) {
  auto* handheld = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
      attach("Za Dav 3", KorvelDevice::kKvDeviceIdentifierZaDav3()));
  ASSERT_NE(handheld, nullptr);
  // Starts the handheld in another mode on purpose, so that the page has a change to ask for.
  handheld->selectMode(KorvelDevice::kKvDeviceModeSpotAmbientLight());
  pump();
  DisplayProfileOptionsInfo options;
  DisplayInstructionPageModel model(&options, nullptr);
  ZaDavDisplayInstructionPageView page(&model, 1, "Za Dav 3");
  listen(&page);
  // The remaining checks need the change of mode to be still ahead. If it has already happened,
  // there is nothing to observe and the test is skipped.
  if (handheld->mode() == KorvelDevice::kKvDeviceModeSpotEmission())
    GTEST_SKIP() << "the handheld was already in emission";
  // The buttons are checked before any event runs, while the change of mode is still under way;
  // the pump below lets it finish.
  page.showPage(PageActionNext);
  EXPECT_FALSE(page.indicatorWindow()->nextButton()->isEnabled());
  // While Next waits for the mode, the user may still leave the run.
  EXPECT_TRUE(page.indicatorWindow()->previousButton()->isEnabled());
  EXPECT_EQ(page.wayBack(), page.indicatorWindow()->previousButton());
  pump();
  EXPECT_EQ(handheld->mode(), KorvelDevice::kKvDeviceModeSpotEmission());
  EXPECT_TRUE(page.indicatorWindow()->nextButton()->isEnabled());
  EXPECT_TRUE(page.indicatorWindow()->previousButton()->isEnabled());
  EXPECT_EQ(reminders, 0) << "the handheld has no reminder";
}

TEST_F(PageVariants, TheColorimeterUniformityPageTurnsGreyWhileTheDiffuserCoversTheLens) {
  ASSERT_NE(attach("Qe Display 3", KorvelDevice::kQed3DeviceIdentifier()), nullptr);
  DisplayUniformityInfo info;
  info.createUniformityPatches(0);
  DisplayUniformityPageModel model(&info);
  QeD3DisplayUniformityPageView page(&model, nullptr, KorvelDevice::kQed3DeviceIdentifier());
  page.setGeometry(screen);
  listen(&page);
  page.showPage(PageActionNext);
  pump(2);
  // The set-up's workflow is the display one, so the reminder about resting flat is asked here as
  // well.
  EXPECT_EQ(reminders, 1);
  EXPECT_EQ(page.instructionLabel()->text(),
            "Please place the device at the center of the orange ring and press Next.");
  EXPECT_FALSE(page.isDiffuserShown());
  EXPECT_TRUE(page.indicatorWindow()->nextButton()->isEnabled()) << "the reminder was answered OK";
  page.grab().save(vdt::test::picturePath(QStringLiteral("dr2-colorimeter-uniformity-grid.png")));

  ASSERT_TRUE(setDiffuser("ambient"));
  EXPECT_TRUE(page.isDiffuserShown());
  EXPECT_EQ(page.instructionLabel()->text(),
            "Ambient diffuser is covering the lens. Please rotate to the rear position.");
  EXPECT_FALSE(page.indicatorWindow()->nextButton()->isEnabled());
  // Unlike the instruction page, this page turns Previous off too while the diffuser covers the
  // lens.
  EXPECT_FALSE(page.indicatorWindow()->previousButton()->isEnabled());
  EXPECT_TRUE(page.pictureLabel()->isVisibleTo(&page));
  const QImage grey = page.grab().toImage();
  grey.save(vdt::test::picturePath(QStringLiteral("dr2-colorimeter-uniformity-grey.png")));
  // Plain grey wherever the indicator window and the picture are not.
  EXPECT_EQ(QColor(grey.pixel(grey.width() - 5, grey.height() - 5)), QColor(80, 80, 80));

  ASSERT_TRUE(setDiffuser("display"));
  // Next returns only after the reminder has been answered again, which needs these rounds.
  pump(2);
  EXPECT_FALSE(page.isDiffuserShown());
  EXPECT_FALSE(page.pictureLabel()->isVisibleTo(&page));
  EXPECT_TRUE(page.indicatorWindow()->nextButton()->isEnabled());
  // The placement picture is loaded once and kept.
  ASSERT_NE(page.deviceImage(), nullptr);
  EXPECT_FALSE(page.deviceImage()->isNull());
  // Two calls must give the same pointer, which shows that the picture is not loaded anew each
  // time.
  EXPECT_EQ(page.deviceImage(), page.deviceImage());
}

TEST_F(PageVariants, TheColorimeterReadsEachPaintedCellOfTheGrid) {
  // A stored cell carries the colour temperature of its reading.
  patchtest::loadEngine();
  auto* qed3 = dynamic_cast<KorvelDevice::QeD3DeviceController*>(
      attach("Qe Display 3", KorvelDevice::kQed3DeviceIdentifier()));
  ASSERT_NE(qed3, nullptr);
  // Selects the calibration the instrument already holds, so no switch is needed before the first
  // cell.
  selectDisplayWithKey(QString::fromStdString(qed3->calibrationInternalKey()));
  DisplayUniformityInfo info;
  info.createUniformityPatches(0);
  DisplayUniformityPageModel model(&info);
  QeD3DisplayUniformityPageView page(&model, nullptr, KorvelDevice::kQed3DeviceIdentifier());
  page.setGeometry(screen);
  // The simulated instrument reads what is painted on the screen, so the page has to be really
  // shown and exposed before it measures.
  page.showFullScreen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  listen(&page);
  QSignalSpy changes(&page, kUniformityChange);
  page.showPage(PageActionNext);
  pump(2);
  const int cells = int(page.cells().size());
  ASSERT_EQ(cells, 9);
  page.grab().save(vdt::test::picturePath(QStringLiteral("dr2-uniformity-first-cell.png")));
  for (int k = 0; k < cells; ++k) {
    SCOPED_TRACE(k);
    // The page moves to the next cell by itself after a reading, so its index must keep step with
    // the loop.
    ASSERT_EQ(page.cellIndex(), k);
    const UniformityCell cell = page.cells()[k];
    // The instrument has to stand on the cell before Next is clicked, because the reading is taken
    // at its present position. The cell's rectangle is in page coordinates and is mapped to the
    // screen.
    placeInstrument(page.mapToGlobal(cell.rect.center()));
    ASSERT_TRUE(page.indicatorWindow()->nextButton()->isEnabled());
    page.indicatorWindow()->nextButton()->click();
    for (int i = 0; i < 20 && page.isMeasuring(); ++i)
      pump(1);
    ASSERT_FALSE(page.isMeasuring());
  }
  // No further click follows the ninth reading: the last cell itself makes the page go on, and it
  // does so once.
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  // Every cell read the white it showed, not the grey around it.
  ASSERT_TRUE(info.hasAllMeasurements());
  // The starting values lie outside any expected reading, so the first cell replaces both.
  double lowest = 1e9, highest = 0;
  for (auto& entry : info.measurements) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    ASSERT_TRUE(entry[0].measuredColor(eIlluminationEmissive, measured));
    ASSERT_TRUE(measured->colorValue(KvCT::KvCS_XYZ, xyz));
    // The second of the XYZ coordinates is Y, the luminance.
    lowest = std::min(lowest, xyz->coordinates()[1]);
    highest = std::max(highest, xyz->coordinates()[1]);
  }
  EXPECT_GT(lowest, 100.0);
  // The cells may differ by less than a fifth of the brightest: with a highest of 200 the lowest
  // must be above 160. A cell read on the grey around it would fall well below that.
  EXPECT_LT(highest - lowest, 0.2 * highest);
}

TEST_F(PageVariants, TheHandheldsButtonActsAsNextOnTheUniformityPage) {
  DisplayUniformityInfo info;
  info.createUniformityPatches(0);
  DisplayUniformityPageModel model(&info);
  ZaDavDisplayUniformityPageView page(&model, nullptr, "Za Dav 3");
  page.setGeometry(screen);
  page.showPage(PageActionNext);
  // No handheld is attached yet and Next is still offered, unlike on the handheld's instruction
  // page.
  EXPECT_TRUE(page.indicatorWindow()->nextButton()->isEnabled());
  // A software start and a missing controller do nothing.
  page.deviceControllerDidBeginMeasurement(nullptr, true);
  ASSERT_NE(attach("Za Dav 3", KorvelDevice::kKvDeviceIdentifierZaDav3()), nullptr);
  // The page is not registered with the controller here, so these direct calls are the only
  // reports it gets. The flag tells a press of the instrument's button (true) from a start by the
  // program (false).
  page.deviceControllerDidBeginMeasurement(controller, false);
  EXPECT_TRUE(page.indicatorWindow()->nextButton()->isEnabled());
  EXPECT_FALSE(page.isMeasuring());
  page.deviceControllerDidBeginMeasurement(controller, true);
  EXPECT_FALSE(page.indicatorWindow()->nextButton()->isEnabled()) << "Next was pressed";
  EXPECT_TRUE(page.isMeasuring());
  ASSERT_NE(page.deviceImage(), nullptr);
  EXPECT_EQ(page.deviceImage(), page.deviceImage());
}

TEST_F(PageVariants, TheMaximumContrastPageGoesOnOrBackOnTheClick) {
  struct Case {
    bool next;
    ePageAction action;
  };
  for (const Case& c : {Case{true, PageActionNext}, Case{false, PageActionBack}}) {
    SCOPED_TRACE(c.next);
    DisplayProfileOptionsInfo options;
    options.pageFlagB = true;
    options.adjustContrast = true;
    DisplayMaxContrastPageModel model(&options);
    // The page is built with an empty device id, since it only shows an instruction and reads
    // nothing.
    DisplayMaxContrastPageView page(&model, std::string());
    page.setGeometry(screen);
    QSignalSpy changes(&page, &BaseDeviceView::sgChangePage);
    page.showPage(PageActionNext);
    EXPECT_TRUE(page.instructionLabel()->text().contains("contrast of your display to its maximum"));
    if (c.next)
      page.grab().save(vdt::test::picturePath(QStringLiteral("dr2-max-contrast.png")));
    QPushButton* button = c.next ? page.indicatorWindow()->nextButton() : page.indicatorWindow()->previousButton();
    ASSERT_TRUE(button->isEnabled());
    // One click hides the page and asks for one change; the two buttons differ only in the action
    // they send.
    button->click();
    EXPECT_TRUE(page.isHidden());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), c.action);
  }
}

// After the run the colorimeter goes back to watching the room: the page
// waits with a quick flash until the diffuser covers the lens, then pulses
// and lets the run go on without a reading.
TEST_F(PageVariants, TheDiffuserInstructionsPageWaitsForTheDiffuserOverTheLens) {
  ASSERT_NE(attach("Qe Display 3", KorvelDevice::kQed3DeviceIdentifier()), nullptr);
  // The diffuser is turned away before the page exists, so the page has to find out its position
  // when it is shown rather than wait for a change.
  ASSERT_TRUE(setDiffuser("display"));
  DisplayProfileOptionsInfo options;
  DisplayInstructionPageModel model(&options, nullptr);
  QeD3DisplayInstructionAmbientView page(&model, 17, KorvelDevice::kQed3DeviceIdentifier());
  page.setGeometry(screen);
  listen(&page);
  QSignalSpy changes(&page, kChange);
  page.showPage(PageActionNext);
  pump(2);
  auto* window = page.indicatorWindow();
  // Pictures are compared pixel by pixel through their images, which also holds when the label
  // keeps its own copy.
  const auto sameAs = [&page](const QPixmap& picture) {
    return page.pictureLabel()->pixmap(Qt::ReturnByValue).toImage() == picture.toImage();
  };
  EXPECT_EQ(page.instructionLabel()->text(),
            "Ambient diffuser is not covering the lens. Please rotate to the ambient monitoring position.");
  EXPECT_TRUE(sameAs(colorimeterCoverLensPicture()));
  EXPECT_FALSE(window->nextButton()->isEnabled());
  // Previous stays off in both states of this page: the run is over and there is nothing to go
  // back to.
  EXPECT_FALSE(window->previousButton()->isEnabled());
  EXPECT_EQ(window->minimumHeight(), 100);
  EXPECT_FALSE(page.stepsPanel()->isVisibleTo(&page)) << "nothing is asked of the display any more";
  // The light's pattern is read back from the simulator, so this checks that the command reached
  // the instrument and not just that the page meant to send it.
  EXPECT_EQ(instrtest::ledPattern("Qed3"), "FLASH 0.1 0.1 128");
  EXPECT_EQ(reminders, 0) << "the resting-flat reminder belongs to the screen readings";
  EXPECT_TRUE(showsWhole(page.instructionLabel(), window));
  page.grab().save(vdt::test::picturePath(QStringLiteral("dr7-diffuser-instructions-waiting.png")));

  ASSERT_TRUE(setDiffuser("ambient"));
  EXPECT_EQ(page.instructionLabel()->text(), "Ambient diffuser is in the correct position. Click Next to proceed.");
  EXPECT_TRUE(sameAs(colorimeterAmbientModePicture()));
  EXPECT_TRUE(window->nextButton()->isEnabled());
  EXPECT_FALSE(window->previousButton()->isEnabled());
  EXPECT_EQ(instrtest::ledPattern("Qed3"), "PULSE 7.5 1.4 128");
  EXPECT_TRUE(showsWhole(page.instructionLabel(), window));
  page.grab().save(vdt::test::picturePath(QStringLiteral("dr7-diffuser-instructions-ready.png")));
  window->grab().save(vdt::test::picturePath(QStringLiteral("dr7-diffuser-instructions-window.png")));

  // Turned away again before Next: blocked once more.
  ASSERT_TRUE(setDiffuser("display"));
  EXPECT_FALSE(window->nextButton()->isEnabled());
  EXPECT_EQ(instrtest::ledPattern("Qed3"), "FLASH 0.1 0.1 128");
  // Next has to be enabled again for the click below, as a click on a disabled button does
  // nothing.
  ASSERT_TRUE(setDiffuser("ambient"));

  window->nextButton()->click();
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_EQ(changes.at(0).at(1).value<WorkflowKind>(), WorkflowKind::DisplayProfile);
  EXPECT_TRUE(page.isHidden());
  pump(2);
  // The instruction page with the same kind of model fills in two patches on Next; here the list
  // must stay empty.
  EXPECT_TRUE(model.patches().isEmpty()) << "no reading was asked for";

  // Hidden, the page no longer follows the instrument nor leaves twice.
  ASSERT_TRUE(setDiffuser("display"));
  EXPECT_EQ(page.instructionLabel()->text(), "Ambient diffuser is in the correct position. Click Next to proceed.");
  // Emits the window's signal directly, past the button, to show that the hidden page itself
  // ignores it. The count stays at 1.
  QMetaObject::invokeMethod(window, "sgNextPageClicked");
  EXPECT_EQ(changes.count(), 1);
}

// An automated test rig (a file "C:\automation" in the working folder) goes
// on whatever the diffuser says; a report without the colorimeter never does.
TEST_F(PageVariants, TheDiffuserInstructionsPageOnAnAutomatedRigOrWithoutTheColorimeter) {
  struct Case {
    const char* name;
    bool automation;
    bool colorimeter;
    bool nextEnabled;
    const char* text;
  };
  // In the second case the text already says that the position is correct, yet Next stays off: the
  // rig overrides the diffuser's position but not the need for a colorimeter.
  const Case cases[] = {
      {"rig, diffuser at the rear", true, true, true, "Ambient diffuser is in the correct position."},
      {"rig, no colorimeter", true, false, false, "Ambient diffuser is in the correct position."},
      {"no rig, no colorimeter", false, false, false, "Ambient diffuser is not covering the lens."},
  };
  ASSERT_NE(attach("Qe Display 3", KorvelDevice::kQed3DeviceIdentifier()), nullptr);
  ASSERT_TRUE(setDiffuser("display"));
  const QString before = QDir::currentPath();
  // The page looks in the working folder, so the test moves to an empty one of its own where it
  // alone decides whether the file exists.
  const QString work = vdt::test::makeTempFolder(QStringLiteral("rig"));
  ASSERT_TRUE(QDir::setCurrent(work));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the folder, so the file is written or removed for each one and does not
    // carry over from the case before.
    if (c.automation)
      vdt::test::writeFile(work + QStringLiteral("/C:\\automation"), "");
    else
      QFile::remove(work + QStringLiteral("/C:\\automation"));
    DisplayProfileOptionsInfo options;
    DisplayInstructionPageModel model(&options, nullptr);
    QeD3DisplayInstructionAmbientView page(&model, 17, KorvelDevice::kQed3DeviceIdentifier());
    page.setGeometry(screen);
    page.showPage(PageActionNext);
    const std::string patternBefore = instrtest::ledPattern("Qed3");
    // The page is not registered as a listener, so the report is delivered by hand. A null
    // controller stands for the missing colorimeter although one is attached.
    page.deviceControllerModeChanged(c.colorimeter ? controller : nullptr, KorvelDevice::kKvDeviceModeSpotEmission());
    EXPECT_TRUE(page.instructionLabel()->text().startsWith(c.text)) << page.instructionLabel()->text().toStdString();
    EXPECT_EQ(page.indicatorWindow()->nextButton()->isEnabled(), c.nextEnabled);
    EXPECT_FALSE(page.indicatorWindow()->previousButton()->isEnabled());
    if (c.colorimeter)
      EXPECT_EQ(instrtest::ledPattern("Qed3"), "PULSE 7.5 1.4 128");
    else
      EXPECT_EQ(instrtest::ledPattern("Qed3"), patternBefore) << "nothing was sent without the colorimeter";
  }
  // The working folder belongs to the whole process, so it is put back for the tests that follow.
  QDir::setCurrent(before);
}

}  // namespace
