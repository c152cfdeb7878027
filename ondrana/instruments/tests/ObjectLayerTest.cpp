#include "instruments/tests/InstrumentsTestSupport.h"
#include "ExportedFunctions.h"
#include "instruments/KorvelDeviceObjects.h"
#include "TestSupport.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace instrtest;
using KorvelDevice::Device;
using KorvelDevice::DeviceException;

namespace {

// The message of the DeviceException the call raises; empty when none.
std::string failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const DeviceException& e) {
    return e.message;
  }
  return std::string();
}

} // namespace

class ObjectLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    useSimulator("");
    baseline_ = emptyFrameworkObjects();
    attach("Za Dav 2");
    runUntilIdle();
    device_ = deviceNamed("Za Dav");
    ASSERT_NE(device_, 0);
  }
  void TearDown() override {
    // Every framework object the test made or wrapped has been given back:
    // with the instrument gone, nothing is left.
    detachAndSettle();
    EXPECT_EQ(liveObjects(), baseline_);
  }
  int64_t baseline_ = 0;
  KvTypeRef device_ = 0;
};

TEST_F(ObjectLayer, AWrapperTakesOneReferenceAndGivesItBackOnce) {
  const int64_t before = retainCount(device_);
  const int64_t retains = retainCalls();
  const int64_t releases = releaseCalls();
  {
    Device wrapped(device_, true);
    EXPECT_EQ(retainCalls() - retains, 1);
    EXPECT_EQ(retainCount(device_), before + 1);
    Device copy(wrapped);
    EXPECT_EQ(retainCalls() - retains, 2);
    copy.deallocate();
    EXPECT_EQ(releaseCalls() - releases, 1);
    // An explicit deallocate replaces the one at destruction.
  }
  EXPECT_EQ(releaseCalls() - releases, 2);
  EXPECT_EQ(retainCount(device_), before);
}

TEST_F(ObjectLayer, AssigningAWrapperToItselfNeitherRetainsNorReleases) {
  Device wrapped(device_, true);
  const int64_t retains = retainCalls();
  const int64_t releases = releaseCalls();
  Device& same = wrapped;
  wrapped = same;
  EXPECT_EQ(retainCalls(), retains);
  EXPECT_EQ(releaseCalls(), releases);
  EXPECT_EQ(wrapped.reference(), device_);
}

TEST_F(ObjectLayer, CreatedObjectsAreGoneWithTheirWrapper) {
  KvTypeRef made = 0;
  {
    KorvelDevice::Command command = KorvelDevice::Command::create("Measure");
    made = command.reference();
    EXPECT_EQ(retainCount(made), 1);
    EXPECT_EQ(command.name(), "Measure");
  }
  EXPECT_EQ(retainCount(made), 0);
}

TEST_F(ObjectLayer, FailuresNameTheirCause) {
  Device wrapped(device_, true);
  Device emptied(device_, true);
  emptied.deallocate();
  EXPECT_EQ(failureOf([] { Device none(0, true); }), "NULL value");
  EXPECT_EQ(failureOf([&] { emptied.path(); }), "NULL KvTypeRef");
  EXPECT_EQ(failureOf([&] { Device copy(emptied); }), "NULL KvTypeRef");
  EXPECT_EQ(failureOf([&] { wrapped = emptied; }), "NULL KvTypeRef");
  EXPECT_EQ(failureOf([&] { emptied = wrapped; }), "NULL KvTypeRef");
}

TEST_F(ObjectLayer, TheExceptionWritesOneLineToTheFrameworksLog) {
  const QString log = vdt::test::makeTempFolder() + QStringLiteral("/kv.log");
  kvCall(VDT_FN(KvLogSetOutputFile), log.toUtf8().constData());
  try {
    throw DeviceException(42, "void f()", "Objects.cpp", "Out of bounds");
  } catch (const DeviceException& e) {
    EXPECT_STREQ(e.what(), "Out of bounds");
  }
  kvCall(VDT_FN(KvLogSetOutputFile), static_cast<const char*>(nullptr));
  EXPECT_EQ(vdt::test::readFile(log).toStdString(),
            "DeviceException in 'Objects.cpp' at line 42 in function 'void f()'\n");
}

TEST_F(ObjectLayer, AttributesReadByTheirKind) {
  setAttribute("Za Dav", "TestText", "12abc");
  setAttribute("Za Dav", "TestLetters", "abc");
  setAttribute("Za Dav", "TestFraction", "2.5");
  runUntilIdle();
  Device d(device_, true);
  struct Case {
    const char* key;
    std::string text;
    int intValue;
    bool hasOut;
    int outValue;
    float floatValue;
  } cases[] = {
      {"Absent", "", -1, false, 14, -1.0f},
      {"TestText", "12abc", 12, true, 12, 12.0f},
      {"TestLetters", "abc", 0, true, 0, 0.0f},
      {"TestFraction", "2.5", 2, true, 2, 2.5f},
      // A number attribute.
      {"LastLaunchErrorCode", "", 0, true, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(d.stringAttributeForKey(c.key), c.text);
    EXPECT_EQ(d.intAttributeForKey(c.key), c.intValue);
    int out = 99;
    EXPECT_EQ(d.intAttributeForKey(c.key, out), c.hasOut);
    EXPECT_EQ(out, c.outValue);
    EXPECT_FLOAT_EQ(d.floatAttributeForKey(c.key), c.floatValue);
  }
  EXPECT_TRUE(d.boolAttributeForKey("Absent"));
  EXPECT_FALSE(d.boolAttributeForKey("LastLaunchErrorCode"));
  EXPECT_EQ(d.attributes().count("TestText"), 1u);
  EXPECT_EQ(d.attributes().count("LastLaunchErrorCode"), 0u);
}

TEST_F(ObjectLayer, DeviceReadsItsStateModesAndFeatures) {
  Device d(device_, true);
  EXPECT_FALSE(d.path().empty());
  EXPECT_FALSE(d.serialNumber().empty());
  EXPECT_FALSE(d.displayName().empty());
  EXPECT_TRUE(d.connected());
  const auto modes = d.modes();
  EXPECT_NE(std::find(modes.begin(), modes.end(), "ScanningReflectance"), modes.end());
  EXPECT_FALSE(d.features().empty());
  EXPECT_EQ(d.calibrationStatus(), 0);
  EXPECT_TRUE(d.calibrationMatrix().empty());
}

TEST_F(ObjectLayer, CommandArgumentsGoOutAsTexts) {
  KorvelDevice::Command command = KorvelDevice::Command::create("SetAttribute");
  command.setArgumentForKey("RecognitionBasic", "value");
  command.setIntArgumentForKey(-7, "count");
  command.setFloatArgumentForKey(0.08f, "time");
  EXPECT_EQ(command.argumentForKey("value"), "RecognitionBasic");
  EXPECT_EQ(command.argumentForKey("count"), "-7");
  EXPECT_EQ(command.argumentForKey("time"), "0.080000");
  EXPECT_DOUBLE_EQ(command.floatAttributeForKey("time"), 0.08);
  EXPECT_DOUBLE_EQ(command.floatAttributeForKey("missing"), 0.0);
  EXPECT_EQ(command.argumentForKey("missing"), "");
}

TEST_F(ObjectLayer, DataDecodesAnArrayOfDictionaries) {
  const std::string json = R"([{"Type":"1","InternalKey":"Generic Type 1"},"skip",{"Type":"-1"}])";
  KorvelDevice::Data data = KorvelDevice::Data::dataWithBytes(json.data(), int64_t(json.size()));
  const auto entries = data.arrayFromData();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].at("InternalKey"), "Generic Type 1");
  EXPECT_EQ(entries[1].at("Type"), "-1");
}

namespace {
// A measurement with colours of the given spaces (owned by the caller).
KvTypeRef makeMeasurement(std::initializer_list<const char*> spaces, const char* range) {
  const KvTypeRef m = kvCall(VDT_FN(KvMeasurementCreate));
  for (const char* space : spaces) {
    const KvTypeRef colour = kvCall(VDT_FN(KvMeasurementColorCreate));
    Str s(space);
    kvCall(VDT_FN(KvMeasurementColorSetColorSpace), colour, s.h);
    const KvTypeRef values = kvCall(VDT_FN(KvArrayCreate));
    for (const char* v : {"1.5", "2", "-3"}) {
      Str value(v);
      kvCall(VDT_FN(KvArrayAppendValue), values, value.h);
    }
    kvCall(VDT_FN(KvMeasurementColorSetValues), colour, values);
    kvCall(VDT_FN(KvRelease), values);
    Str key("Range");
    Str r(range);
    kvCall(VDT_FN(KvMeasurementColorSetAttribute), colour, key.h, r.h);
    Str row("Row");
    Str seven("7x");
    kvCall(VDT_FN(KvMeasurementColorSetAttribute), colour, row.h, seven.h);
    kvCall(VDT_FN(KvMeasurementAddColor), m, colour);
    kvCall(VDT_FN(KvRelease), colour);
  }
  return m;
}
} // namespace

TEST_F(ObjectLayer, MeasurementRepresentationsInFrameworkOrder) {
  const KvTypeRef m = makeMeasurement({"Lab", "Spectral", "Lab"}, "380,730");
  {
    KorvelDevice::Measurement measurement(m, true);
    ASSERT_EQ(measurement.representationCount(), 3u);
    EXPECT_EQ(measurement.representationAtIndex(1).colorspace(), "Spectral");
    EXPECT_EQ(failureOf([&] { measurement.representationAtIndex(3); }), "Out of bounds");
    EXPECT_EQ(measurement.representationsForColorspace("Lab").size(), 2u);
    EXPECT_EQ(measurement.availableColorspaceRepresentations(), (std::vector<std::string>{"Lab", "Spectral"}));
    EXPECT_EQ(measurement.representationForColorspace("Spectral").colorspace(), "Spectral");
    EXPECT_EQ(failureOf([&] { measurement.representationForColorspace("XYZ"); }), "NULL value");
    const KorvelDevice::MeasurementRep& rep = measurement.representationAtIndex(0);
    EXPECT_EQ(rep.values(), (std::vector<double>{1.5, 2, -3}));
    EXPECT_EQ(rep.intAttributeForKey("Row"), 7);
    EXPECT_EQ(rep.intAttributeForKey("Column"), 0);
    const KorvelDevice::SpectralRange range = measurement.representationAtIndex(1).spectralRange();
    EXPECT_DOUBLE_EQ(range.start, 380);
    EXPECT_DOUBLE_EQ(range.end, 730);
    EXPECT_DOUBLE_EQ(range.step, 10);
    KorvelDevice::Measurement copy(measurement);
    EXPECT_EQ(copy.representationCount(), 3u);
  }
  kvCall(VDT_FN(KvRelease), m);
}

TEST_F(ObjectLayer, AColourWithoutASpectralRangeIsRefused) {
  const KvTypeRef m = makeMeasurement({"Spectral", "Lab"}, "380");
  {
    KorvelDevice::Measurement measurement(m, true);
    EXPECT_EQ(failureOf([&] { measurement.representationAtIndex(0).spectralRange(); }), "NULL value");
    EXPECT_EQ(failureOf([&] { measurement.representationAtIndex(1).spectralRange(); }), "NULL value");
  }
  kvCall(VDT_FN(KvRelease), m);
}

TEST_F(ObjectLayer, AMeasurementWithoutColoursHasNoRepresentations) {
  const KvTypeRef m = kvCall(VDT_FN(KvMeasurementCreate));
  {
    KorvelDevice::Measurement measurement(m, true);
    EXPECT_EQ(measurement.representationCount(), 0u);
    EXPECT_TRUE(measurement.availableColorspaceRepresentations().empty());
  }
  kvCall(VDT_FN(KvRelease), m);
}
