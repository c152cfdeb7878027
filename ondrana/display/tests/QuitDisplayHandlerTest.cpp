// Quitting in the middle of a display run, with the handler the program
// registers: the run's new profile goes back on the display with its curves,
// else the profile active before, and nothing outside the display runs.

#include "display/QuitDisplayHandler.h"
#include "app/ProgramRegistration.h"
#include "ExportedFunctions.h"

#include "displayprofile/tests/DisplayLogLines.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "display/DisplayProfileUtil.h"
#include "app/MainFramePageMakers.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Quits the program in several workflow states and reads three traces of what the handler did: the
// system activity timer, the ramps of virtual monitor 0 and the install lines in the display log.
// The fixture saves two profiles and puts their paths into the shared options; quitIn() then sets
// the workflow, starts the timer and calls the handler, in that order. Log lines add up within a
// test, so a second install is expected as line two.
QStringList quitLogLines() { return displayLogLines().filter("Installing and Loading profile"); }

class QuitDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // Comes after the library path is set, so that the next engine call binds to the library named
    // there.
    vdt::binder::vantor().reset();
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmReset)), 0);
    registerProgramServices();
    handler_.reset(framepages::makeQuitDisplayHandler(nullptr));
    ASSERT_NE(handler_, nullptr);
    newProfile_ = folder_.filePath(QStringLiteral("new.icc"));
    previousProfile_ = folder_.filePath(QStringLiteral("previous.icc"));
    // The values 2.4 and 1.8 differ so that the two profiles have different curves and the ramps
    // show which one was installed.
    ASSERT_TRUE(saveScreenProfile(newProfile_, 2.4));
    ASSERT_TRUE(saveScreenProfile(previousProfile_, 1.8));
    options_ = DisplayProfileOptionsInfo::instance();
    options_->displayIndex = 0;
    options_->savedProfilePath = newProfile_;
    options_->currentProfilePath = previousProfile_;
  }
  void TearDown() override {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  void quitIn(int workflow) {
    WorkFlow::createInstance(toWorkflowKind(workflow));
    // Workflows 1 and 2 pass 0 as the second argument, the others 1: quitIn(3) passes 1.
    WorkflowModel::setWorkflowType(toWorkflowKind(workflow), workflow == 1 || workflow == 2 ? 0 : 1);
    // Started before each quit, so a timer found stopped afterwards was stopped by the handler.
    Utilities::instance()->startSystemActivityTimer();
    handler_->aboutToQuit();
  }
  static std::vector<uint16_t> curvesOf(const QString& profile) {
    std::vector<uint16_t> curves;
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(DisplayProfileUtil::extractLutData(profile, curves));
    return curves;
  }

  QTemporaryDir folder_;
  QString newProfile_;
  QString previousProfile_;
  DisplayProfileOptionsInfo* options_ = nullptr;
  std::unique_ptr<QuitDisplayHandler> handler_;
};

}  // namespace

TEST_F(QuitDisplay, TheRunsNewProfileElseThePreviousOneGoesBackOnTheDisplay) {
  quitIn(1);
  EXPECT_FALSE(Utilities::instance()->isSystemActivityTimerRunning());
  EXPECT_EQ(virtualMonitorRamps(0), curvesOf(newProfile_));
  ASSERT_EQ(quitLogLines().size(), 1) << quitLogLines().join('\n').toStdString();
  EXPECT_TRUE(quitLogLines().first().contains(" INFO  "));
  EXPECT_TRUE(quitLogLines().first().endsWith(
      QStringLiteral("Installing and Loading profile with name [ %1 ] with result [1]").arg(newProfile_)));

  // With the new profile gone from disk but its path still in the options, the handler has to fall
  // back to the previous one.
  ASSERT_TRUE(QFile::remove(newProfile_));
  quitIn(3);
  EXPECT_EQ(virtualMonitorRamps(0), curvesOf(previousProfile_));
  ASSERT_EQ(quitLogLines().size(), 2);
  EXPECT_TRUE(quitLogLines().last().endsWith(
      QStringLiteral("Installing and Loading profile with name [ %1 ] with result [1]").arg(previousProfile_)));
}

TEST_F(QuitDisplay, OtherWorkflowsAndMissingProfilesLeaveTheDisplayAlone) {
  const std::vector<uint16_t> before = virtualMonitorRamps(0);
  // A timer still running shows that the handler left even the sleep setting alone in these
  // workflows.
  for (int workflow : {5, 6, 10, 12, 16}) {
    quitIn(workflow);
    EXPECT_TRUE(Utilities::instance()->isSystemActivityTimerRunning()) << workflow;
  }
  EXPECT_EQ(virtualMonitorRamps(0), before);
  EXPECT_TRUE(quitLogLines().isEmpty());

  // Neither profile on disk: the machine may sleep again, nothing is installed.
  ASSERT_TRUE(QFile::remove(newProfile_));
  ASSERT_TRUE(QFile::remove(previousProfile_));
  quitIn(2);
  EXPECT_FALSE(Utilities::instance()->isSystemActivityTimerRunning());
  EXPECT_EQ(virtualMonitorRamps(0), before);
  EXPECT_TRUE(quitLogLines().isEmpty());
}
