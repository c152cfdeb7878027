// What the program's registration connects across the libraries, through the
// real colour engine and the instrument framework stand-in of the build: the
// engine's imports reach the open profile pop-ups, and a newly met handheld
// model reaches the instrument buttons and the calibration pictures.
#include "DeviceButton.h"
#include "InstrumentsFixture.h"
#include "KvProfileRef.h"
#include "ProfilePopup.h"
#include "ProgramRegistration.h"
#include "SkinFixture.h"
#include "TestSupport.h"
#include "Vantor.h"
#include "ZaDavCalibrationImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lcms2.h>

using namespace instest;

namespace {

// Follows two chains that registerProgramServices connects: an imported profile appearing in an
// open pop-up, and an attached simulated handheld changing the images of a button and a
// calibration picture. Each fixture prepares its library or instruments first, then the skin, and
// registers last. Profiles, registered pop-ups and folder sources outlive a single test, so
// TearDown clears them. The profile files are real ones, written with Little CMS.
void writeIcc(const QString& path, bool lab) {
  // Saving a profile creates no folders, so the parent path has to exist first.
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
    // Both callbacks read members of this fixture through the captured pointer, so TearDown must
    // replace them before the fixture is destroyed.
    Vantor::setProfileFolderSource([this] { return QStringList{system}; }, [this] { return root + "/user"; });
    registerProgramServices();
  }
  void TearDown() override {
    ProfilePopup::RegisteredPopups.clear();
    skin.reset();
    Vantor::setProfileFolderSource({}, {});
    Vantor::Profiles.clear();
  }
  // Must stay declared before system, whose initialiser is built from it.
  QString root = vdt::test::makeTempFolder("connections");
  QString system = root + "/system";
  std::unique_ptr<skintest::TestSkin> skin;
};

}  // namespace

TEST_F(ProfileConnections, ThePopupListsTheInstalledProfilesAndRefreshesAfterAnImport) {
  writeIcc(system + "/srgb.icc", false);
  // Lies outside the system and user folders, so LoadProfiles finds just the sRGB profile and this
  // one can enter only through the import.
  const QString labFile = root + "/elsewhere/lab.icc";
  writeIcc(labFile, true);
  Vantor::LoadProfiles();
  ASSERT_EQ(Vantor::Profiles.size(), 1);

  ProfilePopup rgb;
  rgb.SetColorSpace(Vantor::kvColorSpaceRGB);
  rgb.Update();
  // Row 0 is the "None" entry, so a single installed RGB profile gives two rows and sits at index
  // 1.
  ASSERT_EQ(rgb.ListCount(), 2);
  EXPECT_EQ(rgb.List(1), Vantor::Profiles[0]->GetDescription().trimmed());
  rgb.setListIndex(1);
  // The row holds the installed profile itself, not a copy.
  EXPECT_EQ(rgb.GetSelectedProfile().as<KvProfileRef>(), Vantor::Profiles[0]);

  ProfilePopup lab;
  lab.SetColorSpace(Vantor::kvColorSpaceLab);
  // Imports reach pop-ups that are open, so this one is opened before the import and closed at the
  // end.
  lab.Event_Open();
  lab.Update();
  EXPECT_EQ(lab.ListCount(), 1);  // "None" only
  auto imported = std::make_shared<KvProfileRef>(labFile);
  ASSERT_TRUE(imported->Valid());
  // No Update() follows: the count going from 1 to 2 shows that the import itself refreshed the
  // list.
  Vantor::importedProfile(imported);
  ASSERT_EQ(lab.ListCount(), 2);
  EXPECT_EQ(lab.List(1), imported->GetDescription().trimmed());
  lab.Event_Close();
}

namespace {

class DeviceConnections : public InstrumentsTest {
 protected:
  void SetUp() override {
    InstrumentsTest::SetUp();
    skin = std::make_unique<skintest::TestSkin>();
    registerProgramServices();
  }
  void TearDown() override {
    // Reverse order of SetUp: the skin goes while the instrument set-up of the base class still
    // stands.
    skin.reset();
    InstrumentsTest::TearDown();
  }
  std::unique_ptr<skintest::TestSkin> skin;
};

}  // namespace

TEST_F(DeviceConnections, ANewlyMetHandheldModelReachesTheButtonsAndTheCalibrationPictures) {
  DeviceButton button;
  button.resize(80, 60);
  button.getDeviceIdentity = [](DeviceButton*) { return QStringLiteral("Za Dav"); };
  button.Event_Open();
  ZaDavCalibrationImage picture;
  picture.resize(200, 158);
  picture.Event_Open();
  // Both starting images are pinned down first, so that the later checks prove a change.
  ASSERT_EQ(button.lastImageID(), QStringLiteral("ZaDav3Big"));  // no model met yet
  ASSERT_EQ(picture.lastImage, QStringLiteral("Qe2Calibration"));

  ASSERT_NE(KvSimulatorAttach("Za Dav 1"), 0);
  settle();
  // The attached model sets this to 1, and both images follow: ZaDav3Big turns into ZaDavBig and
  // Qe2Calibration into QeCalibration.
  EXPECT_EQ(KvDeviceHelper::LastUsedZaDav, 1);
  EXPECT_TRUE(button.getIsEnabled());
  EXPECT_EQ(button.lastImageID(), QStringLiteral("ZaDavBig"));
  EXPECT_EQ(picture.lastImage, QStringLiteral("QeCalibration"));
  picture.Event_Close();
  button.Event_Close();
}
