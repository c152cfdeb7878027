#pragma once
// A printed page of known CMYK inks on the simulator, scanned row by row by
// a simulated handheld through its controller; each reading becomes the
// measured colours (M0, M1, M2) of the patch of its row and column.

#include "instruments/tests/ConversationSupport.h"
#include "ExportedFunctions.h"
#include "core/MeasuredColor.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "instruments/ZaDavDeviceController.h"
#include "instruments/MeasurementColorValues.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace simscan {

using Inks = std::vector<std::array<double, 4>>;

// rows × columns known inks (coverage 0..1), paper white at the first,
// twelfth and eighteenth patch.
inline Inks knownInks(int patches) {
  Inks inks;
  for (int i = 0; i < patches; ++i) {
    if (i == 0 || i == 11 || i == 17) {
      inks.push_back({0, 0, 0, 0});
      continue;
    }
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

// Puts the inks on the simulator as its one page (row by row); its index.
inline int64_t addPage(const Inks& inks, int rows, int columns) {
  std::vector<double> page;
  for (const auto& ink : inks) page.insert(page.end(), ink.begin(), ink.end());
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
  return instrtest::kvCall(VDT_FN(KvSimulatorAddPage), int64_t(rows),
                           int64_t(columns), page.data());
}

// The simulator's L*a*b* (D50, 2°) of an ink printed and measured under the
// condition.
inline std::array<double, 3> printLab(const std::array<double, 4>& cmyk, int condition) {
  std::array<double, 3> lab{};
  instrtest::kvCall(VDT_FN(KvSimulatorPrintLab), cmyk.data(), int64_t(condition),
                    lab.data());
  return lab;
}

// One pass over the page: every row scanned once by the "Za Dav 3", every
// reading sorted into the patch of its row and column. The patches carry
// CMYK targets (percent), page 1, row and column counted from 1, the sample
// id of their place and an "A1" style sample name.
inline QList<KvCT::Patch> scanPage(KorvelDevice::ZaDav3DeviceController& controller, convtest::PlainRecorder& page,
                                   const Inks& inks, int rows, int columns) {
  const int patchCount = rows * columns;
  QList<KvCT::Patch> patches;
  KvCT::PatchVec vec(patches);
  EXPECT_TRUE(vec.newPatches(patchCount));
  for (int i = 0; i < patchCount; ++i) {
    const auto& ink = inks[size_t(i)];
    auto* target = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    target->setCoordinates({ink[0] * 100, ink[1] * 100, ink[2] * 100, ink[3] * 100});
    patches[i].addTargetColor(target);
  }
  int filled = 0;
  page.onReading = [&](const std::vector<KorvelDevice::Measurement>& set) {
    for (const KorvelDevice::Measurement& measurement : set) {
      const KorvelDevice::MeasurementRep& first = measurement.representationAtIndex(0);
      const int row = first.intAttributeForKey("Row");
      const int column = first.intAttributeForKey("Column");
      ASSERT_TRUE(row >= 0 && row < rows && column >= 0 && column < columns);
      KvCT::MeasuredColor measured;
      ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(measured, measurement));
      KvCT::Patch& patch = patches[row * columns + column];
      ASSERT_TRUE(patch.setMeasuredColor(measured));
      patch.location().setPage(1);
      patch.location().setRow(row + 1);
      patch.location().setColumn(column + 1);
      patch.location().setSampleId(row * columns + column);
      patch.location().setSampleName(QStringLiteral("%1%2").arg(QChar('A' + row)).arg(column + 1));
      ++filled;
    }
  };
  for (int row = 0; row < rows; ++row) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition), 0, row, 0);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    instrtest::runUntilIdle();
  }
  page.onReading = nullptr;
  EXPECT_EQ(filled, patchCount);
  return patches;
}

// The engines loaded by path, the simulated framework started and the page
// of known inks put on it; the page is cleared again at the end.
class SimulatedPage : public convtest::SimulatedInstruments {
 protected:
  SimulatedPage(int rows, int columns) : rows_(rows), columns_(columns), inks_(knownInks(rows * columns)) {}
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
    vdt::binder::vantor().reset();
    vdt::binder::korvelStandard().reset();
    ASSERT_TRUE(vdt::binder::vantor().available());
    ASSERT_TRUE(vdt::binder::korvelStandard().available());
    convtest::SimulatedInstruments::SetUp();
    ASSERT_EQ(addPage(inks_, rows_, columns_), 0);
  }
  void TearDown() override {
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    convtest::SimulatedInstruments::TearDown();
  }
  // The "Za Dav 3" attached and calibrated, its controller scanning
  // reflectance in lines of the page's columns and telling the recorder.
  std::unique_ptr<KorvelDevice::ZaDav3DeviceController> startHandheld(convtest::PlainRecorder& page) {
    instrtest::attach("Za Dav 3");
    instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav 3", true);
    auto controller = make<KorvelDevice::ZaDav3DeviceController>();
    controller->addListener(&page);
    controller->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
    pump();
    controller->setPatchesPerLine(columns_);
    pump();
    return controller;
  }
  QList<KvCT::Patch> scanPage(KorvelDevice::ZaDav3DeviceController& controller, convtest::PlainRecorder& page) {
    return simscan::scanPage(controller, page, inks_, rows_, columns_);
  }

  int rows_;
  int columns_;
  Inks inks_;
};

}  // namespace simscan
