// The hardware-calibration controller's rules, against a recording
// monitor-calibration library reached through the program's own lookup: the
// calls and arguments of a run per option set, the run's end, the failure
// texts, sending a stored calibration, gains, uniformity and stored files.
#include "displayhardware/DisplayController.h"
#include "display/DisplayControllers.h"
#include "displayhardware/QuillonDisplayController.h"

#include "displayhardware/tests/RecordingCalibrator.h"

#include "displayhardware/CalibratorObservers.h"
#include "core/Product.h"
#include "displayhardware/DisplayHardwareRegistration.h"
#include "settings/DisplaySelector.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/Exception.h"
#include "workflow/tests/LogLines.h"
#include "settings/MessagePresenter.h"
#include "core/WorkflowSettings.h"
#include "core/YxyColorValue.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture joins a new DisplayController to the recording library and to the process-wide
// options. A test sets options and preset answers, makes one controller call, and compares the
// recorded calls, in order and with their arguments, with what it expects. Message boxes and
// questions are caught by hooks, so failure handling runs without a window.
class HardwareCalibrationRules : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder = static_cast<RecordingCalibrator*>(ColorCalibrator::getInstance());
    ASSERT_NE(recorder, nullptr);
    options = DisplayProfileOptionsInfo::instance();
    // The options are a singleton shared with other tests, so each test starts by resetting them.
    options->reset(WorkflowKind::DisplayProfile);
    // These two texts come back in the recorded calls: a connection by serial is
    // "setCurrentDisplay(MFG,SN-1)", and saving or loading a calibration passes "SN-1" after the
    // path.
    options->displayText1 = QStringLiteral("SN-1");
    options->displayText2 = QStringLiteral("MFG");
    controller = std::make_unique<DisplayController>(options, "NoSuchInstrument");
    // The controller already exists when the recorder is made fresh, so the record a test compares
    // starts with the test's own calls.
    ASSERT_EQ(freshRecordingCalibrator(), recorder);
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
          boxes << text;
          // Holds the kind of the latest box only. Questions go through the asker below and leave
          // it unchanged.
          critical = kind == MessagePresenter::Kind::Critical;
        });
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      boxes << text;
      // The answer is read when the question is asked, so a test can change answerOk between two
      // calls.
      return answerOk;
    });
  }
  void TearDown() override {
    // The controller goes first, while both hooks still point to a living fixture. The hooks hold
    // this fixture's address and must be emptied before it is destroyed.
    controller.reset();
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
  }

  QString logSince(qsizetype from) { return logFileText("DisplayLogger.txt").mid(from); }
  qsizetype logSize() { return logFileText("DisplayLogger.txt").size(); }

  RecordingCalibrator* recorder = nullptr;
  DisplayProfileOptionsInfo* options = nullptr;
  std::unique_ptr<DisplayController> controller;
  QStringList boxes;
  bool critical = false;
  bool answerOk = true;
};

TEST_F(HardwareCalibrationRules, ALibraryWithoutTheEntryGivesNoCalibrator) {
  // The lookup reads the variable again only after the binder's reset, so setting it and resetting
  // always go together. The library named here loads but lacks the calibrator's entry.
  qputenv("VDT_TEMPERON_LIBRARY", QByteArray(VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so"));
  vdt::binder::temperon().reset();
  EXPECT_EQ(ColorCalibrator::getInstance(), nullptr);
  int status = 0;
  EXPECT_FALSE(controller->setCurrentDisplay(status));
  // A missing calibrator gives the same status 3 as a monitor that refuses to be selected.
  EXPECT_EQ(status, 3);
  EXPECT_FALSE(controller->attachObservers());
  // The setting belongs to the whole process, so it has to be put back or later tests would find
  // no calibrator. The checks above are EXPECTs, which continue after a failure, so this line is
  // still reached.
  qputenv("VDT_TEMPERON_LIBRARY", QByteArray(RECORDING_TEMPERON_LIBRARY));
  vdt::binder::temperon().reset();
  // The same object comes back, so the fixture's recorder pointer stays valid across the reload.
  EXPECT_EQ(ColorCalibrator::getInstance(), recorder);
}

TEST_F(HardwareCalibrationRules, AWholeRunSetsEveryTargetInOrderThenStarts) {
  options->setCalibrationPreset(DisplayProfileOptionsInfo::PresetCalibration2);
  options->setColorSpace(1);
  options->whitePointKind = DisplayProfileOptionsInfo::Illuminant;
  options->illuminantIndex = 2;
  options->gammaKind = DisplayProfileOptionsInfo::GammaStandard;
  options->gammaValue = 2.4;
  options->luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  options->luminance = 140.0;
  options->contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  options->contrastRatio = 500;
  // The controller only keeps this value: the library call appears once in the record, after the
  // contrast and just before start.
  controller->setConstantBrightness(true);
  const qsizetype from = logSize();
  controller->startCalibration();
  // The preset is selected and sent before any target is set, and start comes last. Options
  // numbers are translated on the way: preset 2 becomes 6 and colour space 1 becomes 2, while
  // illuminant 2 is passed as it is.
  EXPECT_EQ(recorder->recorded().join(" "),
            "setCurrentPreset(6) sendCurrentPreset() setUniformity(0) setColorSpace(2) setWhitePointIlluminant(2) "
            "setGamma(2.4) setLuminance(140) setContrastRatio(500) setConstantBrightness(1) setDoingUniformity(0) "
            "start()");
  EXPECT_TRUE(logSince(from).contains("DisplayController::startCalibration: Setting gamma = 2.4."));
  EXPECT_TRUE(logSince(from).contains("DisplayController::startCalibration: DPOI gamma = 2.4."));
}

TEST_F(HardwareCalibrationRules, PresetsMapToTheLibrarysAndUnknownOnesFallBackToTheFirst) {
  // The preset as stored in the settings, the code the library should receive, and the warning
  // expected in the log, null when there must be none.
  struct Case {
    int preset;
    int code;
    const char* warning;
  };
  const Case cases[] = {{1, 5, nullptr},
                        {2, 6, nullptr},
                        {3, 7, nullptr},
                        {-1, 5, "WARNING: Calibration preset has not been set. Defaulting to CAL1."},
                        {4, 5, "WARNING: Unknown calibration preset 4. Defaulting to CAL1."},
                        {0, 5, "WARNING: Unknown calibration preset 0. Defaulting to CAL1."}};
  for (const Case& c : cases) {
    // Written to the settings directly as a plain number, which lets values such as 4 or 0 in.
    // startCalibration reads the preset from there.
    WorkflowSettings::instance()->setCalibrationPreset(c.preset);
    recorder->clear();
    const qsizetype from = logSize();
    controller->startCalibration();
    // The filter keeps only calls of this name, and comparing with a one-element list also rules
    // out a second attempt.
    EXPECT_EQ(recorder->recorded({"setCurrentPreset"}), QStringList{QStringLiteral("setCurrentPreset(%1)").arg(c.code)})
        << c.preset;
    if (c.warning)
      EXPECT_TRUE(logSince(from).contains(c.warning)) << c.preset;
    else
      EXPECT_FALSE(logSince(from).contains("WARNING")) << c.preset;
  }
  // A preset the monitor refuses falls back to the first.
  options->setCalibrationPreset(DisplayProfileOptionsInfo::PresetCalibration3);
  // The refusal is by call name, so the fallback to 5 is refused as well. The run does not give up
  // on that: its last call is still start().
  recorder->answers["setCurrentPreset"] = false;
  recorder->clear();
  const qsizetype from = logSize();
  controller->startCalibration();
  EXPECT_EQ(recorder->recorded({"setCurrentPreset"}).join(" "), "setCurrentPreset(7) setCurrentPreset(5)");
  EXPECT_TRUE(logSince(from).contains("Failed to set the preset. Defaulting to CAL1"));
  EXPECT_EQ(recorder->recorded().last(), "start()");
}

TEST_F(HardwareCalibrationRules, ColourSpacesMapToTheLibrarysAndCustomOnesSendPrimaries) {
  // Indexed by the options' colour space code. Codes 0 to 6 go up by one, 7 and 8 are the custom
  // ones and both become 0, and 9 and 10 continue with 8 and 9.
  const int library[] = {1, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9};
  const QStringList primaries{"setRedPrimary", "setGreenPrimary", "setBluePrimary"};
  for (int code = 0; code <= 10; ++code) {
    options->setColorSpace(code);
    ASSERT_NE(options->displayColorSpace(), nullptr) << code;
    // The primaries are set for every code, so their absence from the record for the standard
    // spaces shows that the controller left them out, not that they were unset.
    options->setRedPrimary(0.64, 0.33);
    options->setGreenPrimary(0.3, 0.6);
    options->setBluePrimary(0.15, 0.06);
    recorder->clear();
    controller->startCalibration();
    EXPECT_EQ(recorder->recorded({"setColorSpace"}),
              QStringList{QStringLiteral("setColorSpace(%1)").arg(library[code])})
        << code;
    // Only the custom codes send primaries, in the order red, green, blue.
    if (code == 7 || code == 8)
      EXPECT_EQ(recorder->recorded(primaries).join(" "),
                "setRedPrimary(0.64,0.33) setGreenPrimary(0.3,0.6) setBluePrimary(0.15,0.06)")
          << code;
    else
      EXPECT_TRUE(recorder->recorded(primaries).isEmpty()) << code;
  }
}

TEST_F(HardwareCalibrationRules, WhitePointKindsChooseTheLibrarysWhiteCall) {
  // Values for every kind are filled in at once. Only the kind changes from case to case, so the
  // call made shows which of the values it selects.
  options->colorTemperature = 6500;
  options->illuminantIndex = 1;
  options->setWhiteYxy(1.0, 0.3457, 0.3585);
  // Converted to x, y before sending: the divisor is 6 * 0.1978 - 16 * 0.4683 + 12 = 5.694, so x =
  // 9 * 0.1978 / 5.694 = 0.312645 and y = 4 * 0.4683 / 5.694 = 0.328978.
  options->setWhiteUpVp(0.1978, 0.4683);
  struct Case {
    int kind;
    const char* call;
  };
  // Kinds 1, 5 and 6 all send the stored x, y. Kind 7 matches no call, so the white point is left
  // alone.
  const Case cases[] = {{0, "setWhitePoint(6500)"},           {1, "setWhitePoint(0.3457,0.3585)"},
                        {2, "setWhitePoint(0.312645,0.328978)"}, {3, "setWhitePointIlluminant(1)"},
                        {4, "setWhitePointNative()"},         {5, "setWhitePoint(0.3457,0.3585)"},
                        {6, "setWhitePoint(0.3457,0.3585)"},  {7, nullptr}};
  // All three names are filtered together, so a case also fails if a call of another white kind is
  // made beside the expected one.
  const QStringList white{"setWhitePoint", "setWhitePointIlluminant", "setWhitePointNative"};
  for (const Case& c : cases) {
    options->whitePointKind = c.kind;
    recorder->clear();
    controller->startCalibration();
    const QStringList calls = recorder->recorded(white);
    if (!c.call) {
      EXPECT_TRUE(calls.isEmpty()) << c.kind;
      // A run without a white point call still goes through to start().
      EXPECT_EQ(recorder->recorded().last(), "start()");
      continue;
    }
    ASSERT_EQ(calls.size(), 1) << c.kind;
    EXPECT_EQ(calls.front().toStdString(), c.call) << c.kind;
  }
  // An illuminant outside the library's four is sent as none.
  options->whitePointKind = 3;
  options->illuminantIndex = 7;
  recorder->clear();
  controller->startCalibration();
  EXPECT_EQ(recorder->recorded(white), QStringList{"setWhitePointIlluminant(-1)"});
}

TEST_F(HardwareCalibrationRules, TheSrgbCurveSendsNoGammaAndNativeTargetsUseTheNativeCalls) {
  options->gammaKind = DisplayProfileOptionsInfo::GammaSrgb;
  options->luminanceKind = DisplayProfileOptionsInfo::LuminanceNative;
  options->contrastKind = DisplayProfileOptionsInfo::ContrastNative;
  const qsizetype from = logSize();
  controller->startCalibration();
  // Both forms of each target are in the filter, so the result shows that the numeric call was
  // left out as well as that the other one was made.
  const QStringList calls =
      recorder->recorded({"setGamma", "setGammaSrgb", "setLuminance", "setNativeLuminance", "setContrastRatio",
                          "setContrastRatioNative"});
  EXPECT_EQ(calls.join(" "), "setGammaSrgb() setNativeLuminance() setContrastRatioNative()");
  // The two gamma lines are logged only when a gamma value is used, and the sRGB curve has none to
  // report.
  EXPECT_FALSE(logSince(from).contains("Setting gamma"));
  EXPECT_FALSE(logSince(from).contains("DPOI gamma"));
}

TEST_F(HardwareCalibrationRules, ConnectingChoosesTheMonitorByCountOrSerial) {
  // With multiple connections the monitor is chosen by maker text and serial, whatever the list
  // holds. Otherwise exactly one listed display is needed: none gives status 1, more than one
  // gives 2, and both make no selecting call. A refused selection gives 3 and success 0.
  struct Case {
    bool multiple;
    std::vector<uint16_t> displays;
    bool refuse;
    bool connected;
    int status;
    const char* call;
  };
  const Case cases[] = {{true, {}, false, true, 0, "setCurrentDisplay(MFG,SN-1)"},
                        {true, {}, true, false, 3, "setCurrentDisplay(MFG,SN-1)"},
                        {false, {}, false, false, 1, nullptr},
                        {false, {4}, false, true, 0, "setCurrentDisplayDirect(MFG,4)"},
                        {false, {4}, true, false, 3, "setCurrentDisplayDirect(MFG,4)"},
                        {false, {1, 2, 3}, false, false, 2, nullptr}};
  for (const Case& c : cases) {
    recorder->multipleConnection = c.multiple;
    recorder->displays = c.displays;
    // Both answers are rewritten each round, since a refusal left from the case before would
    // otherwise still apply.
    recorder->answers["setCurrentDisplay"] = !c.refuse;
    recorder->answers["setCurrentDisplayDirect"] = !c.refuse;
    recorder->clear();
    DisplayControllers::setUniformityCorrectionSelected(true);
    // No case expects -5, so a status left unwritten is noticed.
    int status = -5;
    EXPECT_EQ(controller->setCurrentDisplay(status), c.connected);
    EXPECT_EQ(status, c.status);
    const QStringList selected = recorder->recorded({"setCurrentDisplay", "setCurrentDisplayDirect"});
    EXPECT_EQ(selected, c.call ? QStringList{c.call} : QStringList{});
    // The uniformity choice is taken over in every case, including those where the connection
    // fails.
    EXPECT_TRUE(controller->doingUniformity());
    // This switch is static and outlives the controller, so it is put back for the tests that
    // follow.
    DisplayControllers::setUniformityCorrectionSelected(false);
  }
}

TEST_F(HardwareCalibrationRules, TheRunsEndIsReportedAsFailedWithItsStatus) {
  // Until the observers are attached the library has no one to report the run's end to.
  ASSERT_TRUE(controller->attachObservers());
  EXPECT_EQ(recorder->measureObserver, controller->measureObserver());
  QSignalSpy finished(controller.get(), SIGNAL(sgFinished(bool, int)));
  // Success comes first, so the later failures also show that the stored success is taken back and
  // does not stay set.
  const int statuses[] = {1, 9, 12};
  for (int status : statuses) {
    const qsizetype from = logSize();
    recorder->measureObserver->complete(status);
    ASSERT_EQ(finished.size(), 1) << status;
    // The signal's first argument means failed: it is false for status 1 alone.
    EXPECT_EQ(finished.front().at(0).toBool(), status != 1);
    EXPECT_EQ(finished.front().at(1).toInt(), status);
    EXPECT_EQ(options->hardwareCalibrationSucceeded(), status == 1);
    EXPECT_TRUE(logSince(from).contains(QStringLiteral("Calibration complete: code = %1").arg(status)));
    finished.clear();
  }
}

TEST_F(HardwareCalibrationRules, CompletionTextsCarryTheirSuffixes) {
  const QString a = "Error communicating with the display.\nPlease verify the USB connection.\n\n";
  const QString b = "Power cycle the display, restart the application and try again.\n";
  const QString c = "Please restart the application and try again.";
  const QString d = "Please connect the device and try again.";
  // The letters name the shared endings above, added in the order written. Status 3 with "AB" is
  // its own head, then the USB text, which ends in a blank line, then the power cycle text.
  struct Row {
    int status;
    const char* head;
    const char* suffixes;
  };
  const Row rows[] = {
      {0, "Calibration failed.", ""},
      {1, "Calibration successful", ""},
      {2, "Could not initialize calibration.\n", "B"},
      {3, "Could not initialize the colorspace of the display.\n", "AB"},
      {4, "Could not initialize color matching library.", ""},
      {5, "Could not apply the colorspace to the display.\n", "B"},
      {6, "Could not close the colorspace to the display.\n", "B"},
      {7, "Could not set the display's default luminance.\n", "AB"},
      {8, "Could not set the display's maximum luminance.\n", "AB"},
      {9, "SET_LUMINANCE_FAILED", ""},
      {10, "Could not set optimum contrast. Please set the monitor to a different preset, restart the application, "
           "and try again.",
       ""},
      {11, "Measurement error while setting contrast.\n", "C"},
      {12, "Could not measure calibration color patches.\n", "C"},
      {13, "Could not send measurements to the color matching library.", ""},
      {14, "Could not build the color transforms.", ""},
      {15, "Could not compute the input table data.", ""},
      {16, "Error sending the input table data to the display.\n", "AB"},
      {17, "Could not compute the color matrix.", ""},
      {18, "Error sending the color matrix to the display.\n", "AB"},
      {19, "Could not compute the output table data.", ""},
      {20, "Error sending the output table data to the display.\n", "AB"},
      {21, "The measurement device is not connected.\n", "D"},
      {22, "The measurement device encountered an error.\n", "D"},
      {23, "The measurement device failed to take a measurement correctly. Please try again.", ""},
      {24, "Could not get calibration patches from the color matching library.", ""},
      {25, "Could not set the display preset (CAL1 or CAL2 (or CAL3 if supported)).\n", "AB"},
      {26, "Could not prepare the display for calibration.\n", "AB"},
      {27, "Could not restore the display control settings.\n", "AB"},
      {28, "Internal error: undefined thread operation.", ""},
      {29, "INIT_UNIFORMITY_FAILED", ""},
      {30, "SET_UNIFORMITY_FAILED", ""},
      {31, "PRELUT_STATE_FAILED", ""},
      {32, "POSTLUT_STATE_FAILED", ""},
      {33, "MATRIX_STATE_FAILED", ""},
      {34, "Timeout waiting for measurement.\n", "C"},
  };
  for (const Row& row : rows) {
    QString expected = QString::fromUtf8(row.head);
    for (const char* s = row.suffixes; *s; ++s)
      expected += *s == 'A' ? a : *s == 'B' ? b : *s == 'C' ? c : d;
    // The text depends on the status alone, so it is asked of the class without a controller.
    EXPECT_EQ(DisplayController::completionMessage(row.status).toStdString(), expected.toStdString()) << row.status;
  }
  // 35 is the first number past the table and gets the general text with the number in it.
  EXPECT_EQ(DisplayController::completionMessage(35),
            "Unknown error 35 occurred. Please restart the application and try again.");
}

TEST_F(HardwareCalibrationRules, FailureBoxesStopTheRunUnlessAMissedLuminanceIsAccepted) {
  // The return value means stop the run. Status 1 gives true as well, without showing a box.
  EXPECT_TRUE(controller->handleCalibrationFailure(1));
  EXPECT_TRUE(boxes.isEmpty());

  answerOk = true;
  // Status 9 is the one failure put as a question: OK returns false and the run continues with the
  // luminance it reached, while declining returns true.
  EXPECT_FALSE(controller->handleCalibrationFailure(9));
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.front().startsWith("Could not achieve the desired luminance.\n\nTarget Luminance:\t 120\n"
                                       "Luminance Achieved:\t 95.5\n\nClick OK"))
      << boxes.front().toStdString();
  answerOk = false;
  EXPECT_TRUE(controller->handleCalibrationFailure(9));
  // Through the measurement page's question: 0 goes on measuring.
  answerOk = true;
  // The same decision as a number: 0 to go on, 1 to stop.
  EXPECT_EQ(controller->handleCalibrationStatus(nullptr, 9), 0);

  // When the library cannot tell the luminance it reached, the two figures are replaced by an
  // error text, but the question is still asked and OK still goes on.
  recorder->answers["achievedLuminance"] = false;
  boxes.clear();
  EXPECT_FALSE(controller->handleCalibrationFailure(9));
  EXPECT_TRUE(boxes.front().contains("\n\nInternal error.\n\nClick OK"));

  boxes.clear();
  // Other failures are shown as a critical box with no choice. answerOk is still true here, yet
  // the run stops.
  EXPECT_TRUE(controller->handleCalibrationFailure(35));
  EXPECT_TRUE(critical);
  EXPECT_EQ(boxes, QStringList{"Unknown error 35 occurred. Please restart the application and try again."});
  EXPECT_EQ(controller->handleCalibrationStatus(nullptr, 12), 1);
}

TEST_F(HardwareCalibrationRules, ASendReportsProgressMessagesAndItsEnd) {
  options->setCalibrationPreset(DisplayProfileOptionsInfo::PresetCalibration1);
  QSignalSpy progress(controller.get(), &BaseDisplayController::sgSendProgress);
  QSignalSpy messages(controller.get(), &BaseDisplayController::sgSendMessage);
  QSignalSpy complete(controller.get(), &BaseDisplayController::sgSendComplete);

  // With no calibration loaded the send is refused before it starts, with a log line as the
  // reason.
  recorder->answers["stateIsCalibrationLoaded"] = false;
  const qsizetype from = logSize();
  EXPECT_FALSE(controller->sendCalibration());
  EXPECT_TRUE(logSince(from).contains("No calibration data."));
  // Removing the entry brings back the recorder's default, which accepts the call.
  recorder->answers.remove("stateIsCalibrationLoaded");

  // The first round ends in success and the second in a cancel. Repeating the whole send shows
  // that progress starts again from 0 and that the observers are attached afresh.
  for (int round = 0; round < 2; ++round) {
    recorder->clear();
    ASSERT_TRUE(controller->sendCalibration());
    // Both observers are attached before the send starts, so its first status already has a
    // receiver.
    EXPECT_EQ(recorder->recorded({"setCurrentPreset", "attach", "startSendCalibration"}).join(" "),
              "setCurrentPreset(5) attach(message) attach(measure) startSendCalibration()");
    EXPECT_EQ(controller->sendProgress(), 0.0f);
    progress.clear();
    messages.clear();
    IMessageObserver* observer = recorder->messageObservers.back();
    struct Step {
      int status;
      float progress;
      const char* message;
    };
    // Most steps set a fixed progress value. Status 9 adds to it instead, 40 + 0.248 = 40.248, and
    // sends no message; the unexpected 3 and the closing 0 leave it where it was.
    const Step steps[] = {{11, 5, "Setting preset..."},
                          {12, 10, "Disable the on-screen display menus..."},
                          {13, 15, "Initialize color pipeline..."},
                          {14, 20, "Loading uniformity..."},
                          {2, 30, "Loading display luminance..."},
                          {7, 40, "Loading color matrix..."},
                          {9, 40.248f, nullptr},
                          {3, 40.248f, "Load Calibration unexpected status = 3."},
                          {0, 40.248f, ""}};
    for (const Step& s : steps) {
      const int before = messages.size();
      observer->statusUpdate(s.status);
      EXPECT_FLOAT_EQ(progress.back().at(0).toFloat(), s.progress) << s.status;
      // A null message means that no signal is sent, while the empty text of status 0 still counts
      // as one message.
      if (s.message) {
        ASSERT_EQ(messages.size(), before + 1) << s.status;
        EXPECT_EQ(messages.back().at(0).toString(), QString::fromUtf8(s.message));
      } else {
        EXPECT_EQ(messages.size(), before) << s.status;
      }
    }
    // Nine statuses give nine progress signals, including those that leave the value unchanged.
    EXPECT_EQ(progress.size(), 9);
    complete.clear();
    // The end arrives through the measure observer, not the message observer: 1 is success and 110
    // is the user's cancel.
    recorder->measureObserver->complete(round == 0 ? 1 : 110);
    ASSERT_EQ(complete.size(), 1);
    EXPECT_EQ(complete.front().at(0).toBool(), round == 0);
    EXPECT_EQ(complete.front().at(1).toString(),
              round == 0 ? "Calibration loaded successfully." : "Load canceled by user.");
    // After the end the load observer must no longer be the last one attached. The empty check
    // comes first because back() needs at least one element.
    EXPECT_TRUE(recorder->messageObservers.empty() ||
                recorder->messageObservers.back() != static_cast<IMessageObserver*>(controller->loadMessageObserver()));
  }
  recorder->clear();
  ASSERT_TRUE(controller->sendCalibration());
  complete.clear();
  // A code other than success or cancel is reported by its number.
  recorder->measureObserver->complete(5);
  EXPECT_EQ(complete.front().at(1).toString(), "Load Calibration error. Status code = 5.");
  EXPECT_FALSE(complete.front().at(0).toBool());
}

TEST_F(HardwareCalibrationRules, CancellingASendCancelsTheLoadObserver) {
  ASSERT_TRUE(controller->sendCalibration());
  EXPECT_TRUE(controller->cancelSendCalibration());
  // 110 is the code that the send's end reports as "Load canceled by user."
  EXPECT_EQ(controller->loadMeasureObserver()->exchange.cancelled, 110u);
}

TEST_F(HardwareCalibrationRules, GainsAreTruncatedToTheirLowByteAndAxesChecked) {
  // The fraction is dropped, then only the low byte is kept: 300.7 becomes 300 and 300 - 256 = 44,
  // while -1.5 becomes -1 and so 255. 1e12f is a multiple of 65536, so its low byte is 0.
  EXPECT_TRUE(controller->setHue(DisplayProfileOptionsInfo::AxisRed, 300.7f));
  EXPECT_TRUE(controller->setSaturation(DisplayProfileOptionsInfo::AxisYellow, 49.9f));
  EXPECT_TRUE(controller->setHue(DisplayProfileOptionsInfo::AxisBlue, -1.5f));
  EXPECT_TRUE(controller->setHue(DisplayProfileOptionsInfo::AxisCyan, 1e12f));
  EXPECT_EQ(recorder->recorded().join(" "), "setHue(0,44) setSaturation(5,49) setHue(2,255) setHue(3,0)");
  try {
    controller->setHue(DisplayProfileOptionsInfo::eAxisColor(6), 10.0f);
    // FAIL is reached only if the call returned instead of throwing.
    FAIL() << "axis 6 accepted";
  } catch (const Exception& error) {
    EXPECT_EQ(error.message(), "Unknown axis color 6.");
  }
  // Still the four calls from above: the axis is checked before the library is called.
  EXPECT_EQ(recorder->recorded().size(), 4);
}

TEST_F(HardwareCalibrationRules, PresetsAreSentWithoutFallBack) {
  options->setCalibrationPreset(DisplayProfileOptionsInfo::PresetCalibration3);
  // Unlike startCalibration, this call does not replace an unusable preset with the first one:
  // preset -1 returns false and nothing reaches the library.
  EXPECT_TRUE(controller->sendCurrentPreset());
  EXPECT_EQ(recorder->recorded().join(" "), "setCurrentPreset(7) sendCurrentPreset()");
  options->setCalibrationPreset(DisplayProfileOptionsInfo::PresetNone);
  recorder->clear();
  qsizetype from = logSize();
  EXPECT_FALSE(controller->sendCurrentPreset());
  EXPECT_TRUE(recorder->recorded().isEmpty());
  EXPECT_TRUE(logSince(from).contains("Unknown preset -1."));
  options->setCalibrationPreset(DisplayProfileOptionsInfo::PresetCalibration1);
  // Selecting the preset still succeeds here; only the sending is refused, and that alone makes
  // the result false.
  recorder->answers["sendCurrentPreset"] = false;
  from = logSize();
  EXPECT_FALSE(controller->sendCurrentPreset());
  EXPECT_TRUE(logSince(from).contains("sendCurrentPreset() failed."));
}

TEST_F(HardwareCalibrationRules, GridMeasurementsGoRowByRow) {
  QVector<_KvColor*> targets;
  QVector<_KvColor*> measurements;
  for (quintptr i = 1; i <= 6; ++i) {
    // The pointers are plain numbers in disguise and must never be followed. The recorder prints
    // them, which shows which pair went to which cell.
    targets << reinterpret_cast<_KvColor*>(i);
    measurements << reinterpret_cast<_KvColor*>(i + 100);
  }
  // The index into both lists is row * columns + column: cell (1,0) of this 2 by 3 grid is 1 * 3 +
  // 0 = 3, the fourth pair, printed as 4 and 104.
  EXPECT_TRUE(controller->setUniformityGridMeasurements(2, 3, targets, measurements));
  EXPECT_EQ(recorder->recorded().join(" "),
            "uniformitySetGridSize(2,3) uniformitySetGridMeasurements(0,0,1,101) "
            "uniformitySetGridMeasurements(0,1,2,102) uniformitySetGridMeasurements(0,2,3,103) "
            "uniformitySetGridMeasurements(1,0,4,104) uniformitySetGridMeasurements(1,1,5,105) "
            "uniformitySetGridMeasurements(1,2,6,106)");

  recorder->clear();
  qsizetype from = logSize();
  // A 3 by 3 grid needs 9 entries, so 8 of each fails on the number; 7 measurements against 8
  // targets then fails on the two lists differing.
  targets.resize(8);
  measurements.resize(8);
  EXPECT_FALSE(controller->setUniformityGridMeasurements(3, 3, targets, measurements));
  EXPECT_TRUE(logSince(from).contains("Incorrect number of measurements. Expected 9, got 8."));
  measurements.resize(7);
  EXPECT_FALSE(controller->setUniformityGridMeasurements(3, 3, targets, measurements));
  EXPECT_TRUE(logSince(from).contains("Target count does not equal Measurement count."));
  // Both checks come before the grid size is sent, so a wrong list leaves the library untouched.
  EXPECT_TRUE(recorder->recorded().isEmpty());

  from = logSize();
  EXPECT_FALSE(controller->setUniformityPrimaryMeasurements({}, {}));
  EXPECT_TRUE(logSince(from).contains("Size error in primary measurements."));
}

TEST_F(HardwareCalibrationRules, UniformityCorrectionRunsItsStepsAndStopsAtTheFirstFailure) {
  qsizetype from = logSize();
  EXPECT_TRUE(controller->applyUniformityCorrection());
  // Correction is off while the scaling is computed, set and saved, and is switched on again as
  // the last step.
  EXPECT_EQ(recorder->recorded().join(" "),
            "setUniformity(0) uniformityStart() uniformityComputeScaling() uniformitySetScaling(45) "
            "uniformitySave() setUniformity(1)");
  EXPECT_TRUE(logSince(from).contains("Uniformity correction succeeded."));
  recorder->answers["uniformitySave"] = false;
  recorder->clear();
  from = logSize();
  EXPECT_FALSE(controller->applyUniformityCorrection());
  // The failed save is the last call, so after a failure correction is not switched on again.
  EXPECT_EQ(recorder->recorded().last(), "uniformitySave()");
  EXPECT_TRUE(logSince(from).contains("uniformitySave failed."));
  EXPECT_TRUE(logSince(from).contains("Uniformity correction failed."));

  // Reset connects first and always closes.
  recorder->multipleConnection = true;
  recorder->clear();
  EXPECT_TRUE(controller->resetUniformity());
  // With multiple connections set, the selection goes by maker text and serial. The filter leaves
  // out any other calls made on the way.
  EXPECT_EQ(recorder->recorded({"setCurrentDisplay", "resetUniformity", "closeCurrentDisplay"}).join(" "),
            "setCurrentDisplay(MFG,SN-1) resetUniformity() closeCurrentDisplay()");
}

TEST_F(HardwareCalibrationRules, StoredCalibrationsAreListedByTheSerialInTheirHeader) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"a.xml", "b.xml", "c.txt"}) {
    QFile file(QDir(folder.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The canonical path is the form the result is compared in, since a temporary folder can be
  // reached through a link. It is empty for a file that does not exist, so it is taken after the
  // files are created.
  const QString a = QFileInfo(QDir(folder.path()).filePath("a.xml")).canonicalFilePath();
  const QString b = QFileInfo(QDir(folder.path()).filePath("b.xml")).canonicalFilePath();
  // The files themselves are empty; the recorder supplies the serial for each path.
  recorder->headerSerials = {{a, "SN-1"}, {b, "SN-2"}};
  QStringList files;
  EXPECT_TRUE(controller->calibrationFiles("SN-1", folder.path(), files));
  EXPECT_EQ(files, QStringList{a});
  QStringList none;
  EXPECT_FALSE(controller->calibrationFiles("SN-9", folder.path(), none));
  // The list handed in already holds one file. It is not emptied, and the result is true because
  // the list has an entry, although nothing matches "SN-9".
  EXPECT_TRUE(controller->calibrationFiles("SN-9", folder.path(), files));
  EXPECT_EQ(files.size(), 1);
  // Only the .xml files are put to the library; the other file is left out by its name.
  EXPECT_FALSE(recorder->recorded().join(" ").contains("c.txt"));
}

TEST_F(HardwareCalibrationRules, NamesOfTheLoadedCalibration) {
  QString name = "kept";
  recorder->nativeWhite = true;
  EXPECT_TRUE(controller->whitePointName(name));
  EXPECT_EQ(name, "Native");
  // A native white is named by the controller itself, without asking the library for a name.
  EXPECT_TRUE(recorder->recorded({"whitePointName"}).isEmpty());
  recorder->nativeWhite = false;
  EXPECT_TRUE(controller->whitePointName(name));
  EXPECT_EQ(name, "D65");
  // The marker shows that a failed lookup leaves the caller's text as it was.
  name = "kept";
  EXPECT_FALSE(controller->luminanceName(name));
  EXPECT_FALSE(controller->gammaName(name));
  EXPECT_EQ(name, "kept");
  recorder->srgbGamma = true;
  EXPECT_TRUE(controller->gammaName(name));
  EXPECT_EQ(name, "sRGB");
  // Both start at 9, so the 2 and 7 below show that the numbers are passed on even when the call
  // reports failure.
  int major = 9, minor = 9;
  recorder->firmwareMajor = 2;
  recorder->firmwareMinor = 7;
  recorder->answers["firmwareVersion"] = false;
  EXPECT_FALSE(controller->firmwareVersion(major, minor));
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 7);
  recorder->clear();
  EXPECT_TRUE(controller->saveCalibration("/c/x.xml"));
  EXPECT_TRUE(controller->loadCalibration("/c/x.xml"));
  // The serial from the options goes along with the path in both directions.
  EXPECT_EQ(recorder->recorded().join(" "), "stateSave(/c/x.xml,SN-1) stateLoad(/c/x.xml,SN-1)");
}

TEST_F(HardwareCalibrationRules, ReadingsHandedOverReachTheLibrary) {
  ASSERT_TRUE(controller->attachObservers());
  IMeasureObserver* observer = recorder->measureObserver;
  // Set by hand to put the exchange in the state of a library waiting for a reading.
  observer->exchange.waiting = true;
  KvCT::YxyColorValue reading(118.5, 0.3127, 0.329);
  controller->observerDone(&reading);
  EXPECT_TRUE(observer->exchange.answered);
  EXPECT_DOUBLE_EQ(observer->exchange.reading.Y, 118.5);
  EXPECT_DOUBLE_EQ(observer->exchange.reading.y, 0.329);
  // Taken back by hand, so that the next call has to set it again.
  observer->exchange.answered = false;
  const qsizetype from = logSize();
  // A missing reading still answers the exchange, with a luminance of 0, so the waiting side is
  // released and the gap shows only in the log.
  controller->observerDone(nullptr);
  EXPECT_TRUE(observer->exchange.answered);
  EXPECT_DOUBLE_EQ(observer->exchange.reading.Y, 0.0);
  EXPECT_TRUE(logSince(from).contains("DisplayController::observerDone(): Yxy is NULL."));
}

}  // namespace

namespace {

// The hardware-calibration case comes first in the program's creator; this
// system's customisation accepts no display for it, so every display is left
// to the cases after it.
TEST(HardwareCalibrationRegistration, OnlyDisplaysTheCustomisationAcceptsGetTheController) {
  registerDisplayHardwareServices();
  DisplayInfo display;
  display.name = QStringLiteral("Calibrating Panel");
  // The rest has meaning only while this display is not accepted for hardware calibration, so the
  // test stops here if it is.
  ASSERT_FALSE(Product::supportsHardwareCalibration(display.name));
  // A display the customisation does not accept is adjusted over DDC/CI,
  // never by the hardware-calibration controller.
  std::unique_ptr<BaseDisplayController> made(createDisplayHardwareController(display, nullptr, "NoSuchInstrument"));
  // The caller owns the controller that is returned; the unique_ptr destroys it at the end of the
  // test.
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(dynamic_cast<DisplayController*>(made.get()), nullptr);
  EXPECT_NE(dynamic_cast<QuillonDisplayController*>(made.get()), nullptr);
  // The registration above is process-wide, so the creator is removed again for the tests that
  // follow.
  DisplayControllers::setCreator(nullptr);
}

}  // namespace
