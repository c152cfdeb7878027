#pragma once
// A simulated colorimeter reading the screen where the instrument is put:
// what the display libraries' tests measure their patches with (noise off).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "KorvelDevice.h"

namespace vmtest {

struct Yxy {
  double Y = 0, x = 0, y = 0;
};

class ScreenColorimeter {
 public:
  ScreenColorimeter() {
    KvSimulatorSetNoise(0);
    device_ = KvSimulatorAttach("Qe Display 3");
    KvHandle name = KvStringCreateWithCString("Qed3");
    KvDeviceCenterRegisterCommandResponseObserver(KvDeviceCenterGetDistributedCenter(),
                                                  reinterpret_cast<int64_t>(this), name, onResponse, true);
    KvRelease(name);
    KvSimulatorRunUntilIdle();
  }
  ~ScreenColorimeter() { KvSimulatorReset(); }
  ScreenColorimeter(const ScreenColorimeter&) = delete;
  ScreenColorimeter& operator=(const ScreenColorimeter&) = delete;

  // One reading; nothing when the instrument gave none.
  std::optional<Yxy> read() {
    yxY_.clear();
    KvDeviceSendMeasureCommand(device_);
    KvSimulatorRunUntilIdle();
    if (yxY_.size() != 3) return std::nullopt;
    return Yxy{yxY_[2], yxY_[1], yxY_[0]};  // the instrument gives y, x, Y
  }

 private:
  static void onResponse(int64_t context, KvHandle response) {
    auto* self = reinterpret_cast<ScreenColorimeter*>(context);
    KvHandle set = KvDeviceCommandResponseCopyMeasurementSet(response);
    if (!set) return;
    KvHandle m = KvMeasurementSetGetMeasurementAtIndex(set, 0);
    KvHandle space = KvStringCreateWithCString("yxY");
    KvHandle colour = KvMeasurementGetColorForColorSpace(m, space);
    KvRelease(space);
    const int64_t n = KvMeasurementColorGetNumberOfValues(colour);
    self->yxY_.assign(static_cast<size_t>(std::max<int64_t>(n, 0)), 0.0);
    if (n > 0) KvMeasurementColorGetDoubleValues(colour, self->yxY_.data(), n);
    KvRelease(set);
  }

  KvHandle device_ = 0;
  std::vector<double> yxY_;
};

} // namespace vmtest
