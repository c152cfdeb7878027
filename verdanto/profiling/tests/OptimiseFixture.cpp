/*
 * Points the program-wide profile list and navigation notifier at per-test state, then clears them
 * again when the test ends. Profiles are real ICC files, written by LittleCMS, patched on disk and
 * only then opened through the engine. SetUp has to run before makeProfile, which saves into the
 * folder created there.
 */
#include "OptimiseFixture.h"

#include "GlobalAccess.h"
#include "Vantor.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

namespace proftest {

void OptimiseTest::SetUp() {
  ProfilingTest::SetUp();
  profileFolder = folder + QStringLiteral("/icc");
  QDir().mkpath(profileFolder);
  Vantor::Profiles.clear();
  GlobalAccess::notifier = &notifier;
  QObject::connect(&notifier, &NavigationNotifier::WorkflowOptionsUpdated, [this](WizardStep*) { ++notices; });
}

void OptimiseTest::TearDown() {
  // The notifier is a member of this fixture, so the global pointer must not outlive it.
  GlobalAccess::notifier = nullptr;
  Vantor::Profiles.clear();
  Vantor::refreshRegisteredOptimizationLists = nullptr;
  ProfilingTest::TearDown();
}

KvProfileRefPtr OptimiseTest::makeProfile(const QString& fileName, const QString& description, const char* creator) {
  const QByteArray source = QFile::encodeName(QStringLiteral(VDT_RESOURCE_PROFILES_DIR "/VDT Generic CMYK Profile.icc"));
  const QString file = QDir(profileFolder).filePath(fileName);
  cmsHPROFILE profile = cmsOpenProfileFromFile(source.constData(), "r");
  EXPECT_NE(profile, nullptr);
  // EXPECT_NE does not end the function, so a failed open returns null to the caller.
  if (!profile)
    return nullptr;
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", description.toUtf8().constData());
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
  const bool saved = cmsSaveProfileToFile(profile, QFile::encodeName(file).constData());
  cmsMLUfree(text);
  cmsCloseProfile(profile);
  EXPECT_TRUE(saved);
  // LittleCMS signs what it writes as its own; the header's creator field
  // (bytes 80 to 83) gets the one asked for.
  QFile out(file);
  // ReadWrite keeps the saved profile's contents, where WriteOnly alone would truncate them.
  EXPECT_TRUE(out.open(QIODevice::ReadWrite));
  out.seek(80);
  // Exactly four bytes are read, so creator needs at least four characters, as in "kvcm".
  out.write(creator, 4);
  out.close();
  auto opened = std::make_shared<KvProfileRef>(file);
  // The engine's binding keeps no profile whose description is blank.
  EXPECT_EQ(opened->Valid(), !description.trimmed().isEmpty()) << file.toStdString();
  return opened;
}

KvProfileRefPtr OptimiseTest::displayProfile() {
  return std::make_shared<KvProfileRef>(QStringLiteral(VDT_RESOURCE_PROFILES_DIR "/sRGB-Profile.icc"));
}

} // namespace proftest
