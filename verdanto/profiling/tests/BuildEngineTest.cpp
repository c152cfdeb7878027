// The build engine: the engine's reports become signals, the navigation bar
// is locked from begin to the handled end on every outcome, a cancelled job
// forwards no progress, a refused start ends at once, and the debug dump.
#include "ProfilingFixture.h"

#include "App.h"
#include "Errors.h"
#include "MeasuredPatchAdapter.h"
#include "NavigationBar.h"
#include "ProfileBuildingThread.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace proftest;

namespace proftest {

// Collects what one engine reports. The connected lambdas hold this object's address, so it has to
// stay in place for as long as the engine may emit.
struct Recorder {
  int started = 0, ended = 0;
  QVector<double> progress;
  KvProfileRefPtr profile;
  bool lockedAtEnd = false;
  void attach(ProfileBuildingThread& engine) {
    QObject::connect(&engine, &ProfileBuildingThread::started, [this] { ++started; });
    QObject::connect(&engine, &ProfileBuildingThread::progress, [this](double f) { progress << f; });
    QObject::connect(&engine, &ProfileBuildingThread::profileBuilt, [this](const KvProfileRefPtr& p) {
      ++ended;
      profile = p;
      // Read inside the handler on purpose: by the time DidEnd returns the lock is gone, so a test
      // could no longer see that it was still held while the owner was being told.
      lockedAtEnd = NavigationBar::getLocked();
    });
  }
};

class BuildEngine : public ProfilingTest {
 protected:
  // The engine as a started job leaves it: this object and a creator of the
  // engine (not running) as the shared references.
  void pretendStarted(ProfileBuildingThread& engine, const QString& output) {
    const auto views = MeasuredPatchAdapter::wrap(smallChart(4));
    QString path = output;
    ProfileBuildingThread::defaultBuilder = std::make_shared<KvProfileCreator>(&views, &path);
    // The engine's callbacks are static and find their object through this pointer. Setting both
    // references by hand lets the tests call didBegin, didUpdate and DidEnd without a real build.
    ProfileBuildingThread::defaultThread = &engine;
  }
};

} // namespace proftest

TEST_F(BuildEngine, TheAdapterHandsThePatchItselfThrough) {
  const auto patches = smallChart(2);
  const auto views = MeasuredPatchAdapter::wrap(patches);
  ASSERT_EQ(views.size(), 2);
  auto* view = dynamic_cast<MeasuredPatchAdapter*>(views[1].get());
  ASSERT_NE(view, nullptr);
  // Compares pointers: the view has to refer to the same patch object, at the same position, not
  // to an equal copy.
  EXPECT_EQ(view->patch(), patches[1]);
  EXPECT_EQ(views[1]->getAveragedColour()->getCoordinates(), patches[1]->getAveragedColour()->getCoordinates());
  EXPECT_EQ(views[1]->getSourceValue(), patches[1]->getSourceValue());
  EXPECT_TRUE(views[1]->getHasMeasuredValue("lab"));
  EXPECT_FALSE(views[1]->getHasMeasuredValue("spectral"));
}

TEST_F(BuildEngine, ReportsBecomeSignalsAndTheLockSpansTheJob) {
  ProfileBuildingThread engine;
  Recorder r;
  r.attach(engine);
  pretendStarted(engine, folder + "/never.icc");
  ProfileBuildingThread::didBegin(7);
  EXPECT_EQ(r.started, 1);
  EXPECT_TRUE(NavigationBar::getLocked());
  ProfileBuildingThread::didUpdate(7, 0.25);
  ProfileBuildingThread::didUpdate(7, 0.5);
  EXPECT_EQ(r.progress, (QVector<double>{0.25, 0.5}));
  // Cancelled: no more progress, the end still arrives.
  engine.hadCanceled = true;
  // The third value must not arrive, so the list stays at the two values sent before the
  // cancellation.
  ProfileBuildingThread::didUpdate(7, 0.75);
  EXPECT_EQ(r.progress.size(), 2);
  // A second argument of 1 ends the job without a profile; the two tests that follow pass 0 for
  // success.
  ProfileBuildingThread::DidEnd(7, 1);
  EXPECT_EQ(r.ended, 1);
  EXPECT_EQ(r.profile, nullptr);
  EXPECT_TRUE(r.lockedAtEnd);
  EXPECT_FALSE(NavigationBar::getLocked());
}

TEST_F(BuildEngine, SuccessWithoutAWrittenFileEndsWithoutProfile) {
  ProfileBuildingThread engine;
  Recorder r;
  r.attach(engine);
  // No file exists under this name. Even a reported success then has to give a null profile, and
  // the owner still hears of the end once.
  pretendStarted(engine, folder + "/not written.icc");
  ProfileBuildingThread::didBegin(0);
  ProfileBuildingThread::DidEnd(0, 0);
  EXPECT_EQ(r.ended, 1);
  EXPECT_EQ(r.profile, nullptr);
  EXPECT_FALSE(NavigationBar::getLocked());
}

TEST_F(BuildEngine, SuccessOpensTheWrittenProfile) {
  ProfileBuildingThread engine;
  Recorder r;
  r.attach(engine);
  const QString output = folder + "/written.icc";
  // The copy takes the place of the engine's output and has to be there before DidEnd, which opens
  // it. DidEnd is given no path itself; the name reaches it through the references set by
  // pretendStarted.
  ASSERT_TRUE(QFile::copy(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/profiles/"
                                         "VDT Generic CMYK Profile.icc"),
                          output));
  pretendStarted(engine, output);
  ProfileBuildingThread::didBegin(0);
  ProfileBuildingThread::DidEnd(0, 0);
  // Stops the test on a null profile, which the next line would dereference.
  ASSERT_NE(r.profile, nullptr);
  EXPECT_TRUE(r.profile->isValid());
}

TEST_F(BuildEngine, AnEndWithoutAJobDoesNothingAndCancelNeverFails) {
  ProfileBuildingThread engine;
  Recorder r;
  r.attach(engine);
  ProfileBuildingThread::defaultThread = nullptr;
  ProfileBuildingThread::DidEnd(0, 0);
  ProfileBuildingThread::didBegin(0);
  // Neither counter can go below zero, so a sum of 0 means that neither signal was sent.
  EXPECT_EQ(r.ended + r.started, 0);
  EXPECT_FALSE(NavigationBar::getLocked());
  ProfileBuildingThread::defaultBuilder.reset();
  // Without a builder there is nothing to cancel, and the call has to return quietly.
  EXPECT_NO_THROW(ProfileBuildingThread::CancelCurrent());
  pretendStarted(engine, folder + "/x.icc");
  ProfileBuildingThread::CancelCurrent();  // not running: nothing
  // The flag has to stay false here, as it would hold back the progress of a job that was not
  // cancelled.
  EXPECT_FALSE(engine.hadCanceled);
}

TEST_F(BuildEngine, ARefusedStartEndsAtOnceAsAFailure) {
  ProfileBuildingThread engine;
  Recorder r;
  r.attach(engine);
  // Parameters the engine does not take: it refuses the start.
  engine.SetNewProfileData(smallChart(3), folder + "/none.icc", refusedParams());
  // Called directly, so the job runs in the test's own thread and the checks can follow at once.
  engine.DoRun();
  EXPECT_EQ(r.ended, 1);
  EXPECT_EQ(r.profile, nullptr);
  // A refusal counts as a failure, not as a cancellation by the user.
  EXPECT_FALSE(engine.hadCanceled);
  EXPECT_FALSE(NavigationBar::getLocked());
  // An unknown kind of job starts nothing and reports nothing.
  engine.buildType = 5;
  engine.DoRun();
  // The count still includes the refused job above; a second end would make it 2.
  EXPECT_EQ(r.ended, 1);
}

TEST_F(BuildEngine, AnErrorWhileStartingEndsTheJobAndIsPassedOn) {
  ProfileBuildingThread engine;
  Recorder r;
  r.attach(engine);
  // The first patch is good and the second null, so the error comes up while the job is being
  // prepared.
  engine.SetNewProfileData({smallChart(1)[0], nullptr}, folder + "/err.icc", printerParams());
  EXPECT_THROW(engine.DoRun(), vdt::shell::MissingObjectException);
  // Both have to happen: the exception reaches the caller of DoRun, and the owner still gets its
  // one end, without which it would go on waiting.
  EXPECT_EQ(r.ended, 1);
  EXPECT_EQ(r.profile, nullptr);
  EXPECT_FALSE(NavigationBar::getLocked());
}

TEST_F(BuildEngine, SettingTheJobSwitchesItsKind) {
  ProfileBuildingThread engine;
  auto params = printerParams();
  engine.setOptimizationInformation("in.icc", "out.icc", smallChart(1));
  EXPECT_EQ(engine.buildType, 1);
  engine.SetNewProfileData(smallChart(2), "new.icc", params);
  EXPECT_EQ(engine.buildType, 0);
  // Switching the kind of job leaves the data of the other kind in place: the input file set for
  // the optimization is still there, and further down the parameters outlast the switch back.
  EXPECT_EQ(engine.inputFile, "in.icc");
  engine.setOptimizationInformation("in2.icc", "out2.icc", smallChart(1));
  EXPECT_EQ(engine.parms, params);
}

TEST_F(BuildEngine, TheDebugDumpIsWrittenOnlyInDebugAndAFailureStillEndsTheJob) {
  const QString dump = ProfileBuildingThread::debugFile();
  // A dump left by an earlier run would make the check for no file fail.
  QFile::remove(dump);
  App app;
  ProfileBuildingThread engine;
  Recorder r;
  r.attach(engine);
  engine.measurementdata = smallChart(2);
  // This patch is made from a number alone and has no colour values, so its line in the dump is
  // expected to be just "3".
  engine.measurementdata << std::make_shared<kvMeasuredPatch>(int64_t(3));
  app.forDebug = false;
  pretendStarted(engine, folder + "/a.icc");
  ProfileBuildingThread::DidEnd(0, 1);
  EXPECT_FALSE(QFile::exists(dump));

  app.forDebug = true;
  // pretendStarted is not called again, so this part also relies on defaultThread still pointing
  // to the engine after a job has ended.
  ProfileBuildingThread::didBegin(0);
  ProfileBuildingThread::DidEnd(0, 1);
  const QList<QByteArray> lines = vdt::test::readFile(dump).split('\n');
  // One heading and three patches make at least four lines, which the indexes below need.
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], "Index\tC\tM\tY\tK\tL*\ta*\tb*");
  EXPECT_TRUE(lines[1].startsWith("1\t0.00\t0.00\t0.00\t0.00\t")) << lines[1].toStdString();
  EXPECT_EQ(lines[3], "3");

  // The dump's place is taken by a folder: the write fails, the end still
  // reaches the owner and the lock goes.
  QFile::remove(dump);
  // The folder holds another one, so it cannot be replaced or removed as easily as an empty folder
  // could.
  ASSERT_TRUE(QDir().mkpath(dump + "/inside"));
  QString told;
  ProfileBuildingThread::debugWriteFailed = [&](const QString& m) { told = m; };
  ProfileBuildingThread::didBegin(0);
  ProfileBuildingThread::DidEnd(0, 1);
  // One end for each of the three DidEnd calls in this test, the one with the failed write
  // included.
  EXPECT_EQ(r.ended, 3);
  EXPECT_FALSE(told.isEmpty());
  EXPECT_FALSE(NavigationBar::getLocked());
  // Clears the path again, so that a later dump can be written there.
  QDir(dump).removeRecursively();
}

TEST_F(BuildEngine, AThrowingOwnerStillReleasesTheLock) {
  ProfileBuildingThread engine;
  QObject::connect(&engine, &ProfileBuildingThread::profileBuilt,
                   [](const KvProfileRefPtr&) { throw std::runtime_error("owner failed"); });
  pretendStarted(engine, folder + "/t.icc");
  ProfileBuildingThread::didBegin(0);
  // The owner's exception passes out through DidEnd. The lock has to be released on that way too,
  // or the navigation bar would stay blocked after the failure.
  EXPECT_THROW(ProfileBuildingThread::DidEnd(0, 1), std::runtime_error);
  EXPECT_FALSE(NavigationBar::getLocked());
}
