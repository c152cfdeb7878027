// The warning before measurements are loaded over a page that holds
// readings: one window for the run, OK and Cancel (and Return and Escape)
// as its answers, and the preference its box writes at every change, as the
// viewer reads it back.
#include "GlobalAccess.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TestSupport.h"
#include "wLoadWithExistingDataWarning.h"

#include <QDir>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using Answer = std::function<void(wLoadWithExistingDataWarning&)>;

class OverwriteWarningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(vdt::test::homeFolder() + QStringLiteral("/.config"));
    Preferences::Initialize(QStringLiteral("WarningTests"));
    auto& w = wLoadWithExistingDataWarning::shared();
    // One window serves the whole run; start each case from an unticked box.
    w.cbDontRemindMe->setChecked(false);
    w.okPressed = false;
    Preferences::user().RemoveValue(QStringLiteral("DontShowImportOverwriteWarning"));
  }
  void TearDown() override {
    wLoadWithExistingDataWarning::runModal = [](wLoadWithExistingDataWarning& w) { w.exec(); };
    Preferences::userPrefs.reset();
  }
  static bool ask(const Answer& answer) {
    wLoadWithExistingDataWarning::runModal = answer;
    return wLoadWithExistingDataWarning::shared().ShowAlert();
  }
  static bool dontShow() { return GlobalAccess::dontShowImportOverwriteWarning(); }
};

TEST_F(OverwriteWarningTest, OneWindowWithItsControls) {
  auto& w = wLoadWithExistingDataWarning::shared();
  EXPECT_EQ(&w, &wLoadWithExistingDataWarning::shared());
  EXPECT_EQ(w.size(), QSize(500, 120));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_TRUE(w.windowTitle().isEmpty());
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(w.stMessage->text(), QStringLiteral("Loading data will replace any page data already scanned"));
  EXPECT_EQ(w.stMessage->geometry(), QRect(20, 20, 460, 20));
  EXPECT_EQ(w.cautionIcon->geometry(), QRect(15, 15, 32, 32));
  EXPECT_EQ(w.pbOk->text(), QStringLiteral("OK"));
  EXPECT_EQ(w.pbOk->geometry(), QRect(400, 80, 80, 20));
  EXPECT_TRUE(w.pbOk->isDefault());
  EXPECT_EQ(w.pbCancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(w.pbCancel->geometry(), QRect(300, 80, 80, 20));
  EXPECT_EQ(w.cbDontRemindMe->text(), QStringLiteral("Don't Remind Me"));
  EXPECT_EQ(w.cbDontRemindMe->geometry(), QRect(20, 80, 230, 20));
  EXPECT_EQ(w.cautionIcon->focusPolicy(), Qt::NoFocus);
}

TEST_F(OverwriteWarningTest, TheAnswerIsTheButtonOrKeyThatEndedTheShowing) {
  const struct {
    const char* what;
    Answer answer;
    bool ok;
  } cases[] = {
      {"OK", [](wLoadWithExistingDataWarning& w) { w.pbOk->click(); }, true},
      {"Cancel", [](wLoadWithExistingDataWarning& w) { w.pbCancel->click(); }, false},
      {"Return",
       [](wLoadWithExistingDataWarning& w) {
         w.show();
         QTest::keyClick(&w, Qt::Key_Return);
       },
       true},
      {"Escape",
       [](wLoadWithExistingDataWarning& w) {
         w.show();
         QTest::keyClick(&w, Qt::Key_Escape);
       },
       false},
  };
  // Each answer follows one of the opposite kind: the second answer alone
  // decides the second result.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wLoadWithExistingDataWarning::shared().okPressed = !c.ok;
    EXPECT_EQ(ask(c.answer), c.ok);
    EXPECT_FALSE(wLoadWithExistingDataWarning::shared().isVisible());
  }
}

TEST_F(OverwriteWarningTest, TheBoxWritesThePreferenceAtEveryChange) {
  // Ticked, then Cancel: no load, and no more warnings.
  EXPECT_FALSE(dontShow());
  EXPECT_FALSE(ask([](wLoadWithExistingDataWarning& w) {
    w.cbDontRemindMe->click();
    EXPECT_TRUE(GlobalAccess::dontShowImportOverwriteWarning());
    w.pbCancel->click();
  }));
  EXPECT_TRUE(dontShow());

  // Ticked and unticked, then OK: the load goes on and the next one asks.
  wLoadWithExistingDataWarning::shared().cbDontRemindMe->setChecked(false);
  EXPECT_FALSE(dontShow());
  EXPECT_TRUE(ask([](wLoadWithExistingDataWarning& w) {
    w.cbDontRemindMe->click();
    EXPECT_TRUE(GlobalAccess::dontShowImportOverwriteWarning());
    w.cbDontRemindMe->click();
    EXPECT_FALSE(GlobalAccess::dontShowImportOverwriteWarning());
    w.pbOk->click();
  }));
  EXPECT_FALSE(dontShow());
  EXPECT_TRUE(Preferences::user().hasKey(QStringLiteral("DontShowImportOverwriteWarning")));

  // The box keeps its state from one showing to the next.
  wLoadWithExistingDataWarning::shared().cbDontRemindMe->setChecked(true);
  EXPECT_TRUE(ask([](wLoadWithExistingDataWarning& w) {
    EXPECT_TRUE(w.cbDontRemindMe->isChecked());
    w.pbOk->click();
  }));
}

TEST_F(OverwriteWarningTest, ThePreferenceReachesTheFileWhenThePreferencesAreSaved) {
  ask([](wLoadWithExistingDataWarning& w) {
    w.cbDontRemindMe->click();
    w.pbOk->click();
  });
  Preferences::saveUserPrefs();
  const QString file = Preferences::user().File();
  Preferences::userPrefs.reset();
  EXPECT_TRUE(PreferenceFile(file).BooleanValue(QStringLiteral("DontShowImportOverwriteWarning")));
}

} // namespace
