// The menu bar: names, captions, shortcuts (Ctrl for Command), enabling and
// the commands the application object serves.
#include "App.h"
#include "Documentation.h"
#include "Hooks.h"
#include "MenuBar1.h"
#include "ShellFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <functional>

namespace {
// Collects object names, not captions, because names are what menu(), item() and trigger() look
// things up by.
QStringList names(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions())
    out << a->objectName();
  return out;
}
} // namespace

TEST(Menu, TitlesItemsAndOrder) {
  MenuBar1& bar = MenuBar1::instance();
  EXPECT_EQ(&bar, &MenuBar1::instance());
  QStringList titles;
  for (QMenu* m : bar.menus())
    titles << m->objectName() + "=" + m->title();
  // Name and title can differ: the menu shown as Measurements is found under InstrumentMenu.
  EXPECT_EQ(titles, QStringList({"FileMenu=File", "EditMenu=Edit", "InstrumentMenu=Measurements", "HelpMenu=Help"}));
  // These lists are complete and in display order, so adding, removing or moving an item means
  // changing them too.
  EXPECT_EQ(names(bar.menu("FileMenu")),
            QStringList({"FileAbout", "FileRebuildProfile", "FileProfileInfo", "FileGamutViewer", "UntitledSeparator",
                         "FilePreferences", "UntitledItem1", "FileQuit"}));
  EXPECT_EQ(names(bar.menu("EditMenu")),
            QStringList({"EditCut", "EditCopy", "EditPaste", "EditClear", "UntitledMenu0", "EditSelectAll"}));
  EXPECT_EQ(names(bar.menu("InstrumentMenu")),
            QStringList({"InstrumentClearPage", "InstrumentClearAllMeasurements", "UntitledSeparator3",
                         "MeasurementsRowIdentificationThreshold", "PreconfiguredPrintableChartsSeparator",
                         "MeasurementsPreconfiguredPrintTargets"}));
  EXPECT_EQ(names(bar.menu("HelpMenu")),
            QStringList({"HelpDocumentation", "HelpReleaseNotes", "UntitledSeparator4", "HelpKorvelOnline",
                         "HelpVerdantoHomePage", "UntitledSeparator5", "HelpCheckForUpdates",
                         "HelpAutoUpdateCheckatLaunch"}));
  EXPECT_EQ(bar.item("FileAbout")->text(), "About");
  EXPECT_EQ(bar.item("FileQuit")->text(), "Quit");
  // On macOS Qt uses these roles to move About and Quit into the application menu.
  EXPECT_EQ(bar.item("FileAbout")->menuRole(), QAction::AboutRole);
  EXPECT_EQ(bar.item("FileQuit")->menuRole(), QAction::QuitRole);
  EXPECT_TRUE(bar.item("UntitledItem1")->isSeparator());
  EXPECT_FALSE(bar.item("HelpAutoUpdateCheckatLaunch")->isChecked());
  EXPECT_TRUE(bar.menu("MeasurementsPreconfiguredPrintTargets")->actions().isEmpty());
}

// A separator is a rule: no "-" drawn on it, in the bar's own menus nor in
// one the start-up appends.
TEST(Menu, SeparatorsShowNoCaption) {
  TestResources r;
  App app;
  app.AddOculaMjenu();
  MenuBar1& bar = MenuBar1::instance();
  int separators = 0;
  // A std::function, not auto, because the lambda calls itself for submenus and needs a name it
  // can capture.
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) {
        ++separators;
        EXPECT_TRUE(a->text().isEmpty()) << menu->objectName().toStdString() << " " << a->objectName().toStdString();
      }
      if (a->menu())
        walk(a->menu());
    }
  };
  for (QMenu* m : bar.menus())
    walk(m);
  // Without a lower bound the walk would also pass if it met no separator. It is not an exact
  // count, since the bar is one shared object to which other tests may have appended.
  EXPECT_GE(separators, 8);
}

TEST(Menu, ShortcutsUseCtrlForCommandAndAltForOption) {
  MenuBar1& bar = MenuBar1::instance();
  struct Case {
    const char* item;
    const char* text;
    QKeySequence keys;
  };
  // Cmd becomes Ctrl, Option becomes Alt and Shift stays, so "Cmd+Shift+Option+X" maps to all
  // three with X. The stored text keeps its spelling, as "Cmd+i" shows, while the key is the same
  // as for a capital. "Cmd+?" maps to the question mark key itself, with no Shift added. The last
  // two rows have no shortcut, which gives an empty text and an empty sequence.
  const Case cases[] = {
      {"FileRebuildProfile", "Cmd+O", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"FileProfileInfo", "Cmd+i", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"FileGamutViewer", "Cmd+G", QKeySequence(Qt::CTRL | Qt::Key_G)},
      {"FilePreferences", "Cmd+P", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {"FileQuit", "Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"EditCut", "Cmd+X", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"EditCopy", "Cmd+C", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"EditPaste", "Cmd+V", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {"EditSelectAll", "Cmd+A", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {"InstrumentClearPage", "Cmd+Shift+Option+X", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_X)},
      {"InstrumentClearAllMeasurements", "Cmd+Shift+X", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)},
      {"MeasurementsRowIdentificationThreshold", "Cmd+3", QKeySequence(Qt::CTRL | Qt::Key_3)},
      {"HelpDocumentation", "Cmd+?", QKeySequence(Qt::CTRL | Qt::Key_Question)},
      {"EditClear", "", QKeySequence()},
      {"HelpReleaseNotes", "", QKeySequence()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bar.shortcutText(c.item), QString(c.text)) << c.item;
    EXPECT_EQ(bar.item(c.item)->shortcut(), c.keys) << c.item;
  }
}

TEST(Menu, AttachingPutsTheSameMenusIntoAWindow) {
  QMenuBar windowBar;
  MenuBar1::instance().attach(&windowBar);
  // Attaching twice must not double the entries: the bar still has four menus, not eight.
  MenuBar1::instance().attach(&windowBar);
  ASSERT_EQ(windowBar.actions().size(), 4);
  // The window shows the shared QMenu itself and no copy, so a change of state or caption appears
  // in each window it is attached to.
  EXPECT_EQ(windowBar.actions().first()->menu(), MenuBar1::instance().menu("FileMenu"));
}

TEST(Menu, EnablingPassAndReleaseNotes) {
  TestResources r;
  App app;
  // Handlers go in before the enabling pass. FileRebuildProfile, which gets none here, stays off.
  app.registerMenuHandlers();
  MenuBar1& bar = MenuBar1::instance();
  bar.enableMenuItems();
  EXPECT_TRUE(bar.item("FileAbout")->isEnabled());
  EXPECT_TRUE(bar.item("FilePreferences")->isEnabled());
  EXPECT_TRUE(bar.item("HelpCheckForUpdates")->isEnabled());
  EXPECT_FALSE(bar.item("HelpKorvelOnline")->isEnabled());
  EXPECT_FALSE(bar.item("FileRebuildProfile")->isEnabled());  // served by the profile workflow
  EXPECT_EQ(bar.item("FileProfileInfo")->text(), "Profile Info and Verification");
  EXPECT_FALSE(bar.item("HelpReleaseNotes")->isEnabled());
  // The item depends on a file on disk, so it takes another enabling pass to notice the new one.
  // The pass runs twice to show that repeating it does not alter the result.
  r.file("Documentation/EN/ReleaseNotes.pdf", "%PDF-1.4");
  bar.enableMenuItems();
  bar.enableMenuItems();
  EXPECT_TRUE(bar.item("HelpReleaseNotes")->isEnabled());

  QStringList opened;
  // Records the path instead of starting a viewer; returning true reports success.
  Documentation::opener = [&](const QString& p) {
    opened << p;
    return true;
  };
  EXPECT_TRUE(bar.trigger("HelpReleaseNotes"));
  // The result says that the command was handled, not that a document was shown.
  EXPECT_TRUE(bar.trigger("HelpDocumentation"));  // no manual: nothing opens
  r.file("Documentation/EN/UserManual.pdf", "%PDF-1.4");
  EXPECT_TRUE(bar.trigger("HelpDocumentation"));
  r.file("Documentation/FR/UserManual.pdf", "%PDF-1.4");
  // Three triggers but two paths: the middle one ran before the manual existed. This must be an
  // ASSERT, because the lines below index into the list.
  ASSERT_EQ(opened.size(), 2);
  EXPECT_TRUE(opened.at(0).endsWith("/Documentation/EN/ReleaseNotes.pdf"));
  EXPECT_TRUE(opened.at(1).endsWith("/Documentation/EN/UserManual.pdf"));
}

TEST(Menu, PrintableChartsListVisibleFoldersOnly) {
  // Made in reverse order on purpose of the comparison below: the captions must come out sorted by
  // name. The hidden folder and the loose file must not appear at all.
  TestResources r;
  r.file("versions/1 EU/targets/Za Dav Charts/chart.pdf");
  r.file("versions/1 EU/targets/Qe Tarvo Charts/chart.pdf");
  r.folder("versions/1 EU/targets/.hidden");
  r.file("versions/1 EU/targets/loose.pdf");
  // The charts lie below the configuration folder, and the region selects it, so it has to be set
  // before the menu is filled.
  ConfigurationUtilities::currentRegion = "EU";
  App app;
  app.addPrintableTargetsMenu();
  QStringList captions;
  for (QAction* a : MenuBar1::instance().menu("MeasurementsPreconfiguredPrintTargets")->actions())
    captions << a->text();
  EXPECT_EQ(captions, QStringList({"Qe Tarvo Charts", "Za Dav Charts"}));
  MenuBar1::instance().enableMenuItems();
  // The pointer is used again after another enabling pass. That pass therefore has to keep the
  // existing action and switch it off when its folder is gone, not rebuild the menu.
  QAction* first = MenuBar1::instance().menu("MeasurementsPreconfiguredPrintTargets")->actions().first();
  EXPECT_TRUE(first->isEnabled());
  QDir(r.root + "/versions/1 EU/targets/Qe Tarvo Charts").removeRecursively();
  MenuBar1::instance().enableMenuItems();
  EXPECT_FALSE(first->isEnabled());
}

TEST(Menu, SerialInstrumentMenuOnlyWhenEnabled) {
  TestResources r;
  App app;
  EXPECT_FALSE(app.OculaEnabled);
  // Counted now instead of written as a fixed number, because earlier tests may have added entries
  // to the shared menu.
  const int before = MenuBar1::instance().menu("InstrumentMenu")->actions().size();
  Hooks::createOculaMenu = [] {
    auto* m = new QMenu("Ocula");
    // The name goes on the menu's action, since that action is what the parent menu lists.
    m->menuAction()->setObjectName("OculaMenu");
    return m;
  };
  app.AddOculaMjenu();
  const auto actions = MenuBar1::instance().menu("InstrumentMenu")->actions();
  // Two more entries: a separator and then the new menu. ASSERT guards the at() calls that follow.
  ASSERT_EQ(actions.size(), before + 2);
  EXPECT_TRUE(actions.at(before)->isSeparator());
  EXPECT_EQ(actions.at(before + 1)->text(), "Ocula");
  Hooks::createOculaMenu = nullptr;
}

TEST(Menu, ProfileInfoTestsColourSpaceBeforeDeviceClass) {
  TestResources r;
  App app;
  QStringList messages, shown;
  app.messageBox = [&](const QString& m) { messages << m; };
  // The hooks are global, yet these lambdas refer to local variables, so both hooks must be
  // cleared before the test returns.
  Hooks::showProfileInfo = [&](const QString& p) { shown << p; };
  struct Case {
    const char* chosen;
    Hooks::ProfileFacts facts;
    const char* message;
    bool window;
  };
  // An empty choice ends quietly, although its facts would pass. The unreadable file also has no
  // usable colour space or class, yet gets the message about reading, so that test comes first.
  // The message carries only the file name, without its folder. The next two rows each fail one of
  // the remaining tests, and the last passes them all and opens the window.
  const Case cases[] = {
      {"", {true, 9, "prtr"}, "", false},
      {"/p/not-a-profile.icc", {false, 0, ""}, "The file \"not-a-profile.icc\" could not be read as an ICC profile.",
       false},
      {"/p/rgb-printer.icc", {true, 1, "prtr"}, "Only CMYK Profiles are supported in the Profile Info utility.", false},
      {"/p/cmyk-link.icc", {true, 9, "link"}, "Only Printer profiles are supported in the Profile Info Utility.", false},
      {"/p/press.icc", {true, 9, "prtr"}, "", true},
  };
  for (const auto& c : cases) {
    // Both lists are shared by all rows; without clearing, a message or window from one row would
    // count for the next.
    messages.clear();
    shown.clear();
    app.chooseProfileFile = [&] { return QString(c.chosen); };
    Hooks::inspectProfile = [&](const QString&) { return c.facts; };
    // True in each row, refused profiles included: the command counts as handled either way.
    EXPECT_TRUE(app._FileProfileInfo_Action());
    EXPECT_EQ(messages.join(""), QString(c.message)) << c.chosen;
    EXPECT_EQ(!shown.isEmpty(), c.window) << c.chosen;
  }
  Hooks::inspectProfile = nullptr;
  Hooks::showProfileInfo = nullptr;
}

TEST(Menu, PreferencesOpensTheReminderPreferencesWindow) {
  TestResources r;
  Preferences::Initialize("VIZi3");
  App app;
  EXPECT_TRUE(app._FilePreferences_Action());  // without the window's library: nothing
  int shown = 0;
  Hooks::showPreferences = [&] { ++shown; };
  EXPECT_TRUE(app._FilePreferences_Action());
  EXPECT_EQ(shown, 1);
  // The hook refers to the local counter, so it must not outlive this test.
  Hooks::showPreferences = nullptr;
}

TEST(Menu, HandlersOfTheActiveWindowComeFirst) {
  MenuBar1& bar = MenuBar1::instance();
  QStringList calls;
  bar.setHandler("EditPaste", [&] {
    calls << "app";
    return true;
  });
  {
    // The window has its own block so that it is destroyed before the second trigger.
    QWidget window;
    // Registering the same item for a window adds to the general handler and does not replace it,
    // which is why "app" can still answer later.
    bar.setHandler("EditPaste", [&] {
      calls << "window";
      return true;
    }, &window);
    window.show();
    window.activateWindow();
    // activateWindow is only a request to the window system; setActiveWindow makes Qt treat the
    // window as active at once.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(bar.trigger("EditPaste"));
  }
  EXPECT_TRUE(bar.trigger("EditPaste"));  // the window is gone, so is its handler
  // One call for each trigger: once the window's handler has returned true, the general one must
  // not run as well, or the list would be window, app, app.
  EXPECT_EQ(calls, QStringList({"window", "app"}));
}
