#include "core/DisplayProfileOptionsInfo.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/VantorSDKWrapper.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {
QString keptCopy() { return VantorSDKWrapper::instance()->beforeProfileCopyPath(); }
} // namespace

TEST(BeforeProfile, CurrentProfileIsCopiedOverTheOldOne) {
  enginetest::installTechnologyTable();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("display"));
  vdt::test::writeFile(folder + "/Display 1.icc", "new profile");
  ASSERT_FALSE(keptCopy().isEmpty());
  vdt::test::writeFile(keptCopy(), "old before");
  DisplayProfileOptionsInfo options;
  const int before = enginetest::displayLog().size();
  options.currentProfilePath = folder + "/Display 1.icc";
  VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  EXPECT_EQ(vdt::test::readFile(keptCopy()), QByteArray("new profile"));
  EXPECT_EQ(vdt::test::readFile(folder + "/Display 1.icc"), QByteArray("new profile"));
  EXPECT_EQ(QFileInfo(keptCopy()).dir().entryList(QDir::Files).size(), 1);  // nothing staged is left
  EXPECT_EQ(enginetest::displayLog().size(), before);
}

// The copy is no file among the screens' profiles: each file there counts as
// a screen's profile.
TEST(BeforeProfile, TheCopyIsKeptApartFromTheCurrentProfilesFolder) {
  enginetest::installTechnologyTable();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("screens"));
  vdt::test::writeFile(folder + "/Display 1.icc", "screen's profile");
  DisplayProfileOptionsInfo options;
  options.currentProfilePath = folder + "/Display 1.icc";
  VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Display 1.icc"});
  EXPECT_NE(QFileInfo(keptCopy()).absolutePath(), QFileInfo(folder).absoluteFilePath());
  EXPECT_EQ(vdt::test::readFile(keptCopy()), QByteArray("screen's profile"));
}

TEST(BeforeProfile, TheKeptProfileItselfStays) {
  enginetest::installTechnologyTable();
  vdt::test::writeFile(keptCopy(), "kept");
  DisplayProfileOptionsInfo options;
  options.currentProfilePath = keptCopy();
  VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  EXPECT_EQ(vdt::test::readFile(keptCopy()), QByteArray("kept"));
  EXPECT_EQ(QFileInfo(keptCopy()).dir().entryList(QDir::Files).size(), 1);
}

TEST(BeforeProfile, NoCurrentProfile) {
  enginetest::installTechnologyTable();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("display"));
  vdt::test::writeFile(keptCopy(), "old before");
  DisplayProfileOptionsInfo options;
  // The options' own lines (this test loads no engine) come first.
  const int before = enginetest::displayLog().size();
  for (const QString& path : {QString(), folder + "/missing.icc", folder}) {
    options.currentProfilePath = path;
    VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  }
  EXPECT_EQ(vdt::test::readFile(keptCopy()), QByteArray("old before"));
  const QStringList log = enginetest::displayLog().mid(before);
  ASSERT_EQ(log.size(), 3);
  EXPECT_EQ(log[0], QStringLiteral("INFO  No before profile to cache."));
}

// The copy's folder goes as the program ends, though the wrapper that keeps
// it lives as long as the process: a display profile made must not leave a
// folder behind in the temporary folder.
TEST(BeforeProfile, TheCopysFolderGoesWhenTheProgramEnds) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("display"));
  vdt::test::writeFile(folder + "/Display 1.icc", "screen's profile");
  const QString record = folder + "/kept.txt";
  ASSERT_TRUE(vdt::test::passesInFreshProcess(
      QStringLiteral("BeforeProfile.DISABLED_KeepACopyInThisProcess"),
      {{QString::fromLatin1(vdt::test::kParentHome), vdt::test::homeFolder()},
       {QStringLiteral("VDT_BEFORE_PROFILE_SOURCE"), folder + "/Display 1.icc"},
       {QStringLiteral("VDT_BEFORE_PROFILE_RECORD"), record}}));
  const QFileInfo kept(QString::fromUtf8(vdt::test::readFile(record)));
  ASSERT_EQ(kept.fileName(), QStringLiteral("beforeProfile.icc"));
  EXPECT_FALSE(kept.dir().exists()) << kept.absolutePath().toStdString();
}

// Run by the test above, in a process of its own: keeps a copy and says where.
TEST(BeforeProfile, DISABLED_KeepACopyInThisProcess) {
  enginetest::installTechnologyTable();
  DisplayProfileOptionsInfo options;
  options.currentProfilePath = qEnvironmentVariable("VDT_BEFORE_PROFILE_SOURCE");
  VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  EXPECT_EQ(vdt::test::readFile(keptCopy()), QByteArray("screen's profile"));
  vdt::test::writeFile(qEnvironmentVariable("VDT_BEFORE_PROFILE_RECORD"), keptCopy().toUtf8());
}
