#include "instruments/tests/ConversationSupport.h"
#include "ExportedFunctions.h"
#include "instruments/QeTarvoDeviceController.h"

#include <cmath>

using namespace convtest;
using KorvelDevice::QeTarvo3DeviceController;
using KorvelDevice::QeTarvoDeviceController;

namespace {

void setTableCalibrated(const char* device) {
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), device, true);
}

// Moves the simulated head over a patch and presses the table's button: the
// reading carries the head's position.
void teachPatch(int64_t row, int64_t column, const char* device) {
  double x = 0, y = 0;
  instrtest::kvCall(VDT_FN(KvSimulatorTablePatchPosition), row, column, &x, &y);
  instrtest::kvCall(VDT_FN(KvSimulatorMoveTableHead), x, y);
  instrtest::kvCall(VDT_FN(KvSimulatorPressButton), device, "measure");
  instrtest::runUntilIdle();
}

// A scan-ready controller: corners set for a chart of rows x columns.
struct Corners {
  float tlx, tly, blx, bly, brx, bry;
};

// The corners of a chart whose left edge has the given length and whose
// corner at the bottom left opens by the given angle.
Corners cornersAt(double left, double bottom, double degrees) {
  const double a = degrees * M_PI / 180.0;
  return {float(100 - left * std::cos(a)), float(100 - left * std::sin(a)), 100, 100,
          float(100 + bottom), 100};
}

using TableConversation = SimulatedInstruments;

} // namespace

TEST_F(TableConversation, TeachCornersScanTheRowsAndFinish) {
  instrtest::attach("Qe Tarvo");
  setTableCalibrated("Qe Tarvo");
  instrtest::kvCall(VDT_FN(KvSimulatorSetFirmwareVersion), "Qe Tarvo", "262");
  auto c = make<QeTarvoDeviceController>(KorvelDevice::kKvDeviceIdentifierQeTarvo());
  PlainRecorder page;
  c->addListener(&page);
  pump();
  // Firmware 1.06: the warning, once, however often the version is asked.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Your Tarvo table runs firmware version 1.06\n|")));
  ASSERT_EQ(page.lastStep(), 1u);

  c->proceed();  // scanning mode: the spot mode is selected first
  ASSERT_EQ(page.lastStep(), 100u);
  c->setMode(KorvelDevice::kKvDeviceModeSpotReflectance());
  pump();
  c->proceed();
  ASSERT_EQ(page.lastStep(), 104u);
  pump();  // parked
  c->proceed();
  ASSERT_EQ(page.lastStep(), 101u);
  pump();  // the foil follows its button attribute
  EXPECT_EQ(c->device()->stringAttributeForKey(KorvelDevice::kKvDeviceQeTarvoAttributeEnableElectrostaticFoil()), "yes");

  teachPatch(0, 0, "Qe Tarvo");
  EXPECT_EQ(page.lastStep(), 102u);
  teachPatch(3, 0, "Qe Tarvo");
  EXPECT_EQ(page.lastStep(), 103u);
  teachPatch(3, 5, "Qe Tarvo");
  ASSERT_EQ(page.lastStep(), 105u);
  EXPECT_FLOAT_EQ(c->topLeftX(), 25.0f);
  EXPECT_FLOAT_EQ(c->bottomLeftY(), 52.5f);
  EXPECT_FLOAT_EQ(c->bottomRightX(), 60.0f);

  c->setChartLayout(4, 6, false, 0, 0);
  pump();  // the layout's confirmation moves on to scanning
  ASSERT_EQ(page.lastStep(), 4u);
  int reason = -1;
  EXPECT_TRUE(c->checkCornerPositions(WorkflowKind::Unknown, reason, 6.0, 7.5, c->patchGap()));
  c->setMode(KorvelDevice::kKvDeviceModeScanningReflectance());
  pump();
  for (int row = 0; row < 4; ++row) {
    c->measure();
    pump();
    EXPECT_EQ(c->rowsMeasured(), row + 1);
  }
  EXPECT_EQ(page.readings, (std::vector<size_t>{6, 6, 6, 6}));
  EXPECT_EQ(page.lastStep(), 108u);
  // Every row read: another measure sends nothing.
  c->measure();
  pump();
  EXPECT_EQ(page.readings.size(), 4u);
  pump();
  EXPECT_EQ(c->device()->stringAttributeForKey(KorvelDevice::kKvDeviceQeTarvoAttributeEnableElectrostaticFoil()), "no");
  c->proceed();
  EXPECT_EQ(page.lastStep(), 1u);
  EXPECT_TRUE(page.errors.empty());

  // A stop request, even during the last row, ends in cancellation.
  c->setStep(105, false);
  c->proceed();
  ASSERT_EQ(page.lastStep(), 4u);
  for (int row = 0; row < 3; ++row) {
    c->measure();
    pump();
  }
  c->requestStop();
  c->measure();
  pump();
  EXPECT_EQ(page.lastStep(), 107u);
  c->removeListener(&page);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(TableConversation, CornerCheck) {
  struct Case {
    int workflowType;
    int rows, columns;
    Corners corners;
    bool passes;
    int reason;
  };
  // A chart of 4 x 6 patches of 6 x 7.5 mm has edges of 22.5 and 35 mm.
  const Case cases[] = {
      {0, 4, 6, cornersAt(22.5, 35, 90), true, -1},
      {0, 4, 6, cornersAt(22.5, 35, 91.9), true, -1},
      {0, 4, 6, cornersAt(22.5, 35, 92.1), false, 0},
      {0, 4, 6, cornersAt(22.5, 35, 88.1), true, -1},
      {0, 4, 6, cornersAt(60, 35, 90), false, 1},
      {0, 4, 6, cornersAt(22.5, 80, 90), false, 1},
      {13, 4, 6, cornersAt(60, 80, 90), true, -1},
      {18, 4, 6, cornersAt(60, 80, 90), true, -1},
      {19, 4, 6, cornersAt(60, 80, 90), true, -1},
      {18, 4, 6, cornersAt(60, 80, 95), false, 0},
      // One row: no angle, only a short left edge.
      {0, 1, 6, Corners{100, 100, 100, 100, 135, 100}, true, -1},
      {0, 1, 6, Corners{100, 70, 100, 100, 135, 100}, false, 0},
  };
  instrtest::attach("Qe Tarvo");
  auto c = make<QeTarvoDeviceController>(KorvelDevice::kKvDeviceIdentifierQeTarvo());
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.workflowType << " rows " << k.rows);
    c->setStep(105, false);
    c->setChartLayout(k.rows, k.columns, false, 0, 0);
    pump();
    ASSERT_EQ(c->currentStep(), 4u);
    c->setCorners(k.corners.tlx, k.corners.tly, k.corners.blx, k.corners.bly, k.corners.brx, k.corners.bry);
    int reason = -1;
    EXPECT_EQ(c->checkCornerPositions(toWorkflowKind(k.workflowType), reason, 6.0, 7.5, 1.0), k.passes);
    EXPECT_EQ(reason, k.reason);
    if (!k.passes) {
      EXPECT_EQ(c->currentStep(), 104u);
    }
  }
}

TEST_F(TableConversation, StepTables) {
  struct Case {
    bool spot;
    DeviceControllerStep from, to;  // 9999: "nextStep undefined"
  };
  const Case cases[] = {
      {false, 4, 108},  {false, 5, 107},  {false, 6, 1},      {false, 107, 1},   {false, 108, 1},
      {false, 100, 104}, {false, 101, 102}, {false, 102, 103}, {false, 103, 105}, {false, 104, 101},
      {false, 105, 4},  {false, 106, 9999}, {false, 3, 9999},  {true, 100, 104},  {true, 104, 106},
      {true, 106, 106}, {true, 4, 9999},   {true, 105, 9999},  {true, 108, 9999},
  };
  instrtest::attach("Qe Tarvo");
  auto c = make<QeTarvoDeviceController>(KorvelDevice::kKvDeviceIdentifierQeTarvo());
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.spot ? "spot " : "scan ") << k.from);
    c->setScanMode(k.spot);
    c->setStep(k.from, false);
    if (k.to == 9999)
      EXPECT_THROW(k.spot ? c->nextSpotStep() : c->nextScanningStep(), KorvelDevice::DeviceException);
    else
      EXPECT_EQ(k.spot ? c->nextSpotStep() : c->nextScanningStep(), k.to);
  }
  // Step 1 and 2 ask the calibration and the mode.
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Qe Tarvo", false);
  pump();
  c->setScanMode(false);
  c->setStep(1, false);
  EXPECT_EQ(c->nextScanningStep(), 2u);
  c->setStep(2, false);
  EXPECT_EQ(c->nextScanningStep(), 1u);
  setTableCalibrated("Qe Tarvo");
  pump();
  c->setStep(1, false);
  EXPECT_EQ(c->nextScanningStep(), 100u);
}

TEST_F(TableConversation, ThirdTableChainsItsOwnFoilAndChecksTheMountedModel) {
  instrtest::attach("Qe Tarvo 3");
  instrtest::kvCall(VDT_FN(KvSimulatorSetFirmwareVersion), "Qe Tarvo 3", "263");
  auto c = make<QeTarvo3DeviceController>();
  PlainRecorder page;
  c->addListener(&page);
  pump();
  EXPECT_TRUE(boxes.empty());  // 1.07 needs no warning
  EXPECT_EQ(c->mountedInstrumentKind(), 7);
  EXPECT_EQ(c->tableName(), "QeTarvo 3");
  EXPECT_EQ(c->illuminationMode(), 0);
  EXPECT_DOUBLE_EQ(c->patchGap(), 0.0);

  c->setElectrostaticFoil(true);
  pump();
  EXPECT_EQ(c->device()->stringAttributeForKey("ZaDAV3T_EnableElectrostaticFoil"), "true");
  EXPECT_TRUE(page.errors.empty());

  c->setDesiredInstrumentKind(9);
  EXPECT_EQ(c->desiredInstrumentKind(), 8);
  c->setDesiredInstrumentKind(5);
  EXPECT_EQ(c->desiredInstrumentKind(), 8);
  EXPECT_FALSE(c->matchesDesiredInstrumentKind());
  const size_t forwarded = page.attributeChanges.size();
  instrtest::setAttribute("Qe Tarvo 3", "SpotMeasureOnClick", "true");
  pump();
  EXPECT_EQ(page.lastStep(), 0u);
  EXPECT_EQ(page.attributeChanges.size(), forwarded);
  c->setDesiredInstrumentKind(7);
  EXPECT_EQ(c->restartSteps(), 0);
  EXPECT_EQ(page.lastStep(), 1u);
  c->removeListener(&page);
}

// The PLUS table over the light box in the spot sequence: each press of its
// button answers the head's position first, which the controller drops, so
// the listener hears the one spot; in reflectance the box's diffuser, in
// emission the box's light.
TEST_F(TableConversation, ThePlusTablesSpotsReachTheListenerWithoutTheHeadPosition) {
  instrtest::attach("Qe Tarvo 3 PLUS");
  instrtest::kvCall(VDT_FN(KvSimulatorSetFirmwareVersion), "Qe Tarvo 3", "263");
  ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 0, 5000.0, 2000.0,
                                 10.0)));
  ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxTemplate), 3, 5, 20.0)));
  setTableCalibrated("Qe Tarvo 3");
  auto c = make<QeTarvo3DeviceController>();
  PlainRecorder page;
  std::vector<std::vector<double>> spectra;
  page.onReading = [&](const std::vector<KorvelDevice::Measurement>& set) {
    for (const KorvelDevice::Measurement& m : set)
      spectra.push_back(m.representationForColorspace("Spectral").values());
  };
  c->addListener(&page);
  pump();
  EXPECT_EQ(c->tableName(), "QeTarvo 3 PLUS");
  c->setScanMode(true);
  c->setMode(KorvelDevice::kKvDeviceModeSpotReflectance());
  pump();
  c->proceed();
  ASSERT_EQ(page.lastStep(), 104u);
  pump();  // parked over the light box
  c->proceed();
  ASSERT_EQ(page.lastStep(), 106u);

  auto pressAt = [](double x, double y) {
    instrtest::kvCall(VDT_FN(KvSimulatorMoveTableHead), x, y);
    instrtest::kvCall(VDT_FN(KvSimulatorPressButton), "Qe Tarvo 3", "measure");
    instrtest::runUntilIdle();
  };
  pressAt(240, 150);
  ASSERT_EQ(page.readings, (std::vector<size_t>{1}));
  ASSERT_EQ(spectra.size(), 1u);
  ASSERT_EQ(spectra[0].size(), 36u);
  EXPECT_NEAR(spectra[0].front(), 0.80, 0.01);  // the box's white diffuser

  c->setMode(KorvelDevice::kKvDeviceModeSpotEmission());
  pump();
  ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxOn), 0, true)));
  pressAt(240, 150);
  ASSERT_EQ(page.readings, (std::vector<size_t>{1, 1}));
  ASSERT_EQ(spectra.size(), 2u);
  EXPECT_GT(spectra[1].at(20), 0.0);  // the box's light in its middle
  EXPECT_EQ(page.lastStep(), 106u);
  EXPECT_TRUE(page.errors.empty());
  c->removeListener(&page);
}
