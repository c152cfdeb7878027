#include "workflow/tests/LogLines.h"
#include "measurement/MeasurementModel.h"
#include "app/ModelFactory.h"
#include "printerprofile/REZParametersModel.h"
#include "printqa/ReferenceQASettingsModel.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Stand-ins for the models of later folders: they keep what the factory
// handed them.
struct FakeTestChartModel : QObject {
  explicit FakeTestChartModel(TestChartInfo* c) : chart(c) {}
  TestChartInfo* chart = nullptr;
};
struct FakeProfileSettingsModel : QObject {
  FakeProfileSettingsModel(TestChartInfo* c, ProfileSettingsInfo* s, PlusNColorInfo* i)
      : chart(c), settings(s), inks(i) {}
  TestChartInfo* chart = nullptr;
  ProfileSettingsInfo* settings = nullptr;
  PlusNColorInfo* inks = nullptr;
};

} // namespace

TEST(ModelFactory, MeasurementModelIsMadeOnceOverTheSharedChart) {
  ModelFactory factory(nullptr, nullptr);
  MeasurementModel* model = factory.measurementModel();
  ASSERT_NE(model, nullptr);
  // The factory's own: it goes with the factory.
  EXPECT_EQ(factory.measurementModel(), model);
  EXPECT_EQ(model->testChartInfo(), &factory.testChartInfo());
}

TEST(ModelFactory, EachCreateGivesANewModelOverTheSameRecords) {
  ModelFactory factory(nullptr, nullptr);
  std::unique_ptr<REZParametersModel> first(factory.createREZParametersModel());
  std::unique_ptr<REZParametersModel> second(factory.createREZParametersModel());
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->testChartInfo(), &factory.testChartInfo());
  EXPECT_EQ(second->testChartInfo(), &factory.testChartInfo());
  std::unique_ptr<ReferenceQASettingsModel> qa(factory.createReferenceQASettingsModel());
  ASSERT_NE(qa, nullptr);
  EXPECT_EQ(qa->parent(), nullptr);
}

TEST(ModelFactory, RecordsAreInitialisedAndChartChangesReachTheirListeners) {
  ModelFactory factory(nullptr, nullptr);
  EXPECT_EQ(factory.testChartInfo().getPlusNColorInfo(), &factory.plusNColors());
  factory.testChartInfo().setInkLimit(260);
  EXPECT_EQ(factory.profileSettings().totalInkLimit(), 260);
  emit factory.testChartInfo().sgGrayChartTypeUpdated(1);
  EXPECT_EQ(factory.rezInfo().getGrayChartType(), 1);
  // A second factory keeps its own records.
  ModelFactory other(nullptr, nullptr);
  other.testChartInfo().setInkLimit(180);
  EXPECT_EQ(factory.profileSettings().totalInkLimit(), 260);
}

TEST(ModelFactory, LaterModelsComeFromTheirRegisteredCreators) {
  ModelFactory::clearCreators();
  ModelFactory factory(nullptr, nullptr);
  EXPECT_EQ(factory.createTestChartModel(), nullptr);
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("ModelFactory: no maker for TestChartModel.")));

  ModelFactory::registerCreator<FakeTestChartModel>(ModelFactory::Model::TestChart, [](const ModelFactory::Shared& s) {
    return new FakeTestChartModel(s.testChart);
  });
  ModelFactory::registerCreator<FakeProfileSettingsModel>(
      ModelFactory::Model::PrinterProfileSettings, [](const ModelFactory::Shared& s) {
        TestChartInfo* chart =
            s.testChartModel ? reinterpret_cast<FakeTestChartModel*>(s.testChartModel)->chart : s.testChart;
        return new FakeProfileSettingsModel(chart, s.profileSettings, s.plusNColors);
      });
  std::unique_ptr<FakeTestChartModel> chartModel(reinterpret_cast<FakeTestChartModel*>(factory.createTestChartModel()));
  ASSERT_NE(chartModel, nullptr);
  EXPECT_EQ(chartModel->chart, &factory.testChartInfo());

  TestChartInfo ownChart;
  FakeTestChartModel otherChartModel(&ownChart);
  std::unique_ptr<FakeProfileSettingsModel> plain(
      reinterpret_cast<FakeProfileSettingsModel*>(factory.createPrinterProfileSettingsModel()));
  std::unique_ptr<FakeProfileSettingsModel> overOther(reinterpret_cast<FakeProfileSettingsModel*>(
      factory.createPrinterProfileSettingsModel(reinterpret_cast<TestChartModel*>(&otherChartModel))));
  EXPECT_EQ(plain->chart, &factory.testChartInfo());
  EXPECT_EQ(overOther->chart, &ownChart);
  EXPECT_EQ(overOther->settings, &factory.profileSettings());
  EXPECT_EQ(overOther->inks, &factory.plusNColors());

  // The frame's path: the same creators, the models as QObjects, a profile
  // settings model over a test-chart model made here.
  std::unique_ptr<QObject> chartObject(factory.createObject(ModelFactory::Model::TestChart));
  std::unique_ptr<QObject> settingsObject(
      factory.createObject(ModelFactory::Model::PrinterProfileSettings, chartObject.get()));
  ASSERT_NE(settingsObject, nullptr);
  EXPECT_EQ(static_cast<FakeProfileSettingsModel*>(settingsObject.get())->chart, &factory.testChartInfo());
  EXPECT_EQ(factory.createObject(ModelFactory::Model::Assets), nullptr);
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("ModelFactory: no maker for AssetsModel.")));
  ModelFactory::clearCreators();
}

TEST(ModelFactory, TransmissiveMeasurementModelIsMadeOnce) {
  ModelFactory::clearCreators();
  int made = 0;
  ModelFactory::registerCreator<FakeTestChartModel>(
      ModelFactory::Model::TransmissiveMeasurement, [&made](const ModelFactory::Shared& s) {
        ++made;
        return new FakeTestChartModel(s.testChart);
      });
  QPointer<QObject> kept;
  {
    ModelFactory factory(nullptr, nullptr);
    TransmissiveMeasurementModel* model = factory.transmissiveMeasurementModel();
    EXPECT_EQ(factory.transmissiveMeasurementModel(), model);
    // The frame's path gives the same single instance.
    kept = factory.createObject(ModelFactory::Model::TransmissiveMeasurement);
    EXPECT_EQ(static_cast<void*>(kept.data()), static_cast<void*>(model));
    EXPECT_EQ(made, 1);
  }
  // It points into the factory's chart record and goes with the factory.
  EXPECT_TRUE(kept.isNull());
  ModelFactory::clearCreators();
}
