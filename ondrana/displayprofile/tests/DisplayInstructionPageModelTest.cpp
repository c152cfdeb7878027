// Leaving a display run from the instruction page puts the earlier profile
// back for the display and projector runs only; a profile that is gone is
// logged with its reason.
#include "DisplayInstructionPageModel.h"

#include "LogLines.h"
#include "WorkflowModel.h"

#include <gtest/gtest.h>

TEST(DisplayInstructionPageModel, RestoresTheEarlierProfileOfDisplayAndProjectorRunsOnly) {
  struct Case {
    int workflow;
    const char* profile;
    bool restored;
    bool logged;
  };
  const Case cases[] = {
      {1, "", true, false},                            // nothing was active: nothing to put back
      {4, "", true, false},
      {1, "/nonexistent/Earlier.icc", false, true},    // the earlier profile is gone
      {3, "/nonexistent/Earlier.icc", false, true},
      {0, "/nonexistent/Earlier.icc", false, false},   // not a display run
      {5, "/nonexistent/Earlier.icc", false, false},
      {10, "/nonexistent/Earlier.icc", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.workflow) + " " + c.profile);
    WorkflowModel::setWorkflowType(c.workflow, 0);
    DisplayInstructionPageModel model;
    model.setPreviousProfile(c.profile, 0);
    const int before = logFileText("DisplayLogger.txt").size();
    EXPECT_EQ(model.restoreDisplayProfile(), c.restored);
    const QString log = logFileText("DisplayLogger.txt").mid(before);
    EXPECT_EQ(log.contains("restoreDisplayProfile(): Error trying to install profile /nonexistent/Earlier.icc"),
              c.logged)
        << log.toStdString();
  }
  WorkflowModel::setWorkflowType(0, 0);
}
