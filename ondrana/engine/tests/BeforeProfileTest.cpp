#include "core/DisplayProfileOptionsInfo.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/VantorSDKWrapper.h"

#include <gtest/gtest.h>

namespace {
QString beforeIn(const QString& folder) { return folder + QStringLiteral("/beforeProfile.icc"); }
} // namespace

TEST(BeforeProfile, CurrentProfileIsCopiedOverTheOldOne) {
  enginetest::installTechnologyTable();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("display"));
  vdt::test::writeFile(folder + "/Display 1.icc", "new profile");
  vdt::test::writeFile(beforeIn(folder), "old before");
  DisplayProfileOptionsInfo options;
  const int before = enginetest::displayLog().size();
  options.currentProfilePath = folder + "/Display 1.icc";
  VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  EXPECT_EQ(vdt::test::readFile(beforeIn(folder)), QByteArray("new profile"));
  EXPECT_EQ(vdt::test::readFile(folder + "/Display 1.icc"), QByteArray("new profile"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);  // nothing staged is left
  EXPECT_EQ(enginetest::displayLog().size(), before);
}

TEST(BeforeProfile, TheKeptProfileItselfStays) {
  enginetest::installTechnologyTable();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("display"));
  vdt::test::writeFile(beforeIn(folder), "kept");
  DisplayProfileOptionsInfo options;
  options.currentProfilePath = beforeIn(folder);
  VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  EXPECT_EQ(vdt::test::readFile(beforeIn(folder)), QByteArray("kept"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST(BeforeProfile, NoCurrentProfile) {
  enginetest::installTechnologyTable();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("display"));
  vdt::test::writeFile(beforeIn(folder), "old before");
  DisplayProfileOptionsInfo options;
  // The options' own lines (this test loads no engine) come first.
  const int before = enginetest::displayLog().size();
  for (const QString& path : {QString(), folder + "/missing.icc", folder}) {
    options.currentProfilePath = path;
    VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  }
  EXPECT_EQ(vdt::test::readFile(beforeIn(folder)), QByteArray("old before"));
  const QStringList log = enginetest::displayLog().mid(before);
  ASSERT_EQ(log.size(), 3);
  EXPECT_EQ(log[0], QStringLiteral("INFO  No before profile to cache."));
}
