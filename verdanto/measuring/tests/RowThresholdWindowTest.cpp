// The dialog of the wrong-row threshold: what it shows for the working
// value, when Save may be pressed, what Save, Reset to Default and Cancel
// keep, the menu's road to it, and the saved value at work in the very next
// row the handheld scans.
#include "DrawFixture.h"

#include "GlobalAccess.h"
#include "Hooks.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "PreferencesWin.h"
#include "MeasuringRegistration.h"
#include "RowIdentificationThresholdWIndow.h"
#include "kvLabel.h"
#include "kvPushButton.h"

#include <QLineEdit>

using namespace canvastest;
using namespace drawtest;
namespace H = KvDeviceHelper;

namespace {

// Presses and releases the button; false when it takes no press (disabled).
bool click(kvPushButton* button) {
  if (!button->Event_MouseDown(5, 5))
    return false;
  button->Event_MouseUp(5, 5);
  return true;
}

class RowThresholdWindowTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    skin->picture("pushbutton", "normal", {40, 31});
    skin->picture("pushbutton", "down", {40, 31});
    skin->picture("pushbutton", "disabled", {40, 31});
    H::WrongRowDeThreshold = 20.0;
  }
  void TearDown() override {
    H::WrongRowDeThreshold = 20.0;
    Hooks::showRowIdentificationThreshold = nullptr;
    RowIdentificationThresholdWIndow::runModal = [](RowIdentificationThresholdWIndow& w) { w.exec(); };
    DrawTest::TearDown();
  }
  static double stored() {
    return Preferences::user().DoubleValue(QStringLiteral("WrongRowDeThreshold"));
  }
  static bool hasStored() { return Preferences::user().hasKey(QStringLiteral("WrongRowDeThreshold")); }
};

TEST_F(RowThresholdWindowTest, TheDialogIsBuiltFromTheSkinnedControls) {
  RowIdentificationThresholdWIndow w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Row Identification Threshold"));
  EXPECT_EQ(w.size(), QSize(565, 511));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(w.isModal());
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(36, 40, 47));
  EXPECT_EQ(w.Rectangle1->FillColor, QColor(52, 57, 66));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Delta E Threshold"));
  EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(230, 230, 230));
  EXPECT_TRUE(w.Label2->text().startsWith(QStringLiteral("When measured patches appear vastly different")));
  EXPECT_EQ(w.Label2->size(), QSize(470, 299));
  EXPECT_EQ(w.theDeltaEThreshold->width(), 80);
  EXPECT_EQ(w.DefaultButton->Caption(), QStringLiteral("Reset to Default"));
  EXPECT_EQ(w.cancelButton->Caption(), QStringLiteral("Cancel"));
  EXPECT_EQ(w.Savebutton->Caption(), QStringLiteral("Save"));
  for (kvPushButton* b : {w.DefaultButton, w.cancelButton, w.Savebutton})
    EXPECT_EQ(b->backgroundColor(), QColor(52, 57, 66));
}

TEST_F(RowThresholdWindowTest, TheFieldShowsTheWorkingValueUnroundedAndSavingItUneditedKeepsIt) {
  const struct {
    double working;
    const char* shown;
  } cases[] = {{20.0, "20"}, {12.4, "12.4"}, {0.5, "0.5"}, {33.25, "33.25"}, {7.0, "7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    H::WrongRowDeThreshold = c.working;
    RowIdentificationThresholdWIndow w;
    EXPECT_EQ(w.theDeltaEThreshold->text(), QString::fromLatin1(c.shown));
    EXPECT_TRUE(w.Savebutton->isEnabled());
    ASSERT_TRUE(click(w.Savebutton));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(stored(), c.working);
    EXPECT_EQ(H::WrongRowDeThreshold, c.working);
  }
}

TEST_F(RowThresholdWindowTest, SaveIsPossibleOnlyForANumberAboveZero) {
  const struct {
    const char* typed;
    bool enabled;
    double saved;
  } cases[] = {
      {"0", false, 0},       {"-5", false, 0},     {"letters", false, 0}, {"", false, 0},
      {"   ", false, 0},     {"0.0", false, 0},    {"0.5", true, 0.5},    {" 15 rows", true, 15},
      {"12.75", true, 12.75}, {"+3", true, 3},     {"x12", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    H::WrongRowDeThreshold = 20.0;
    RowIdentificationThresholdWIndow w;
    w.theDeltaEThreshold->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(w.Savebutton->isEnabled(), c.enabled);
    EXPECT_EQ(click(w.Savebutton), c.enabled);
    if (c.enabled) {
      EXPECT_EQ(stored(), c.saved);
      EXPECT_EQ(H::WrongRowDeThreshold, c.saved);
    } else {
      EXPECT_EQ(H::WrongRowDeThreshold, 20.0);
    }
  }
}

TEST_F(RowThresholdWindowTest, ResetToDefaultStoresNothingUntilSaveAndCancelKeepsEverything) {
  H::WrongRowDeThreshold = 12.4;
  {
    RowIdentificationThresholdWIndow w;
    w.theDeltaEThreshold->setText(QStringLiteral("0"));
    ASSERT_FALSE(w.Savebutton->isEnabled());
    ASSERT_TRUE(click(w.DefaultButton));
    EXPECT_EQ(w.theDeltaEThreshold->text(), QStringLiteral("20"));
    EXPECT_TRUE(w.Savebutton->isEnabled());
    EXPECT_FALSE(hasStored());
    ASSERT_TRUE(click(w.cancelButton));
    EXPECT_EQ(w.result(), QDialog::Rejected);
  }
  EXPECT_FALSE(hasStored());
  EXPECT_EQ(H::WrongRowDeThreshold, 12.4);
  {
    RowIdentificationThresholdWIndow w;
    EXPECT_EQ(w.theDeltaEThreshold->text(), QStringLiteral("12.4"));
    ASSERT_TRUE(click(w.DefaultButton));
    ASSERT_TRUE(click(w.Savebutton));
  }
  EXPECT_EQ(stored(), 20.0);
  EXPECT_EQ(H::WrongRowDeThreshold, 20.0);
}

TEST_F(RowThresholdWindowTest, TheMenusHookOpensAFreshDialogAndTheValueReachesTheFileWhenPreferencesAreSaved) {
  EXPECT_FALSE(Hooks::showRowIdentificationThreshold);
  vdt::measuring::registerServices();
  ASSERT_TRUE(Hooks::showRowIdentificationThreshold);
  QStringList shown;
  RowIdentificationThresholdWIndow::runModal = [&shown](RowIdentificationThresholdWIndow& w) {
    shown << w.theDeltaEThreshold->text();
    EXPECT_TRUE(w.isModal());
    w.theDeltaEThreshold->setText(QStringLiteral("12.4"));
    click(w.Savebutton);
  };
  Hooks::showRowIdentificationThreshold();
  EXPECT_EQ(H::WrongRowDeThreshold, 12.4);
  // Only in memory until the preferences are saved.
  const QString file = Preferences::user().File();
  EXPECT_EQ(PreferenceFile(file).DoubleValue(QStringLiteral("WrongRowDeThreshold")), 0.0);
  Preferences::saveUserPrefs();
  EXPECT_EQ(PreferenceFile(file).DoubleValue(QStringLiteral("WrongRowDeThreshold")), 12.4);
  // The next opening shows the stored number as it is.
  Hooks::showRowIdentificationThreshold();
  EXPECT_EQ(shown, QStringList({"20", "12.4"}));
}

TEST_F(RowThresholdWindowTest, TheSavedThresholdDecidesTheVeryNextRowOfTheHandheld) {
  const auto printed = makeChart(6, 1, 3, 4, 0);
  printPages(printed);
  openCanvas();
  show(printed);
  ASSERT_NE(handheld("Za Dav 3", "ScanningReflectance"), nullptr);
  canvas->ZaDav2Updated();
  settle();
  // The instrument sits on row 2 while row 1 is due: refused at 20.
  scan(QStringLiteral("Za Dav 3"), 0, 1);
  ASSERT_EQ(messages, std::vector<int64_t>({H::kvWrongRowMeasured}));
  EXPECT_EQ(measuredOnPage(0), 0);

  vdt::measuring::registerServices();
  RowIdentificationThresholdWIndow::runModal = [](RowIdentificationThresholdWIndow& w) {
    w.theDeltaEThreshold->setText(QStringLiteral("1000"));
    click(w.Savebutton);
  };
  Hooks::showRowIdentificationThreshold();
  messages.clear();
  scan(QStringLiteral("Za Dav 3"), 0, 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(measuredOnPage(0), 4);
}

} // namespace
