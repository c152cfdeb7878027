/*
 * Checks how the name of a device type chooses a DeviceCustomization and how its answers follow
 * the connected colorimeter. A customisation reaches the colorimeter through DeviceController,
 * whose installed maker supplies a test controller that reports the global colorimeterSerial.
 * Changing that string therefore acts like exchanging the instrument. The tests that need a maker
 * install it before their first question, and the fixture removes it afterwards. The last test
 * asks the same questions through Customization, which forwards them.
 */
#include "app/Customization.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceCustomization.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/QeD3DeviceController.h"
#include "instruments/ZaDavDeviceController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

using KorvelDevice::DeviceController;

namespace {

// The serial number the test colorimeter reports; empty: none connected.
std::string colorimeterSerial;

class SerialColorimeter : public KorvelDevice::QeD3DeviceController {
 public:
  // Reads the global on each call instead of keeping a copy, so a controller that already exists
  // reports a new serial at once.
  std::string serialNumber() override { return colorimeterSerial; }
};

// Replaces the colorimeter's controller alone; other identifiers get the controller they would
// have without this maker.
DeviceController* serialColorimeterMaker(const std::string& identifier) {
  if (identifier == KorvelDevice::kQed3DeviceIdentifier())
    return new SerialColorimeter;
  return DeviceController::createKnownController(identifier);
}

// Answers the colorimeter's identifier with a controller of another class, to show that the caller
// checks the kind before it asks for a PLUS.
DeviceController* wrongKindMaker(const std::string& identifier) {
  return DeviceController::createKnownController(
      identifier == KorvelDevice::kQed3DeviceIdentifier() ? KorvelDevice::kKvDeviceIdentifierZaDav() : identifier);
}

struct Options {
  bool plus;
  bool bt1886;
  int luminance;
  bool spare;
  int percent;
};

Options optionsOf(const DeviceCustomization& c) {
  return {c.isPlusModel(), c.supportsBt1886(), c.maximumLuminance(), c.spareOption(), c.percentValue()};
}

// Compares field by field, so that a failure names the answer that differs.
void expectOptions(const DeviceCustomization& c, const Options& want) {
  const Options got = optionsOf(c);
  EXPECT_EQ(got.plus, want.plus);
  EXPECT_EQ(got.bt1886, want.bt1886);
  EXPECT_EQ(got.luminance, want.luminance);
  EXPECT_EQ(got.spare, want.spare);
  EXPECT_EQ(got.percent, want.percent);
}

// One device type with the class it must get and its answers under two serials. Where both sets
// are equal, the serial has no influence on that type.
struct KindCase {
  const char* deviceType;
  const char* className;
  Options standard;  // with a colorimeter whose serial is not a PLUS one
  Options plus;      // with a PLUS colorimeter connected
};

} // namespace

class DeviceCustomizations : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test runs in its own process: the simulated framework, with no
    // instrument attached, is loaded on first use.
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
    // The serial is a global, so a value left by an earlier test would otherwise look like a
    // connected instrument.
    colorimeterSerial.clear();
  }
  // Null takes the test's maker out, so that it does not outlast the test.
  void TearDown() override { DeviceController::setControllerMaker(nullptr); }
};

TEST_F(DeviceCustomizations, EachDeviceTypeGetsItsKindAndAnswers) {
  DeviceController::setControllerMaker(&serialColorimeterMaker);
  // The PLUS answers need both the type "QeDisplay PLUS" and a PL serial: plain "QeDisplay" keeps
  // 1000 and 100 even beside a PLUS instrument. Names that match no special kind, such as
  // "qedisplay" in lower case or the empty text, get the base class.
  const KindCase cases[] = {
      {"QeDisplay", "QeDisplayProDeviceCustomization", {false, false, 1000, false, 100}, {false, false, 1000, false, 100}},
      {"QeDisplay PLUS", "QeDisplayPlusDeviceCustomization", {false, false, 1000, false, 100}, {true, true, 2000, false, 25}},
      {"ZaDav 2", "ZaDav2DeviceCustomization", {false, true, 4000, false, 100}, {false, true, 4000, false, 100}},
      {"ZaDav 3 SA", "DeviceCustomization", {false, true, 5000, false, 100}, {false, true, 5000, false, 100}},
      {"ZaDav  |  ZaDav 2", "DeviceCustomization", {false, true, 5000, false, 100}, {false, true, 5000, false, 100}},
      {"qedisplay", "DeviceCustomization", {false, true, 5000, false, 100}, {false, true, 5000, false, 100}},
      {"", "DeviceCustomization", {false, true, 5000, false, 100}, {false, true, 5000, false, 100}},
  };
  for (const KindCase& k : cases) {
    SCOPED_TRACE(k.deviceType);
    std::unique_ptr<DeviceCustomization> c(DeviceCustomization::create(QString::fromUtf8(k.deviceType)));
    ASSERT_NE(c, nullptr);
    // The class name shows the exact class. A cast to the base would succeed for the derived kinds
    // as well and prove nothing.
    EXPECT_STREQ(c->metaObject()->className(), k.className);
    EXPECT_EQ(c->parent(), nullptr);
    // Both serials are tried on the same object, so the second set of answers also shows that the
    // first was not remembered.
    colorimeterSerial = "QX1234";
    expectOptions(*c, k.standard);
    colorimeterSerial = "PL0042";
    expectOptions(*c, k.plus);
  }
  // A null string is tried apart from the empty one in the table; both must lead to the base
  // class.
  std::unique_ptr<DeviceCustomization> nullType(DeviceCustomization::create(QString()));
  EXPECT_STREQ(nullType->metaObject()->className(), "DeviceCustomization");
}

TEST_F(DeviceCustomizations, OnlyACapitalPlFollowedSerialIsAPlus) {
  DeviceController::setControllerMaker(&serialColorimeterMaker);
  // The serial must begin with "PL" exactly as written. The two letters alone are enough, while a
  // leading space or letter spoils the match because nothing is trimmed or searched for.
  const struct {
    const char* serial;
    bool plus;
  } cases[] = {{"PL", true}, {"PL123456", true}, {"pl123456", false}, {"Pl123456", false}, {"LP123456", false},
               {"P", false}, {"", false},        {" PL1234", false},  {"QPL12345", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.serial);
    colorimeterSerial = k.serial;
    EXPECT_EQ(DeviceCustomization::isQeDisplayPlusConnected(), k.plus);
  }
}

TEST_F(DeviceCustomizations, TheSameObjectFollowsAnExchangedColorimeter) {
  DeviceController::setControllerMaker(&serialColorimeterMaker);
  // Made before a serial is set: the model is worked out at each question, not at construction.
  // With "PL0001" the answers are 2000 and 25, with "QX0001" they fall back to 1000 and 100.
  QeDisplayPlusDeviceCustomization c;
  colorimeterSerial = "PL0001";
  EXPECT_EQ(c.maximumLuminance(), 2000);
  EXPECT_EQ(c.percentValue(), 25);
  colorimeterSerial = "QX0001";
  EXPECT_EQ(c.maximumLuminance(), 1000);
  EXPECT_EQ(c.percentValue(), 100);
  EXPECT_FALSE(c.isPlusModel());
  colorimeterSerial.clear();  // unplugged
  EXPECT_FALSE(c.supportsBt1886());
}

TEST_F(DeviceCustomizations, NoColorimeterConnectedIsTheStandardModel) {
  // The registry's own colorimeter controller over the simulated framework,
  // with no instrument attached.
  const QeDisplayPlusDeviceCustomization c;
  expectOptions(c, {false, false, 1000, false, 100});
  // Makes sure that the standard answers come from a colorimeter controller without an instrument,
  // and not from there being no controller of that kind.
  EXPECT_NE(dynamic_cast<KorvelDevice::QeD3DeviceController*>(
                DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier())),
            nullptr);
}

TEST_F(DeviceCustomizations, AControllerOfAnotherKindIsNoPlus) {
  DeviceController::setControllerMaker(&wrongKindMaker);
  EXPECT_FALSE(DeviceCustomization::isQeDisplayPlusConnected());
}

TEST_F(DeviceCustomizations, TheCustomisationForwardsWithDefaultsUntilOneIsSet) {
  DeviceController::setControllerMaker(&serialColorimeterMaker);
  Customization c;
  // Until one is set, Customization has fallback answers that match none of the kinds: BT.1886 is
  // supported, as for the ZaDav types, but the limit is 1000, as for the standard QeDisplay.
  EXPECT_EQ(c.deviceCustomization(), nullptr);
  EXPECT_FALSE(c.deviceIsPlusModel());
  EXPECT_TRUE(c.supportsBt1886());
  EXPECT_EQ(c.maximumMeasurableLuminance(), 1000);
  EXPECT_EQ(c.devicePercentValue(), 100);

  // The stored default instrument "ZaDav 2" fills the list with the plain kind;
  // picking it afterwards gives its own.
  DeviceCustomization* stored = DeviceCustomization::create(QString());
  c.setDeviceCustomization(stored);
  EXPECT_EQ(c.maximumMeasurableLuminance(), 5000);
  c.setDeviceCustomization(DeviceCustomization::create(QStringLiteral("ZaDav 2")));
  EXPECT_EQ(c.maximumMeasurableLuminance(), 4000);
  EXPECT_TRUE(c.supportsBt1886());
  // The replaced object is still usable by whoever holds it.
  EXPECT_EQ(stored->maximumLuminance(), 5000);

  colorimeterSerial = "PL7777";
  c.setDeviceCustomization(DeviceCustomization::create(QStringLiteral("QeDisplay PLUS")));
  EXPECT_TRUE(c.deviceIsPlusModel());
  EXPECT_EQ(c.maximumMeasurableLuminance(), 2000);
  EXPECT_EQ(c.devicePercentValue(), 25);

  // Setting an earlier one again takes it back without owning it twice.
  c.setDeviceCustomization(stored);
  // The second call passes the object already in use, which must neither delete it nor enter it
  // once more.
  c.setDeviceCustomization(stored);
  EXPECT_EQ(c.deviceCustomization(), stored);
  // The PL serial is still reported, but the base kind set now does not look at it.
  EXPECT_FALSE(c.deviceIsPlusModel());
}
