// The source-profile chooser of palette imports: filling, remembering the
// confirmed rows, OK and Cancel, on real profile files.
#include "ProfileSelector.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "Localize.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <lcms2.h>

#include <QFile>

using namespace spottest;

namespace {

KvProfileRefPtr printerProfile(const QString& folder, const QString& description, TestProfile kind) {
  return std::make_shared<KvProfileRef>(writeTestProfile(folder, description, kind));
}

class ProfileSelectorWindow : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    skin = std::make_unique<skintest::TestSkin>();
    const QString folder = vdt::test::makeTempFolder("Profiles");
    // Printer profiles of two colour spaces, none of them made by the engine,
    // and a display profile, which the RGB pop-up lists too.
    installProfiles({printerProfile(folder, "Press A", TestProfile::Cmyk),
                     printerProfile(folder, "Press B", TestProfile::Cmyk),
                     printerProfile(folder, "RGB Printer", TestProfile::Rgb),
                     std::make_shared<KvProfileRef>(resources + "/profiles/sRGB-Profile.icc")});
  }
  void TearDown() override {
    skin.reset();
    SpotTest::TearDown();
  }
  std::unique_ptr<skintest::TestSkin> skin;
};

}  // namespace

TEST_F(ProfileSelectorWindow, FirstUseShowsNoneEverywhereAndOkStoresTheShownTexts) {
  ProfileSelector window(true, false, false, false);
  // Printer profiles for CMYK, whoever made them; for RGB every profile of
  // the space, sRGB too, so a palette's screen colours can be imported.
  EXPECT_EQ(window.CMYKProfileSelection->ListCount(), 3);
  EXPECT_EQ(window.RGBProfileSelection->ListCount(), 3);
  EXPECT_EQ(window.RGBProfileSelection->List(1), "RGB Printer");
  EXPECT_EQ(window.RGBProfileSelection->List(2), "sRGB built-in");
  EXPECT_EQ(window.GrayscaleProfileSelection->ListCount(), 1);
  EXPECT_EQ(window.CMYKProfileSelection->ListIndex(), 0);
  EXPECT_FALSE(window.selectedCMYKProfile);
  EXPECT_FALSE(window.selectedRGBProfile);
  EXPECT_FALSE(window.selectedGrayscaleProfile);
  EXPECT_TRUE(window.CMYKProfileSelection->isEnabled());
  EXPECT_FALSE(window.RGBProfileSelection->isEnabled());
  EXPECT_FALSE(window.RGBLabel->isEnabled());
  EXPECT_FALSE(window.GrayscaleLabel->isEnabled());
  window.OKButton_Action();
  const QString none = window.CMYKProfileSelection->Text();
  EXPECT_EQ(Preferences::user().StringValue("ProfileSelectorCMYK"), none);
  EXPECT_EQ(Preferences::user().StringValue("ProfileSelectorRGB"), none);
  EXPECT_EQ(Preferences::user().StringValue("ProfileSelectorGray"), none);
  // "None" remembered matches no profile: the next window shows it again.
  ProfileSelector next(true, true, true, false);
  EXPECT_EQ(next.CMYKProfileSelection->ListIndex(), 0);
  EXPECT_FALSE(next.selectedCMYKProfile);
}

TEST_F(ProfileSelectorWindow, TheConfirmedRowsArePreselectedEvenWhenDisabled) {
  {
    ProfileSelector window(true, true, false, false);
    window.CMYKProfileSelection->setListIndex(2);
    window.RGBProfileSelection->setListIndex(1);
    ASSERT_TRUE(window.selectedCMYKProfile);
    EXPECT_EQ(window.selectedCMYKProfile->GetDescription(), "Press B");
    window.OKButton_Action();
    EXPECT_TRUE(window.isHidden());
  }
  EXPECT_EQ(Preferences::user().StringValue("ProfileSelectorCMYK"), "Press B");
  // The fourth flag changes nothing; RGB is off this time but still filled.
  ProfileSelector window(true, false, false, true);
  EXPECT_EQ(window.CMYKProfileSelection->ListIndex(), 2);
  ASSERT_TRUE(window.selectedCMYKProfile);
  EXPECT_EQ(window.selectedCMYKProfile->GetDescription(), "Press B");
  EXPECT_FALSE(window.RGBProfileSelection->isEnabled());
  ASSERT_TRUE(window.selectedRGBProfile);
  EXPECT_EQ(window.selectedRGBProfile->GetDescription(), "RGB Printer");
  window.OKButton_Action();
  EXPECT_EQ(window.selectedRGBProfile->GetDescription(), "RGB Printer");
  EXPECT_EQ(Preferences::user().StringValue("ProfileSelectorRGB"), "RGB Printer");
}

TEST_F(ProfileSelectorWindow, CancelChoosesNothingAndStoresNothing) {
  Preferences::user().StringValue("ProfileSelectorCMYK", "Press A");
  ProfileSelector window(true, true, true, false);
  ASSERT_TRUE(window.selectedCMYKProfile);
  window.CMYKProfileSelection->setListIndex(2);
  window.CancelButton_Action();
  EXPECT_TRUE(window.isHidden());
  EXPECT_FALSE(window.selectedCMYKProfile);
  EXPECT_FALSE(window.selectedRGBProfile);
  EXPECT_FALSE(window.selectedGrayscaleProfile);
  EXPECT_EQ(Preferences::user().StringValue("ProfileSelectorCMYK"), "Press A");
}

TEST_F(ProfileSelectorWindow, AProfileThatIsGoneIsNotPreselected) {
  Preferences::user().StringValue("ProfileSelectorCMYK", "Press Z");
  ProfileSelector window(true, false, false, false);
  EXPECT_EQ(window.CMYKProfileSelection->ListIndex(), 0);
  EXPECT_FALSE(window.selectedCMYKProfile);
  // No gray profile installed: only "None".
  EXPECT_EQ(window.GrayscaleProfileSelection->ListCount(), 1);
  EXPECT_EQ(window.windowTitle(), Localize::klProfileSelector());
  EXPECT_EQ(window.size(), QSize(562, 228));
}
