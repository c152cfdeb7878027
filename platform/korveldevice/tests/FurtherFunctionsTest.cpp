// What the profiling program binds besides the main program's functions.
#include <fstream>

#include "KvTestSupport.h"

using namespace kvtest;

namespace {

using FurtherFunctions = KvTest;

// Checks the number getters on numbers and on strings, and the cast by type name. A failed cast
// and a text without a number answer 0 instead of raising an error.
TEST_F(FurtherFunctions, TypesNumbersAndCasts) {
  KvHandle n = KvNumberCreateWithDouble(2.75);
  Str s("12.5"), word("twelve");
  EXPECT_EQ(KvGetTypeID(n), KvNumberGetTypeID());
  EXPECT_EQ(KvGetTypeID(s), KvStringGetTypeID());
  EXPECT_EQ(KvGetTypeID(0), 0);
  EXPECT_NE(KvStringGetTypeID(), KvDictionaryGetTypeID());
  EXPECT_DOUBLE_EQ(KvNumberGetDouble(n), 2.75);
  // 2.75 gives 2: the fraction is cut off. Rounding would give 3.
  EXPECT_EQ(KvNumberGetInteger(n), 2);
  EXPECT_TRUE(KvNumberGetBoolean(n));
  // The number getters take a string handle too and read its text, so "12.5" gives 12.5, while
  // "twelve" below gives 0.
  EXPECT_DOUBLE_EQ(KvNumberGetDouble(s), 12.5);
  EXPECT_EQ(KvNumberGetInteger(word), 0);
  EXPECT_EQ(__KvDynamicCastHelper(n, "KvNumberRef"), n);
  EXPECT_EQ(__KvDynamicCastHelper(n, "KvDeviceRef"), 0);
  // An unknown type name answers 0, just as a known but wrong type does, so the caller can't tell
  // the two apart.
  EXPECT_EQ(__KvDynamicCastHelper(n, "NoSuchType"), 0);
  KvHandle c = KvConstStringCreateWithCString("12.5");
  EXPECT_TRUE(KvEqual(c, s));
  KvRelease(c);
  EXPECT_EQ(KvStringWithCStringUsingEncoding("x", 4), 0);
  KvRelease(n);
}

TEST_F(FurtherFunctions, DevicePathsChangesAndMeasuredColoursAsNumbers) {
  // One row of two patches with four ink values each: bare paper, then full magenta.
  const double page[] = {0, 0, 0, 0, 0, 1, 0, 0};
  KvSimulatorAddPage(1, 2, page);
  KvSimulatorAttach("Za Dav 3");
  Str name("Za Dav 3");
  KvHandle list = KvDeviceCenterCopyDevicesWithName(centre(), name);
  ASSERT_EQ(KvArrayGetCount(list), 1);
  KvHandle dev = KvArrayGetValueAtIndex(list, 0);
  // The device handle taken from the list is used long after this release, so it must not depend
  // on the list staying alive.
  KvRelease(list);
  KvHandle path = KvDeviceGetPath(dev);
  EXPECT_EQ(KvDeviceCenterGetDeviceByPath(centre(), path), dev);
  Str nobody("Za Dav");
  // "Za Dav" is the start of "Za Dav 3" but doesn't match it: names are compared whole. No match
  // gives 0, not an empty list.
  EXPECT_EQ(KvDeviceCenterCopyDevicesWithName(centre(), nobody), 0);

  // Keeps the latest answer to a Measure command. The callback is static and gets the object's
  // address back through the integer context.
  struct Watch {
    KvHandle response = 0;
    static void cb(int64_t ctx, KvHandle r) {
      auto* w = reinterpret_cast<Watch*>(ctx);
      KvHandle cmd = KvDeviceCommandResponseCopyCommand(r);
      if (text(KvDeviceCommandGetCommandName(cmd)) == "Measure") {
        KvRelease(w->response);
        // The retain keeps the response beyond the callback; the test releases it near its end.
        w->response = KvRetain(r);
      }
      KvRelease(cmd);
    }
  } watch;
  KvDeviceCenterRegisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&watch), name, Watch::cb, true);
  Str mode("SingleReflectance");
  KvDeviceSendSetModeCommand(dev, mode);
  run();
  EXPECT_EQ(KvDeviceGetChanges(dev), 4);
  KvSimulatorSetCalibrated("Za Dav 3", true);
  run();
  // The changes tell of the latest event only: after the mode's 4 comes 1, not 5.
  EXPECT_EQ(KvDeviceGetChanges(dev), 1);

  KvDeviceSendMeasureCommand(dev);
  run();
  ASSERT_NE(watch.response, 0);
  KvHandle cmd = KvDeviceCommandResponseCopyCommand(watch.response);
  EXPECT_EQ(KvCompareObjects(KvDeviceCommandGetDevicePath(cmd), path), 0);
  KvRelease(cmd);
  KvHandle set = KvDeviceCommandResponseCopyMeasurementSet(watch.response);
  KvHandle m = KvMeasurementSetGetMeasurementAtIndex(set, 0);
  KvHandle spaces = KvMeasurementCopyColorSpaces(m);
  EXPECT_EQ(KvArrayGetCount(spaces), 2);
  KvRelease(spaces);
  Str spectral("Spectral");
  KvHandle colour = KvMeasurementGetColorForColorSpace(m, spectral);
  ASSERT_NE(colour, 0);
  EXPECT_EQ(KvMeasurementColorGetNumberOfValues(colour), 36);
  double values[40] = {};
  EXPECT_EQ(KvMeasurementColorGetDoubleValues(colour, values, 40), 36);
  // Bands run from 380 nm in steps of 10, so index 20 is 380 + 200 = 580, and 36 bands end at 730.
  EXPECT_GT(values[20], 0.8);  // paper at 580 nm
  KvHandle range = KvMeasurementColorCopySpectralRange(colour);
  ASSERT_EQ(KvArrayGetCount(range), 2);
  EXPECT_DOUBLE_EQ(KvStringGetDoubleValue(KvArrayGetValueAtIndex(range, 0)), 380);
  EXPECT_DOUBLE_EQ(KvStringGetDoubleValue(KvArrayGetValueAtIndex(range, 1)), 730);
  KvRelease(range);
  KvRelease(set);
  KvRelease(watch.response);
  // Uses the same context and name as the registration, before the watch object goes out of scope.
  KvDeviceCenterUnregisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&watch), name);
}

// The range as the instruments report it ("first,last") and as callers may
// still set it ("first-last") both read; a single wavelength or a colour
// other than a spectrum gives no range.
TEST_F(FurtherFunctions, TheSpectralRangeReadsBothSeparators) {
  const struct {
    const char* space;
    const char* range;
    double first, last;  // 0, 0: no range
  } cases[] = {
      {"Spectral", "380,730", 380, 730}, {"Spectral", "380-730", 380, 730}, {"Spectral", "400,700", 400, 700},
      {"Spectral", " 400 , 700 ", 400, 700}, {"Spectral", "380", 0, 0},      {"Spectral", "", 0, 0},
      {"Spectral", "a,b", 0, 0},          {"Lab", "380,730", 0, 0},
  };
  for (const auto& c : cases) {
    KvHandle colour = KvMeasurementColorCreate();
    Str space(c.space), key("Range"), value(c.range);
    KvMeasurementColorSetColorSpace(colour, space);
    KvMeasurementColorSetAttribute(colour, key, value);
    KvHandle range = KvMeasurementColorCopySpectralRange(colour);
    // A first value of 0 marks the cases where no range is expected, and the answer must then be
    // 0, not an empty array.
    if (c.first == 0) {
      EXPECT_EQ(range, 0) << c.space << " " << c.range;
    } else {
      ASSERT_EQ(KvArrayGetCount(range), 2) << c.range;
      EXPECT_DOUBLE_EQ(KvStringGetDoubleValue(KvArrayGetValueAtIndex(range, 0)), c.first) << c.range;
      EXPECT_DOUBLE_EQ(KvStringGetDoubleValue(KvArrayGetValueAtIndex(range, 1)), c.last) << c.range;
    }
    KvRelease(range);
    KvRelease(colour);
  }
}

TEST_F(FurtherFunctions, TheLevelledLogWritesUpToItsLevel) {
  std::string path = std::string(std::getenv("HOME")) + "/levels.log";
  KvLogSetOutputFile(path.c_str());
  KvLogSetLevel(2);
  // The level is 2, so a message at 2 is written and the next one, at 3, is dropped.
  KvLogWithLevel(KvLogGetLevel(), "DeviceException in '%s' at line %d\n", "Device.cpp", 42);
  KvLogWithLevel(3, "hidden %d\n", 1);
  KvLogSetOutputFile(nullptr);
  KvLogSetLevel(1);
  std::ifstream in(path);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "DeviceException in 'Device.cpp' at line 42\n");
}

} // namespace
