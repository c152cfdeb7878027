// Which instrument view the registry gives a chart: one object per family
// under its codes, -1 read as 0, no view for the display colorimeters, and
// the first-generation fallbacks of second-generation hardware, through
// controllers whose hardware the tests choose.
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementViewRegistry.h"
#include "measurement/QeSortaMeasurementView.h"
#include "measurement/QeTarvo3MeasurementView.h"
#include "instruments/QeTarvoDeviceController.h"
#include "measurement/QeTarvoGen2MeasurementView.h"
#include "measurement/QeTarvoMeasurementView.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceController.h"

#include <gtest/gtest.h>

#include <set>

namespace registrytest {

// The hardware the test controllers report; none made while `absent`.
struct Hardware {
  bool absent = false;
  bool secondGeneration = false;
  bool uvLed = false;
};
Hardware handheld;
Hardware table;

class TestHandheldController : public KorvelDevice::ZaDavGen2DeviceController {
 public:
  bool isSecondGenerationHardware(KorvelDevice::Device*) override { return handheld.secondGeneration; }
  bool hasUVLed() override { return handheld.uvLed; }
};

class TestTableController : public KorvelDevice::QeTarvoDeviceController {
 public:
  TestTableController() : QeTarvoDeviceController(KorvelDevice::kKvDeviceIdentifierQeTarvo()) {}
  bool isSecondGenerationHardware(KorvelDevice::Device*) override { return table.secondGeneration; }
  bool hasUVLed() override { return table.uvLed; }
};

KorvelDevice::DeviceController* makeController(const std::string& identifier) {
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav())
    return handheld.absent ? nullptr : new TestHandheldController;
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeTarvo())
    return table.absent ? nullptr : new TestTableController;
  return KorvelDevice::DeviceController::createKnownController(identifier);
}

class MeasurementViewRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    KorvelDevice::DeviceController::setControllerMaker(&makeController);
  }
  void TearDown() override { KorvelDevice::DeviceController::setControllerMaker(nullptr); }
  TestChartInfo chart_;
  MeasurementModel model_{nullptr, &chart_};
};

}  // namespace registrytest

using namespace registrytest;

TEST_F(MeasurementViewRegistryTest, EachFamilyIsOneObjectUnderItsCodes) {
  MeasurementViewRegistry registry(&model_);
  ASSERT_FALSE(registry.views().isEmpty());
  // Every view made is filed, each without a parent, and no code holds two.
  std::set<MeasurementViewBase*> filed;
  for (int code = -1; code <= 20; ++code)
    if (MeasurementViewBase* view = registry.viewForCode(code)) filed.insert(view);
  EXPECT_EQ(filed.size(), size_t(registry.views().size()));
  for (MeasurementViewBase* view : registry.views()) EXPECT_EQ(view->parent(), nullptr);

  // The chart reader's four instruments share one view.
  auto* reader = registry.viewForCode(11);
  ASSERT_NE(dynamic_cast<QeSortaMeasurementView*>(reader), nullptr);
  for (int code : {12, 13, 14}) EXPECT_EQ(registry.viewForCode(code), reader) << code;

  // The scanning tables: the first generation also serves the compatibility
  // chart, the third its three models.
  auto* first = registry.viewForCode(5);
  ASSERT_NE(dynamic_cast<QeTarvoMeasurementView*>(first), nullptr);
  EXPECT_EQ(dynamic_cast<QeTarvoGen2MeasurementView*>(first), nullptr);
  EXPECT_EQ(registry.viewForCode(10), first);
  EXPECT_NE(dynamic_cast<QeTarvoGen2MeasurementView*>(registry.viewForCode(6)), nullptr);
  auto* third = registry.viewForCode(7);
  ASSERT_NE(dynamic_cast<KorvelDevice::QeTarvo3MeasurementView*>(third), nullptr);
  for (int code : {8, 9}) EXPECT_EQ(registry.viewForCode(code), third) << code;
}

TEST_F(MeasurementViewRegistryTest, TheChartsDeviceCodeChoosesTheView) {
  MeasurementViewRegistry registry(&model_);
  struct Case {
    int device;
    int served;  // the code whose view serves it; -1 none
  };
  const Case cases[] = {{-1, 0},  {0, 0},   {11, 11}, {12, 11}, {13, 11}, {14, 11}, {15, -1}, {18, -1}, {30, -1},
                        {5, 5},   {10, 5},  {6, 6},   {7, 7},   {8, 7},   {9, 7}};
  for (const Case& c : cases) {
    chart_.setMeasurementDevice(c.device);
    MeasurementViewBase* expected = c.served < 0 ? nullptr : registry.viewForCode(c.served);
    EXPECT_EQ(registry.viewForCurrentChart(&model_), expected) << c.device;
  }
  EXPECT_EQ(registry.viewForCurrentChart(nullptr), registry.viewForCode(0));
}

TEST(MeasurementViewRegistryFallbacks, SecondGenerationHardwareAsFirstGeneration) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  KorvelDevice::DeviceController::setControllerMaker(&makeController);
  struct Case {
    const char* what;
    bool handheldFamily;
    int code;
    Hardware hardware;
    int step;
    bool legacy;
    int expected;
  };
  const Case cases[] = {
      {"no handheld controller", true, 4, {true, true, false}, 1, false, 4},
      {"other handheld codes pass", true, 3, {false, true, false}, 1, false, 3},
      {"handheld not connected", true, 4, {false, true, false}, 0, false, 4},
      {"first-generation handheld", true, 4, {false, false, false}, 1, true, 4},
      {"revision E without UV LED", true, 4, {false, true, false}, 1, false, 3},
      {"revision E with UV LED", true, 4, {false, true, true}, 1, false, 4},
      {"revision E with UV LED, legacy chart", true, 4, {false, true, true}, 1, true, 3},
      {"no table controller", false, 6, {true, true, false}, 1, false, 6},
      {"other table codes pass", false, 5, {false, true, false}, 1, false, 5},
      {"first-generation spectrophotometer", false, 6, {false, false, false}, 1, true, 6},
      {"table with UV LED", false, 6, {false, true, true}, 1, false, 6},
      {"table without UV LED", false, 6, {false, true, false}, 1, false, 5},
      {"table with UV LED, legacy chart", false, 6, {false, true, true}, 104, true, 5},
      {"table without UV LED, not connected", false, 6, {false, true, false}, 0, false, 6},
  };
  for (const Case& c : cases) {
    (c.handheldFamily ? handheld : table) = c.hardware;
    const std::string id =
        c.handheldFamily ? KorvelDevice::kKvDeviceIdentifierZaDav() : KorvelDevice::kKvDeviceIdentifierQeTarvo();
    // A controller once made stays: the cases without one come first.
    if (!c.hardware.absent)
      if (KorvelDevice::DeviceController* controller = KorvelDevice::DeviceController::controllerForDevice(id))
        controller->setStep(KorvelDevice::DeviceControllerStep(c.step), false);
    TestChartInfo chart;
    chart.setUseLegacyTestChart(c.legacy);
    const int got = c.handheldFamily ? MeasurementViewRegistry::handheldViewType(c.code, &chart)
                                     : MeasurementViewRegistry::scanningTableViewType(c.code, &chart);
    EXPECT_EQ(got, c.expected) << c.what;
    // The substitution is part of the chart's lookup.
    EXPECT_EQ(MeasurementViewRegistry::scanningTableViewType(MeasurementViewRegistry::handheldViewType(c.code, &chart),
                                                             &chart),
              c.expected)
        << c.what;
  }
  KorvelDevice::DeviceController::setControllerMaker(nullptr);
}
