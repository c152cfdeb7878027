/*
 * Checks what DisplayModelFactory makes and over which of the caller's records. The fixture holds
 * the records, each test hands their addresses to a factory on its own stack, and comparing a
 * model's pointer with the fixture's shows that the record is shared and not copied. Create
 * operations run through a table and give a fresh, parentless object that the caller deletes. The
 * workflow model goes under a parent passed in, while the single instances stay with the factory
 * and die with it.
 */
#include "app/DisplayModelFactory.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Patch.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "display/DisplayWorkflowModel.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "uniformity/DisplayUniformitySelectModel.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The records outlive the factories and models over them: those are locals of a test body, and the
// fixture's members go only after the body has ended.
class DisplayModelFactoryTest : public ::testing::Test {
 protected:
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo measurement;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
};

// One create operation and what the model it made must be over.
struct Create {
  const char* name;
  // A pointer to member, so one loop can call ten operations on the same factory. They return a
  // plain QObject, which is why the checks cast back with qobject_cast before they ask for a
  // record.
  QObject* (DisplayModelFactory::*create)();
  // An ASSERT in here leaves only this function, so a model of the wrong type skips its own record
  // checks and the loop goes on with the next entry.
  std::function<void(QObject*)> overTheRecords;
};

TEST_F(DisplayModelFactoryTest, CreateOperationsMakeANewModelEachTimeOverTheRecords) {
  // Two patches in the measurement record, for the model that reads them
  // rather than handing the record out.
  QList<KvCT::Patch> two;
  // Default patches will do, since only their number is compared and not their content.
  two << KvCT::Patch() << KvCT::Patch();
  measurement.setPatches(0, two);
  const std::vector<Create> creates = {
      {"ProfileOptions", &DisplayModelFactory::createProfileOptionsModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayProfileOptionsModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->options(), &options);
         EXPECT_EQ(model->measurementInfo(), &measurement);
       }},
      {"Measurement", &DisplayModelFactory::createMeasurementModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayMeasurementModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->options(), &options);
         EXPECT_EQ(model->measurementInfo(), &measurement);
       }},
      {"PatchSet", &DisplayModelFactory::createPatchSetModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayPatchSetModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->options(), &options);
         EXPECT_EQ(model->measurements(), &measurement);
       }},
      {"ProfileSettings", &DisplayModelFactory::createProfileSettingsModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayProfileSettingsModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->options(), &options);
       }},
      {"IccProfile", &DisplayModelFactory::createIccProfileModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayIccProfileModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->optionsRecord(), &options);
         EXPECT_EQ(model->measuredPatchCount(), 2);
       }},
      {"QAReference", &DisplayModelFactory::createQAReferenceModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayQAReferenceModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->referenceInfo(), &qa);
         EXPECT_EQ(model->optionsInfo(), &options);
       }},
      {"QATrends", &DisplayModelFactory::createQATrendsModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayQATrendsModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->referenceInfo(), &qa);
       }},
      {"UniformitySelect", &DisplayModelFactory::createUniformitySelectModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayUniformitySelectModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->info(), &uniformity);
       }},
      {"UniformityMeasurement", &DisplayModelFactory::createUniformityMeasurementModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayUniformityMeasurementModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->info(), &uniformity);
       }},
      {"UniformityResults", &DisplayModelFactory::createUniformityResultsModel,
       [this](QObject* made) {
         auto* model = qobject_cast<DisplayUniformityResultsModel*>(made);
         ASSERT_NE(model, nullptr);
         EXPECT_EQ(model->uniformityInfo(), &uniformity);
       }},
  };
  DisplayModelFactory factory(&options, &measurement, &qa, &uniformity);
  for (const Create& create : creates) {
    SCOPED_TRACE(create.name);
    std::unique_ptr<QObject> first((factory.*create.create)());
    // Both objects live at the same time, so different addresses prove two objects. Had the first
    // been deleted already, the second could have landed on its address.
    std::unique_ptr<QObject> second((factory.*create.create)());
    // Null has to be ruled out before parent() is called. Unlike an ASSERT in a table entry, this
    // one ends the whole test.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // The caller's: no parent takes it.
    EXPECT_EQ(first->parent(), nullptr);
    create.overTheRecords(first.get());
    // Checking the second model too shows that making the first did not change what the next one
    // is given.
    create.overTheRecords(second.get());
  }
}

TEST_F(DisplayModelFactoryTest, TheWorkflowModelIsGivenTheMeasurementModel) {
  // Set before the model is made. No options pointer is compared here, so reading this name back
  // is what shows that the record arrived.
  options.profileName = QStringLiteral("Studio 27");
  QObject measurementModel;
  // The workflow model needs neither the QA nor the uniformity record, so both are null.
  DisplayModelFactory factory(&options, &measurement, nullptr, nullptr);
  // Declared after its parent and so destroyed before it, which takes it off the parent's list of
  // children. In the other order the parent would delete it first and the unique_ptr a second
  // time.
  std::unique_ptr<QObject> workflow(factory.createWorkflowModel(&measurementModel));
  auto* model = qobject_cast<DisplayWorkflowModel*>(workflow.get());
  ASSERT_NE(model, nullptr);
  // Under the measurement model, over the run's options.
  EXPECT_EQ(model->parent(), &measurementModel);
  EXPECT_EQ(model->profileName(), QStringLiteral("Studio 27"));
}

TEST_F(DisplayModelFactoryTest, SingleInstancesAreMadeOnceAndDeletedWithTheFactory) {
  // A QPointer turns null when its object is destroyed, so it can still be asked after the inner
  // scope has ended the factory. A raw pointer would only dangle.
  QPointer<QObject> qaPatches, test, measurementModel;
  {
    DisplayModelFactory factory(&options, &measurement, &qa, &uniformity);
    qaPatches = factory.measureQAPatchesModel();
    test = factory.measureTestPatchesModel();
    measurementModel = factory.qaMeasurementModel();
    // Asking again gives the same object, unlike the create operations, so a caller must not
    // delete what it gets here.
    EXPECT_EQ(factory.measureQAPatchesModel(), qaPatches.data());
    EXPECT_EQ(factory.measureTestPatchesModel(), test.data());
    EXPECT_EQ(factory.qaMeasurementModel(), measurementModel.data());
    EXPECT_NE(qaPatches.data(), test.data());

    auto* qaPatchesModel = qobject_cast<DisplayMeasureQAPatchesModel*>(qaPatches.data());
    ASSERT_NE(qaPatchesModel, nullptr);
    EXPECT_EQ(qaPatchesModel->qaReference(), &qa);
    auto* testModel = qobject_cast<DisplayMeasureTestPatchesModel*>(test.data());
    ASSERT_NE(testModel, nullptr);
    EXPECT_EQ(testModel->options(), &options);
    auto* qaMeasurement = qobject_cast<DisplayQAMeasurementModel*>(measurementModel.data());
    ASSERT_NE(qaMeasurement, nullptr);
    EXPECT_EQ(qaMeasurement->qaReference(), &qa);
    EXPECT_EQ(qaMeasurement->options(), &options);
  }
  EXPECT_TRUE(qaPatches.isNull());
  EXPECT_TRUE(test.isNull());
  EXPECT_TRUE(measurementModel.isNull());
}

} // namespace
