// Instrument buttons and the calibration indicator on the device centre of
// the framework stand-in and its simulated instruments.
#include "DeviceButton.h"
#include "InstrumentsFixture.h"
#include "KvDeviceRef.h"
#include "SkinFixture.h"
#include "kvDeviceConnectionStatusButton.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using skintest::paint;
using skintest::same;
using skintest::TestSkin;

namespace {
namespace H = KvDeviceHelper;

// The button is declared before its spies because they attach to it, and all of them exist before
// the constructor body runs, so signals raised during Event_Open are counted too.
struct Button {
  DeviceButton b;
  QSignalSpy changed{&b, &DeviceButton::DeviceChanged};
  QSignalSpy enabled{&b, &DeviceButton::EnabledChanged};
  QSignalSpy action{&b, &DeviceButton::Action};
  explicit Button(const QString& identity, bool accepts = true) {
    b.resize(80, 60);
    // The callbacks are set before Event_Open so that they are in place when the button opens.
    b.getDeviceIdentity = [identity](DeviceButton*) { return identity; };
    if (accepts)
      b.getAcceptsButtonPress = [](DeviceButton*) { return true; };
    b.Event_Open();
  }
};

// Adds a skin for the pictures to the instruments fixture. The skin is made after the base is set
// up and released before the base is torn down.
class DeviceButtons : public instest::InstrumentsTest {
 protected:
  void SetUp() override {
    InstrumentsTest::SetUp();
    skin = std::make_unique<TestSkin>();
  }
  void TearDown() override {
    skin.reset();
    InstrumentsTest::TearDown();
  }
  // Attaches the model and delivers what the centre tells of it.
  static void attach(const char* model) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(KvSimulatorAttach(model), 0);
    settle();
  }
  static void enable(const QString& name, bool on) {
    const auto d = device(name);
    ASSERT_NE(d, nullptr);
    d->doEnable(on);
    settle();
  }
  std::unique_ptr<TestSkin> skin;
};

}  // namespace

// Each row sets all three last-used models and expects the picture name that the identity selects
// from its own one. For "Za Dav", 0 and 3 share a picture, and so do 1 and 3 for "Qe Sorta". A
// model without a picture, such as 5 for "Za Dav", gives an empty name.
TEST_F(DeviceButtons, PictureByIdentityAndModel) {
  const struct {
    const char* identity;
    int64_t zaDav, qeSorta, tarvo;
    const char* picture;
  } cases[] = {
      {"Za Dav", 0, 0, 0, "ZaDav3Big"},   {"Za Dav", 1, 0, 0, "ZaDavBig"},       {"Za Dav", 2, 0, 0, "ZaDav2Big"},
      {"Za Dav", 3, 0, 0, "ZaDav3Big"},   {"Za Dav", 5, 0, 0, ""},               {"Qe Sorta", 0, 1, 0, "QeSortaBig"},
      {"Qe Sorta", 0, 3, 0, "QeSortaBig"}, {"Qe Sorta", 0, 2, 0, "QeSorta2xlBig"}, {"Qe Sorta", 0, 4, 0, "QeSorta2xlBig"},
      {"Qe Tarvo", 0, 0, 1, "QeTarvoBig"}, {"Qe Tarvo", 0, 0, 0, "QeTarvo2Big"},  {"Qe Tarvo", 0, 0, 2, "QeTarvo2Big"},
      {"Qe Tarvo", 0, 0, 3, ""},          {"Other", 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    H::LastUsedZaDav = c.zaDav;
    H::LastUsedQeSorta = c.qeSorta;
    H::lastUsedTarvoZaDav = c.tarvo;
    EXPECT_EQ(DeviceButton::pictureName(c.identity), QString(c.picture)) << c.identity << " " << c.zaDav;
  }
}

TEST_F(DeviceButtons, AnOpenButtonHearsItsInstrumentsAndAClosedOneNoLonger) {
  {
    Button zaDav("Za Dav");
    EXPECT_EQ(zaDav.changed.count(), 1);  // the first picture, chosen while opening
    EXPECT_EQ(zaDav.b.lastImageID(), "ZaDav3Big");
    EXPECT_EQ(DeviceButton::deviceButtons, QVector<DeviceButton*>({&zaDav.b}));
    // Both framework names of the handheld reach the one button.
    attach("Za Dav 3");
    EXPECT_TRUE(zaDav.b.getIsEnabled());
    KvSimulatorDetachAll();
    settle();
    EXPECT_FALSE(zaDav.b.getIsEnabled());
    attach("Za Dav 2");
    EXPECT_TRUE(zaDav.b.getIsEnabled());
    // Closing takes the button off the static list and ends its observation, so the detach that
    // follows cannot change its state.
    zaDav.b.Event_Close();
    EXPECT_TRUE(DeviceButton::deviceButtons.isEmpty());
    KvSimulatorDetachAll();
    settle();
    EXPECT_TRUE(zaDav.b.getIsEnabled());  // closed: the loss went unheard
  }
  // Without an identity, or with one of no family, nothing is heard.
  Button none(""), other("Other");
  attach("Za Dav 2");
  EXPECT_FALSE(none.b.getIsEnabled());
  EXPECT_FALSE(other.b.getIsEnabled());
  none.b.Event_Close();
  other.b.Event_Close();
}

// Each button compares its new picture with the one it had, so a call that finds the same picture
// raises nothing.
TEST_F(DeviceButtons, UpdateImagesRaisesOnlyWhereThePictureChanged) {
  skin->picture("device", "ZaDavBig", {80, 60});
  Button zaDav("Za Dav"), sorta("Qe Sorta");
  // Opening already raised one DeviceChanged per button; clearing makes the counts below start at
  // zero.
  zaDav.changed.clear();
  sorta.changed.clear();
  // Moves the handheld from the default ZaDav3Big to ZaDavBig; the other button's picture does not
  // depend on this value.
  H::LastUsedZaDav = 1;
  DeviceButton::updateImages();
  EXPECT_EQ(zaDav.changed.count(), 1);
  EXPECT_EQ(sorta.changed.count(), 0);
  EXPECT_FALSE(zaDav.b.img().isNull());
  DeviceButton::updateImages();
  EXPECT_EQ(zaDav.changed.count(), 1);
  H::LastUsedZaDav = 5;  // no picture: nothing drawn, still announced
  DeviceButton::updateImages();
  EXPECT_EQ(zaDav.changed.count(), 2);
  EXPECT_EQ(paint(zaDav.b).pixelColor(40, 30).alpha(), 0);
}

// Counts the changes of readiness: the attach makes one, disabling the instrument two, enabling it
// again three.
TEST_F(DeviceButtons, TheInstrumentsStateMakesItReady) {
  Button zaDav("Za Dav"), sorta("Qe Sorta");
  attach("Za Dav 3");
  EXPECT_TRUE(zaDav.b.getIsEnabled());
  EXPECT_EQ(zaDav.enabled.count(), 1);
  EXPECT_EQ(H::LastUsedZaDav, 3);  // the attached model was read
  EXPECT_FALSE(sorta.b.getIsEnabled());  // another instrument: nothing
  enable(QStringLiteral("Za Dav 3"), false);
  EXPECT_FALSE(zaDav.b.getIsEnabled());
  enable(QStringLiteral("Za Dav 3"), true);
  EXPECT_TRUE(zaDav.b.getIsEnabled());
  EXPECT_EQ(zaDav.enabled.count(), 3);
  KvSimulatorDetach("Za Dav 3");
  settle();
  EXPECT_FALSE(zaDav.b.getIsEnabled());
}

// Attaching the table is not enough: its handheld serial number must hold more than blanks. Three
// spaces count as no handheld, while a number with spaces around it counts as one.
TEST_F(DeviceButtons, TheScanningTableIsReadyOnlyWithAHandheldOnIt) {
  Button tarvo("Qe Tarvo");
  attach("Qe Tarvo Empty");
  EXPECT_FALSE(tarvo.b.getIsEnabled());
  KvSimulatorSetAttribute("Qe Tarvo", "ZaDavSerialNumber", "   ");
  settle();
  EXPECT_FALSE(tarvo.b.getIsEnabled());
  KvSimulatorSetAttribute("Qe Tarvo", "ZaDavSerialNumber", " 1234 ");
  settle();
  EXPECT_TRUE(tarvo.b.getIsEnabled());
}

TEST_F(DeviceButtons, PressesSelectionAndEnabling) {
  Button b("Qe Sorta");
  // The left edge at x = 0 and x = 80, equal to the width, are both outside the press area, while
  // (1, 1) is inside.
  EXPECT_FALSE(b.b.Event_MouseDown(0, 30));
  EXPECT_FALSE(b.b.Event_MouseDown(80, 30));
  ASSERT_TRUE(b.b.Event_MouseDown(1, 1));  // under the veil too
  // A release far outside the 80 by 60 button still raises Action, because the press was accepted.
  b.b.Event_MouseUp(500, 500);
  EXPECT_EQ(b.action.count(), 1);
  // The second argument decides whether selecting raises Action; with false the count stays at 1.
  b.b.setIsSelected(true, false);
  EXPECT_EQ(b.action.count(), 1);
  ASSERT_TRUE(b.b.Event_MouseDown(5, 5));
  b.b.Event_MouseUp(5, 5);
  EXPECT_EQ(b.action.count(), 1);  // the selected button raises nothing
  const int redraws = b.b.redrawRequests();
  // Deselecting raises no Action even when the second argument is true, but it asks for exactly
  // one redraw.
  b.b.setIsSelected(false, true);
  EXPECT_EQ(b.action.count(), 1);
  EXPECT_EQ(b.b.redrawRequests(), redraws + 1);
  b.b.setIsSelected(true, true);
  EXPECT_EQ(b.action.count(), 2);
  // The button was never enabled, so disabling it is no change and EnabledChanged stays silent.
  b.b.setEnabled(false);
  EXPECT_EQ(b.enabled.count(), 0);
  // Without the getAcceptsButtonPress callback a press is refused.
  Button refusing("Qe Sorta", false);
  EXPECT_FALSE(refusing.b.Event_MouseDown(5, 5));
}

// Without its instrument the button is painted with a whitening veil and a grey frame. Once the
// instrument is attached the picture shows in its own colour, and selecting the button turns the
// frame to the highlight colour.
TEST_F(DeviceButtons, VeilFrameAndOldVeilSize) {
  const QColor instrument = skin->picture("device", "QeSortaBig", {80, 60});
  Button b("Qe Sorta");
  QImage shot = paint(b.b);
  const QColor veiled = shot.pixelColor(40, 30);
  EXPECT_GT(veiled.red(), instrument.red());  // whitened
  EXPECT_TRUE(same(shot.pixelColor(0, 0), QColor(100, 100, 100)));
  EXPECT_TRUE(same(shot.pixelColor(4, 30), QColor(100, 100, 100)));
  attach("Qe Sorta");
  ASSERT_TRUE(b.b.getIsEnabled());
  b.b.setIsSelected(true, false);
  shot = paint(b.b);
  EXPECT_TRUE(same(shot.pixelColor(40, 30), instrument));
  EXPECT_TRUE(same(shot.pixelColor(79, 59), QColor(0, 200, 0)));  // the highlight colour
  // Resizing alone does not rebuild the veil image: it keeps 80 by 60 although the button is now
  // 120 by 90.
  b.b.resize(120, 90);
  EXPECT_EQ(b.b.screenImage().size(), QSize(80, 60));
}

// The button becomes ready through SimulationChecked only when the name and the button are both
// the handheld's and the instrument is present and enabled.
TEST_F(DeviceButtons, SimulationCheckedOnlyForTheHandheld) {
  Button zaDav("Za Dav"), tarvo("Qe Tarvo");
  zaDav.b.SimulationChecked("Za Dav", true);  // none present
  EXPECT_FALSE(zaDav.b.getIsEnabled());
  attach("Za Dav 2");
  // The instrument attached as "Za Dav 2" is looked up under the name "Za Dav" here.
  enable(QStringLiteral("Za Dav"), false);
  ASSERT_FALSE(zaDav.b.getIsEnabled());
  zaDav.b.SimulationChecked("Za Dav", true);  // present, not enabled
  EXPECT_FALSE(zaDav.b.getIsEnabled());
  enable(QStringLiteral("Za Dav"), true);
  // Switches off the button alone and leaves the instrument enabled, so that only
  // SimulationChecked can make it ready again.
  zaDav.b.setEnabled(false);
  zaDav.b.SimulationChecked("Qe Tarvo", true);
  tarvo.b.SimulationChecked("Za Dav", true);
  EXPECT_FALSE(zaDav.b.getIsEnabled());
  EXPECT_FALSE(tarvo.b.getIsEnabled());
  // The flag passed is false, yet the button becomes ready: the state of the instrument decides,
  // not the flag.
  zaDav.b.SimulationChecked("Za Dav", false);
  EXPECT_TRUE(zaDav.b.getIsEnabled());
}

// Follows one indicator through calibration on, an unrelated change and calibration off, and
// expects WasUpdated only when the calibrated state differs from the one shown.
TEST_F(DeviceButtons, TheIndicatorFollowsTheCalibration) {
  const QColor on = skin->picture("deviceconnection", "connected");
  const QColor off = skin->picture("deviceconnection", "disconnected");
  kvDeviceConnectionStatusButton status;
  status.resize(10, 10);
  status.GetDeviceIdentity = [](kvDeviceConnectionStatusButton*) { return QString("Za Dav 3"); };
  QSignalSpy updated(&status, &kvDeviceConnectionStatusButton::WasUpdated);
  QSignalSpy action(&status, &kvDeviceConnectionStatusButton::Action);
  status.Event_Open();
  EXPECT_TRUE(same(paint(status).pixelColor(5, 5), off));
  attach("Za Dav 3");  // attached, not calibrated: nothing to tell
  EXPECT_EQ(updated.count(), 0);
  KvSimulatorSetCalibrated("Za Dav 3", true);
  settle();
  EXPECT_EQ(updated.count(), 1);
  EXPECT_TRUE(status.Connected());
  EXPECT_TRUE(same(paint(status).pixelColor(5, 5), on));
  // An attribute change while the calibration stays true must not raise WasUpdated again.
  KvSimulatorSetAttribute("Za Dav 3", "Note", "still calibrated");
  settle();
  EXPECT_EQ(updated.count(), 1);
  KvSimulatorSetCalibrated("Za Dav 3", false);
  settle();
  EXPECT_EQ(updated.count(), 2);
  EXPECT_FALSE(status.Connected());
  ASSERT_TRUE(status.Event_MouseDown(5, 5));
  // The release lies outside the 10 by 10 indicator; MouseUp ignores the coordinates and raises
  // Action all the same.
  status.Event_MouseUp(-40, 90);
  EXPECT_EQ(action.count(), 1);
  status.Event_Close();
  KvSimulatorSetCalibrated("Za Dav 3", true);
  settle();
  EXPECT_EQ(updated.count(), 2);  // closed: unheard
}

// GetDeviceIdentity is left unset, so Open finds an empty identity and registers no observer; even
// a calibrated instrument leaves the indicator unchanged.
TEST_F(DeviceButtons, AnIndicatorWithoutIdentityHearsNothing) {
  kvDeviceConnectionStatusButton status;
  QSignalSpy updated(&status, &kvDeviceConnectionStatusButton::WasUpdated);
  status.Event_Open();
  attach("Za Dav 3");
  KvSimulatorSetCalibrated("Za Dav 3", true);
  settle();
  EXPECT_EQ(updated.count(), 0);
  EXPECT_FALSE(status.Connected());
  status.Event_Close();
}
