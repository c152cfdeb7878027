// The engine calls that build display-profile parameters, on the recording
// stand-in engine: their order, the text each failing step logs, and that
// every record, map, string and colour made on the way is released once.

#include "engine/tests/RecordingEngine.h"
#include "ExportedFunctions.h"
#include "workflow/tests/LogLines.h"

#include "Binder.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdlib>
#include <memory>

namespace {

// Hands out the binder's shared library object by reference, so the tests' own calls and reset()
// act on one and the same object.
vdt::binder::Library& fakeEngine() { return vdt::binder::vantor(); }

class DisplayParamsCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FAKE_VANTOR, 1);
    fakeEngine().reset();
    fakeEngine().call<void()>("FakeReset");
    options_ = std::make_unique<DisplayProfileOptionsInfo>();
    // Targets with one engine call each, so that the order is the whole story.
    options_->hardwareCalibrated = false;
    // The gamma, luminance and white-point kinds chosen here decide which setters the target step
    // calls. Daylight at 6500, for instance, leads to
    // KvProfileDisplayParamsSetWhitePointDaylightTemp. Another kind here would need another
    // expected list.
    options_->gammaKind = DisplayProfileOptionsInfo::GammaStandard;
    options_->gammaValue = 2.2;
    options_->luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
    options_->luminance = 120;
    options_->whitePointKind = DisplayProfileOptionsInfo::DaylightTemperature;
    options_->colorTemperature = 6500;
    options_->standardChartType = 1;
    // An image path would add its own attribute to the map, and commonSteps() has no entry for it.
    options_->extractedImageFilePath.clear();
    // Clears the recording a second time, so that engine calls made while the options were built
    // can't be counted as part of a test's build.
    fakeEngine().call<void()>("FakeReset");
  }
  void TearDown() override {
    options_.reset();
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    fakeEngine().reset();
  }

  // Builds and releases the record as a caller does; whether one came back.
  bool buildAndRelease(int workflowType) {
    // The build returns a record handle that the caller owns, or 0 when a step failed.
    const int64_t params = DisplayEngineParams::createProfileParams(*options_, toWorkflowKind(workflowType));
    // The stand-in's ledger sees the record the caller now holds.
    if (params)
      EXPECT_TRUE(unreleased().contains(QStringLiteral("params:%1").arg(params))) << unreleased().toStdString();
    // A handle of 0 leaves nothing to release. Releasing here, before the ledger is checked, means
    // that whatever unreleased() still lists afterwards was left by the build itself.
    if (params)
      fakeEngine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
    return params != 0;
  }

  // The build's calls on parameter records and maps, by name; a map entry
  // with its key.
  static QStringList callNames() {
    QStringList names;
    // A recorded line is the call's name followed by its arguments, separated by spaces.
    for (const QString& line : recordingengine::calls()) {
      const QStringList words = line.split(QLatin1Char(' '));
      // Calls outside records and maps, such as those on strings and colours, are dropped here, so
      // the expected lists needn't name them. Their releases are still covered by the ledger
      // checks.
      if (!words[0].startsWith(QLatin1String("KvProfileDisplayParams")) &&
          !words[0].startsWith(QLatin1String("KvNameValueMap")) && words[0] != QLatin1String("KvGet_mmod_TagInfo"))
        continue;
      // The key is word 2, after the name and one argument, and keeps its quotes: the result reads
      // KvNameValueMapAddValue "CreatorApp". value(2) gives an empty string if the word is
      // missing, where an index would go out of range.
      names << (words[0] == QLatin1String("KvNameValueMapAddValue") ? words[0] + QLatin1Char(' ') + words.value(2)
                                                                     : words[0]);
    }
    return names;
  }
  // The text is empty once everything made has been released. An empty and a null QString compare
  // equal, so the tests can compare with QString().
  static QString unreleased() { return QString::fromUtf8(fakeEngine().call<const char*()>("FakeUnreleased")); }
  static QString releaseFaults() { return QString::fromUtf8(fakeEngine().call<const char*()>("FakeReleaseFaults")); }

  std::unique_ptr<DisplayProfileOptionsInfo> options_;
};

// Everything up to the targets, the same for every monitor.
QStringList commonSteps(bool withPrimaries) {
  // Two maps are made in turn. The first carries the dictionary tag and is released as soon as the
  // record has it. The second starts from the record's custom attributes and isn't released here,
  // because the target step may still add to it; its release comes at the end of the build.
  QStringList steps{
      "KvProfileDisplayParamsCreate",
      "KvProfileDisplayParamsSetContrastRatio",
      "KvProfileDisplayParamsSetBlackLuminance",
      "KvProfileDisplayParamsSetNumIterativeGridPoints",
      "KvProfileDisplayParamsSetNumInitialPatchSet",
      "KvNameValueMapCreate",
      "KvNameValueMapAddValue \"CreatorApp\"",
      "KvNameValueMapAddValue \"MeasuredAmbient\"",
      "KvNameValueMapAddValue \"ProjectorProfile\"",
      "KvProfileDisplayParamsSetDictTagMap",
      "KvNameValueMapRelease",
      "KvProfileDisplayParamsSetWrite_mmod_Tag",
      "KvGet_mmod_TagInfo",
      "KvProfileDisplayParamsSet_mmod_TagInfo",
      "KvProfileDisplayParamsSetProfileVersion",
      "KvProfileDisplayParamsSetEmbeddedProfileVersion",
      "KvProfileDisplayParamsSetChromaticAdaptation",
      "KvProfileDisplayParamsSetProfileType",
      "KvProfileDisplayParamsSetDisplayType",
      "KvProfileDisplayParamsGetCustomAttributes",
      "KvNameValueMapCreate",
      "KvNameValueMapAddValue \"MeasuredWhiteResult\"",
      "KvNameValueMapAddValue \"MeasuredBlackResult\"",
      "KvNameValueMapAddValue \"StandardChartType\"",
  };
  if (withPrimaries)
    steps << "KvNameValueMapAddValue \"RGBPrimaries\"";
  // These two follow the optional RGBPrimaries entry, so they are appended after it to keep the
  // order of the calls.
  steps << "KvNameValueMapAddValue \"ContrastRatioType\"" << "KvProfileDisplayParamsSetCustomAttributes";
  return steps;
}

}  // namespace

TEST_F(DisplayParamsCalls, TheBuildCallsTheEngineInOrderForSoftwareAndHardwareCalibration) {
  // KvProfileDisplayParamsSetContrastRatio and KvProfileDisplayParamsSetCustomAttributes come up
  // here for the second time, after their calls in commonSteps(). The failure test tells the two
  // contrast calls apart by number.
  const QStringList targetStep{
      "KvProfileDisplayParamsSetGamma",
      "KvProfileDisplayParamsSetAmbient",
      "KvProfileDisplayParamsSetLuminanceType",
      "KvProfileDisplayParamsSetTargetLuminosity",
      "KvProfileDisplayParamsSetHitTargetLuminosity",
      "KvProfileDisplayParamsSetContrastRatio",
      "KvProfileDisplayParamsSetUseCIECAM02",
      "KvProfileDisplayParamsSetWhitePointDaylightTemp",
      "KvNameValueMapAddValue \"Veilguard\"",
      "KvProfileDisplayParamsSetCustomAttributes",  // the map again, with the attributes the targets added
      "KvProfileDisplayParamsSetHasInternalLUTs",
      "KvProfileDisplayParamsPrint",
  };
  // The hardware path sets the native white point and gamma in place of the chosen targets. It
  // adds no Veilguard attribute and so doesn't set the custom attributes again, and it has no
  // print call.
  const QStringList hardwareStep{
      "KvProfileDisplayParamsSetNativeWhitePoint",
      "KvProfileDisplayParamsSetNativeGamma",
      "KvProfileDisplayParamsSetUseCIECAM02",
      "KvProfileDisplayParamsSetHitTargetLuminosity",
      "KvProfileDisplayParamsSetLuminanceType",
      "KvProfileDisplayParamsSetTargetLuminosity",
      "KvProfileDisplayParamsSetHasInternalLUTs",
      "KvProfileDisplayParamsSetApplyLinearVideoLuts",
  };
  // The map is released by the build, the record afterwards by buildAndRelease(), which fixes this
  // order.
  const QStringList released{"KvNameValueMapRelease", "KvProfileDisplayParamsRelease"};
  struct Case {
    int workflowType;
    bool hardware;
    const char* displayType;
  };
  // The four workflows pair both calibration paths with both display types: 1 and 4 run in
  // software with types 1 and 0, 2 and 3 in hardware with types 0 and 1.
  for (const Case& c : {Case{1, false, "1"}, Case{4, false, "0"}, Case{2, true, "0"}, Case{3, true, "1"}}) {
    // Without this the calls of the previous workflow would stand in front of this one's.
    fakeEngine().call<void()>("FakeReset");
    options_->hardwareCalibrated = c.hardware;
    ASSERT_TRUE(buildAndRelease(c.workflowType)) << c.workflowType;
    const QStringList expected = commonSteps(options_->colorSpace) + (c.hardware ? hardwareStep : targetStep) + released;
    // Joined into one text, a mismatch prints both sequences whole, which shows where they part.
    EXPECT_EQ(callNames().join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString())
        << c.workflowType;
    // The values that depend on the workflow and the display, not on the targets.
    const QStringList calls = recordingengine::calls();
    // Finds the first call of that name and drops the name and first argument: "Name 12 22 33 44
    // 55" gives "22 33 44 55". The added space keeps a name from matching a longer one that begins
    // with it. A call that wasn't made gives an empty string, which fails the comparisons below.
    auto lineOf = [&](const char* name) {
      for (const QString& line : calls)
        if (line.startsWith(QLatin1String(name) + QLatin1Char(' ')))
          return line.section(QLatin1Char(' '), 2);
      return QString();
    };
    EXPECT_EQ(lineOf("KvProfileDisplayParamsSetDisplayType"), QLatin1String(c.displayType));
    EXPECT_EQ(lineOf("KvProfileDisplayParamsSet_mmod_TagInfo"), QStringLiteral("22 33 44 55"));
    // Chart type 1 from SetUp() stands behind both numbers: 5 grid points and 19 initial patches.
    EXPECT_EQ(lineOf("KvProfileDisplayParamsSetNumIterativeGridPoints"), QStringLiteral("5"));
    EXPECT_EQ(lineOf("KvProfileDisplayParamsSetNumInitialPatchSet"), QStringLiteral("19"));
    // Workflows 2 and 4, the ones with display type 0, are marked as projectors. If the entry is
    // missing, value(0) is empty and the check fails.
    EXPECT_TRUE(calls.filter(QStringLiteral("AddValue")).filter(QStringLiteral("\"ProjectorProfile\"")).value(0).endsWith(
        c.workflowType == 2 || c.workflowType == 4 ? QStringLiteral("\"True\"") : QStringLiteral("\"False\"")));
    EXPECT_EQ(unreleased(), QString()) << c.workflowType;
    EXPECT_EQ(releaseFaults(), QString()) << c.workflowType;
  }
}

TEST_F(DisplayParamsCalls, EachFailingStepLogsItsTextAndReleasesWhatWasMade) {
  struct Case {
    const char* call;   // the engine call that fails, with code 7
    // Needed for functions the build calls more than once: KvNameValueMapCreate fails as call 1
    // for the dictionary map and as call 2 for the attribute map.
    int failingCall;    // which of its calls fails; 0: every one
    bool hardware;
    bool recordBack;    // the failure is only logged
    const char* logged;
  };
  // The rows follow the order of the build, common steps first. The same engine call can log
  // different texts: KvProfileDisplayParamsSetContrastRatio names itself with "status = 7" on call
  // 1, but reports "with error code: 7" on call 2, in the target step. Ambient and hit-target
  // failures share one text, since both surface through setLuminance().
  const Case cases[] = {
      {"KvProfileDisplayParamsCreate", 0, false, false, "KvProfileDisplayParamsCreate() failed, status = 7."},
      {"KvProfileDisplayParamsSetContrastRatio", 1, false, false,
       "KvProfileDisplayParamsSetContrastRatio() failed, status = 7."},
      {"KvProfileDisplayParamsSetBlackLuminance", 0, false, false,
       "KvProfileDisplayParamsSetBlackLuminance() failed, status = 7."},
      {"KvProfileDisplayParamsSetNumIterativeGridPoints", 0, false, false,
       "KvProfileDisplayParamsSetNumIterativeGridPoints() failed, status = 7."},
      {"KvProfileDisplayParamsSetNumInitialPatchSet", 0, false, false,
       "KvProfileDisplayParamsSetNumInitialPatchSet() failed, status = 7."},
      {"KvNameValueMapCreate", 1, false, false, "KvNameValueMapCreate() failed, status = 7."},
      {"KvNameValueMapAddValue \"CreatorApp\"", 0, false, false, "attachOndranaMetadata() failed, status = 7."},
      {"KvNameValueMapAddValue \"MeasuredAmbient\"", 0, false, false,
       "attachDisplayProfileMetaData() failed, status = 7."},
      {"KvProfileDisplayParamsSetDictTagMap", 0, false, false,
       "KvProfileDisplayParamsSetDictTagMap() failed, status = 7."},
      {"KvProfileDisplayParamsSetWrite_mmod_Tag", 0, false, false,
       "KvProfileDisplayParamsSetWrite_mmod_Tag() failed, status = 7."},
      {"KvGet_mmod_TagInfo", 0, false, false, "KvGet_mmod_TagInfo() failed, status = 7."},
      {"KvProfileDisplayParamsSet_mmod_TagInfo", 0, false, false,
       "KvProfileDisplayParamsSet_mmod_TagInfo() failed, status = 7."},
      {"KvProfileDisplayParamsSetProfileVersion", 0, false, false,
       "KvProfileDisplayParamsSetProfileVersion() failed, status = 7."},
      {"KvProfileDisplayParamsSetEmbeddedProfileVersion", 0, false, false,
       "KvProfileDisplayParamsSetEmbeddedProfileVersion() failed, status = 7."},
      {"KvProfileDisplayParamsSetChromaticAdaptation", 0, false, false,
       "KvProfileDisplayParamsSetChromaticAdaptation() failed, status = 7."},
      {"KvProfileDisplayParamsSetProfileType", 0, false, false,
       "KvProfileDisplayParamsSetProfileType() failed, status = 7."},
      {"KvProfileDisplayParamsSetDisplayType", 0, false, false,
       "KvProfileDisplayParamsSetDisplayType() failed, status = 7."},
      {"KvNameValueMapCreate", 2, false, false, "KvNameValueMapCreate() failed, status = 7."},
      {"KvNameValueMapAddValue \"MeasuredWhiteResult\"", 0, false, false,
       "KvNameValueMapAddValue(MeasuredWhiteResult) failed, status = 7."},
      {"KvNameValueMapAddValue \"ContrastRatioType\"", 0, false, false,
       "KvNameValueMapAddValue(ContrastRatioType) failed, status = 7."},
      {"KvProfileDisplayParamsSetCustomAttributes", 1, false, false,
       "KvProfileDisplayParamsSetCustomAttributes() failed, status = 7."},
      // The target step.
      {"KvProfileDisplayParamsSetGamma", 0, false, false, "Error setting gamma. Error code: 7"},
      {"KvProfileDisplayParamsSetAmbient", 0, false, false,
       "Failed to set luminance to the profile params. setLuminance() returned error code: 7"},
      {"KvProfileDisplayParamsSetTargetLuminosity", 0, false, false,
       "Error calling KvProfileDisplayParamsSetTargetLuminosity()"},
      {"KvProfileDisplayParamsSetHitTargetLuminosity", 0, false, false,
       "Failed to set luminance to the profile params. setLuminance() returned error code: 7"},
      {"KvProfileDisplayParamsSetContrastRatio", 2, false, false,
       "Failed to call KvProfileDisplayParamsSetContrastRatio with error code: 7"},
      {"KvProfileDisplayParamsSetUseCIECAM02", 0, false, false,
       "Failed to call KvProfileDisplayParamsSetUseCIECAM02 with error code: 7"},
      {"KvProfileDisplayParamsSetWhitePointDaylightTemp", 0, false, false,
       "Failed to set white point to the profile params. setWhitePoint() returned error code: 7"},
      {"KvProfileDisplayParamsSetHasInternalLUTs", 0, false, false,
       "Failed to call KvProfileDisplayParamsSetHasInternalLUTs with error code: 7"},
      {"KvProfileDisplayParamsPrint", 0, false, true,
       "Failed to call KvProfileDisplayParamsPrint with error code: 7"},
      // The hardware step: the luminance calls are only logged.
      {"KvProfileDisplayParamsSetHitTargetLuminosity", 0, true, true,
       "KvProfileDisplayParamsSetHitTargetLuminosity return error, Error code: 7"},
      {"KvProfileDisplayParamsSetLuminanceType", 0, true, true,
       "KvProfileDisplayParamsSetLuminanceType return error, Error code: 7"},
      {"KvProfileDisplayParamsSetTargetLuminosity", 0, true, true,
       "KvProfileDisplayParamsSetTargetLuminosity return error, Error code: 7"},
      {"KvProfileDisplayParamsSetHasInternalLUTs", 0, true, false,
       "Failed to call KvProfileDisplayParamsSetHasInternalLUTs with error code: 7"},
      {"KvProfileDisplayParamsSetApplyLinearVideoLuts", 0, true, false,
       "Failed to call KvProfileDisplayParamsSetApplyLinearVideoLuts with error code: 7"},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.call) + " #" + std::to_string(c.failingCall) +
                              (c.hardware ? " (hardware)" : "");
    // Also ends the error set for the previous case. If the first row's failure of
    // KvProfileDisplayParamsCreate stayed on, no later build would get as far as its own step.
    fakeEngine().call<void()>("FakeReset");
    // A map entry fails by its key: "KvNameValueMapAddValue <key>".
    QString call = QString::fromLatin1(c.call);
    call.remove(QLatin1Char('"'));
    fakeEngine().call<void(const char*, int64_t)>("FakeSetError", call.toUtf8().constData(), 7);
    // With 0 the setting is left out and the error holds for all calls of that name. Otherwise a
    // key such as KvNameValueMapCreate.failingCall carries the number.
    if (c.failingCall)
      fakeEngine().call<void(const char*, int64_t)>("FakeSetInt", (call + ".failingCall").toUtf8().constData(),
                                                c.failingCall);
    options_->hardwareCalibrated = c.hardware;
    // The log grows from case to case and some texts occur twice in the table. Looking only at
    // what was added after this point keeps an earlier case's line from satisfying a later one.
    const int before = logFileText("DisplayLogger.txt").size();
    EXPECT_EQ(buildAndRelease(1), c.recordBack) << label;
    const QString logged = logFileText("DisplayLogger.txt").mid(before);
    EXPECT_TRUE(logged.contains(QString::fromLatin1(c.logged))) << label << "\n" << logged.toStdString();
    // When the build failed, buildAndRelease() got 0 and released nothing, so an empty ledger
    // shows that the build cleaned up after itself.
    EXPECT_EQ(unreleased(), QString()) << label;
    EXPECT_EQ(releaseFaults(), QString()) << label;
    // The failing call ends the build: nothing but releases follows it.
    if (!c.recordBack) {
      const QStringList names = callNames();
      // The last occurrence is the failing one, since the build stops there. For
      // KvProfileDisplayParamsSetContrastRatio on call 2, the first occurrence would be the
      // earlier call that succeeded.
      const int failedAt = names.lastIndexOf(QString::fromLatin1(c.call));
      // Without this stop, an index of -1 would make mid(0) check the whole build as if it came
      // after the failure.
      ASSERT_GE(failedAt, 0) << label;
      for (const QString& after : names.mid(failedAt + 1))
        EXPECT_TRUE(after.endsWith(QLatin1String("Release"))) << label << ": " << after.toStdString();
      // There may be none at all: when KvProfileDisplayParamsCreate fails, no record exists to
      // release.
      EXPECT_LE(names.count(QStringLiteral("KvProfileDisplayParamsRelease")), 1) << label;
    }
  }
}
