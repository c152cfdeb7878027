// A simulated handheld scans a printed page through its controller; the
// readings become measured colours in patches and go through averaging, the
// white point, calibration standards and the engine's colour arrays.

#include "instruments/tests/ConversationSupport.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"
#include "core/PatchVec.h"
#include "instruments/tests/SimulatedPageScan.h"
#include "core/SpectralColorValue.h"
#include "core/tests/ToolkitTestSupport.h"
#include "instruments/ZaDavDeviceController.h"

#include <array>
#include <cstdlib>

using namespace KvCT;
using KorvelDevice::ZaDav3DeviceController;

namespace {

constexpr int kRows = 2;
constexpr int kColumns = 12;
constexpr int kPatches = kRows * kColumns;
constexpr int kPasses = 3;

using simscan::printLab;

class SimulatorScan : public simscan::SimulatedPage {
 protected:
  SimulatorScan() : SimulatedPage(kRows, kColumns) {}
  void SetUp() override {
    simscan::SimulatedPage::SetUp();
    KvCT::ColorToolsLogger::getStream(0)->attach(&log_);
  }
  void TearDown() override {
    KvCT::ColorToolsLogger::getStream(0)->detach(&log_);
    simscan::SimulatedPage::TearDown();
  }

  static const ColorValue* valueOf(const Patch& patch, eIlluminationMode condition, KvColorSpace space) {
    MeasuredColorValue* measured = nullptr;
    ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured->colorValue(space, value))
      return nullptr;
    return value;
  }

  static LabColorValue labFromSpectrum(const ColorValue* value) {
    LabColorValue lab;
    SpectralColorValue* spectral = nullptr;
    EXPECT_TRUE(const_cast<ColorValue*>(value)->toSpectral(spectral));
    if (spectral) {
      EXPECT_TRUE(spectral->convertTo(lab, 1, 0));
    }
    return lab;
  }

  RecordingObserver log_;
};

}  // namespace

TEST_F(SimulatorScan, HandheldReadingsBecomePatchesAveragedCalibratedAndExchanged) {
  convtest::PlainRecorder page;
  auto controller = startHandheld(page);
  ASSERT_EQ(page.lastStep(), 4u);

  // Three passes over the same page.
  std::vector<QList<Patch>> passes;
  for (int pass = 0; pass < kPasses; ++pass)
    passes.push_back(scanPage(*controller, page));
  EXPECT_TRUE(page.errors.empty());
  controller->removeListener(&page);
  controller.reset();

  // Every patch of every pass holds M0, M1 and M2, each with L*a*b* and a
  // spectrum.
  for (const QList<Patch>& pass : passes) {
    for (int i = 0; i < kPatches; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(pass[i].mConditionList(), (IlluminationModeList{eIlluminationM0, eIlluminationM1, eIlluminationM2}));
      for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM1, eIlluminationM2}) {
        ASSERT_NE(valueOf(pass[i], condition, KvCS_Spectral), nullptr);
        ASSERT_NE(valueOf(pass[i], condition, KvCS_Lab), nullptr);
      }
    }
  }

  // The mean of three passes, coordinate by coordinate.
  QList<Patch> averaged = passes[0];
  PatchVec vec(averaged);
  QString report;
  ASSERT_TRUE(vec.sumMeasurements(passes[1], report)) << report.toStdString();
  ASSERT_TRUE(vec.sumMeasurements(passes[2], report)) << report.toStdString();
  ASSERT_TRUE(vec.divideMeasurements(kPasses));
  for (int i : {0, 5, 23}) {
    for (KvColorSpace space : {KvCS_Spectral, KvCS_Lab}) {
      const std::vector<double>& mean = valueOf(averaged[i], eIlluminationM1, space)->coordinates();
      for (size_t c = 0; c < mean.size(); ++c) {
        double expected = 0;
        for (const QList<Patch>& pass : passes)
          expected += valueOf(pass[i], eIlluminationM1, space)->coordinates()[c];
        EXPECT_NEAR(mean[c], expected / kPasses, 1e-9);
      }
    }
  }

  // The L*a*b* of every averaged spectrum agrees with the print. (A single
  // reading of the darkest patch can miss by more at the instrument's noise;
  // three readings average it down.)
  for (int i = 0; i < kPatches; ++i) {
    for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM1, eIlluminationM2}) {
      const std::array<double, 3> expected = printLab(inks_[size_t(i)], int(condition));
      const LabColorValue print(expected[0], expected[1], expected[2], 1, 0);
      EXPECT_LE(labFromSpectrum(valueOf(averaged[i], condition, KvCS_Spectral)).deltaE(eDeltaE2000, print), 0.5)
          << "patch " << i << " condition " << int(condition);
    }
  }

  // The white point of the paper patches against the simulator's paper.
  Patch white;
  ASSERT_TRUE(vec.averageWhitePoint(white, KvCS_CMYK));
  EXPECT_TRUE(boxes.empty());
  const std::array<double, 3> paper = printLab({0, 0, 0, 0}, 0);
  const LabColorValue paperLab(paper[0], paper[1], paper[2], 1, 0);
  EXPECT_LE(labFromSpectrum(valueOf(white, eIlluminationM0, KvCS_Spectral)).deltaE(eDeltaE2000, paperLab), 0.5);

  // Declared KvGA, converted to KvDI and back: the spectra return, and each
  // conversion replaces the L*a*b* by that of the converted spectrum.
  ASSERT_TRUE(vec.declareCalibration(kCalibrationStandardKvGA));
  const QList<Patch> declared = averaged;
  ASSERT_TRUE(vec.convertCalibration(kCalibrationStandardKvDI));
  const ColorValue* converted = valueOf(averaged[5], eIlluminationM0, KvCS_Spectral);
  EXPECT_NE(converted->coordinates(), valueOf(declared[5], eIlluminationM0, KvCS_Spectral)->coordinates());
  EXPECT_NEAR(valueOf(averaged[5], eIlluminationM0, KvCS_Lab)->coordinates()[0], labFromSpectrum(converted).L(),
              1e-9);
  ASSERT_TRUE(vec.convertCalibration(kCalibrationStandardKvGA));
  for (int i = 0; i < kPatches; ++i) {
    for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM1, eIlluminationM2}) {
      const std::vector<double>& back = valueOf(averaged[i], condition, KvCS_Spectral)->coordinates();
      const std::vector<double>& before = valueOf(declared[i], condition, KvCS_Spectral)->coordinates();
      ASSERT_EQ(back.size(), before.size());
      for (size_t c = 0; c < back.size(); ++c)
        ASSERT_NEAR(back[c], before[c], 1e-6) << "patch " << i << " band " << c;
      const ColorValue* lab = valueOf(averaged[i], condition, KvCS_Lab);
      EXPECT_NEAR(lab->coordinates()[1], labFromSpectrum(valueOf(averaged[i], condition, KvCS_Spectral)).a(), 1e-9);
    }
  }

  // Targets out to the engine and back keep every location.
  std::vector<_KvColor*> handles;
  ASSERT_TRUE(vec.kvTargets(handles));
  ASSERT_EQ(handles.size(), size_t(kPatches));
  QList<Patch> returned;
  PatchVec returnedVec(returned);
  ASSERT_TRUE(returnedVec.kvAddTargets(handles.data(), int(handles.size())));
  ASSERT_EQ(returned.size(), kPatches);
  for (int i = 0; i < kPatches; ++i) {
    EXPECT_EQ(returned[i].location(), averaged[i].location()) << i;
    EXPECT_EQ(returned[i].patchIndex(), i);
  }
  EXPECT_EQ(returnedVec.rowCount(), kRows);
  EXPECT_EQ(returnedVec.columnCount(), kColumns);
  EXPECT_EQ(log_.texts(), std::vector<std::string>{});
}
