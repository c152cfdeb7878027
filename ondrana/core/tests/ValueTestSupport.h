#pragma once
// Shared by the tests of the colorimetric, chromaticity, spectral and density
// values: the real engine and calibration library of the build, the texts of
// stream 0, engine colours made directly, and instrument representations made
// with the framework's own functions.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/ColorEngine.h"
#include "instruments/KorvelDeviceObjects.h"
#include "core/MultiLogger.h"
#include "TestSupport.h"
#include "core/tests/ToolkitTestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace valuetest {

class ValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
    vdt::binder::vantor().reset();
    vdt::binder::korvelStandard().reset();
    ASSERT_TRUE(vdt::binder::vantor().available());
    ASSERT_TRUE(vdt::binder::korvelStandard().available());
    stream_ = KvCT::ColorToolsLogger::getStream(0);
    ASSERT_NE(stream_, nullptr);
    stream_->attach(&recorder_);
  }
  void TearDown() override {
    if (stream_)
      stream_->detach(&recorder_);
  }

  std::vector<std::string> errors() const { return recorder_.texts(); }
  size_t errorCount() const { return recorder_.texts().size(); }
  // How many texts of stream 0 end with the message.
  size_t countEndingWith(const std::string& message) const {
    const auto texts = recorder_.texts();
    return size_t(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
      return text.size() >= message.size() && text.compare(text.size() - message.size(), message.size(), message) == 0;
    }));
  }

  size_t countContaining(const std::string& part) const {
    const auto texts = recorder_.texts();
    return size_t(std::count_if(texts.begin(), texts.end(),
                                [&](const std::string& text) { return text.find(part) != std::string::npos; }));
  }

  // A new engine colour owned by the test.
  static _KvColor* engineColor(const std::vector<double>& coordinates, int colorSpace) {
    int64_t status = 0;
    _KvColor* color = KvCT::Engine::colorCreate(coordinates.data(), int(coordinates.size()), colorSpace, status);
    EXPECT_EQ(status, 0);
    return color;
  }
  static std::vector<double> engineCoordinates(_KvColor* color) {
    int64_t status = 0;
    const int64_t count = KvCT::Engine::colorGetNumberOfCoordinates(color, status);
    std::vector<double> values(size_t(count > 0 ? count : 0), 0.0);
    if (count > 0)
      KvCT::Engine::colorGetCoordinates(color, values.data(), status);
    return values;
  }

 private:
  LogStream* stream_ = nullptr;
  RecordingObserver recorder_;
};

// The instrument framework, for representations of measurements.
template <typename Signature, typename... Args>
auto frameworkCall(const char* name, Args... args) {
  return vdt::binder::korvelDevice().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto frameworkCall(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::korvelDevice().call(fn, args...);
}

inline void useFramework() {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  vdt::binder::korvelDevice().reset();
}

// A framework string given back at scope end.
struct FrameworkText {
  explicit FrameworkText(const std::string& text)
      : handle(frameworkCall(VDT_FN(KvStringCreateWithCString), text.c_str())) {}
  ~FrameworkText() { frameworkCall(VDT_FN(KvRelease), handle); }
  FrameworkText(const FrameworkText&) = delete;
  FrameworkText& operator=(const FrameworkText&) = delete;
  int64_t handle;
};

// One colour representation of a measurement with the given texts as values
// and, when not empty, the "Range" attribute; released at scope end.
class Representation {
 public:
  Representation(const char* colorSpace, std::initializer_list<const char*> values, const char* range = "")
      : color_(frameworkCall(VDT_FN(KvMeasurementColorCreate))) {
    FrameworkText space(colorSpace);
    frameworkCall(VDT_FN(KvMeasurementColorSetColorSpace), color_, space.handle);
    const int64_t array = frameworkCall(VDT_FN(KvArrayCreate));
    for (const char* value : values) {
      FrameworkText text(value);
      frameworkCall(VDT_FN(KvArrayAppendValue), array, text.handle);
    }
    frameworkCall(VDT_FN(KvMeasurementColorSetValues), color_, array);
    frameworkCall(VDT_FN(KvRelease), array);
    if (*range) {
      FrameworkText key("Range");
      FrameworkText text(range);
      frameworkCall(VDT_FN(KvMeasurementColorSetAttribute), color_, key.handle, text.handle);
    }
  }
  ~Representation() { frameworkCall(VDT_FN(KvRelease), color_); }
  Representation(const Representation&) = delete;
  Representation& operator=(const Representation&) = delete;

  // A wrapper with its own reference.
  KorvelDevice::MeasurementRep rep() const { return KorvelDevice::MeasurementRep(color_, true); }

 private:
  int64_t color_;
};

}  // namespace valuetest
