/*
 * Checks that the scanner workflow accessor returns the current workflow for kinds 16 and 17, and
 * null both before this test creates one and after kinds 6, 18 or 20.
 */
#include "scanner/ScannerProfileWorkflow.h"
#include "app/ProgramRegistration.h"

#include <gtest/gtest.h>

TEST(ScannerProfileWorkflow, GetInstanceOnlyForTheScannerTypes) {
  registerProgramServices();
  EXPECT_EQ(ScannerProfileWorkflow::getInstance(), nullptr);
  for (int type : {16, 17}) {
    WorkFlow* current = WorkFlow::createInstance(toWorkflowKind(type));
    EXPECT_EQ(ScannerProfileWorkflow::getInstance(), current);
    EXPECT_EQ(WorkFlow::currentType(), type);
  }
  for (int type : {6, 18, 20}) {
    WorkFlow::createInstance(toWorkflowKind(type));
    EXPECT_EQ(ScannerProfileWorkflow::getInstance(), nullptr) << type;
  }
}
