/*
 * Runs CreateProfileThread with the profile build hooks replaced by recorders, and checks the
 * result, the status and the order of calls that come back through its finished signal. The
 * ThreadHooks fixture installs the hooks before a test. They append to a shared call list from the
 * build thread, and finish waits for both the signal and the end of the thread before a test reads
 * that list. The device link test uses a link workflow instead of a hook, and the last test checks
 * when and on which thread the signal is handled.
 */
#include "Binder.h"
#include "CreateProfileThread.h"
#include "LightingInfo.h"
#include "LinkProfileWorkflow.h"
#include "ProfileBuildHooks.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "TestSupport.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace hooks = ProfileBuildHooks;

namespace {

// Returns a value only so that it can initialise a fixture member and so run during construction.
// The variable is set before the reset, so that whatever the binder loads next can find the new
// path.
bool useEngineForThread() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
  return true;
}

// Every hook records its call; builds answer with the set result and status.
class ThreadHooks : public ::testing::Test {
 protected:
  // The lambdas capture the fixture, so they may be called only while it lives; TearDown empties
  // the hooks for that reason.
  void SetUp() override {
    // The call is recorded before displayBuilds is looked at, so a failed build still shows in the
    // list. This hook has no status parameter, and what record writes is dropped.
    hooks::buildDisplayProfile = [this](DisplayProfileWrapper*) {
      int unused = 0;
      const bool ok = record(QStringLiteral("build display"), unused);
      return ok && displayBuilds;
    };
    hooks::saveDisplayProfile = [this](DisplayProfileWrapper*, const QString& cxf, const QString& path) {
      int unused = 0;
      return record(QStringLiteral("save display %1 %2").arg(cxf, path), unused);
    };
    // The status reference goes straight to record, so buildStatus reaches the signal for scanner
    // kinds.
    hooks::createScannerProfile = [this](const QString& path, int& status) {
      return record(QStringLiteral("scanner ") + path, status);
    };
  }
  void TearDown() override {
    hooks::buildDisplayProfile = nullptr;
    hooks::saveDisplayProfile = nullptr;
    hooks::createScannerProfile = nullptr;
  }

  // Runs on the thread that calls the hook, hence the lock around the list. Each call overwrites
  // onBuildThread, so it tells about the latest hook only. The status is written even when the
  // result is false.
  bool record(const QString& call, int& status) {
    std::lock_guard<std::mutex> lock(mutex);
    calls << call;
    onBuildThread = QThread::currentThread() != QCoreApplication::instance()->thread();
    status = buildStatus;
    return buildResult;
  }

  // Runs a thread to its signal; the result and status as the signal brought them.
  std::pair<bool, int> finish(CreateProfileThread& thread, QSignalSpy& spy) {
    // QSignalSpy::wait answers only for a signal that comes after it starts, so one that is
    // already recorded has to be looked for first.
    EXPECT_TRUE(spy.count() == 1 || spy.wait(10000));
    // Once the thread has ended, the test can read the call list without the lock and let the
    // thread object go out of scope.
    EXPECT_TRUE(thread.wait(10000));
    EXPECT_EQ(spy.count(), 1);
    // EXPECT does not stop the test, so this keeps at(0) from reading an empty spy. No test here
    // expects the status -1.
    if (spy.count() != 1)
      return {false, -1};
    return {spy.at(0).at(0).toBool(), spy.at(0).at(1).toInt()};
  }

  // The settings record asks the engine for its defaults.
  const bool engineReady = useEngineForThread();
  // Members are constructed in the order of declaration, so engineReady has to stay above these
  // records.
  TestChartInfo chart;
  ProfileSettingsInfo settings;
  LightingInfo lighting;
  std::mutex mutex;
  QStringList calls;
  // Written by record on the build thread and read by the test's own thread.
  std::atomic<bool> onBuildThread{false};
  bool buildResult = true;
  int buildStatus = 0;
  // Makes the display build alone fail, while buildResult fails the builds and the save alike.
  bool displayBuilds = true;
};

}  // namespace

TEST_F(ThreadHooks, EachWorkflowTypeRunsItsBuild) {
  struct Case {
    int kind;
    QString call;  // empty: no build runs
  };
  // The calls are joined with '|'. Kind 16 sets buildStatus to 56, the scanner hook writes it and
  // the signal brings (true, 56). Kind 1 sets 41, which the display hooks drop, so the signal
  // brings (true, 0). Kind 9 calls no hook and still reports (true, 0).
  const Case cases[] = {
      {1, QStringLiteral("build display|save display cxf /out.icc")},
      {4, QStringLiteral("build display|save display cxf /out.icc")},
      {16, QStringLiteral("scanner /out.icc")},
      {17, QStringLiteral("scanner /out.icc")},
      {9, QString()},
      {0, QString()},
      {31, QString()},
  };
  for (const Case& c : cases) {
    calls.clear();
    // Cleared for each case, so that a true value can only come from a hook this case ran.
    onBuildThread = false;
    buildStatus = 40 + c.kind;
    WorkflowModel::setWorkflowType(c.kind, 1);
    CreateProfileThread thread(c.kind);
    EXPECT_EQ(thread.parent(), nullptr);
    // Connected before the start, as a short run could otherwise send its signal before the spy
    // listens.
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    const QString out = QStringLiteral("/out.icc");
    if (c.kind >= 1 && c.kind <= 4)
      thread.startCreation(nullptr, QStringLiteral("cxf"), out, false);
    else if (c.kind == 16 || c.kind == 17)
      thread.startScannerCreation(out);
    else
      thread.startPrinterCreation(chart, settings, lighting, out);
    const auto [result, status] = finish(thread, spy);
    EXPECT_TRUE(result) << c.kind;
    // Display builds write no status; other kinds pass on what the build wrote.
    const bool statusWritten = !c.call.isEmpty() && !(c.kind >= 1 && c.kind <= 4);
    EXPECT_EQ(status, statusWritten ? 40 + c.kind : 0) << c.kind;
    EXPECT_EQ(calls.join(QLatin1Char('|')), c.call) << c.kind;
    if (!c.call.isEmpty()) {
      EXPECT_TRUE(onBuildThread) << c.kind;
    }
  }
}

TEST_F(ThreadHooks, FailedBuildsAndEmptyHooksReportFalse) {
  buildResult = false;
  buildStatus = 53;
  {
    CreateProfileThread thread(16);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startScannerCreation(QStringLiteral("/s.icc"));
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 53));
  }
  // With the hook empty, record never runs. The status is therefore 0, although buildStatus is
  // still 53.
  hooks::createScannerProfile = nullptr;
  {
    CreateProfileThread thread(17);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startScannerCreation(QStringLiteral("/s.icc"));
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0));
  }
  // A printer kind started without its records fails instead of reading them.
  buildResult = true;
  // The hooks would succeed now, so a false result can't come from them. startScannerCreation is
  // given only a path, which leaves these kinds without chart, settings and lighting.
  for (int kind : {5, 7, 8, 29}) {
    CreateProfileThread thread(kind);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startScannerCreation(QStringLiteral("/p.icc"));
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0)) << kind;
  }
}

// The device link is built by the current device-link workflow itself:
// without one the build fails untouched; one without measured sides fails
// and writes no file.
TEST_F(ThreadHooks, DeviceLinkBuildsThroughTheCurrentLinkWorkflow) {
  // The folder is fresh, so a file found there at the end could only come from this test.
  const QString path = vdt::test::makeTempFolder(QStringLiteral("link")) + QStringLiteral("/link.icc");
  {
    CreateProfileThread thread(20);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startLinkCreation(nullptr, path);
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0));
  }
  // Made after the first block, which needs to run with no current workflow. The model gets a path
  // but no measurements.
  WorkFlow::createInstance(20);
  LinkProfileWorkflow::getInstance()->linkProfileModel().setProfilePath(path);
  {
    CreateProfileThread thread(20);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startLinkCreation(nullptr, path);
    EXPECT_FALSE(finish(thread, spy).first);
  }
  EXPECT_FALSE(QFile::exists(path));
  // Ends the workflow made above, so that it does not outlive the test.
  delete WorkFlow::getInstance();
}

TEST_F(ThreadHooks, DisplayBuildOnlyWhenNotBuiltAndNoSaveAfterAFailedBuild) {
  struct Case {
    bool alreadyBuilt;
    bool builds;
    bool result;
    QString calls;
  };
  // In the first row the build would fail if it were called, so the true result also shows that it
  // was skipped. In the third the save is missing because the build returned false.
  const Case cases[] = {
      {true, false, true, QStringLiteral("save display x /d.icc")},
      {false, true, true, QStringLiteral("build display|save display x /d.icc")},
      {false, false, false, QStringLiteral("build display")},
  };
  for (const Case& c : cases) {
    calls.clear();
    displayBuilds = c.builds;
    buildStatus = 9;  // a display build reports status 0 whatever happens
    CreateProfileThread thread(2);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startCreation(nullptr, QStringLiteral("x"), QStringLiteral("/d.icc"), c.alreadyBuilt);
    EXPECT_EQ(finish(thread, spy), std::make_pair(c.result, 0));
    EXPECT_EQ(calls.join(QLatin1Char('|')), c.calls);
  }
}

TEST_F(ThreadHooks, SignalArrivesOnTheUserInterfaceThreadAfterRun) {
  CreateProfileThread thread(9);
  QThread* receivedOn = nullptr;
  bool runReturned = false;
  int received = 0;
  // Lives on the test's thread. As the connection's context object it makes a signal sent from the
  // build thread wait in this thread's event queue.
  QObject receiver;
  QObject::connect(&thread, &CreateProfileThread::sgProfilingThreadFinished, &receiver, [&](bool result, int status) {
    receivedOn = QThread::currentThread();
    // Queued: by the time it is handled the thread has left run.
    runReturned = thread.wait(10000);
    EXPECT_TRUE(result);
    EXPECT_EQ(status, 0);
    ++received;
  });
  QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
  thread.startScannerCreation(QStringLiteral("/none.icc"));
  // Blocks without running the event loop, so the signal stays queued and the count below is still
  // 0.
  ASSERT_TRUE(thread.wait(10000));
  EXPECT_EQ(received, 0);  // nothing handled before the event loop runs
  QCoreApplication::processEvents();
  // Gives a late event up to 100 rounds of at most 50 ms each, and stops as soon as the signal is
  // handled.
  for (int i = 0; i < 100 && received == 0; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(receivedOn, QCoreApplication::instance()->thread());
  EXPECT_TRUE(runReturned);
}
