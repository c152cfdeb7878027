// The desktop's screens as the engine's displays (offscreen platform).

#include "TestHelpers.h"
#include "TestSupport.h"

#include "Screens.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vantor::test;

TEST(DesktopDisplays, ScreensAndTheirProfileFiles) {
  const auto screens = vdt::desktop::screens();
  ASSERT_FALSE(screens.isEmpty());
  int32_t count = 0;
  int64_t err = 0;
  const KvHandle* list = KvGetDisplayList(&count, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, screens.size());
  std::vector<KvHandle> displays(list, list + count);
  EXPECT_EQ(take(KvDisplayInfoGetDisplayName(displays[0], &err)), screens[0].name.toStdString());
  // No profile assigned yet: the callers fall back to sRGB.
  EXPECT_EQ(KvDisplayProfileGetWithMonitorIndex(0, &err), 0);
  EXPECT_EQ(err, KV_ERR_GETTING_DISPLAY_PROFILE);
  // The profile assigned to the screen.
  const QString path = screens[0].profilePath;
  QDir().mkpath(QFileInfo(path).absolutePath());
  ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROFILE_DIR "/sRGB-Profile.icc"), path));
  err = 0;
  KvHandle p = KvDisplayProfileGetWithMonitorIndex(0, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(take(KvProfileGetDescription(p, &err)), "sRGB IEC61966-2.1");
  EXPECT_EQ(take(KvDisplayProfileGetPathWithMonitorIndex(0, &err)), path.toStdString());
  KvProfileRelease(p);
  for (KvHandle d : displays)
    KvDisplayInfoRelease(d);
}
