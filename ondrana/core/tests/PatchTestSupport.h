#pragma once
// Shared by the measured-colour, patch and patch-vector tests: the engine
// loaded from the build and a recorder on the toolkit's stream 0.

#include "Binder.h"
#include "core/MultiLogger.h"
#include "core/tests/PatchMakers.h"
#include "core/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace patchtest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    patchtest::loadEngine();
    ASSERT_TRUE(vdt::binder::vantor().available());
    ASSERT_TRUE(vdt::binder::korvelStandard().available());
    stream_ = KvCT::ColorToolsLogger::getStream(0);
    ASSERT_NE(stream_, nullptr);
    stream_->attach(&log_);
  }
  void TearDown() override { stream_->detach(&log_); }

  // How many texts on stream 0 contain the part.
  int logged(const std::string& part) const {
    int count = 0;
    for (const std::string& text : log_.texts())
      if (text.find(part) != std::string::npos)
        ++count;
    return count;
  }
  size_t logCount() const { return log_.texts().size(); }

  RecordingObserver log_;

 private:
  LogStream* stream_ = nullptr;
};

}  // namespace patchtest
