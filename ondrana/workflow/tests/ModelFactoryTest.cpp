/*
 * Checks that the model factory hands out models which all point into one set of records held by
 * the factory: the chart, the profile settings, the REZ values and the extra colours. The
 * measurement and transmissive models are made once and belong to the factory, while the create
 * calls give a new object that the caller must delete. Changes to the chart record also have to
 * reach the other records of the same factory, and of no other. Created models hold addresses
 * inside the factory, so the tests declare the factory first and it is destroyed last.
 */
#include "app/ModelFactory.h"
#include "charts/TestChartModel.h"
#include "measurement/MeasurementModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/REZParametersModel.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "transmissive/TransmissiveMeasurementModel.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

TEST(ModelFactory, MeasurementModelIsMadeOnceOverTheSharedChart) {
  ModelFactory factory(nullptr, nullptr);
  MeasurementModel* model = factory.measurementModel();
  ASSERT_NE(model, nullptr);
  // The factory's own: it goes with the factory.
  EXPECT_EQ(factory.measurementModel(), model);
  // Addresses are compared, not contents, so a model working on a copy of the chart would fail
  // here.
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
  // Without a parent no other QObject deletes the model, which leaves the unique_ptr as its one
  // owner.
  EXPECT_EQ(qa->parent(), nullptr);
}

TEST(ModelFactory, RecordsAreInitialisedAndChartChangesReachTheirListeners) {
  ModelFactory factory(nullptr, nullptr);
  EXPECT_EQ(factory.testChartInfo().getPlusNColorInfo(), &factory.plusNColors());
  // The chart is the sole object touched here; the limit of 260 reaches the profile settings
  // through the connection the factory made.
  factory.testChartInfo().setInkLimit(260);
  EXPECT_EQ(factory.profileSettings().totalInkLimit(), 260);
  // The signal is emitted directly, so this checks the connection to the REZ record without
  // depending on which chart setter would raise it.
  emit factory.testChartInfo().sgGrayChartTypeUpdated(1);
  EXPECT_EQ(factory.rezInfo().getGrayChartType(), 1);
  // A second factory keeps its own records.
  ModelFactory other(nullptr, nullptr);
  // With records shared between factories, the 180 set here would replace the 260 of the first
  // one.
  other.testChartInfo().setInkLimit(180);
  EXPECT_EQ(factory.profileSettings().totalInkLimit(), 260);
}

TEST(ModelFactory, TheLaterFoldersModelsAreMadeOverTheSharedRecords) {
  ModelFactory factory(nullptr, nullptr);
  std::unique_ptr<TestChartModel> chartModel(factory.createTestChartModel());
  ASSERT_NE(chartModel, nullptr);
  EXPECT_EQ(chartModel->testChartInfo(), &factory.testChartInfo());

  // Declared before the model that keeps its address, so that it outlives that model.
  TestChartInfo ownChart;
  TestChartModel otherChartModel(nullptr, nullptr, &ownChart);
  std::unique_ptr<PrinterProfileSettingsModel> plain(factory.createPrinterProfileSettingsModel());
  // The optional test-chart model changes just the source of the chart. Profile settings and extra
  // colours still come from the factory, as the checks below show.
  std::unique_ptr<PrinterProfileSettingsModel> overOther(factory.createPrinterProfileSettingsModel(&otherChartModel));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(overOther, nullptr);
  EXPECT_NE(plain.get(), overOther.get());
  EXPECT_EQ(plain->testChart(), &factory.testChartInfo());
  EXPECT_EQ(overOther->testChart(), &ownChart);
  EXPECT_EQ(overOther->profileSettings(), &factory.profileSettings());
  EXPECT_EQ(overOther->plusNColors(), &factory.plusNColors());

  // The frame's path: the same models as QObjects, a profile settings model
  // over a test-chart model made here, or over another one.
  std::unique_ptr<QObject> chartObject(factory.createObject(ModelFactory::Model::TestChart));
  // The cast gives null for an object of another class, so this proves the kind of model made as
  // well as its existence.
  ASSERT_NE(qobject_cast<TestChartModel*>(chartObject.get()), nullptr);
  EXPECT_NE(chartObject.get(), chartModel.get());
  std::unique_ptr<QObject> settingsObject(
      factory.createObject(ModelFactory::Model::PrinterProfileSettings, chartObject.get()));
  auto* settings = qobject_cast<PrinterProfileSettingsModel*>(settingsObject.get());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->testChart(), &factory.testChartInfo());
  EXPECT_EQ(settings->profileSettings(), &factory.profileSettings());
  // Passing a model over another chart tells the two sources apart: if the argument were ignored,
  // the settings model would point at the factory's chart and not at ownChart.
  std::unique_ptr<QObject> otherSettingsObject(
      factory.createObject(ModelFactory::Model::PrinterProfileSettings, &otherChartModel));
  auto* otherSettings = qobject_cast<PrinterProfileSettingsModel*>(otherSettingsObject.get());
  ASSERT_NE(otherSettings, nullptr);
  EXPECT_EQ(otherSettings->testChart(), &ownChart);
}

TEST(ModelFactory, TransmissiveMeasurementModelIsMadeOnce) {
  // A QPointer turns null when its object is destroyed. It is declared outside the block so that
  // it can still be asked after the factory has gone.
  QPointer<QObject> kept;
  {
    ModelFactory factory(nullptr, nullptr);
    TransmissiveMeasurementModel* model = factory.transmissiveMeasurementModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(factory.transmissiveMeasurementModel(), model);
    // The frame's path gives the same single instance.
    kept = factory.createObject(ModelFactory::Model::TransmissiveMeasurement);
    EXPECT_EQ(kept.data(), model);
    EXPECT_EQ(model->testChartInfo(), &factory.testChartInfo());
  }
  // It points into the factory's chart record and goes with the factory.
  EXPECT_TRUE(kept.isNull());
}
