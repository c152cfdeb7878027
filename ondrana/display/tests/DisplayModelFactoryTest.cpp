#include "app/DisplayModelFactory.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace {

class DisplayModelFactoryTest : public ::testing::Test {
 protected:
  void TearDown() override { DisplayModelFactory::clearCreators(); }
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo measurement;
};

using Model = DisplayModelFactory::Model;

TEST_F(DisplayModelFactoryTest, CreateOperationsMakeANewModelEachTimeOverTheRecords) {
  const std::vector<std::pair<Model, QObject* (DisplayModelFactory::*)()>> creates = {
      {Model::ProfileOptions, &DisplayModelFactory::createProfileOptionsModel},
      {Model::Measurement, &DisplayModelFactory::createMeasurementModel},
      {Model::PatchSet, &DisplayModelFactory::createPatchSetModel},
      {Model::ProfileSettings, &DisplayModelFactory::createProfileSettingsModel},
      {Model::IccProfile, &DisplayModelFactory::createIccProfileModel},
      {Model::QAReference, &DisplayModelFactory::createQAReferenceModel},
      {Model::QATrends, &DisplayModelFactory::createQATrendsModel},
      {Model::UniformitySelect, &DisplayModelFactory::createUniformitySelectModel},
      {Model::UniformityMeasurement, &DisplayModelFactory::createUniformityMeasurementModel},
      {Model::UniformityResults, &DisplayModelFactory::createUniformityResultsModel},
  };
  DisplayModelFactory factory(&options, &measurement, nullptr, nullptr);
  for (const auto& [model, create] : creates) {
    DisplayModelFactory::Shared seen;
    DisplayModelFactory::registerCreator(model, [&seen](const DisplayModelFactory::Shared& shared) {
      seen = shared;
      return new QObject;
    });
    std::unique_ptr<QObject> first((factory.*create)());
    std::unique_ptr<QObject> second((factory.*create)());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(seen.profileOptions, &options);
    EXPECT_EQ(seen.measurement, &measurement);
  }
}

TEST_F(DisplayModelFactoryTest, AModelWithoutAMakerIsNull) {
  DisplayModelFactory factory(&options, &measurement, nullptr, nullptr);
  EXPECT_EQ(factory.createPatchSetModel(), nullptr);
  EXPECT_EQ(factory.qaMeasurementModel(), nullptr);
  EXPECT_FALSE(DisplayModelFactory::hasCreator(Model::PatchSet));
}

TEST_F(DisplayModelFactoryTest, TheWorkflowModelIsGivenTheMeasurementModel) {
  QObject measurementModel;
  QObject* given = nullptr;
  DisplayModelFactory::registerCreator(Model::Workflow, [&given](const DisplayModelFactory::Shared& shared) {
    given = shared.measurementModel;
    return new QObject;
  });
  DisplayModelFactory factory(&options, &measurement, nullptr, nullptr);
  std::unique_ptr<QObject> workflow(factory.createWorkflowModel(&measurementModel));
  EXPECT_EQ(given, &measurementModel);
}

TEST_F(DisplayModelFactoryTest, SingleInstancesAreMadeOnceAndDeletedWithTheFactory) {
  int made = 0;
  for (Model model : {Model::MeasureQAPatches, Model::MeasureTestPatches, Model::QAMeasurement})
    DisplayModelFactory::registerCreator(model, [&made](const DisplayModelFactory::Shared&) {
      ++made;
      return new QObject;
    });
  QPointer<QObject> qa, test, measurementModel;
  {
    DisplayModelFactory factory(&options, &measurement, nullptr, nullptr);
    qa = factory.measureQAPatchesModel();
    test = factory.measureTestPatchesModel();
    measurementModel = factory.qaMeasurementModel();
    EXPECT_EQ(factory.measureQAPatchesModel(), qa.data());
    EXPECT_EQ(factory.measureTestPatchesModel(), test.data());
    EXPECT_EQ(factory.qaMeasurementModel(), measurementModel.data());
    EXPECT_EQ(made, 3);
    EXPECT_NE(qa.data(), test.data());
  }
  EXPECT_TRUE(qa.isNull());
  EXPECT_TRUE(test.isNull());
  EXPECT_TRUE(measurementModel.isNull());
}

} // namespace
