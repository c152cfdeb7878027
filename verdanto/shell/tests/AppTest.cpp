// Start-up, quit, the version file, update checks and the crash hook.
#include "App.h"
#include "ConfigurationUtilities.h"
#include "CrashLog.h"
#include "Errors.h"
#include "Hooks.h"
#include "LoadingConfiguration.h"
#include "MenuBar1.h"
#include "Nocto.h"
#include "Preferences.h"
#include "ShellFixture.h"
#include "Utilities.h"

#include "Binder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {
// Fills the shell's hooks with lambdas that note their calls, so that a test can compare the order
// of steps as one list. The lambdas hold this object's address, so it must not be copied or moved,
// and the destructor clears the hooks because they are global and would outlive it.
struct Recorder {
  QStringList calls;
  QStringList messages;
  // Starts at the value the tests expect without a usable preference, so those cases hold whether
  // the hook is called with 20 or not at all.
  double threshold = 20;
  // The window deletes itself when closed. The QPointer then turns null, so the hook makes a new
  // window at its next call and the destructor has nothing left to delete.
  QPointer<QWidget> main;

  explicit Recorder(App& app) {
    Hooks::loadProfiles = [this] { calls << "loadProfiles"; };
    Hooks::registerDeviceSource = [this](const QString& s) { calls << "register " + s; };
    Hooks::loadDevicePreferences = [this] { calls << "loadDevicePreferences"; };
    Hooks::saveDevicePreferences = [this] { calls << "saveDevicePreferences"; };
    Hooks::releaseScanningTable = [this](const QString& note) { calls << "release " + note; };
    Hooks::setWrongRowDeThreshold = [this](double t) { threshold = t; };
    Hooks::mainWindow = [this] {
      calls << "mainWindow";
      if (!main) {
        main = new QWidget;
        main->setAttribute(Qt::WA_DeleteOnClose);
        LoadingConfiguration::closeFirstOpen();
      }
      return main.data();
    };
    app.messageBox = [this](const QString& m) { messages << m; };
  }
  ~Recorder() {
    Hooks::loadProfiles = nullptr;
    Hooks::registerDeviceSource = nullptr;
    Hooks::loadDevicePreferences = nullptr;
    Hooks::saveDevicePreferences = nullptr;
    Hooks::releaseScanningTable = nullptr;
    Hooks::setWrongRowDeThreshold = nullptr;
    Hooks::mainWindow = nullptr;
    delete main;
  }
};

// Puts the value on disk, where a later start-up reads it, and leaves the file open as the current
// preferences, so that a caller can go on with Preferences::user().
void storeUserPreference(const QString& key, const QString& value) {
  Preferences::Initialize("VIZi3");
  Preferences::user().StringValue(key, value);
  Preferences::saveUserPrefs();
}
} // namespace

TEST(StartUp, RunsItsStepsInOrderAndShowsTheMainWindow) {
  TestResources r;
  App app;
  Recorder rec(app);
  app.Event_Open();
  // The threshold hook notes its value but adds no entry, so it does not appear in this list.
  EXPECT_EQ(rec.calls, QStringList({"loadProfiles", "register Verdanto", "loadDevicePreferences", "mainWindow"}));
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_FALSE(app.FirstLoad);
  EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
  EXPECT_EQ(ConfigurationUtilities::currentRegion, "EU");
  EXPECT_EQ(app.updateURL, "https://example.org/appcast.xml");
  ASSERT_TRUE(rec.main);
  EXPECT_TRUE(rec.main->isVisible());
  // The main window closed the loading window.
  for (QWidget* w : Utilities::openWindows())
    EXPECT_EQ(qobject_cast<LoadingConfiguration*>(w), nullptr);
  // No "DontCheckForUpdatesOnLaunch": the launch check is on.
  EXPECT_TRUE(MenuBar1::instance().item("HelpAutoUpdateCheckatLaunch")->isChecked());
  EXPECT_DOUBLE_EQ(rec.threshold, 20);
}

TEST(StartUp, AppliesTheLaunchCheckAndThresholdPreferences) {
  struct Case {
    const char* stored;
    double threshold;
  };
  // Text that is no number above zero falls back to 20, as "0", "-4" and "word" do; "12.5" is
  // taken as it stands.
  const Case cases[] = {{"0", 20}, {"-4", 20}, {"word", 20}, {"12.5", 12.5}};
  for (const auto& c : cases) {
    TestResources r;
    storeUserPreference("WrongRowDeThreshold", c.stored);
    // Works because storeUserPreference has just opened the file; the second save keeps the
    // threshold and adds this key beside it.
    Preferences::user().BooleanValue("DontCheckForUpdatesOnLaunch", true);
    Preferences::saveUserPrefs();
    App app;
    Recorder rec(app);
    app.Event_Open();
    EXPECT_DOUBLE_EQ(rec.threshold, c.threshold) << c.stored;
    EXPECT_FALSE(MenuBar1::instance().item("HelpAutoUpdateCheckatLaunch")->isChecked());
  }
}

TEST(StartUp, WithoutAVersionFileItSaysSoAndOpensNoWindow) {
  TestResources r;
  // The file has a version but no updateurlmac entry, which is enough for CheckVersion to refuse
  // it.
  r.flavour("1 EU", "<dictionary><entry key=\"version\" value=\"1\"/></dictionary>");
  App app;
  Recorder rec(app);
  app.Event_Open();
  EXPECT_EQ(rec.messages, QStringList({"A required resource was not found. Please reinstall."}));
  EXPECT_FALSE(rec.calls.contains("mainWindow"));
  // A new App has FirstLoad false, so true here shows that the start-up set it and ended before
  // the step that clears it.
  EXPECT_TRUE(app.FirstLoad);
}

TEST(StartUp, AnErrorEndsTheSequenceAndReachesTheCrashLog) {
  TestResources r;
  App app;
  Recorder rec(app);
  // Has to come after the Recorder, whose constructor sets the same hook. The first step of the
  // start-up then raises, and guarded turns the exception into a crash log entry.
  Hooks::loadProfiles = [] {
    throw vdt::binder::FunctionNotFoundException("KvLoadProfiles", "libVantor.so", "missing");
  };
  vdt::desktop::GuardedApplication::guarded([&] { app.Event_Open(); }, "start-up");
  EXPECT_FALSE(rec.calls.contains("mainWindow"));
  CrashLog* log = CrashLog::firstOpen();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->data().join("\n").contains("FunctionNotFoundException"));
  EXPECT_TRUE(log->data().join("\n").contains("start-up"));
  // The call stack recorded at the throw names the start-up.
  EXPECT_TRUE(log->data().join("\n").contains("App::Event_Open")) << log->data().join("\n").toStdString();
  // A second error lands in the same window, after the first.
  const int before = log->data().size();
  vdt::desktop::GuardedApplication::guarded([] { throw std::runtime_error("second"); }, "menu");
  EXPECT_EQ(CrashLog::firstOpen(), log);
  EXPECT_GT(log->data().size(), before);
  // Looks only at the lines added since the first error and needs one that matches as a whole.
  EXPECT_TRUE(log->data().mid(before).contains("Caught in: menu"));
  log->close();
}

TEST(Quit, ClosesWindowsNewestFirstThenSavesThenReleasesTheTable) {
  TestResources r;
  App app;
  Recorder rec(app);
  Preferences::Initialize("VIZi3");
  Preferences::user().StringValue("LastUsedWorkflow", "verify");
  QStringList closed;
  struct Tracked : QWidget {
    QStringList* log;
    QString name;
    void closeEvent(QCloseEvent* e) override {
      *log << name;
      QWidget::closeEvent(e);
    }
  };
  // These windows live on the stack and do not delete themselves on close, so closing only hides
  // them and they are destroyed at the end of the test.
  Tracked a, b, c;
  // Shown one after the other, the windows get rising numbers in the window list; closing newest
  // first therefore gives c, b, a.
  for (auto [w, n] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}}) {
    w->log = &closed;
    w->name = n;
    w->show();
  }
  EXPECT_FALSE(app.Event_CancelClose());
  EXPECT_EQ(closed, QStringList({"c", "b", "a"}));
  EXPECT_EQ(rec.calls, QStringList({"saveDevicePreferences", "release Release"}));
  // A new PreferenceFile reads what reached the disk, not the object in memory, and the lower-case
  // key shows that case does not matter.
  EXPECT_EQ(PreferenceFile(Preferences::userPrefsPath("VIZi3")).StringValue("lastusedworkflow"), "verify");
}

// An entry the program cannot read (an attribute misspelt by hand) stays in
// the preferences file through the start, the run and the quit's save,
// beside what the run stored.
TEST(Quit, AnEntryThatDoesNotReadIsKeptThroughTheSave) {
  TestResources r;
  const QString file = Preferences::userPrefsPath("VIZi3");
  // The test writes the file itself, before a save of the program could have made the folder.
  QDir().mkpath(QFileInfo(file).absolutePath());
  vdt::test::writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n"
                             "  <entry key=\"lastusedworkflow\" value=\"verify\"/>\n"
                             "  <entry key=\"userregion\" valeu=\"NA\"/>\n"
                             "</dictionary>\n");
  App app;
  Recorder rec(app);
  app.Event_Open();
  EXPECT_EQ(Preferences::user().StringValue("LastUsedWorkflow"), "verify");
  Preferences::user().StringValue("PickerProfile", "Test Press");
  EXPECT_FALSE(app.Event_CancelClose());
  const QStringList written = dictionaryElements(file);
  // The misspelt attribute is looked for as it was typed, so an entry that was dropped or
  // rewritten fails here.
  EXPECT_TRUE(written.contains("entry key=userregion valeu=NA")) << written.join('|').toStdString();
  const PreferenceFile after(file);
  EXPECT_EQ(after.StringValue("LastUsedWorkflow"), "verify");
  EXPECT_EQ(after.StringValue("PickerProfile"), "Test Press");
  // Mended by hand, the entry reads; the next save keeps it once.
  vdt::test::writeFile(file, vdt::test::readFile(file).replace("valeu=", "value="));
  PreferenceFile mended(file);
  EXPECT_EQ(mended.StringValue("userregion"), "NA");
  mended.Save();
  // The filter gives every element that mentions the key, so equality with a list of one shows
  // that no second copy was left from the time when the entry did not read.
  EXPECT_EQ(dictionaryElements(file).filter("userregion"), QStringList{"entry key=userregion value=NA"});
}

TEST(VersionFile, Table) {
  struct Case {
    const char* xml;
    bool ok;
    const char* url;
    qint64 size, count;
  };
  // Each row gives the file, the answer and the values expected afterwards. "Version" is found
  // despite its capital, missing step entries leave 0, and the count "2.7" is cut to 2. A refused
  // file leaves the URL at "before".
  const Case cases[] = {
      {"<dictionary><entry key=\"Version\" value=\"1\"/><entry key=\"updateurlmac\" value=\"u\"/></dictionary>", true,
       "u", 0, 0},
      {"<dictionary><entry key=\"version\" value=\"1\"/><entry key=\"updateurlmac\" value=\"u\"/>"
       "<entry key=\"optimizestepsize\" value=\"5\"/><entry key=\"optimizestepcount\" value=\"2.7\"/></dictionary>",
       true, "u", 5, 2},
      {"<dictionary><entry key=\"updateurlmac\" value=\"u\"/></dictionary>", false, "before", 0, 0},
      {"<dictionary><entry key=\"version\" value=\"1\"/></dictionary>", false, "before", 0, 0},
      {"not xml", false, "before", 0, 0},
  };
  for (const auto& c : cases) {
    TestResources r;
    r.flavour("1 EU", c.xml);
    // Set by hand because the start-up is not run here and CheckVersion needs a region: with an
    // empty one it answers false, as the end of this test shows.
    ConfigurationUtilities::currentRegion = "EU";
    App app;
    app.updateURL = "before";
    EXPECT_EQ(app.CheckVersion(), c.ok) << c.xml;
    EXPECT_EQ(app.updateURL, QString(c.url)) << c.xml;
    EXPECT_EQ(app.OptimizationStepSize, c.size) << c.xml;
    EXPECT_EQ(app.OptimizationStepCount, c.count) << c.xml;
  }
  TestResources r;
  App app;
  ConfigurationUtilities::currentRegion.clear();
  EXPECT_FALSE(app.CheckVersion());
  ConfigurationUtilities::currentRegion = "NA";
  EXPECT_FALSE(app.CheckVersion());
}

TEST(VersionFile, LibraryFolderAndUpdateChecks) {
  TestResources r;
  App app;
  QStringList messages;
  app.messageBox = [&](const QString& m) { messages << m; };
  EXPECT_FALSE(app.hasLibraryFolder());
  // The folder is made between two questions to the same App, so an answer remembered from the
  // first would fail the second.
  r.folder("library");
  EXPECT_TRUE(app.hasLibraryFolder());
  app.updateURL = "";
  app.CheckForUpdates(false);
  EXPECT_EQ(messages, QStringList({"There was an error checking for updates. Please ensure your computer has "
                                   "internet access and try again."}));
}

TEST(VersionFile, LaunchCheckMenuItemTogglesThePreference) {
  TestResources r;
  Preferences::Initialize("VIZi3");
  App app;
  QAction* item = MenuBar1::instance().item("HelpAutoUpdateCheckatLaunch");
  // The menu bar is one shared instance and may carry the state of an earlier test, so the item is
  // set to a known state first. Item and preference are opposites: unchecking the item stores true
  // under "DontCheckForUpdatesOnLaunch".
  item->setChecked(true);
  EXPECT_TRUE(app._HelpAutoUpdateCheckatLaunch_Action());
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(Preferences::user().BooleanValue("DontCheckForUpdatesOnLaunch"));
  app._HelpAutoUpdateCheckatLaunch_Action();
  EXPECT_TRUE(item->isChecked());
  EXPECT_FALSE(Preferences::user().BooleanValue("DontCheckForUpdatesOnLaunch"));
}

TEST(CrashHook, TheApplicationObjectListsUncaughtErrors) {
  {
    App app;
    vdt::desktop::GuardedApplication::reportException(std::make_exception_ptr(std::runtime_error("boom")), "timer");
    CrashLog* log = CrashLog::firstOpen();
    ASSERT_NE(log, nullptr);
    // The whole list is compared, so an additional line in the log, such as a call stack, would
    // fail the test.
    EXPECT_EQ(log->data(), QStringList({"Exception: std::runtime_error", "Message: boom", "Caught in: timer"}));
    log->close();
  }
}

TEST(Flags, DefaultsAndTheDebugDumpIsOffUnlessAsked) {
  App app;
  EXPECT_FALSE(app.activated);
  EXPECT_FALSE(app.FirstLoad);
  EXPECT_FALSE(app.forDebug);
  EXPECT_FALSE(app.OculaEnabled);
  EXPECT_EQ(app.OptimizationStepCount, 0);
  EXPECT_EQ(App::instance(), &app);
  app.Event_Activate();
  EXPECT_TRUE(app.activated);
  app.Event_Deactivate();
  EXPECT_FALSE(app.activated);
}

TEST(VersionFile, UpdateChecksGoToTheFrameworkWithTheFeedFromTheVersionFile) {
  ::setenv("VDT_NOCTO_LIBRARY", NOCTO_TESTLIB, 1);
  // Drops a library loaded by an earlier test, so that the next use follows the variable just set.
  // The reset at the end does the same for the tests that come after.
  Nocto::library().reset();
  TestResources r;
  ConfigurationUtilities::currentRegion = "EU";
  App app;
  QStringList messages;
  app.messageBox = [&](const QString& m) { messages << m; };
  // Fills updateURL from the version file; the menu command below has to pass that address on as
  // the feed.
  ASSERT_TRUE(app.CheckVersion());
  Preferences::Initialize("VIZi3");
  app.registerMenuHandlers();
  EXPECT_TRUE(MenuBar1::instance().trigger("HelpCheckForUpdates"));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_STREQ(Nocto::library().call<const char*()>("NoctoTestLastFeed"), "https://example.org/appcast.xml");
  EXPECT_EQ(Nocto::library().call<int32_t()>("NoctoTestLastFlag"), 1);
  // With this result the library's start fails, and the user gets one message, where the
  // successful check before gave none.
  Nocto::library().call<void(int32_t)>("NoctoTestSetInitResult", 2);
  app.CheckForUpdates(false);
  EXPECT_EQ(messages.size(), 1);
  ::unsetenv("VDT_NOCTO_LIBRARY");
  Nocto::library().reset();
}

TEST(Quit, TheQuitCommandRunsTheQuitSteps) {
  TestResources r;
  App app;
  Recorder rec(app);
  Preferences::Initialize("VIZi3");
  app.registerMenuHandlers();
  EXPECT_TRUE(MenuBar1::instance().trigger("FileQuit"));
  EXPECT_EQ(rec.calls, QStringList({"saveDevicePreferences", "release Release"}));
  // Nothing was stored in this test, so the file is there because the quit saves the preferences
  // even when they are unchanged.
  EXPECT_TRUE(QFile::exists(Preferences::userPrefsPath("VIZi3")));
}
