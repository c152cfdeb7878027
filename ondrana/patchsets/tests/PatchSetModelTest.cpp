// The printer patch set over the program's chart record and generator: the
// count the pages ask for, the colour space the workflow sets, and the
// profile loads that fail.
#include "PatchSetModel.h"

#include "ChartTestSupport.h"
#include "CxfWrapper.h"
#include "MessagePresenter.h"
#include "ModelFactory.h"
#include "PatchSetsRegistration.h"
#include "TestChartWrapper.h"
#include "WorkflowModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PatchSets : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPatchSetServices();
    factory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    model.reset(factory->createPatchSetModel());
    ASSERT_NE(model, nullptr);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes << text;
    });
  }
  void TearDown() override {
    model.reset();
    MessagePresenter::setPresenter(nullptr);
    WorkflowModel::setWorkflowType(6, 1);
  }
  TestChartInfo& chart() { return factory->testChartInfo(); }

  TestChartWrapper wrapper;
  std::unique_ptr<ModelFactory> factory;
  std::unique_ptr<PatchSetModel> model;
  QStringList boxes;
};

} // namespace

// Per colour space: the variable chart it starts from and the set the engine
// makes for the asked count.
TEST_F(PatchSets, TheWorkflowsColourSpaceMakesTheVariableChartOfTheAskedCount) {
  struct Case {
    int colorSpace, chartType, count;
  };
  for (const Case& c : {Case{1, 14, 1600}, Case{0, 13, 400}, Case{2, 15, 800}}) {
    SCOPED_TRACE(c.colorSpace);
    WorkflowModel::setWorkflowType(5, c.colorSpace);
    QSignalSpy changed(model.get(), SIGNAL(sgWorkFlowTypeChanged()));
    model->updateWorkflowColorSpace(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(chart().colorSpace, c.colorSpace);
    EXPECT_EQ(chart().getTestChartType(), c.chartType);
    QSignalSpy redraw(model.get(), SIGNAL(sgUpdateColorPatchesView()));
    model->setNumberOfPatches(c.count);
    EXPECT_EQ(redraw.count(), 1);
    EXPECT_EQ(model->getNumberOfPatches(), c.count);
    EXPECT_GT(chart().getNumberCorePatches(), 0);
    EXPECT_LE(chart().getNumberCorePatches(), c.count);
    EXPECT_EQ(chart().colorSpace, c.colorSpace);
  }
  // The CMYK variable chart fills the count exactly.
  WorkflowModel::setWorkflowType(5, 1);
  model->updateWorkflowColorSpace(true);
  model->setNumberOfPatches(1600);
  EXPECT_EQ(chart().getNumberCorePatches(), 1600);
}

TEST_F(PatchSets, ColourSpaceWithoutReinitialisingKeepsTheSet) {
  WorkflowModel::setWorkflowType(5, 1);
  model->updateWorkflowColorSpace(true);
  model->setNumberOfPatches(400);
  const int made = chart().getNumberCorePatches();
  WorkflowModel::setWorkflowType(5, 0);
  model->updateWorkflowColorSpace(false);
  EXPECT_EQ(chart().colorSpace, 0);
  EXPECT_EQ(chart().getTestChartType(), 14);
  EXPECT_EQ(chart().getNumberCorePatches(), made);
}

TEST_F(PatchSets, HeldUpdatesAndEmptyCountsAskNoRedraw) {
  WorkflowModel::setWorkflowType(5, 1);
  model->updateWorkflowColorSpace(true);
  QSignalSpy redraw(model.get(), SIGNAL(sgUpdateColorPatchesView()));
  model->holdPatchViewUpdates = true;
  model->setNumberOfPatches(400);
  EXPECT_GT(chart().getNumberCorePatches(), 0);
  model->holdPatchViewUpdates = false;
  model->setNumberOfPatches(0);
  EXPECT_EQ(model->getNumberOfPatches(), 0);
  EXPECT_EQ(redraw.count(), 0);
}

// A count the engine refuses (the variable chart needs 50 at least) leaves
// the set and logs the page models' line.
TEST_F(PatchSets, ARefusedCountLeavesTheSet) {
  WorkflowModel::setWorkflowType(5, 1);
  model->updateWorkflowColorSpace(true);
  model->setNumberOfPatches(400);
  const int made = chart().getNumberCorePatches();
  model->setNumberOfPatches(10);
  EXPECT_EQ(chart().getNumberCorePatches(), made);
  EXPECT_TRUE(mainLogHas("Failed to generate patches"));
}

// In the linearisation workflow the count is the step count.
TEST_F(PatchSets, TheLinearisationWorkflowCountsSteps) {
  WorkflowModel::setWorkflowType(9, 1);
  chart().colorSpace = 1;
  model->setNumberOfPatches(10);
  EXPECT_EQ(chart().getNumLinearSteps(), 10);
  EXPECT_EQ(model->getNumberOfPatches(), 73);
  EXPECT_EQ(chart().getNumberCorePatches(), 73);
}

TEST_F(PatchSets, AProfileThatCannotBeReadIsToldAndLeavesTheRecord) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  WorkflowModel::setWorkflowType(5, 1);
  model->updateWorkflowColorSpace(true);
  model->setNumberOfPatches(400);
  const int made = chart().getNumberCorePatches();
  const QString missing = folder.filePath("missing.icc");
  EXPECT_FALSE(model->loadFromProfile(missing, 0));
  const QString plain = folder.filePath("plain.icc");
  {
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a profile");
  }
  EXPECT_FALSE(model->loadFromProfile(plain, 0));
  EXPECT_EQ(boxes, (QStringList{QStringLiteral("Error opening profile file: \n'%1'.").arg(missing),
                                QStringLiteral("Error loading anchor CxF data from profile '%1'.").arg(plain)}));
  EXPECT_EQ(chart().getNumberCorePatches(), made);
  EXPECT_EQ(chart().getTestChartType(), 14);
}
