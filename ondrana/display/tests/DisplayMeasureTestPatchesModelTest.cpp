// The test-patch loop: both passes read from the "DDC Panel" by the
// simulated colorimeter, the profile built on its thread and its curves
// loaded into the panel; the loop's states, codes and logs.

#include "display/tests/TestPatchLoopSupport.h"

#include "displayprofile/tests/BundledEngine.h"
#include "displayprofile/tests/DisplayLogLines.h"

#include "core/DeviceColorValues.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "display/EizoUtil.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

namespace {

// A monitor that keeps curves of its own and refuses them.
class RefusingMonitor : public EizoUtil {
 public:
  // True for whatever index is asked, so the lookup cannot be what stops a curve load; the refusal
  // below is.
  bool findMonitor(int) override { return true; }
  // The loop test looks for this same text in the display log, so the two strings must stay alike.
  bool setDisplayLutsFromProfile(int, const QString&, QString& error) override {
    error = QStringLiteral("The monitor refused the curves.");
    return false;
  }
};

// Gives the shared fixture a name for this file, under which TEST_F groups the cases.
class TestPatchLoopModel : public testpatchloop::TestPatchLoop {};

using testpatchloop::labPatches;
using testpatchloop::xyzReading;

}  // namespace


// One run in its real order: patches, build, curves, white, black. The blocks depend on what the
// earlier ones leave behind, so they cannot be reordered: the curve comparison needs the built
// profile, and white is read through those curves.
TEST_F(TestPatchLoopModel, BothPassesBuildTheProfileLoadItsCurvesAndReadWhiteAndBlack) {
  // Filled before the page is shown, because the total is taken from the record at that moment: 11
  // + 2 = 13.
  record.setPatches(2, labPatches(2));
  QSignalSpy progress(model.get(), &DisplayMeasureTestPatchesModel::sgStatusMessage);
  QSignalSpy done(model.get(), &DisplayMeasureTestPatchesModel::sgProfilingDone);

  ASSERT_TRUE(model->onPageShown());
  EXPECT_EQ(model->state(), PreCalStatus_MeasurePatch);
  const int firstPass = model->currentList().size();
  EXPECT_EQ(firstPass, 11);
  // The first pass and the two colours still to come.
  EXPECT_EQ(model->total(), firstPass + 2);
  // Showing the page writes the first-pass list to slot 0 before anything has been read.
  EXPECT_EQ(record.patches(0).size(), 11);

  // The first pass: the last reading stores it and loads the second.
  for (int i = 0; i < firstPass - 1; ++i)
    ASSERT_EQ(measureCurrent(), PreCalStatus_MeasurePatch) << i;
  // The eleventh reading still answers MeasurePatch, not PatchesDone: storing the first pass loads
  // the second at once, and the switch shows only in isFirstPass().
  ASSERT_EQ(measureCurrent(), PreCalStatus_MeasurePatch);
  EXPECT_FALSE(model->isFirstPass());
  EXPECT_TRUE(record.hasMeasurements(0));
  // The engine's ramp and 4 x 4 x 4 grid, then the two re-targeted colours,
  // which keep their L*a*b* targets.
  const int iterative = record.patches(1).size();
  // 64 is the grid alone. The ramp's length is left open, so this is a lower bound and the sums
  // below use the real size.
  EXPECT_GE(iterative, 64);
  ASSERT_EQ(model->currentList().size(), iterative + 2);
  // The total grows when the second pass becomes known. With the least possible 64 iterative
  // patches it would go from 13 to 11 + 64 + 2 = 77.
  EXPECT_EQ(model->total(), firstPass + iterative + 2);
  ASSERT_EQ(record.patches(2).size(), 2);
  KvCT::ColorValue* lab = nullptr;
  EXPECT_TRUE(record.patches(2)[1].targetColor(KvCT::KvCS_Lab, lab));
  EXPECT_TRUE(record.patches(3).isEmpty());

  // The pass holds iterative + 2 patches, so iterative + 1 readings go on and the one after the
  // loop ends it.
  for (int i = 0; i < iterative + 1; ++i)
    ASSERT_EQ(measureCurrent(), PreCalStatus_MeasurePatch) << i;
  ASSERT_EQ(measureCurrent(), PreCalStatus_PatchesDone);
  // The second pass is read as one list but stored in two slots: the iterative patches in 1, the
  // extra colours in 2.
  EXPECT_TRUE(record.hasMeasurements(1));
  EXPECT_TRUE(record.hasMeasurements(2));

  // One progress text per patch after the first, counted across the passes.
  ASSERT_EQ(progress.size(), firstPass - 1 + iterative + 1);
  EXPECT_EQ(progress.first().at(0).toString(), QStringLiteral("Processing patch 1 of %1").arg(firstPass + 2));
  // Each pass gives one text fewer than it has patches. With 64 iterative patches that is 10 + 65
  // = 75 texts, and the last reads "Processing patch 75 of 77".
  EXPECT_EQ(progress.last().at(0).toString(),
            QStringLiteral("Processing patch %1 of %2").arg(progress.size()).arg(firstPass + iterative + 2));

  // A second build asked for while the first runs waits for it; only the
  // second reports.
  model->createProfile();
  model->createProfile();
  // wait() runs the event loop and returns at the first signal, so the minute is a ceiling and not
  // a delay.
  ASSERT_TRUE(done.wait(60000));
  // Gives a stray report from the first build time to arrive; without this the count of one would
  // prove little.
  QTest::qWait(50);
  ASSERT_EQ(done.size(), 1);
  EXPECT_EQ(done.first().at(0).toInt(), 0);
  EXPECT_TRUE(model->profilingDone());
  EXPECT_TRUE(options.profileInstalled);
  EXPECT_EQ(model->state(), PreCalStatus_MeasureWhite);

  // The profile was written into a private folder, and the panel holds its
  // curves.
  const QFileInfo written(model->temporaryProfilePath());
  EXPECT_TRUE(written.exists());
  EXPECT_EQ(written.fileName(), QStringLiteral("tmpKvProfile.icc"));
  // QDir compares folders, not spellings, so this fails when the file lies straight in the shared
  // temporary folder.
  EXPECT_NE(QDir(written.absolutePath()), QDir(QDir::tempPath()));
  // 768 entries are three ramps of 256 laid end to end, at offsets 0, 256 and 512. The curves
  // taken from the file must have the same layout for the plain comparison below.
  std::vector<uint16_t> curves, held(768);
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(model->temporaryProfilePath(), curves));
  ASSERT_EQ(VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256), VM_OK);
  EXPECT_EQ(held, curves);

  // White through the loaded curves: the target's white and luminance.
  ASSERT_EQ(measureColour(Qt::white), PreCalStatus_MeasureBlack);
  const panelloop::Vec3 white{options.measuredWhite.X(), options.measuredWhite.Y(), options.measuredWhite.Z()};
  // x = 0.3127, y = 0.3290 is D65. The luminance limit on the next line is 1 % of 120 cd/m2, that
  // is 118.8 to 121.2.
  EXPECT_LT(panelloop::deltaUv(white, 0.3127, 0.3290), 0.002);
  EXPECT_NEAR(white[1], 120.0, 1.2);
  ASSERT_EQ(measureColour(Qt::black), PreCalStatus_ResultsDone);
  EXPECT_GT(options.measuredBlack.Y(), 0.0);
  EXPECT_LT(options.measuredBlack.Y(), 1.0);
  EXPECT_TRUE(displayLogHas("White Point Measurement: X="));
  EXPECT_TRUE(displayLogHas("Setting the next state to Results Done. "));

  // The thread's report when the curves cannot be loaded or written.
  struct Case {
    const char* name;
    bool removeFile;
    // True sends the curves to the monitor through EizoUtil, false to the video card. The code
    // tells which way failed: 125 for the monitor, 82 for the card.
    bool hardware;
    int code;
  };
  for (const Case& c : {Case{"monitor refuses its curves", false, true, 125},
                        Case{"no profile file", true, false, 82}}) {
    SCOPED_TRACE(c.name);
    // Installed in both rounds, but the second does not ask for hardware curves, so the refusal
    // cannot be the reason for its 82.
    EizoUtil::setInstance(std::make_unique<RefusingMonitor>());
    options.hardwareCalibrated = c.hardware;
    // This deletes the profile built above, so the round that needs no file has to come last.
    if (c.removeFile)
      QFile::remove(model->temporaryProfilePath());
    // A successful load moves the state to MeasureWhite, as seen above. Starting from ResultsDone
    // makes such a move visible if it happens after a failure.
    model->setState(PreCalStatus_ResultsDone);
    done.clear();
    // Called directly with code 0: the build counts as good, so the code reported comes from
    // loading the curves. The report has arrived when the call returns.
    model->onProfilingThreadFinished(true, 0);
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done.first().at(0).toInt(), c.code);
    EXPECT_EQ(model->state(), PreCalStatus_ResultsDone);
  }
  EXPECT_TRUE(displayLogHas("The monitor refused the curves."));
  EXPECT_TRUE(displayLogHas("because file does not exist."));
}

TEST_F(TestPatchLoopModel, ProgressCountsThePatchesTheRunWillMeasure) {
  // The first pass of the small plan holds 11 patches. A fresh record gave
  // "1 of 0" before: the count is the run's own, or what an earlier run's
  // record held where that is more (the second pass is not known yet).
  struct Case {
    const char* name;
    // The cases fit the larger of 11 and the two earlier passes, plus the extras: 11; 11 + 10 + 5
    // = 26; and 11 + 90 = 101, more than 11, plus 2 = 103.
    int earlierFirst, earlierSecond, extraA, extraB, expected;
  };
  for (const Case& c : {Case{"a fresh record", 0, 0, 0, 0, 11}, Case{"extra colours to come", 0, 0, 10, 5, 26},
                        Case{"an earlier run's record", 11, 90, 2, 0, 103}}) {
    SCOPED_TRACE(c.name);
    // Showing the page stores its own list in the record, so each round clears the record and
    // fills the four slots again.
    record.clearAll();
    record.setPatches(0, labPatches(c.earlierFirst));
    record.setPatches(1, labPatches(c.earlierSecond));
    record.setPatches(2, labPatches(c.extraA));
    record.setPatches(3, labPatches(c.extraB));
    // A new spy in each round, so that the one text expected below belongs to this round's
    // reading.
    QSignalSpy progress(model.get(), &DisplayMeasureTestPatchesModel::sgStatusMessage);
    ASSERT_TRUE(model->onPageShown());
    // An earlier record changes the count but not the list, which is still the plan's 11 patches.
    ASSERT_EQ(model->currentList().size(), 11);
    EXPECT_EQ(model->total(), c.expected);
    ASSERT_EQ(model->processMeasurement(xyzReading(1, 1, 1)), PreCalStatus_MeasurePatch);
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress.first().at(0).toString(), QStringLiteral("Processing patch 1 of %1").arg(c.expected));
  }
}

// An empty reading is answered with a code of its own, while the model keeps its state and index,
// so the same patch can be read again.
TEST_F(TestPatchLoopModel, AReadingWithoutColourDataChangesNothing) {
  ASSERT_TRUE(model->onPageShown());
  // One good reading first: with the index at 1, both an unwanted step forward and a reset to 0
  // would show.
  ASSERT_EQ(model->processMeasurement(xyzReading(5, 5, 5)), PreCalStatus_MeasurePatch);
  KvCT::MeasuredColorValue empty(eIlluminationEmissive, nullptr);
  EXPECT_EQ(model->processMeasurement(empty), PreCalStatus_NoMeasurementData);
  EXPECT_EQ(model->state(), PreCalStatus_MeasurePatch);
  EXPECT_EQ(model->index(), 1);
  EXPECT_TRUE(displayLogHas("No XYZ or Spectral data."));

  // Before the profile is built, white is not taken.
  model->setState(PreCalStatus_MeasureWhite);
  // The refusal comes back as the unchanged state, not as an error code; the zero left in
  // measuredWhite is what shows that nothing was stored.
  EXPECT_EQ(model->processMeasurement(xyzReading(100, 110, 120)), PreCalStatus_MeasureWhite);
  EXPECT_EQ(options.measuredWhite.Y(), 0.0);
}

TEST_F(TestPatchLoopModel, MeasurementKindsSetTheState) {
  struct Case {
    int kind;
    PreCalStatus state;
  };
  for (const Case& c : {Case{0, PreCalStatus_ResultsDone}, Case{1, PreCalStatus_MeasurePatch},
                        Case{2, PreCalStatus_MeasureWhite}, Case{3, PreCalStatus_ResultsDone}}) {
    SCOPED_TRACE(c.kind);
    // Set anew in each round, so that a state left over from the kind before cannot pass for the
    // one expected now.
    model->setState(PreCalStatus_ResultsDone);
    model->setMeasurementKind(c.kind);
    // The kind is stored as given, 3 included, although 3 brings no new state.
    EXPECT_EQ(model->measurementKind(), c.kind);
    EXPECT_EQ(model->state(), c.state);
  }
  EXPECT_TRUE(displayLogHas("This should never happen."));
}

TEST_F(TestPatchLoopModel, TheUniformityPassFlagsReadingsWithinOneUnitAsDuplicates) {
  // The kind comes before loadNextTargets(), which then loads the 20 uniformity patches instead of
  // a profiling pass.
  model->setMeasurementKind(1);
  QSignalSpy progress(model.get(), &DisplayMeasureTestPatchesModel::sgStatusMessage);
  ASSERT_TRUE(model->loadNextTargets());
  ASSERT_EQ(model->currentList().size(), 20);
  EXPECT_EQ(model->currentPatchColor(), QColor(Qt::white));
  struct Case {
    double dx, dy, dz;
    bool duplicate;
  };
  // A duplicate has X, Y and Z all less than 1 away from the reading before. 0.9, 0.5 and 0.99
  // qualify; 0.2, 1.0 and 0.2 do not, as Y moved by a full unit. That step runs from 50.5 to 51.5,
  // which is exact in binary, so rounding cannot blur the limit.
  const Case cases[] = {{0.9, 0.5, 0.99, true}, {0.2, 1.0, 0.2, false}, {3, 3, 3, false}};
  double X = 50, Y = 50, Z = 50;
  ASSERT_EQ(model->processMeasurement(xyzReading(X, Y, Z)), PreCalStatus_MeasurePatch);
  for (const Case& c : cases) {
    // The steps add up, so each delta is the distance from the previous reading and not from the
    // starting 50.
    X += c.dx;
    Y += c.dy;
    Z += c.dz;
    ASSERT_EQ(model->processMeasurement(xyzReading(X, Y, Z)), PreCalStatus_MeasurePatch);
    EXPECT_EQ(model->isDuplicateMeasurement(), c.duplicate) << c.dx << " " << c.dy << " " << c.dz;
  }
  EXPECT_EQ(progress.last().at(0).toString(),
            QStringLiteral("Measuring uniformity patches. This may take approximately 30 minutes."));
  // Starts from the model's own index and stops one patch short of the 20. Neighbouring values of
  // i are exactly 1 apart, so these readings are not duplicates either.
  for (int i = model->index(); i < 19; ++i)
    ASSERT_EQ(model->processMeasurement(xyzReading(i, i, i)), PreCalStatus_MeasurePatch);
  EXPECT_EQ(model->processMeasurement(xyzReading(1, 1, 1)), PreCalStatus_UniformityDone);
  EXPECT_EQ(record.currentPatchList.size(), 20);
}

TEST_F(TestPatchLoopModel, ASecondPassThatCannotBeStoredKeepsTheEarlierSets) {
  // The extra set's optimised targets cannot be had without a first pass:
  // the engine asks for black, white and primaries first.
  ASSERT_TRUE(model->onPageShown());
  record.setPatches(2, labPatches(3));
  const int first = model->currentList().size();
  for (int i = 0; i < first; ++i)
    measureCurrent();
  // The switch must have happened before the record is changed. Otherwise the second pass would be
  // put together from the shortened set and would match it.
  ASSERT_FALSE(model->isFirstPass());
  // Shorten the stored extra set behind the loop's back: the pass no longer
  // matches it.
  record.setPatches(2, labPatches(1));
  const QList<KvCT::Patch> iterativeBefore = record.patches(1);
  PreCalStatus status = PreCalStatus_MeasurePatch;
  // The length of the pass is left to the loop; it stops asking for patches when the last one has
  // been read and the storing is tried.
  while (status == PreCalStatus_MeasurePatch)
    status = measureCurrent();
  EXPECT_EQ(status, PreCalStatus_SetMeasureError);
  // Only slot 2 was changed, yet slot 1 gets no measurements either: the second pass is stored
  // whole or not at all.
  EXPECT_FALSE(record.hasMeasurements(1));
  EXPECT_EQ(record.patches(1).size(), iterativeBefore.size());
  EXPECT_TRUE(displayLogHas("Error setting Display Iterative patch set."));
}

// The stand-in engine writes no CxF text: the build never starts.
TEST(TestPatchLoopOnStandIn, ARecordThatCannotBeWrittenAsCxfEndsTheBuildWithTwelve) {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FAKE_VANTOR, 1);
  vdt::binder::vantor().reset();
  vdt::binder::vantor().call<void()>("FakeReset");
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  {
    // The inner scope ends the model, record and options before the bundled engine is brought back
    // below.
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo record;
    DisplayMeasureTestPatchesModel model(&options, &record);
    QSignalSpy done(&model, &DisplayMeasureTestPatchesModel::sgProfilingDone);
    model.createProfile();
    // There is no wait: the failure is found before a thread starts, so the report is there when
    // createProfile() returns.
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done.first().at(0).toInt(), 12);
    EXPECT_EQ(model.errorCode(), 12);
    EXPECT_FALSE(model.profilingDone());
    EXPECT_TRUE(model.temporaryProfilePath().isEmpty());
    EXPECT_TRUE(displayLogHas("Failed to serialize DisplayInfo"));
  }
  // Later tests in the same process need the real engine again.
  useBundledEngine();
}

TEST(TestPatchLoopFileName, TheProfileFileIsAPlainNameInItsOwnFolder) {
  struct Case {
    const char* typed;
    const char* file;
  };
  // An empty name and ".." fall back to tmpKvProfile.icc. An .icc or .ICM ending is kept in the
  // case typed, and other names get .icc. Separators, colons and leading dots are dropped:
  // "../../etc/passwd" becomes "etcpasswd" and then "etcpasswd.icc".
  for (const Case& c : {Case{"", "tmpKvProfile.icc"}, Case{"Studio", "Studio.icc"},
                        Case{"Studio.ICM", "Studio.ICM"}, Case{"../../etc/passwd", "etcpasswd.icc"},
                        Case{"a/b\\c:d", "abcd.icc"}, Case{"..", "tmpKvProfile.icc"},
                        Case{"Studio.icc", "Studio.icc"}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(DisplayMeasureTestPatchesModel::profileFileName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.file));
  }
}

// The greys are listed by value because their steps are uneven, from 8 to 21. Black has to stay
// first: the full-screen page takes its black point from the first ramp reading.
TEST(TestPatchLoopRamp, TheVerificationRampIsSixteenGreysThenThePrimaries) {
  const QList<KvCT::Patch> ramp = DisplayMeasureTestPatchesModel::qualityPatches();
  ASSERT_EQ(ramp.size(), 19);
  const QList<QColor> expected{QColor(0, 0, 0), QColor(17, 17, 17), QColor(34, 34, 34), QColor(47, 47, 47),
                               QColor(67, 67, 67), QColor(87, 87, 87), QColor(107, 107, 107), QColor(128, 128, 128),
                               QColor(146, 146, 146), QColor(166, 166, 166), QColor(186, 186, 186),
                               QColor(206, 206, 206), QColor(221, 221, 221), QColor(238, 238, 238),
                               QColor(247, 247, 247), QColor(255, 255, 255), QColor(255, 0, 0), QColor(0, 255, 0),
                               QColor(0, 0, 255)};
  for (int i = 0; i < 19; ++i) {
    KvCT::ColorValue* value = nullptr;
    KvCT::RgbColorValue* rgb = nullptr;
    // The && keeps toRgb() from being called on a null value when a patch has no target.
    ASSERT_TRUE(ramp[i].targetColor(value) && value->toRgb(rgb));
    EXPECT_EQ(QColor(*rgb), expected[i]) << i;
  }
}

TEST(TestPatchLoopLog, TheMeasurementLogNumbersYxyLinesOnlyWhereTheyConvert) {
  useBundledEngine();
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  const auto patch = [](double r, bool withYxy, double X) {
    KvCT::Patch p;
    p.addTargetColor(new KvCT::RgbColorValue(r, r, r));
    if (withYxy)
      p.addTargetColor(new KvCT::YxyColorValue(50, 0.31, 0.33));
    p.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(X, X, X));
    return p;
  };
  struct Case {
    const char* name;
    bool withYxy;
    // A patch's RGB and Yxy lines share one running number. Without Yxy targets the RGB lines
    // count 0, 1, 2; with them each patch uses two numbers, so RGB takes 0, 2, 4 and Yxy 1, 3, 5.
    QStringList rgbLines, yxyLines;
  };
  const Case cases[] = {
      {"no Yxy targets", false, {"0\t10\t10\t10", "1\t20\t20\t20", "2\t30\t30\t30"}, {}},
      {"Yxy targets", true, {"0\t10\t10\t10", "2\t20\t20\t20", "4\t30\t30\t30"},
       {"1\t50\t0.31\t0.33", "3\t50\t0.31\t0.33", "5\t50\t0.31\t0.33"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record.setPatches(0, {patch(10, c.withYxy, 5), patch(20, c.withYxy, 6)});
    // Slots 1 and 2 stay empty and the numbering runs on into slot 3. This patch measures X + Y +
    // Z = 0, where x and y would be 0 / 0; being last, its missing Yxy line shifts no number after
    // it.
    record.setPatches(3, {patch(30, c.withYxy, 0)});
    DisplayMeasureTestPatchesModel model(&options, &record);
    QString rgbXyz, yxy;
    model.measurementLogTexts(rgbXyz, yxy);
    const QStringList text = rgbXyz.split('\n', Qt::SkipEmptyParts);
    // Two headings and twice three lines make 8. The check is fatal because the indexes below
    // would run past the end of a shorter list.
    ASSERT_GE(text.size(), 8);
    EXPECT_EQ(text[0], QStringLiteral("----------RGB Values------------------- "));
    EXPECT_EQ(text.mid(1, 3), c.rgbLines);
    EXPECT_EQ(text[4], QStringLiteral("----------XYZ values------------------- "));
    // X = Y = Z converts to Yxy except for black: lines 0 and 2, then 4.
    EXPECT_EQ(text.mid(5), (QStringList{"0\t5\t5\t5", "2\t6\t6\t6", "4\t0\t0\t0"}));
    const QStringList yxyText = yxy.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(yxyText.mid(1, c.yxyLines.size()), c.yxyLines);
  }
}
