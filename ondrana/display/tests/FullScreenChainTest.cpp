// The full-screen host's page chain over the display device factory's real
// pages for the simulated instruments on the virtual "DDC Panel": the order
// of the pages per workflow type and options, driven through each page's
// own end signal; going back; the factory's cache, its connected list and
// the callbacks it passes to the current page only.

#include "display/tests/TestPatchLoopSupport.h"
#include "ExportedFunctions.h"
#include "display/tests/VirtualPanelSupport.h"

#include "widgets/ConfirmationMessage.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "display/DisplayAmbientPageView.h"
#include "app/DisplayDeviceFactory.h"
#include "display/DisplayFlarePageView.h"
#include "settings/DeviceProfileRecordManager.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "displayprofile/DisplayInstructionPageView.h"
#include "displayprofile/DisplayMaxContrastPageView.h"
#include "display/DisplayMeasureQAPatchesView.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayTimings.h"
#include "display/DisplayMeasurePreCalBrightnessView.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityPageView.h"
#include "app/FullScreenStackedWidget.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "workflow/tests/LogLines.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "core/LabColorValue.h"
#include "core/DeviceColorValues.h"
#include "settings/MessagePresenter.h"
#include "settings/Utilities.h"
#include "displayprofile/QeD3DisplayInstructionAmbientView.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

using KorvelDevice::DeviceController;

namespace chaintest {

// The program's main window as the pages find it: a window with a menu bar.
class StandInMainWindow : public QWidget {
 public:
  StandInMainWindow() { new QMenuBar(this); }
};

// The page's own class, whether it declares itself to Qt or not.
QString className(const QObject* object) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
  const QString text = QString::fromLatin1(status == 0 && name ? name : typeid(*object).name());
  std::free(name);
  return text;
}

// Ends the page the way it ends itself: its own end signal.
void endPage(BaseDeviceView* page, ePageAction action) {
  const bool next = action == PageActionNext;
  if (auto* instruction = qobject_cast<DisplayInstructionPageView*>(page))
    emit instruction->sgChangePage(action, WorkflowModel::workflowKind());
  else if (auto* grid = qobject_cast<DisplayUniformityPageView*>(page))
    emit grid->sgChangePage(action, WorkflowKind::DisplayUniformity);
  else if (auto* patches = qobject_cast<DisplayMeasureTestPatchesView*>(page))
    emit patches->sgMeasurementsDone(next);
  else if (auto* qa = qobject_cast<DisplayMeasureQAPatchesView*>(page))
    emit qa->sgMeasurementsDone(next);
  else
    emit page->sgChangePage(action);
}

// The simulated instrument on the panel's centre, the bundled engine, and a
// host over the program's own page and model makers.
class PageChain : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0, 0, 0, 1, 1});
    savedDevice_ = WorkflowSettingsName();
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    paneltest::usePanel();
    screen = QGuiApplication::screens().front()->geometry();
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), screen.center().x(),
                      screen.center().y());
    mainWindow.setGeometry(screen);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
          boxes << title + ": " + text;
        });
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
    options.whitePointKind = DisplayProfileOptionsInfo::Illuminant;
    options.illuminantIndex = 2;
    options.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
    options.luminance = 120.0;
    options.gammaValue = 2.2;
    options.standardChartType = 0;
    // Every pre-calibration page has something to adjust.
    options.adjustBrightness = true;
    options.adjustContrast = true;
    options.adjustRGBGains = true;
    // ... as the user answered on the instruction page of an earlier run.
    options.displayId = QStringLiteral("DDC Panel");
    DeviceProfileRecordManager::instance()->saveDisplayAdjustments(options);
    // The QA run's references.
    qa.referencePatches = testpatchloop::qaReferencePatches(24);
    models = std::make_unique<DisplayModelFactory>(&options, &record, &qa, &uniformity);
  }
  void TearDown() override {
    host.reset();
    factory.reset();
    models.reset();
    options.releaseDisplayProfileObject();
    instrtest::detachAndSettle();
    MessagePresenter::setPresenter({});
    ConfirmationMessage::setRunner(nullptr);
    DeviceSettings::instance()->setDefaultDisplayDeviceName(savedDevice_);
    DisplayTimings::setCurrent(saved_);
  }
  static QString WorkflowSettingsName() { return DeviceSettings::instance()->defaultDisplayDeviceRecord(); }

  // The instrument attached and chosen as default display instrument, then
  // the factory and the host made over it.
  void useInstrument(const char* model, const QString& deviceName) {
    DeviceSettings::instance()->setDefaultDisplayDeviceName(deviceName);
    instrtest::attach(model);
    instrtest::runUntilIdle();
    factory = std::make_unique<DisplayDeviceFactory>(models.get());
    instrtest::runUntilIdle();
    // The colorimeter on to its measuring step, as the main window's panel
    // leaves it before any run: at its first step it takes no reading, and
    // a page would wait for ever on the one it asked for.
    if (DeviceController* colorimeter = DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier()))
      if (colorimeter->currentStep() == 1)
        colorimeter->proceed();
    instrtest::runUntilIdle();
    host = std::make_unique<FullScreenStackedWidget>(&options, factory.get());
  }

  // Ends the next `count` pages by their own Next, each once the host has
  // shown it.
  void endPagesByNext(int count) {
    for (int step = 0; step < count; ++step) {
      BaseDeviceView* page = host->currentPage();
      ASSERT_NE(page, nullptr);
      endPage(page, PageActionNext);
      ASSERT_TRUE(vdt::test::runEventsUntil([&] { return host->currentPage() != page; }, 2000));
    }
  }

  // Starts a run and ends each page as `actions` says (the last action
  // repeats); the pages' class names in the order shown.
  QStringList runChain(bool dispilot, bool preCal, const std::vector<ePageAction>& actions = {PageActionNext}) {
    QStringList shown;
    // A pre-calibration run is the manual one the user chose.
    options.pageFlagB = preCal;
    host->showOnScreen(0, dispilot, preCal);
    for (size_t step = 0; step < 16; ++step) {
      BaseDeviceView* page = host->currentPage();
      if (!host->isVisible() || !page)
        break;
      EXPECT_EQ(factory->currentPage(), page);
      shown << className(page);
      endPage(page, actions[std::min(step, actions.size() - 1)]);
      // The host answers at once or after its short pause.
      vdt::test::runEventsUntil([&] { return !host->isVisible() || host->currentPage() != page; }, 2000);
      if (host->isVisible() && host->currentPage() == page)
        break;
    }
    return shown;
  }

  QRect screen;
  StandInMainWindow mainWindow;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  std::unique_ptr<DisplayModelFactory> models;
  std::unique_ptr<DisplayDeviceFactory> factory;
  std::unique_ptr<FullScreenStackedWidget> host;
  QStringList boxes;

 private:
  DisplayTimings saved_;
  QString savedDevice_;
};

struct ChainCase {
  const char* name;
  int workflowType;
  bool veilguard;
  bool lumisense;
  double lux;
  int whiteKind;
  int luminanceKind;
  bool preCal;
  QStringList pages;
  bool result;
};

const QString kInstruction = "QeD3DisplayInstructionPageView";
const QString kTestPatches = "QeD3DisplayMeasureTestPatchesView";
const QString kDiffuser = "QeD3DisplayInstructionAmbientView";
const QString kAmbient = "QeD3DisplayAmbientPageView";
const QString kFlare = "QeD3DisplayFlarePageView";

} // namespace chaintest

using namespace chaintest;

TEST_F(PageChain, ThePagesFollowEachOtherByWorkflowTypeAndOptionsWithTheColorimeter) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  ASSERT_TRUE(factory->isDefaultDeviceConnected());
  const int illuminant = DisplayProfileOptionsInfo::Illuminant;
  const int custom = DisplayProfileOptionsInfo::LuminanceCustom;
  const ChainCase cases[] = {
      {"display", 1, false, false, -1, illuminant, custom, false, {kInstruction, kTestPatches, kDiffuser}, true},
      {"basic display", 3, false, false, -1, illuminant, custom, false, {kInstruction, kTestPatches, kDiffuser}, true},
      {"pre-calibration",
       3,
       false,
       false,
       -1,
       illuminant,
       custom,
       true,
       {kInstruction, "DisplayContrastClipTestView", "DisplayMaxContrastPageView", "DisplayMeasurePreCalContrastView",
        "DisplayWhitePointView", "DisplayMeasurePreCalBrightnessView", kTestPatches, kDiffuser},
       true},
      {"flare and room light, none known",
       1,
       true,
       true,
       -1,
       DisplayProfileOptionsInfo::Measured,
       custom,
       false,
       {kAmbient, kFlare, kInstruction, kTestPatches, kDiffuser},
       true},
      {"room light known, white measured: flare first",
       1,
       true,
       false,
       50,
       DisplayProfileOptionsInfo::MeasuredFile,
       custom,
       false,
       {kFlare, kInstruction, kTestPatches, kDiffuser},
       true},
      {"room light only", 1, false, true, -1, illuminant, custom, false, {kAmbient, kInstruction, kTestPatches, kDiffuser}, true},
      {"room light known, luminance from the white",
       1,
       false,
       true,
       50,
       illuminant,
       DisplayProfileOptionsInfo::LuminanceSameAsWhite,
       false,
       {kInstruction, kTestPatches, kDiffuser},
       true},
      {"room light known, luminance to be read", 1, false, true, 50, illuminant, custom, false,
       {kAmbient, kInstruction, kTestPatches, kDiffuser}, true},
      {"projector", 2, true, true, 50, illuminant, custom, false,
       {kAmbient, kFlare, kInstruction, "QeD3DisplayProjectorAngleFinderPageView", kTestPatches}, true},
      {"basic projector", 4, false, false, -1, illuminant, custom, true,
       {kInstruction, "QeD3DisplayProjectorAngleFinderPageView", kTestPatches}, true},
      {"display QA", 10, true, true, -1, illuminant, custom, false, {kInstruction, "DisplayMeasureQAPatchesView"}, true},
      {"projector QA", 12, true, true, -1, illuminant, custom, false, {kInstruction, "DisplayMeasureQAPatchesView"}, true},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 0);
    options.veilguard = c.veilguard;
    options.lumisense = c.lumisense;
    options.ambientLux = c.lux;
    options.whitePointKind = c.whiteKind;
    options.luminanceKind = c.luminanceKind;
    QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
    QSignalSpy complete(host.get(), &FullScreenStackedWidget::sgProcessComplete);
    EXPECT_EQ(runChain(false, c.preCal).join(", ").toStdString(), c.pages.join(", ").toStdString());
    EXPECT_FALSE(host->isVisible());
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done.first().at(0).toBool(), c.result);
    EXPECT_EQ(complete.size(), 1);
    // The run over, no page is current and the host holds none.
    EXPECT_EQ(factory->currentPage(), nullptr);
    EXPECT_EQ(host->count(), 0);
  }
}

TEST_F(PageChain, GoingBackEndsTheRunAsTheLeftPageSays) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  struct BackCase {
    const char* name;
    int workflowType;
    bool flareAndRoomLight;
    bool preCal;
    int nexts;  // pages passed with Next before the one left with Previous
    const char* leftPage;
    bool result;
  };
  const BackCase cases[] = {
      {"room light", 1, true, false, 0, "QeD3DisplayAmbientPageView", true},
      {"flare", 1, true, false, 1, "QeD3DisplayFlarePageView", true},
      {"instruction", 1, false, false, 0, "QeD3DisplayInstructionPageView", false},
      {"failed test patches", 1, false, false, 1, "QeD3DisplayMeasureTestPatchesView", false},
      // The profile is built: leaving the last page still ends the run as done.
      {"diffuser", 1, false, false, 2, "QeD3DisplayInstructionAmbientView", true},
      {"angle finder", 2, false, false, 1, "QeD3DisplayProjectorAngleFinderPageView", false},
      {"failed QA", 10, false, false, 1, "DisplayMeasureQAPatchesView", false},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 0);
    options.veilguard = options.lumisense = c.flareAndRoomLight;
    options.ambientLux = -1;
    QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
    QSignalSpy complete(host.get(), &FullScreenStackedWidget::sgProcessComplete);
    std::vector<ePageAction> actions(size_t(c.nexts), PageActionNext);
    actions.push_back(PageActionBack);
    const QStringList shown = runChain(false, c.preCal, actions);
    ASSERT_EQ(shown.size(), c.nexts + 1) << shown.join(", ").toStdString();
    EXPECT_EQ(shown.last().toStdString(), c.leftPage);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 2000));
    EXPECT_EQ(done.first().at(0).toBool(), c.result);
    EXPECT_EQ(complete.size(), 1);
    EXPECT_FALSE(host->isVisible());
  }
}

// Previous on a page of the manual adjustment goes back one page, not out of
// the run: from the brightness page back to the instruction page, whose
// Previous ends the run.
TEST_F(PageChain, PreviousOnTheManualAdjustmentsPagesGoesBackOnePage) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.veilguard = options.lumisense = false;
  options.contrastClipResult = false;
  QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  const QStringList shown = runChain(false, true, {PageActionNext, PageActionNext, PageActionNext, PageActionNext,
                                                   PageActionNext, PageActionBack});
  EXPECT_EQ(shown.join(", ").toStdString(),
            "QeD3DisplayInstructionPageView, DisplayContrastClipTestView, DisplayMaxContrastPageView, "
            "DisplayMeasurePreCalContrastView, DisplayWhitePointView, DisplayMeasurePreCalBrightnessView, "
            "DisplayWhitePointView, DisplayMeasurePreCalContrastView, DisplayMaxContrastPageView, "
            "DisplayContrastClipTestView, QeD3DisplayInstructionPageView");
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 2000));
  EXPECT_FALSE(done.first().at(0).toBool()) << "nothing measured";
  EXPECT_FALSE(host->isVisible());
}

// Esc presses the way back the page in view offers: Previous on the
// brightness page, Cancel on the test patches; nothing while a page offers
// none. On the brightness page the user may press it as soon as Previous
// shows, or once the loop's readings show the luminance: a reading is then
// out, and the page goes back once it has landed.
TEST_F(PageChain, EscPressesTheWayBackThePageOffers) {
  for (const bool onceReading : {false, true}) {
    SCOPED_TRACE(onceReading ? "Esc once the luminance shows" : "Esc as Previous shows");
    useInstrument("Qe Display 3", kQeDisplayDeviceName);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    options.veilguard = options.lumisense = false;
    options.contrastClipResult = false;
    options.pageFlagB = true;
    host->showOnScreen(0, false, true);
    ASSERT_NO_FATAL_FAILURE(endPagesByNext(5));
    auto* brightness = qobject_cast<DisplayMeasurePreCalBrightnessView*>(host->currentPage());
    ASSERT_NE(brightness, nullptr);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return brightness->wayBack() != nullptr; }, 2000));
    if (onceReading)
      ASSERT_TRUE(vdt::test::runEventsUntil(
          [&] { return brightness->measuredLabel()->text() != QLatin1String("---"); }, 10000))
          << "the page's readings never showed";
    QTest::keyClick(host.get(), Qt::Key_Escape);
    ASSERT_TRUE(vdt::test::runEventsUntil(
        [&] { return host->currentPage() && className(host->currentPage()) == "DisplayWhitePointView"; }, 10000))
        << className(host->currentPage()).toStdString();
    EXPECT_TRUE(host->isVisible());

    // No way back while none is offered: Esc leaves the page as it is.
    BaseDeviceView* whitePoint = host->currentPage();
    for (QAbstractButton* button : whitePoint->findChildren<QAbstractButton*>(QStringLiteral("previousButton")))
      button->setEnabled(false);
    EXPECT_EQ(whitePoint->wayBack(), nullptr);
    QTest::keyClick(host.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->currentPage(), whitePoint);
    host.reset();
    factory.reset();
    instrtest::detachAndSettle();
  }
}

// The run's first page offers its way out from the start, before the
// instrument is ready: Esc there ends the run.
TEST_F(PageChain, EscOnTheInstructionPageEndsTheRun) {
  useInstrument("Za Dav 3", kZaDav3SADeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.veilguard = options.lumisense = false;
  QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0, false, false);
  auto* page = qobject_cast<DisplayInstructionPageView*>(host->currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->wayBack(), nullptr);
  QTest::keyClick(host.get(), Qt::Key_Escape);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 2000));
  EXPECT_FALSE(done.first().at(0).toBool());
  EXPECT_FALSE(host->isVisible());
}

// The profile page's "Profile saved successfully." notice has no parent and
// blocks no window: the user may start a run from the main window while it
// is up. The run closes it, so that the instrument never reads the box; a
// question up at that moment is left for the user.
TEST_F(PageChain, ARunStartedUnderTheSavedProfileNoticeClosesIt) {
  useInstrument("Za Dav 3", kZaDav3SADeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.veilguard = options.lumisense = false;
  // The boxes as the user sees them, not scripted.
  ConfirmationMessage::setRunner(nullptr);
  const QString saved = QStringLiteral("Profile saved successfully.\nClick \"Ok\" to dismiss this dialog,\nthen "
                                       "click \"Home\" button to continue.");
  ConfirmationMessage question(QMessageBox::Question, QStringLiteral("Ondrana"), QStringLiteral("Keep it?"), QString(),
                               QMessageBox::Yes | QMessageBox::No);
  question.show();
  QPointer<ConfirmationMessage> notice;
  bool noticeShown = false, runShown = false, noticeAboveTheRun = true, questionLeft = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<ConfirmationMessage*>(window); box && box->isVisible() && box->text() == saved)
        notice = box;
    noticeShown = !notice.isNull();
    host->showOnScreen(0, false, false);
    runShown = host->isVisible() && host->currentPage() != nullptr;
    noticeAboveTheRun = notice && notice->isVisible();
    questionLeft = question.isVisible();
    // The run's own questions are answered as in the other runs here.
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
    // Without the mend the box would hold the test in its loop.
    if (notice && notice->isVisible())
      notice->reject();
  });
  Utilities::showMessageWithDontAsk(saved, QString(), QStringLiteral("Don't show me this message again."));
  EXPECT_TRUE(noticeShown) << "the notice never showed";
  EXPECT_TRUE(runShown);
  EXPECT_FALSE(noticeAboveTheRun) << "the notice stayed above the run window";
  EXPECT_TRUE(questionLeft);
  question.hide();
  QTest::keyClick(host.get(), Qt::Key_Escape);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !host->isVisible(); }, 2000));
}

// The diffuser page waits for the diffuser over the lens, but never holds the
// user: its Cancel, or Esc, ends the run as going back does.
TEST_F(PageChain, CancelOrEscOnTheDiffuserPageEndsTheRunAsGoingBackDoes) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.veilguard = options.lumisense = false;
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "Cancel");
    QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
    QSignalSpy complete(host.get(), &FullScreenStackedWidget::sgProcessComplete);
    host->showOnScreen(0, false, false);
    // The instruction and test-patch pages end by their own signals.
    ASSERT_NO_FATAL_FAILURE(endPagesByNext(2));
    auto* page = qobject_cast<QeD3DisplayInstructionAmbientView*>(host->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->isVisible(); }, 2000));
    // The diffuser is away from the lens: no Next, but a way out.
    EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled());
    QPushButton* cancel = page->cancelButton();
    ASSERT_TRUE(cancel->isVisible() && cancel->isEnabled());
    EXPECT_EQ(cancel->text(), "Cancel");
    if (escape) {
      host->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
      QTest::keyClick(page, Qt::Key_Escape);
    } else {
      QTest::mouseClick(cancel, Qt::LeftButton);
    }
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 2000));
    EXPECT_TRUE(done.first().at(0).toBool()) << "the profile is measured by then";
    EXPECT_EQ(complete.size(), 1);
    EXPECT_FALSE(host->isVisible());
    EXPECT_EQ(instrtest::ledPattern("Qed3"), "PULSE 7.5 1.4 128") << "the indicator asks for nothing more";
  }
}

TEST_F(PageChain, TheHandheldsPagesAreItsOwnAndItHasNoDiffuserPage) {
  useInstrument("Za Dav 3", kZaDav3SADeviceName);
  ASSERT_TRUE(factory->isDefaultDeviceConnected());
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.veilguard = options.lumisense = true;
  options.ambientLux = -1;
  QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  EXPECT_EQ(runChain(false, false).join(", ").toStdString(),
            "ZaDav3DisplayAmbientPageView, ZaDav3DisplayFlarePageView, ZaDavDisplayInstructionPageView, "
            "DisplayMeasureTestPatchesView");
  ASSERT_EQ(done.size(), 1);
  EXPECT_TRUE(done.first().at(0).toBool());
}

TEST_F(PageChain, WithDispilotTheCalibrationsResultChoosesTheNextPage) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  // The dispilot page wins over pre-calibration; without a monitor
  // controller (none on this system) its calibration fails at once and the
  // manual pre-calibration follows.
  host->showOnScreen(0, true, true);
  BaseDeviceView* instruction = host->currentPage();
  ASSERT_NE(instruction, nullptr);
  QStringList shown;
  QObject::connect(host.get(), &QStackedWidget::currentChanged, [&] {
    if (host->currentPage())
      shown << className(host->currentPage());
  });
  endPage(instruction, PageActionNext);
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return host->currentPage() && className(host->currentPage()) == "DisplayContrastClipTestView"; }, 5000));
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.first(), "DisplayDDCPageView");
  EXPECT_TRUE(host->isVisible());
  // Every failed calibration goes on with the manual pre-calibration.
  for (int failure : {2, 3, 4}) {
    SCOPED_TRACE(failure);
    host->onCalibrationDone(failure, 7);
    EXPECT_EQ(className(host->currentPage()), "DisplayContrastClipTestView");
    EXPECT_EQ(factory->currentPage(), host->currentPage());
  }
  // A good one with the test patches.
  host->onCalibrationDone(1);
  EXPECT_EQ(className(host->currentPage()), kTestPatches);
  QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  endPage(host->currentPage(), PageActionBack);
  ASSERT_EQ(done.size(), 1);
  EXPECT_FALSE(done.first().at(0).toBool());
}

TEST_F(PageChain, PagesTheFactoryDestroysLeaveTheHostWithoutThemAndTheNextRunStartsAfresh) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  host->showOnScreen(0, false, false);
  QPointer<BaseDeviceView> first = host->currentPage();
  ASSERT_TRUE(first);
  endPage(first, PageActionNext);
  QPointer<BaseDeviceView> patches = host->currentPage();
  ASSERT_EQ(className(patches), kTestPatches);
  // Another default instrument chosen mid-run: the pages made for the
  // colorimeter go, the host keeps no pointer to them.
  factory->onDefaultDisplayDeviceChanged();
  EXPECT_FALSE(patches);
  EXPECT_EQ(factory->currentPage(), nullptr);
  EXPECT_EQ(host->currentPage(), nullptr);
  // Showing the host again starts the chain from its beginning on a new page.
  host->showOnScreen(0, false, false);
  ASSERT_NE(host->currentPage(), nullptr);
  EXPECT_EQ(className(host->currentPage()), kInstruction);
  EXPECT_NE(host->currentPage(), first.data());
  EXPECT_EQ(host->count(), 1);
  // And again while shown: the pages go, the chain restarts.
  QPointer<BaseDeviceView> second = host->currentPage();
  host->showOnScreen(0, false, false);
  EXPECT_EQ(className(host->currentPage()), kInstruction);
  EXPECT_NE(host->currentPage(), second.data());
  EXPECT_EQ(host->count(), 1);
  host->hide();
  EXPECT_EQ(host->count(), 0);
}

// The run's window asks the window system for the whole screen without a
// frame (under a window manager: _NET_WM_STATE_FULLSCREEN, no title bar),
// not for a maximised window, also when shown again.
TEST_F(PageChain, TheRunWindowIsFullScreenWithoutAFrame) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(show);
    host->showOnScreen(0, false, false);
    ASSERT_TRUE(host->isVisible());
    ASSERT_NE(host->windowHandle(), nullptr);
    EXPECT_EQ(host->windowState(), Qt::WindowFullScreen);
    EXPECT_EQ(host->windowHandle()->windowState(), Qt::WindowFullScreen);
    EXPECT_TRUE(host->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(host->windowFlags() & Qt::WindowStaysOnTopHint);
  }
  host->hide();
}

TEST_F(PageChain, AScreenIndexOutsideTheListTakesThePrimaryScreenWithoutAMainWindow) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  mainWindow.hide();
  delete mainWindow.findChild<QMenuBar*>();
  for (int index : {-1, 0, 7}) {
    SCOPED_TRACE(index);
    host->showOnScreen(index, false, false);
    EXPECT_TRUE(host->isVisible());
    ASSERT_NE(host->windowHandle(), nullptr);
    EXPECT_EQ(host->windowHandle()->screen(), QGuiApplication::primaryScreen());
    EXPECT_EQ(host->size(), QGuiApplication::primaryScreen()->geometry().size());
    host->hide();
  }
}

TEST_F(PageChain, TheFactoryKeepsItsPagesPerInstrumentAndOnlyTheCurrentPageHearsTheInstrument) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  ASSERT_EQ(factory->connectedControllers().size(), 1u);
  // The test-patch and instruction pages are new for every run, the others
  // kept.
  QPointer<DisplayMeasureTestPatchesView> firstPatches = factory->createMeasureTestPatchesView();
  QPointer<DisplayMeasureTestPatchesView> secondPatches = factory->createMeasureTestPatchesView();
  ASSERT_TRUE(secondPatches);
  EXPECT_FALSE(firstPatches);
  EXPECT_EQ(factory->currentPage(), secondPatches.data());
  EXPECT_EQ(factory->createContrastClipTestView(), factory->createContrastClipTestView());
  EXPECT_EQ(factory->createFlarePageView(), factory->createFlarePageView());
  EXPECT_EQ(className(factory->createAmbientPageView()), kAmbient);
  // The dispilot page needs only some instrument.
  EXPECT_EQ(className(factory->createDispilotPageView()), "DisplayDDCPageView");

  // A reading the colorimeter reports reaches the current page alone.
  DisplayFlarePageView* flare = factory->createFlarePageView();
  QSignalSpy flareEnds(flare, &BaseDeviceView::sgChangePage);
  factory->clearCurrentPage();
  KorvelDevice::DeviceController* colorimeter = factory->connectedControllers().front();
  factory->deviceControllerStepChanged(colorimeter, 6);
  EXPECT_TRUE(flareEnds.isEmpty());
  factory->setCurrentPage(flare);
  factory->deviceControllerStepChanged(colorimeter, 6);
  EXPECT_EQ(flareEnds.size(), 1);

  // The default instrument set to the older handheld, which is not
  // attached: only the pages that need no particular instrument remain.
  DeviceSettings::instance()->setDefaultDisplayDeviceName(kZaDav2DeviceName);
  EXPECT_FALSE(factory->isDefaultDeviceConnected());
  EXPECT_EQ(factory->createInstructionPageView(), nullptr);
  EXPECT_EQ(factory->createMeasureTestPatchesView(), nullptr);
  EXPECT_EQ(factory->createFlarePageView(), nullptr);
  EXPECT_EQ(factory->createAmbientPageView(), nullptr);
  EXPECT_EQ(factory->createContrastClipTestView(), nullptr);
  EXPECT_EQ(factory->createProjectorAngleFinderView(), nullptr);
  EXPECT_EQ(factory->createMeasureQAPatchesView(), nullptr);
  EXPECT_EQ(factory->createUniformityPageView(), nullptr);
  EXPECT_NE(factory->createMaxContrastView(), nullptr);
  EXPECT_NE(factory->createDiffuserInstructionsView(), nullptr);
  EXPECT_NE(factory->createDispilotPageView(), nullptr);

  // The colorimeter taken away: nothing is connected any more.
  DeviceSettings::instance()->setDefaultDisplayDeviceName(kQeDisplayDeviceName);
  instrtest::detachAndSettle();
  instrtest::runUntilIdle();
  EXPECT_TRUE(factory->connectedControllers().empty());
  EXPECT_EQ(factory->createMaxContrastView(), nullptr);
  EXPECT_EQ(factory->createDispilotPageView(), nullptr);
}

TEST_F(PageChain, AUniformityRunHandsTheCorrectionToTheTestPatchesPageThenMeasuresWhiteAndBlack) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayUniformity, 0);
  QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  QSignalSpy complete(host.get(), &FullScreenStackedWidget::sgProcessComplete);
  host->showOnScreen(0);
  // The grid page shows first and waits for its cells.
  auto* grid = host->findChild<DisplayUniformityPageView*>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(className(grid), "QeD3DisplayUniformityPageView");
  EXPECT_EQ(host->currentPage(), grid);
  // After its last cell, with the correction asked for, it starts the
  // monitor's correction: the test-patch page shows meanwhile.
  emit grid->sgUniformityCorrectionStart();
  EXPECT_EQ(className(host->currentPage()), kTestPatches);
  emit grid->sgUniformityCorrectionComplete(true);
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return host->currentPage() && className(host->currentPage()) == kInstruction; }, 2000));
  auto* instruction = qobject_cast<DisplayInstructionPageView*>(host->currentPage());
  ASSERT_NE(instruction, nullptr);
  EXPECT_FALSE(instruction->pageModel()->storesNativeLuminance());
  // Its Next measures white and black on the test-patch page; the grid's
  // Next ends the run.
  emit instruction->sgChangePage(PageActionNext, WorkflowKind::DisplayUniformity);
  EXPECT_TRUE(host->isVisible());
  EXPECT_TRUE(done.isEmpty());
  emit grid->sgChangePage(PageActionNext, WorkflowKind::DisplayUniformity);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 2000));
  EXPECT_TRUE(done.first().at(0).toBool());
  EXPECT_EQ(complete.size(), 1);
  EXPECT_FALSE(host->isVisible());
}

// The host shows its grid page before its layout sizes it: the grid, where
// the user sees the first ring, is laid out for the whole screen from the
// start, so that nothing moves after the user has begun.
TEST_F(PageChain, TheUniformityGridIsLaidOutForTheWholeScreenWhenItShows) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayUniformity, 0);
  host->showOnScreen(0);
  auto* grid = qobject_cast<DisplayUniformityPageView*>(host->currentPage());
  ASSERT_NE(grid, nullptr);
  ASSERT_FALSE(grid->cells().isEmpty());
  const QSize screenSize = QGuiApplication::screens().front()->geometry().size();
  EXPECT_EQ(grid->cells()[0].rect.size(), QSize(screenSize.width() / 3, screenSize.height() / 3));
  const QList<UniformityCell> laidOut = grid->cells();
  // The host may still settle by a few pixels; the cells keep their order
  // and stay where they were shown.
  QCoreApplication::processEvents();
  ASSERT_EQ(grid->cells().size(), laidOut.size());
  for (int k = 0; k < laidOut.size(); ++k) {
    EXPECT_EQ(std::make_pair(grid->cells()[k].row, grid->cells()[k].column),
              std::make_pair(laidOut[k].row, laidOut[k].column));
    EXPECT_LE((grid->cells()[k].rect.center() - laidOut[k].rect.center()).manhattanLength(), 8) << k;
  }
}

// The instruction page of a real run: the host shows it, the colorimeter on
// the panel reads the black and the white the page paints, and the run goes
// on only when the instrument sees the screen.
TEST_F(PageChain, TheInstructionPagesTestLetsTheRunGoOnOnlyWithTheInstrumentOnTheScreen) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.veilguard = options.lumisense = false;
  options.nativeLuminance = -1;
  // Manual pre-calibration: the page asks for the display's controls.
  options.pageFlagB = true;
  // The instrument at its measuring step, as the measurement page leaves it;
  // the simulation answers while the event loop runs.
  KorvelDevice::DeviceController* controller =
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
  ASSERT_NE(controller, nullptr);
  if (controller->currentStep() == 1)
    controller->proceed();
  instrtest::runUntilIdle();
  QTimer pump;
  QObject::connect(&pump, &QTimer::timeout, [] { instrtest::runUntilIdle(); });
  pump.start(2);
  host->showOnScreen(0, false, true);
  auto* page = qobject_cast<DisplayInstructionPageView*>(host->currentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(className(page), kInstruction);
  MonitorCalibrationIndicatorWindow* window = page->indicatorWindow();
  // The resting-flat reminder answered, the colorimeter's page offers Next.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return window->nextButton()->isEnabled(); }, 3000));
  EXPECT_TRUE(page->adjustmentPanel()->isVisibleTo(page));
  EXPECT_EQ(page->instructionLabel()->text(), "1. Please hang the device at the center of the display and press Next.");
  EXPECT_EQ(page->step3Label()->text(), "3. Choose the settings that are manually adjustable on your display:");
  EXPECT_FALSE(page->warningLabel()->isVisibleTo(page));
  page->grab().save(vdt::test::picturePath(QStringLiteral("q4-instruction-page.png")));
  window->grab().save(vdt::test::picturePath(QStringLiteral("q4-instruction-window.png")));
  // A box the user clears goes into the display's record at once.
  ASSERT_TRUE(page->rgbBox()->isChecked());
  page->rgbBox()->click();
  EXPECT_FALSE(DeviceProfileRecordManager::instance()->record(0, options.displayId).rgbGains);
  EXPECT_FALSE(options.adjustRGBGains);
  page->rgbBox()->click();

  // Off the screen: the instrument sees no light, the test fails.
  instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), -100000, -100000);
  const int logged = logFileText("DisplayLogger.txt").size();
  window->nextButton()->click();
  EXPECT_FALSE(window->nextButton()->isEnabled());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->warningLabel()->isVisibleTo(page); }, 5000))
      << logFileText("DisplayLogger.txt").mid(logged).toStdString();
  EXPECT_EQ(page->warningLabel()->text(), "Device not detected!!!\nEnsure that device is positioned correctly.");
  EXPECT_EQ(host->currentPage(), page) << "the page waits for the instrument";
  EXPECT_TRUE(window->nextButton()->isEnabled());
  EXPECT_TRUE(window->previousButton()->isEnabled());
  EXPECT_TRUE(page->pictureLabel()->isVisibleTo(page));
  EXPECT_EQ(options.nativeLuminance, -1);
  const QString failed = logFileText("DisplayLogger.txt").mid(logged);
  EXPECT_TRUE(failed.contains("Puck on screen test: Black Y = 0, White Y = 0, Delta = 0")) << failed.toStdString();
  page->grab().save(vdt::test::picturePath(QStringLiteral("q4-instruction-not-detected.png")));
  window->grab().save(vdt::test::picturePath(QStringLiteral("q4-instruction-window-not-detected.png")));

  // Back on the screen, Next reads both patches again and the run goes on.
  instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), screen.center().x(),
                    screen.center().y());
  window->nextButton()->click();
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return host->currentPage() && className(host->currentPage()) == "DisplayContrastClipTestView"; }, 5000));
  EXPECT_GT(options.nativeLuminance, 10);
  EXPECT_LT(options.nativeLuminance, 1000);
  // The white reading is the screen's white for the display conversions.
  EXPECT_EQ(int(KvCT::XYZColorValue::whitePoint(KvCT::ColorValue::currentDisplay()).Y()), options.nativeLuminance);
  // Back to the instruction page, and out of the run from there.
  QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  endPage(host->currentPage(), PageActionBack);
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return host->currentPage() && className(host->currentPage()) == kInstruction; }, 2000));
  endPage(host->currentPage(), PageActionBack);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 2000));
}

// A display needing no manual contrast step: the host's maximum-contrast page
// passes the run straight on (as the contrast page does).
TEST_F(PageChain, TheMaximumContrastPageIsPassedWhenTheClipTestPassed) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.veilguard = options.lumisense = false;
  options.contrastClipResult = true;
  const QStringList shown = runChain(false, true, {PageActionNext, PageActionNext, PageActionBack});
  options.contrastClipResult = false;
  // Going back, it passes the step back to the clip test.
  EXPECT_EQ(shown.join(", ").toStdString(),
            "QeD3DisplayInstructionPageView, DisplayContrastClipTestView, DisplayWhitePointView, "
            "DisplayContrastClipTestView, QeD3DisplayInstructionPageView");
}

// Needed, the page asks for the maximum contrast on the main window's screen;
// its Previous goes back to the clip test.
TEST_F(PageChain, TheMaximumContrastPagesPreviousGoesBackToTheClipTest) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.veilguard = options.lumisense = false;
  options.pageFlagB = true;
  options.contrastClipResult = false;
  QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0, false, true);
  ASSERT_NO_FATAL_FAILURE(endPagesByNext(2));
  auto* page = qobject_cast<DisplayMaxContrastPageView*>(host->currentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->size(), screen.size());
  EXPECT_EQ(page->indicatorWindow()->pos(), QPoint(0, 0));
  EXPECT_EQ(page->instructionLabel()->text(),
            "Set the contrast of your display to its maximum using your display's control panel.");
  host->grab().save(vdt::test::picturePath(QStringLiteral("q4-max-contrast-page.png")));
  page->indicatorWindow()->grab().save(vdt::test::picturePath(QStringLiteral("q4-max-contrast-window.png")));
  page->indicatorWindow()->previousButton()->click();
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return host->currentPage() && className(host->currentPage()) == "DisplayContrastClipTestView"; }, 2000));
  EXPECT_TRUE(done.isEmpty());
  EXPECT_TRUE(host->isVisible());
}
