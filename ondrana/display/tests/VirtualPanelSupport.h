#pragma once
// The virtual "DDC Panel" behind the offscreen screen and the simulated
// colorimeter "Qe Display 3" placed on it, reading what the windows paint.

#include "instruments/DeviceController.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/MeasuredColorValue.h"
#include "core/tests/PatchMakers.h"
#include "VirtualMonitor.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace paneltest {

// The panel behind screen 0 ("DDC Panel" unless another model is named)
// and the simulated instruments without noise, none attached yet.
inline void usePanel(const char* model = "DDC Panel") {
  ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
  vdt::binder::virtualMonitor().reset();
  instrtest::useSimulator("");
  EXPECT_EQ(VmReset(), VM_OK);
  EXPECT_EQ(VmAttach(0, model), VM_OK);
  instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
}

// Attaches the panel and the noiseless colorimeter at the global pixel, with
// the colour engine loaded; the colorimeter's controller, null on failure.
inline KorvelDevice::DeviceController* attachColorimeterOnPanel(const QPoint& where,
                                                               const char* model = "DDC Panel") {
  usePanel(model);
  patchtest::loadEngine();
  instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), where.x(), where.y());
  instrtest::attach("Qe Display 3");
  instrtest::runUntilIdle();
  return KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
}

// Each flare reading holds the panel's black at the pixel plus the room
// light of that many lux its screen reflects, within 5 %.
inline void expectPanelFlare(const std::vector<KvCT::MeasuredColorValue*>& readings, const QPoint& at, double lux) {
  double black[3] = {};
  ASSERT_EQ(VmModelXYZ(0, 0, 0, 0, at.x(), at.y(), black), VM_OK);
  const double flare = black[1] + lux * 0.005 / M_PI;
  for (KvCT::MeasuredColorValue* reading : readings) {
    KvCT::ColorValue* xyz = nullptr;
    ASSERT_TRUE(reading->colorValue(KvCT::KvCS_XYZ, xyz));
    EXPECT_NEAR(xyz->coordinates()[1], flare, flare * 0.05);
  }
}

}  // namespace paneltest
