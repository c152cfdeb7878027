// Installing this program's own display profile where the desktop has real
// video-card ramps (X11 with RandR gamma, under Xvfb) and where it has none
// (the minimal platform, as on Wayland). Each suite runs in one process of
// its platform (CMake registers them).

#include "Binder.h"
#include "BundledEngine.h"
#include "DisplayProfileUtil.h"
#include "Screens.h"
#include "ScreenProfileSupport.h"
#include "VideoCardRamps.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

using vdt::desktop::VideoCardRamps;

namespace {

const QString kLinearProfile = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/Profiles/Korvel_LinearProfile.icc");

QString ownProfile(const QTemporaryDir& folder) {
  useBundledEngine();
  const QString path = folder.filePath(QStringLiteral("screen.icc"));
  EXPECT_TRUE(saveScreenProfile(path));
  return path;
}

}  // namespace

TEST(DisplayInstallX11, TheScreensRampHoldsTheProfilesCurves) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  ASSERT_TRUE(VideoCardRamps::onX11());
  QTemporaryDir folder;
  const QString profile = ownProfile(folder);
  std::vector<uint16_t> curves;
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(profile, curves));
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(profile, 0, error)) << error.toStdString();
  std::vector<uint16_t> ramp;
  ASSERT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, ramp), VideoCardRamps::Status::Ok);
  EXPECT_EQ(ramp, curves);
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(kLinearProfile, 0, error)) << error.toStdString();
  ASSERT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, ramp), VideoCardRamps::Status::Ok);
  EXPECT_EQ(ramp, linearRamps());
}

TEST(DisplayInstallMinimal, AnOwnProfileFailsWithTheReason) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("minimal"));
  QTemporaryDir folder;
  const QString profile = ownProfile(folder);
  QString error;
  EXPECT_FALSE(DisplayProfileUtil::installActivateProfile(profile, 0, error));
  const QStringList lines = error.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("Failed to set Luts from profile: %1").arg(profile));
  EXPECT_EQ(lines[1], QStringLiteral("This desktop does not let programs set video-card curves: the profile is "
                                     "installed without its calibration curves."));
  // Linear curves are what the display shows anyway.
  EXPECT_TRUE(DisplayProfileUtil::installActivateProfile(kLinearProfile, 0, error)) << error.toStdString();
}
