// The head-mismatch dialog and the connection reset against the simulated
// instruments: the handheld refuses a reading for its head, the dialog
// answers the page; the reset trigger takes the instruments away and back.
// Each test runs in a process of its own, so the shared controllers start
// fresh.

#include "widgets/ConfirmationMessage.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceIdentifiers.h"
#include "widgets/DeviceStatus.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/M3MismatchDialog.h"
#include "settings/MessagePresenter.h"
#include "widgets/ReconnectWidget.h"
#include "widgets/TitleWidget.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using KorvelDevice::DeviceController;
using KorvelDevice::ZaDav3DeviceController;

// Records the steps of a controller and keeps a page's online record, as a
// measurement page does.
class OnlineFollower : public KorvelDevice::IDeviceControllerListener {
 public:
  // The status is held by reference, so it must outlive the follower; a test declares it first and
  // the follower after it.
  explicit OnlineFollower(DeviceStatus& status) : status_(status) {}
  void deviceControllerStepChanged(DeviceController*, KorvelDevice::DeviceControllerStep step) override {
    steps.push_back(step);
    // Step 0 counts as offline and every other step as online, which is why the reconnect test
    // reads a last step of 0 as the instrument having gone.
    status_.setDeviceOnline(step != 0);
  }
  void deviceControllerDidReceiveMeasurement(DeviceController*, const std::vector<KorvelDevice::Measurement>&) override {}
  void deviceControllerDidBeginCalibration(DeviceController*) override {}
  void deviceControllerDidCalibrate(DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(DeviceController*, const std::string&) override {}
  void deviceControllerCalibrationStatusChanged(DeviceController*, int) override {}
  void deviceControllerError(DeviceController*, int) override {}
  void deviceControllerAttributesChanged(DeviceController*, const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(DeviceController*) override {}
  std::vector<KorvelDevice::DeviceControllerStep> steps;

 private:
  DeviceStatus& status_;
};

// A test calls start(), then sets a head or a mode, which lets the events run, and then settle(),
// which lets the dialog open and answers it. Refusal and showing are kept apart so that a test can
// look at the dialog in between.
class HeadMismatch : public ::testing::Test {
 protected:
  // Starts the framework with these instruments; then the dialog listens.
  void start(const char* models, int workflowType) {
    // The models are named before the shared center is asked for, and the workflow is set before
    // the dialog is built.
    instrtest::useSimulator(models);
    KorvelDevice::DeviceCenter::sharedInstance();
    instrtest::runUntilIdle();
    WorkflowModel::setWorkflowType(toWorkflowKind(workflowType), 1);
    dialog = std::make_unique<M3MismatchDialog>(0, nullptr);
    instrtest::runUntilIdle();
    // The lookup gives the general controller type. The cast yields null for an absent controller
    // as well as for one of another type, so the one assertion covers both.
    handheld = dynamic_cast<ZaDav3DeviceController*>(
        DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()));
    ASSERT_NE(handheld, nullptr);
    // The spies are attached last, so signals sent while the dialog was built and the instruments
    // settled are not in their counts.
    cancelled = std::make_unique<QSignalSpy>(dialog.get(), &M3MismatchDialog::sgCancelMeasurement);
    wentHome = std::make_unique<QSignalSpy>(dialog.get(), &M3MismatchDialog::sgGoHomeAndUpdateLabels);
  }
  void TearDown() override {
    // The instruments go while the dialog still exists, so whatever the detaching reports still
    // finds a live listener. Resetting the dialog first would turn that order round.
    instrtest::detachAndSettle();
    dialog.reset();
  }

  // The device is named without the model suffix: an instrument started as "Za Dav 3 LA" is
  // addressed as "Za Dav 3". Events are run before returning, so currentHead and the banner can be
  // read straight after the call.
  static void setHead(const char* device, const char* head) {
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetHead), device, head));
    instrtest::runUntilIdle();
  }
  void selectModeAndMeasure(const std::string& mode) {
    handheld->setMode(mode);
    instrtest::runUntilIdle();
    // The dialog judges an error by the mode it has heard of, so that mode must have reached it
    // before the reading is refused. Without this check a missing dialog could be blamed on the
    // wrong cause.
    ASSERT_EQ(dialog->deviceMode(), mode);
    handheld->measure();
    instrtest::runUntilIdle();
  }
  // Lets the queued showing run; while the dialog is open, act() answers it.
  // Returns whether the dialog was shown.
  bool settle(const std::function<void()>& act) {
    bool shown = false;
    // A timer does the answering because it also fires from an event loop that an open dialog runs
    // within processEvents. Code placed after processEvents would not be reached until such a
    // dialog had closed.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (!dialog->isVisible() || shown)
        return;
      // Set before act() runs, because act() may process events itself, as detaching does; a
      // further tick with the dialog still visible would otherwise answer it twice.
      shown = true;
      // Picture and text are taken before the answer closes the dialog. The cache key stands for
      // the pixmap's contents, so a copy of the same pixmap compares equal. If no dialog shows,
      // both fields keep their earlier values.
      seenPicture = dialog->findChild<QLabel*>(QStringLiteral("imageLabel"))->pixmap(Qt::ReturnByValue).cacheKey();
      seenMessage = dialog->findChild<QLabel*>(QStringLiteral("mismatchLabel"))->text();
      act();
    });
    watcher.start();
    // The rounds bound the wait when nothing opens: processEvents returns once no event is pending
    // or after 10 ms, so idle rounds end early and a false result comes quickly.
    for (int i = 0; i < 20; ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return shown;
  }
  void clickButton(QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBoxMismatchDlg"))->button(which)->click();
  }
  QString bannerText() const { return dialog->findChild<TitleWidget*>(QStringLiteral("titleWidget"))->textLabel()->text(); }

  std::unique_ptr<M3MismatchDialog> dialog;
  // Not owned by the fixture, which only borrows the framework's controller and does not delete
  // it.
  ZaDav3DeviceController* handheld = nullptr;
  std::unique_ptr<QSignalSpy> cancelled;
  std::unique_ptr<QSignalSpy> wentHome;
  qint64 seenPicture = 0;
  QString seenMessage;
};

TEST_F(HeadMismatch, AnM3ReadingWithTheStandardHeadAsksForTheM3HeadAndCloseCancels) {
  // The simulated "Za Dav 3 LA" reports itself as "ZaDav 3 PLUS". The plain "Za Dav 3" reports
  // "ZaDav 3" and gets no dialog, so the choice of model matters to most tests here.
  start("Za Dav 3 LA", 20);
  EXPECT_EQ(handheld->modelName(), "ZaDav 3 PLUS");
  EXPECT_EQ(dialog->currentHead, KorvelDevice::kKvDeviceZaDavDeviceStandardHead());
  EXPECT_EQ(bannerText(), QStringLiteral("Standard filter attached"));
  // Puts the dialog into its measuring state, so that the later isMeasuring() check shows closing
  // has ended the measurement and not that none was begun.
  dialog->onStartMeasurement();
  selectModeAndMeasure(KorvelDevice::kKvDeviceModeSpotM3Reflectance());
  // Nothing opens inside the controller's callback.
  EXPECT_FALSE(dialog->isVisible());

  // The Ok button carries the text "Close" and the Cancel button "Home". Ok therefore raises the
  // cancel signal, and Cancel the go-home signal.
  EXPECT_TRUE(settle([this] { clickButton(QDialogButtonBox::Ok); }));
  EXPECT_EQ(seenMessage, M3MismatchDialog::messageText(3));
  EXPECT_EQ(seenPicture, dialog->displayedPicture(M3MismatchDialog::StandardToM3).cacheKey());
  EXPECT_FALSE(dialog->displayedPicture(M3MismatchDialog::StandardToM3).isNull());
  EXPECT_GT(dialog->displayedPicture(M3MismatchDialog::StandardToM3).width(), 200)
      << "scaled to the shown dialog's label, not the hidden one";
  EXPECT_EQ(cancelled->count(), 1);
  EXPECT_EQ(wentHome->count(), 0);
  EXPECT_FALSE(dialog->isMeasuring());
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(HeadMismatch, TheInstrumentGoingAwayClosesTheOpenDialogAsClose) {
  start("Za Dav 3 LA", 20);
  selectModeAndMeasure(KorvelDevice::kKvDeviceModeScanningM3Reflectance());
  // No button is pressed: the answer given to the open dialog is the loss of the instrument. The
  // single cancel signal thus comes from the dialog's own reaction, which also clears its head and
  // mode.
  EXPECT_TRUE(settle([] { instrtest::detachAndSettle(); }));
  EXPECT_EQ(cancelled->count(), 1);
  EXPECT_EQ(wentHome->count(), 0);
  EXPECT_EQ(dialog->currentHead, KorvelDevice::kKvDeviceZaDavDeviceNoHead());
  EXPECT_TRUE(dialog->deviceMode().empty());
}

TEST_F(HeadMismatch, EscapeActsAsHome) {
  start("Za Dav 3 LA", 20);
  selectModeAndMeasure(KorvelDevice::kKvDeviceModeSpotM3Reflectance());
  // Escape rejects a QDialog, the same outcome as the button marked "Home", so the go-home signal
  // is expected and no cancel.
  EXPECT_TRUE(settle([this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); }));
  EXPECT_EQ(wentHome->count(), 1);
  EXPECT_EQ(cancelled->count(), 0);
}

TEST_F(HeadMismatch, TheAmbientModeWithTheStandardHeadAsksForTheAmbientHead) {
  start("Za Dav 3 LA", 20);
  selectModeAndMeasure(KorvelDevice::kKvDeviceModeSpotAmbientLight());
  // Kind 4 has the ambient picture. This is also the case that leaves by the "Home" button, hence
  // the go-home count.
  EXPECT_TRUE(settle([this] { clickButton(QDialogButtonBox::Cancel); }));
  EXPECT_EQ(seenMessage, M3MismatchDialog::messageText(4));
  EXPECT_EQ(seenPicture, dialog->displayedPicture(M3MismatchDialog::AmbientHead).cacheKey());
  EXPECT_EQ(wentHome->count(), 1);
}

TEST_F(HeadMismatch, AStandardModeWithTheM3HeadIsNotOneOfTheDialogsCodes) {
  // The standard head missing (78) is the page's own error, not this dialog's.
  start("Za Dav 3 LA", 20);
  setHead("Za Dav 3", "M3");
  // Head and banner are checked first, so the silence that follows is known to come from the M3
  // head with a standard mode and not from a head change that had yet to arrive.
  EXPECT_EQ(dialog->currentHead, KorvelDevice::kKvDeviceZaDavDeviceM3Head());
  EXPECT_EQ(bannerText(), QStringLiteral("M3 Polarized filter attached"));
  selectModeAndMeasure(KorvelDevice::kKvDeviceModeSpotReflectance());
  EXPECT_FALSE(settle([this] { clickButton(QDialogButtonBox::Ok); }));
  // A mode change refused with code 4 does ask: for the standard head.
  dialog->deviceControllerError(handheld, 4);
  // The error was handed to the dialog directly, without a reading. It still opens only once
  // events run, so settle() is needed here as well.
  EXPECT_TRUE(settle([this] { clickButton(QDialogButtonBox::Ok); }));
  EXPECT_EQ(seenMessage, M3MismatchDialog::messageText(0));
  EXPECT_EQ(seenPicture, dialog->displayedPicture(M3MismatchDialog::M3ToStandard).cacheKey());
}

TEST_F(HeadMismatch, NoHeadAsksForEither) {
  start("Za Dav 3 LA", 20);
  setHead("Za Dav 3", "None");
  EXPECT_EQ(bannerText(), QStringLiteral("No filter attached"));
  // Same mode and workflow as in the first test, yet kind 1 is shown instead of kind 3: with no
  // head attached, the head decides the message.
  selectModeAndMeasure(KorvelDevice::kKvDeviceModeSpotM3Reflectance());
  EXPECT_TRUE(settle([this] { clickButton(QDialogButtonBox::Ok); }));
  EXPECT_EQ(seenMessage, M3MismatchDialog::messageText(1));
  EXPECT_EQ(seenPicture, dialog->displayedPicture(M3MismatchDialog::NoHead).cacheKey());
}

TEST_F(HeadMismatch, ThePlainModelShowsNothing) {
  start("Za Dav 3", 20);
  EXPECT_EQ(handheld->modelName(), "ZaDav 3");
  // Workflow and mode match the first test; the model alone differs, so the model is what keeps
  // the dialog away.
  selectModeAndMeasure(KorvelDevice::kKvDeviceModeSpotM3Reflectance());
  EXPECT_FALSE(settle([this] { clickButton(QDialogButtonBox::Ok); }));
  EXPECT_EQ(cancelled->count() + wentHome->count(), 0);
}

TEST_F(HeadMismatch, TheDisplayWorkflowsShowNothing) {
  start("Za Dav 3 LA", 1);
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
    selectModeAndMeasure(KorvelDevice::kKvDeviceModeSpotM3Reflectance());
    EXPECT_FALSE(settle([this] { clickButton(QDialogButtonBox::Ok); }));
  }
  // The spies live through all four rounds, so this one sum covers every display workflow. Neither
  // count can be negative, so a zero sum means both are zero.
  EXPECT_EQ(cancelled->count() + wentHome->count(), 0);
  // The same instrument in a printer workflow is asked about.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 1);
  selectModeAndMeasure(KorvelDevice::kKvDeviceModeSpotM3Reflectance());
  // The counter-check: the same instrument, head and mode do open the dialog here, so the silence
  // above was due to the workflow.
  EXPECT_TRUE(settle([this] { clickButton(QDialogButtonBox::Ok); }));
}

TEST_F(HeadMismatch, AnM3ModelessErrorOrNoStateYetIsIgnored) {
  start("Za Dav 3 LA", 20);
  handheld->setMode(KorvelDevice::kKvDeviceModeSpotReflectance());
  instrtest::runUntilIdle();
  dialog->deviceControllerError(handheld, 79);  // 79 without an M3 mode
  EXPECT_FALSE(settle([this] { clickButton(QDialogButtonBox::Ok); }));

  // A reading that failed with 14 in a reflective mode ends the measurement.
  dialog->onStartMeasurement();
  // Code 14 clears the measuring state without opening anything, so the end of a measurement does
  // not depend on a dialog being answered.
  dialog->deviceControllerError(handheld, 14);
  EXPECT_FALSE(dialog->isMeasuring());
  EXPECT_FALSE(settle([this] { clickButton(QDialogButtonBox::Ok); }));

  // Without an instrument heard of, every error is ignored.
  instrtest::detachAndSettle();
  // Detaching empties the mode the dialog remembers. With that state gone, the 80 sent next must
  // open nothing.
  EXPECT_TRUE(dialog->deviceMode().empty());
  dialog->deviceControllerError(handheld, 80);
  EXPECT_FALSE(settle([this] { clickButton(QDialogButtonBox::Ok); }));
}

TEST_F(HeadMismatch, AHeadSwapOffTheLandingPageRenamesTheBannerOnly) {
  start("Za Dav 3 LA", 20);
  // No step is set in this test, unlike the next one, which moves a model to the landing page
  // first. That is the difference between zero head signals here and one there.
  QSignalSpy headChanged(dialog.get(), &M3MismatchDialog::sgHeadChanged);
  setHead("Za Dav 3", "M3");
  setHead("Za Dav 3", "M3");
  EXPECT_EQ(dialog->currentHead, "M3");
  setHead("Za Dav 3", "Ambient");
  // currentHead follows the ambient head although the banner does not, so the banner text cannot
  // be used to tell which head is on.
  EXPECT_EQ(dialog->currentHead, "Ambient");
  // An other head leaves the banner as it was.
  EXPECT_EQ(bannerText(), QStringLiteral("M3 Polarized filter attached"));
  EXPECT_EQ(headChanged.count(), 0);
}

TEST_F(HeadMismatch, OnTheLandingPageHeadsAndStatesAreAnnounced) {
  WorkflowModel model(nullptr, nullptr, nullptr);
  // Set before start(), so the landing page is already current when the dialog is built and hears
  // of the instrument.
  model.setCurrentStep(Step::LandingsPage);
  start("Za Dav 3 LA", 20);
  QSignalSpy headChanged(dialog.get(), &M3MismatchDialog::sgHeadChanged);
  QSignalSpy state(dialog.get(), &M3MismatchDialog::sgDeviceControllerState);
  setHead("Za Dav 3", "M3");
  setHead("Za Dav 3", "M3");
  EXPECT_EQ(headChanged.count(), 1) << "an unchanged head says nothing";
  instrtest::detachAndSettle();
  // A lower bound, because the number of steps a detaching instrument passes through is not what
  // is being tested.
  EXPECT_GE(state.count(), 1);
  EXPECT_EQ(dialog->currentHead, KorvelDevice::kKvDeviceZaDavDeviceNoHead());
}

TEST_F(HeadMismatch, TheThirdTableIsFollowedToo) {
  // start() looks this model up under the same identifier as the others and insists on finding a
  // controller, so the rest of the fixture works unchanged.
  start("Qe Tarvo 3 PLUS", 20);
  EXPECT_EQ(dialog->currentHead, KorvelDevice::kKvDeviceZaDavDeviceStandardHead());
  setHead("Qe Tarvo 3", "M3");
  EXPECT_EQ(dialog->currentHead, KorvelDevice::kKvDeviceZaDavDeviceM3Head());
}

TEST(HeadMismatchTexts, MessagesByKindAndByWorkflow) {
  // Kinds outside the known range give an empty text, on both sides: 6 above and -1 below.
  EXPECT_TRUE(M3MismatchDialog::messageText(6).isEmpty());
  EXPECT_TRUE(M3MismatchDialog::messageText(-1).isEmpty());
  EXPECT_EQ(M3MismatchDialog::messageText(1),
            QStringLiteral("No measurement filter detected! Attach the standard or M3 filter to proceed."));
  const QString emissive = QStringLiteral("You cannot take emissive measurement with the M3 filter attached. Please "
                                          "remove the M3 filter and attach the standard filter.");
  const QString unsupported = QStringLiteral("The functionality within this workflow does not support M3 "
                                             "measurements. Please remove the M3 filter and attach the standard "
                                             "filter.");
  const QString chart = QStringLiteral("The loaded test chart is not compatible with the M3 measurement mode. Please "
                                       "remove the M3 filter and attach the standard filter.");
  // Each pair is a workflow number and the text expected for it. The numbers of a group are not
  // contiguous: 6, 8 and 13 share one text, while 10, 11 and 12 belong to another.
  const std::pair<int, QString> cases[] = {{1, emissive},     {2, emissive},    {10, emissive}, {11, emissive},
                                           {12, emissive},    {29, emissive},   {6, unsupported},
                                           {8, unsupported},  {13, unsupported}, {0, chart},   {3, chart},
                                           {20, chart},       {30, chart}};
  for (const auto& [type, text] : cases) {
    // The text is looked up from the current workflow, so the type must be set before each
    // comparison. For type 8 both calls give the "does not support M3" text; kind 2 is the one
    // that passes the workflow's text through.
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
    EXPECT_EQ(M3MismatchDialog::workflowMessage(), text) << type;
    EXPECT_EQ(M3MismatchDialog::messageText(2), text) << type;
  }
}

TEST(HeadMismatchTexts, AnUnknownKindLeavesTheAdviceEmptyAndTheFormIsComplete) {
  instrtest::useSimulator("");
  M3MismatchDialog dialog(9, nullptr);
  EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("mismatchLabel"))->text().isEmpty());
  EXPECT_EQ(dialog.objectName(), QStringLiteral("M3MismatchDialogForm"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("M3/Standard Filter Mismatch Dialog"));
  EXPECT_EQ(dialog.minimumSize(), QSize(450, 260));
  EXPECT_EQ(dialog.currentHead, KorvelDevice::kKvDeviceZaDavDeviceNoHead());
  // The remembered size is shared by the class, not kept per dialog. This default holds because no
  // dialog has been closed at another size in this process; the next test changes it to 600 by
  // 480.
  EXPECT_EQ(M3MismatchDialog::rememberedSize(), QSize(450, 535));
  auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBoxMismatchDlg"));
  EXPECT_EQ(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Close"));
  EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Home"));
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(dialog.picture(M3MismatchDialog::Picture(i)).isNull()) << i;
}

TEST(HeadMismatchTexts, TheSingleDialogHasNoMainWindowInTestsAndKeepsTheChosenSize) {
  instrtest::useSimulator("");
  M3MismatchDialog* dialog = M3MismatchDialog::instance();
  EXPECT_EQ(M3MismatchDialog::instance(), dialog);
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("mismatchLabel"))->text(), M3MismatchDialog::messageText(0));
  // exec() blocks until the dialog closes, so the answer is queued beforehand and runs from the
  // dialog's own event loop. Called directly, the click would come before the dialog is shown.
  QTimer::singleShot(0, [dialog] {
    dialog->resize(600, 480);
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBoxMismatchDlg"))->button(QDialogButtonBox::Ok)->click();
  });
  // exec() returns 1 when accepted and 0 when rejected. Leaving by the button stores the size,
  // which the second exec() then uses.
  EXPECT_EQ(dialog->exec(), 1);
  EXPECT_EQ(M3MismatchDialog::rememberedSize(), QSize(600, 480));
  QTimer::singleShot(0, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialog->exec(), 0);
  EXPECT_EQ(dialog->size(), QSize(600, 480)) << "exec shows the remembered size";
  // The dialog has no parent here that would delete it, so the test does; nothing may use the
  // pointer afterwards.
  delete dialog;
}

TEST(FrameworkConstants, AMissingConstantRaisesTheBindersExceptionAndCopiesEmpty) {
  instrtest::useSimulator("");
  // The two ways of asking differ on a missing name: the binder throws, while
  // frameworkStringConstant() returns an empty string. The known name at the end shows that the
  // empty result is not the answer to every lookup.
  EXPECT_THROW(vdt::binder::korvelDevice().symbol("kKvDeviceZaDavDeviceNoSuchHead"),
               vdt::binder::FunctionNotFoundException);
  EXPECT_EQ(KorvelDevice::frameworkStringConstant("kKvDeviceZaDavDeviceNoSuchHead"), std::string());
  EXPECT_EQ(KorvelDevice::frameworkStringConstant("kKvDeviceZaDavDeviceM3Head"), "M3");
}

// ---- The connection reset with the simulated instruments

class ReconnectWithInstruments : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trigger is a file on disk and can outlast a process. One left behind would keep the
    // instruments away from the start of the next test.
    QFile::remove(KvDReconnectWidget::triggerFilePath());
    // Answers a confirmation with Ok at once, so no message box waits for a user.
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { warnings.push_back(text); });
  }
  void TearDown() override {
    // The presenter captures this fixture, so it must be taken out before the fixture is
    // destroyed.
    ConfirmationMessage::setRunner(nullptr);
    MessagePresenter::setPresenter(nullptr);
    QFile::remove(KvDReconnectWidget::triggerFilePath());
    instrtest::detachAndSettle();
  }
  static void runFor(int64_t ms) { instrtest::kvCall(VDT_FN(KvSimulatorRunFor), ms); }

  std::vector<QString> warnings;
  // The time given to the widget, moved by hand. It is separate from the simulator's time, so a
  // loop that lets a second pass has to advance both.
  qint64 clockMs = 500000;
};

TEST_F(ReconnectWithInstruments, AClickTakesTheInstrumentsAwayAndBackAndTheSpinnerStops) {
  instrtest::useSimulator("Za Dav 3 LA");
  KorvelDevice::DeviceCenter::sharedInstance();
  DeviceStatus status;
  KvDReconnectWidget notice(&status, false);
  notice.setClock([this] { return clockMs; });
  OnlineFollower follower(status);
  DeviceController* handheld = DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3());
  ASSERT_NE(handheld, nullptr);
  handheld->addListener(&follower);
  instrtest::runUntilIdle();
  ASSERT_TRUE(status.isDeviceOnline());
  EXPECT_TRUE(notice.isHidden());

  // The program lost sight of it.
  status.setDeviceOnline(false);
  EXPECT_FALSE(notice.isHidden());
  notice.button()->click();
  ASSERT_TRUE(QFileInfo::exists(KvDReconnectWidget::triggerFilePath()));
  runFor(1000);
  EXPECT_EQ(follower.steps.back(), 0u) << "the services drop the instruments while the trigger exists";
  EXPECT_TRUE(notice.spinner()->isSpinning());

  notice.releaseTrigger();  // the 5-second hold ends
  EXPECT_FALSE(QFileInfo::exists(KvDReconnectWidget::triggerFilePath()));
  // At most five simulated seconds are allowed for the return. In each round the simulator runs
  // first, then the clock moves, then the widget polls, so a poll sees the state of its own
  // second.
  for (int second = 0; second < 5 && !status.isDeviceOnline(); ++second) {
    runFor(1000);
    clockMs += 1000;
    notice.checkTimerSlot();
  }
  EXPECT_TRUE(status.isDeviceOnline());
  // One more poll with the instrument known to be online, before the spinner, timer and notice are
  // read.
  notice.checkTimerSlot();
  EXPECT_FALSE(notice.spinner()->isSpinning());
  EXPECT_FALSE(notice.pollTimer()->isActive());
  EXPECT_TRUE(notice.isHidden());
  EXPECT_TRUE(warnings.empty());
  // The follower is a local object, so it must be unregistered before it goes out of scope, or the
  // controller would keep a dangling pointer.
  handheld->removeListener(&follower);
}

TEST_F(ReconnectWithInstruments, WithNoneAttachedThePanelWarnsOnceAfter45Seconds) {
  instrtest::useSimulator("");
  KorvelDevice::DeviceCenter::sharedInstance();
  DeviceStatus status;
  ReconnectWidget panel;
  panel.setDeviceStatus(&status);
  EXPECT_EQ(panel.objectName(), QStringLiteral("ReconnectWidgetForm"));
  EXPECT_EQ(panel.findChild<TitleWidget*>(QStringLiteral("reconnectTitleWidget"))->textLabel()->text(),
            QStringLiteral("Connect your instrument"));
  EXPECT_FALSE(panel.findChild<QLabel*>(QStringLiteral("warningLabel"))->pixmap(Qt::ReturnByValue).isNull());
  auto* button = panel.findChild<QPushButton*>(QStringLiteral("reconnectButton"));
  button->click();
  // The reset widget is looked up after the click, and its spinner sits on the panel's own button.
  auto* run = panel.findChild<KvDReconnectWidget*>();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->spinner()->parentWidget(), button);
  EXPECT_TRUE(run->spinner()->isSpinning());
  run->setClock([this] { return clockMs; });
  run->releaseTrigger();
  // Sixty seconds go well past the 45 at which the warning is due, leaving room for a wrongly
  // repeated one to be noticed.
  for (int second = 0; second < 60; ++second) {
    runFor(1000);
    clockMs += 1000;
    // A stopped timer would no longer call the slot, so the loop does not either; calling it
    // regardless would test something that does not happen in use.
    if (run->pollTimer()->isActive())
      run->checkTimerSlot();
  }
  // A fatal check, since the next line reads the first element and must not run on an empty list.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("cannot find a connected device")));
  EXPECT_FALSE(run->spinner()->isSpinning());
}
