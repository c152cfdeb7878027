// The video card on the platforms with and without ramps: Qt's xcb
// platform on a virtual X server (RandR gamma on Qt's own connection) and
// the minimal platform. Each suite runs in one process of its platform
// (CMake registers them), so the X server keeps the ramps this process set.

#include "VideoCardFixtures.h"
#include "ExportedFunctions.h"

#include "Screens.h"
#include "VideoCardRamps.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace vantor::test;
using vdt::desktop::VideoCardRamps;

namespace {

int64_t install(const std::string& path, int32_t index) {
  Str p(path);
  int64_t err = -1;
  KvInstallActivateDisplayProfile(p.h, index, &err);
  return err;
}

} // namespace

TEST(VideoCardX11, RampsReadBackExactlyAndTheVirtualMonitorHoldsThem) {
  ASSERT_EQ(monitors().call(VDT_FN(VmReset)), VM_OK);
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  ASSERT_TRUE(VideoCardRamps::onX11());
  const QString screen = vdt::desktop::screens().value(0).name;
  for (const std::array<double, 3>& g : {std::array<double, 3>{1 / 1.1, 1.0, 1.25}, {1.0, 1.0, 1.0}}) {
    const std::vector<uint16_t> curves = gammaCurves(g);
    int64_t err = -1;
    EXPECT_EQ(KvSetLUTs(0, curves.data(), 768, &err), 1);
    ASSERT_EQ(err, 0);
    std::vector<uint16_t> back;
    ASSERT_EQ(VideoCardRamps::get(screen, back), VideoCardRamps::Status::Ok);
    EXPECT_EQ(back, curves);
    EXPECT_EQ(monitorRamps(0), curves);
  }
  // Bad input reaches neither card.
  const std::vector<uint16_t> held = monitorRamps(0);
  int64_t err = -1;
  EXPECT_EQ(KvSetLUTs(0, gammaCurves({2, 2, 2}).data(), 700, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  std::vector<uint16_t> back;
  ASSERT_EQ(VideoCardRamps::get(screen, back), VideoCardRamps::Status::Ok);
  EXPECT_EQ(back, held);
  // A screen no output is named like.
  EXPECT_EQ(VideoCardRamps::set(QStringLiteral("no such output"), held), VideoCardRamps::Status::Refused);
}

TEST(VideoCardX11, InstallAnnouncesTheProfileAndLoadsItsCurves) {
  const std::string dir = tempFolder("x11");
  const std::vector<uint8_t> bytes = saved(profileWithVcgt({1.2, 1.0, 0.9}));
  writeBytes(dir + "/new.icc", bytes);
  ASSERT_EQ(install(dir + "/new.icc", 0), 0);
  const QByteArray property = VideoCardRamps::screenProfileProperty(0);
  EXPECT_EQ(std::vector<uint8_t>(property.begin(), property.end()), bytes);
  EXPECT_EQ(fileBytes(vdt::desktop::screens().value(0).profilePath.toStdString()), bytes);
  std::vector<uint16_t> back;
  ASSERT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, back), VideoCardRamps::Status::Ok);
  EXPECT_EQ(back, lcmsVcgt(bytes));
  EXPECT_EQ(monitorRamps(0), lcmsVcgt(bytes));
}

TEST(VideoCardMinimal, NoRampsToSetButTheVirtualMonitorTakesThem) {
  ASSERT_EQ(monitors().call(VDT_FN(VmReset)), VM_OK);
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("minimal"));
  EXPECT_FALSE(VideoCardRamps::onX11());
  const std::vector<uint16_t> curves = gammaCurves({1.1, 1.0, 0.9});
  int64_t err = -1;
  EXPECT_EQ(KvSetLUTs(0, curves.data(), 768, &err), 0);
  EXPECT_EQ(err, KV_ERR_UNSUPPORTED_PLATFORM);
  EXPECT_EQ(monitorRamps(0), curves);
  std::vector<uint16_t> back;
  EXPECT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, back), VideoCardRamps::Status::Unsupported);
  EXPECT_FALSE(VideoCardRamps::setScreenProfileProperty(0, QByteArray("x")));
  // Installing: curves that cannot be loaded are an error, linear ones are
  // what the display shows anyway.
  const std::string dir = tempFolder("minimal");
  writeBytes(dir + "/curves.icc", saved(profileWithVcgt({1.3, 1.3, 1.3})));
  EXPECT_EQ(install(dir + "/curves.icc", 0), KV_ERR_UNSUPPORTED_PLATFORM);
  EXPECT_EQ(install(resourceProfile("Korvel_LinearProfile.icc"), 0), 0);
  EXPECT_EQ(fileBytes(vdt::desktop::screens().value(0).profilePath.toStdString()),
            fileBytes(resourceProfile("Korvel_LinearProfile.icc")));
}
