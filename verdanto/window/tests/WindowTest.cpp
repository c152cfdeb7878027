// The main window: geometry, the workflow list and navigation binding, step
// navigation, opening and closing, the title, and the About box.
#include "AboutWin.h"
#include "App.h"
#include "AppLogo.h"
#include "AverageWorkflow.h"
#include "CompareWorkflow.h"
#include "FakeWorkflow.h"
#include "GlobalAccess.h"
#include "InstrumentFramework.h"
#include "KvDeviceCenter.h"
#include "InfoButton.h"
#include "InstrumentsFixture.h"
#include "LeftRightButton.h"
#include "LibraryWorkflow.h"
#include "Localize.h"
#include "MenuBar1.h"
#include "OptimizeWorkflow.h"
#include "homebutton.h"
#include "Preferences.h"
#include "ProfileWorkflow.h"
#include "SimulateWorkflow.h"
#include "SkinFixture.h"
#include "TopControlGroup.h"
#include "Vantor.h"
#include "VDTWindow.h"
#include "VerificationBuilder.h"
#include "VerifyWorkflow.h"
#include "WizardTracker.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <gtest/gtest.h>

using skintest::TestSkin;

namespace {
// Drives the main window through its own handlers and reads the result from its parts. The plain
// tests leave the window unopened and, where they need workflows, hand fakes to its panel, so that
// a page's answers can be set by hand; the tests on the MainWindow fixture open it with the real
// ones. A choice in the navigation bar goes to the panel, which tells the workflows, and then
// shows in the strip and the buttons. The menu bar, the notifier, the lock and several hooks are
// shared by the whole process, so tests rebuild them first or put them back afterwards.
const char* const kTitles[] = {"Profile", "Average", "Optimize", "Verify", "Convert", "My Colors", "Compare"};

// Owns the window for one test. Making it does not open it: the workflow list is still empty until
// open() calls the handler, so a test chooses whether the real workflows are loaded. Declare it
// after the skin, so that the window goes first.
struct Window {
  VDTWindow* w = new VDTWindow;
  ~Window() { delete w; }
  void open() { w->Event_Open(); }
};

// Fake workflows handed straight to the panel of a window that is not
// opened, as the list binding hands them, so that the handlers can be
// watched at work; each keeps its page.
struct Workflows {
  // Shared with the panel, so a test can still change a page after handing it over. The index here
  // is also the workflow's position in the list, as the panel starts out empty.
  std::shared_ptr<FakeWorkflow> made[7];
  QStringList log;
  explicit Workflows(VDTWindow& w) {
    GlobalAccess::notifier = w.NavNotification();
    for (int i = 0; i < 7; ++i) {
      made[i] = FakeWorkflow::withPage(QString("Workflow %1").arg(i), kTitles[i], {"First", "Second", "Third"}, &log);
      w.WizardStep()->addWorkflowWidget(made[i]);
    }
  }
  // Runs before the window is deleted, because the tests declare this after their Window. The
  // global pointer is thus not left on the notifier of a window that is gone.
  ~Workflows() { GlobalAccess::notifier = nullptr; }
};

// The window with its real workflows: their pages reach the engine and the
// framework stand-in of the build, with nothing attached.
class MainWindow : public instest::InstrumentsTest {
 protected:
  void SetUp() override {
    InstrumentsTest::SetUp();
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // The variable is set before the reset, so that whatever is bound afterwards goes by the new
    // path.
    vdt::binder::vantor().reset();
    skin = std::make_unique<TestSkin>();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the skin first, the instruments last.
    skin.reset();
    // Opening a window leaves this pointing at that window's notifier, so it is cleared for the
    // next test.
    GlobalAccess::notifier = nullptr;
    InstrumentsTest::TearDown();
  }
  std::unique_ptr<TestSkin> skin;
};
}  // namespace

TEST(VDTWindow, GeometryAtDefaultMinimumAndMaximumHeight) {
  TestSkin skin;
  Window win;
  VDTWindow& w = *win.w;
  EXPECT_EQ(w.clientArea()->size(), QSize(725, 780));
  EXPECT_EQ(w.logo()->geometry(), QRect(20, 0, 119, 38));
  EXPECT_EQ(w.NavPanels()->geometry(), QRect(145, 0, 560, 38));
  // The workspace leaves 20 at the left, right and bottom and 42 at the top: 725 - 40 = 685 wide
  // and 780 - 62 = 718 high.
  EXPECT_EQ(w.Workspace()->geometry(), QRect(20, 42, 685, 718));
  // The Workspace's children, in window coordinates.
  const auto inWindow = [&](QWidget* c) { return QRect(c->mapTo(w.clientArea(), QPoint(0, 0)), c->size()); };
  EXPECT_EQ(inWindow(w.WizardStep()), QRect(30, 117, 665, 597));
  // The three buttons touch: 553 + 46 = 599, where Home starts, and 599 + 48 = 647, where Next
  // starts.
  EXPECT_EQ(inWindow(w.Previousbutton()), QRect(553, 716, 46, 31));
  EXPECT_EQ(inWindow(w.GoHome()), QRect(599, 716, 48, 31));
  EXPECT_EQ(inWindow(w.NextButton()), QRect(647, 716, 45, 31));
  EXPECT_EQ(inWindow(w.showHelp()), QRect(38, 716, 32, 32));
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w.windowTitle(), "Verdanto");

  w.setClientHeight(500);  // below the minimum: 600
  // 500 is raised to 600, and 600 - 62 = 538. The step panel is 121 lower than the workspace at
  // each height, here 417, and the buttons start 64 above the bottom edge, here at 536.
  EXPECT_EQ(w.Workspace()->height(), 538);
  EXPECT_EQ(w.WizardStep()->height(), 417);
  EXPECT_EQ(inWindow(w.GoHome()).top(), 536);
  EXPECT_EQ(inWindow(w.showHelp()).top(), 536);
  EXPECT_EQ(w.logo()->geometry(), QRect(20, 0, 119, 38));
  EXPECT_EQ(inWindow(w.WizardStep()).top(), 117);
  // Cut to 1200: the workspace is then 1200 - 62 = 1138 high, and the buttons start at 1200 - 64 =
  // 1136.
  w.setClientHeight(1300);
  EXPECT_EQ(w.Workspace()->height(), 1138);
  EXPECT_EQ(w.WizardStep()->height(), 1017);
  EXPECT_EQ(inWindow(w.NextButton()).top(), 1136);
  EXPECT_EQ(w.clientArea()->width(), 725);
}

TEST(VDTWindow, FreshWindowIsEmptyAndItsCheckIsOff) {
  TestSkin skin;
  // The menu bar is shared by the process, and an earlier test may have ticked the item. It is
  // rebuilt before the window is made, since the window takes its menus from it.
  MenuBar1::rebuildForTests();
  Window win;
  EXPECT_EQ(win.w->WizardStep()->count(), 0);
  EXPECT_TRUE(win.w->Workspace()->steps().isEmpty());
  // Two timers run from construction on. The one for the update check stays off in a window that
  // was not opened.
  EXPECT_FALSE(win.w->UpdateChecker()->isActive());
  EXPECT_TRUE(win.w->Timer1()->isActive());
  EXPECT_TRUE(win.w->Timer2()->isActive());
  EXPECT_EQ(win.w->Timer1()->interval(), 4000);
  // The window carries the program's one menu bar.
  QAction* autoCheck = win.w->menuItem("HelpAutoUpdateCheckatLaunch");
  ASSERT_NE(autoCheck, nullptr);
  // The same action object, not a copy, so a tick set through one is seen through the other.
  EXPECT_EQ(autoCheck, MenuBar1::instance().item("HelpAutoUpdateCheckatLaunch"));
  EXPECT_FALSE(autoCheck->isChecked());
}

TEST_F(MainWindow, TheWorkflowsInTheirPlacesWithAndWithoutTheColourLibrary) {
  const struct {
    bool library;
    QStringList captions;
  } cases[] = {
      {false, {"Profile", "Average", "Optimize", "Verify", "My Colors", "Compare"}},
      {true, {"Profile", "Average", "Optimize", "Verify", "Convert", "My Colors", "Compare"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    // The folder has to exist before the window opens, as that is when the list is filled. Nothing
    // removes it between the rounds, so the case without it must come first.
    if (c.library)
      QDir().mkpath(skin->root() + "/library");
    Window win;
    win.open();
    EXPECT_EQ(win.w->NavPanels()->Captions(), c.captions);
    const QVector<std::shared_ptr<WorkFlowTracker>> workflows = win.w->WizardStep()->workflows();
    ASSERT_EQ(workflows.size(), c.captions.size());
    // A running index instead of fixed numbers: without the library the conversion is left out and
    // those after it move up by one, the colour library from 5 to 4.
    int i = 0;
    // The cast checks the class behind each caption, which the captions alone would not show.
    EXPECT_NE(std::dynamic_pointer_cast<ProfileWorkflow>(workflows[i++]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<AverageWorkflow>(workflows[i++]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<OptimizeWorkflow>(workflows[i++]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VerifyWorkflow>(workflows[i++]), nullptr);
    if (c.library)
      EXPECT_NE(std::dynamic_pointer_cast<SimulateWorkflow>(workflows[i++]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LibraryWorkflow>(workflows[i++]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CompareWorkflow>(workflows[i++]), nullptr);
    EXPECT_EQ(GlobalAccess::notifier, win.w->NavNotification());
    // Opening reloads workflow 0: its steps show.
    EXPECT_EQ(win.w->Workspace()->workflowName(), Localize::klProfiling());
  }
}

TEST_F(MainWindow, LastUsedWorkflowIsAPosition) {
  // With two arguments the call stores the value, with one it reads it.
  Preferences::user().IntegerValue("LastUsedWorkflow", 5);  // stored with seven workflows
  Window win;
  win.open();  // six this time: 5 is the comparison
  // Among seven workflows position 5 would be "My Colors". The number is used as it stands and not
  // matched to the workflow it once meant.
  EXPECT_EQ(win.w->WizardStep()->getCurrentWorkflow()->getNavigationTitle(), "Compare");
  EXPECT_EQ(win.w->Workspace()->workflowName(), Localize::klCompareColours());
  win.w->NavPanels()->setCurrentWorkflow(1);
  // Closing writes the position, so the change to 1 must come before it.
  win.w->close();
  EXPECT_EQ(Preferences::user().IntegerValue("LastUsedWorkflow"), 1);
  EXPECT_TRUE(Preferences::user().hasKey("VDTMainWindow_WindowLocationSpecified"));
}

TEST(VDTWindow, ChangingWorkflowTellsActiveStatesThenNotifies) {
  TestSkin skin;
  Window win;
  Workflows flows(*win.w);
  // Drops what was logged while the fakes were added, so that only the change itself is compared.
  flows.log.clear();
  // Not 0, so that the strip's number below is seen to come from the page.
  flows.made[2]->page()->subStep = 1;
  win.w->NavPanels_Action(win.w->NavPanels(), 2);
  // The others are told false in list order, and only then is the chosen one told true, so the log
  // never shows two active at once. The page's notification comes last, when the states are
  // settled.
  EXPECT_EQ(flows.log, QStringList({"Workflow 0=false", "Workflow 1=false", "Workflow 3=false", "Workflow 4=false",
                                    "Workflow 5=false", "Workflow 6=false", "Workflow 2=true", "Notify Workflow 2"}));
  EXPECT_EQ(win.w->Workspace()->workflowName(), "Workflow 2");
  EXPECT_EQ(win.w->Workspace()->currentStepNumber(), 1);
}

TEST(VDTWindow, ButtonsFollowThePageAndTheLock) {
  TestSkin skin;
  Window win;
  Workflows flows(*win.w);
  VDTWindow& w = *win.w;
  w.NavPanels()->Event_Open();  // the lock's announcements need an open bar
  FakePage& page = *flows.made[0]->page();
  page.back = true;
  page.forward = false;
  page.beginning = false;  // Home follows canStepBeginning, not canStepBack
  page.subStep = 2;
  page.Notify();
  EXPECT_TRUE(w.Previousbutton()->isEnabled());
  EXPECT_FALSE(w.NextButton()->isEnabled());
  EXPECT_FALSE(w.GoHome()->isEnabled());
  EXPECT_EQ(w.Workspace()->currentStepNumber(), 2);

  // Without a Notify these values do not reach the buttons yet. They would allow Next and Home, so
  // it is the lock that keeps both off below.
  page.forward = page.beginning = true;
  NavigationBar::SetLocked(true);  // locking disables all three, the strip stays
  EXPECT_FALSE(w.Previousbutton()->isEnabled());
  EXPECT_FALSE(w.NextButton()->isEnabled());
  EXPECT_FALSE(w.GoHome()->isEnabled());
  EXPECT_EQ(w.Workspace()->currentStepNumber(), 2);
  page.Notify();  // a page's report applies while locked too
  EXPECT_TRUE(w.NextButton()->isEnabled());
  // The report above left Next enabled. The bar is unlocked and locked once more to switch the
  // buttons off again, so that the last unlock can be seen to bring none back. The lock is static,
  // and the test leaves it off.
  NavigationBar::SetLocked(false);
  NavigationBar::SetLocked(true);
  NavigationBar::SetLocked(false);  // unlocking changes no button
  EXPECT_FALSE(w.NextButton()->isEnabled());
  EXPECT_FALSE(w.GoHome()->isEnabled());
}

TEST(VDTWindow, HomeBackAndNextPassIndicesUnchecked) {
  TestSkin skin;
  Window win;
  VDTWindow& w = *win.w;
  w.GoHome_Action();  // no current workflow: nothing
  w.NextButton_Action();
  Workflows flows(w);
  w.NavPanels_Action(w.NavPanels(), 0);
  FakePage& page = *flows.made[0]->page();
  // Back asks for the step before the current one, 0 - 1 = -1, and Next for the one after it, 2 +
  // 1 = 3, although the steps run from 0 to 2. The handlers cut off neither, so a page must cope
  // with both.
  page.subStep = 0;
  w.Previousbutton_Action();
  EXPECT_EQ(page.lastStepAsked, -1);
  page.subStep = 2;
  w.NextButton_Action();
  EXPECT_EQ(page.lastStepAsked, 3);
  // The last step asked for is still 3 here, so the 0 below can only come from Home.
  page.subStep = 0;
  w.GoHome_Action();
  EXPECT_EQ(page.lastStepAsked, 0);
  w.WizardStep_WorkflowChanged(nullptr);  // none: the strip keeps its steps
  EXPECT_EQ(w.Workspace()->workflowName(), "Workflow 0");
}

TEST(VDTWindow, DirectionsColoursAndLogoClick) {
  TestSkin skin;
  Window win;
  VDTWindow& w = *win.w;
  // 0 is the direction of the back button, 1 that of the forward button.
  EXPECT_EQ(w.Previousbutton()->getDirection(), 0);
  EXPECT_EQ(w.NextButton()->getDirection(), 1);
  const QColor c = GlobalAccess::workflowBackgroundColour();
  EXPECT_EQ(w.GoHome()->getBackgrounColour(), c);
  EXPECT_EQ(w.Previousbutton()->getBackgroundColour(), c);
  EXPECT_EQ(w.NextButton()->getBackgroundColour(), c);
  EXPECT_EQ(w.showHelp()->GetBackgroundColour(), c);

  // All four keys held: the verification builder opens; three: nothing.
  VDTWindow::keyboardModifiers = [] { return Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier; };
  // False means that the click was not taken.
  EXPECT_FALSE(w.logo_MouseDown(5, 5));
  EXPECT_FALSE(VerificationBuilder::isOpen());
  // The hook stands in for the real keyboard, so the test does not depend on keys being held.
  VDTWindow::keyboardModifiers = [] {
    return Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
  };
  EXPECT_TRUE(w.logo_MouseDown(5, 5));
  ASSERT_TRUE(VerificationBuilder::isOpen());
  EXPECT_TRUE(VerificationBuilder::instance().isVisible());
  VerificationBuilder::instance().close();  // closing discards it
  // A deferred deletion waits for an event loop, and none runs here, so the event is delivered by
  // hand. Otherwise the builder would still count as open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(VerificationBuilder::isOpen());
  // The hook is static, and left set it would go on feeding held keys to later windows.
  VDTWindow::keyboardModifiers = nullptr;
}

TEST(VDTWindow, TitleFromTheReleaseStage) {
  TestSkin skin;
  Window win;
  App app;
  // The fourth number is the release stage and does not appear in the title. With 2 the title
  // carries version and build, "3.1.2 build 45"; with 3, as set below, it carries neither, and the
  // internal flag puts its own words in front.
  app.version = Extensions::VersionInfo{3, 1, 2, 2, 45};
  win.w->UpdateTitle();
  EXPECT_EQ(win.w->windowTitle(), "Verdanto  | version 3.1.2 build 45");
  app.version = Extensions::VersionInfo{3, 1, 2, 3, 45};
  VDTWindow::InternalBuild = true;
  win.w->UpdateTitle();
  EXPECT_EQ(win.w->windowTitle(), "Korvel Confidential Build.  Verdanto");
  // Static as well, so it is put back for the tests that follow.
  VDTWindow::InternalBuild = false;
}

TEST_F(MainWindow, AutoCheckArmsTheUpdateCheckOnce) {
  MenuBar1::rebuildForTests();
  QAction* autoCheck = MenuBar1::instance().item("HelpAutoUpdateCheckatLaunch");
  ASSERT_NE(autoCheck, nullptr);
  // Ticked before the window opens, because opening already arms the check.
  autoCheck->setChecked(true);
  // The application object runs the check; without an update feed it reports
  // that the check could not start.
  App app;
  app.updateURL.clear();
  int checks = 0;
  // Takes the place of the message box, so that the message is counted and no dialog waits for a
  // click.
  app.messageBox = [&](const QString& message) {
    EXPECT_EQ(message, Localize::klErrorCheckingForUpdates());
    ++checks;
  };
  // Becomes null by itself when the bar is deleted, which is how its end is seen after the inner
  // block.
  QPointer<QMenuBar> bar;
  {
    Window win;
    bar = win.w->menuBar();
    EXPECT_EQ(win.w->menuItem("HelpAutoUpdateCheckatLaunch"), autoCheck);
    // Menus are found by name too; the answer is then the action that stands for the menu.
    EXPECT_EQ(win.w->menuItem("HelpMenu"), MenuBar1::instance().menu("HelpMenu")->menuAction());
    win.open();
    EXPECT_TRUE(win.w->UpdateChecker()->isActive());
    win.w->Timer1_Action();
    // Stopped before the handler is called by hand, so that the timer cannot run the check a
    // second time and the count stays 1.
    win.w->UpdateChecker()->stop();
    win.w->UpdateChecker_Action();
    EXPECT_EQ(checks, 1);
    autoCheck->setChecked(false);
    // With the tick gone, the same handler that may arm the check must leave it off.
    win.w->Timer1_Action();
    EXPECT_FALSE(win.w->UpdateChecker()->isActive());
  }
  // The window's bar goes with it; the menus in it are the shell's and stay.
  EXPECT_FALSE(bar);
  ASSERT_NE(MenuBar1::instance().menu("HelpMenu"), nullptr);
  EXPECT_EQ(MenuBar1::instance().item("HelpAutoUpdateCheckatLaunch"), autoCheck);
}

TEST_F(MainWindow, BackdropIsBlackAroundTheWorkflowColour) {
  Window win;
  win.open();
  const QImage& b = win.w->backdrop();
  EXPECT_EQ(b.size(), QSize(725, 780));
  // The coloured area runs from 50 to 674 across and from 50 to 729 down, a margin of 50 on each
  // side: 725 - 50 = 675 is the first black column. The points tested lie just inside and just
  // outside it.
  EXPECT_EQ(b.pixelColor(49, 100), QColor(Qt::black));
  EXPECT_EQ(b.pixelColor(50, 50), GlobalAccess::workflowBackgroundColour());
  EXPECT_EQ(b.pixelColor(674, 729), GlobalAccess::workflowBackgroundColour());
  EXPECT_EQ(b.pixelColor(675, 729), QColor(Qt::black));
}

TEST(AboutWin, OneBoxWithTheVersionsClosedByARelease) {
  TestSkin skin;
  vdt::test::useBuiltInstrumentFramework();
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
  AboutWin* box = AboutWin::present();
  EXPECT_EQ(AboutWin::present(), box);
  EXPECT_EQ(box->size(), QSize(400, 107));
  EXPECT_EQ(box->stName()->text(), "Verdanto");
  // Each library's own answer, after its prefix.
  const QString framework = KvDeviceCenter::sharedCenter()->GetVersion();
  // Checked on its own, as an empty version would still match the label, which would then be the
  // bare prefix. The same goes for "Unknown" below.
  EXPECT_FALSE(framework.isEmpty());
  EXPECT_EQ(box->S_KvDversion()->text(), "KvD v" + framework);
  EXPECT_NE(Vantor::Version(), "Unknown");
  EXPECT_EQ(box->S_VantorVersion()->text(), "Vantor v" + Vantor::Version());
  EXPECT_TRUE(box->stVersion()->text().startsWith("Version "));
  QPointer<AboutWin> watch(box);
  // The press alone must leave the box open; the release closes it.
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 100));
  EXPECT_TRUE(watch && watch->isVisible());
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(10, 100));
  // Closing only schedules the deletion, so the event is delivered here before the pointer is
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
  {
    // Without the framework's version no box opens: the error goes to the caller.
    vdt::test::MissingInstrumentFramework missing;
    // The two ways to open the box differ: present() lets the exception through, openOne() answers
    // with null.
    EXPECT_THROW(AboutWin::present(), vdt::binder::FunctionNotFoundException);
    EXPECT_EQ(AboutWin::openOne(), nullptr);
  }
  // The shared centre outlives the test, so it is reset for the next one.
  KvDeviceCenter::resetForTests();
}
