#include "settings/AutoUpdater.h"
#include "ExportedFunctions.h"
#include "Binder.h"
#include "app/Customization.h"
#include "core/Logger.h"
#include "settings/OndranaSettings.h"
#include "settings/tests/SettingsTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The update framework stand-in of the build, fresh for each test.
class UpdateFramework {
 public:
  UpdateFramework() {
    ::setenv("VDT_NOCTO_LIBRARY", VDT_FRAMEWORKS_DIR "/Nocto.so", 1);
    // Comes after the variable is set, so that the calls below are looked up in the library it
    // names.
    vdt::binder::nocto().reset();
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    // Set before initLogging because the log file read in the refusal test starts with this name.
    QCoreApplication::setApplicationName(QStringLiteral("Verdanto Display"));
    initLogging();
    vdt::binder::nocto().call(VDT_FN(NoctoTestReset));
  }
  ~UpdateFramework() {
    ::unsetenv("VDT_NOCTO_LIBRARY");
    vdt::binder::nocto().reset();
  }
  template <typename Signature, typename... Args>
  auto call(vdt::binder::Exported<Signature> fn, Args... args) {
    return vdt::binder::nocto().call(fn, args...);
  }
  // The address the framework was last initialised with; "<none>" before that.
  std::string feed() {
    // The first call passes no buffer and only asks for the length; a negative answer means no
    // address has been set.
    const int32_t length = call(VDT_FN(NoctoCopyFeedAddress), nullptr, 0);
    if (length < 0)
      return "<none>";
    // One byte more than the length leaves room for a terminating NUL, which the resize below cuts
    // off again.
    std::string text(std::size_t(length) + 1, '\0');
    call(VDT_FN(NoctoCopyFeedAddress), text.data(), int32_t(text.size()));
    text.resize(std::size_t(length));
    return text;
  }
};

void setUpdateServer(const QString& address) {
  OndranaSettings::instance()->setValue(QStringLiteral("UpdateServer"), address);
}

// An address of exactly that many bytes in UTF-8, with two-byte characters in it.
QString addressOfBytes(int bytes) {
  QString text = QStringLiteral("https://updates.example/f\u00fcr/");
  // Stops one or two bytes short of the suffix's place. For 48 the 29-byte start grows by seven
  // two-byte characters to 43, one 'a' makes 44, and ".xml" completes 48.
  while (text.toUtf8().size() + 2 <= bytes - 4)
    text += QChar(0x00e9);
  while (text.toUtf8().size() < bytes - 4)
    text += QLatin1Char('a');
  text += QStringLiteral(".xml");
  return text;
}

} // namespace

TEST(AutoUpdater, WithoutAServerSettingTheCustomisationsFeedIsUsed) {
  UpdateFramework framework;
  // The first pass leaves the setting untouched and the second stores a null string; both must
  // fall back to the customisation's address.
  for (const bool setEmpty : {false, true}) {
    if (setEmpty)
      setUpdateServer(QString());
    AutoUpdater updater;
    EXPECT_TRUE(updater.initialize(Customization::instance()->updateUrl()));
    EXPECT_EQ(framework.feed(), Customization::instance()->updateUrl());
  }
}

TEST(AutoUpdater, ServerSettingIsUsedBelowTenThousandTwoHundredFortyBytes) {
  UpdateFramework framework;
  struct Case {
    int bytes;
    bool setting;
  };
  // The limit counts UTF-8 bytes, not characters: the 10240-byte address has only 5136 characters
  // and is still passed over.
  for (const Case c : {Case{10239, true}, Case{10240, false}, Case{10241, false}, Case{48, true}}) {
    const QString address = addressOfBytes(c.bytes);
    ASSERT_EQ(address.toUtf8().size(), c.bytes);
    setUpdateServer(address);
    AutoUpdater updater;
    EXPECT_TRUE(updater.initialize(Customization::instance()->updateUrl())) << c.bytes;
    EXPECT_EQ(framework.feed(), c.setting ? address.toStdString() : std::string(Customization::instance()->updateUrl()))
        << c.bytes;
  }
}

TEST(AutoUpdater, ServerSettingEndsAtANulCharacter) {
  UpdateFramework framework;
  setUpdateServer(QStringLiteral("https://updates.example/feed.xml") + QChar(0) + QStringLiteral("ignored"));
  AutoUpdater updater;
  EXPECT_TRUE(updater.initialize(Customization::instance()->updateUrl()));
  EXPECT_EQ(framework.feed(), "https://updates.example/feed.xml");
}

TEST(AutoUpdater, RefusalIsLoggedWithItsCode) {
  UpdateFramework framework;
  framework.call(VDT_FN(NoctoTestSetInitializeFailure), 5);
  AutoUpdater updater;
  EXPECT_FALSE(updater.initialize(Customization::instance()->updateUrl()));
  EXPECT_EQ(framework.feed(), "<none>");
  const QStringList lines = settingstest::logLines(QStringLiteral("Verdanto DisplayLogger.txt"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("  ERROR  AutoUpdater.cpp:"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" : Auto-update library initialization failure = 5.")))
      << lines[0].toStdString();

  // The same updater is tried again: an earlier refusal must not block a later success, and
  // success adds no line to the log.
  framework.call(VDT_FN(NoctoTestSetInitializeFailure), 0);
  EXPECT_TRUE(updater.initialize(Customization::instance()->updateUrl()));
  EXPECT_EQ(settingstest::logLines(QStringLiteral("Verdanto DisplayLogger.txt")).size(), 1);
}

TEST(AutoUpdater, CheckPassesWhetherTheUserAsked) {
  UpdateFramework framework;
  AutoUpdater updater;
  ASSERT_TRUE(updater.initialize(Customization::instance()->updateUrl()));
  // Still -1 here, so initialize by itself starts no check.
  EXPECT_EQ(framework.call(VDT_FN(NoctoLastCheckFlag)), -1);
  updater.checkForUpdates(false);  // start-up
  EXPECT_EQ(framework.call(VDT_FN(NoctoLastCheckFlag)), 0);
  updater.checkForUpdates(true);  // the landing page's button
  EXPECT_EQ(framework.call(VDT_FN(NoctoLastCheckFlag)), 1);
  EXPECT_EQ(framework.call(VDT_FN(NoctoCheckCount)), 2);
}

TEST(AutoUpdater, MissingFrameworkRaises) {
  ::setenv("VDT_NOCTO_LIBRARY", "/nonexistent/Nocto.so", 1);
  vdt::binder::nocto().reset();
  AutoUpdater updater;
  EXPECT_THROW(updater.initialize(Customization::instance()->updateUrl()), vdt::binder::FunctionNotFoundException);
  ::unsetenv("VDT_NOCTO_LIBRARY");
  vdt::binder::nocto().reset();
}
