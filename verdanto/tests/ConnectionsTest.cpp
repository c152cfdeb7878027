// The hooks between the subsystems, through the real colour engine and the
// instrument framework stand-in of the build.
#include "AboutWin.h"
#include "Connections.h"
#include "DeviceServices.h"
#include "SkinFixture.h"
#include "InstrumentsFixture.h"
#include "KvProfileRef.h"
#include "ProfilePopup.h"
#include "TestSupport.h"
#include "Vantor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <lcms2.h>

using namespace instest;

namespace {

void writeIcc(const QString& path, bool lab) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  cmsHPROFILE p = lab ? cmsCreateLab4Profile(nullptr) : cmsCreate_sRGBProfile();
  ASSERT_TRUE(cmsSaveProfileToFile(p, QFile::encodeName(path).constData()));
  cmsCloseProfile(p);
}

class ProfileConnections : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    // The pop-ups read the skin defaults.
    skin = std::make_unique<skintest::TestSkin>(true);
    Vantor::setProfileFolderSource([this] { return QStringList{system}; }, [this] { return root + "/user"; });
    Connections::installProfileHooks();
  }
  void TearDown() override {
    ProfilePopup::RegisteredPopups.clear();
    skin.reset();
    Vantor::setProfileFolderSource({}, {});
    Vantor::Profiles.clear();
  }
  QString root = vdt::test::makeTempFolder("connections");
  QString system = root + "/system";
  std::unique_ptr<skintest::TestSkin> skin;
};

}  // namespace

TEST_F(ProfileConnections, ThePopupListsTheInstalledProfilesAndRefreshesAfterAnImport) {
  writeIcc(system + "/srgb.icc", false);
  const QString labFile = root + "/elsewhere/lab.icc";
  writeIcc(labFile, true);
  Vantor::LoadProfiles();
  ASSERT_EQ(Vantor::Profiles.size(), 1);

  ProfilePopup rgb;
  rgb.SetColorSpace(Vantor::kvColorSpaceRGB);
  rgb.Update();
  ASSERT_EQ(rgb.ListCount(), 2);
  EXPECT_EQ(rgb.List(1), Vantor::Profiles[0]->GetDescription().trimmed());
  rgb.setListIndex(1);
  // The row holds the installed profile itself, not a copy.
  EXPECT_EQ(rgb.GetSelectedProfile().as<KvProfileRef>(), Vantor::Profiles[0]);

  ProfilePopup lab;
  lab.SetColorSpace(Vantor::kvColorSpaceLab);
  lab.Update();
  EXPECT_EQ(lab.ListCount(), 1);  // "None" only
  ProfilePopup::RegisteredPopups = {&lab};
  auto imported = std::make_shared<KvProfileRef>(labFile);
  ASSERT_TRUE(imported->Valid());
  Vantor::importedProfile(imported);
  ASSERT_EQ(lab.ListCount(), 2);
  EXPECT_EQ(lab.List(1), imported->GetDescription().trimmed());
  EXPECT_FALSE(Vantor::Version().isEmpty());
}

namespace {

class Heard final : public DeviceObserver {
 public:
  void deviceUpdated(DeviceView* device, qint64 event) override {
    names << (device ? device->name() : QString());
    events << event;
  }
  QStringList names;
  QList<qint64> events;
};

class DeviceConnections : public InstrumentsTest {
 protected:
  void SetUp() override {
    InstrumentsTest::SetUp();
    Connections::installDeviceHooks();
  }
};

}  // namespace

TEST_F(DeviceConnections, TheWindowHearsTheHandheldAndReadsItsModel) {
  Heard heard;
  DeviceServices::registerDeviceObserver(&heard, QStringLiteral("Za Dav"));
  KvSimulatorAttach("Za Dav 1");
  settle();
  ASSERT_TRUE(waitFor([&] { return !heard.names.isEmpty(); }));
  EXPECT_EQ(heard.names.first(), QStringLiteral("Za Dav"));

  const std::shared_ptr<DeviceView> handheld = DeviceServices::getZaDav();
  ASSERT_NE(handheld, nullptr);
  EXPECT_EQ(handheld->name(), QStringLiteral("Za Dav"));
  EXPECT_TRUE(handheld->connected());
  KvDeviceHelper::LastUsedZaDav = 0;
  DeviceServices::checkZaDav(handheld.get());
  EXPECT_EQ(DeviceServices::LastUsedZaDav(), 1);
  EXPECT_EQ(DeviceServices::LastUsedQeSorta(), 0);
  EXPECT_TRUE(bool(KvDeviceHelper::updateDeviceButtonImages));
  // A view the bindings did not make carries no device: nothing changes.
  DeviceServices::checkZaDav(nullptr);
  EXPECT_EQ(DeviceServices::LastUsedZaDav(), 1);

  DeviceServices::unregisterDeviceObserver(&heard, QStringLiteral("Za Dav"));
  const int heardBefore = heard.names.size();
  KvSimulatorDetachAll();
  settle();
  QTest::qWait(50);
  EXPECT_EQ(heard.names.size(), heardBefore);
  EXPECT_EQ(DeviceServices::getZaDav(), nullptr);
}

TEST_F(DeviceConnections, TheAboutBoxReadsBothLibraryVersions) {
  Connections::installVersionHooks();
  EXPECT_FALSE(AboutWin::deviceFrameworkVersion().isEmpty());
}
