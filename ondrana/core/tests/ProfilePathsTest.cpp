/*
 * Checks where profile paths come from: fixed files in the bundle's folder, or two replaceable
 * hooks for CMYK starting profiles and displays. The hooks are static, so a change made in one
 * test would reach the next if the fixture did not put them back.
 */
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/ProfilePaths.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace KvCT;

// The hooks are the program's; each test leaves them as it found them.
class ProfilePathsTest : public ::testing::Test {
 protected:
  // Runs after the test body even when an expectation failed, so the hooks are restored in that
  // case too.
  void TearDown() override {
    ProfilePaths::cmykStartingProfile = savedStarting_;
    ProfilePaths::displayProfile = savedDisplay_;
  }
  // Saved when the fixture is built, which is before the test body can replace the hooks.
  std::function<QString(int)> savedStarting_ = ProfilePaths::cmykStartingProfile;
  std::function<QString(int)> savedDisplay_ = ProfilePaths::displayProfile;
};

TEST_F(ProfilePathsTest, TheBuiltInProfilesLieInTheBundlesProfilesFolderBesideTheExecutable) {
  const QString folder =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/Profiles")) + "/";
  // cleanPath drops a trailing slash, so the slash is added again; file names are appended
  // directly to the folder.
  EXPECT_EQ(ProfilePaths::builtInFolder(), folder);
  EXPECT_EQ(ProfilePaths::labProfile(), folder + "Lab-Profile.icm");
  EXPECT_EQ(ProfilePaths::srgbProfile(), folder + "sRGB-Profile.icc");
  EXPECT_EQ(ProfilePaths::cmykProfile(), folder + "CMYK-Profile.icc");
  EXPECT_EQ(ProfilePaths::xyzProfile(), folder + "XYZ-Profile.icc");
  EXPECT_EQ(LabColorValue().inputProfile(), ProfilePaths::labProfile());
}

TEST_F(ProfilePathsTest, WithoutTheProgramsFolderAStartingProfileIsTheBuiltInOneAndADisplayHasNone) {
  // Assigning nullptr empties the std::function, which selects the fallback.
  ProfilePaths::cmykStartingProfile = nullptr;
  ProfilePaths::displayProfile = nullptr;
  EXPECT_EQ(ProfilePaths::cmykStartingProfilePath(3), ProfilePaths::builtInFolder() + "CMYK_3-Profile.icc");
  EXPECT_TRUE(ProfilePaths::displayProfilePath(0).isEmpty());
}

TEST_F(ProfilePathsTest, TheProgramsFolderAnswersForTheStartingProfilesAndTheDisplays) {
  ProfilePaths::cmykStartingProfile = [](int number) { return QStringLiteral("/data/start-%1.icc").arg(number); };
  ProfilePaths::displayProfile = [](int display) { return QStringLiteral("/display-%1.icc").arg(display); };
  // Seven channels ask for starting profile 3 and eight for 4, the number of inks beyond CMYK.
  EXPECT_EQ(SevenColorValue().inputProfile(), QStringLiteral("/data/start-3.icc"));
  EXPECT_EQ(EightColorValue().inputProfile(), QStringLiteral("/data/start-4.icc"));
  EXPECT_EQ(ProfilePaths::displayProfilePath(2), QStringLiteral("/display-2.icc"));
}

}  // namespace
