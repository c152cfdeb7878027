// The profile-building thread runs the build of its kind: display builds
// through the engine's display profile object (the recording engine shows
// the calls, the bundled engine has no such object), scanner and device-link
// builds through the current workflow of that kind, found under the
// current-workflow lock.
#include "build/PrinterProfileBuild.h"
#include "app/ProgramRegistration.h"
#include "measurement/MeasurementModel.h"
#include "engine/tests/RecordingEngine.h"
#include "workflow/tests/LogLines.h"

#include "Binder.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "build/CreateProfileThread.h"
#include "core/LightingInfo.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

void useEngine(const char* path) {
  ::setenv("VDT_VANTOR_LIBRARY", path, 1);
  vdt::binder::vantor().reset();
}

void useBundledEngine() { useEngine(VDT_FRAMEWORKS_DIR "/libVantor.so"); }

// Runs a started thread to its signal: the result and status it brought.
// The thread emits at the end of its run into the spy directly, so the end
// of the thread is the wait; a spy's own wait could miss an emission that
// lands while it starts waiting.
std::pair<bool, int> finish(CreateProfileThread& thread, QSignalSpy& spy) {
  EXPECT_TRUE(thread.wait(60000));
  EXPECT_EQ(spy.count(), 1);
  if (spy.count() != 1)
    return {false, -1};
  return {spy.at(0).at(0).toBool(), spy.at(0).at(1).toInt()};
}

// The lines a log gained since the mark.
struct LogMark {
  explicit LogMark(const char* suffix) : suffix(suffix), before(logFileText(suffix).size()) {}
  QString added() const { return logFileText(suffix).mid(before); }
  const char* suffix;
  int before;
};

bool hasWorkflow() {
  bool found = false;
  WorkFlow::withCurrent([&found](WorkFlow* current) { found = current != nullptr; });
  return found;
}

class ProfileThread : public ::testing::Test {
 protected:
  void SetUp() override { useBundledEngine(); }
  void TearDown() override {
    if (hasWorkflow())
      delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

}  // namespace

TEST_F(ProfileThread, KindsWithoutABuildSucceedAtOnce) {
  TestChartInfo chart;
  ProfileSettingsInfo settings;
  LightingInfo lighting;
  for (int kind : {9, 0, 31}) {
    CreateProfileThread thread(toWorkflowKind(kind));
    EXPECT_EQ(thread.parent(), nullptr);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startPrinterCreation(chart, settings, lighting, QStringLiteral("/out.icc"), WorkFlow::currentMeasurementCondition(), runningPrinterBuild());
    EXPECT_EQ(finish(thread, spy), std::make_pair(true, 0)) << kind;
  }
}

TEST_F(ProfileThread, PrinterKindsStartedWithoutTheirRecordsFail) {
  for (int kind : {5, 7, 8, 29}) {
    CreateProfileThread thread(toWorkflowKind(kind));
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startScannerCreation(QStringLiteral("/p.icc"), &ScannerProfileWorkflow::buildCurrent);
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0)) << kind;
  }
}

// Every display kind reaches the bundled engine's display profile object
// through the wrapper; a handle that names no object is refused (21) and
// the wrapper logs the engine's code.
TEST_F(ProfileThread, DisplayKindsReachTheDisplayProfileObject) {
  for (int kind : {1, 2, 3, 4}) {
    LogMark display("DisplayLogger.txt");
    CreateProfileThread thread(toWorkflowKind(kind));
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startCreation(42, QStringLiteral("cxf"), QStringLiteral("/d.icc"), false);
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0)) << kind;
    const QString added = display.added();
    EXPECT_TRUE(added.contains(QStringLiteral(
        "ERROR  DisplayProfileWrapper.cpp:")))
        << added.toStdString();
    EXPECT_TRUE(added.contains(QStringLiteral("KvDiplayProfileObjectBuildProfile returned Error Code: 21")))
        << added.toStdString();
  }
}

TEST_F(ProfileThread, ScannerKindsBuildThroughTheCurrentScannerWorkflow) {
  registerProgramServices();
  for (int kind : {16, 17}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 0);
    WorkFlow::createInstance(toWorkflowKind(kind));
    LogMark scanner("ScannerLogger.txt");
    CreateProfileThread thread(toWorkflowKind(kind));
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startScannerCreation(QStringLiteral("/s.icc"), &ScannerProfileWorkflow::buildCurrent);
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0)) << kind;
    // The bundled engine makes input profiles, but a workflow without a
    // target image has no patches to build from: the scanner log says so.
    EXPECT_TRUE(scanner.added().contains(QStringLiteral(
        "ScannerProfileWorkflow.cpp:")))
        << scanner.added().toStdString();
    EXPECT_TRUE(scanner.added().contains(QStringLiteral(
        "Failed to create profile /s.icc: no target patches.")))
        << scanner.added().toStdString();
  }
  // Without a scanner workflow nothing is built.
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  LogMark scanner("ScannerLogger.txt");
  CreateProfileThread thread(WorkflowKind::BasicScannerProfile);
  QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
  thread.startScannerCreation(QStringLiteral("/s.icc"), &ScannerProfileWorkflow::buildCurrent);
  EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0));
  EXPECT_TRUE(scanner.added().isEmpty()) << scanner.added().toStdString();
}

// A workflow that ends while the thread waits for the current-workflow lock
// is not built: the thread finds none once the lock is free. (A link build
// that ran would have written its starting code 1.)
TEST_F(ProfileThread, AWorkflowEndedBeforeTheThreadFindsItIsNotBuilt) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("ended")) + QStringLiteral("/out.icc");
  registerProgramServices();
  for (int kind : {20, 16}) {
    WorkFlow::createInstance(toWorkflowKind(kind));
    CreateProfileThread thread(toWorkflowKind(kind));
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    WorkFlow::withCurrent([&](WorkFlow* current) {
      if (kind == 20)
        thread.startLinkCreation(nullptr, path, &LinkProfileWorkflow::buildCurrent);
      else
        thread.startScannerCreation(path, &ScannerProfileWorkflow::buildCurrent);
      delete current;
    });
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0)) << kind;
    EXPECT_FALSE(hasWorkflow());
  }
  EXPECT_FALSE(QFile::exists(path));
}

// The device link is built by the current device-link workflow itself:
// without one the build fails untouched; one without measured sides fails
// and writes no file.
TEST_F(ProfileThread, DeviceLinkBuildsThroughTheCurrentLinkWorkflow) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("link")) + QStringLiteral("/link.icc");
  {
    CreateProfileThread thread(WorkflowKind::DeviceLinkProfile);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startLinkCreation(nullptr, path, &LinkProfileWorkflow::buildCurrent);
    EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0));
  }
  WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
  LinkProfileWorkflow::getInstance()->linkProfileModel().setProfilePath(path);
  {
    CreateProfileThread thread(WorkflowKind::DeviceLinkProfile);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startLinkCreation(nullptr, path, &LinkProfileWorkflow::buildCurrent);
    const auto [result, status] = finish(thread, spy);
    EXPECT_FALSE(result);
    EXPECT_NE(status, 0);
  }
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ProfileThread, SignalArrivesOnTheUserInterfaceThreadAfterRun) {
  CreateProfileThread thread(WorkflowKind::PrinterProfileLinearization);
  QThread* receivedOn = nullptr;
  bool runReturned = false;
  int received = 0;
  QObject receiver;
  QObject::connect(&thread, &CreateProfileThread::sgProfilingThreadFinished, &receiver, [&](bool result, int status) {
    receivedOn = QThread::currentThread();
    // Queued: by the time it is handled the thread has left run.
    runReturned = thread.wait(10000);
    EXPECT_TRUE(result);
    EXPECT_EQ(status, 0);
    ++received;
  });
  thread.startScannerCreation(QStringLiteral("/none.icc"), &ScannerProfileWorkflow::buildCurrent);
  ASSERT_TRUE(thread.wait(10000));
  EXPECT_EQ(received, 0);  // nothing handled before the event loop runs
  EXPECT_TRUE(QTest::qWaitFor([&received] { return received > 0; }, 10000));
  EXPECT_EQ(received, 1);
  EXPECT_EQ(receivedOn, QCoreApplication::instance()->thread());
  EXPECT_TRUE(runReturned);
}

// ---- Display builds on the recording engine

namespace {

class DisplayThread : public ::testing::Test {
 protected:
  void SetUp() override {
    useEngine(VDT_FAKE_VANTOR);
    engine().call<void()>("FakeReset");
  }
  void TearDown() override { useBundledEngine(); }

  static vdt::binder::Library& engine() { return vdt::binder::vantor(); }

  // The display profile object's calls and the releases of engine strings.
  static QStringList objectCalls() { return recordingengine::calls(QStringLiteral("ProfileObject")); }
  static int stringsMadeAndReleased(int& released) {
    int made = 0;
    released = 0;
    for (const QString& call : recordingengine::calls()) {
      made += call.startsWith(QLatin1String("KvUniStringCreate ")) ? 1 : 0;
      released += call.startsWith(QLatin1String("KvUniStringRelease ")) ? 1 : 0;
    }
    return made;
  }

  std::pair<bool, int> run(int kind, int64_t object, bool alreadyBuilt) {
    CreateProfileThread thread(toWorkflowKind(kind));
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    thread.startCreation(object, QStringLiteral("<cc:CxF/>"), QStringLiteral("/profiles/d.icc"), alreadyBuilt);
    return finish(thread, spy);
  }
};

}  // namespace

TEST_F(DisplayThread, AFailedBuildIsLoggedAndNothingIsSaved) {
  engine().call<void(const char*, int64_t)>("FakeSetError", "KvDiplayProfileObjectBuildProfile", 7);
  LogMark display("DisplayLogger.txt");
  EXPECT_EQ(run(1, 42, false), std::make_pair(false, 0));
  EXPECT_EQ(objectCalls(), QStringList{QStringLiteral("KvDiplayProfileObjectBuildProfile 42")});
  EXPECT_TRUE(display.added().contains(QStringLiteral("KvDiplayProfileObjectBuildProfile returned Error Code: 7")))
      << display.added().toStdString();
}

TEST_F(DisplayThread, BuildThenSaveWithTheMeasurementTextAndThePath) {
  struct Case {
    bool alreadyBuilt;
    QStringList calls;
  };
  const QString save = QStringLiteral("KvDisplayProfileObjectSaveProfile 42 \"<cc:CxF/>\" \"/profiles/d.icc\"");
  const Case cases[] = {{false, {QStringLiteral("KvDiplayProfileObjectBuildProfile 42"), save}}, {true, {save}}};
  for (const Case& c : cases) {
    engine().call<void()>("FakeReset");
    EXPECT_EQ(run(3, 42, c.alreadyBuilt), std::make_pair(true, 0)) << c.alreadyBuilt;
    EXPECT_EQ(objectCalls(), c.calls) << c.alreadyBuilt;
    int released = 0;
    EXPECT_EQ(stringsMadeAndReleased(released), 2);
    EXPECT_EQ(released, 2);
  }
}

TEST_F(DisplayThread, SaveFailuresAreLoggedAndTheStringsReleased) {
  struct Case {
    int64_t object;
    bool engineFails;
    const char* logged;
    int strings;
  };
  const Case cases[] = {
      {0, false, "Bad Parameters. NULL Display profile object.", 0},
      {42, true, "KvDisplayProfileObjectSaveProfile returned Error Code: 53", 2},
  };
  for (const Case& c : cases) {
    engine().call<void()>("FakeReset");
    if (c.engineFails)
      engine().call<void(const char*, int64_t)>("FakeSetError", "KvDisplayProfileObjectSaveProfile", 53);
    LogMark display("DisplayLogger.txt");
    EXPECT_EQ(run(2, c.object, true), std::make_pair(false, 0)) << c.logged;
    EXPECT_TRUE(display.added().contains(QString::fromLatin1(c.logged))) << display.added().toStdString();
    int released = 0;
    EXPECT_EQ(stringsMadeAndReleased(released), c.strings) << c.logged;
    EXPECT_EQ(released, c.strings) << c.logged;
  }
  // No object to build is refused before the engine is asked.
  engine().call<void()>("FakeReset");
  LogMark display("DisplayLogger.txt");
  EXPECT_EQ(run(1, 0, false), std::make_pair(false, 0));
  EXPECT_TRUE(objectCalls().isEmpty());
  EXPECT_TRUE(display.added().contains(QStringLiteral("Bad Parameters."))) << display.added().toStdString();
}

// A profile the engine built but could not write (a name longer than the
// file system takes) says which file could not be written and why, and the
// question of why leaves no file behind.
TEST_F(DisplayThread, AProfileNotWrittenSaysWhichFileAndWhy) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString name = QString(296, QLatin1Char('n')) + QStringLiteral(".icc");
  engine().call<void(const char*, int64_t)>("FakeSetError", "KvDisplayProfileObjectSaveProfile", 37);
  CreateProfileThread thread(toWorkflowKind(1));
  QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
  thread.startCreation(42, QStringLiteral("<cc:CxF/>"), folder.filePath(name), false);
  EXPECT_EQ(finish(thread, spy), std::make_pair(false, 0));
  const QString text = thread.errorText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("The profile was built, but its file \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn") +
                              QChar(0x2026) + QStringLiteral("nnnnnnnnnnnnnnnnnnnnnnnnnn.icc\" could not be written: ")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("File name too long"))) << text.toStdString();
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  // A build that failed says nothing of a file.
  engine().call<void()>("FakeReset");
  engine().call<void(const char*, int64_t)>("FakeSetError", "KvDiplayProfileObjectBuildProfile", 7);
  CreateProfileThread failed(toWorkflowKind(1));
  QSignalSpy failedSpy(&failed, &CreateProfileThread::sgProfilingThreadFinished);
  failed.startCreation(42, QStringLiteral("<cc:CxF/>"), folder.filePath(QStringLiteral("d.icc")), false);
  EXPECT_EQ(finish(failed, failedSpy), std::make_pair(false, 0));
  EXPECT_TRUE(failed.errorText().isEmpty());
}
