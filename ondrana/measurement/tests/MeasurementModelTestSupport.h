#pragma once
// The set-up the measurement model's file tests share: a printer profiling
// workflow (6, CMYK) made current, a private folder, and the model over a
// chart record of the test's own.
#include "measurement/MeasurementModel.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace measurementtest {

class PrinterWorkflowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    folder_ = vdt::test::makeTempFolder(QStringLiteral("measurements"));
    model_ = std::make_unique<MeasurementModel>(nullptr, &chart_);
  }
  void TearDown() override {
    model_.reset();
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  QString folder_;
  TestChartInfo chart_;
  std::unique_ptr<MeasurementModel> model_;
};

}  // namespace measurementtest
