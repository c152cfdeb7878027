/*
 * Sets up the engine for each test and gives access to what the colour value base keeps to itself.
 * EngineTest points the binder at the built library, while its recorder listens to the log from
 * before SetUp until the fixture is destroyed. PlainValue supplies the overrides the base needs,
 * so tests can reach its protected coordinates and its shared transform map.
 */
#pragma once
// Shared by the colour value tests: the real engine from the build, a
// recorder of the texts of stream 0, and a concrete value of any code whose
// checks accept everything, for the behaviour of the base alone.

#include "Binder.h"
#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/MultiLogger.h"
#include "core/tests/ToolkitTestSupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <map>
#include <vector>

// Readable texts in failure reports.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace colorvaluetest {

// Any code, any coordinates; reads its coordinates in the given profile.
class PlainValue : public KvCT::ColorValue {
 public:
  explicit PlainValue(KvCT::KvColorSpace code, std::vector<double> coordinates = {},
                      QString profile = QString())
      : ColorValue(code, coordinates), profile_(std::move(profile)) {}
  PlainValue(const PlainValue& other) : ColorValue(other), profile_(other.profile_) {}
  explicit PlainValue(_KvColor* handle) : ColorValue(handle) {}
  // The base part decides what is copied and what is dropped, such as the handle and the parent
  // patch; only the profile is added here.
  PlainValue& operator=(const PlainValue& other) {
    ColorValue::operator=(other);
    profile_ = other.profile_;
    return *this;
  }

  using ColorValue::operator=;
  using ColorValue::setDisplayRGB;

  QString inputProfile() const override { return profile_; }
  // Runs the value's freshly built handle through the transform. A null transform, which the map
  // keeps after a failed creation, is reported as false.
  bool setDisplayRGB(_KvTransform* transform, KvCT::RgbColorValue& out) override {
    if (!transform)
      return false;
    int64_t status = 0;
    _KvColor* result = KvCT::Engine::transformDoTransform(transform, kvUpdate(), status);
    if (!result || status != 0) {
      KvCT::Engine::colorRelease(result);
      return false;
    }
    // Assigning a handle copies the colour, so the result still has to be released afterwards.
    out = result;
    KvCT::Engine::colorRelease(result);
    return true;
  }
  bool checkColorSpace(KvCT::KvColorSpace code) override { return code == colorSpace(); }
  bool checkCoordinates(const std::vector<double>&) const override { return true; }

  // Changes the coordinates behind the cache's back.
  void overwriteCoordinates(const std::vector<double>& coordinates) { _coordinates = coordinates; }
  // One map for all values and tests in the process; an entry may be null.
  static const std::map<int, _KvTransform*>& transforms() { return _transformMap; }

 private:
  QString profile_;
};

// The texts that follow "location : " in the error lines of stream 0.
class StreamRecorder {
 public:
  StreamRecorder() { KvCT::ColorToolsLogger::getStream(0)->attach(&observer_); }
  // The stream holds a pointer to the observer, so it must be detached before the member is
  // destroyed.
  ~StreamRecorder() { KvCT::ColorToolsLogger::getStream(0)->detach(&observer_); }

  QStringList messages() const {
    QStringList texts;
    for (const std::string& line : observer_.texts()) {
      // Cuts at the first " : ", three characters long: "place : a : b" gives "a : b". A line
      // without it is kept whole.
      const QString text = QString::fromStdString(line);
      const int split = text.indexOf(QLatin1String(" : "));
      texts << (split < 0 ? text : text.mid(split + 3));
    }
    return texts;
  }
  // Counts texts equal to the whole argument, not those that contain it.
  int count(const QString& text) const { return int(messages().count(text)); }
  bool empty() const { return observer_.texts().empty(); }

 private:
  RecordingObserver observer_;
};

class EngineTest : public ::testing::Test {
 protected:
  // The path has to be in the environment before the binder is reset and asked for the library. If
  // it is not available, the fatal check keeps the test body from running.
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    ASSERT_TRUE(vdt::binder::vantor().available());
  }

  static std::vector<double> coordinatesOf(_KvColor* color) {
    int64_t status = 0;
    const int64_t count = KvCT::Engine::colorGetNumberOfCoordinates(color, status);
    // A negative count must become 0 first, since converting it to size_t would request a huge
    // vector.
    std::vector<double> values(size_t(count > 0 ? count : 0));
    if (!values.empty())
      KvCT::Engine::colorGetCoordinates(color, values.data(), status);
    return values;
  }

  // The caller owns the returned handle and must release it or hand it to a value that adopts it.
  // The status check does not stop the test, so callers that need a colour assert non-null.
  static _KvColor* engineColor(const std::vector<double>& coordinates, int code) {
    int64_t status = 0;
    _KvColor* color = KvCT::Engine::colorCreate(coordinates.data(), int(coordinates.size()), code, status);
    EXPECT_EQ(status, 0);
    return color;
  }

  static bool emissiveOf(_KvColor* color) {
    int64_t status = 0;
    return KvCT::Engine::colorGetEmissive(color, status);
  }

  // Constructed before SetUp runs, so lines logged during setup are recorded as well.
  StreamRecorder recorder;
};

}  // namespace colorvaluetest
