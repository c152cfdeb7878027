/*
 * Drives the settings dialog and its tabs through their own widgets: the tests find a control,
 * click it, and read back what reached the stores or a recording tracker. The message test seeds
 * two entries, presses the restore button and opens the store afresh to compare. The analytics
 * tests work on the shared OndranaSettings::instance(), and their tabs take the tracker from a
 * holder passed in by pointer. That holder owns the recorder, so the test's raw pointer to it is
 * good only while the holder lives.
 */
#include "Binder.h"
#include "settings/tests/DialogTestSupport.h"
#include "widgets/ConfirmationMessage.h"
#include "settings/HiddenMessages.h"
#include "settings/OndranaSettings.h"
#include "settings/ProductInfo.h"
#include "settings/SettingsDialog.h"
#include "settings/Tracker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hears what the settings page tells the tracker.
struct RecordingTracker : ITracker {
  // Notes the switch but leaves "on" as it was, so a recorder that has been initialised and not
  // enabled still drops events.
  void initialize(bool enabled) override { switches.push_back(enabled); }
  void setEnabled(bool enabled) override {
    switches.push_back(enabled);
    on = enabled;
  }
  // The body is built at the moment of the post, while the switch is on; a post made while it is
  // off leaves no trace in bodies.
  void postEvent(std::shared_ptr<IEventCommand> event, std::string label) override {
    if (on)
      bodies.push_back(event->requestBody("client", Tracker::kTrackingId, label));
  }
  void cleanup() override {}
  bool on = false;
  std::vector<bool> switches;
  std::vector<std::string> bodies;
};

} // namespace

TEST(SettingsDialog, TheSuiteShowsGeneralAndToolsWithGeneralFirst) {
  dialogtest::useBuiltLibraries();
  SettingsDialog dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Settings Dialog");
  EXPECT_EQ(dialog.tabWidget()->objectName(), "tabWidget");
  ASSERT_EQ(dialog.tabWidget()->count(), 2);
  EXPECT_EQ(dialog.tabWidget()->tabText(0), "General");
  EXPECT_EQ(dialog.tabWidget()->tabText(1), "Tools");
  EXPECT_EQ(dialog.tabWidget()->currentIndex(), 0);
  // qobject_cast gives null for another class, so these two lines check the type of each page as
  // well as its place.
  EXPECT_NE(qobject_cast<SettingsGeneralTab*>(dialog.tabWidget()->widget(0)), nullptr);
  EXPECT_NE(qobject_cast<SettingsToolsTab*>(dialog.tabWidget()->widget(1)), nullptr);
  EXPECT_EQ(dialog.findChild<SettingsAnalyticsTab*>(), nullptr);
  dialog.show();
  dialog.buttonBox()->button(QDialogButtonBox::Close)->click();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(SettingsDialog, EachRequestGetsItsOwnDialog) {
  dialogtest::useBuiltLibraries();
  QWidget landing;
  // Both dialogs are children of landing. Deleting the first by hand takes it off landing's list
  // of children, and landing deletes the second when the test ends.
  auto* first = new SettingsDialog(&landing);
  auto* second = new SettingsDialog(&landing);
  EXPECT_NE(first->findChild<SettingsToolsTab*>(), second->findChild<SettingsToolsTab*>());
  EXPECT_EQ(first->parentWidget(), &landing);
  delete first;
  EXPECT_EQ(second->tabWidget()->count(), 2);
}

TEST(SettingsToolsTab, ShowAllMessagesWritesAllFifteenEntries) {
  const QStringList entries = HiddenMessages::restorableMessages("SettingsToolsTab");
  // Asserted rather than expected, because entries[2] is indexed below.
  ASSERT_EQ(entries.size(), 15);
  // One message hidden by its box, one hint switched off; the others never hidden.
  ConfirmationMessage(entries[2], QString(), nullptr, QMessageBox::Ok).rememberAnswer(int(QMessageBox::Ok));
  HiddenMessages::openStore().setValue("ShowScannerGuiHint", false);
  SettingsToolsTab tab;
  EXPECT_EQ(tab.messages(), entries);
  auto* button = tab.findChild<QPushButton*>("restoreMsgsBtn");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Show All Messages");
  button->click();
  // Opened after the click, so the comparison reads what the button left in the store.
  const QSettings store = HiddenMessages::openStore();
  int written = 0;
  for (const QString& entry : entries) {
    ASSERT_TRUE(store.contains(entry)) << entry.toStdString();
    ++written;
    // Two of the entries are plain switches and come back as true. The others are reset to -1, the
    // value with which entries[2] asks again further down.
    const bool flag = entry == "Show Drag Intro" || entry == "ShowScannerGuiHint";
    EXPECT_EQ(store.value(entry), flag ? QVariant(true) : QVariant(-1)) << entry.toStdString();
  }
  EXPECT_EQ(written, 15);
  EXPECT_TRUE(ConfirmationMessage(entries[2], QString(), nullptr, QMessageBox::Ok).willAsk());
  ASSERT_NE(tab.findChild<QPushButton*>("showLogsBtn"), nullptr);
  EXPECT_EQ(tab.findChild<QPushButton*>("showLogsBtn")->text(), "Open Logging Folder");
}

TEST(SettingsAnalyticsTab, TheBoxShowsTheStoredChoiceAndActsAtOnce) {
  OndranaSettings::instance()->setAllowAnalytics(false);
  // The holder takes ownership on the next line; the raw pointer is kept to read the recordings.
  auto* recorder = new RecordingTracker;
  TrackerHolder holder{std::unique_ptr<ITracker>(recorder)};
  SettingsAnalyticsTab tab(nullptr, &holder);
  EXPECT_EQ(tab.checkBox()->objectName(), "analyticsCheckBox");
  EXPECT_FALSE(tab.checkBox()->isChecked());

  // One click stores the consent, enables the tracker once and posts three events. The tracker has
  // to be enabled before the posts, as the recorder drops what arrives while it is off.
  tab.checkBox()->click();
  EXPECT_TRUE(OndranaSettings::instance()->allowAnalytics());
  EXPECT_EQ(recorder->switches, std::vector<bool>{true});
  ASSERT_EQ(recorder->bodies.size(), 3u);
  EXPECT_NE(recorder->bodies[0].find("ea=AppStarted"), std::string::npos);
  EXPECT_NE(recorder->bodies[1].find("ea=OSVersion"), std::string::npos);
  EXPECT_NE(recorder->bodies[2].find("ea=SystemLanguage"), std::string::npos);

  tab.checkBox()->click();
  EXPECT_FALSE(OndranaSettings::instance()->allowAnalytics());
  EXPECT_EQ(recorder->switches, (std::vector<bool>{true, false}));
  // Switching off posts nothing, so the count stays at the three from the first click.
  EXPECT_EQ(recorder->bodies.size(), 3u);

  // A tab takes the stored choice when it is built, so each change of the setting is checked with
  // a new tab.
  SettingsAnalyticsTab reopened(nullptr, &holder);
  EXPECT_FALSE(reopened.checkBox()->isChecked());
  OndranaSettings::instance()->setAllowAnalytics(true);
  SettingsAnalyticsTab ticked(nullptr, &holder);
  EXPECT_TRUE(ticked.checkBox()->isChecked());
}

// The suite's build has no tracker: only the stored choice changes.
TEST(SettingsAnalyticsTab, WithoutATrackerOnlyTheChoiceIsStored) {
  // The stored choice must be off at this point: the click toggles the box, and the test expects
  // it to end up ticked.
  SettingsAnalyticsTab tab;
  tab.checkBox()->click();
  EXPECT_TRUE(OndranaSettings::instance()->allowAnalytics());
  EXPECT_EQ(Tracker::instance()->tracker(), nullptr);
}
