// A simulated handheld scans a printed page through its controller; the
// readings become measured colours in patches and go through averaging, the
// white point, calibration standards and the engine's colour arrays.

#include "ConversationSupport.h"
#include "LabColorValue.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "MultiLogger.h"
#include "PatchVec.h"
#include "SpectralColorValue.h"
#include "ToolkitTestSupport.h"
#include "ZaDavDeviceController.h"

#include <array>
#include <cstdlib>

using namespace KvCT;
using KorvelDevice::ZaDav3DeviceController;

namespace {

constexpr int kRows = 2;
constexpr int kColumns = 12;
constexpr int kPatches = kRows * kColumns;
constexpr int kPasses = 3;

// 24 known inks (coverage 0..1), paper white at three places.
std::vector<std::array<double, 4>> knownInks() {
  // Ink i is built from i % 6 (strength) and i % 4 (ink family), so the pattern repeats after 12
  // patches, except where paper white replaces it. Only 0, 11 and 17 are free of ink, which the
  // white point check relies on.
  std::vector<std::array<double, 4>> inks;
  for (int i = 0; i < kPatches; ++i) {
    if (i == 0 || i == 11 || i == 17) {
      inks.push_back({0, 0, 0, 0});
      continue;
    }
    // Strength runs from 0 to 1 in fifths. Patch 5 has step 1 and family 1, giving {0, 1, 0.2, 0};
    // patch 23 has step 1 and the default family, giving {0.5, 0.4, 0.4, 1}, the darkest.
    const double step = (i % 6) / 5.0;
    switch (i % 4) {
      case 0: inks.push_back({step, 0, 0, 0.1}); break;
      case 1: inks.push_back({0, step, 0.2, 0}); break;
      case 2: inks.push_back({0.3, 0, step, 0}); break;
      default: inks.push_back({step * 0.5, step * 0.4, step * 0.4, step}); break;
    }
  }
  return inks;
}

// The simulator's own L*a*b* for an ink under one measurement condition, the reference the scanned
// colours are held against. Coverage is 0..1 here, not percent.
std::array<double, 3> printLab(const std::array<double, 4>& cmyk, int condition) {
  std::array<double, 3> lab{};
  instrtest::kvCall<void(const double*, int64_t, double*)>("KvSimulatorPrintLab", cmyk.data(), int64_t(condition),
                                                           lab.data());
  return lab;
}

// Loads the engine libraries, puts the known inks on the simulator's page and records the
// toolkit's log for the whole test.
class SimulatorScan : public convtest::SimulatedInstruments {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
    // The library paths are set before the bindings are reset, so the availability checks below
    // run with the test's own libraries named.
    vdt::binder::vantor().reset();
    vdt::binder::korvelStandard().reset();
    ASSERT_TRUE(vdt::binder::vantor().available());
    ASSERT_TRUE(vdt::binder::korvelStandard().available());
    convtest::SimulatedInstruments::SetUp();
    KvCT::ColorToolsLogger::getStream(0)->attach(&log_);
    inks_ = knownInks();
    // The page is one flat run of CMYK values, row by row: 24 patches of 4 make 96 doubles, patch
    // row * kColumns + column starting at four times that index.
    std::vector<double> page;
    for (const auto& ink : inks_)
      page.insert(page.end(), ink.begin(), ink.end());
    instrtest::kvCall<void()>("KvSimulatorClearPages");
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    ASSERT_EQ((instrtest::kvCall<int64_t(int64_t, int64_t, const double*)>("KvSimulatorAddPage", int64_t(kRows),
                                                                            int64_t(kColumns), page.data())),
              0);
  }
  void TearDown() override {
    // The stream holds a pointer to log_, so it has to be detached before the fixture is
    // destroyed.
    KvCT::ColorToolsLogger::getStream(0)->detach(&log_);
    instrtest::kvCall<void()>("KvSimulatorClearPages");
    convtest::SimulatedInstruments::TearDown();
  }

  // One pass over the page: every row scanned once, every reading sorted
  // into the patch of its row and column. The patches carry CMYK targets
  // (percent) and their chart places.
  QList<Patch> scanPage(ZaDav3DeviceController& controller, convtest::PlainRecorder& page) {
    QList<Patch> patches;
    // PatchVec works on the list it is given, so the patches it creates are the ones filled
    // through patches below.
    PatchVec vec(patches);
    EXPECT_TRUE(vec.newPatches(kPatches));
    for (int i = 0; i < kPatches; ++i) {
      const auto& ink = inks_[size_t(i)];
      auto* target = ColorValue::colorValueFactory(KvCS_CMYK);
      target->setCoordinates({ink[0] * 100, ink[1] * 100, ink[2] * 100, ink[3] * 100});
      patches[i].addTargetColor(target);
    }
    int filled = 0;
    // The callback refers to locals of this function and must be cleared before it returns. A
    // failed ASSERT leaves only the callback, not scanPage, so the count of filled patches is
    // checked afterwards.
    page.onReading = [&](const std::vector<KorvelDevice::Measurement>& set) {
      for (const KorvelDevice::Measurement& measurement : set) {
        const KorvelDevice::MeasurementRep& first = measurement.representationAtIndex(0);
        const int row = first.intAttributeForKey("Row");
        const int column = first.intAttributeForKey("Column");
        ASSERT_TRUE(row >= 0 && row < kRows && column >= 0 && column < kColumns);
        MeasuredColor measured;
        ASSERT_TRUE(measured.setMeasuredColorValues(measurement));
        Patch& patch = patches[row * kColumns + column];
        ASSERT_TRUE(patch.setMeasuredColor(measured));
        // The device counts rows and columns from 0, the chart place from 1, and the sample id
        // again from 0: device row 1, column 4 becomes row 2, column 5, id 16, name B5.
        patch.location().setPage(1);
        patch.location().setRow(row + 1);
        patch.location().setColumn(column + 1);
        patch.location().setSampleId(row * kColumns + column);
        patch.location().setSampleName(QStringLiteral("%1%2").arg(QChar('A' + row)).arg(column + 1));
        ++filled;
      }
    };
    for (int row = 0; row < kRows; ++row) {
      instrtest::kvCall<void(int64_t, int64_t, int64_t)>("KvSimulatorSetHandheldPosition", 0, row, 0);
      instrtest::kvCall<void(const char*)>("KvSimulatorTriggerReading", "Za Dav 3");
      // Events are pumped for each row before the handheld moves to the next one, and before
      // onReading is cleared.
      pump();
    }
    page.onReading = nullptr;
    EXPECT_EQ(filled, kPatches);
    return patches;
  }

  // Null when the patch lacks the condition or the condition lacks the colour space, so callers
  // can assert on the result.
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
    // toSpectral is not a const member, hence the cast. If it yields no spectrum, the expectation
    // fails and a default L*a*b* is returned instead of reading through null.
    EXPECT_TRUE(const_cast<ColorValue*>(value)->toSpectral(spectral));
    if (spectral) {
      EXPECT_TRUE(spectral->convertTo(lab, 1, 0));
    }
    return lab;
  }

  std::vector<std::array<double, 4>> inks_;
  RecordingObserver log_;
};

}  // namespace

TEST_F(SimulatorScan, HandheldReadingsBecomePatchesAveragedCalibratedAndExchanged) {
  instrtest::attach("Za Dav 3");
  instrtest::kvCall<void(const char*, bool)>("KvSimulatorSetCalibrated", "Za Dav 3", true);
  auto controller = make<ZaDav3DeviceController>();
  convtest::PlainRecorder page;
  controller->addListener(&page);
  controller->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
  pump();
  controller->setPatchesPerLine(kColumns);
  pump();
  // The scan may start only once the mode and the patches per line have taken the conversation to
  // step 4.
  ASSERT_EQ(page.lastStep(), 4u);

  // Three passes over the same page.
  std::vector<QList<Patch>> passes;
  for (int pass = 0; pass < kPasses; ++pass)
    passes.push_back(scanPage(*controller, page));
  EXPECT_TRUE(page.errors.empty());
  // The recorder is declared after the controller and would be destroyed first, so it stops
  // listening before the controller goes.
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
  // averaged is a copy, so summing into it leaves passes[0] as scanned for the expected mean
  // below.
  PatchVec vec(averaged);
  QString report;
  ASSERT_TRUE(vec.sumMeasurements(passes[1], report)) << report.toStdString();
  ASSERT_TRUE(vec.sumMeasurements(passes[2], report)) << report.toStdString();
  // The copy already holds the first pass, so two additions make three readings: 50, 51 and 52 sum
  // to 153, and dividing by 3 gives 51.
  ASSERT_TRUE(vec.divideMeasurements(kPasses));
  // Paper, a fully inked patch and the darkest one stand for the rest.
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
    // The L*a*b* is worked out from the averaged spectrum, not taken from the stored mean: L*a*b*
    // is not linear in the spectrum, so the two need not agree.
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
  // Condition 0 goes with eIlluminationM0, the condition the white patch is read under below.
  const std::array<double, 3> paper = printLab({0, 0, 0, 0}, 0);
  const LabColorValue paperLab(paper[0], paper[1], paper[2], 1, 0);
  EXPECT_LE(labFromSpectrum(valueOf(white, eIlluminationM0, KvCS_Spectral)).deltaE(eDeltaE2000, paperLab), 0.5);

  // Declared KvGA, converted to KvDI and back: the spectra return, and each
  // conversion replaces the L*a*b* by that of the converted spectrum.
  ASSERT_TRUE(vec.declareCalibration(kCalibrationStandardKvGA));
  // The copy is taken after the declaration and before any conversion, as the state the round trip
  // must return to.
  const QList<Patch> declared = averaged;
  ASSERT_TRUE(vec.convertCalibration(kCalibrationStandardKvDI));
  const ColorValue* converted = valueOf(averaged[5], eIlluminationM0, KvCS_Spectral);
  // Without this check the round trip would also pass if the conversion changed nothing.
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
      // The way back must renew the L*a*b* too; coordinate 1 is a*, as coordinate 0 was L* above.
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
  // The returned list starts empty, so its locations, row count and column count can only come
  // from what the handles carried.
  ASSERT_TRUE(returnedVec.kvAddTargets(handles.data(), int(handles.size())));
  ASSERT_EQ(returned.size(), kPatches);
  for (int i = 0; i < kPatches; ++i) {
    EXPECT_EQ(returned[i].location(), averaged[i].location()) << i;
    EXPECT_EQ(returned[i].patchIndex(), i);
  }
  EXPECT_EQ(returnedVec.rowCount(), kRows);
  EXPECT_EQ(returnedVec.columnCount(), kColumns);
  // Comparing with an empty list, rather than only testing for emptiness, prints the logged texts
  // when the toolkit reported an error anywhere in the test.
  EXPECT_EQ(log_.texts(), std::vector<std::string>{});
}
