// Instrument buttons and the calibration indicator, driven by a fake device
// centre and fake devices.
#include "DeviceButton.h"
#include "SkinFixture.h"
#include "kvDeviceConnectionStatusButton.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using skintest::paint;
using skintest::same;
using skintest::TestSkin;

namespace {
struct FakeDevice : DeviceView {
  QString deviceName;
  bool isConnected = true, isAvailable = true, isEnabled = true, isCalibrated = false;
  QString serial;
  QStringList* asked = nullptr;
  explicit FakeDevice(QString n) : deviceName(std::move(n)) {}
  QString name() override { return deviceName; }
  bool connected() override { return note("connected"), isConnected; }
  bool available() override { return note("available"), isAvailable; }
  bool enabled() override { return note("enabled"), isEnabled; }
  bool calibrated() override { return isCalibrated; }
  QString GetAttribute(const QString& key) override { return key == "ZaDavSerialNumber" ? serial : QString(); }
  void note(const char* what) {
    if (asked)
      *asked << what;
  }
};

// The device centre and the last-used model codes.
struct FakeCentre {
  QStringList log;
  qint64 zaDav = 0, qeSorta = 0, tarvo = 0;
  std::shared_ptr<FakeDevice> handheld;
  FakeCentre() {
    DeviceServices::registerDeviceObserver = [this](DeviceObserver*, const QString& n) { log << "register " + n; };
    DeviceServices::unregisterDeviceObserver = [this](DeviceObserver*, const QString& n) { log << "unregister " + n; };
    DeviceServices::checkZaDav = [this](DeviceView*) { log << "checkZaDav"; };
    DeviceServices::checkQeSorta = [this](DeviceView*) { log << "checkQeSorta"; };
    DeviceServices::checkQeTarvo = [this](DeviceView*) { log << "checkQeTarvo"; };
    DeviceServices::getZaDav = [this] { return handheld; };
    DeviceServices::LastUsedZaDav = [this] { return zaDav; };
    DeviceServices::LastUsedQeSorta = [this] { return qeSorta; };
    DeviceServices::lastUsedTarvoZaDav = [this] { return tarvo; };
  }
  ~FakeCentre() {
    DeviceServices::registerDeviceObserver = nullptr;
    DeviceServices::unregisterDeviceObserver = nullptr;
    DeviceServices::checkZaDav = DeviceServices::checkQeSorta = DeviceServices::checkQeTarvo = nullptr;
    DeviceServices::getZaDav = nullptr;
    DeviceServices::LastUsedZaDav = DeviceServices::LastUsedQeSorta = DeviceServices::lastUsedTarvoZaDav = nullptr;
  }
};

struct Button {
  DeviceButton b;
  QSignalSpy changed{&b, &DeviceButton::DeviceChanged};
  QSignalSpy enabled{&b, &DeviceButton::EnabledChanged};
  QSignalSpy action{&b, &DeviceButton::Action};
  explicit Button(const QString& identity, bool accepts = true) {
    b.resize(80, 60);
    b.getDeviceIdentity = [identity](DeviceButton*) { return identity; };
    if (accepts)
      b.getAcceptsButtonPress = [](DeviceButton*) { return true; };
    b.Event_Open();
  }
};
}  // namespace

TEST(DeviceButton, PictureByIdentityAndModel) {
  FakeCentre centre;
  const struct {
    const char* identity;
    qint64 zaDav, qeSorta, tarvo;
    const char* picture;
  } cases[] = {
      {"Za Dav", 0, 0, 0, "ZaDav3Big"},   {"Za Dav", 1, 0, 0, "ZaDavBig"},       {"Za Dav", 2, 0, 0, "ZaDav2Big"},
      {"Za Dav", 3, 0, 0, "ZaDav3Big"},   {"Za Dav", 5, 0, 0, ""},               {"Qe Sorta", 0, 1, 0, "QeSortaBig"},
      {"Qe Sorta", 0, 3, 0, "QeSortaBig"}, {"Qe Sorta", 0, 2, 0, "QeSorta2xlBig"}, {"Qe Sorta", 0, 4, 0, "QeSorta2xlBig"},
      {"Qe Tarvo", 0, 0, 1, "QeTarvoBig"}, {"Qe Tarvo", 0, 0, 0, "QeTarvo2Big"},  {"Qe Tarvo", 0, 0, 2, "QeTarvo2Big"},
      {"Qe Tarvo", 0, 0, 3, ""},          {"Other", 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    centre.zaDav = c.zaDav;
    centre.qeSorta = c.qeSorta;
    centre.tarvo = c.tarvo;
    EXPECT_EQ(DeviceButton::pictureName(c.identity), QString(c.picture)) << c.identity << " " << c.zaDav;
  }
}

TEST(DeviceButton, OpenRegistersAndCloseUnregisters) {
  TestSkin skin;
  FakeCentre centre;
  {
    Button zaDav("Za Dav");
    EXPECT_EQ(centre.log, QStringList({"register Za Dav", "register Za Dav 3"}));
    EXPECT_EQ(zaDav.changed.count(), 1);  // the first picture, chosen while opening
    EXPECT_EQ(zaDav.b.lastImageID(), "ZaDav3Big");
    EXPECT_EQ(DeviceButton::deviceButtons, QVector<DeviceButton*>({&zaDav.b}));
    centre.log.clear();
    zaDav.b.Event_Close();
    EXPECT_EQ(centre.log, QStringList({"unregister Za Dav", "unregister Za Dav 3"}));
    EXPECT_TRUE(DeviceButton::deviceButtons.isEmpty());
  }
  centre.log.clear();
  {
    Button none("");
    none.b.Event_Close();
    Button other("Other");
    other.b.Event_Close();
  }
  EXPECT_EQ(centre.log, QStringList({"unregister Other"}));
}

TEST(DeviceButton, UpdateImagesRaisesOnlyWhereThePictureChanged) {
  TestSkin skin;
  FakeCentre centre;
  skin.picture("device", "ZaDavBig", {80, 60});
  Button zaDav("Za Dav"), sorta("Qe Sorta");
  zaDav.changed.clear();
  sorta.changed.clear();
  centre.zaDav = 1;
  DeviceButton::updateImages();
  EXPECT_EQ(zaDav.changed.count(), 1);
  EXPECT_EQ(sorta.changed.count(), 0);
  EXPECT_FALSE(zaDav.b.img().isNull());
  DeviceButton::updateImages();
  EXPECT_EQ(zaDav.changed.count(), 1);
  centre.zaDav = 5;  // no picture: nothing drawn, still announced
  DeviceButton::updateImages();
  EXPECT_EQ(zaDav.changed.count(), 2);
  EXPECT_EQ(paint(zaDav.b).pixelColor(40, 30).alpha(), 0);
}

TEST(DeviceButton, DeviceEventsMakeItReady) {
  TestSkin skin;
  FakeCentre centre;
  Button zaDav("Za Dav"), tarvo("Qe Tarvo");
  FakeDevice three("Za Dav 3");
  QStringList asked;
  three.asked = &asked;
  zaDav.b.deviceUpdated(&three, 1);
  EXPECT_TRUE(zaDav.b.getIsEnabled());
  EXPECT_EQ(zaDav.enabled.count(), 1);
  EXPECT_EQ(asked, QStringList({"connected", "available", "enabled"}));
  EXPECT_TRUE(centre.log.contains("checkZaDav"));
  centre.log.clear();
  zaDav.b.deviceUpdated(&three, 3);  // no model check, same readiness: nothing
  EXPECT_FALSE(centre.log.contains("checkZaDav"));
  EXPECT_EQ(zaDav.enabled.count(), 1);
  asked.clear();
  three.isConnected = false;
  zaDav.b.deviceUpdated(&three, 3);
  EXPECT_EQ(asked, QStringList({"connected"}));  // the first false ends the asking
  EXPECT_FALSE(zaDav.b.getIsEnabled());
  three.isConnected = true;
  zaDav.b.deviceUpdated(&three, 1);
  zaDav.b.deviceUpdated(&three, 0);
  zaDav.b.deviceUpdated(&three, 4);
  zaDav.b.deviceUpdated(nullptr, 2);
  EXPECT_TRUE(zaDav.b.getIsEnabled());
  FakeDevice sorta("Qe Sorta");
  zaDav.b.deviceUpdated(&sorta, 3);  // another instrument: nothing
  EXPECT_TRUE(zaDav.b.getIsEnabled());
  sorta.isConnected = false;
  zaDav.b.deviceUpdated(&sorta, 2);  // code 2 disables without looking
  EXPECT_FALSE(zaDav.b.getIsEnabled());

  FakeDevice table("Qe Tarvo");
  table.serial = "   ";
  tarvo.b.deviceUpdated(&table, 3);
  EXPECT_FALSE(tarvo.b.getIsEnabled());
  table.serial = " 1234 ";
  tarvo.b.deviceUpdated(&table, 3);
  EXPECT_TRUE(tarvo.b.getIsEnabled());
}

TEST(DeviceButton, PressesSelectionAndEnabling) {
  TestSkin skin;
  FakeCentre centre;
  Button b("Qe Sorta");
  EXPECT_FALSE(b.b.Event_MouseDown(0, 30));
  EXPECT_FALSE(b.b.Event_MouseDown(80, 30));
  ASSERT_TRUE(b.b.Event_MouseDown(1, 1));  // under the veil too
  b.b.Event_MouseUp(500, 500);
  EXPECT_EQ(b.action.count(), 1);
  b.b.setIsSelected(true, false);
  EXPECT_EQ(b.action.count(), 1);
  ASSERT_TRUE(b.b.Event_MouseDown(5, 5));
  b.b.Event_MouseUp(5, 5);
  EXPECT_EQ(b.action.count(), 1);  // the selected button raises nothing
  const int redraws = b.b.redrawRequests();
  b.b.setIsSelected(false, true);
  EXPECT_EQ(b.action.count(), 1);
  EXPECT_EQ(b.b.redrawRequests(), redraws + 1);
  b.b.setIsSelected(true, true);
  EXPECT_EQ(b.action.count(), 2);
  b.b.setEnabled(false);
  EXPECT_EQ(b.enabled.count(), 0);
  Button refusing("Qe Sorta", false);
  EXPECT_FALSE(refusing.b.Event_MouseDown(5, 5));
}

TEST(DeviceButton, VeilFrameAndOldVeilSize) {
  TestSkin skin;
  FakeCentre centre;
  const QColor instrument = skin.picture("device", "QeSortaBig", {80, 60});
  Button b("Qe Sorta");
  QImage shot = paint(b.b);
  const QColor veiled = shot.pixelColor(40, 30);
  EXPECT_GT(veiled.red(), instrument.red());  // whitened
  EXPECT_TRUE(same(shot.pixelColor(0, 0), QColor(100, 100, 100)));
  EXPECT_TRUE(same(shot.pixelColor(4, 30), QColor(100, 100, 100)));
  FakeDevice sorta("Qe Sorta");
  b.b.deviceUpdated(&sorta, 3);
  b.b.setIsSelected(true, false);
  shot = paint(b.b);
  EXPECT_TRUE(same(shot.pixelColor(40, 30), instrument));
  EXPECT_TRUE(same(shot.pixelColor(79, 59), QColor(0, 200, 0)));  // the highlight colour
  b.b.resize(120, 90);
  EXPECT_EQ(b.b.screenImage().size(), QSize(80, 60));
}

TEST(DeviceButton, SimulationCheckedOnlyForTheHandheld) {
  TestSkin skin;
  FakeCentre centre;
  Button zaDav("Za Dav"), tarvo("Qe Tarvo");
  zaDav.b.SimulationChecked("Za Dav", true);  // none present
  EXPECT_FALSE(zaDav.b.getIsEnabled());
  centre.handheld = std::make_shared<FakeDevice>("Za Dav");
  centre.handheld->isEnabled = false;
  zaDav.b.SimulationChecked("Za Dav", true);
  EXPECT_FALSE(zaDav.b.getIsEnabled());
  centre.handheld->isEnabled = true;
  zaDav.b.SimulationChecked("Qe Tarvo", true);
  tarvo.b.SimulationChecked("Za Dav", true);
  EXPECT_FALSE(zaDav.b.getIsEnabled());
  EXPECT_FALSE(tarvo.b.getIsEnabled());
  zaDav.b.SimulationChecked("Za Dav", false);
  EXPECT_TRUE(zaDav.b.getIsEnabled());
}

TEST(ConnectionStatusButton, FollowsCalibration) {
  TestSkin skin;
  FakeCentre centre;
  const QColor on = skin.picture("deviceconnection", "connected");
  const QColor off = skin.picture("deviceconnection", "disconnected");
  kvDeviceConnectionStatusButton status;
  status.resize(10, 10);
  status.GetDeviceIdentity = [](kvDeviceConnectionStatusButton*) { return QString("Za Dav 3"); };
  QSignalSpy updated(&status, &kvDeviceConnectionStatusButton::WasUpdated);
  QSignalSpy action(&status, &kvDeviceConnectionStatusButton::Action);
  status.Event_Open();
  EXPECT_EQ(centre.log, QStringList({"register Za Dav 3"}));
  EXPECT_TRUE(same(paint(status).pixelColor(5, 5), off));
  FakeDevice device("Za Dav 3");
  status.deviceUpdated(&device, 7);  // connected, not calibrated
  EXPECT_EQ(updated.count(), 0);
  device.isCalibrated = true;
  status.deviceUpdated(&device, 7);
  status.deviceUpdated(&device, 0);
  EXPECT_EQ(updated.count(), 1);
  EXPECT_TRUE(status.Connected());
  EXPECT_TRUE(same(paint(status).pixelColor(5, 5), on));
  status.deviceUpdated(nullptr, 1);
  status.setConnected(false);
  EXPECT_EQ(updated.count(), 1);
  device.isCalibrated = false;
  status.deviceUpdated(&device, 1);
  EXPECT_EQ(updated.count(), 1);
  ASSERT_TRUE(status.Event_MouseDown(5, 5));
  status.Event_MouseUp(-40, 90);
  EXPECT_EQ(action.count(), 1);
  status.Event_Close();
  EXPECT_EQ(centre.log.last(), "unregister Za Dav 3");
}

TEST(ConnectionStatusButton, WithoutIdentityNeverRegistered) {
  TestSkin skin;
  FakeCentre centre;
  kvDeviceConnectionStatusButton status;
  status.Event_Open();
  status.Event_Close();
  EXPECT_TRUE(centre.log.isEmpty());
  EXPECT_FALSE(status.Connected());
}
